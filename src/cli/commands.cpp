#include "commands.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <optional>
#include <string_view>

#include "app/check.h"
#include "app/text_ids.h"
#include "exit_codes.h"
#include "file/registration_import.h"
#include "file/tournament_file.h"
#include "io/encoding.h"
#include "io/fs.h"
#include "model/document.h"
#include "model/options_table.h"
#include "operations.h"
#include "options.h"
#include "output/results_site.h"
#include "session.h"
#include "sport/sport.h"
#include "tournament_json.h"
#include "usage_error.h"
#include "view_command.h"

namespace zelta::cli {

namespace {

void ExpectOneArgument(const Options& o, const char* what) {
  if (o.arguments.size() != 1) throw UsageError{o.command + " takes exactly one " + what};
}

// Reads the tournament file into `doc`; false, with the reason on `err`, when it cannot.
bool Load(Document& doc, const std::string& path, const Session& session, std::ostream& err) {
  if (FileError e = LoadDocument(doc, path)) {
    err << FileErrorText(session.app, path, *e) << '\n';
    return false;
  }
  return true;
}

int Dump(const Options& o, std::ostream& out, std::ostream& err) {
  ExpectOneArgument(o, "tournament file");
  const std::string& path = o.arguments[0];

  // Standard output carries the JSON alone; the program's messages go to stderr.
  Session session(o, err, err);
  Document doc(session.app);
  if (!Load(doc, path, session, err)) return kExitUsage;
  out << WriteJson(TournamentToJson(doc));
  session.ReportUnusedAnswers();
  return kExitOk;
}

// The sport of --sport: its file name ("TENNIS"), in any case.
std::optional<int> SportByName(const std::string& name) {
  std::string upper = name;
  for (char& c : upper)
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  for (int i = 0; i < kSportCount; ++i)
    if (SportName(i) == upper) return i;
  return std::nullopt;
}

int New(const Options& o, std::ostream& out, std::ostream& err) {
  ExpectOneArgument(o, "tournament file");
  const std::string& path = o.arguments[0];
  std::optional<int> sport;
  if (o.sport) {
    sport = SportByName(*o.sport);
    if (!sport) {
      std::string names;
      for (int i = 0; i < kSportCount; ++i)
        names += (i > 0 ? ", " : "") + SportName(i);
      throw UsageError{"--sport takes one of " + names + ", not \"" + *o.sport + "\""};
    }
  }
  if (o.name && !IsValidUtf8(*o.name)) throw UsageError{"--name is not valid UTF-8"};
  if (!o.force && FileExists(path)) {
    err << "zelta-cli: " << path << " exists already; --force overwrites it\n";
    return kExitUsage;
  }

  Session session(o, out, err);
  Document doc(session.app);
  // As File > New, then the sport chosen in the Options menu and the name typed into the
  // options table.
  if (sport && *sport != session.app.sportIndex()) session.app.SelectSport(*sport);
  if (o.name) {
    if (Check refused = zelta::StoreOption(doc, OptionField::Name, *o.name)) {
      err << RefusalText(session.app, *refused) << '\n';
      return kExitRefused;
    }
  }
  if (FileError e = SaveDocument(doc, path)) {
    err << FileErrorText(session.app, path, *e) << '\n';
    return kExitUsage;
  }
  session.ReportUnusedAnswers();
  return kExitOk;
}

std::optional<std::string> ReadInput(const std::string& path, std::istream& in, std::string& text) {
  if (path != "-") return ReadFile(path, text);
  text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (in.bad()) return "read error";
  return std::nullopt;
}

int Build(const Options& o, std::istream& in, std::ostream& out, std::ostream& err) {
  ExpectOneArgument(o, "JSON file (\"-\" for standard input)");
  if (!o.output) throw UsageError{"build needs the tournament file to write: -o FILE.zlt"};
  const std::string& path = o.arguments[0];
  const std::string name = path == "-" ? "standard input" : path;

  Session session(o, out, err);
  std::string text;
  if (FileError e = ReadInput(path, in, text)) {
    err << session.app.Format(kMsgCannotReadFile, {name, *e}) << '\n';
    return kExitUsage;
  }
  Document doc(session.app);
  if (auto e = TournamentFromJsonText(std::move(text), doc)) {
    err << name << ": " << *e << '\n';
    return kExitUsage;
  }
  if (FileError e = SaveDocument(doc, *o.output)) {
    err << *e << '\n';
    return kExitUsage;
  }
  session.ReportUnusedAnswers();
  return kExitOk;
}

// Registrations from a CSV file: every row's outcome and the totals on standard output. Rows
// that are refused do not stop the others; the file is saved when something was made (not with
// --dry-run). Refused (exit 1, the file untouched) when every row was refused.
int Import(const Options& o, std::ostream& out, std::ostream& err) {
  if (o.arguments.size() != 2)
    throw UsageError{"import takes a tournament file and a CSV file of registrations"};
  const std::string& path = o.arguments[0];
  const std::string& csvPath = o.arguments[1];

  Session session(o, out, err);
  Document doc(session.app);
  if (!Load(doc, path, session, err)) return kExitUsage;
  std::string csv;
  if (FileError e = ReadFile(csvPath, csv)) {
    err << session.app.Format(kMsgCannotReadFile, {csvPath, *e}) << '\n';
    return kExitUsage;
  }
  const ImportReport report =
      o.dryRun ? PreviewRegistrations(doc, csv) : ImportRegistrations(doc, csv);
  if (report.error) {
    err << csvPath << ": " << RefusalText(session.app, *report.error) << '\n';
    return kExitUsage;
  }
  for (const std::string& line : ImportReportLines(session.app, report))
    out << line << '\n';
  if (!o.dryRun && report.Changes()) {
    if (FileError e = SaveDocument(doc, path)) {
      err << FileErrorText(session.app, path, *e) << '\n';
      return kExitUsage;
    }
  }
  session.ReportUnusedAnswers();
  return report.rows > 0 && report.refusedRows == report.rows ? kExitRefused : kExitOk;
}

// The results site of the tournament written into a folder, as the desktop program's "publish
// to folder" writes it. The pages carry the clock's time (--now for pages that stay the same).
int Publish(const Options& o, std::ostream& out, std::ostream& err) {
  if (o.arguments.size() != 2) throw UsageError{"publish takes a tournament file and a folder"};
  const std::string& path = o.arguments[0];
  const std::string& dir = o.arguments[1];

  Session session(o, out, err);
  Document doc(session.app);
  if (!Load(doc, path, session, err)) return kExitUsage;
  if (Check refused = PublishSite(doc, dir)) {
    err << RefusalText(session.app, *refused) << '\n';
    return kExitUsage;
  }
  session.ReportUnusedAnswers();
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
    {"new", [](const Options& o, std::istream&, std::ostream& out,
               std::ostream& err) { return New(o, out, err); }},
    {"build", Build},
    {"import", [](const Options& o, std::istream&, std::ostream& out,
                  std::ostream& err) { return Import(o, out, err); }},
    {"publish", [](const Options& o, std::istream&, std::ostream& out,
                   std::ostream& err) { return Publish(o, out, err); }},
    {"do", [](const Options& o, std::istream&, std::ostream& out,
              std::ostream& err) { return Do(o, out, err); }},
    {"view", [](const Options& o, std::istream&, std::ostream& out,
                std::ostream& err) { return View(o, out, err); }},
};

int Run(const Options& o, std::istream& in, std::ostream& out, std::ostream& err) {
  for (const CommandRow& row : kCommands)
    if (row.name == o.command) return row.run(o, in, out, err);
  throw UsageError{"unknown command \"" + o.command + "\""};
}

}  // namespace

int RunCli(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
           std::ostream& err) {
  Options options;
  try {
    if (const std::optional<std::string> error = ParseCommandLine(args, options))
      throw UsageError{*error};
    if (options.version) {
      out << VersionText();
      return kExitOk;
    }
    if (options.help) {
      out << (options.command.empty() ? UsageText() : CommandUsageText(options.command));
      return kExitOk;
    }
    return Run(options, in, out, err);
  } catch (const UsageError& e) {
    err << "zelta-cli: " << e.message << "\n\n"
        << (options.command.empty() ? UsageText() : CommandUsageText(options.command));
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
