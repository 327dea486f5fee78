// `zelta-cli do FILE.zlt OPERATION ARGS...`: one operation of the desktop program on a
// tournament file, with the program's own checks, messages and questions.
#pragma once

#include <ostream>
#include <string>

namespace zelta::cli {

struct Options;

// Carries out the operation and saves the file (with its backup copy) when the operation
// changed the tournament and was not refused. Gives the exit code; a command line that does
// not fit throws UsageError, a question without an answer left NeedsAnswer.
int Do(const Options& options, std::ostream& out, std::ostream& err);

// The operations with their arguments, one per line, for the help text.
std::string OperationsUsage();

}  // namespace zelta::cli
