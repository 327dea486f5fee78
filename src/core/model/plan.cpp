/*
 * Provides what the tournament systems share: storing, loading and checking rounds, and taking
 * matches from waiting through running to finished. SetSide changes who plays, then UpdateMatch
 * starts the match or hands it to the virtual MatchFinished; CheckRoundFinished reports a complete
 * round through RoundFinished. Derived plans override these hooks. Rounds own their matches, while
 * entries are held as plain pointers. Load replaces all rounds without judging them, so Validate
 * has to follow before the plan is played.
 */
#include "model/plan.h"

#include <algorithm>

#include "app/text_ids.h"
#include "io/archive.h"
#include "model/records.h"
#include "model/turnier_app.h"

namespace zelta {

namespace {

// Part of the stored format: Store and Load use the same count, and changing it would make files
// already written unreadable.
constexpr int kReservedWords = 8;

}  // namespace

// A negative n gives an empty round. Without the max, the cast would turn -1 into a huge size and
// reserve would throw.
Runde::Runde(int n) {
  matches.reserve(static_cast<std::size_t>(std::max(n, 0)));
  for (int i = 0; i < n; ++i)
    matches.push_back(std::make_unique<Spiel>());
}

int Runde::IndexOf(const Spiel* m) const {
  for (std::size_t i = 0; i < matches.size(); ++i)
    if (matches[i].get() == m) return static_cast<int>(i);
  return -1;
}

void Runde::Store(ArchiveWriter& ar) const {
  ar.NewObject(ClassName());
  ar.Reserved(kReservedWords);
  ar.Count(matches.size());
  for (const auto& m : matches)
    m->Store(ar);
}

// Reads in exactly the order Store writes. The old matches are destroyed first, so pointers to
// them must not be kept across a load.
void Runde::Load(ArchiveReader& ar, const Diszi& d, Meldung* bye) {
  ar.Reserved(kReservedWords);
  matches.clear();
  for (std::size_t n = ar.Count(); n > 0; --n) {
    ar.NewObject({"Spiel"});
    auto m = std::make_unique<Spiel>();
    m->Load(ar, d, bye);
    matches.push_back(std::move(m));
  }
}

Check Runde::Validate(const Diszi&) const {
  for (const auto& m : matches)
    if (Check fault = m->Validate()) return fault;
  return std::nullopt;
}

void Plan::Store(ArchiveWriter& ar) const {
  ar.Word(static_cast<std::uint16_t>(discipline.number));
  ar.Reserved(kReservedWords);
  ar.Count(rounds.size());
  for (const auto& r : rounds)
    r->Store(ar);
}

// The base plan holds plain rounds only. A plan with another round class has to override this,
// otherwise Load fails with kMsgWrongClass.
std::unique_ptr<Runde> Plan::NewRound(const std::string& className) const {
  if (className == "Runde") return std::make_unique<Runde>();
  return nullptr;
}

void Plan::Load(ArchiveReader& ar) {
  ar.Word();  // the discipline's number: the plan belongs to the discipline being read
  ar.Reserved(kReservedWords);
  rounds.clear();
  for (std::size_t n = ar.Count(); n > 0; --n) {
    // The list names the round classes the reader accepts for any plan; NewRound then narrows it
    // to those this plan can hold.
    const std::string name =
        ar.NewObject({"Runde", "RundeMitMeldung", "RundeGruppe", "RundePool", "RundeSchweiz"});
    std::unique_ptr<Runde> r = NewRound(name);
    if (!r) ArchiveReader::Fail(kMsgWrongClass, {name, ClassName()});
    r->Load(ar, discipline, Bye());
    rounds.push_back(std::move(r));
  }
}

// Stops at the first fault, so ValidatePlan runs only on rounds that have each passed their own
// check. Round indexes in the fault count from 0.
std::optional<PlanFault> Plan::Validate() const {
  for (std::size_t r = 0; r < rounds.size(); ++r)
    if (Check fault = rounds[r]->Validate(discipline))
      return PlanFault{std::move(*fault), static_cast<int>(r)};
  if (Check fault = ValidatePlan()) return PlanFault{std::move(*fault), -1};
  return std::nullopt;
}

void Plan::CollectMatches(bool, MatchLists&) {}

void Plan::MatchFinished(Spiel* match) {
  match->Finish(Now());
}

// Waiting and running matches are left alone. The sides stay in the match, so the same pairing can
// be played again.
void Plan::ResetMatch(Spiel* match) {
  if (match->state != kMatchFinished) return;
  if (match->home) match->home->place = 0;
  if (match->guest) match->guest->place = 0;
  match->state = kWaiting;
  match->court = 0;
  for (auto& set : match->sets)
    set[0] = set[1] = 0;
}

void Plan::DeleteLastRound() {
  if (!rounds.empty()) rounds.pop_back();
}

void Plan::SetSide(Spiel* match, bool home, Meldung* entry) {
  // A reference to the pointer inside the match, so the assignment at the end changes the match
  // itself. Setting the same entry again returns early and keeps typed sets and a running match
  // untouched.
  Meldung*& side = home ? match->home : match->guest;
  if (side == entry) return;
  // A running match loses a side: take it off its court first, freeing its old players.
  if (match->state == kMatchRunning) match->StartStop(0, Now());
  // Sets typed into a match not yet decided belong to the old pairing. A finished match keeps
  // its result: the new side inherits it.
  if (match->state != kMatchFinished)
    for (auto& set : match->sets)
      set[0] = set[1] = 0;
  side = entry;
}

// Does nothing until both sides are set. A side that is the bye or has withdrawn sends the match
// straight to MatchFinished, and a match already finished goes there again. With court numbers in
// use, an undecided match simply stays as it is.
void Plan::UpdateMatch(Spiel* match) {
  if (!match->home || !match->guest) return;
  const bool decidedWithoutPlay = match->home->isBye || match->guest->isBye ||
                                  match->home->withdrawn || match->guest->withdrawn;
  if (match->state != kMatchFinished && !decidedWithoutPlay) {
    // Without court numbers a match starts as soon as its sides are known; one that is
    // already running keeps running.
    if (app.courtNumbering() == 0 && match->state == kWaiting) match->StartStop(0, Now());
  } else {
    MatchFinished(match);
  }
}

// An empty round counts as finished. RoundFinished runs on every call that finds the round
// complete, not just the first.
bool Plan::CheckRoundFinished(Runde* round) {
  for (const auto& m : round->matches)
    if (m->state != kMatchFinished) return false;
  RoundFinished(round);
  return true;
}

void Plan::AssignCourts(Runde* round) {
  const auto playable = [](const Spiel& m) { return m.state == kWaiting && m.HasBothSides(); };
  switch (app.courtNumbering()) {
    case 0:
      for (const auto& m : round->matches)
        if (playable(*m)) m->StartStop(0, Now());
      break;
    case 1: {
      const int first = discipline.firstCourt;
      // The pool has no more courts than the round has matches, taken from the low end of the
      // range: 3 matches on courts 2..6 give min(3, 5) = 3, so courts 2, 3 and 4.
      const int k = std::min(static_cast<int>(round->size()), discipline.lastCourt - first + 1);
      if (k < 1) break;  // no court in the discipline's range
      std::vector<int> pool;
      for (int c = first; c < first + k; ++c)
        pool.push_back(c);
      for (const auto& m : round->matches) {
        if (!playable(*m)) continue;
        // Draws a court at random and closes the gap with the last one, so no court is given
        // twice. From {2, 3, 4}, r = 0 assigns court 2 and leaves {4, 3}.
        const std::size_t r = static_cast<std::size_t>(app.random.NextRandom()) % pool.size();
        m->StartStop(pool[r], Now());
        // Stops before the pool runs empty, because the next draw would divide by zero. Matches
        // left over keep waiting.
        if (pool.size() == 1) break;
        pool[r] = pool.back();
        pool.pop_back();
      }
      break;
    }
    default:
      break;
  }
}

void Plan::PrintFormsOfDraw(std::size_t first, std::size_t count) {
  if (app.refereeForms() != 1) return;
  // Written as a difference because first + count would wrap around when count is SIZE_MAX and
  // first is above 0.
  for (std::size_t r = first; r < rounds.size() && r - first < count; ++r)
    for (const auto& m : rounds[r]->matches)
      app.formSpool().AddRefereeForm(*this, *m, app.formsPerPage());
  app.formSpool().PrintRefereeForms(app.formsPerPage());
}

void Plan::StampPlayers() {
  // Taken once, so all players get the same time.
  const std::int64_t now = Now();
  for (Meldung* e : discipline.entries)
    for (Spieler* p : e->players())
      if (p->active) p->lastEnd = now;
}

Runde* Plan::FindRound(const Spiel* match, int* roundIndex, int* matchIndex) const {
  for (std::size_t r = 0; r < rounds.size(); ++r) {
    const int m = rounds[r]->IndexOf(match);
    if (m >= 0) {
      if (roundIndex) *roundIndex = static_cast<int>(r);
      if (matchIndex) *matchIndex = m;
      return rounds[r].get();
    }
  }
  if (roundIndex) *roundIndex = -1;
  if (matchIndex) *matchIndex = -1;
  return nullptr;
}

int Plan::GroupNumber(const Spiel* match) const {
  // The cache spares the search through all rounds on later calls. A match that no round holds yet
  // is not cached, so a later call can still find it.
  if (match->groupCache != kNoGroup) return match->groupCache;
  const int system = discipline.system;
  if (system != kRoundRobin && system != kPoule && system != kMele) {
    match->groupCache = 0;
    return 0;
  }
  int r = -1;
  FindRound(match, &r);
  // In these systems each round stands for one group or pool, so a match in rounds[2] is in group
  // 3.
  if (r < 0) return kNoGroup;
  match->groupCache = r + 1;
  return r + 1;
}

Meldung* Plan::Bye() const {
  return &app.FreilosMeldung();
}

std::int64_t Plan::Now() const {
  return app.clock.Now();
}

void StoreEntryList(ArchiveWriter& ar, const std::vector<Meldung*>& entries) {
  ar.Reserved(kReservedWords);
  ar.Count(entries.size());
  for (const Meldung* e : entries)
    ar.Reference(e);
}

std::vector<Meldung*> LoadEntryList(ArchiveReader& ar) {
  ar.Reserved(kReservedWords);
  std::vector<Meldung*> entries;
  for (std::size_t n = ar.Count(); n > 0; --n)
    entries.push_back(static_cast<Meldung*>(ar.Reference("Meldung")));  // none for 0: see Check
  return entries;
}

Check CheckEntryList(const std::vector<Meldung*>& entries, const Diszi& d, const char* what,
                     const char* roundClass) {
  // The search covers only the elements before `it` and returns `it` when there is no earlier
  // copy. For {A, B, A} the third step finds the first A, and the list is refused with A's name. A
  // null entry is caught first and reported as "0".
  for (auto it = entries.begin(); it != entries.end(); ++it)
    if (!*it || !d.entries.Contains(*it) || std::find(entries.begin(), it, *it) != it)
      return Refuse(kMsgBadValue, {*it ? (*it)->name : "0", what, roundClass});
  return std::nullopt;
}

bool NeedsWinner(const Diszi& d) {
  return d.system == kElimination || d.system == kPoule || d.system == kMele;
}

}  // namespace zelta
