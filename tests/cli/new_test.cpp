// `zelta-cli new`: an empty tournament file, then a whole tournament carried out with `do` alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "cli_runner.h"
#include "json_text.h"

namespace {

using namespace zelta::cli::test;
using zelta::cli::Json;

class New : public ZeltaCli {
 protected:
  // With a fixed seed and a fixed clock, neither chance nor the time of day can change a result.
  // The options follow the caller's arguments, so the command name stays first.
  Result Cli(std::vector<std::string> args) const {
    args.insert(args.end(), {"--ini", "badminton.ini", "--seed", "3", "--now", "1765000000"});
    return Run(args);
  }
  // Reads the tournament back through the program's own dump command. The exit code is checked
  // with EXPECT because ASSERT can only be used in a function returning void.
  Json Dump(const std::string& file) const {
    const Result r = Cli({"dump", file});
    EXPECT_EQ(r.code, 0) << r.err;
    return Json::parse(r.out);
  }
};

// The plain case runs first because choosing another sport changes the ini file that both calls
// share.
TEST_F(New, WritesAnEmptyTournamentOfTheChosenSportAndName) {
  const Result plain = Cli({"new", "cup.zlt"});
  ASSERT_EQ(plain.code, 0) << plain.err;
  EXPECT_EQ(plain.out, "");
  EXPECT_EQ(Dump("cup.zlt"), Json::parse(R"({"sport": "BADMINTON", "name": "", "entryCounter": 0,
      "clubs": [], "players": [], "disciplines": []})"));

  // Another sport switches the profile as the Options menu would, and says so on stdout.
  const Result tennis = Cli({"new", "open.zlt", "--sport", "tennis", "--name", "  Open 2026 "});
  ASSERT_EQ(tennis.code, 0) << tennis.err;
  EXPECT_EQ(tennis.out, "message: Changed to Tennis\n");
  const Json t = Dump("open.zlt");
  EXPECT_EQ(t["sport"], "TENNIS");
  EXPECT_EQ(t["name"], "Open 2026");  // trimmed as the options table trims it
  // The switch of sport is stored in the ini file, so it outlasts the command that made it.
  EXPECT_NE(ReadFile(Path("badminton.ini")).find("ZELTA=TENNIS"), std::string::npos);
}

// Keeps the bytes of the first file as the reference: each refused call must leave them unchanged,
// and the forced call must move them to the backup.
TEST_F(New, AnExistingFileIsOverwrittenOnlyWithForce) {
  ASSERT_EQ(Cli({"new", "cup.zlt", "--name", "First"}).code, 0);
  const std::string first = ReadFile(Path("cup.zlt"));

  // Each row is refused for one reason: an existing target, an unknown sport, a wrong number of
  // files, a misused option or a name in the wrong encoding. The rows that name x.zlt also show
  // that a refused call creates no file.
  const struct {
    std::vector<std::string> args;
    const char* error;
  } refused[] = {
      {{"new", "cup.zlt"}, "zelta-cli: cup.zlt exists already; --force overwrites it\n"},
      {{"new", "cup.zlt", "--name", "Second"}, "cup.zlt exists already"},
      {{"new", "x.zlt", "--sport", "Curling"}, "--sport takes one of BADMINTON, "},
      {{"new"}, "new takes exactly one tournament file"},
      {{"new", "x.zlt", "y.zlt"}, "new takes exactly one tournament file"},
      {{"new", "x.zlt", "--force=yes"}, "--force takes no value"},
      {{"new", "x.zlt", "--name", "A", "--name", "B"}, "--name is given twice"},
      {{"new", "x.zlt", "--view", "tree"}, "new does not take --view (an option of view)"},
      {{"new", "x.zlt", "-o", "y.zlt"}, "new does not take -o (an option of build)"},
      // A name in Latin-1 would make a file that no program reads back.
      {{"new", "x.zlt", "--name", "K\xF6ln Open"}, "--name is not valid UTF-8"},
  };
  for (const auto& c : refused) {
    const Result r = Cli(c.args);
    SCOPED_TRACE(r.err);
    EXPECT_EQ(r.code, 2);
    // The expected text may be given with or without the program's prefix; either way it must
    // stand at the start of the error output, not somewhere inside it.
    EXPECT_TRUE(r.err.starts_with(c.error) ||
                r.err.starts_with("zelta-cli: " + std::string(c.error)));
    EXPECT_EQ(ReadFile(Path("cup.zlt")), first);
    EXPECT_FALSE(fs::exists(Path("x.zlt")));
  }

  const Result forced = Cli({"new", "cup.zlt", "--force", "--name", "Second"});
  ASSERT_EQ(forced.code, 0) << forced.err;
  EXPECT_EQ(Dump("cup.zlt")["name"], "Second");
  EXPECT_EQ(ReadFile(Path("cup.zl~")), first);  // the old file is kept as the backup
}

// From the empty file to the placed field, with nothing but `new` and `do`.
TEST_F(New, AWholeTournamentIsCarriedOutWithDoAlone) {
  ASSERT_EQ(Cli({"new", "cup.zlt", "--name", "Club Cup"}).code, 0);
  // The order matters, as each step names things made by earlier ones: clubs come before their
  // players, and players before their entries. The new discipline is first reached as "Discipline
  // 1" and, once renamed, as "Damen". Seeding needs Anna's entry, and the start comes last.
  const std::vector<std::vector<std::string>> steps = {
      {"new-club", "TV Nord"},
      {"new-club", "TV Süd"},
      {"club", "TV Nord", "city", "Kiel"},
      {"new-player", "Anna", "TV Nord", "F"},
      {"new-player", "Berta", "TV Süd", "F"},
      {"new-player", "Clara", "TV Nord", "F"},
      {"new-player", "Dora", "TV Süd", "F"},
      {"new-discipline"},
      {"set", "Discipline 1", "name", "Damen"},
      {"set", "Damen", "sexRule", "Women"},
      {"set", "Damen", "system", "Elimination system"},
      {"set", "Damen", "pointsPerSet", "21"},
      {"new-entry", "Damen", "Anna"},
      {"new-entry", "Damen", "Berta"},
      {"new-entry", "Damen", "Clara"},
      {"new-entry", "Damen", "Dora"},
      {"seed", "Damen", "Anna", "1"},
      {"start", "Damen"},
  };
  for (const auto& s : steps) {
    // Puts "do cup.zlt" before the words of the step. Each step is a command of its own, so what
    // it changed reaches the next one only through the file.
    const Result r = Cli([&] {
      std::vector<std::string> a = {"do", "cup.zlt"};
      a.insert(a.end(), s.begin(), s.end());
      return a;
    }());
    ASSERT_EQ(r.code, 0) << s[0] << ": " << r.err;
  }

  // Every match is won in two sets by its home side until the plan has no match left.
  for (int guard = 0; guard < 10; ++guard) {
    // The file is dumped afresh on each pass, because a result entered in the previous pass may
    // have changed the states of other matches. Four entries need two semi-finals and a final, so
    // ten passes are ample, and the limit ends the loop if a match never stops running.
    const Json t = Dump("cup.zlt");
    const Json& rounds = t["disciplines"][0]["plan"]["rounds"];
    bool played = false;
    // Both loops stop once a match has been played, so the next one is picked from a new dump and
    // not from outdated states.
    for (std::size_t r = 0; r < rounds.size() && !played; ++r)
      for (std::size_t m = 0; m < rounds[r]["matches"].size() && !played; ++m) {
        if (rounds[r]["matches"][m]["state"] != 1) continue;  // running
        for (const char* set : {"1", "2"}) {
          // Rounds and matches are passed as their indexes in the dump, counted from 0, while sets
          // count from 1. The home side's points come first in 21:12.
          const Result res = Cli({"do", "cup.zlt", "set-result", "Damen", std::to_string(r),
                                  std::to_string(m), set, "21:12"});
          ASSERT_EQ(res.code, 0) << res.err;
        }
        played = true;
      }
    // A pass that finds no running match ends the play; the status check below then tells whether
    // the discipline really finished.
    if (!played) break;
  }

  const Json t = Dump("cup.zlt");
  EXPECT_EQ(t["name"], "Club Cup");
  EXPECT_EQ(t["clubs"][0]["city"], "Kiel");
  const Json& d = t["disciplines"][0];
  EXPECT_EQ(d["name"], "Damen");
  EXPECT_EQ(d["status"], 2) << d.dump(2);  // finished
  // The entries are not listed by place, so the places are sorted before the comparison. Both
  // losing semi-finalists share place 3, which gives 1, 2, 3, 3 and no 4.
  std::vector<int> places;
  for (const Json& e : d["entries"])
    places.push_back(e["place"].get<int>());
  std::sort(places.begin(), places.end());
  EXPECT_EQ(places, (std::vector<int>{1, 2, 3, 3}));
  // The ranking view shows the seeded winner first.
  const Result ranking = Cli({"view", "cup.zlt", "--view", "ranking", "--discipline", "Damen"});
  ASSERT_EQ(ranking.code, 0) << ranking.err;
  // The line breaks on both sides make the match cover a whole row: place, player and club,
  // separated by tabs.
  EXPECT_NE(ranking.out.find("\r\n1.\tAnna\tTV Nord\r\n"), std::string::npos) << ranking.out;
}

}  // namespace
