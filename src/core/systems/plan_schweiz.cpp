#include "systems.h"

#include "../plan.h"

namespace zelta {

std::unique_ptr<Plan> MakePlanSchweiz(Diszi&, TurnierApp&) {
  return nullptr;
}

std::unique_ptr<Plan> MakePlanRunde(Diszi&, TurnierApp&) {
  return nullptr;
}

}  // namespace zelta
