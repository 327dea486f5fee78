// The double elimination: out after the second loss; the winners' bracket winner meets the losers'
// bracket winner in one final.
#pragma once

#include "plan_ko.h"

namespace zelta {

class PlanDoppelKo : public PlanKo {
 public:
  using PlanKo::PlanKo;

  const char* ClassName() const override { return "PlanDoppelKo"; }
  // Builds the rounds, then draws the first round.
  int Draw() override;
  void MatchFinished(Spiel* match) override;
  void ResetMatch(Spiel* match) override;

 protected:
  void SetWithdrawalPlace(Meldung* entry, int a, int m) override;
};

}  // namespace zelta
