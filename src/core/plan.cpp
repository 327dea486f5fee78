#include "plan.h"

#include "records.h"

namespace zelta {

std::unique_ptr<Plan> MakePlan(Diszi&) {
  // The tournament systems plug in here.
  return nullptr;
}

}  // namespace zelta
