// `zelta-cli import`: the report on stdout, --dry-run, when the file is written, and the exit
// codes of a file that is refused as a whole or row by row.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli_runner.h"
#include "json_text.h"

namespace {

using namespace zelta::cli::test;
using zelta::cli::Json;

// References count from 30001: Anna's club 30001 is the first and only club in the list. The
// sexRule 0 of Herren is what later refuses Dora's row while it accepts Carl's.
const char* const kBase = R"({"name": "Cup",
  "clubs": [{"name": "TV Nord"}],
  "players": [{"name": "Anna", "club": 30001, "sex": 1}],
  "disciplines": [{"name": "Mixed", "playersPerEntry": 2, "sexRule": 2},
                  {"name": "Herren", "sexRule": 0}]})";

class Import : public ZeltaCli {
 protected:
  void SetUp() override {
    ZeltaCli::SetUp();
    Build(kBase, "cup.zlt");
  }
  // The ini option goes after the caller's arguments, so every command of a test runs with the
  // same settings file.
  Result Cli(std::vector<std::string> args) const {
    args.insert(args.end(), {"--ini", "badminton.ini"});
    return Run(args);
  }
};

TEST_F(Import, ReportsEachRowAndSavesWhatWasMade) {
  // The file is Latin-1, where the byte FC is ü, while the report below expects the UTF-8 pair C3
  // BC. The literals are split there because a following d would be read as one more hex digit of
  // the escape.
  WriteFile(Path("reg.csv"),
            "Name;Verein;Geschlecht;Disziplin;Partner\n"
            "Bernd;TV Nord;M;Mixed;Anna\n"
            "Carl;SC S\xFC"
            "d;M;Herren;\n"
            "Dora;SC S\xFC"
            "d;W;Herren;\n");
  const std::string before = ReadFile(Path("cup.zlt"));
  const std::string report =
      "Line 2: New player Bernd (TV Nord)\n"
      "Line 2: New entry Anna / Bernd in Mixed\n"
      "Line 3: New club SC S\xC3\xBC"
      "d\n"
      "Line 3: New player Carl (SC S\xC3\xBC"
      "d)\n"
      "Line 3: New entry Carl in Herren\n"
      "Line 4 refused: Player Dora has an illegal sex\n"
      "Rows: 3, new clubs: 1, new players: 2, new entries: 2, rows refused: 1\n";

  // The dry run has to come first: it must give the full report and leave the bytes alone, so that
  // the real import starts from the same state. One refused row among accepted ones still exits
  // with 0.
  const Result dry = Cli({"import", "cup.zlt", "reg.csv", "--dry-run"});
  EXPECT_EQ(dry.code, 0) << dry.err;
  EXPECT_EQ(dry.out, report);
  EXPECT_EQ(ReadFile(Path("cup.zlt")), before);

  const Result done = Cli({"import", "cup.zlt", "reg.csv"});
  EXPECT_EQ(done.code, 0) << done.err;
  EXPECT_EQ(done.out, report);
  // Three players are Anna from the base plus Bernd and Carl.
  const Json t = Json::parse(Cli({"dump", "cup.zlt"}).out);
  EXPECT_EQ(t["players"].size(), 3u);
  EXPECT_EQ(t["disciplines"][0]["entries"].size(), 1u);
  EXPECT_EQ(t["disciplines"][1]["entries"].size(), 1u);

  // Again: everything is there already; nothing is written.
  const std::string after = ReadFile(Path("cup.zlt"));
  const Result again = Cli({"import", "cup.zlt", "reg.csv", "--lang", "de"});
  EXPECT_EQ(again.code, 0) << again.err;
  EXPECT_NE(again.out.find("Zeile 2: Anna / Bernd ist in Mixed bereits gemeldet\n"),
            std::string::npos)
      << again.out;
  EXPECT_EQ(ReadFile(Path("cup.zlt")), after);
}

TEST_F(Import, AFileOrEveryRowRefusedLeavesTheTournament) {
  const std::string before = ReadFile(Path("cup.zlt"));
  struct Case {
    const char* csv;  // null: no file
    int code;
    const char* says;
  };
  // Exit code 2 means the file was refused as a whole, 1 that it was read but its only row was
  // refused, here for a discipline the tournament lacks.
  const Case cases[] = {
      {nullptr, 2, "could not be read"},
      {"Vorname Nachname;Club\nA;B\n", 2, "The first row names no known column"},
      {"Name,Club\n\"Anna,X\n", 2, "Line 2: a quoted cell is not closed"},
      {"Name,Club,Discipline\nZora,TV Nord,Damen\n", 1, ""},
  };
  for (const Case& c : cases) {
    // Without this the file of the previous case would still be there. Removing a file that does
    // not exist is no error.
    std::filesystem::remove(Path("reg.csv"));
    if (c.csv) WriteFile(Path("reg.csv"), c.csv);
    const Result r = Cli({"import", "cup.zlt", "reg.csv"});
    EXPECT_EQ(r.code, c.code) << c.says << r.err;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    EXPECT_EQ(ReadFile(Path("cup.zlt")), before) << c.says;
  }
  EXPECT_EQ(Cli({"import", "cup.zlt"}).code, 2);
}

}  // namespace
