// zelta-cli view: the table the desktop program shows for a tree node, as the text export, the
// HTML export or the sheet as JSON.
#pragma once

#include <ostream>

#include "options.h"

namespace zelta::cli {

int View(const Options& options, std::ostream& out, std::ostream& err);

}  // namespace zelta::cli
