// The exit codes of zelta-cli; scripts rely on them.
#pragma once

namespace zelta::cli {

enum ExitCode {
  kExitOk = 0,
  kExitRefused = 1,      // the program's own rules refused the operation
  kExitUsage = 2,        // bad usage, or a file that cannot be read or written
  kExitNeedsAnswer = 3,  // a question came up and no --answer was left
  kExitCancelled = 4,    // an answer cancelled the operation
};

}  // namespace zelta::cli
