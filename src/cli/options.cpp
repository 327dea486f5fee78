/*
 * Turns the command line into Options and builds the help texts, both from the same two tables,
 * one of options and one of commands. ParseCommandLine settles the command first, then looks up
 * each option's row, checks that the command takes it and that it is not repeated, finds its value
 * and hands name and value to StoreOption, which converts and stores. Errors travel back as
 * message texts; an empty optional means success. The number of plain arguments and the view kind
 * are not checked here.
 */
#include "options.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>
#include <string_view>

#include "operations.h"

namespace zelta::cli {

namespace {

// Succeeds only when the whole text is one number that fits T. from_chars stops at the first
// foreign character, so "12x" leaves ptr before the x and is refused; a leading blank or plus sign
// is refused too, and so is a minus sign when T is unsigned.
template <class T>
bool ParseInteger(const std::string& text, T& value) {
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  return !text.empty() && ec == std::errc() && ptr == end;
}

// The options and the commands that take them; an empty list of commands: every command.
struct OptionRow {
  std::string_view name;
  std::string_view value;  // the value's placeholder; empty for a switch
  std::string_view help;
  std::vector<std::string_view> commands;
  bool repeatable = false;
};

// The rows live in a function-local constant, so the pointers FindOption gives into them stay
// valid. A new row also needs a branch in StoreOption, which stores nothing for a name it has no
// branch for.
const std::vector<OptionRow>& OptionRows() {
  static const std::vector<OptionRow> rows = {
      {"--ini", "PATH", "settings profile instead of the user's ZELTA.INI", {}},
      {"--lang", "en|de", "language of messages (default: the profile's)", {}},
      {"--seed", "N", "seed of the random generator (default: the current time)", {}},
      {"--now", "SECONDS", "the clock, in seconds since 1970 (default: the real clock)", {}},
      {"--answer",
       "A",
       "answer to the next question: yes, no, cancel or a number (repeatable)",
       {},
       true},
      {"-o", "FILE.zlt", "the tournament file to write", {"build"}},
      {"--view", "KIND", "the table to print", {"view"}},
      {"--discipline", "NAME", "the discipline of the table", {"view"}},
      {"--index", "N", "group, pool or round (from 0), tree round, or seed-table size", {"view"}},
      {"--club", "NAME", "the club of the table", {"view"}},
      {"--format", "text|html|json", "the output format (default: text)", {"view"}},
      {"--name", "NAME", "the tournament's name", {"new"}},
      {"--sport", "SPORT", "the sport (default: the profile's)", {"new"}},
      {"--force", "", "overwrite an existing file", {"new"}},
      {"--dry-run", "", "report what the import would do, change nothing", {"import"}},
  };
  return rows;
}

const OptionRow* FindOption(const std::string& name) {
  for (const OptionRow& row : OptionRows())
    if (row.name == name) return &row;
  return nullptr;
}

bool Takes(const OptionRow& row, const std::string& command) {
  return row.commands.empty() ||
         std::find(row.commands.begin(), row.commands.end(), command) != row.commands.end();
}

struct CommandRow {
  std::string_view name;
  std::string_view synopsis;
  std::string_view help;
};

const CommandRow kCommandRows[] = {
    {"dump", "dump FILE.zlt", "print the tournament as JSON\n"},
    {"new", "new FILE.zlt [--name NAME] [--sport SPORT] [--force]",
     "write an empty tournament (the profile's sport unless --sport names one);\n"
     "an existing file is overwritten only with --force\n"},
    {"build", "build JSON -o FILE.zlt",
     "write a tournament file from JSON (\"-\" reads standard input)\n"},
    {"view",
     "view FILE.zlt --view KIND [--discipline NAME] [--index N] [--club NAME]\n"
     "     [--format text|html|json]",
     "print the table the desktop program shows (default: text);\n"
     "KIND: options, discipline, club, players, entries, matches, tree, group, pool,\n"
     "round, ranking, fees-disciplines, fees-players, courts, seed-table\n"},
    {"import", "import FILE.zlt REGISTRATIONS.csv [--dry-run]",
     "make the clubs, players and entries of a spreadsheet's rows (CSV, UTF-8 or\n"
     "Windows-1252, comma or semicolon; the first row names the columns: Name, Club,\n"
     "Sex, Discipline, Partner, ...) and save the file; prints what each row made or\n"
     "why it was refused\n"},
    {"publish", "publish FILE.zlt FOLDER",
     "write the results site into the folder (made when missing): index.html, a page\n"
     "per discipline with its draw or tables, match list and ranking, courts.html and\n"
     "zelta.css; each file is replaced whole, the index last\n"},
    {"do", "do FILE.zlt OPERATION ARGUMENTS",
     "carry out one operation and save the file when it changed;\n"
     "records are named by their names, ROUND and MATCH count from 0:\n"},
};

const CommandRow* FindCommand(const std::string& name) {
  for (const CommandRow& row : kCommandRows)
    if (row.name == name) return &row;
  return nullptr;
}

// The commands that take the option, for the message that refuses it elsewhere.
std::string OwnersOf(const OptionRow& row) {
  std::string owners;
  for (std::size_t i = 0; i < row.commands.size(); ++i)
    owners += (i > 0 ? ", " : "") + std::string(row.commands[i]);
  return owners;
}

// Puts the indent before each line and ends each with a newline, whether or not the text ends with
// one: "a\nb" and "a\nb\n" give the same result. Empty text gives nothing.
std::string Indented(std::string_view text, const std::string& indent) {
  std::string out;
  std::size_t from = 0;
  while (from < text.size()) {
    // Without a further newline find gives npos, which min cuts to the text's end; from then lands
    // one past the end and the loop stops.
    const std::size_t eol = std::min(text.find('\n', from), text.size());
    out += indent + std::string(text.substr(from, eol - from)) + "\n";
    from = eol + 1;
  }
  return out;
}

std::string CommandBlock(const CommandRow& row) {
  std::string block = Indented(row.synopsis, "  ") + Indented(row.help, "      ");
  if (row.name == "do") block += OperationsUsage();
  return block;
}

std::string OptionLines(const std::string& command) {
  std::string lines;
  for (const OptionRow& row : OptionRows()) {
    // For a named command these are all the options it takes, the general ones included; for an
    // empty name only the general ones, which is how UsageText gets its closing list.
    if (!command.empty() ? !Takes(row, command) : !row.commands.empty()) continue;
    std::string head = "  " + std::string(row.name);
    if (!row.value.empty()) head += " " + std::string(row.value);
    // The help starts at column 22, or one blank after a longer head: "  --ini PATH" has 12
    // characters and is filled to 22, while "  --format text|html|json" has 25 and grows to 26.
    head.resize(std::max<std::size_t>(head.size() + 1, 22), ' ');
    lines += head + std::string(row.help) + "\n";
  }
  return lines;
}

const char* const kExitCodes =
    "exit codes: 0 done, 1 refused (the reason on stderr), 2 bad usage or a file that cannot be\n"
    "  read or written, 3 a question needs an --answer, 4 cancelled by an answer\n";

std::optional<std::string> StoreOption(const std::string& name, const std::string& value,
                                       Options& o) {
  if (name == "--ini") {
    if (value.empty()) return "--ini needs a path";
    o.iniPath = value;
  } else if (name == "--lang") {
    if (value == "en") {
      o.languageIndex = 0;
    } else if (value == "de") {
      o.languageIndex = 1;
    } else {
      return "--lang takes en or de, not \"" + value + "\"";
    }
  } else if (name == "--seed") {
    // The range check is the type itself: 4294967296 overflows 32 bits and "-1" has a sign, so
    // both fail to parse.
    std::uint32_t seed = 0;
    if (!ParseInteger(value, seed)) return "--seed takes a number from 0 to 4294967295";
    o.seed = seed;
  } else if (name == "--now") {
    // The file keeps times as unsigned 32-bit seconds.
    std::int64_t now = 0;
    // Read as 64 bits, 4294967296 parses and is then refused by the upper bound.
    if (!ParseInteger(value, now) || now < 0 || now > std::numeric_limits<std::uint32_t>::max())
      return "--now takes seconds since 1970 from 0 to 4294967295, not \"" + value + "\"";
    o.now = now;
  } else if (name == "--answer") {
    o.answers.push_back(value);
  } else if (name == "--view") {
    o.view = value;
  } else if (name == "--discipline") {
    o.discipline = value;
  } else if (name == "--club") {
    o.club = value;
  } else if (name == "--index") {
    int index = 0;
    if (!ParseInteger(value, index) || index < 0)
      return "--index takes a number from 0, not \"" + value + "\"";
    o.index = index;
  } else if (name == "--format") {
    if (value != "text" && value != "html" && value != "json")
      return "--format takes text, html or json, not \"" + value + "\"";
    o.format = value;
  } else if (name == "-o") {
    if (value.empty()) return "-o needs a file name";
    o.output = value;
  } else if (name == "--name") {
    o.name = value;
  } else if (name == "--sport") {
    o.sport = value;
  } else if (name == "--force") {
    o.force = true;
  } else if (name == "--dry-run") {
    o.dryRun = true;
  }
  return std::nullopt;
}

}  // namespace

bool IsCommand(const std::string& name) {
  return FindCommand(name) != nullptr;
}

// The options are reset first, so nothing of an earlier call remains. After an error they may be
// half filled and must not be used.
std::optional<std::string> ParseCommandLine(const std::vector<std::string>& args, Options& o) {
  o = Options{};
  if (args.empty()) return "no command given";
  // This and the help branch come before the test for a leading "-", which would otherwise refuse
  // --version and --help as misplaced options.
  if (args[0] == "--version") {
    o.version = true;
    if (args.size() > 1) return "--version takes nothing else";
    return std::nullopt;
  }
  if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
    o.help = true;
    if (args.size() > 2) return "help takes at most one command";
    if (args.size() == 2) {
      if (!IsCommand(args[1])) return "unknown command \"" + args[1] + "\"";
      o.command = args[1];
    }
    return std::nullopt;
  }
  if (args[0].starts_with("-")) return "the command comes first, not \"" + args[0] + "\"";
  if (!IsCommand(args[0])) return "unknown command \"" + args[0] + "\"";
  o.command = args[0];

  std::vector<std::string> given;
  bool optionsEnded = false;
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& a = args[i];
    // "-" alone is an argument (standard input), not an option.
    if (optionsEnded || a.size() < 2 || a[0] != '-') {
      o.arguments.push_back(a);
      continue;
    }
    // Only the first "--" ends the options; a second one is caught by the test above and kept as
    // an argument.
    if (a == "--") {
      optionsEnded = true;
      continue;
    }
    // Parsing goes on, so a mistake later in the line still gives its error.
    if (a == "--help" || a == "-h") {
      o.help = true;
      continue;
    }
    std::string name = a;
    std::optional<std::string> value;
    // Only long options split, at the first "=": "--name=a=b" gives the value a=b, and "--name="
    // an empty value, which still counts as given. "-o=x" stays whole and matches no row.
    if (const auto eq = a.find('='); a.starts_with("--") && eq != std::string::npos) {
      name = a.substr(0, eq);
      value = a.substr(eq + 1);
    }
    const OptionRow* row = FindOption(name);
    if (!row) return "unknown option " + name;
    if (!Takes(*row, o.command))
      return o.command + " does not take " + name + " (an option of " + OwnersOf(*row) + ")";
    if (!row->repeatable) {
      if (std::find(given.begin(), given.end(), name) != given.end())
        return name + " is given twice";
      given.push_back(name);
    }
    // For a switch even "--force=" is refused, because the value is then present though empty.
    if (row->value.empty()) {
      if (value) return name + " takes no value";
      value = "";
    } else if (!value) {
      // The next argument is taken whatever it looks like, so "--seed -1" reaches StoreOption as
      // -1 and is refused there, and "--name --force" names the tournament --force. Advancing i
      // keeps it from being read again.
      if (i + 1 >= args.size()) return name + " needs a value";
      value = args[++i];
    }
    if (auto error = StoreOption(name, *value, o)) return error;
  }
  return std::nullopt;
}

std::string UsageText() {
  std::string text = "usage: zelta-cli COMMAND ARGUMENTS [OPTIONS]\ncommands:\n";
  for (const CommandRow& row : kCommandRows)
    text += CommandBlock(row);
  text +=
      "  help [COMMAND]      this text, or the usage of one command\n"
      "  --version           the version of zelta-cli\n"
      "options of every command (anywhere after the command; \"--\" ends them; only --answer\n"
      "may be given more than once):\n";
  text += OptionLines("");
  return text + kExitCodes;
}

// An unknown or empty command gets the whole help text. The synopsis goes through Indented with no
// indent just to get its closing newline.
std::string CommandUsageText(const std::string& command) {
  const CommandRow* row = FindCommand(command);
  if (!row) return UsageText();
  return "usage: zelta-cli " + Indented(row->synopsis, "") + Indented(row->help, "  ") +
         (row->name == "do" ? OperationsUsage() : "") + "options:\n" + OptionLines(command) +
         kExitCodes;
}

std::string VersionText() {
  return std::string("zelta-cli ") + ZELTA_VERSION + "\n";
}

}  // namespace zelta::cli
