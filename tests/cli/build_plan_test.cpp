// `zelta-cli build` of started disciplines: a plan that cannot be is refused with the place of
// the fault and nothing is written; what the file holds beyond the play (the Swiss plans' stored
// word) comes back as it was.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "cli_runner.h"
#include "json_text.h"

namespace {

using namespace zelta::cli::test;
using zelta::cli::Json;

// Started produces a dump that build is expected to accept unchanged; a test edits that JSON and
// passes it to BuildOut. Both work with fixed file names and remove the old file first, so they
// can be called repeatedly within one test.
class BuildPlan : public ZeltaCli {
 protected:
  // The JSON of a tournament whose discipline "Herren" (`settings`, `entries` unseeded
  // entries of two clubs) was started with `answers`, as dump writes it.
  Json Started(const std::string& settings, int entries,
               const std::vector<std::string>& answers = {}) {
    Json t = {{"name", "Cup"}, {"clubs", Json::array()}, {"players", Json::array()}};
    t["clubs"].push_back({{"name", "Nord"}});
    t["clubs"].push_back({{"name", "Süd"}});
    Json d = {{"name", "Herren"}, {"pointsPerSet", 21}};
    // The settings are merged over the defaults, so a test can add keys such as koMode or replace
    // pointsPerSet.
    d.update(Json::parse(settings));
    d["entries"] = Json::array();
    for (int i = 1; i <= entries; ++i) {
      // Records are referred to by number, counted from 30001 in array order, so player P1 is
      // 30001. The clubs alternate: P1 gets 30002 (Süd), P2 gets 30001 (Nord).
      t["players"].push_back({{"name", "P" + std::to_string(i)}, {"club", 30001 + i % 2}});
      d["entries"].push_back({{"players", Json::array({30000 + i})}});
    }
    // The array takes a copy of d, so the discipline must be complete, entries included, before
    // this step.
    t["disciplines"] = Json::array({d});
    const std::string file = "base.zlt";
    fs::remove(Path(file));
    Build(t.dump(), file);
    // With the seed and the clock fixed, the draw comes out the same on every run. The cases below
    // rely on that when they put certain entries into certain rounds and expect certain players in
    // the message.
    std::vector<std::string> args = {"do",     file, "start", "Herren",    "--ini", "badminton.ini",
                                     "--seed", "7",  "--now", "1765000000"};
    for (const std::string& a : answers)
      args.insert(args.end(), {"--answer", a});
    const Result start = Run(args);
    // ASSERT cannot be used in a function that returns a value, so a failed run is only recorded
    // here. Callers check HasFailure before they use the JSON.
    EXPECT_EQ(start.code, 0) << start.err;
    const Result dump = Run({"dump", file, "--ini", "badminton.ini"});
    EXPECT_EQ(dump.code, 0) << dump.err;
    return Json::parse(dump.out);
  }

  // Builds `json` into out.zlt; the result of the run.
  Result BuildOut(const Json& json) const {
    // An unchanged dump does write out.zlt. Without this removal, the check that a refused build
    // leaves no file would find the one from an earlier build.
    fs::remove(Path("out.zlt"));
    WriteFile(Path("plan.json"), json.dump(2));
    return Run({"build", "plan.json", "-o", "out.zlt", "--ini", "badminton.ini"});
  }
};

// Each case changes one value of a freshly started discipline's dump (`path` in JSON pointer
// form, within disciplines[0]); build must refuse it with a message naming the place.
TEST_F(BuildPlan, ImpossiblePlansAreRefusedWithThePlaceAndNothingIsWritten) {
  // Each plan is started once and shared by its cases. The entry counts fix the shapes that the
  // cases count on: six entries in "single" give three rounds, with two matches in the second, and
  // eight in "complete" give four matches in its second round.
  const std::map<std::string, Json> started = {
      {"single", Started(R"({"system": 1, "koMode": 0})", 6)},
      {"double", Started(R"({"system": 1, "koMode": 1})", 5)},
      {"complete", Started(R"({"system": 1, "koMode": 2})", 8)},
      {"groups", Started(R"({"system": 0, "groupsOrRounds": 2})", 7)},
      {"pools", Started(R"({"system": 3})", 7)},
      {"swiss", Started(R"({"system": 2, "groupsOrRounds": 3})", 5, {"yes"})},
      {"rounds", Started(R"({"system": 4, "groupsOrRounds": 3})", 4, {"yes"})},
  };
  // A start that failed leaves no dependable plan to change, so the cases would only add
  // misleading failures.
  if (HasFailure()) return;
  for (const auto& [system, json] : started) {
    // The unchanged dump builds (so every refusal below is the change's).
    const Result good = BuildOut(json);
    ASSERT_EQ(good.code, 0) << system << ": " << good.err;
  }

  // Messages name the place from the outside in, so plan + "rounds[0]: " reads: disciplines[0]
  // "Herren": plan: rounds[0]: and then the fault.
  const std::string herren = "disciplines[0] \"Herren\": ";
  const std::string plan = herren + "plan: ";
  // Where the shape is wrong, the number in the message is the count that build found. Taking the
  // last of the three rounds from "single" leaves 2, and a third match in its second round gives
  // 3.
  const struct Case {
    const char* system;
    const char* path;
    const char* value;  // JSON; "remove" takes the value away
    // Searched for as a part of the error output, so a case may give just the beginning, as the
    // one with home -1 does.
    std::string message;
  } cases[] = {
      // Sides
      {"single", "/plan/rounds/0/matches/0/home", "30099",
       plan + "rounds[0]: matches[0]: home: 30099 is not the number of an entry of the discipline"},
      {"single", "/plan/rounds/0/matches/1/guest", "\"free\"",
       plan + "rounds[0]: matches[1]: guest: expected an entry number, \"bye\" or null, got "
              "\"free\""},
      {"groups", "/plan/rounds/1/matches/0/home", "-1",
       plan + "rounds[1]: matches[0]: home: -1 is not the number of an entry"},
      {"pools", "/plan/rounds/0/matches/0/home", "30007",
       plan + "rounds[0]: invalid value P7 for RundePool of Herren"},
      // States, courts, times and sets
      {"single", "/plan/rounds/0/matches/0/state", "3",
       plan + "rounds[0]: matches[0]: invalid value 3 for state of Spiel"},
      {"swiss", "/plan/rounds/0/matches/0/state", "-1",
       plan + "rounds[0]: matches[0]: state: -1 is outside 0..65535"},
      {"groups", "/plan/rounds/0/matches/0/court", "65536",
       plan + "rounds[0]: matches[0]: court: 65536 is outside 0..65535"},
      {"double", "/plan/rounds/0/matches/0/startTime", "4294967296",
       plan + "rounds[0]: matches[0]: startTime: 4294967296 is outside 0..4294967295"},
      {"complete", "/plan/rounds/0/matches/0/sets/5", "[0, 0]",
       plan + "rounds[0]: matches[0]: sets: a match has 5 sets, got 6"},
      {"complete", "/plan/rounds/0/matches/0/sets/1", "[21]",
       plan + "rounds[0]: matches[0]: sets[1]: expected a pair [home, guest], got [21]"},
      {"rounds", "/plan/rounds/0/matches/0/sets/0/1", "70000",
       plan + "rounds[0]: matches[0]: sets[0]: 70000 is not a number of points in 0..65535"},
      {"single", "/plan/rounds/0/matches/0/winner", "30001",
       plan + "rounds[0]: matches[0]: unknown key \"winner\""},
      // The shape of the tree
      {"single", "/plan/treeSize", "16", plan + "invalid value 16 for treeSize of Herren"},
      {"single", "/plan/rounds/2", "remove", plan + "invalid value 2 for rounds of Herren"},
      {"single", "/plan/rounds/1/matches/2", "{}", plan + "invalid value 3 for rounds of Herren"},
      {"double", "/plan/rounds/3", "remove", plan + "invalid value 7 for rounds of Herren"},
      {"complete", "/plan/rounds/1/matches/0", "remove",
       plan + "invalid value 3 for rounds of Herren"},
      {"single", "/plan/rounds/0/class", "\"RundeGruppe\"",
       plan + "rounds[0]: class: \"RundeGruppe\" is no round of a PlanEinfachKo; its rounds "
              "are Runde"},
      {"single", "/plan/class", "\"PlanDoppelKo\"",
       plan + "class: \"PlanDoppelKo\" is not the plan of the discipline's system "
              "(PlanEinfachKo)"},
      {"single", "/plan/rounds/0/byes", "[]", plan + "rounds[0]: byes: a Runde has no byes"},
      {"groups", "/plan/treeSize", "8", plan + "treeSize: a PlanGruppe has no treeSize"},
      // Groups and pools
      {"groups", "/plan/rounds/0/entries/1", "30099",
       plan + "rounds[0]: entries[1]: 30099 is not the number of an entry of the discipline"},
      {"groups", "/plan/rounds/0/entries/1", "30006",
       plan + "rounds[0]: invalid value P6 for entries of RundeGruppe"},
      {"groups", "/plan/rounds/1/entries/0", "30006",
       plan + "invalid value P6 for RundeGruppe of Herren"},
      {"pools", "/plan/rounds/1/entries/3", "30006",
       plan + "invalid value P6 for RundePool of Herren"},
      {"pools", "/plan/rounds/0/matches/4", "remove",
       plan + "rounds[0]: invalid value 4 for RundePool of Herren"},
      // Swiss ladder and round system
      {"swiss", "/plan/rounds", "[]", plan + "invalid value 0 for rounds of Herren"},
      {"swiss", "/plan/rounds/0/byes/1", "30002",
       plan + "rounds[0]: invalid value P2 for byes of RundeSchweiz"},
      {"swiss", "/plan/rounds/0/entries", "[]",
       plan + "rounds[0]: entries: a RundeSchweiz holds no entries"},
      {"swiss", "/plan/currentRound", "0",
       plan + "currentRound: a PlanSchweiz has no currentRound"},
      {"rounds", "/plan/currentRound", "3", plan + "invalid value 3 for currentRound of Herren"},
      {"rounds", "/plan/currentRound", "-1", plan + "invalid value -1 for currentRound of Herren"},
      {"rounds", "/plan/marker", "65536", plan + "marker: 65536 is outside 0..65535"},
      // Status and plan
      {"groups", "/plan", "null", plan + "a started discipline (status 1) needs its plan"},
      {"groups", "/status", "0",
       plan + "a discipline that takes entries (status 0) has no plan; give null"},
      {"groups", "/system", "5", "disciplines[0] \"Herren\": system: 5 is none of 0..4, 6"},
  };
  for (const Case& c : cases) {
    // All cases share the checks below, so the trace tells which one failed.
    SCOPED_TRACE(std::string(c.system) + " " + c.path + " = " + c.value);
    // A copy, so that one case's change does not reach the next case using the same plan.
    Json json = started.at(c.system);
    Json& d = json["disciplines"][0];
    const Json::json_pointer at(c.path);
    if (std::string(c.value) == "remove") {
      // Erasing an element that is not there would be undefined behaviour, so a path that no
      // longer fits the dump stops the test here.
      ASSERT_TRUE(d.contains(at));
      // An array element is reached by its index and an object member by its key. For
      // "/plan/rounds/1/matches/0" the parent is the matches array and the iterator is begin() +
      // 0; for an object, find gives the iterator.
      d[at.parent_pointer()].erase(d[at.parent_pointer()].is_array()
                                       ? d[at.parent_pointer()].begin() + std::stoi(at.back())
                                       : d[at.parent_pointer()].find(at.back()));
    } else if (d[at.parent_pointer()].is_array() && !d.contains(at)) {
      // An index missing from an array appends the value: "sets/5" on a match with five sets makes
      // a sixth, which is the 6 in the expected message. The index itself is not used, so a larger
      // one would also land at the end.
      d[at.parent_pointer()].push_back(Json::parse(c.value));
    } else {
      // Replaces an existing value or adds a missing object key, which is how "winner" and "byes"
      // get into places that do not take them.
      d[at] = Json::parse(c.value);
    }
    const Result r = BuildOut(json);
    // A refusal means exit code 2, the message in the error output, nothing on standard output and
    // no file.
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_FALSE(fs::exists(Path("out.zlt")));
  }
}

// The Swiss plans store a word of their own after the rounds; dump shows it and build keeps
// whatever value the file held.
TEST_F(BuildPlan, TheSwissPlansStoredWordComesBack) {
  Json json = Started(R"({"system": 2, "groupsOrRounds": 3})", 5, {"yes"});
  ASSERT_FALSE(HasFailure());
  // A reference into json, so the new marker goes into the build and also into the comparison at
  // the end.
  Json& plan = json["disciplines"][0]["plan"];
  EXPECT_EQ(plan["marker"], 1);
  // A fresh start stores 1, so 7 shows that build takes the word from the input; if it wrote the
  // starting value again, the comparison would fail.
  plan["marker"] = 7;
  ASSERT_EQ(BuildOut(json).code, 0);
  const Result dump = Run({"dump", "out.zlt", "--ini", "badminton.ini"});
  ASSERT_EQ(dump.code, 0) << dump.err;
  // Compares the whole dump, so a change to anything else in the tournament would be noticed too.
  EXPECT_EQ(Json::parse(dump.out), json);
  ExpectBuildGivesBackTheFile("out.zlt", "badminton.ini");
}

}  // namespace
