#include "systems/plan_pool.h"

#include <algorithm>
#include <optional>
#include <string>

#include "app/text_ids.h"
#include "io/archive.h"
#include "model/records.h"
#include "model/turnier_app.h"
#include "sport/sport.h"
#include "systems/systems.h"

namespace zelta {

namespace {

// Where the winner and the loser of each match of a pool go: a later match (home or guest
// side) or a place.
struct Outcome {
  int match;  // -1: the entry gets `place`
  bool home;
  int place;
};
constexpr Outcome kWinnerTo[RundePool::kMatchCount] = {{RundePool::kWinners, true, 0},
                                                       {RundePool::kWinners, false, 0},
                                                       {-1, false, 1},
                                                       {RundePool::kBarrage, false, 0},
                                                       {-1, false, 2}};
constexpr Outcome kLoserTo[RundePool::kMatchCount] = {{RundePool::kLosers, true, 0},
                                                      {RundePool::kLosers, false, 0},
                                                      {RundePool::kBarrage, true, 0},
                                                      {-1, false, 4},
                                                      {-1, false, 3}};

// The order in which the first-round slots are filled.
constexpr int kFillOrder[4] = {1, 4, 3, 2};

bool DecidedWithoutPlay(const Meldung* side) {
  return side && (side->isBye || side->withdrawn);
}

bool Automatic(const Spiel& m) {
  return DecidedWithoutPlay(m.home) || DecidedWithoutPlay(m.guest);
}

bool IsReal(const Meldung* side) {
  return side && !side->isBye;
}

}  // namespace

// ---- RundePool ----

Meldung*& RundePool::Slot(int slot) const {
  Spiel* m = match(slot <= 2 ? kFirstA : kFirstB);
  return slot % 2 == 1 ? m->home : m->guest;
}

bool RundePool::Complete() const {
  const Sportart& sport = plan_.discipline.sport();
  for (const auto& m : matches)
    if (m->state != kMatchFinished || !m->Winner(sport)) return false;
  return true;
}

void RundePool::GenerateMatches(Plan&) {
  matches.clear();
  for (int i = 0; i < kMatchCount; ++i)
    matches.push_back(std::make_unique<Spiel>());

  std::vector<Meldung*> seeded, unseeded;
  for (Meldung* e : entries)
    (e->seed > 0 ? seeded : unseeded).push_back(e);
  const std::size_t seeds = std::min<std::size_t>(seeded.size(), 4);
  for (std::size_t i = 0; i < seeds; ++i)
    Slot(kFillOrder[i]) = seeded[i];

  if (unseeded.size() >= 2) {
    if (!Slot(4)) {
      // The pair for slots 3 and 4 that, together with the two entries left for slots 1 and 2,
      // gives the fewest club clashes in the first round; the first such pair in pool order.
      std::size_t bestX = 0, bestY = 1;
      int best = -1;
      for (std::size_t x = 0; x < unseeded.size(); ++x)
        for (std::size_t y = x + 1; y < unseeded.size(); ++y) {
          Meldung* top[2] = {Slot(1), Slot(2)};
          for (std::size_t i = 0; i < unseeded.size(); ++i) {
            if (i == x || i == y) continue;
            Meldung*& free = !top[0] ? top[0] : top[1];
            if (!free) free = unseeded[i];
          }
          const int clash = ClubClash(unseeded[x], unseeded[y]) + ClubClash(top[0], top[1]);
          if (best < 0 || clash < best) {
            best = clash;
            bestX = x;
            bestY = y;
          }
        }
      Slot(3) = unseeded[bestX];
      Slot(4) = unseeded[bestY];
      unseeded.erase(unseeded.begin() + static_cast<long>(bestY));
      unseeded.erase(unseeded.begin() + static_cast<long>(bestX));
    } else if (!Slot(3)) {
      std::size_t best = 0;
      for (std::size_t i = 1; i < unseeded.size(); ++i)
        if (ClubClash(unseeded[i], Slot(4)) < ClubClash(unseeded[best], Slot(4))) best = i;
      Slot(3) = unseeded[best];
      unseeded.erase(unseeded.begin() + static_cast<long>(best));
    }
  }

  // The rest in pool order, into the free slots in fill order after the seeded ones.
  std::size_t next = seeds;
  for (Meldung* e : unseeded) {
    int tried = 0;
    while (tried < 4 && Slot(kFillOrder[next % 4])) {
      ++next;
      ++tried;
    }
    if (tried == 4) break;  // every slot is taken
    Slot(kFillOrder[next % 4]) = e;
  }

  for (int s = 1; s <= 4; ++s)
    if (!Slot(s)) Slot(s) = plan_.Bye();
  CheckAutomatic(match(kFirstA));
  CheckAutomatic(match(kFirstB));
}

void RundePool::CheckAutomatic(Spiel* m) {
  if (!m->HasBothSides()) return;
  if (m->state == kMatchFinished || Automatic(*m)) MatchDecided(m);
}

void RundePool::MatchDecided(Spiel* m) {
  const int k = IndexOf(m);
  if (k < 0 || matches.size() != kMatchCount) return;
  bool changed[kMatchCount] = {};
  Decide(k, changed);
  // Later matches only ever take sides from earlier ones, so one pass in bracket order settles
  // everything: a finished match that got a new side is decided again with its own result, an
  // open one against the bye or a withdrawn entry is decided at once.
  for (int j = k + 1; j < kMatchCount; ++j) {
    Spiel* next = match(static_cast<std::size_t>(j));
    if (!next->HasBothSides()) continue;
    const bool finished = next->state == kMatchFinished;
    if ((finished && changed[j]) || (!finished && Automatic(*next))) {
      Decide(j, changed);
    } else if (changed[j]) {
      BringIntoPlay(next);
    }
  }
  WritePlaces();
}

void RundePool::Decide(int k, bool changed[]) {
  Spiel* m = match(static_cast<std::size_t>(k));
  m->Finish(plan_.Now());
  Meldung* winner = m->Winner(plan_.discipline.sport());
  if (!winner) {
    // A corrected result that leaves the match level moves nobody: what the match had decided
    // is taken back until the result is corrected again.
    TakeBackFollowing(k);
    return;
  }
  Meldung* loser = m->Other(winner);
  const Outcome& w = kWinnerTo[k];
  const Outcome& l = kLoserTo[k];
  if (w.match >= 0) Route(winner, w.match, w.home, changed);
  if (l.match >= 0) Route(loser, l.match, l.home, changed);
}

void RundePool::Route(Meldung* entry, int target, bool home, bool changed[]) {
  Spiel* m = match(static_cast<std::size_t>(target));
  if ((home ? m->home : m->guest) == entry) return;
  plan_.SetSide(m, home, entry);
  changed[target] = true;
}

void RundePool::BringIntoPlay(Spiel* m) {
  if (plan_.app.courtNumbering() == 0 && m->state == kWaiting && m->HasBothSides() &&
      !Automatic(*m))
    m->StartStop(0, plan_.Now());
}

void RundePool::TakeBack(Spiel* m) {
  const int k = IndexOf(m);
  if (k < 0 || matches.size() != kMatchCount) return;
  TakeBackAt(k);
  WritePlaces();
}

void RundePool::TakeBackAt(int k) {
  Spiel* m = match(static_cast<std::size_t>(k));
  if (m->state != kMatchFinished) return;
  plan_.ResetMatch(m);
  TakeBackFollowing(k);
}

void RundePool::TakeBackFollowing(int k) {
  for (const Outcome* o : {&kWinnerTo[k], &kLoserTo[k]}) {
    if (o->match < 0) continue;
    TakeBackAt(o->match);
    plan_.SetSide(match(static_cast<std::size_t>(o->match)), o->home, nullptr);
  }
}

void RundePool::WritePlaces() {
  for (Meldung* e : entries)
    e->place = 0;
  // A withdrawn entry already has the place it is going to get: it loses every open match.
  for (int k = kWinners; k < kMatchCount; ++k) {
    const Spiel* m = match(static_cast<std::size_t>(k));
    if (m->state == kMatchFinished) continue;
    for (Meldung* side : {m->home, m->guest})
      if (IsReal(side) && side->withdrawn && Holds(side)) side->place = k == kLosers ? 4 : 3;
  }
  const auto give = [this](Meldung* e, int place) {
    if (IsReal(e) && Holds(e)) e->place = place;
  };
  for (int k = kWinners; k < kMatchCount; ++k) {
    const Spiel* m = match(static_cast<std::size_t>(k));
    if (m->state != kMatchFinished) continue;
    Meldung* winner = m->Winner(plan_.discipline.sport());
    if (!winner) continue;
    if (kWinnerTo[k].match < 0) give(winner, kWinnerTo[k].place);
    if (kLoserTo[k].match < 0) give(m->Other(winner), kLoserTo[k].place);
  }
}

int RundePool::FillByeSlot(Meldung* entry) {
  if (matches.size() != kMatchCount) return 0;
  std::vector<int> byes;
  for (int s = 1; s <= 4; ++s)
    if (Slot(s) && Slot(s)->isBye) byes.push_back(s);
  if (byes.empty()) return 0;
  int slot = byes.front();
  if (byes.size() > 1) {
    for (;;) {
      const std::optional<int> chosen =
          plan_.app.prompter.AskNumber(plan_.app.Text(kTextEnterPosition), 1, 4, 1);
      if (!chosen) return 0;
      if (std::find(byes.begin(), byes.end(), *chosen) != byes.end()) {
        slot = *chosen;
        break;
      }
    }
  }
  Spiel* m = match(slot <= 2 ? kFirstA : kFirstB);
  // The automatic result against the bye and what followed from it are taken back first.
  TakeBackAt(IndexOf(m));
  entries.push_back(entry);
  plan_.SetSide(m, slot % 2 == 1, entry);
  if (Automatic(*m)) {
    MatchDecided(m);  // the other side is the bye too: the entry wins at once
  } else {
    BringIntoPlay(m);
    WritePlaces();
  }
  return 1;
}

bool RundePool::DropEntry(Meldung* entry) {
  if (matches.size() != kMatchCount) {
    entries.erase(std::remove(entries.begin(), entries.end(), entry), entries.end());
    return true;
  }
  bool played = false;
  for (const auto& m : matches)
    if (m->state == kMatchFinished && m->Involves(entry)) played = true;

  if (!played) {
    // Only first-round matches can hold it; the bye takes its slot and its opponent wins.
    for (const auto& m : matches) {
      if (!m->Involves(entry)) continue;
      if (m->home == entry) plan_.SetSide(m.get(), true, plan_.Bye());
      if (m->guest == entry) plan_.SetSide(m.get(), false, plan_.Bye());
      CheckAutomatic(m.get());
    }
    entries.erase(std::remove(entries.begin(), entries.end(), entry), entries.end());
    WritePlaces();
    return true;
  }

  entry->withdrawn = 1;
  for (const auto& m : matches)
    if (m->state != kMatchFinished && m->Involves(entry)) CheckAutomatic(m.get());
  WritePlaces();
  return false;
}

Check RundePool::Validate(const Diszi& d) const {
  if (Check fault = RundeMitMeldung::Validate(d)) return fault;
  // The bracket needs its five matches, and a side is the bye, an entry of the pool or none.
  if (matches.size() != kMatchCount)
    return Refuse(kMsgBadValue, {std::to_string(matches.size()), "RundePool", d.name});
  for (const auto& m : matches)
    for (const Meldung* side : {m->home, m->guest})
      if (side && !side->isBye && !Holds(side))
        return Refuse(kMsgBadValue, {side->name, "RundePool", d.name});
  return std::nullopt;
}

// ---- PlanPool ----

std::unique_ptr<Runde> PlanPool::NewRound(const std::string& className) const {
  // The pool works on its plan; the plan object itself is not const, only this call.
  if (className == "RundePool") return std::make_unique<RundePool>(const_cast<PlanPool&>(*this));
  return nullptr;
}

int PlanPool::Draw() {
  if (rounds.empty()) {
    const int pools = (discipline.entries.count() + 3) / 4;
    discipline.groupsOrRounds = pools;
    for (int i = 0; i < pools; ++i)
      rounds.push_back(std::make_unique<RundePool>(*this));
  }
  return DrawGroups();
}

RundePool* PlanPool::pool(std::size_t i) const {
  return static_cast<RundePool*>(rounds[i].get());
}

RundePool* PlanPool::PoolOf(const Meldung* entry) const {
  for (std::size_t i = 0; i < rounds.size(); ++i)
    if (pool(i)->Holds(entry)) return pool(i);
  return nullptr;
}

bool PlanPool::Complete() const {
  for (std::size_t i = 0; i < rounds.size(); ++i)
    if (!pool(i)->Complete()) return false;
  return true;
}

void PlanPool::UpdateStatus() {
  if (discipline.status == kBoarding) return;
  discipline.status = Complete() ? kFinished : kRunning;
}

void PlanPool::CollectMatches(bool, MatchLists& lists) {
  for (const auto& r : rounds)
    for (const auto& m : r->matches) {
      if (!m->HasBothSides()) continue;
      if (m->state == kMatchRunning) {
        lists.BelegtListe.push_back(m.get());
      } else if (m->IsReady()) {
        lists.BereitListe.push_back(m.get());
      } else if (m->state == kWaiting) {
        lists.BlockiertListe.push_back(m.get());
      }
    }
}

void PlanPool::MatchFinished(Spiel* match) {
  // A side that is not known yet cannot lose: such a match is not decided.
  if (!match->HasBothSides()) return;
  // Every pool match needs a winner: a running match whose result leaves it level keeps
  // running until a deciding result is entered.
  if (match->state != kMatchFinished && !Automatic(*match) && !match->Winner(discipline.sport()))
    return;
  Plan::MatchFinished(match);
  int r = -1;
  FindRound(match, &r);
  if (r < 0) return;
  pool(static_cast<std::size_t>(r))->MatchDecided(match);
  if (Complete()) discipline.status = kFinished;
}

int PlanPool::AddEntry(Meldung* entry) {
  std::vector<int> candidates;
  for (std::size_t i = 0; i < rounds.size(); ++i)
    if (pool(i)->entries.size() < 4) candidates.push_back(static_cast<int>(i));
  if (candidates.empty()) return 0;
  int chosen = candidates.front();
  if (candidates.size() > 1) {
    for (;;) {
      const std::optional<int> n =
          app.prompter.AskNumber(app.Text(kTextEnterGroupNumber), 1, RoundCount(), 1);
      if (!n) return 0;
      if (std::find(candidates.begin(), candidates.end(), *n - 1) != candidates.end()) {
        chosen = *n - 1;
        break;
      }
    }
  }
  if (!pool(static_cast<std::size_t>(chosen))->FillByeSlot(entry)) return 0;
  UpdateStatus();
  return 1;
}

void PlanPool::RemoveEntry(Meldung* entry) {
  RundePool* p = PoolOf(entry);
  // An entry outside every pool plays no match: it simply goes.
  if (!p || p->DropEntry(entry)) discipline.entries.Delete(entry);
  UpdateStatus();
}

std::unique_ptr<Plan> MakePlanPool(Diszi& d, TurnierApp& app) {
  return std::make_unique<PlanPool>(d, app);
}

}  // namespace zelta
