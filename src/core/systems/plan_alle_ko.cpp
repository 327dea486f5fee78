#include "systems/plan_alle_ko.h"

#include <string>

#include "app/text_ids.h"
#include "io/archive.h"
#include "model/records.h"
#include "model/turnier_app.h"

namespace zelta {

int PlanAlleKo::Draw() {
  rounds.clear();
  for (int places = 2; places <= treeSize; places *= 2)
    rounds.push_back(std::make_unique<Runde>(treeSize / 2));
  return PlanKo::Draw();
}

Check PlanAlleKo::ValidatePlan() const {
  if (Check fault = PlanKo::ValidatePlan()) return fault;
  // The moves between rounds need log2(n) rounds of n/2 matches each.
  int expected = 0;
  for (int places = 2; places <= treeSize; places *= 2)
    ++expected;
  bool complete = RoundCount() == expected;
  for (const auto& r : rounds)
    complete = complete && r->size() * 2 == static_cast<std::size_t>(treeSize);
  if (!complete)
    return Refuse(kMsgBadValue, {std::to_string(RoundCount()), "rounds", discipline.name});
  return std::nullopt;
}

PlanAlleKo::Next PlanAlleKo::NextMatches(int r, int m) const {
  const int g = BlockSize(r);
  const int c = (m / g) * g + (m % g) / 2;
  return {c, c + g / 2, m % 2 == 0};
}

void PlanAlleKo::MatchFinished(Spiel* match) {
  const std::optional<Decision> d = Decide(match);
  if (!d) return;
  const int r = d->round, m = d->match;
  Meldung *winner = d->winner, *loser = d->loser;

  if (r == RoundCount() - 1) {
    SetPlace(winner, 2 * m + 1);
    SetPlace(loser, 2 * m + 2);
    CheckRoundFinished(round(static_cast<std::size_t>(r)));
    return;
  }

  const Next next = NextMatches(r, m);
  PlaceSide(winner, r + 1, next.winnerMatch, next.home);
  PlaceSide(loser, r + 1, next.loserMatch, next.home);
}

void PlanAlleKo::RoundFinished(Runde* round) {
  if (round == rounds.back().get()) discipline.status = kFinished;
}

void PlanAlleKo::ResetMatch(Spiel* match) {
  if (match->state != kMatchFinished) return;
  Plan::ResetMatch(match);
  int r = -1, m = -1;
  if (!FindRound(match, &r, &m) || r + 1 >= RoundCount()) return;
  const Next next = NextMatches(r, m);
  ClearSide(r + 1, next.winnerMatch, next.home);
  ClearSide(r + 1, next.loserMatch, next.home);
}

void PlanAlleKo::SetWithdrawalPlace(Meldung* entry, int a, int m) {
  // A finished match of the last round has given the entry its final place already (its
  // withdrawal decided the rest of its way at once).
  for (const auto& last : rounds.back()->matches)
    if (last->Involves(entry) && last->state == kMatchFinished) return;
  // Until then: the lowest place of the range its open match plays for, the place it ends on
  // when it loses every match left. A bye it meets on the way can still lift it; the last
  // round then sets its final place.
  const int g = BlockSize(a);
  entry->place = (m / g + 1) * 2 * g;
}

}  // namespace zelta
