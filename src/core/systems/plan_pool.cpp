#include "systems.h"

#include "../plan.h"

namespace zelta {

std::unique_ptr<Plan> MakePlanPool(Diszi&, TurnierApp&) {
  return nullptr;
}

}  // namespace zelta
