// docs/tournament.schema.json: its rules follow the sports and the settings table, and it refuses
// what build refuses. (Every JSON that the CLI tests dump is validated against it as well; see
// ZeltaCli::TearDown.)
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "cli_runner.h"
#include "json_text.h"
#include "model/diszi_settings.h"
#include "model/records.h"
#include "sport/sport.h"

namespace zelta::cli {
namespace {

using test::Result;

Json Schema() {
  std::ifstream in(ZELTA_SCHEMA);
  return Json::parse(in);
}

// The values of `field` that the schema's discipline allows before the sport narrows them.
std::vector<int> SchemaValues(const Json& property, int from, int to) {
  // Tries the integers from `from` to `to`, both included, against enum, minimum and maximum,
  // which are joined by and. A property with none of the three lets the whole range through, so a
  // missing rule shows as extra values. For {"minimum": 1, "maximum": 3} and the range -2 to 5 the
  // result is 1, 2, 3.
  std::vector<int> values;
  for (int v = from; v <= to; ++v) {
    bool ok = true;
    if (property.contains("enum"))
      ok = std::find(property["enum"].begin(), property["enum"].end(), Json(v)) !=
           property["enum"].end();
    if (property.contains("minimum")) ok = ok && v >= property["minimum"].get<int>();
    if (property.contains("maximum")) ok = ok && v <= property["maximum"].get<int>();
    if (ok) values.push_back(v);
  }
  return values;
}

TEST(TournamentSchema, SportRulesAreThoseOfTheSports) {
  const Json schema = Schema();
  const Json& rules = schema["allOf"];
  // The rules are matched to the sports by position, so rule i has to be the one for sport index
  // i. The count is asserted first because the loop indexes rules[i] up to kSportCount - 1.
  ASSERT_EQ(rules.size(), static_cast<std::size_t>(kSportCount));
  for (int i = 0; i < kSportCount; ++i) {
    const Sportart& sport = *SportartFor(i);
    SCOPED_TRACE(SportName(i));
    EXPECT_EQ(rules[i]["if"]["properties"]["sport"]["const"], SportName(i));
    const Json& d = rules[i]["then"]["properties"]["disciplines"]["items"]["properties"];
    EXPECT_EQ(d["playersPerEntry"]["maximum"], sport.maxPlayersPerEntry());
    EXPECT_EQ(d["setsToWin"]["maximum"], sport.maxSetsToWin());
    EXPECT_EQ(d["entries"]["items"]["properties"]["players"]["maxItems"],
              sport.maxPlayersPerEntry());
    // Copied into a vector<int> for the comparison with the enum. That comparison minds the order,
    // so the enum has to list the points in the order of pointsChoices().
    std::vector<int> points(sport.pointsChoices().begin(), sport.pointsChoices().end());
    EXPECT_EQ(d["pointsPerSet"]["enum"].get<std::vector<int>>(), points);
  }
}

TEST(TournamentSchema, SettingsAreThoseTheSettingsTableTakes) {
  const Json schema = Schema();
  const Json& p = schema["$defs"]["discipline"]["properties"];
  const struct {
    const char* key;
    DisziField field;
  } settings[] = {
      {"sexRule", DisziField::SexRule},         {"system", DisziField::System},
      {"twoRounds", DisziField::TwoRounds},     {"koMode", DisziField::KoMode},
      {"rankingMode", DisziField::RankingMode}, {"groupsOrRounds", DisziField::GroupsOrRounds},
  };
  // A sport with every limit at its widest; the settings above do not depend on it.
  Diszi d(*SportartFor(0), 9);
  d.playersPerEntry = 2;
  for (const auto& s : settings) {
    SCOPED_TRACE(s.key);
    std::vector<int> allowed;
    // The range reaches past both ends of the widest setting, groupsOrRounds with 1 to 32767: a
    // lost minimum would let -2 to 0 through, a lost maximum 32768 to 40000. SchemaValues has to
    // be asked over the same range, or the lists could differ without a fault.
    for (int v = -2; v <= 40000; ++v)
      if (DisziValueAllowed(d, s.field, v)) allowed.push_back(v);
    EXPECT_EQ(SchemaValues(p[s.key], -2, 40000), allowed);
  }
}

class SchemaAndBuild : public test::ZeltaCli {};

// Each fault is refused by build (exit 2) and by the schema.
TEST_F(SchemaAndBuild, RefuseTheSameFaults) {
  // PLAN is a placeholder, so this text is no JSON until withPlan has filled it. The two players
  // have no numbers and get 30001 and 30002, which the entries name.
  const std::string started = R"({"name": "Cup", "players": [{"name": "A"}, {"name": "B"}],
    "disciplines": [{"name": "D", "status": 1, "system": 1, "entries": [{"players": [30001]},
      {"players": [30002]}], "plan": PLAN}]})";
  // Works on a copy, so `started` keeps its placeholder for the next call. The search minds case:
  // it passes over the key "plan" and finds the four capitals.
  const auto withPlan = [&](const std::string& plan) {
    std::string j = started;
    return j.replace(j.find("PLAN"), 4, plan);
  };
  const std::string match =
      R"({"state": 0, "home": 30001, "guest": 30002, "court": 0, "startTime": 0, "sets": []})";
  // The plan faults begin with the first withPlan: no plan for a started discipline, a group plan
  // for system 1, a currentRound in an elimination plan, a group round in it, a state above 2
  // (finished), a side that is neither number, null nor "bye", six sets where a match has five,
  // and a set of three numbers.
  const std::vector<std::string> faults = {
      R"({"colour": "red"})",
      R"({"sport": "CURLING"})",
      R"({"clubs": [{"name": "A", "email": "x"}]})",
      R"({"players": [{"name": "A", "sex": 2}]})",
      R"({"players": [{"name": "A", "lastEnd": -1}]})",
      R"({"disciplines": [{"name": "D", "system": 5}]})",
      R"({"disciplines": [{"name": "D", "koMode": 3}]})",
      R"({"disciplines": [{"name": "D", "pointsPerSet": 22}]})",
      R"({"sport": "DART", "disciplines": [{"name": "D", "playersPerEntry": 2}]})",
      R"({"sport": "BADMINTON", "disciplines": [{"name": "D", "setsToWin": 4}]})",
      R"({"disciplines": [{"name": "D", "groupsOrRounds": 0}]})",
      R"({"disciplines": [{"name": "D", "entryFee": -1}]})",
      R"({"disciplines": [{"name": "D", "status": 3}]})",
      R"({"disciplines": [{"name": "D", "status": 0, "plan": {"class": "PlanEinfachKo"}}]})",
      R"({"players": [{"name": "A"}], "disciplines": [{"name": "D", "entries": [{"players": []}]}]})",
      withPlan("null"),
      withPlan(R"({"class": "PlanGruppe", "rounds": []})"),
      withPlan(R"({"class": "PlanEinfachKo", "treeSize": 2, "currentRound": 0, "rounds": []})"),
      withPlan(
          R"({"class": "PlanEinfachKo", "treeSize": 2, "rounds": [{"class": "RundeGruppe"}]})"),
      withPlan(R"({"class": "PlanEinfachKo", "treeSize": 2, "rounds": [{"matches": [)" +
               std::string(R"({"state": 3}]}]})")),
      withPlan(R"({"class": "PlanEinfachKo", "treeSize": 2, "rounds": [{"matches": [)" +
               std::string(R"({"home": "x"}]}]})")),
      withPlan(R"({"class": "PlanEinfachKo", "treeSize": 2, "rounds": [{"matches": [)" +
               std::string(R"({"sets": [[1,0],[1,0],[1,0],[1,0],[1,0],[1,0]]}]}]})")),
      withPlan(R"({"class": "PlanEinfachKo", "treeSize": 2, "rounds": [{"matches": [)" +
               std::string(R"({"sets": [[1,0,0]]}]}]})")),
  };
  for (const std::string& json : faults) {
    SCOPED_TRACE(json);
    test::WriteFile(Path("fault.json"), json);
    const Result r = Run({"build", "fault.json", "-o", "cup.zlt", "--ini", "badminton.ini"});
    EXPECT_EQ(r.code, 2) << r.err;
  }
  // One run of the schema check for all of them: each file has its fault.
  const std::string report = test::SchemaFaults(faults, dir);
  // The file names count from 0 in the order of the list. Searching with ".json: " after the
  // number keeps fault 1 from being taken as found in the line of schema-10.json.
  for (std::size_t i = 0; i < faults.size(); ++i)
    EXPECT_NE(report.find("schema-" + std::to_string(i) + ".json: "), std::string::npos)
        << faults[i] << "\n"
        << report;
  // The sample itself is fine for both.
  const std::string good = withPlan(R"({"class": "PlanEinfachKo", "treeSize": 2, "rounds": [)" +
                                    std::string(R"({"matches": [)") + match + "]}]}");
  // Without this counter-check a mistake in `started` itself would make the plan faults look
  // refused for the right reason.
  test::WriteFile(Path("good.json"), good);
  const Result r = Run({"build", "good.json", "-o", "cup.zlt", "--ini", "badminton.ini"});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(test::SchemaFaults({good}, dir), "");
}

}  // namespace
}  // namespace zelta::cli
