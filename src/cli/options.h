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
  std::optional<std::int64_t> now;     // --now, seconds since 1970 (0..4294967295)
  std::vector<std::string> answers;    // --answer, in the order given
  std::optional<std::string> output;   // -o (build)
  // view
  std::optional<std::string> view;        // --view KIND
  std::optional<std::string> discipline;  // --discipline NAME
  std::optional<int> index;               // --index N
  std::optional<std::string> club;        // --club NAME
  std::optional<std::string> format;      // --format text|html|json
  // new
  std::optional<std::string> name;   // --name NAME
  std::optional<std::string> sport;  // --sport SPORT
  bool force = false;                // --force
  // import
  bool dryRun = false;  // --dry-run

  bool help = false;     // --help / -h, or "help [COMMAND]"
  bool version = false;  // --version
};

// Reads the arguments after the program name into `options`; the result is the reason when
// they are not a valid command line. Every option is refused when given twice (except
// --answer) and when the command does not take it.
std::optional<std::string> ParseCommandLine(const std::vector<std::string>& args, Options& options);

// Whether zelta-cli has the command.
bool IsCommand(const std::string& name);

// The whole help text, and the help of one command (its usage and the options it takes).
std::string UsageText();
std::string CommandUsageText(const std::string& command);

// The version line of --version.
std::string VersionText();

}  // namespace zelta::cli
