/*
 * Builds the halving rounds of a knockout tree and moves winners through them: match m of round r
 * feeds match m / 2 of round r + 1, at home when m is even. A reset follows the same mapping, so
 * it empties the slot the win filled.
 */
#include "systems/plan_einfach_ko.h"

#include <string>

#include "app/text_ids.h"
#include "model/records.h"
#include "model/turnier_app.h"

namespace zelta {

int PlanEinfachKo::Draw() {
  rounds.clear();
  for (int k = treeSize / 2; k >= 1; k /= 2)
    rounds.push_back(std::make_unique<Runde>(k));
  return PlanKo::Draw();
}

Check PlanEinfachKo::ValidatePlan() const {
  if (Check fault = PlanKo::ValidatePlan()) return fault;
  bool fits = true;
  std::size_t r = 0;
  for (int k = treeSize / 2; k >= 1; k /= 2, ++r)
    fits = fits && r < rounds.size() && rounds[r]->size() == static_cast<std::size_t>(k);
  if (!fits || r != rounds.size())
    return Refuse(kMsgBadValue, {std::to_string(rounds.size()), "rounds", discipline.name});
  return std::nullopt;
}

void PlanEinfachKo::MatchFinished(Spiel* match) {
  const std::optional<Decision> d = Decide(match);
  if (!d) return;
  const int r = d->round, m = d->match;
  Meldung *winner = d->winner, *loser = d->loser;
  const int last = RoundCount() - 1;
  if (r == last) {
    SetPlace(winner, 1);
    SetPlace(loser, 2);
    discipline.status = kFinished;
    return;
  }
  // With 8 places last is 2: losers of round 0 share place 5, those of round 1 place 3.
  SetPlace(loser, (1 << (last - r)) + 1);
  PlaceSide(winner, r + 1, m / 2, m % 2 == 0);
}

void PlanEinfachKo::ResetMatch(Spiel* match) {
  if (match->state != kMatchFinished) return;
  Plan::ResetMatch(match);
  int r = -1, m = -1;
  if (!FindRound(match, &r, &m) || r + 1 >= RoundCount()) return;
  // ClearSide takes the fed match back first (recursively through the later rounds), then
  // empties the slot this match's winner held.
  ClearSide(r + 1, m / 2, m % 2 == 0);
}

void PlanEinfachKo::SetWithdrawalPlace(Meldung* entry, int a, int) {
  // Agrees with the place a loss in round a gives: 8 places and a = 0 yield 8 / 2 + 1 = 5.
  entry->place = treeSize / (1 << (a + 1)) + 1;
}

}  // namespace zelta
