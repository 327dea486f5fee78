#include "options.h"

#include <charconv>

#include "operations.h"

namespace zelta::cli {

namespace {

template <class T>
bool ParseInteger(const std::string& text, T& value) {
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  return !text.empty() && ec == std::errc() && ptr == end;
}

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
    std::uint32_t seed = 0;
    if (!ParseInteger(value, seed)) return "--seed takes a number from 0 to 4294967295";
    o.seed = seed;
  } else if (name == "--now") {
    std::int64_t now = 0;
    if (!ParseInteger(value, now)) return "--now takes seconds since 1970, not \"" + value + "\"";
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
    if (o.output) return "-o is given twice";
    o.output = value;
  }
  return std::nullopt;
}

bool TakesValue(const std::string& name) {
  return name == "--ini" || name == "--lang" || name == "--seed" || name == "--now" ||
         name == "--answer" || name == "-o" || name == "--view" || name == "--discipline" ||
         name == "--club" || name == "--index" || name == "--format";
}

}  // namespace

std::optional<std::string> ParseCommandLine(const std::vector<std::string>& args, Options& o) {
  o = Options{};
  if (args.empty()) return "no command given";
  if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
    o.help = true;
    return std::nullopt;
  }
  if (args[0].starts_with("-")) return "the command comes first, not \"" + args[0] + "\"";
  o.command = args[0];

  bool optionsEnded = false;
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& a = args[i];
    // "-" alone is an argument (standard input), not an option.
    if (optionsEnded || a.size() < 2 || a[0] != '-') {
      o.arguments.push_back(a);
      continue;
    }
    if (a == "--") {
      optionsEnded = true;
      continue;
    }
    if (a == "--help" || a == "-h") {
      o.help = true;
      continue;
    }
    std::string name = a;
    std::optional<std::string> value;
    if (const auto eq = a.find('='); a.starts_with("--") && eq != std::string::npos) {
      name = a.substr(0, eq);
      value = a.substr(eq + 1);
    }
    if (!TakesValue(name)) return "unknown option " + name;
    if (!value) {
      if (i + 1 >= args.size()) return name + " needs a value";
      value = args[++i];
    }
    if (auto error = StoreOption(name, *value, o)) return error;
  }
  return std::nullopt;
}

std::string UsageText() {
  return "usage: zelta-cli COMMAND ARGUMENTS [OPTIONS]\n"
         "commands:\n"
         "  dump FILE.zlt            print the tournament as JSON\n"
         "  build JSON -o FILE.zlt   write a tournament file from JSON (\"-\" reads standard "
         "input)\n"
         "  view FILE.zlt --view KIND [--discipline NAME] [--index N] [--club NAME]\n"
         "       [--format text|html|json]\n"
         "                           print the table the desktop program shows (default: text):\n"
         "                           KIND: options, discipline, club, players, entries, matches,\n"
         "                           tree, group, pool, round, ranking, fees-disciplines,\n"
         "                           fees-players, courts, seed-table\n"
         "  do FILE.zlt OPERATION ARGUMENTS\n"
         "                           carry out one operation and save the file when it changed;\n"
         "                           records are named by their names, ROUND and MATCH count "
         "from 0:\n" +
         OperationsUsage() +
         "options (anywhere after the command; \"--\" ends them):\n"
         "  --ini PATH      settings profile instead of the user's ZELTA.INI\n"
         "  --lang en|de    language of messages (default: the profile's)\n"
         "  --seed N        seed of the random generator (default: the current time)\n"
         "  --now SECONDS   the clock, in seconds since 1970 (default: the real clock)\n"
         "  --answer A      answer to the next question: yes, no, cancel or a number "
         "(repeatable)\n"
         "exit codes: 0 done, 1 refused (the reason on stderr), 2 bad usage or a file that cannot "
         "be\n"
         "  read or written, 3 a question needs an --answer, 4 cancelled by an answer\n";
}

}  // namespace zelta::cli
