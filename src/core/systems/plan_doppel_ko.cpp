#include "systems/plan_doppel_ko.h"

#include <string>
#include <vector>

#include "app/text_ids.h"
#include "io/archive.h"
#include "model/records.h"
#include "model/turnier_app.h"

namespace zelta {

namespace {

// The number of matches of every round of a tree of n places.
std::vector<std::size_t> RoundSizes(int n) {
  std::vector<std::size_t> sizes{static_cast<std::size_t>(n / 2)};
  if (n < 4) return sizes;  // a tree of two places: its one match is the final
  for (int b = n / 4; b >= 1; b /= 2)
    sizes.insert(sizes.end(), 3, static_cast<std::size_t>(b));
  sizes.push_back(1);
  return sizes;
}

// Places belong to entries; the bye is one shared object and keeps none.
// A loser in winners' bracket round r (not its final) drops into round r + 2 as guest, next to
// the match that takes the winners of the opposite half: match m + 1 for an even m, m - 1 for an
// odd one.
int DropIndex(int m) {
  return m % 2 == 0 ? m + 1 : m - 1;
}

}  // namespace

Check PlanDoppelKo::ValidatePlan() const {
  if (Check fault = PlanKo::ValidatePlan()) return fault;
  const std::vector<std::size_t> expected = RoundSizes(treeSize);
  bool fits = rounds.size() == expected.size();
  // A tree of two places may also come with an unused final round after its one match.
  if (treeSize == 2 && rounds.size() == 2 && rounds[1]->size() == 1) fits = true;
  for (std::size_t r = 0; fits && r < expected.size(); ++r)
    fits = rounds[r]->size() == expected[r];
  if (!fits)
    return Refuse(kMsgBadValue, {std::to_string(rounds.size()), "rounds", discipline.name});
  return std::nullopt;
}

int PlanDoppelKo::Draw() {
  // With two entries the tree has two places: the losers' bracket would have no round to take
  // the loser of the first match, so that match is the final and the only round.
  for (std::size_t size : RoundSizes(treeSize))
    rounds.push_back(std::make_unique<Runde>(static_cast<int>(size)));
  return PlanKo::Draw();
}

int PlanDoppelKo::FinalIndex() const {
  // In a tree of two places round 0 decides places 1 and 2 (a stored plan of that size may hold
  // an unused final round after it).
  return treeSize < 4 ? 0 : RoundCount() - 1;
}

int PlanDoppelKo::LoserPlace(int r) const {
  int place = 3, step = 1, limit = RoundCount() - 2;
  bool flag = false;
  while (r < limit) {
    place += step;
    if (flag) {
      step *= 2;
      --limit;
    }
    flag = !flag;
    --limit;
  }
  return place;
}

void PlanDoppelKo::MatchFinished(Spiel* match) {
  const std::optional<Decision> d = Decide(match);
  if (!d) return;
  const int r = d->round, m = d->match;
  Meldung *w = d->winner, *l = d->loser;
  const int f = FinalIndex();
  if (r < 0 || r > f) return;
  const bool even = m % 2 == 0;

  if (r == f) {
    SetPlace(w, 1);
    SetPlace(l, 2);
    discipline.status = kFinished;
  } else if (r == 0) {
    PlaceSide(w, 1, m / 2, even);
    PlaceSide(l, 2, m / 2, even);
  } else if (r == f - 3) {  // winners' bracket final
    PlaceSide(w, f, 0, true);
    PlaceSide(l, r + 2, 0, false);
  } else if (r == f - 1) {  // losers' bracket final
    PlaceSide(w, f, 0, false);
    SetPlace(l, 3);
  } else if (r % 3 == 1) {  // winners' bracket
    PlaceSide(w, r + 3, m / 2, even);
    PlaceSide(l, r + 2, DropIndex(m), false);
  } else if (r % 3 == 2) {  // losers' bracket survivors among themselves
    PlaceSide(w, r + 1, m, true);
    SetPlace(l, LoserPlace(r));
  } else {  // losers' bracket survivors against the losers from the winners' bracket
    PlaceSide(w, r + 2, m / 2, even);
    SetPlace(l, LoserPlace(r));
  }
}

void PlanDoppelKo::ResetMatch(Spiel* match) {
  if (match->state != kMatchFinished) return;
  Plan::ResetMatch(match);

  int r = -1, m = -1;
  FindRound(match, &r, &m);
  const int f = FinalIndex();
  if (r < 0 || r >= f) return;  // the final fed nothing
  const bool even = m % 2 == 0;

  if (r == 0) {
    ClearSide(1, m / 2, even);
    ClearSide(2, m / 2, even);
  } else if (r == f - 3) {
    ClearSide(f, 0, true);
    ClearSide(r + 2, 0, false);
  } else if (r == f - 1) {
    ClearSide(f, 0, false);
  } else if (r % 3 == 1) {
    ClearSide(r + 3, m / 2, even);
    ClearSide(r + 2, DropIndex(m), false);
  } else if (r % 3 == 2) {
    ClearSide(r + 1, m, true);
  } else {
    ClearSide(r + 2, m / 2, even);
  }
}

void PlanDoppelKo::SetWithdrawalPlace(Meldung* entry, int a, int m) {
  if (a < 0 || a >= RoundCount() || m < 0 ||
      static_cast<std::size_t>(m) >= round(static_cast<std::size_t>(a))->size())
    return;
  // The withdrawal decided that match at once: its decision gave the entry its place (or moved
  // it on after a win against the bye), and a place for an open match would overwrite that.
  if (round(static_cast<std::size_t>(a))->match(static_cast<std::size_t>(m))->state ==
      kMatchFinished)
    return;
  const int f = FinalIndex();
  if (a == f) {
    // Second place; the final is decided for the other side as soon as it arrives, and only
    // then is the discipline finished, so the losers' bracket plays on meanwhile.
    SetPlace(entry, 2);
  } else if (a == 0) {
    // No place yet: the entry still has its losers' bracket match to lose.
  } else if (a == f - 3 || a == f - 1) {
    SetPlace(entry, 3);
  } else {
    // From a winners' bracket round the entry would drop two rounds down and lose there.
    SetPlace(entry, LoserPlace(a % 3 == 1 ? a + 2 : a));
  }
}

}  // namespace zelta
