#include "discipline_start.h"

#include "app.h"
#include "document.h"
#include "plan.h"
#include "records.h"

namespace zelta {}  // namespace zelta
