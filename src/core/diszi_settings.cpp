#include "diszi_settings.h"

#include "app.h"
#include "document.h"

namespace zelta {}  // namespace zelta
