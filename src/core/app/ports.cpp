/*
 * Supplies the current time in whole seconds from the C library.
 */
#include "app/ports.h"

#include <ctime>

namespace zelta {

std::int64_t SystemClock::Now() const {
  return static_cast<std::int64_t>(std::time(nullptr));
}

}  // namespace zelta
