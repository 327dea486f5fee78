#include "commands.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <string_view>

#include "app/text_ids.h"
#include "exit_codes.h"
#include "file/tournament_file.h"
#include "io/fs.h"
#include "model/document.h"
#include "operations.h"
#include "options.h"
#include "session.h"
#include "tournament_json.h"
#include "usage_error.h"
#include "view_command.h"

namespace zelta::cli {

namespace {

void ExpectOneArgument(const Options& o, const char* what) {
  if (o.arguments.size() != 1) throw UsageError{o.command + " takes exactly one " + what};
}

int Dump(const Options& o, std::ostream& out, std::ostream& err) {
  ExpectOneArgument(o, "tournament file");
  if (o.output) throw UsageError{"-o belongs to build, not to dump"};
  const std::string& path = o.arguments[0];

  Session session(o, out);
  Document doc(session.app);
  if (FileError e = LoadDocument(doc, path)) {
    err << FileErrorText(session.app, path, *e) << '\n';
    return kExitUsage;
  }
  out << WriteJson(TournamentToJson(doc));
  return kExitOk;
}

std::optional<std::string> ReadInput(const std::string& path, std::istream& in, std::string& text) {
  if (path != "-") return RealFileSystem().ReadAll(path, text);
  text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (in.bad()) return "read error";
  return std::nullopt;
}

// Output of dump may start with the program's messages; they are not part of the JSON. They are
// blanked rather than cut so that the parser's line numbers still fit the file.
void BlankMessages(std::string& text) {
  std::size_t pos = 0;
  while (pos < text.size() && std::string_view(text).substr(pos).starts_with("message: ")) {
    const std::size_t eol = std::min(text.find('\n', pos), text.size());
    std::fill(text.begin() + static_cast<std::ptrdiff_t>(pos),
              text.begin() + static_cast<std::ptrdiff_t>(eol), ' ');
    pos = eol + 1;
  }
}

// The parser's message without its "[json.exception.parse_error.101] " tag.
std::string ParseMessage(const std::string& what) {
  const auto tag = what.find("] ");
  return what.starts_with("[json.exception.") && tag != std::string::npos ? what.substr(tag + 2)
                                                                          : what;
}

int Build(const Options& o, std::istream& in, std::ostream& out, std::ostream& err) {
  ExpectOneArgument(o, "JSON file (\"-\" for standard input)");
  if (!o.output) throw UsageError{"build needs the tournament file to write: -o FILE.zlt"};
  const std::string& path = o.arguments[0];
  const std::string name = path == "-" ? "standard input" : path;

  Session session(o, out);
  std::string text;
  if (FileError e = ReadInput(path, in, text)) {
    err << session.app.Format(kMsgCannotReadFile, {name, *e}) << '\n';
    return kExitUsage;
  }
  Json json;
  try {
    BlankMessages(text);
    json = Json::parse(text);
  } catch (const Json::parse_error& e) {
    err << name << ": not valid JSON: " << ParseMessage(e.what()) << '\n';
    return kExitUsage;
  }

  Document doc(session.app);
  if (auto e = TournamentFromJson(json, doc)) {
    err << name << ": " << *e << '\n';
    return kExitUsage;
  }
  if (FileError e = SaveDocument(doc, *o.output)) {
    err << *e << '\n';
    return kExitUsage;
  }
  return kExitOk;
}

// The commands: each reads its options and streams and answers with its exit code.
struct CommandRow {
  std::string_view name;
  int (*run)(const Options&, std::istream&, std::ostream&, std::ostream&);
};

const CommandRow kCommands[] = {
    {"dump", [](const Options& o, std::istream&, std::ostream& out,
                std::ostream& err) { return Dump(o, out, err); }},
    {"build", Build},
    {"do", [](const Options& o, std::istream&, std::ostream& out,
              std::ostream& err) { return Do(o, out, err); }},
    {"view", [](const Options& o, std::istream&, std::ostream& out,
                std::ostream& err) { return View(o, out, err); }},
};

const CommandRow* FindCommandRow(const std::string& name) {
  for (const CommandRow& row : kCommands)
    if (row.name == name) return &row;
  return nullptr;
}

// A command this version does not carry out is the first thing to say, before its options.
void CheckCommand(const std::string& command) {
  if (command.empty() || FindCommandRow(command)) return;
  throw UsageError{"unknown command \"" + command + "\""};
}

// CheckCommand lets through the commands of the table and an empty name, which builds.
int Run(const Options& o, std::istream& in, std::ostream& out, std::ostream& err) {
  const CommandRow* row = FindCommandRow(o.command);
  return row ? row->run(o, in, out, err) : Build(o, in, out, err);
}

}  // namespace

int RunCli(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
           std::ostream& err) {
  Options options;
  try {
    const std::optional<std::string> error = ParseCommandLine(args, options);
    CheckCommand(options.command);
    if (error) throw UsageError{*error};
    if (options.help) {
      out << UsageText();
      return kExitOk;
    }
    return Run(options, in, out, err);
  } catch (const UsageError& e) {
    err << "zelta-cli: " << e.message << "\n\n" << UsageText();
    return kExitUsage;
  } catch (const NeedsAnswer& e) {
    // Nothing has been saved: every command saves only after its last question.
    err << "needs an answer: " << e.question << '\n';
    return kExitNeedsAnswer;
  } catch (const UnfitAnswer& e) {
    err << "zelta-cli: " << e.what() << '\n';
    return kExitUsage;
  } catch (const std::exception& e) {
    err << "zelta-cli: " << e.what() << '\n';
    return kExitUsage;
  }
}

}  // namespace zelta::cli
