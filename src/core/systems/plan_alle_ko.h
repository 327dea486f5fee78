// The complete elimination: every entry plays every round and every place is played out.
#pragma once

#include "plan_ko.h"

namespace zelta {

class PlanAlleKo : public PlanKo {
 public:
  using PlanKo::PlanKo;

  const char* ClassName() const override { return "PlanAlleKo"; }
  // Builds the rounds, then draws the first round.
  int Draw() override;
  void MatchFinished(Spiel* match) override;
  void ResetMatch(Spiel* match) override;

 protected:
  void SetWithdrawalPlace(Meldung* entry, int a, int m) override;
};

}  // namespace zelta
