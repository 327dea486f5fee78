#include "plan_doppel_ko.h"

#include "../app.h"
#include "../records.h"

namespace zelta {

int PlanDoppelKo::Draw() {
  return PlanKo::Draw();
}

void PlanDoppelKo::MatchFinished(Spiel* match) {
  Plan::MatchFinished(match);
}

void PlanDoppelKo::ResetMatch(Spiel* match) {
  Plan::ResetMatch(match);
}

void PlanDoppelKo::SetWithdrawalPlace(Meldung*, int, int) {}

}  // namespace zelta
