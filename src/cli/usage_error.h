// A command line that does not fit its command: zelta-cli says why, shows its usage and ends
// with exit 2.
#pragma once

#include <string>

namespace zelta::cli {

struct UsageError {
  std::string message;
};

}  // namespace zelta::cli
