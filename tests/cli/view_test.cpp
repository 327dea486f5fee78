// `zelta-cli view`: every kind of table in the three formats, for a tournament with a started
// discipline of each system, and the refusals of names and numbers that name nothing.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "cli_runner.h"
#include "json_text.h"

namespace {

using namespace zelta::cli::test;
using zelta::cli::Json;

// SetUp builds one tournament with six disciplines, each with the same eight players, and starts
// every one of them, so the tests find a plan of each kind. They then look at it through Show.
class ViewCommand : public ZeltaCli {
 protected:
  void SetUp() override {
    ZeltaCli::SetUp();
    WriteFile(Path(ini), "[PARAMETER]\nZELTA=BADMINTON\nDRAWCOURTS=0\n");
    Json t = {{"name", "Cup"}, {"clubs", Json::array()}, {"players", Json::array()}};
    t["clubs"].push_back({{"name", "Nord"}});
    t["clubs"].push_back({{"name", "Süd"}});
    // The clubs have no numbers and get 30001 (Nord) and 30002 (Süd). i % 2 deals the players out
    // in turn: P1 goes to 30002, P2 to 30001, so both clubs have four.
    for (int i = 1; i <= 8; ++i)
      t["players"].push_back({{"name", "P" + std::to_string(i)}, {"club", 30001 + i % 2}});
    t["disciplines"] = Json::array();
    for (const auto& [name, settings] : kDisciplines) {
      Json d = {{"name", name}, {"pointsPerSet", 21}, {"entryFee", 7.5}};
      d.update(Json::parse(settings));
      d["entries"] = Json::array();
      // Players without numbers count from 30001, so 30000 + i is Pi. Eight entries fill a tree of
      // eight without byes, which gives the first round of "Single" the four matches a later test
      // expects.
      for (int i = 1; i <= 8; ++i)
        d["entries"].push_back({{"players", Json::array({30000 + i})}});
      t["disciplines"].push_back(d);
    }
    Build(t.dump(), "cup.zlt");
    for (const auto& [name, settings] : kDisciplines) {
      // start works on the stored file, so it runs after Build, once for each discipline. The
      // fixed seed and time keep the draw the same from run to run, and --answer gives the reply
      // beforehand, as nobody sits at the prompt.
      const Result r = Run({"do", "cup.zlt", "start", name, "--ini", ini, "--seed", "7", "--now",
                            "1765000000", "--answer", "yes"});
      // A failed ASSERT in SetUp keeps googletest from running the test body, so no test works on
      // a half started tournament.
      ASSERT_EQ(r.code, 0) << name << ": " << r.err;
    }
  }

  // args is a copy, so the caller's list stays as it was and can be used again with another
  // format. The command and the file go before the arguments of the view, the profile and a fixed
  // time behind them.
  Result Show(std::vector<std::string> args) const {
    args.insert(args.begin(), {"view", "cup.zlt"});
    args.insert(args.end(), {"--ini", ini, "--now", "1765000000"});
    return Run(args);
  }

  // The settings are JSON texts merged into the discipline. Three of the six share system 1 and
  // differ in koMode. The count matters outside this table: a discipline created later is called
  // "Discipline 7".
  static constexpr std::pair<const char*, const char*> kDisciplines[] = {
      {"Single", R"({"system": 1, "koMode": 0})"},
      {"Double", R"({"system": 1, "koMode": 1})"},
      {"Complete", R"({"system": 1, "koMode": 2})"},
      {"Groups", R"({"system": 0, "groupsOrRounds": 2})"},
      {"Pool", R"({"system": 3})"},
      {"Swiss", R"({"system": 2, "groupsOrRounds": 3})"},
  };
  std::string ini = "view.ini";
};

// The texts of the JSON sheet's cells as the text export writes them.
std::string TextOf(const Json& sheet) {
  std::string out;
  const Json& rows = sheet["rows"];
  for (std::size_t r = 0; r < rows.size(); ++r) {
    if (r > 0) out += "\r\n";
    for (std::size_t c = 0; c < rows[r].size(); ++c) {
      if (c > 0) out += '\t';
      // Line breaks inside a cell are written as one blank.
      const std::string text = rows[r][c]["text"].get<std::string>();
      // Of a "\r\n" the '\r' is skipped and the '\n' becomes the blank, so "a\r\nb" gives "a b". A
      // '\r' or '\n' on its own becomes a blank as well, and two breaks in a row give two blanks.
      for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        out += text[i] == '\r' || text[i] == '\n' ? ' ' : text[i];
      }
    }
  }
  // Rows are joined by a line break, and the last one gets its own here. It is left out if the
  // sheet has no rows, or a single row with at most one cell and no text in it: one empty cell
  // gives an empty string, one cell "x" gives "x\r\n".
  if (rows.size() > 1 || (rows.size() == 1 && rows[0].size() > 1) || !out.empty()) out += "\r\n";
  return out;
}

TEST_F(ViewCommand, EveryKindInEveryFormatGivesTheSameTable) {
  const std::vector<std::vector<std::string>> views = {
      {"--view", "options"},
      {"--view", "discipline", "--discipline", "Groups"},
      {"--view", "club", "--club", "Süd"},
      {"--view", "players"},
      {"--view", "players", "--club", "Nord"},
      {"--view", "entries", "--discipline", "Single"},
      {"--view", "matches"},
      {"--view", "matches", "--discipline", "Pool"},
      {"--view", "tree", "--discipline", "Single"},
      {"--view", "tree", "--discipline", "Double"},
      {"--view", "tree", "--discipline", "Complete"},
      {"--view", "tree", "--discipline", "Complete", "--index", "1"},
      {"--view", "group", "--discipline", "Groups", "--index", "1"},
      {"--view", "pool", "--discipline", "Pool"},
      {"--view", "round", "--discipline", "Swiss"},
      {"--view", "ranking", "--discipline", "Groups"},
      {"--view", "fees-disciplines"},
      {"--view", "fees-players"},
      {"--view", "courts"},
      {"--view", "seed-table", "--index", "8"},
  };
  for (const auto& args : views) {
    SCOPED_TRACE(args[1] + (args.size() > 3 ? " " + args[3] : ""));
    const Result text = Show(args);
    ASSERT_EQ(text.code, 0) << text.err;
    auto withFormat = [&](const char* format) {
      std::vector<std::string> a = args;
      a.insert(a.end(), {"--format", format});
      return Show(a);
    };
    const Result html = withFormat("html");
    const Result json = withFormat("json");
    ASSERT_EQ(html.code, 0) << html.err;
    ASSERT_EQ(json.code, 0) << json.err;
    const Json sheet = Json::parse(json.out);
    // rowCount leaves one row out, so rows has one more: a count of 17 comes with 18 rows. The
    // next check wants a count of at least 1, or an empty table would pass the comparisons.
    EXPECT_EQ(sheet["rows"].size(), sheet["rowCount"].get<std::size_t>() + 1);
    EXPECT_GE(sheet["rowCount"].get<int>(), 1);
    EXPECT_EQ(TextOf(sheet), text.out);
    EXPECT_TRUE(html.out.starts_with("<HTML>\n\n<HEAD>\n"));
    EXPECT_NE(html.out.find("<H1>" + sheet["title"].get<std::string>() + "</H1>"),
              std::string::npos);
    EXPECT_TRUE(html.out.ends_with("</BODY>\n</HTML>\n"));
  }
}

TEST_F(ViewCommand, CellsNameTheirRecordsAsTheOtherCommandsDo) {
  const Json tree =
      Json::parse(Show({"--view", "tree", "--discipline", "Single", "--format", "json"}).out);
  EXPECT_EQ(tree["rowCount"], 17);  // 2n + 1 rows for a tree of 8 places

  // Every match of the match list names its discipline, round and index, so that `do` can
  // address it; the first round of the single tree is running in full.
  const Json list =
      Json::parse(Show({"--view", "matches", "--discipline", "Single", "--format", "json"}).out);
  std::set<int> firstRound;
  for (const Json& row : list["rows"])
    for (const Json& cell : row)
      if (cell.contains("record")) {
        // In the match list a cell with a record must be a match. The entry list below is filtered
        // by kind instead, so other records may stand in it.
        ASSERT_EQ(cell["record"]["kind"], "match");
        EXPECT_EQ(cell["record"]["discipline"], "Single");
        if (cell["record"]["round"] == 0) firstRound.insert(cell["record"]["match"].get<int>());
      }
  EXPECT_EQ(firstRound, (std::set<int>{0, 1, 2, 3}));

  const Json entries =
      Json::parse(Show({"--view", "entries", "--discipline", "Single", "--format", "json"}).out);
  std::set<std::string> named;
  for (const Json& row : entries["rows"])
    for (const Json& cell : row)
      if (cell.contains("record") && cell["record"]["kind"] == "entry")
        named.insert(cell["record"]["name"].get<std::string>());
  EXPECT_EQ(named.size(), 8u);
}

TEST_F(ViewCommand, NamesAndNumbersThatNameNothingAreRefused) {
  // Code 1 is a well-formed command that names something absent or out of range, such as the club
  // Ost; code 2 is a command that is wrong in itself, such as a tree without --discipline.
  struct Case {
    std::vector<std::string> args;
    int code;
    const char* error;
  } cases[] = {
      {{"--view", "tree", "--discipline", "Mixed"}, 1, "Unknown Discipline: Mixed"},
      {{"--view", "club", "--club", "Ost"}, 1, "Unknown Club: Ost"},
      {{"--view", "seed-table", "--index", "3"}, 1, "between 4 and 16384"},
      {{"--view", "tree"}, 2, "needs --discipline NAME"},
      {{"--view", "club"}, 2, "needs --club NAME"},
      {{"--view", "seed-table"}, 2, "needs --index N"},
      {{"--view", "empty"}, 2, "unknown view kind"},
  };
  const std::string before = ReadFile(Path("cup.zlt"));
  for (const Case& c : cases) {
    const Result r = Show(c.args);
    SCOPED_TRACE(c.args[1]);
    EXPECT_EQ(r.code, c.code);
    EXPECT_NE(r.err.find(c.error), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
  }
  EXPECT_EQ(ReadFile(Path("cup.zlt")), before);  // view never writes the file
}

TEST_F(ViewCommand, TablesThatDoNotExistAreRefused) {
  // The fixture has six disciplines, so this one is named "Discipline 7". It has no plan, which
  // the first two cases use.
  ASSERT_EQ(Run({"do", "cup.zlt", "new-discipline", "--ini", ini}).code, 0);  // still boarding
  struct Case {
    std::vector<std::string> args;
    int code;
    // Compared from the start of the message. A text ending in \n also fixes its end, while "its
    // system is " leaves the name of the system open. The brackets give the indices that exist:
    // (0..1) for two groups, (0) for the one Swiss round there is so far, though groupsOrRounds is
    // 3, and (0..3) for the four trees of "Complete".
    const char* error;
  } cases[] = {
      {{"--view", "tree", "--discipline", "Discipline 7"},
       1,
       "The discipline Discipline 7 has not been started\n"},
      {{"--view", "ranking", "--discipline", "Discipline 7"},
       1,
       "The discipline Discipline 7 has not been started\n"},
      {{"--view", "tree", "--discipline", "Groups"},
       1,
       "Groups has no tree view: its system is Round-robin system\n"},
      {{"--view", "group", "--discipline", "Single"},
       1,
       "Single has no group view: its system is Elimination system\n"},
      {{"--view", "pool", "--discipline", "Swiss"}, 1, "Swiss has no pool view: its system is "},
      {{"--view", "round", "--discipline", "Pool"}, 1, "Pool has no round view: its system is "},
      {{"--view", "group", "--discipline", "Groups", "--index", "2"},
       1,
       "Groups has no group with --index 2 (0..1)\n"},
      {{"--view", "round", "--discipline", "Swiss", "--index", "1"},
       1,
       "Swiss has no round with --index 1 (0)\n"},
      {{"--view", "tree", "--discipline", "Single", "--index", "1"},
       1,
       "Single has no tree with --index 1 (0)\n"},
      {{"--view", "tree", "--discipline", "Complete", "--index", "9"},
       1,
       "Complete has no tree with --index 9 (0..3)\n"},
      // Options that the kind of view never takes are bad usage.
      {{"--view", "options", "--index", "1"}, 2, "the view options takes no --index"},
      {{"--view", "ranking", "--discipline", "Single", "--index", "0"},
       2,
       "the view ranking takes no --index"},
      {{"--view", "matches", "--index", "0"}, 2, "the view matches takes no --index"},
      {{"--view", "options", "--discipline", "Single"},
       2,
       "the view options takes no --discipline"},
      {{"--view", "entries", "--discipline", "Single", "--club", "Nord"},
       2,
       "the view entries takes no --club"},
      {{"--view", "tree", "--discipline", "Single", "--view", "group"}, 2, "--view is given twice"},
      {{"--view", "tree", "--discipline", "Single", "--format", "text", "--format", "html"},
       2,
       "--format is given twice"},
      {{"--view", "tree", "--discipline", "Single", "-o", "x"}, 2, "view does not take -o"},
  };
  const std::string before = ReadFile(Path("cup.zlt"));
  for (const Case& c : cases) {
    const Result r = Show(c.args);
    SCOPED_TRACE(r.err);
    EXPECT_EQ(r.code, c.code);
    // A refusal with code 1 is the bare message; bad usage has the program's name before it.
    if (c.code == 1) {
      EXPECT_TRUE(r.err.starts_with(c.error));
    } else {
      EXPECT_TRUE(r.err.starts_with("zelta-cli: " + std::string(c.error)));
    }
    EXPECT_EQ(r.out, "");
  }
  EXPECT_EQ(ReadFile(Path("cup.zlt")), before);

  // The refusals come in the language of the run.
  const Result de = Show({"--view", "group", "--discipline", "Single", "--lang", "de"});
  // Compared in full. The word group is the value of --view and stays as it is in the German
  // sentence.
  EXPECT_EQ(de.err, "Single hat keine Ansicht group: sein System ist KO-System\n");
  const Result deIndex =
      Show({"--view", "group", "--discipline", "Groups", "--index", "5", "--lang", "de"});
  EXPECT_EQ(deIndex.err, "Groups hat keine Ansicht group mit --index 5 (0..1)\n");

  // The last group, round and tree round are there.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--view", "group", "--discipline", "Groups", "--index", "1"},
        {"--view", "tree", "--discipline", "Complete", "--index", "3"},
        {"--view", "tree", "--discipline", "Single", "--index", "0"},
        {"--view", "round", "--discipline", "Swiss"}}) {
    // These are the highest indices of the ranges quoted above (1, 3 and 0), so the limit is not
    // drawn one too low. The round view goes without an index.
    const Result r = Show(args);
    EXPECT_EQ(r.code, 0) << args[1] << ": " << r.err;
    EXPECT_TRUE(r.out.ends_with("\r\n"));
  }
}

TEST_F(ViewCommand, AnEmptyMatchListEndsItsLineLikeEveryTable) {
  ASSERT_EQ(Run({"do", "cup.zlt", "new-discipline", "--ini", ini}).code, 0);
  const Result text = Show({"--view", "matches", "--discipline", "Discipline 7"});
  ASSERT_EQ(text.code, 0) << text.err;
  EXPECT_EQ(text.out, "No match is ready to play\r\n");
  const Result json =
      Show({"--view", "matches", "--discipline", "Discipline 7", "--format", "json"});
  // The sheet has one row with one cell, so TextOf ends the line here just because that cell is
  // not empty.
  EXPECT_EQ(TextOf(Json::parse(json.out)), text.out);
}

}  // namespace
