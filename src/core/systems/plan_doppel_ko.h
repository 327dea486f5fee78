// The double elimination: out after the second loss; the winners' bracket winner meets the losers'
// bracket winner in one final.
//
// Rounds of a tree of n >= 4 places: round 0 with n/2 matches (winners' bracket round 1), then
// for b = n/4, n/8, ..., 1 three rounds of b matches, then the final. By index r:
//   r % 3 == 1: winners' bracket (the last of them, F - 3, is the winners' bracket final);
//   r % 3 == 2: losers' bracket survivors meet each other (round 2 takes the losers of round 0);
//   r % 3 == 0: losers' bracket survivors meet the losers dropping from the winners' bracket
//               (the last of them, F - 1, is the losers' bracket final);
//   F: the final, winners' bracket winner at home against the losers' bracket winner.
#pragma once

#include "systems/plan_ko.h"

namespace zelta {

class PlanDoppelKo : public PlanKo {
 public:
  using PlanKo::PlanKo;

  const char* ClassName() const override { return "PlanDoppelKo"; }
  // Builds the rounds, then draws the first round.
  int Draw() override;
  // Finishes the match and moves the winner on and the loser down or out.
  void MatchFinished(Spiel* match) override;
  // Takes a finished match back, and with it everything its winner and loser reached.
  void ResetMatch(Spiel* match) override;

  // Index of the final: the last round; round 0 in a tree of two places.
  int FinalIndex() const;
  // The place of an entry that loses in losers' bracket round r.
  int LoserPlace(int r) const;

 protected:
  // Refuses rounds that do not have the shape of a double elimination, so that moving sides
  // later never reaches a round or match that is not there.
  Check ValidatePlan() const override;
  void SetWithdrawalPlace(Meldung* entry, int a, int m) override;
};

}  // namespace zelta
