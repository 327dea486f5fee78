// The commands of zelta-cli.
#pragma once

#include <istream>
#include <ostream>
#include <string>
#include <vector>

namespace zelta::cli {

// Carries out the command line (the arguments after the program name) and gives the exit code.
// `in` is read for "-" as a file name; `out` takes the output and the program's information
// messages, `err` the reasons for failing.
int RunCli(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
           std::ostream& err);

}  // namespace zelta::cli
