/*
 * Maps a discipline's system, and for elimination also its koMode, to a newly built plan that the
 * caller owns.
 */
#include "systems/systems.h"

#include "model/records.h"
#include "systems/plan_alle_ko.h"
#include "systems/plan_doppel_ko.h"
#include "systems/plan_einfach_ko.h"

namespace zelta {

std::unique_ptr<Plan> MakePlan(Diszi& d, TurnierApp& app) {
  switch (d.system) {
    // A koMode outside 0 to 2 yields nullptr just as an unknown system does, so a caller must test
    // the result before using it.
    case kElimination:
      switch (d.koMode) {
        case 0:
          return std::make_unique<PlanEinfachKo>(d, app);
        case 1:
          return std::make_unique<PlanDoppelKo>(d, app);
        case 2:
          return std::make_unique<PlanAlleKo>(d, app);
        default:
          return nullptr;
      }
    case kRoundRobin:
      return MakePlanGruppe(d, app);
    case kSwiss:
      return MakePlanSchweiz(d, app);
    case kPoule:
    case kMele:
      return MakePlanPool(d, app);
    case kRoundSystem:
      return MakePlanRunde(d, app);
    default:
      return nullptr;
  }
}

}  // namespace zelta
