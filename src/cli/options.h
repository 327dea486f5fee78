// The command line of zelta-cli: the command, its arguments and the options, which may stand
// anywhere after the command name ("--" ends them).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zelta::cli {

struct Options {
  std::string command;
  std::vector<std::string> arguments;  // everything that is not an option, in order

  std::optional<std::string> iniPath;  // --ini
  std::optional<int> languageIndex;    // --lang: 0 en, 1 de
  std::optional<std::uint32_t> seed;   // --seed
  std::optional<std::int64_t> now;     // --now, seconds since 1970
  std::vector<std::string> answers;    // --answer, in the order given
  std::optional<std::string> output;   // -o
  // view
  std::optional<std::string> view;        // --view KIND
  std::optional<std::string> discipline;  // --discipline NAME
  std::optional<int> index;               // --index N
  std::optional<std::string> club;        // --club NAME
  std::optional<std::string> format;      // --format text|html|json
  bool help = false;                      // --help / -h
};

// Reads the arguments after the program name into `options`; the result is the reason when
// they are not a valid command line.
std::optional<std::string> ParseCommandLine(const std::vector<std::string>& args, Options& options);

// The short help text.
std::string UsageText();

}  // namespace zelta::cli
