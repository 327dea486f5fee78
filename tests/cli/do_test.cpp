// `zelta-cli do`: each operation through the real binary, its refusals and questions with their
// exit codes, when the file is saved, and whole elimination disciplines played to their end.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "cli_runner.h"
#include "json_text.h"

namespace {

using namespace zelta::cli::test;
using zelta::cli::Json;

// A string because it goes straight onto the command line after --now. A fixed clock and a fixed
// seed are what let two runs of the same operations be compared byte for byte.
const char* const kNow = "1765000000";

// Two clubs, four players; a women's elimination (Anna seeded), an empty doubles, a boarding
// discipline whose entries have places (a transfer source) and an empty one.
const char* const kBase = R"({"name": "Cup",
  "clubs": [{"name": "TV Nord"}, {"name": "TV Süd"}],
  "players": [{"name": "Anna", "club": 30001, "sex": 1}, {"name": "Berta", "club": 30002, "sex": 1},
              {"name": "Carl", "club": 30001, "sex": 0}, {"name": "Dora", "club": 30002, "sex": 1}],
  "disciplines": [
    {"name": "Damen", "sexRule": 1, "system": 1, "pointsPerSet": 21,
     "entries": [{"players": [30001], "seed": 1}, {"players": [30002]}]},
    {"name": "Doppel", "playersPerEntry": 2, "sexRule": 3, "system": 1},
    {"name": "Final", "sexRule": 3, "entries": [{"players": [30001], "place": 1},
      {"players": [30002], "place": 2}, {"players": [30004], "place": 3}]},
    {"name": "Neu", "sexRule": 3}]})";

// The file as it lies on disk: bytes, time of the last write, and whether a backup exists.
struct FileState {
  // Read back through State, so a test can hold the file's contents from before an operation
  // against those after it, and later against the backup.
  std::string bytes;
  // Shows a rewrite that put back the same bytes, which a comparison of the contents alone would
  // miss.
  fs::file_time_type written;
  bool backup;
  // The defaulted comparison covers the three members, so one EXPECT_EQ on two states says that
  // the file was neither changed, nor rewritten, nor given a backup.
  bool operator==(const FileState&) const = default;
};

// Fixture for the tests that change a tournament through Op and then look at the result through
// Dump or State. What they check is therefore what reached the disk, since each command is a run
// of its own.
class Do : public ZeltaCli {
 protected:
  // zelta-cli do FILE ARGS... with the profile, a fixed seed and clock, and further options.
  Result Op(const std::string& file, std::vector<std::string> args,
            const std::vector<std::string>& options = {}) const {
    // args is a copy, so the caller's list stays as it was. The word do and the file must stand
    // before the operation and its arguments.
    args.insert(args.begin(), {"do", file});
    // These options go behind the operation's own arguments and are the same for each call, so a
    // random draw repeats from run to run.
    args.insert(args.end(), {"--ini", ini, "--seed", "7", "--now", kNow});
    // Further options such as --answer or --lang come last and are left out by default, which is
    // how a question stays unanswered.
    args.insert(args.end(), options.begin(), options.end());
    return Run(args);
  }

  Json Dump(const std::string& file) const {
    // Reads the file through the program itself, under the same profile as the operations.
    const Result r = Run({"dump", file, "--ini", ini});
    // EXPECT and not ASSERT, because an ASSERT macro returns without a value and cannot be used in
    // a function that returns one.
    EXPECT_EQ(r.code, 0) << r.err;
    return Json::parse(r.out);
  }

  // Returns a reference into t, so t must live as long as the result is used. With a temporary
  // from Dump, use it within the same expression or copy it, as Play does.
  static const Json& Discipline(const Json& t, const std::string& name) {
    for (const Json& d : t["disciplines"])
      if (d["name"] == name) return d;
    // A missing name fails the test but still returns a valid reference, the whole tournament, so
    // that the caller can run on to its own checks.
    ADD_FAILURE() << "no discipline " << name;
    return t;
  }

  // The file must exist, since last_write_time throws for a missing one.
  FileState State(const std::string& file) const {
    // The backup's name is the file's with the last character replaced: cup.zlt gives cup.zl~.
    const std::string backup = file.substr(0, file.size() - 1) + "~";
    return {ReadFile(Path(file)), fs::last_write_time(Path(file)), fs::exists(Path(backup))};
  }

  // Op, Dump and State's callers share this name. A test that needs other settings writes its own
  // profile and changes the name before its first command, so that its commands agree on the
  // settings.
  std::string ini = "badminton.ini";
};

// Names of the entries of a discipline, with their seeds.
std::vector<std::pair<std::string, int>> Entries(const Json& d) {
  // Keeps the order of the dump, so one comparison checks the names, the seeds and the order of
  // the entries together. An entry without a seed shows 0.
  std::vector<std::pair<std::string, int>> entries;
  for (const Json& e : d["entries"])
    entries.emplace_back(e["name"].get<std::string>(), e["seed"].get<int>());
  return entries;
}

// Starts from a tournament with nothing but a name and reaches players, disciplines and entries by
// operations alone.
TEST_F(Do, RecordOperationsBuildATournament) {
  Build(R"({"name": "Cup"})", "cup.zlt");
  // The order matters, as later steps use what earlier ones made: a player needs the club, an
  // entry the player, and Damen exists under that name only after Discipline 1 is renamed.
  const std::vector<std::vector<std::string>> steps = {
      {"new-club", "TV Süd"},
      {"new-club", "TV Nord"},
      {"new-player", "Anna", "TV Nord", "F"},
      {"new-player", "Berta", "TV Süd", "f"},
      {"new-player", "Carl", "TV Nord", "M"},
      {"new-discipline"},
      {"set", "Discipline 1", "name", "Damen"},
      {"set", "Damen", "sexRule", "Women"},
      {"set", "Damen", "system", "Elimination system"},
      {"set", "Damen", "entryFee", "7.5"},
      {"new-entry", "Damen", "Anna"},
      {"new-entry", "Damen", "Berta"},
      {"seed", "Damen", "Berta", "1"},
      {"seed", "Damen", "Anna", "2"},
      {"new-discipline"},
      {"set", "Discipline 2", "playersPerEntry", "2"},
      {"set", "Discipline 2", "sexRule", "Mixed"},
      {"new-entry", "Discipline 2", "Anna / Carl"},
      {"new-entry", "Discipline 2", "Berta/Carl"},  // Carl plays already: refused
      {"delete-entry", "Damen", "Berta"},           // asked and answered yes
  };
  for (const auto& step : steps) {
    // The size is tested first because new-discipline has a single element, and step[2] would read
    // past its end.
    const bool refused = step.size() == 3 && step[2] == "Berta/Carl";
    // The answer is passed to each step, though just the deletion asks. The steps without a
    // question take no notice of it.
    const Result r = Op("cup.zlt", step, {"--answer", "yes"});
    // Set after the run, so that a failed check shows the operation together with what it wrote to
    // stderr.
    SCOPED_TRACE(step[0] + " " + r.err);
    EXPECT_EQ(r.code, refused ? 1 : 0);
    EXPECT_EQ(r.out, "");
    if (refused) {
      EXPECT_EQ(r.err, "Player Carl is playing in discipline Discipline 2\n");
    }
  }

  // Checked once at the end, so the dump shows the sum of the steps, including that the refused
  // entry left nothing behind.
  const Json t = Dump("cup.zlt");
  std::vector<std::string> clubs, players;
  for (const Json& c : t["clubs"])
    clubs.push_back(c["name"]);
  for (const Json& p : t["players"])
    players.push_back(p["name"].get<std::string>() + " " + std::to_string(p["sex"].get<int>()) +
                      " " + std::to_string(p["club"].get<int>()));
  // TV Süd was made first and TV Nord second, yet Nord comes first here: the list is ordered by
  // name, not by creation.
  EXPECT_EQ(clubs, (std::vector<std::string>{"TV Nord", "TV Süd"}));
  // Numbers follow creation and not the sorted order: TV Süd got 30001 and TV Nord 30002, so Anna
  // and Carl of TV Nord carry 30002. F and f both give sex 1.
  EXPECT_EQ(players, (std::vector<std::string>{"Anna 1 30002", "Berta 1 30001", "Carl 0 30002"}));

  const Json& damen = Discipline(t, "Damen");
  // The dump shows the numbers behind the texts given to set: Women is 1 here, and so is
  // Elimination system in the next check.
  EXPECT_EQ(damen["sexRule"], 1);
  EXPECT_EQ(damen["system"], 1);
  EXPECT_EQ(damen["entryFee"], 7.5);
  // Berta's seed 1 went with her; Anna's seed 2 moved up.
  EXPECT_EQ(Entries(damen), (std::vector<std::pair<std::string, int>>{{"Anna", 1}}));
  const Json& mixed = Discipline(t, "Discipline 2");
  // The refused Berta/Carl must not appear. The entry's name joins its players with blanks around
  // the slash, however the argument was written.
  EXPECT_EQ(Entries(mixed), (std::vector<std::pair<std::string, int>>{{"Anna / Carl", 0}}));
  // Anna was the first player made and Carl the third, hence 30001 and 30003.
  EXPECT_EQ(mixed["entries"][0]["players"], Json::parse("[30001, 30003]"));
}

TEST_F(Do, TransferPrintsItsMessage) {
  Build(kBase, "cup.zlt");
  // Places 2 to 9 take in Berta (2) and Dora (3) and leave out Anna (1). The upper end may lie
  // beyond the last place given.
  const Result r = Op("cup.zlt", {"transfer", "Final", "2", "9", "Neu"});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.out, "message: 2 entries transferred\n");
  // The entries arrive with their place in Final as their seed: place 2 becomes seed 2, place 3
  // seed 3.
  EXPECT_EQ(Entries(Discipline(Dump("cup.zlt"), "Neu")),
            (std::vector<std::pair<std::string, int>>{{"Berta", 2}, {"Dora", 3}}));

  // In German; Berta and Dora play there already.
  const Result again = Op("cup.zlt", {"transfer", "Final", "1", "3", "Neu"}, {"--lang", "de"});
  // The range 1 to 3 covers three entries, but just Anna is new to Neu, so the message counts 1.
  // Entries that play there already are passed over and do not make the operation fail.
  EXPECT_EQ(again.code, 0) << again.err;
  EXPECT_EQ(again.out, "message: 1 Meldungen übernommen\n");
  EXPECT_EQ(Entries(Discipline(Dump("cup.zlt"), "Neu")).size(), 3u);
}

TEST_F(Do, RefusalsAndBadArgumentsLeaveTheFileAlone) {
  Build(kBase, "cup.zlt");
  const FileState before = State("cup.zlt");
  // Without this the comparisons below could not show that a refused operation made a backup,
  // since one would have been there from the start.
  ASSERT_FALSE(before.backup);
  // In this table code 1 goes with what the tournament or its rules refuse, such as a name in use
  // or an unknown record, and code 2 with arguments that cannot be used at all. The cases do not
  // depend on each other, because none of them may change the file.
  const struct {
    std::vector<std::string> args;
    int code;
    const char* error;  // the start of stderr
  } cases[] = {
      {{"new-club", "TV Nord"}, 1, "A club with this name is already existing\n"},
      {{"new-club", "  "}, 1, "Name of the club missing\n"},
      {{"new-player", "Eva", "TV Ost", "F"}, 1, "Unknown Club: TV Ost\n"},
      {{"new-player", "Anna", "TV Nord", "F"}, 1, "A player with this name is already existing\n"},
      {{"new-player", "Eva", "TV Nord", "X"}, 2, "zelta-cli: new-player: the sex is M or F"},
      {{"set", "Herren", "name", "X"}, 1, "Unknown Discipline: Herren\n"},
      {{"set", "Damen", "colour", "red"}, 2, "zelta-cli: set: unknown FIELD \"colour\""},
      {{"set", "Damen", "name", "Final"}, 1, "A diszipline with this name is already existing\n"},
      {{"set", "Damen", "sexRule", "Kids"}, 1, "\"Kids\" is none of: Men, Women, Any\n"},
      {{"set", "Damen", "system", "Knockout system"},
       1,
       "\"Knockout system\" is none of: Round-robin system, Elimination system, "},
      {{"set", "Damen", "pointsPerSet", "22"}, 1, "\"22\" is none of: 9, 11, 15, 21, "},
      {{"option", "courtNumbering", "3"}, 1, "\"3\" is none of: "},
      {{"new-entry", "Damen", "Carl"}, 1, "Player 1 has an illegal sex\n"},
      {{"new-entry", "Damen", "Anna"}, 1, "Player Anna is playing in discipline Damen\n"},
      {{"new-entry", "Damen", "Dora/Berta"},
       1,
       "The discipline Damen takes 1 player(s) per entry\n"},
      {{"new-entry", "Doppel", "Dora"}, 1, "The discipline Doppel takes 2 player(s) per entry\n"},
      {{"new-entry", "Doppel", "Anna/Anna"}, 1, "Player 2 may not occur twice in a team\n"},
      {{"new-entry", "Doppel", "Anna/Eva"}, 1, "Unknown Player: Eva\n"},
      {{"seed", "Damen", "Berta", "3"}, 1, "Please enter a whole number from 0 to 2\n"},
      {{"seed", "Damen", "Berta", "x"}, 1, "Please enter a whole number from 0 to 2\n"},
      {{"seed", "Damen", "Eva", "1"}, 1, "Unknown Entry: Eva\n"},
      {{"delete-entry", "Doppel", "Anna"}, 1, "No team has been entered\n"},
      {{"delete-entry", "Damen", "Dora"}, 1, "Unknown Entry: Dora\n"},
      {{"transfer", "Damen", "1", "2", "Neu"}, 1, "No entry of the discipline Damen has a place\n"},
      {{"transfer", "Final", "1", "2", "Doppel"}, 1, "Transfer not possible between"},
      {{"transfer", "Final", "2", "1", "Neu"}, 1, "The range of places is empty\n"},
      {{"transfer", "Final", "x", "2", "Neu"},
       2,
       "zelta-cli: transfer: LOW must be a whole number"},
      {{"transfer", "Final", "1", "0", "Neu"}, 2, "zelta-cli: transfer: HIGH 0 is out of range"},
      {{"start", "Neu"}, 1, "Before starting the draw you have to enter more entries.\n"},
      {{"court", "Damen", "0", "0", "1"}, 1, "The discipline Damen has not been started\n"},
      {{"set-result", "Damen", "0", "0", "1", "21:3"},
       1,
       "The discipline Damen has not been started\n"},
      {{"launch", "Damen"}, 2, "zelta-cli: unknown operation \"launch\""},
      {{"new-club"},
       2,
       "zelta-cli: wrong number of arguments; usage: zelta-cli do FILE.zlt new-club"},
      {{"correct", "Damen", "0", "0"}, 2, "zelta-cli: wrong number of arguments"},
      // Texts in another encoding than UTF-8 (a Latin-1 terminal) would make a file that no
      // program reads back.
      {{"new-club", "K\xF6ln"}, 2, "zelta-cli: new-club: NAME is not valid UTF-8"},
      {{"club", "TV Nord", "city", "K\xF6ln"}, 2, "zelta-cli: club: VALUE is not valid UTF-8"},
      {{"new-entry", "Doppel", "Anna/\xFF"}, 2, "zelta-cli: new-entry: PLAYER[/PLAYER...] is not"},
  };
  // The state is compared after each case and not once at the end, so a failure points to the
  // operation that touched the file.
  for (const auto& c : cases) {
    const Result r = Op("cup.zlt", c.args);
    SCOPED_TRACE(c.args[0] + ": " + r.err);
    EXPECT_EQ(r.code, c.code);
    // Only the start is compared. An expected text that ends in a line break fixes the whole first
    // line, while one without it leaves the rest open, such as the list of allowed values.
    EXPECT_TRUE(r.err.starts_with(c.error));
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(State("cup.zlt"), before);
  }

  // In German, with the record's noun in German too.
  const Result de = Op("cup.zlt", {"seed", "Damen", "Eva", "1"}, {"--lang", "de"});
  // Same request as in the table, so the exit code must not depend on the language; only the text
  // does.
  EXPECT_EQ(de.code, 1);
  EXPECT_EQ(de.err, "Unbekannt (Meldung): Eva\n");

  const Result missing = Op("missing.zlt", {"new-club", "X"});
  // A file that is not there counts as a bad argument, and the operation must not create one in
  // its place.
  EXPECT_EQ(missing.code, 2);
  EXPECT_NE(missing.err.find("missing.zlt"), std::string::npos) << missing.err;
  EXPECT_FALSE(fs::exists(Path("missing.zlt")));
}

// These operations succeed but ask for what is already so. Success with an unchanged time of
// writing shows that saving depends on a real change, not on the operation having been accepted.
TEST_F(Do, AnUnchangedTournamentIsNotWrittenAgain) {
  Build(kBase, "cup.zlt");
  const FileState before = State("cup.zlt");
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"seed", "Damen", "Anna", "1"},
           {"set", "Damen", "name", "Damen"},
           {"set", "Damen", "system", "Elimination system"},
           {"transfer", "Final", "1", "1", "Damen"},  // Anna plays there already
       }) {
    const Result r = Op("cup.zlt", args);
    SCOPED_TRACE(args[0] + ": " + r.err);
    EXPECT_EQ(r.code, 0);
    // The time of writing is what matters here, since a needless save could well produce the same
    // bytes.
    EXPECT_EQ(State("cup.zlt"), before);
  }
}

TEST_F(Do, OptionsGoToTheProfileAndTheNameToTheTournament) {
  Build(kBase, "cup.zlt");
  const FileState before = State("cup.zlt");
  // A number goes into the profile as it is, while the Yes of the next option is stored as 1.
  EXPECT_EQ(Op("cup.zlt", {"option", "courts", "12"}).code, 0);
  EXPECT_EQ(Op("cup.zlt", {"option", "entryNumbers", "Yes"}).code, 0);
  EXPECT_EQ(State("cup.zlt"), before);  // settings leave the tournament file alone
  // Read from the disk after both operations, so it also shows that the second one kept what the
  // first had written.
  const std::string profile = ReadFile(Path(ini));
  EXPECT_NE(profile.find("FIELDS=12"), std::string::npos) << profile;
  EXPECT_NE(profile.find("PLAYERNUMBER=1"), std::string::npos) << profile;

  // A known option with a value outside its range is a refusal (1), whereas the unknown option
  // below is a bad argument (2).
  const Result refused = Op("cup.zlt", {"option", "formsPerPage", "4"});
  EXPECT_EQ(refused.code, 1);
  EXPECT_NE(refused.err.find("Please enter a whole number from 1 to 3"), std::string::npos)
      << refused.err;
  EXPECT_EQ(Op("cup.zlt", {"option", "colour", "red"}).code, 2);

  // The name is the exception among the options: it is stored in the tournament and not in the
  // profile. The blanks around it are dropped.
  EXPECT_EQ(Op("cup.zlt", {"option", "name", " Spring Cup "}).code, 0);
  EXPECT_EQ(Dump("cup.zlt")["name"], "Spring Cup");
}

// Takes the same deletion through the four outcomes: no answer gives 3, a declined question 4, an
// answer that does not suit the question 2, and yes carries it out. The first three must leave the
// file alone.
TEST_F(Do, DeleteEntryAsksFirst) {
  Build(kBase, "cup.zlt");
  const FileState before = State("cup.zlt");

  const Result unanswered = Op("cup.zlt", {"delete-entry", "Damen", "Anna"});
  EXPECT_EQ(unanswered.code, 3);
  // Compared in full, including both blanks before the name and the one after it.
  EXPECT_EQ(unanswered.err, "needs an answer: Do you really want to delete  Anna ?\n");
  EXPECT_EQ(State("cup.zlt"), before);

  const Result no = Op("cup.zlt", {"delete-entry", "Damen", "Anna"}, {"--answer", "no"});
  EXPECT_EQ(no.code, 4);
  EXPECT_EQ(no.err, "");
  EXPECT_EQ(State("cup.zlt"), before);

  // This question does not take cancel as an answer, so the command ends as a bad argument. The
  // question for a position in a later test does take it, and then the code is 4.
  const Result unfit = Op("cup.zlt", {"delete-entry", "Damen", "Anna"}, {"--answer", "cancel"});
  EXPECT_EQ(unfit.code, 2);
  EXPECT_EQ(State("cup.zlt"), before);

  const Result yes = Op("cup.zlt", {"delete-entry", "Damen", "Anna"}, {"--answer", "yes"});
  EXPECT_EQ(yes.code, 0) << yes.err;
  // The three runs before this one saved nothing, so the backup must hold the tournament exactly
  // as it was built.
  EXPECT_EQ(ReadFile(Path("cup.zl~")), before.bytes);
  EXPECT_EQ(Entries(Discipline(Dump("cup.zlt"), "Damen")),
            (std::vector<std::pair<std::string, int>>{{"Berta", 0}}));
}

// ---- Running disciplines ----

// Four seeded entries in a single elimination with 21 points per set; the profile lets the
// leader start every match from its court cell.
const char* const kFour = R"({"name": "Cup", "clubs": [{"name": "A"}, {"name": "B"}],
  "players": [{"name": "P1", "club": 30001}, {"name": "P2", "club": 30002},
              {"name": "P3", "club": 30001}, {"name": "P4", "club": 30002},
              {"name": "P5", "club": 30001}],
  "disciplines": [{"name": "Herren", "system": 1, "pointsPerSet": 21, "entries": [
    {"players": [30001], "seed": 1}, {"players": [30002], "seed": 2},
    {"players": [30003], "seed": 3}, {"players": [30004], "seed": 4}]}]})";

// Rounds and matches count from 0, as the ROUND and MATCH arguments of the operations do. The
// result points into t, which must outlive it, and it always looks at the first discipline.
const Json& Match(const Json& t, int round, int match) {
  return t["disciplines"][0]["plan"]["rounds"][round]["matches"][match];
}

TEST_F(Do, MatchOperationsFollowTheMatchList) {
  // With this value a match waits until the court operation gives it a court. Under the other
  // profile used with kFour the matches run by themselves, and the steps below would meet other
  // states.
  WriteFile(Path("leader.ini"), "[PARAMETER]\nZELTA=BADMINTON\nDRAWCOURTS=2\n");
  // Must happen before the first Op or Dump, as both pass this name on.
  ini = "leader.ini";
  Build(kFour, "cup.zlt");
  ASSERT_EQ(Op("cup.zlt", {"start", "Herren"}).code, 0);
  // Seeds 1 4 3 2 on the positions: P1-P4 and P3-P2, both waiting for a court.
  const Json started = Dump("cup.zlt");
  // An ASSERT, since the steps below rest on this draw: they treat P1 as the home side and P4 as
  // the guest of match 0 in round 0.
  ASSERT_EQ(Match(started, 0, 0)["home"], 30001);
  ASSERT_EQ(Match(started, 0, 0)["state"], 0);

  // This table is a script: the order counts, because a refusal depends on the state the accepted
  // steps have reached. Court and takeoff move the match between waiting and running, and the
  // second set won ends it. The first set outlives the takeoff: after the match returns on court
  // 4, one more 21:10 is enough for P1 to win.
  const struct {
    std::vector<std::string> args;
    int code;
    const char* error;
  } steps[] = {
      {{"court", "Herren", "0", "0", "12"}, 1, "Please type no more than 1 digit(s)\n"},
      {{"court", "Herren", "0", "0", "0"}, 1, "Please enter a number between 1 and 9\n"},
      {{"court", "Herren", "2", "0", "1"},
       2,
       "zelta-cli: court: ROUND 2 is out of range: Herren has 2 rounds (0 to 1)"},
      {{"court", "Herren", "1", "1", "1"},
       2,
       "zelta-cli: court: MATCH 1 is out of range: round 1 of Herren has 1 match (0 to 0)"},
      {{"court", "Herren", "x", "0", "1"}, 2, "zelta-cli: court: ROUND must be a whole number"},
      {{"court", "Herren", "1", "0", "1"}, 1, "This match is not ready to start\n"},
      {{"takeoff", "Herren", "0", "0"}, 1, "This match is not running\n"},
      {{"set-result", "Herren", "0", "0", "1", "21:10"},
       1,
       "Results are entered only for running matches\n"},
      {{"correct", "Herren", "0", "0", "21:10"},
       1,
       "The result of this match cannot be corrected\n"},
      {{"court", "Herren", "0", "0", "3"}, 0, ""},
      {{"court", "Herren", "0", "0", "4"}, 1, "This match is not ready to start\n"},
      {{"set-result", "Herren", "0", "0", "1", "21:10"}, 0, ""},
      {{"set-result", "Herren", "0", "0", "6", "21:10"},
       2,
       "zelta-cli: set-result: SET 6 is out of range: 1 to 5"},
      {{"set-result", "Herren", "0", "0", "4", "21:10"},
       1,
       "Please enter a whole number from 1 to 3\n"},
      {{"set-result", "Herren", "0", "0", "2", "210:1"},
       1,
       "Please type no more than 2 digit(s)\n"},
      {{"set-result", "Herren", "0", "0", "2", "21-10"},
       2,
       "zelta-cli: set-result: the set must be given as H:G"},
      {{"set-result", "Herren", "0", "0", "2", "10:10"}, 1, "The result may not be remis\n"},
      {{"set-result", "Herren", "0", "0", "2", "5:3"}, 1, "Illegal result\n"},
      {{"takeoff", "Herren", "0", "0"}, 0, ""},
      {{"court", "Herren", "0", "0", "4"}, 0, ""},
      {{"set-result", "Herren", "0", "0", "2", "21:10"}, 0, ""},  // P1 wins
      {{"set-result", "Herren", "0", "0", "3", "21:10"},
       1,
       "Results are entered only for running matches\n"},
      {{"correct", "Herren", "0", "0", "21:10", "10:21", "21:19"}, 0, ""},  // the winner stays
      {{"correct", "Herren", "0", "0", "21:10", "10:21"}, 1, "The result may not be remis\n"},
      {{"correct", "Herren", "0", "0", "10:21", "21:1:0"},
       2,
       "zelta-cli: correct: a set is given as H:G"},
      {{"correct", "Herren", "0", "0", "1:2", "1:2", "1:2", "1:2"},
       2,
       "zelta-cli: correct: the result dialog of Herren has 3 sets"},
      {{"correct", "Herren", "0", "0", "10:21", "100:0"},
       1,
       "Please enter a whole number from 0 to 99\n"},
      {{"correct", "Herren", "0", "0", "10:21", "19:21"}, 0, ""},  // P4 wins now
  };
  for (const auto& s : steps) {
    // Taken anew for each step, because the accepted ones change the file.
    const FileState before = State("cup.zlt");
    const Result r = Op("cup.zlt", s.args);
    // Uses four elements, so a step added to the table needs at least the operation, the
    // discipline, the round and the match.
    SCOPED_TRACE(s.args[0] + " " + s.args[2] + " " + s.args[3] + " " + s.args.back());
    EXPECT_EQ(r.code, s.code) << r.err;
    // For an accepted step the expected text is empty, and any text starts with that, so stderr is
    // in effect checked only for the refused ones.
    EXPECT_TRUE(r.err.starts_with(s.error)) << r.err;
    if (s.code != 0) {
      EXPECT_EQ(State("cup.zlt"), before);
    }
  }

  const Json t = Dump("cup.zlt");
  const Json& first = Match(t, 0, 0);
  // State 2 is a finished match; the correction changes its sets but does not open it again.
  EXPECT_EQ(first["state"], 2);
  // The second court given, not the 3 from before the takeoff. The finished match keeps it.
  EXPECT_EQ(first["court"], 4);
  // The last correction replaces the sets as a whole: the earlier third set 21:19 is gone and
  // reads 0:0. The dump shows five sets, although this discipline plays at most three.
  EXPECT_EQ(first["sets"], Json::parse("[[10,21],[19,21],[0,0],[0,0],[0,0]]"));
  // With 10:21 and 19:21 the guest P4 has two sets, so the correction also puts P4 in the final in
  // place of P1, who had moved up before.
  EXPECT_EQ(Match(t, 1, 0)["home"], 30004);
  // The players of the finished match are free again.
  for (const Json& p : t["players"])
    EXPECT_EQ(p["free"], 1) << p["name"];
  // A tree with corrected results builds back exactly.
  ExpectBuildGivesBackTheFile("cup.zlt", ini);
}

TEST_F(Do, DeleteEntryWithdrawsFromARunningDiscipline) {
  // No court operation is needed in this test, so set-result can follow the start directly.
  Build(kFour, "cup.zlt");  // without court numbers every match runs as soon as it can
  ASSERT_EQ(Op("cup.zlt", {"start", "Herren"}).code, 0);

  // What the running discipline no longer takes.
  const FileState started = State("cup.zlt");
  // These three are refused because of the discipline's state and not because of their arguments,
  // so the code is 1 in each case.
  const struct {
    std::vector<std::string> args;
    const char* error;
  } refused[] = {
      {{"start", "Herren"}, "Discipline  Herren  is already running\n"},
      {{"seed", "Herren", "P1", "2"}, "Seed cannot be changed now\n"},
      {{"new-entry", "Herren", "P5"}, "No new entry allowed for this discipline\n"},
  };
  for (const auto& c : refused) {
    const Result r = Op("cup.zlt", c.args);
    EXPECT_EQ(r.code, 1) << c.args[0];
    EXPECT_EQ(r.err, c.error);
    EXPECT_EQ(State("cup.zlt"), started);
  }

  // P2 has not played: the bye takes its place, and P3 moves on to the final.
  const Result r = Op("cup.zlt", {"delete-entry", "Herren", "P2"}, {"--answer", "yes"});
  ASSERT_EQ(r.code, 0) << r.err;
  Json t = Dump("cup.zlt");
  // The entry is really gone from the list, not merely marked; the match it leaves counts as
  // finished.
  EXPECT_EQ(t["disciplines"][0]["entries"].size(), 3u);
  EXPECT_EQ(Match(t, 0, 1)["state"], 2);
  // Player 30003 is P3, who comes from the lower match and so stands on the guest side of the
  // final.
  EXPECT_EQ(Match(t, 1, 0)["guest"], 30003);
  ExpectBuildGivesBackTheFile("cup.zlt", ini);

  // The two sets of 21:10 give the remaining match of round 0 to the home side P1 and fill the
  // final.
  for (const char* set : {"1", "2"})
    ASSERT_EQ(Op("cup.zlt", {"set-result", "Herren", "0", "0", set, "21:10"}).code, 0);
  // The final is P1 against P3. Two sets of 10:21 go to the guest, so P3 wins and no match is left
  // to play.
  for (const char* set : {"1", "2"})
    ASSERT_EQ(Op("cup.zlt", {"set-result", "Herren", "1", "0", set, "10:21"}).code, 0);
  t = Dump("cup.zlt");
  // The refusal below is about a finished discipline, so the test has no point in going on if this
  // one still runs.
  ASSERT_EQ(t["disciplines"][0]["status"], 2);

  const FileState finished = State("cup.zlt");
  // The answer is given although no question should come: the refusal must have code 1 and not be
  // taken for an unanswered question with code 3.
  const Result late = Op("cup.zlt", {"delete-entry", "Herren", "P1"}, {"--answer", "yes"});
  EXPECT_EQ(late.code, 1);
  EXPECT_EQ(late.err, "The discipline Herren is finished\n");
  EXPECT_EQ(State("cup.zlt"), finished);
}

TEST_F(Do, ALateEntryAsksForItsByePosition) {
  Build(R"({"name": "Cup", "clubs": [{"name": "A"}],
    "players": [{"name": "P1", "club": 30001}, {"name": "P2", "club": 30001},
                {"name": "P3", "club": 30001}, {"name": "P4", "club": 30001},
                {"name": "P5", "club": 30001}, {"name": "P6", "club": 30001}],
    "disciplines": [{"name": "Herren", "system": 1, "entries": [
      {"players": [30001], "seed": 1}, {"players": [30002], "seed": 2},
      {"players": [30003], "seed": 3}, {"players": [30004], "seed": 4},
      {"players": [30005], "seed": 5}]}]})",
        "cup.zlt");
  // With five entries the first round has byes, and such a place is what a sixth player can still
  // take after the start.
  ASSERT_EQ(Op("cup.zlt", {"start", "Herren"}).code, 0);
  const FileState before = State("cup.zlt");

  // The first bye position, counted from 1 as the question does.
  const Json round = Dump("cup.zlt")["disciplines"][0]["plan"]["rounds"][0];
  // Stays 0 while no bye has been found, which also serves as the loop's stop condition.
  int position = 0;
  for (std::size_t m = 0; m < round["matches"].size() && !position; ++m) {
    // Match m holds the positions 2m+1 (home) and 2m+2 (guest), so the guest side of match 1 is
    // position 4.
    if (round["matches"][m]["home"] == "bye") position = static_cast<int>(2 * m + 1);
    if (round["matches"][m]["guest"] == "bye") position = static_cast<int>(2 * m + 2);
  }
  // Without a bye there would be no question to ask, and the calculation below would go wrong with
  // position 0.
  ASSERT_GT(position, 0);

  // The program does not choose a place by itself: without an answer it prints the question, ends
  // with 3 and enters nobody.
  const Result unanswered = Op("cup.zlt", {"new-entry", "Herren", "P6"});
  EXPECT_EQ(unanswered.code, 3);
  EXPECT_EQ(unanswered.err, "needs an answer: Please enter the position (top = 1)\n");
  EXPECT_EQ(State("cup.zlt"), before);

  // Giving up at the question is code 4, as with a declined deletion.
  const Result cancelled = Op("cup.zlt", {"new-entry", "Herren", "P6"}, {"--answer", "cancel"});
  EXPECT_EQ(cancelled.code, 4);
  EXPECT_EQ(State("cup.zlt"), before);

  const Result taken =
      Op("cup.zlt", {"new-entry", "Herren", "P6"}, {"--answer", std::to_string(position)});
  EXPECT_EQ(taken.code, 0) << taken.err;
  // Reverses the calculation above: position 4 gives match (4 - 1) / 2 = 1, and an even position
  // is the guest side.
  const Json match =
      Dump("cup.zlt")["disciplines"][0]["plan"]["rounds"][0]["matches"][(position - 1) / 2];
  // P6 is the sixth player and so has the number 30006.
  EXPECT_EQ(match[position % 2 ? "home" : "guest"], 30006);
  ExpectBuildGivesBackTheFile("cup.zlt", ini);
}

// ---- Whole disciplines ----

struct Mode {
  // Also becomes the last part of the test's name, so it must consist of letters and digits and
  // differ from mode to mode.
  const char* name;
  // The number goes into the JSON for build, and koModeText is the same mode for the set
  // operation. Just one of them is used in a given run, so keep the two in step.
  int koMode;
  const char* koModeText;
  int drawCourts;     // the profile's court numbering: 0 none, 1 by the program, 2 by the leader
  bool byOperations;  // the tournament made with do new-* rather than build
  // The number of players as well, since each player makes one entry.
  int entries;
  // A multiset, because places can be shared: two entries on place 3 must count twice. Who gets
  // which place is left to the draw and is not checked.
  std::multiset<int> places;
};

// GoogleTest finds this function through the namespace of Mode and prints the name in its messages
// instead of the bytes of the struct.
void PrintTo(const Mode& mode, std::ostream* os) {
  *os << mode.name;
}

// Adds a parameter to the Do fixture, so that the tests written with TEST_P keep Op, Dump and
// State and read their mode with GetParam.
class DoPlay : public Do, public ::testing::WithParamInterface<Mode> {
 protected:
  // The men's singles "Herren" of the mode in `file`, unseeded, so that the draw is random.
  void Prepare(const std::string& file) {
    const Mode& mode = GetParam();
    // There are two ways to the same kind of tournament: one JSON text for build, or a chain of
    // operations. What follows in Play does not know which was used.
    if (!mode.byOperations) {
      Json t = {{"name", "Cup"}, {"clubs", Json::array()}, {"players", Json::array()}};
      t["clubs"].push_back({{"name", "Nord"}});
      t["clubs"].push_back({{"name", "Süd"}});
      Json d = {{"name", "Herren"},
                {"system", 1},
                {"koMode", mode.koMode},
                {"pointsPerSet", 21},
                {"entries", Json::array()}};
      for (int i = 1; i <= mode.entries; ++i) {
        // Odd players go to the second club and even ones to the first: P1 gets 30002 (Süd), P2
        // gets 30001 (Nord). The operations below divide them in the same way.
        t["players"].push_back({{"name", "P" + std::to_string(i)}, {"club", 30001 + i % 2}});
        // Refers to the player by the number it will get: the first player of the list is 30001,
        // so number i is 30000 + i.
        d["entries"].push_back({{"players", Json::array({30000 + i})}});
      }
      t["disciplines"] = Json::array({d});
      Build(t.dump(), file);
      return;
    }
    Build(R"({"name": "Cup"})", file);
    // The discipline is renamed first, since the steps after that address it as Herren.
    std::vector<std::vector<std::string>> steps = {
        {"new-club", "Nord"},
        {"new-club", "Süd"},
        {"new-discipline"},
        {"set", "Discipline 1", "name", "Herren"},
        {"set", "Herren", "system", "Elimination system"},
        {"set", "Herren", "koMode", mode.koModeText},
        {"set", "Herren", "pointsPerSet", "21"},
    };
    for (int i = 1; i <= mode.entries; ++i)
      steps.push_back({"new-player", "P" + std::to_string(i), i % 2 ? "Süd" : "Nord", "M"});
    // A loop of its own after the players, because an entry can name only a player who is already
    // there.
    for (int i = 1; i <= mode.entries; ++i)
      steps.push_back({"new-entry", "Herren", "P" + std::to_string(i)});
    for (const auto& step : steps) {
      const Result r = Op(file, step);
      // Ends Prepare alone and not the test that called it, so the caller has to look for a fatal
      // failure itself.
      ASSERT_EQ(r.code, 0) << step[0] << ": " << r.err;
    }
  }

  // Starts Herren and plays it to its end: the running matches get their sets (the home side
  // wins in even positions, the guest in odd ones); when none runs, the ready ones get courts.
  void Play(const std::string& file) {
    ASSERT_EQ(Op(file, {"start", "Herren"}).code, 0);
    // A pass either enters the results of the running matches or hands out courts, and then starts
    // again with a fresh dump.
    for (int pass = 0;; ++pass) {
      // Keeps the test from running forever if the discipline never reaches its end.
      ASSERT_LT(pass, 100) << "the discipline does not finish";
      // Every state on the way can be dumped and built back exactly.
      ExpectBuildGivesBackTheFile(file, ini);
      // A fatal failure inside the helper returns only from the helper, so without this line the
      // play would go on.
      if (HasFatalFailure()) return;
      // A copy, because the dump it comes from is gone after this line. It is a snapshot too: a
      // match that starts to run through a result entered in this pass is seen in the next one.
      const Json d = Discipline(Dump(file), "Herren");
      if (d["status"] == 2) return;
      // Between start and end the status must be 1; any other value means that the discipline is
      // not running.
      ASSERT_EQ(d["status"], 1);
      const Json& rounds = d["plan"]["rounds"];
      bool played = false;
      for (std::size_t r = 0; r < rounds.size(); ++r) {
        for (std::size_t m = 0; m < rounds[r]["matches"].size(); ++m) {
          // State 1 is a running match, the only kind that takes results.
          if (rounds[r]["matches"][m]["state"] != 1) continue;
          // Round 0 match 0 gives 0 and goes to the home side, round 0 match 1 gives 1 and goes to
          // the guest. This varies the winners but keeps them the same from run to run.
          const char* set = (r + m) % 2 ? "10:21" : "21:10";
          // The same side wins both sets, which decides the match, so a third set is never
          // entered.
          for (const char* s : {"1", "2"}) {
            const Result res =
                Op(file, {"set-result", "Herren", std::to_string(r), std::to_string(m), s, set});
            ASSERT_EQ(res.code, 0) << res.err;
          }
          played = true;
        }
      }
      // Results come before courts: a finished match can make others ready, and only a new dump
      // shows them.
      if (played) continue;
      // Counts the courts accepted in this pass, not the attempts.
      int court = 0;
      for (std::size_t r = 0; r < rounds.size(); ++r) {
        for (std::size_t m = 0; m < rounds[r]["matches"].size(); ++m) {
          const Json& match = rounds[r]["matches"][m];
          // Skips matches that do not wait or whose sides are not both known. A side holds a
          // number once an entry stands there; a text such as "bye" does not count.
          if (match["state"] != 0 || !match["home"].is_number() || !match["guest"].is_number())
            continue;
          // The remainder keeps the court between 1 and 9, the range the operation takes: after
          // nine accepted courts the next one is 1 again.
          const Result res = Op(file, {"court", "Herren", std::to_string(r), std::to_string(m),
                                       std::to_string(court % 9 + 1)});
          // A refusal is allowed here and is not a failure; the match is tried again in a later
          // pass.
          if (res.code == 0) ++court;
        }
      }
      // No match was running and none could be started, although the discipline is not finished.
      // Another pass would find the same state, so the play stops here.
      ASSERT_GT(court, 0) << "nothing to play in pass " << pass;
    }
  }
};

TEST_P(DoPlay, EveryMatchPlayedThroughSetResultGivesThePlaces) {
  const Mode& mode = GetParam();
  // Written before the first operation, so that drawing and playing both follow the court
  // numbering of the mode.
  WriteFile(Path("play.ini"),
            "[PARAMETER]\nZELTA=BADMINTON\nDRAWCOURTS=" + std::to_string(mode.drawCourts) + "\n");
  ini = "play.ini";
  // The whole tournament is made and played twice from nothing, so that the two files can be
  // compared at the end.
  for (const char* file : {"first.zlt", "second.zlt"}) {
    Prepare(file);
    Play(file);
  }
  // Fatal failures in Prepare or Play end only those helpers, so the checks below would otherwise
  // run on an unfinished discipline.
  if (HasFatalFailure()) return;

  const Json t = Dump("first.zlt");
  std::multiset<int> places;
  // The loop runs over a reference into t, which is why the dump is held in a variable and not
  // written here as a temporary.
  for (const Json& e : Discipline(t, "Herren")["entries"])
    places.insert(e["place"].get<int>());
  EXPECT_EQ(places, mode.places);
  // Once the discipline is finished, no match may still hold on to a player.
  for (const Json& p : t["players"])
    EXPECT_EQ(p["free"], 1) << p["name"];
  // The same seed, clock and operations give the same file.
  EXPECT_EQ(ReadFile(Path("first.zlt")), ReadFile(Path("second.zlt")));
}

// The three modes also cover the three court numberings and both ways to make the tournament. The
// places show the difference: in the single elimination the losers of a round share a place (3,
// 3), while the complete one plays for each place from 1 to 8.
INSTANTIATE_TEST_SUITE_P(
    Elimination, DoPlay,
    ::testing::Values(
        Mode{"Single", 0, "Single Elimination", 0, true, 6, {1, 2, 3, 3, 5, 5}},
        Mode{"Double", 1, "Double Elimination", 2, false, 8, {1, 2, 3, 4, 5, 5, 7, 7}},
        Mode{"Complete", 2, "Complete Elimination", 1, false, 8, {1, 2, 3, 4, 5, 6, 7, 8}}),
    [](const ::testing::TestParamInfo<Mode>& info) { return std::string(info.param.name); });

// Record numbers are 16-bit words in the file: past 65535 the free numbers are given, and a
// list with more records than numbers is refused before anything is written.
TEST_F(Do, RecordNumbersStayWithinWhatTheFileHolds) {
  // Club A already has the highest number that fits, so counting on from it would give 65536,
  // which 16 bits cannot hold.
  Build(R"({"clubs": [{"number": 65535, "name": "A"}]})", "t.zlt");
  for (const char* name : {"B", "C"})
    ASSERT_EQ(Op("t.zlt", {"new-club", name}).code, 0) << name;
  const Json t = Dump("t.zlt");
  std::vector<int> numbers;
  for (const Json& c : t["clubs"])
    numbers.push_back(c["number"]);
  // B and C get 30001 and 30002, the first free numbers from the usual start, while A keeps its
  // own.
  EXPECT_EQ(numbers, (std::vector<int>{65535, 30001, 30002}));

  std::string json = R"({"clubs": [{"name": "A"}], "players": [)";
  // Makes 65535 players, one more than the limit. The comma goes before each player but the first.
  for (int i = 0; i < 65535; ++i)
    json += (i ? ",{\"name\":\"P" : "{\"name\":\"P") + std::to_string(i) + "\",\"club\":30001}";
  json += "]}";
  const Result r = Run({"build", "-", "-o", "many.zlt", "--ini", ini}, json);
  EXPECT_EQ(r.code, 2);
  EXPECT_NE(r.err.find("Players: a tournament file holds no more than 65534 in one list"),
            std::string::npos)
      << r.err;
  // The limit is checked before the output file is opened for good, so no half-written tournament
  // is left behind.
  EXPECT_FALSE(fs::exists(Path("many.zlt")));

  // A number that fits into 16 bits can still be refused: 32766 already marks an empty place, so
  // an entry with it could not be told from a bye.
  const Result bye = Run({"build", "-", "-o", "bye.zlt", "--ini", ini},
                         R"({"clubs": [{"name": "A"}], "players": [{"name": "P", "club": 30001}],
                             "disciplines": [{"name": "D", "entries": [
                               {"number": 32766, "players": [30001]}]}]})");
  EXPECT_EQ(bye.code, 2);
  EXPECT_NE(bye.err.find("32766 stands for the bye"), std::string::npos) << bye.err;
}

TEST_F(Do, HelpListsTheOperations) {
  const Result r = Run({"--help"});
  EXPECT_EQ(r.code, 0);
  // The lines are looked for as parts of the help text. The four leading blanks of the operations
  // belong to what is checked.
  for (const char* line : {"do FILE.zlt OPERATION", "    new-entry DISCIPLINE PLAYER[/PLAYER...]",
                           "    set-result DISCIPLINE ROUND MATCH SET H:G"})
    EXPECT_NE(r.out.find(line), std::string::npos) << line;
}

}  // namespace

namespace {

// The operations the desktop program offers outside the lists: the club card, the address
// export, the winner sheets and the match order of round-robin groups.
class DoMore : public Do {
 protected:
  // An operation refused with its exit code and the start of its message.
  struct RefusedCase {
    // Holds the operation and at least one argument, since ExpectRefused puts both into its trace.
    std::vector<std::string> args;
    int code;
    const char* error;
  };

  // Each case is refused and leaves the file as it was (every question answered yes).
  void ExpectRefused(const std::string& file, const std::vector<RefusedCase>& cases) const {
    // Taken once for the whole list: no case may change the file, so the same state holds for each
    // of them. A case with code 0 fits in as well, provided it changes nothing.
    const FileState before = State(file);
    for (const RefusedCase& c : cases) {
      // With a yes given, a refusal cannot be confused with a question that found no answer, which
      // would end with code 3.
      const Result r = Op(file, c.args, {"--answer", "yes"});
      SCOPED_TRACE(c.args[0] + " " + c.args[1] + ": " + r.err);
      EXPECT_EQ(r.code, c.code);
      EXPECT_TRUE(r.err.starts_with(c.error));
      EXPECT_EQ(State(file), before);
    }
  }
};

TEST_F(DoMore, ClubCardFieldsWithTheCardsChecks) {
  Build(kBase, "cup.zlt");
  // The blanks around the value are dropped before it is stored, as the check on contact below
  // shows.
  ASSERT_EQ(Op("cup.zlt", {"club", "TV Nord", "contact", "  Jörg Maß "}).code, 0);
  ASSERT_EQ(Op("cup.zlt", {"club", "TV Nord", "remark", "Halle 2"}).code, 0);
  ASSERT_EQ(Op("cup.zlt", {"club", "TV Nord", "name", "TV West"}).code, 0);
  const Json t = Dump("cup.zlt");
  // Renamed in place: the list is sorted again, the players keep their club.
  EXPECT_EQ(t["clubs"][0]["name"], "TV Süd");
  // The new name sorts behind TV Süd, so the club that was first is now second.
  EXPECT_EQ(t["clubs"][1]["name"], "TV West");
  EXPECT_EQ(t["clubs"][1]["contact"], "Jörg Maß");
  EXPECT_EQ(t["clubs"][1]["remark"], "Halle 2");
  // Players refer to their club by number. Comparing with the number of the renamed club shows
  // that Anna moved along with it.
  EXPECT_EQ(t["players"][0]["club"], t["clubs"][1]["number"]);

  // These cases start from the renamed club, so TV Nord is unknown by now. The name of 256
  // characters is one above the limit.
  ExpectRefused(
      "cup.zlt",
      {
          {{"club", "TV West", "name", "TV Süd"}, 1, "A club with this name is already existing\n"},
          {{"club", "TV West", "name", "   "}, 1, "Name of the club missing\n"},
          {{"club", "TV West", "name", std::string(256, 'x')}, 1, "The name may have at most 255"},
          {{"club", "TV Nord", "city", "Kiel"}, 1, "Unknown Club: TV Nord\n"},
          {{"club", "TV West", "email", "a@b"}, 2, "zelta-cli: club: unknown FIELD \"email\""},
          {{"club", "TV West", "city"}, 2, "zelta-cli: wrong number of arguments"},
          {{"club", "TV West", "contact", "Jörg Maß"}, 0, ""},  // unchanged: not written again
      });
}

// Players, clubs, disciplines and entries change and go as their dialogs and menus make them;
// the deletions ask first, as the desktop program does.
TEST_F(DoMore, PlayersClubsDisciplinesAndEntriesChangeAndGo) {
  Build(kBase, "cup.zlt");
  // Later steps build on earlier ones: Carl is addressed as Carlo after the first, and he can be
  // deleted because no entry names him. TV Ost is made just to be deleted, as a club with players
  // is refused.
  const std::vector<std::vector<std::string>> steps = {
      {"player", "Carl", "name", "Carlo"},
      {"player", "Carlo", "club", "TV Süd"},
      {"player", "Carlo", "sex", "F"},
      {"player", "Dora", "remark", "left-handed"},
      {"change-entry", "Damen", "Berta", "Dora"},
      {"change-entry", "Damen", "Anna", "Anna", "5"},
      {"delete-discipline", "Neu"},
      {"delete-player", "Carlo"},
      {"new-club", "TV Ost"},
      {"delete-club", "TV Ost"},
  };
  for (const auto& step : steps) {
    const Result r = Op("cup.zlt", step, {"--answer", "yes"});
    SCOPED_TRACE(step[0] + " " + step[1] + ": " + r.err);
    EXPECT_EQ(r.code, 0);
  }
  const Json t = Dump("cup.zlt");
  std::vector<std::string> players, disciplines, clubs;
  // Joins name and remark, so one comparison checks the order, the deletion and Dora's new remark.
  for (const Json& p : t["players"])
    players.push_back(p["name"].get<std::string>() + "/" + p["remark"].get<std::string>());
  for (const Json& d : t["disciplines"])
    disciplines.push_back(d["name"]);
  for (const Json& c : t["clubs"])
    clubs.push_back(c["name"]);
  EXPECT_EQ(players, (std::vector<std::string>{"Anna/", "Berta/", "Dora/left-handed"}));
  EXPECT_EQ(disciplines, (std::vector<std::string>{"Damen", "Doppel", "Final"}));
  EXPECT_EQ(clubs, (std::vector<std::string>{"TV Nord", "TV Süd"}));
  const Json& damen = Discipline(t, "Damen");
  // The start number goes into the entry's name, as the change dialog names it.
  EXPECT_EQ(Entries(damen),
            (std::vector<std::pair<std::string, int>>{{"005 Anna", 1}, {"Dora", 0}}));
  // The start number is kept in a field of its own besides the 005 in front of the name.
  EXPECT_EQ(damen["entries"][0]["startNumber"], 5);

  // The entry is now called 005 Anna, so the plain name Anna no longer finds it, although the
  // player is still called that. TV Nord cannot go because Anna belongs to it.
  ExpectRefused(
      "cup.zlt",
      {
          {{"player", "Anna", "name", "Berta"}, 1, "A player with this name is already existing\n"},
          {{"player", "Anna", "club", "TV West"}, 1, "Unknown Club: TV West\n"},
          {{"player", "Anna", "height", "1"}, 2, "zelta-cli: player: unknown FIELD \"height\""},
          {{"player", "Anna", "sex", "X"}, 2, "zelta-cli: player: the sex is M or F, not \"X\""},
          {{"delete-club", "TV Nord"}, 1, "Club cannot be deleted, because some of its players"},
          {{"delete-player", "Carl"}, 1, "Unknown Player: Carl\n"},
          {{"change-entry", "Damen", "005 Anna", "Dora"},
           1,
           "Player Dora is playing in discipline Damen"},
          {{"change-entry", "Damen", "Anna", "Anna"}, 1, "Unknown Entry: Anna\n"},
          {{"change-entry", "Damen", "005 Anna", "Anna", "x"},
           2,
           "zelta-cli: change-entry: START must be a whole number"},
          {{"delete-discipline", "Neu"}, 1, "Unknown Discipline: Neu\n"},
      });
  // Without an answer a deletion only asks.
  const FileState before = State("cup.zlt");
  // Dora has an entry by now, but the question comes all the same and nothing is deleted without
  // an answer.
  EXPECT_EQ(Op("cup.zlt", {"delete-player", "Dora"}).code, 3);
  EXPECT_EQ(State("cup.zlt"), before);
}

TEST_F(DoMore, AddressesAndCertificatesWriteTheDesktopProgramsFiles) {
  Build(kBase, "cup.zlt");
  ASSERT_EQ(Op("cup.zlt", {"club", "TV Süd", "city", "Köln"}).code, 0);
  // Taken after the city has been entered, as that operation does change the tournament. From here
  // on nothing may.
  const FileState before = State("cup.zlt");

  const Result addresses = Op("cup.zlt", {"addresses", "letters.txt"});
  ASSERT_EQ(addresses.code, 0) << addresses.err;
  // Seven columns need six separators, so a club with nothing but a name ends in six. Köln stands
  // after the third one, in the column for the city.
  EXPECT_EQ(ReadFile(Path("letters.txt")),
            "Name#Contact person#Street#City, State, ZIP#Phone#Fax#Remark\n"
            "TV Nord######\n"
            "TV Süd###Köln###\n");
  const Result german = Op("cup.zlt", {"addresses", "briefe.txt"}, {"--lang", "de"});
  ASSERT_EQ(german.code, 0) << german.err;
  EXPECT_TRUE(ReadFile(Path("briefe.txt")).starts_with("Name#Ansprechpartner#"))
      << ReadFile(Path("briefe.txt"));
  // An export file's name is a path, taken in whatever encoding it comes.
  ASSERT_EQ(Op("cup.zlt", {"addresses",
                           "Br\xFC"
                           "fe.txt"})
                .code,
            0);
  // The literal is split because a hex escape takes in all hex digits that follow it, and f and e
  // are such digits: written in one piece, \xFCfe would be a single escape.
  EXPECT_TRUE(
      fs::exists(Path("Br\xFC"
                      "fe.txt")));

  // Twice: the second run appends its lines without a second header.
  for (int run = 0; run < 2; ++run) {
    // Places 2 to 3 of Final are Berta and Dora, without Anna on place 1.
    const Result r = Op("cup.zlt", {"certificates", "Final", "2", "3", "winners.txt"});
    ASSERT_EQ(r.code, 0) << r.err;
  }
  const std::string lines = "Final#2#Berta#TV Süd\nFinal#3#Dora#TV Süd\n";
  // The header stands once at the top, followed by the two lines of each run.
  EXPECT_EQ(ReadFile(Path("winners.txt")), "Discipline#Rank#Name#Club\n" + lines + lines);
  EXPECT_EQ(State("cup.zlt"), before);  // exports leave the tournament alone

  // A tournament without clubs, for the case in which there is nothing to export.
  ASSERT_EQ(Run({"new", "empty.zlt", "--ini", ini}).code, 0);
  // Carries the file name as well, because one case needs the empty tournament.
  const struct {
    std::string file;
    std::vector<std::string> args;
    int code;
    const char* error;
  } cases[] = {
      {"empty.zlt", {"addresses", "x.txt"}, 1, "The tournament has no club\n"},
      {"cup.zlt", {"addresses", "no/such/folder/x.txt"}, 2, "File no/such/folder/x.txt could not"},
      {"cup.zlt",
       {"certificates", "Damen", "1", "3", "x.txt"},
       1,
       "No entry of the discipline Damen has a place\n"},
      {"cup.zlt", {"certificates", "Herren", "1", "3", "x.txt"}, 1, "Unknown Discipline: Herren\n"},
      {"cup.zlt",
       {"certificates", "Final", "0", "3", "x.txt"},
       1,
       "Please enter a whole number from 1 to 32767\n"},
      {"cup.zlt",
       {"certificates", "Final", "one", "3", "x.txt"},
       1,
       "Please enter a whole number from 1 to 32767\n"},
      {"cup.zlt",
       {"certificates", "Final", "3", "2", "x.txt"},
       1,
       "Please enter a whole number from 3 to 32767\n"},
      {"cup.zlt",
       {"certificates", "Final", "1", "32768", "x.txt"},
       1,
       "Please enter a whole number from 1 to 32767\n"},
      {"cup.zlt", {"certificates", "Final", "1", "2"}, 2, "zelta-cli: wrong number of arguments"},
  };
  // In the cases on the places the valid range depends on the first one: with LOW 3 the second
  // must be from 3 to 32767, so 2 is refused. Here a word in place of a number is a refusal with
  // code 1, unlike in transfer.
  for (const auto& c : cases) {
    const Result r = Op(c.file, c.args);
    SCOPED_TRACE(c.args[0] + " " + c.args[1] + ": " + r.err);
    EXPECT_EQ(r.code, c.code);
    EXPECT_TRUE(r.err.starts_with(c.error));
    // The cases that could write at all share the name x.txt, so a refused export that had already
    // opened its file would be noticed.
    EXPECT_FALSE(fs::exists(Path("x.txt")));
  }
  EXPECT_EQ(State("cup.zlt"), before);
}

TEST_F(DoMore, MatchOrderIsCheckedAsTheEditorChecksIt) {
  Build(kBase, "cup.zlt");
  const FileState before = State("cup.zlt");
  // The group size comes first, then one opponent for each round. Four entries play three rounds,
  // and the numbers 2, 4 and 3 end up in ROUND1 to ROUND3.
  const Result r = Op("cup.zlt", {"match-order", "4", "2", "4", "3"});
  ASSERT_EQ(r.code, 0) << r.err;
  std::string profile = ReadFile(Path(ini));
  EXPECT_NE(profile.find("[GROUP]"), std::string::npos) << profile;
  EXPECT_NE(profile.find("ENTRIES=4"), std::string::npos) << profile;
  EXPECT_NE(profile.find("ROUND1=2"), std::string::npos) << profile;
  EXPECT_NE(profile.find("ROUND2=4"), std::string::npos) << profile;
  EXPECT_NE(profile.find("ROUND3=3"), std::string::npos) << profile;
  EXPECT_EQ(State("cup.zlt"), before);  // the order belongs to the profile

  // An odd group has a bye (0) in one round.
  ASSERT_EQ(Op("cup.zlt", {"match-order", "5", "5", "0", "4", "3", "2"}).code, 0);
  // Read again after the second order, as the refused cases below must leave the profile as that
  // one made it.
  profile = ReadFile(Path(ini));
  // An opponent may come once only, so 2 2 3 fails, and so does a second 0 in a group of five. In
  // a group of four, 0 is not valid at all. A wrong count of opponents is a bad argument with code
  // 2.
  const struct {
    std::vector<std::string> args;
    int code;
    const char* error;
  } cases[] = {
      {{"match-order", "1", "2"}, 1, "Please enter a whole number from 2 to 99\n"},
      {{"match-order", "100", "2"}, 1, "Please enter a whole number from 2 to 99\n"},
      {{"match-order", "4", "2", "2", "3"}, 1, "Invalid opponent in round 1\n"},
      {{"match-order", "4", "1", "2", "3"}, 1, "Please enter a whole number from 2 to 4\n"},
      {{"match-order", "4", "5", "2", "3"}, 1, "Please enter a whole number from 2 to 4\n"},
      {{"match-order", "4", "0", "2", "3"}, 1, "Please enter a whole number from 2 to 4\n"},
      {{"match-order", "5", "0", "0", "4", "3", "2"}, 1, "Invalid opponent in round 1\n"},
      {{"match-order", "4", "2", "3"},
       2,
       "zelta-cli: match-order: a group of 4 plays 3 rounds: give 3 opponents, not 2"},
      {{"match-order", "4", "2", "3", "4", "2"}, 2, "zelta-cli: match-order: a group of 4 plays 3"},
  };
  for (const auto& c : cases) {
    const Result refused = Op("cup.zlt", c.args);
    SCOPED_TRACE(refused.err);
    EXPECT_EQ(refused.code, c.code);
    EXPECT_TRUE(refused.err.starts_with(c.error));
    // Compares the profile and not the tournament, because the profile is where an accepted order
    // would go.
    EXPECT_EQ(ReadFile(Path(ini)), profile);
  }
}

// Names and texts with control characters are refused by the operations and by build.
TEST_F(DoMore, ControlCharactersInNamesAreRefused) {
  Build(kBase, "cup.zlt");
  // Covers a tab, an escape sequence and a line break, in names and in a remark, so the rule is
  // not limited to names.
  ExpectRefused("cup.zlt",
                {
                    {{"new-club", "Tab\there"}, 1, "Please type no tabs, line breaks"},
                    {{"new-player", "C\x1b[31mX", "TV Nord", "F"}, 1, "Please type no tabs"},
                    {{"club", "TV Nord", "remark", "two\nlines"}, 1, "Please type no tabs"},
                });
  const Result r =
      Run({"build", "-", "-o", "nul.zlt", "--ini", ini}, R"({"clubs": [{"name": "A\u0000B"}]})");
  EXPECT_EQ(r.code, 2);
  // The message names the place in the JSON and shows the character in its escaped form, not as a
  // raw byte.
  EXPECT_NE(r.err.find("clubs[0]: name: \"A\\u0000B\": a text may hold no tab"), std::string::npos)
      << r.err;
  EXPECT_FALSE(fs::exists(Path("nul.zlt")));
}

}  // namespace
