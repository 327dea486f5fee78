// The single elimination: the loser is out, the winner moves on, the final decides places 1 and 2.
#pragma once

#include "systems/plan_ko.h"

namespace zelta {

class PlanEinfachKo : public PlanKo {
 public:
  using PlanKo::PlanKo;

  const char* ClassName() const override { return "PlanEinfachKo"; }
  // Builds the rounds, then draws the first round.
  int Draw() override;
  void MatchFinished(Spiel* match) override;
  void ResetMatch(Spiel* match) override;

 protected:
  // Refuses rounds other than n/2, n/4, ..., 1 matches, so that moving a winner on never
  // reaches a round or match that is not there.
  Check ValidatePlan() const override;
  void SetWithdrawalPlace(Meldung* entry, int a, int m) override;
};

}  // namespace zelta
