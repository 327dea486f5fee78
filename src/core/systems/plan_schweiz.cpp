/*
 * Runs two ladder systems on one kind of round, which holds matches plus a list of entries with a
 * bye. PlanSchweiz draws one round at a time: Draw() appends an empty round, pairs it by seeds or
 * by the current ranking, and assigns courts. A finished match leads through CheckRoundFinished to
 * RoundFinished, which books byes and floats and then draws again or ends the discipline.
 * PlanRunde lets that draw make round 1, derives the later rounds from it by rotation, and moves
 * currentRound through them. Both end in SetFinished, which sets the status before the places are
 * rewritten.
 */
#include "systems/plan_schweiz.h"

#include <algorithm>
#include <string>
#include <tuple>
#include <unordered_map>

#include "app/text_ids.h"
#include "io/archive.h"
#include "model/records.h"
#include "model/turnier_app.h"
#include "systems/rangliste.h"
#include "systems/swiss_pairing.h"
#include "systems/systems.h"

namespace zelta {

namespace {

// Time limits for the pairing searches, added to Now() to give searchDeadline.
constexpr int kFirstRoundSeconds = 5;
constexpr int kLaterRoundSeconds = 10;

std::size_t At(int i) {
  return static_cast<std::size_t>(i);
}

}  // namespace

// ---- RundeSchweiz ----

void RundeSchweiz::Store(ArchiveWriter& ar) const {
  Runde::Store(ar);
  StoreEntryList(ar, byes);
}

// Reads in the order Store writes: the data of the base round first, then the byes.
void RundeSchweiz::Load(ArchiveReader& ar, const Diszi& d, Meldung* bye) {
  Runde::Load(ar, d, bye);
  byes = LoadEntryList(ar);
}

Check RundeSchweiz::Validate(const Diszi& d) const {
  if (Check fault = Runde::Validate(d)) return fault;
  return CheckEntryList(byes, d, "byes", ClassName());
}

bool RundeSchweiz::HasBye(const Meldung* entry) const {
  return std::find(byes.begin(), byes.end(), entry) != byes.end();
}

// Does nothing when the entry has no bye in this round.
void RundeSchweiz::RemoveBye(const Meldung* entry) {
  const auto it = std::find(byes.begin(), byes.end(), entry);
  if (it != byes.end()) byes.erase(it);
}

// Gives nullptr for an entry without a match here, such as one that has the bye.
Spiel* RundeSchweiz::MatchOf(const Meldung* entry) const {
  for (const auto& m : matches)
    if (m->Involves(entry)) return m.get();
  return nullptr;
}

// ---- PlanSchweiz ----

void PlanSchweiz::Store(ArchiveWriter& ar) const {
  Plan::Store(ar);
  ar.Word(static_cast<std::uint16_t>(marker));
}

void PlanSchweiz::Load(ArchiveReader& ar) {
  Plan::Load(ar);
  marker = ar.Word();
}

Check PlanSchweiz::ValidatePlan() const {
  // A running ladder always plays a round.
  if (discipline.status == kRunning && rounds.empty())
    return Refuse(kMsgBadValue, {"0", "rounds", discipline.name});
  return std::nullopt;
}

// Gives nullptr for any other class name, as a ladder has one kind of round.
std::unique_ptr<Runde> PlanSchweiz::NewRound(const std::string& className) const {
  if (className == "RundeSchweiz") return std::make_unique<RundeSchweiz>();
  return nullptr;
}

// The index is not checked, so callers must keep it below rounds.size(). A round of another class
// gives nullptr.
RundeSchweiz* PlanSchweiz::SwissRound(std::size_t i) const {
  return dynamic_cast<RundeSchweiz*>(rounds[i].get());
}

// The newest round is the one in play, but only while the discipline runs; callers must expect
// nullptr before the first draw and after the end.
RundeSchweiz* PlanSchweiz::CurrentRound() const {
  if (discipline.status != kRunning || rounds.empty()) return nullptr;
  return SwissRound(rounds.size() - 1);
}

// One inactive player is enough to keep the whole entry out of the draw, and so is a withdrawal
// round that has been set.
bool PlanSchweiz::IsActive(const Meldung* entry) {
  if (entry->withdrawalRound != kNoNumber) return false;
  for (const Spieler* p : entry->players())
    if (!p->active) return false;
  return true;
}

// Handed to the pairing searches as their stop test. It ends them when the time is up or when the
// prompter no longer wants to go on. The new round is already appended during a search, so
// rounds.size() is the number of the round being drawn.
bool PlanSchweiz::DeadlinePassed() const {
  if (Now() > searchDeadline) return true;
  return !app.prompter.KeepWorking(
      app.Format(kTextDrawingRound, {std::to_string(rounds.size()), discipline.name}));
}

namespace {

// Tells the prompter that the long work has ended, however the search ends.
struct WorkDoneAtEnd {
  Prompter& prompter;
  ~WorkDoneAtEnd() { prompter.WorkDone(); }
};

}  // namespace

// Adds a round whose matches still lack their sides; the caller must pair it or remove it again.
// The halving rounds down, so 7 active entries give 3 matches and leave one entry for the bye.
// With fewer than two active entries nothing is added and the result is nullptr.
RundeSchweiz* PlanSchweiz::AppendRound() {
  int active = 0;
  for (const Meldung* e : discipline.entries)
    if (IsActive(e)) ++active;
  if (active < 2) {
    app.prompter.Message(app.Text(kMsgTooFewEntries));
    return nullptr;
  }
  rounds.push_back(std::make_unique<RundeSchweiz>(active / 2));
  return SwissRound(rounds.size() - 1);
}

void PlanSchweiz::StartRound(RundeSchweiz* round) {
  AssignCourts(round);
  int index = -1;
  // The round is looked up through its first match; without a match the index stays -1 and no
  // forms are printed.
  if (!round->matches.empty()) FindRound(round->match(0), &index);
  if (index >= 0) PrintFormsOfDraw(static_cast<std::size_t>(index), 1);
  StampPlayers();
}

// Returns 1 when a round was paired and started, 0 otherwise. The appended round is removed on
// every failure, so no round without sides stays in the plan. A failed first round leaves the
// status alone and can be drawn again, whereas a failed later round ends the ladder.
int PlanSchweiz::Draw() {
  RundeSchweiz* round = AppendRound();
  if (!round) return 0;
  if (rounds.size() == 1) {
    if (!PairFirstRound(*round)) {
      rounds.pop_back();
      return 0;
    }
  } else if (!PairLaterRound(*round)) {
    // The empty round has to go before SetFinished, so that the final standings are built without
    // it.
    rounds.pop_back();
    app.prompter.Message(app.Text(kMsgNoMoreDraw));
    SetFinished();
    return 0;
  }
  StartRound(round);
  return 1;
}

// Fixes the seeded sides and the bye first, then lets the search fill the free sides with the
// other entries. Returns false when the user cancels the choice of the bye or the search finds no
// complete round; seeds and sides are written only after success.
bool PlanSchweiz::PairFirstRound(RundeSchweiz& round) {
  std::vector<Meldung*> all;
  for (Meldung* e : discipline.entries)
    if (IsActive(e)) all.push_back(e);
  const int e = static_cast<int>(all.size());
  const int matches = static_cast<int>(round.size());

  // Seeds: seed 1 meets seed 2M, seed 2 seed 2M - 1, ...; equal seeds in random order.
  std::vector<Meldung*> home(At(matches)), guest(At(matches));
  std::vector<Meldung*> placed, unseated;
  // Counts the seeded entries in seed order, so gaps and shared seeds close up. With 4 matches,
  // number 1 is home in match 0 and number 8 guest there (2 * 4 - 8 = 0), while number 5 is guest
  // in match 3 against number 4. A seed of 0 or above the number of entries counts as unseeded.
  int k = 0;
  for (int s = 1; s <= e; ++s) {
    std::vector<Meldung*> level;
    for (Meldung* m : all)
      if (m->seed == s) level.push_back(m);
    ShuffleList(app.random, level);
    for (Meldung* m : level) {
      ++k;
      if (k <= matches) {
        home[At(k - 1)] = m;
        placed.push_back(m);
      } else if (k <= 2 * matches) {
        guest[At(2 * matches - k)] = m;
        placed.push_back(m);
      } else {
        unseated.push_back(m);  // loses its seed once the round stands
      }
    }
  }
  const auto isPlaced = [&](const Meldung* m) {
    return std::find(placed.begin(), placed.end(), m) != placed.end();
  };
  std::vector<Meldung*> unseeded;
  for (Meldung* m : all)
    if (!isPlaced(m)) unseeded.push_back(m);
  ShuffleList(app.random, unseeded);

  Meldung* bye = nullptr;
  // With an odd field one entry is left over. At most 2M entries have been placed, so the unseeded
  // list cannot be empty here and front() is valid. The list is shuffled, which makes the proposed
  // entry a random one.
  if (e - 2 * matches > 0) {
    const Answer answer =
        app.prompter.Ask(app.Format(kMsgByeQuestion, {unseeded.front()->name}), true);
    if (answer == Answer::Cancel) return false;
    if (answer == Answer::Yes) {
      bye = unseeded.front();
    } else {
      IndexList<Meldung> choices;
      for (Meldung* m : unseeded)
        choices.AddTail(m);
      bye = ChooseObject(app, choices, kTextBye);
      if (!bye) return false;
    }
  }

  // The search knows entries only as positions in this shuffled copy; index leads from an entry to
  // its position, and array leads back from the result.
  std::vector<Meldung*> array = all;
  ShuffleList(app.random, array);
  std::unordered_map<const Meldung*, int> index;
  for (int i = 0; i < e; ++i)
    index[array[At(i)]] = i;
  std::unordered_map<const Verein*, int> clubIds;
  swiss::FirstRoundInput in;
  in.clubs.resize(At(e));
  in.taken.assign(At(e), 0);
  for (int i = 0; i < e; ++i) {
    const Meldung* m = array[At(i)];
    auto& clubs = in.clubs[At(i)];
    for (const Spieler* p : m->players()) {
      if (!p->club) continue;
      // A new club gets the next free number; emplace leaves a known club's number as it is. Each
      // entry then lists its clubs with the number of its players from there, so two players of
      // club 3 give the pair (3, 2).
      const int id = clubIds.emplace(p->club, static_cast<int>(clubIds.size())).first->second;
      const auto it = std::find_if(clubs.begin(), clubs.end(),
                                   [id](const std::pair<int, int>& c) { return c.first == id; });
      if (it == clubs.end())
        clubs.emplace_back(id, 1);
      else
        ++it->second;
    }
    // Marks the bye and the seeded entries, which have their place already, so the search must not
    // use them again.
    in.taken[At(i)] = m == bye || isPlaced(m);
  }
  for (int i = 0; i < matches; ++i) {
    // A side that no seed has taken goes in as -1.
    in.home.push_back(home[At(i)] ? index[home[At(i)]] : -1);
    in.guest.push_back(guest[At(i)] ? index[guest[At(i)]] : -1);
  }

  searchDeadline = static_cast<int>(Now()) + kFirstRoundSeconds;
  const WorkDoneAtEnd done{app.prompter};
  const swiss::FirstRoundResult best =
      swiss::SearchFirstRound(in, [this] { return DeadlinePassed(); });
  if (!best.complete) return false;

  for (int i = 0; i < matches; ++i) {
    Spiel* m = round.match(At(i));
    m->home = array[At(best.home[At(i)])];
    m->guest = array[At(best.guest[At(i)])];
  }
  round.byes.clear();
  if (bye) round.byes.push_back(bye);
  for (Meldung* m : unseated)
    m->seed = 0;
  return true;
}

// Pairs by the current ranking and avoids earlier opponents and second byes, as far as the
// searches allow. From here on entries are numbered by their rank among the active ones, 0 being
// the highest. On false the round still has no sides, and Draw() removes it.
bool PlanSchweiz::PairLaterRound(RundeSchweiz& round) {
  searchDeadline = static_cast<int>(Now()) + kLaterRoundSeconds;
  const Rangliste ranking(*this, 0, Rangliste::kPairing);
  std::vector<Meldung*> order;
  swiss::LaterRoundInput in;
  for (int p = 1; p <= ranking.count; ++p) {
    Meldung* e = ranking.EntryAt(p);
    if (!IsActive(e)) continue;
    order.push_back(e);
    in.score.push_back(ranking.criterion(0, e));
    // byeCount rises only when a round finishes, so a bye in a round that was redrawn does not
    // count against the entry.
    in.byeAllowed.push_back(e->byeCount == 0);
  }
  in.count = static_cast<int>(order.size());
  in.completedRounds = static_cast<int>(rounds.size()) - 1;
  // Each match of the new round needs two ranked entries; a ranking that yields another number of
  // pairs cannot fill it.
  if (in.count / 2 != static_cast<int>(round.size())) return false;

  std::unordered_map<const Meldung*, int> index;
  for (int j = 0; j < in.count; ++j)
    index[order[At(j)]] = j;
  // A square table, one row per entry, set in both directions so that either order of a pair can
  // be looked up. With 6 entries, a match of 1 against 4 sets cells 10 and 25. Withdrawn opponents
  // are not in the index and are skipped, as are the still empty sides of the new round.
  in.met.assign(At(in.count) * At(in.count), 0);
  for (const auto& r : rounds)
    for (const auto& m : r->matches) {
      const auto h = index.find(m->home), g = index.find(m->guest);
      if (h == index.end() || g == index.end()) continue;
      in.met[At(h->second) * At(in.count) + At(g->second)] = 1;
      in.met[At(g->second) * At(in.count) + At(h->second)] = 1;
    }

  std::optional<swiss::LaterRoundPairing> pairing = swiss::PairInScoreGroups(in);
  if (!pairing) {
    app.prompter.Message(app.Text(kMsgNoDrawInPools));
    const WorkDoneAtEnd done{app.prompter};
    // The second search runs only when pairing within the score groups found nothing, and this one
    // can be stopped by the deadline.
    pairing = swiss::PairRelaxed(in, [this] { return DeadlinePassed(); });
  }
  if (!pairing || pairing->pairs.size() != round.size()) return false;

  // The matches in the order of their higher-ranked entry, who plays at home.
  std::vector<std::pair<int, int>> pairs = pairing->pairs;
  for (auto& p : pairs)
    if (p.second < p.first) std::swap(p.first, p.second);
  std::sort(pairs.begin(), pairs.end());
  for (std::size_t i = 0; i < pairs.size(); ++i) {
    Spiel* m = round.match(i);
    m->home = order[At(pairs[i].first)];
    m->guest = order[At(pairs[i].second)];
  }
  round.byes.clear();
  if (pairing->bye >= 0) round.byes.push_back(order[At(pairing->bye)]);
  return true;
}

// The status must change first, because PlaceByFinalStandings does nothing for a discipline that
// is not finished.
void PlanSchweiz::SetFinished() {
  discipline.status = kFinished;
  // The places show the final standings, not the order of the last pairing.
  PlaceByFinalStandings();
}

// Running matches are listed from all rounds, since a match of an earlier round may be on court
// again. Ready and blocked ones come from the current round alone.
void PlanSchweiz::CollectMatches(bool, MatchLists& lists) {
  for (const auto& r : rounds)
    for (const auto& m : r->matches)
      if (m->state == kMatchRunning) lists.BelegtListe.push_back(m.get());
  const RundeSchweiz* current = CurrentRound();
  if (!current) return;
  for (const auto& m : current->matches) {
    if (m->state == kMatchRunning) continue;
    if (m->IsReady()) {
      lists.BereitListe.push_back(m.get());
    } else if (m->state == kWaiting && m->HasBothSides()) {
      lists.BlockiertListe.push_back(m.get());
    }
  }
}

// Replaces the current round by a new pairing if none of its matches is finished and the user
// agrees. Returns true only when the new round stands; on false the old round is either untouched,
// put back, or gone because the ladder has ended.
bool PlanSchweiz::OfferNewDraw() {
  RundeSchweiz* current = CurrentRound();
  if (!current) return false;
  for (const auto& m : current->matches)
    if (m->state == kMatchFinished) return false;
  if (app.prompter.Ask(app.Text(kMsgNewDraw), false) != Answer::Yes) return false;

  // The old round is taken out before drawing, so its pairs do not count as having met and the new
  // round gets the same number. It is kept alive here in case it has to return.
  std::unique_ptr<Runde> old = std::move(rounds.back());
  rounds.pop_back();
  // Its players leave their courts before the new pairing takes courts of its own.
  for (const auto& m : old->matches)
    if (m->state == kMatchRunning) m->StartStop(0, Now());
  if (Draw()) return true;
  // A pairing that ended the ladder stays ended; one that was cancelled keeps the old round.
  if (discipline.status != kFinished) {
    rounds.push_back(std::move(old));
    // Its running matches were stopped above, so the courts have to be assigned afresh.
    AssignCourts(rounds.back().get());
  }
  return false;
}

// A changed result can alter the ranking on which the current pairing rests, hence the offer to
// draw again.
void PlanSchweiz::ResultChanged(Spiel*) {
  OfferNewDraw();
  PlaceByFinalStandings();
}

void PlanSchweiz::PlaceByFinalStandings() {
  // A finished field shows its final standings; a result changed afterwards changes them.
  if (discipline.status == kFinished) const Rangliste standings(*this, 0, Rangliste::kFull);
}

void PlanSchweiz::MatchFinished(Spiel* match) {
  Plan::MatchFinished(match);
  if (discipline.status == kRunning && !rounds.empty()) CheckRoundFinished(rounds.back().get());
}

// Books the byes and floats of the round before drawing the next one, because the pairing reads
// byeCount.
void PlanSchweiz::RoundFinished(Runde* round) {
  auto* r = dynamic_cast<RundeSchweiz*>(round);
  if (!r) return;
  for (Meldung* e : r->byes)
    ++e->byeCount;
  // Compares the scores from before this round: the lower entry of a pair gains one and the higher
  // loses one. With 2 points at home against 3, home gets +1 and guest -1; equal scores change
  // nothing. In round 1 there are no earlier scores to compare.
  if (rounds.size() > 1) {
    const Rangliste before(*this, 0, Rangliste::kScoresBeforeLastRound);
    for (const auto& m : r->matches) {
      if (!m->home || !m->guest) continue;
      const int home = before.criterion(0, m->home), guest = before.criterion(0, m->guest);
      if (home < guest) {
        ++m->home->floatBalance;
        --m->guest->floatBalance;
      } else if (home > guest) {
        --m->home->floatBalance;
        ++m->guest->floatBalance;
      }
    }
  }
  const int played = static_cast<int>(rounds.size());
  app.prompter.Message(app.Format(kMsgRoundFinished, {std::to_string(played), discipline.name}));
  if (played < discipline.groupsOrRounds) {
    // A ladder that cannot pair its next round for want of entries ends with the rounds played
    // instead of waiting for a round that never comes.
    if (!Draw() && discipline.status != kFinished) {
      app.prompter.Message(app.Format(kMsgDisciplineFinished, {discipline.name}));
      SetFinished();
    }
    return;
  }
  app.prompter.Message(app.Format(kMsgDisciplineFinished, {discipline.name}));
  SetFinished();
}

// Offers a new draw first, then a match against an entry that has the bye, and otherwise gives the
// newcomer a bye too. A round can therefore hold several byes, which is why the list is searched.
// Returns 0 only when no round is in play.
int PlanSchweiz::AddEntry(Meldung* entry) {
  if (OfferNewDraw()) return 1;  // the new entry plays from the next round on
  RundeSchweiz* current = CurrentRound();
  if (!current) return 0;  // a new draw that found no pairing has ended the ladder
  for (std::size_t i = 0; i < current->byes.size(); ++i) {
    Meldung* waiting = current->byes[i];
    if (app.prompter.Ask(app.Format(kMsgPlayAgainst, {entry->name, waiting->name}), false) !=
        Answer::Yes)
      continue;
    current->matches.push_back(std::make_unique<Spiel>(waiting, entry));
    current->byes.erase(current->byes.begin() + static_cast<long>(i));
    UpdateMatch(current->matches.back().get());
    return 1;
  }
  current->byes.push_back(entry);
  return 1;
}

// Takes the entry out of the current round, then marks it withdrawn or deletes it. Here n is the
// number of rounds that still count for it: an open match or a bye in round 3 gives 2, a finished
// match there leaves 3. In round 1 the open case gives 0, and the entry is removed from the
// discipline altogether.
void PlanSchweiz::RemoveEntry(Meldung* entry) {
  RundeSchweiz* current = CurrentRound();
  int n = RoundCount();
  if (current && current->HasBye(entry)) {
    current->RemoveBye(entry);
    --n;
  } else if (Spiel* m = current ? current->MatchOf(entry) : nullptr;
             m && m->state != kMatchFinished) {
    --n;
    Meldung* opponent = m->Other(entry);
    bool replaced = false;
    for (std::size_t i = 0; i < current->byes.size() && opponent && !replaced; ++i) {
      Meldung* waiting = current->byes[i];
      if (app.prompter.Ask(app.Format(kMsgPlayAgainst, {opponent->name, waiting->name}), false) !=
          Answer::Yes)
        continue;
      // The opponent keeps its side and meets the waiting entry in the same match.
      SetSide(m, m->home == entry, waiting);
      current->byes.erase(current->byes.begin() + static_cast<long>(i));
      UpdateMatch(m);
      replaced = true;
    }
    if (!replaced) {
      // Without a replacement the opponent gets the bye, and the match is removed from the round.
      if (opponent) current->byes.push_back(opponent);
      current->matches.erase(current->matches.begin() + current->IndexOf(m));
    }
  }
  if (n > 0) {
    entry->withdrawalRound = n;
  } else {
    // Comes after the round has let go of the entry, so that no match or bye of it still points
    // there.
    discipline.entries.Delete(entry);
  }
  // If the removed match was the last open one, the round is now complete, and no further result
  // would come in to trigger this check.
  if (current) CheckRoundFinished(current);
}

void PlanSchweiz::DeleteLastRound() {
  Plan::DeleteLastRound();
  PlaceByFinalStandings();
}

// ---- PlanRunde ----

void PlanRunde::Store(ArchiveWriter& ar) const {
  PlanSchweiz::Store(ar);
  ar.Word(static_cast<std::uint16_t>(currentRound));
}

void PlanRunde::Load(ArchiveReader& ar) {
  PlanSchweiz::Load(ar);
  // Read as signed, so that -1, stored as the word 65535, comes back as -1.
  currentRound = ar.SignedWord();
}

// The value -1 stands for no current round and is refused while the discipline runs; otherwise the
// index must lie within the rounds.
Check PlanRunde::ValidatePlan() const {
  if (Check fault = PlanSchweiz::ValidatePlan()) return fault;
  if (currentRound < -1 || currentRound >= RoundCount() ||
      (discipline.status == kRunning && currentRound < 0))
    return Refuse(kMsgBadValue, {std::to_string(currentRound), "currentRound", discipline.name});
  return std::nullopt;
}

// All rounds exist from the draw on, so the one in play is given by currentRound and not by the
// end of the list.
RundeSchweiz* PlanRunde::CurrentRound() const {
  if (discipline.status != kRunning || currentRound < 0 || currentRound >= RoundCount())
    return nullptr;
  return SwissRound(At(currentRound));
}

// Draws round 1 like the other ladder and builds all later rounds at once, each by rotating the
// columns of the one before. Only round 1 has courts at this point; the others get theirs in
// RoundFinished.
int PlanRunde::Draw() {
  if (!PlanSchweiz::Draw()) return 0;
  currentRound = 0;

  // Round 1 as two columns: homes and guests in match order, a bye last with no guest.
  const RundeSchweiz& first = *SwissRound(0);
  std::vector<Meldung*> entries;
  std::vector<int> homes, guests;
  const auto add = [&entries](Meldung* e) {
    entries.push_back(e);
    return static_cast<int>(entries.size()) - 1;
  };
  for (const auto& m : first.matches) {
    homes.push_back(add(m->home));
    guests.push_back(add(m->guest));
  }
  for (Meldung* e : first.byes) {
    homes.push_back(add(e));
    guests.push_back(-1);
  }
  const int e = static_cast<int>(entries.size());
  // With 6 entries each has 5 opponents, so 5 rounds are possible; with 5 entries it is also 5, as
  // each sits out once. A discipline set to 7 rounds is cut to that number, and one set to 0 still
  // keeps round 1.
  const int most = e % 2 == 0 ? e - 1 : e;  // after that the pairs come round again
  const int total = std::clamp(discipline.groupsOrRounds, 1, std::max(most, 1));
  for (int r = 2; r <= total; ++r) {
    std::tie(homes, guests) = swiss::RotateRound(homes, guests);
    auto round = std::make_unique<RundeSchweiz>();
    for (std::size_t i = 0; i < homes.size(); ++i) {
      if (guests[i] < 0) {
        round->byes.push_back(entries[At(homes[i])]);
      } else {
        round->matches.push_back(
            std::make_unique<Spiel>(entries[At(homes[i])], entries[At(guests[i])]));
      }
    }
    rounds.push_back(std::move(round));
  }
  // StartRound has already printed the forms of round 1, so printing begins at index 1.
  if (rounds.size() > 1) PrintFormsOfDraw(1);
  return 1;
}

// Goes straight to Plan::MatchFinished, because the version in PlanSchweiz checks the last round
// of the list, which here is usually not the one in play.
void PlanRunde::MatchFinished(Spiel* match) {
  Plan::MatchFinished(match);
  if (RundeSchweiz* current = CurrentRound()) CheckRoundFinished(current);
}

void PlanRunde::RoundFinished(Runde* round) {
  auto* r = dynamic_cast<RundeSchweiz*>(round);
  if (!r) return;
  for (Meldung* e : r->byes)
    ++e->byeCount;
  if (round == rounds.back().get()) {
    SetFinished();
    return;
  }
  // The index must move on before the check below, which can lead back into this method when the
  // next round is already decided. Several such rounds are passed one after the other until one
  // has an open match or the last one finishes the discipline.
  ++currentRound;
  RundeSchweiz* next = SwissRound(At(currentRound));
  AssignCourts(next);
  // Withdrawals may have decided the whole round before it came up.
  CheckRoundFinished(next);
}

// Here the entry keeps its place in the fixed schedule and loses its open matches in all rounds,
// while finished results stand.
void PlanRunde::RemoveEntry(Meldung* entry) {
  const Diszi::Shown shown = discipline.PointsShown();
  const int sets = std::clamp(discipline.setsToWin, 1, 5);
  for (const auto& r : rounds)
    for (const auto& m : r->matches) {
      if (m->state == kMatchFinished || !m->Involves(entry)) continue;
      const int own = m->home == entry ? 0 : 1;
      for (auto& set : m->sets)
        set[0] = set[1] = 0;
      // Only as many sets as are needed to win are filled, and the rest stay 0:0. With two sets to
      // win, sets 0 and 1 give the opponent shown.first and the entry shown.second.
      for (int s = 0; s < sets; ++s) {
        m->sets[s][1 - own] = shown.first;
        m->sets[s][own] = shown.second;
      }
      m->Finish(Now());
    }
  // Checked once, after the matches of all rounds are settled, so that moving on already sees the
  // later rounds as decided.
  if (RundeSchweiz* current = CurrentRound()) CheckRoundFinished(current);
}

void PlanRunde::DeleteLastRound() {
  PlanSchweiz::DeleteLastRound();
  // Keeps the index inside the shortened list; when no round is left it becomes -1.
  currentRound = std::min(currentRound, RoundCount() - 1);
}

// ---- Factories ----

std::unique_ptr<Plan> MakePlanSchweiz(Diszi& d, TurnierApp& app) {
  return std::make_unique<PlanSchweiz>(d, app);
}

std::unique_ptr<Plan> MakePlanRunde(Diszi& d, TurnierApp& app) {
  return std::make_unique<PlanRunde>(d, app);
}

}  // namespace zelta
