#include "plan_einfach_ko.h"

#include "../app.h"
#include "../records.h"

namespace zelta {

int PlanEinfachKo::Draw() {
  return PlanKo::Draw();
}

void PlanEinfachKo::MatchFinished(Spiel* match) {
  Plan::MatchFinished(match);
}

void PlanEinfachKo::ResetMatch(Spiel* match) {
  Plan::ResetMatch(match);
}

void PlanEinfachKo::SetWithdrawalPlace(Meldung*, int, int) {}

}  // namespace zelta
