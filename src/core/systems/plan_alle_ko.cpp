#include "plan_alle_ko.h"

#include "../app.h"
#include "../records.h"

namespace zelta {

int PlanAlleKo::Draw() {
  return PlanKo::Draw();
}

void PlanAlleKo::MatchFinished(Spiel* match) {
  Plan::MatchFinished(match);
}

void PlanAlleKo::ResetMatch(Spiel* match) {
  Plan::ResetMatch(match);
}

void PlanAlleKo::SetWithdrawalPlace(Meldung*, int, int) {}

}  // namespace zelta
