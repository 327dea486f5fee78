/*
 * Checks the conversion of a tournament between JSON and the program's records in both directions,
 * and that storing it to a file changes nothing. The tests parse a JSON text, let
 * TournamentFromJson fill the document of a fresh Program and compare the records or the dump of
 * TournamentToJson. The round trips then store the document to bytes, read them into a second
 * Program and expect the same dump. Plans are set up by hand on the loaded records before they are
 * dumped. The fault tests expect an error text and find document and sport untouched.
 */
#include "tournament_json.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "app/ini_profile.h"
#include "cli_prompter.h"
#include "file/tournament_file.h"
#include "model/document.h"
#include "model/plan.h"
#include "model/records.h"
#include "model/spiel.h"
#include "model/turnier_app.h"
#include "session.h"
#include "sport/sport.h"
#include "systems/plan_ko.h"
#include "systems/plan_mit_gruppen.h"
#include "systems/plan_schweiz.h"
#include "systems/systems.h"

namespace zelta::cli {
namespace {

// A started program with a badminton profile and an empty tournament.
struct Program {
  // The sport goes into the profile before Start() runs. The fault tests count on the program then
  // standing at sport index 0, Badminton.
  Program() {
    profile.WriteText("PARAMETER", "ZELTA", "BADMINTON");
    app.Start();
  }
  // The order of these members matters: they are built from top to bottom and destroyed in
  // reverse, and prompter takes out, app takes profile, prompter, clock and random, and doc takes
  // app. Moving one above what it takes would hand over an object that does not exist yet.
  MemoryProfile profile;
  std::ostringstream out;
  CliPrompter prompter{out, {}};
  CliClock clock{1765000000};
  Random random;
  TurnierApp app{profile, prompter, clock, random};
  Document doc{app};
};

// Every field set to something other than its default; texts with umlauts and letters outside
// Windows-1252; the lists in an order that sorting by name would change.
const char* const kFullTournament = R"({
  "sport": "BADMINTON",
  "name": "Pokal Łódź",
  "entryCounter": 12,
  "clubs": [
    {"number": 30002, "name": "TV Süd", "contact": "Frau Öztürk", "street": "Hauptstraße 1",
     "city": "12345 Köln", "phone": "0221 1", "fax": "0221 2", "remark": "Gäste"},
    {"number": 30001, "name": "SC Ost", "contact": "", "street": "", "city": "", "phone": "",
     "fax": "", "remark": ""}
  ],
  "players": [
    {"number": 30003, "name": "Zoë", "club": 30002, "sex": 1, "lastEnd": 4000000000,
     "free": 0, "active": 0, "remark": "Linkshänderin"},
    {"number": 30001, "name": "Anna", "club": null, "sex": 1, "lastEnd": 0, "free": 1,
     "active": 1, "remark": ""},
    {"number": 30002, "name": "Bert", "club": 30001, "sex": 0, "lastEnd": 0, "free": 1,
     "active": 1, "remark": ""}
  ],
  "disciplines": [
    {"number": 30004, "name": "Mixed", "status": 0, "playersPerEntry": 2, "sexRule": 2,
     "system": 1, "setsToWin": 3, "pointsPerSet": 21, "entryFee": 12.99, "firstCourt": 2,
     "lastCourt": 7, "groupsOrRounds": 4, "twoRounds": 1, "rankingMode": 2,
     "onePointPerMatch": 1, "koMode": 1,
     "entries": [
       {"number": 30002, "name": "007 Zoë / Bert", "players": [30003, 30002],
        "startNumber": 7, "seed": 1, "place": 3, "byeCount": 2, "withdrawalRound": 4,
        "floatBalance": -2, "withdrawn": 1},
       {"number": 30001, "name": "Anna", "players": [30001], "startNumber": 0, "seed": 0,
        "place": 0, "byeCount": 0, "withdrawalRound": 32767, "floatBalance": 0,
        "withdrawn": 0}
     ],
     "plan": null},
    {"number": 30001, "name": "Damen", "status": 0, "playersPerEntry": 1, "sexRule": 1,
     "system": 0, "setsToWin": 2, "pointsPerSet": 15, "entryFee": 0.1, "firstCourt": 1,
     "lastCourt": 9, "groupsOrRounds": 1, "twoRounds": 0, "rankingMode": 0,
     "onePointPerMatch": 0, "koMode": 0, "entries": [], "plan": null}
  ]
})";

TEST(TournamentJson, FullTournamentComesBackUnchangedAlsoThroughTheFile) {
  const Json input = Json::parse(kFullTournament);
  Program p;
  ASSERT_EQ(TournamentFromJson(input, p.doc), std::nullopt);
  // The dump has to give back the short decimals: entryFee is a float, and 12.99 is held as about
  // 12.9899998, yet the dump must read 12.99 again. A lastEnd of 4000000000 checks that the value
  // is not taken as a signed 32-bit integer, whose limit is 2147483647.
  EXPECT_EQ(TournamentToJson(p.doc), input);

  std::string bytes;
  ASSERT_EQ(StoreTournament(p.doc, bytes), std::nullopt);
  // A second program shares no records with the first, so what its dump shows has come through the
  // bytes. Comparing with the input and not with the first dump ties both ends to the same text.
  Program q;
  ASSERT_EQ(ReadTournament(q.doc, bytes, "cup.zlt"), std::nullopt);
  EXPECT_EQ(TournamentToJson(q.doc), input);
}

TEST(TournamentJson, LinksRecordsInGivenOrder) {
  Program p;
  ASSERT_EQ(TournamentFromJson(Json::parse(kFullTournament), p.doc), std::nullopt);
  // The indices are positions in the list, not numbers: position 0 holds player 30003 and position
  // 2 holds 30002, as the JSON gives them. Sorting by name or by number would put Anna first.
  Spieler* zoe = p.doc.SpielerListe[0];
  Spieler* bert = p.doc.SpielerListe[2];
  EXPECT_EQ(zoe->club, p.doc.VereinListe[0]);
  EXPECT_EQ(p.doc.SpielerListe[1]->club, nullptr);
  Meldung* mixed = p.doc.DisziListe[0]->entries[0];
  EXPECT_EQ(mixed->players(), (std::vector<Spieler*>{zoe, bert}));
  EXPECT_EQ(mixed->discipline, p.doc.DisziListe[0]);
  EXPECT_TRUE(zoe->entries.Contains(mixed));
  EXPECT_EQ(p.doc.DisziListe[0]->entryFee, 12.99f);
}

TEST(TournamentJson, MissingNumbersAndFieldsAreFilledAsTheProgramWould) {
  Program p;
  const Json input = Json::parse(R"({
    "name": "Cup",
    "clubs": [{"name": "B"}, {"number": 30005, "name": "A"}],
    "players": [{"name": "Uwe", "club": 30006}, {"name": "Eva", "club": 30005}],
    "disciplines": [{"name": "Einzel", "entries": [{"startNumber": 3, "players": [30001]},
                                                   {"number": 30001, "name": "Solo",
                                                    "players": [30002]}]}]
  })");
  // The references need the unnumbered records to have their numbers before the links are looked
  // up. Club "B" has none and comes after the highest given number, 30005, so it becomes 30006,
  // the club Uwe names. The players have no numbers at all and count from 30001, which is what the
  // entries refer to.
  ASSERT_EQ(TournamentFromJson(input, p.doc), std::nullopt);
  const Json out = TournamentToJson(p.doc);

  EXPECT_EQ(out["sport"], "BADMINTON");  // the current sport
  EXPECT_EQ(out["entryCounter"], 0);
  // Saving numbers the unnumbered records above the highest number of their list.
  EXPECT_EQ(out["clubs"][0]["number"], 30006);
  EXPECT_EQ(out["clubs"][1]["number"], 30005);
  EXPECT_EQ(out["clubs"][0]["phone"], "");
  EXPECT_EQ(out["players"][0]["number"], 30001);
  EXPECT_EQ(out["players"][1]["club"], 30005);
  EXPECT_EQ(out["players"][1]["free"], 1);
  EXPECT_EQ(out["players"][1]["active"], 1);
  const Json& entries = out["disciplines"][0]["entries"];
  EXPECT_EQ(entries[0]["number"], 30002);
  // The name is built from the start number, filled up to three digits, and the player: 3 and Uwe
  // give "003 Uwe". A name that is given, as "Solo" next, is kept.
  EXPECT_EQ(entries[0]["name"], "003 Uwe");  // named after its player
  EXPECT_EQ(entries[1]["name"], "Solo");
  EXPECT_EQ(entries[1]["withdrawalRound"], 32767);

  // A discipline without settings has those of a new discipline of the sport.
  Diszi fresh(*SportartFor(0), p.app.courtCount());
  const Json& d = out["disciplines"][0];
  EXPECT_EQ(d["number"], 30001);
  // Compared with a new Diszi and not with fixed numbers, so that a change to the sport's defaults
  // needs no change here.
  EXPECT_EQ(d["setsToWin"], fresh.setsToWin);
  EXPECT_EQ(d["pointsPerSet"], fresh.pointsPerSet);
  EXPECT_EQ(d["playersPerEntry"], fresh.playersPerEntry);
  EXPECT_EQ(d["lastCourt"], fresh.lastCourt);
  EXPECT_EQ(d["entryFee"], 0.0);
  EXPECT_EQ(d["plan"], nullptr);
}

// A started discipline shows its plan: rounds of matches whose sides are entry numbers, "bye"
// or null, with five sets each. The JSON is the same after the file went to disk and back.
TEST(TournamentJson, StartedDisciplineShowsItsPlan) {
  Program p;
  ASSERT_EQ(TournamentFromJson(Json::parse(R"({
    "players": [{"name": "A"}, {"name": "B"}, {"name": "C"}],
    "disciplines": [{"name": "KO", "system": 1,
                     "entries": [{"players": [30001]}, {"players": [30002]},
                                 {"players": [30003]}]}]})"),
                               p.doc),
            std::nullopt);
  Diszi& d = *p.doc.DisziListe[0];
  // The discipline was loaded with status 0, as TournamentFromJson refuses a started one without
  // its plan. From here on the test sets status and plan by hand, so the pairings are known.
  d.status = kRunning;
  // MakePlan picks the plan class from the settings of d, so the system has to be set first: 1
  // gives an elimination plan here, 0 and 4 give the group and round plans in the tests below.
  d.plan = MakePlan(d, p.app);
  auto& ko = dynamic_cast<PlanKo&>(*d.plan);
  ko.treeSize = 4;
  auto first = std::make_unique<Runde>();
  // The guest passed here is the app's own bye entry, which the dump writes as "bye" and not as a
  // number. The nullptr in the final is a side still open and is written as null.
  first->matches.push_back(std::make_unique<Spiel>(d.entries[0], &p.app.FreilosMeldung()));
  first->matches.back()->state = kMatchFinished;
  first->matches.back()->sets[0][0] = 1;
  first->matches.push_back(std::make_unique<Spiel>(d.entries[1], d.entries[2]));
  first->matches.back()->state = kMatchRunning;
  first->matches.back()->court = 3;
  first->matches.back()->startTime = 1765000000;
  first->matches.back()->sets[0][0] = 21;
  first->matches.back()->sets[0][1] = 15;
  auto final = std::make_unique<Runde>();
  // Entry 0 is through by its bye, while the other match is still running, so the guest of the
  // final is open.
  final->matches.push_back(std::make_unique<Spiel>(d.entries[0], nullptr));
  ko.rounds.push_back(std::move(first));
  ko.rounds.push_back(std::move(final));

  const Json out = TournamentToJson(p.doc);
  EXPECT_EQ(out["disciplines"][0]["plan"], Json::parse(R"({
    "class": "PlanEinfachKo", "treeSize": 4,
    "rounds": [
      {"class": "Runde", "matches": [
        {"state": 2, "home": 30001, "guest": "bye", "court": 0, "startTime": 0,
         "sets": [[1, 0], [0, 0], [0, 0], [0, 0], [0, 0]]},
        {"state": 1, "home": 30002, "guest": 30003, "court": 3, "startTime": 1765000000,
         "sets": [[21, 15], [0, 0], [0, 0], [0, 0], [0, 0]]}]},
      {"class": "Runde", "matches": [
        {"state": 0, "home": 30001, "guest": null, "court": 0, "startTime": 0,
         "sets": [[0, 0], [0, 0], [0, 0], [0, 0], [0, 0]]}]}]})"));

  std::string bytes;
  ASSERT_EQ(StoreTournament(p.doc, bytes), std::nullopt);
  Program q;
  ASSERT_EQ(ReadTournament(q.doc, bytes, "ko.zlt"), std::nullopt);
  // The file has to keep a bye, an open side and a numbered entry apart, or this dump would differ
  // from the first.
  EXPECT_EQ(TournamentToJson(q.doc), out);
}

// A round that holds entries lists them by number between its class and its matches; the
// plan of a system without a tree has no treeSize.
TEST(TournamentJson, GroupsListTheirEntries) {
  Program p;
  ASSERT_EQ(TournamentFromJson(Json::parse(R"({
    "players": [{"name": "A"}, {"name": "B"}, {"name": "C"}],
    "disciplines": [{"name": "RR", "system": 0, "groupsOrRounds": 2,
                     "entries": [{"players": [30001]}, {"players": [30002]},
                                 {"players": [30003]}]}]})"),
                               p.doc),
            std::nullopt);
  Diszi& d = *p.doc.DisziListe[0];
  d.status = kRunning;
  d.plan = MakePlan(d, p.app);
  auto& groups = dynamic_cast<PlanMitGruppen&>(*d.plan);
  // MakePlan has already made the groups from groupsOrRounds = 2, unlike the rounds of the
  // elimination plan above, which the test pushes itself. Asserted before Group(0) is used.
  ASSERT_EQ(groups.GroupCount(), 2u);
  // Entry 2 stands before entry 0, so the expected list [30003, 30001] shows that the order in the
  // group is kept and not sorted by number.
  groups.Group(0)->entries = {d.entries[2], d.entries[0]};
  groups.Group(0)->matches.push_back(std::make_unique<Spiel>(d.entries[2], d.entries[0]));

  const Json out = TournamentToJson(p.doc);
  // The second group stays empty. It has to appear with two empty lists rather than be dropped,
  // both here and after the file was read.
  EXPECT_EQ(out["disciplines"][0]["plan"], Json::parse(R"({
    "class": "PlanGruppe",
    "rounds": [
      {"class": "RundeGruppe", "entries": [30003, 30001], "matches": [
        {"state": 0, "home": 30003, "guest": 30001, "court": 0, "startTime": 0,
         "sets": [[0, 0], [0, 0], [0, 0], [0, 0], [0, 0]]}]},
      {"class": "RundeGruppe", "entries": [], "matches": []}]})"));

  std::string bytes;
  ASSERT_EQ(StoreTournament(p.doc, bytes), std::nullopt);
  Program q;
  ASSERT_EQ(ReadTournament(q.doc, bytes, "rr.zlt"), std::nullopt);
  EXPECT_EQ(TournamentToJson(q.doc), out);
}

// A round of the round system lists its byes between its class and its matches; the plan
// gives the index of the round being played and the word the Swiss plans store after it.
TEST(TournamentJson, RoundSystemShowsItsByesAndCurrentRound) {
  Program p;
  ASSERT_EQ(TournamentFromJson(Json::parse(R"({
    "players": [{"name": "A"}, {"name": "B"}, {"name": "C"}],
    "disciplines": [{"name": "RS", "system": 4,
                     "entries": [{"players": [30001]}, {"players": [30002]},
                                 {"players": [30003]}]}]})"),
                               p.doc),
            std::nullopt);
  Diszi& d = *p.doc.DisziListe[0];
  d.status = kRunning;
  d.plan = MakePlan(d, p.app);
  auto& plan = dynamic_cast<PlanRunde&>(*d.plan);
  // The bye is the entry left over by the pairing: for r = 0 entry 0 plays entry 2 and entries[1 -
  // 0] is free, for r = 1 entry 1 plays entry 2 and entries[1 - 1] is free. The two rounds thus
  // differ in both matches and byes, and a mix-up shows.
  for (int r = 0; r < 2; ++r) {
    auto round = std::make_unique<RundeSchweiz>();
    round->matches.push_back(std::make_unique<Spiel>(d.entries[r], d.entries[2]));
    round->byes = {d.entries[1 - r]};
    plan.rounds.push_back(std::move(round));
  }
  plan.currentRound = 1;

  const Json out = TournamentToJson(p.doc);
  // The test sets currentRound but not marker, so the expected 1 has to come from the program
  // itself.
  EXPECT_EQ(out["disciplines"][0]["plan"], Json::parse(R"({
    "class": "PlanRunde", "currentRound": 1, "marker": 1,
    "rounds": [
      {"class": "RundeSchweiz", "byes": [30002], "matches": [
        {"state": 0, "home": 30001, "guest": 30003, "court": 0, "startTime": 0,
         "sets": [[0, 0], [0, 0], [0, 0], [0, 0], [0, 0]]}]},
      {"class": "RundeSchweiz", "byes": [30001], "matches": [
        {"state": 0, "home": 30002, "guest": 30003, "court": 0, "startTime": 0,
         "sets": [[0, 0], [0, 0], [0, 0], [0, 0], [0, 0]]}]}]})"));

  std::string bytes;
  ASSERT_EQ(StoreTournament(p.doc, bytes), std::nullopt);
  Program q;
  ASSERT_EQ(ReadTournament(q.doc, bytes, "rs.zlt"), std::nullopt);
  EXPECT_EQ(TournamentToJson(q.doc), out);
}

TEST(TournamentJson, SportOfTheJsonBecomesCurrentWithItsRules) {
  Program p;
  ASSERT_EQ(TournamentFromJson(Json::parse(R"({"sport": "TENNIS",
                                               "disciplines": [{"name": "Einzel"}]})"),
                               p.doc),
            std::nullopt);
  // The program started with Badminton, index 0; Tennis is index 5. The change is seen in three
  // places: the app, the message to the user and the profile.
  EXPECT_EQ(p.app.sportIndex(), 5);
  EXPECT_EQ(p.out.str(), "message: Changed to Tennis\n");
  EXPECT_EQ(p.profile.ReadText("PARAMETER", "ZELTA", ""), "TENNIS");
  const Diszi& d = *p.doc.DisziListe[0];
  // The discipline has to be made for the new sport: its rules and its defaults, as setsToWin
  // below, come from Tennis and not from the sport the program started with.
  EXPECT_EQ(d.sport().SportIndex(), 5);
  EXPECT_EQ(d.setsToWin, SportartFor(5)->disziDefaults().setsToWin);
}

TEST(TournamentJson, FaultsNameTheRecordAndLeaveNothingBehind) {
  const struct {
    // For setsToWin two faults are told apart: 70000 does not fit the field and "is outside
    // 0..65535", while 4 fits but "is none of 1..3" in Badminton. The lastEnd of 2^64 - 1 has to
    // be printed in full and not as -1, and an entryFee of 1e39 is beyond the largest float, about
    // 3.4e38.
    const char* json;
    // A part of the error text is enough. Many cases spell out the path to the fault, which goes
    // from the list down, with the index and often the quoted name, as in disciplines[0] "D":
    // entries[0].
    const char* message;
  } cases[] = {
      {R"({"players": [{"name": "Anna", "club": 30001}]})",
       "players[0] \"Anna\": club 30001 is not the number of a club"},
      {R"({"players": [{"name": "Anna"}],
           "disciplines": [{"name": "D", "playersPerEntry": 2,
                            "entries": [{"players": [30001, 30009]}]}]})",
       "disciplines[0] \"D\": entries[0]: player 30009 is not the number of a player"},
      {R"({"players": [{"name": "Anna"}],
           "disciplines": [{"name": "D", "playersPerEntry": 2,
                            "entries": [{"players": [30001, 30001]}]}]})",
       "player 30001 is named twice"},
      {R"({"players": [{"name": "A"}, {"name": "B"}, {"name": "C"}, {"name": "D"}],
           "disciplines": [{"name": "D", "playersPerEntry": 2,
                            "entries": [{"players": [30001, 30002, 30003, 30004]}]}]})",
       "players: an entry of \"D\" has 1 to 2 players, got 4"},
      {R"({"clubs": [{"number": 30001, "name": "A"}, {"number": 30001, "name": "B"}]})",
       "clubs[1] \"B\": number 30001 is already used by clubs[0] \"A\""},
      {R"({"sport": "CURLING"})", "sport: \"CURLING\" is no sport"},
      {R"({"sport": 5})", "sport: expected a sport name, got 5"},
      {R"({"name": 5})", "name: expected a text, got 5"},
      {R"({"clubs": {}})", "clubs: expected a list"},
      {R"({"clubs": [7]})", "clubs[0]: expected an object, got 7"},
      {R"({"clubs": [{"name": "A", "town": "X"}]})", "clubs[0]: unknown key \"town\""},
      {R"({"players": [{"name": "A", "sex": "F"}]})",
       "players[0] \"A\": sex: expected an integer, got \"F\""},
      {R"({"players": [{"name": "A", "free": 1.5}]})", "free: expected an integer, got 1.5"},
      {R"({"disciplines": [{"name": "D", "seed": 1}]})", "unknown key \"seed\""},
      {R"({"disciplines": [{"name": "D", "setsToWin": 70000}]})",
       "setsToWin: 70000 is outside 0..65535"},
      {R"({"disciplines": [{"name": "D", "firstCourt": -1}]})", "firstCourt: -1 is outside"},
      {R"({"players": [{"name": "A", "lastEnd": 18446744073709551615}]})",
       "lastEnd: 18446744073709551615 is outside 0..4294967295"},
      {R"({"disciplines": [{"name": "D", "entryFee": "7.50"}]})",
       "entryFee: expected a number, got \"7.50\""},
      {R"({"disciplines": [{"name": "D", "entryFee": 1e39}]})",
       "too large for a single-precision number"},
      {R"({"disciplines": [{"name": "D", "status": 1}]})",
       "disciplines[0] \"D\": plan: a started discipline (status 1) needs its plan"},
      {R"({"disciplines": [{"name": "D", "plan": {"class": "PlanEinfachKo"}}]})",
       "disciplines[0] \"D\": plan: a discipline that takes entries (status 0) has no plan"},
      {R"([])", "expected an object"},
      // What the settings tables and the dialogs refuse, build refuses too.
      {R"({"disciplines": [{"name": "D", "system": 9}]})", "system: 9 is none of 0..4, 6"},
      {R"({"disciplines": [{"name": "D", "setsToWin": 0}]})", "setsToWin: 0 is none of 1..3"},
      {R"({"disciplines": [{"name": "D", "setsToWin": 4}]})", "setsToWin: 4 is none of 1..3"},
      {R"({"disciplines": [{"name": "D", "pointsPerSet": 0}]})", "pointsPerSet: 0 is none of"},
      {R"({"disciplines": [{"name": "D", "pointsPerSet": 1000}]})", "pointsPerSet: 1000"},
      {R"({"disciplines": [{"name": "D", "playersPerEntry": 0}]})",
       "playersPerEntry: 0 is none of 1..2"},
      {R"({"disciplines": [{"name": "D", "playersPerEntry": 50}]})", "playersPerEntry: 50"},
      {R"({"disciplines": [{"name": "D", "sexRule": 9}]})", "sexRule: 9 is none of 0..3"},
      {R"({"disciplines": [{"name": "D", "koMode": 9}]})", "koMode: 9 is none of 0..2"},
      {R"({"disciplines": [{"name": "D", "twoRounds": 5}]})", "twoRounds: 5 is none of 0..1"},
      {R"({"disciplines": [{"name": "D", "groupsOrRounds": 0}]})",
       "groupsOrRounds: 0 is none of 1..32767"},
      {R"({"disciplines": [{"name": "D", "entryFee": -1}]})",
       "entryFee: The entry fee may not be negative"},
      {R"({"disciplines": [{"name": "D", "firstCourt": 5, "lastCourt": 2}]})",
       "firstCourt: the first court 5 lies after the last court 2"},
      {R"({"disciplines": [{"name": "D", "sexRule": 2}]})",
       "sexRule: Mixed needs two players per entry"},
      {R"({"players": [{"name": "A", "sex": 255}]})", "sex: 255 is outside 0..1"},
      {R"({"clubs": [{"name": " "}]})", "clubs[0]: name: Name of the club missing"},
      {R"({"players": [{"name": ""}]})", "players[0]: name: Name of the player missing"},
      {R"({"disciplines": [{}]})", "disciplines[0]: name: Name of the discipline missing"},
      {R"({"clubs": [{"name": "A"}, {"name": "A"}]})", "clubs[1]: name: \"A\": A club"},
      {R"({"players": [{"name": "A"}, {"name": "A"}]})", "players[1]: name: \"A\": A player"},
      {R"({"disciplines": [{"name": "D"}, {"name": "D"}]})", "disciplines[1]: name: \"D\": A"},
      {R"({"players": [{"name": "A"}],
           "disciplines": [{"name": "D", "entries": [{"players": [30001]},
                                                     {"players": [30001]}]}]})",
       "entries[1]: player 30001 \"A\" is already in the entry \"A\" of the discipline"},
      {R"({"disciplines": [{"name": "D", "entries": [{"players": []}]}]})",
       "players: an entry of \"D\" has 1 to 1 players, got 0"},
      {R"({"players": [{"name": "A"}, {"name": "B"}],
           "disciplines": [{"name": "D", "entries": [{"players": [30001, 30002]}]}]})",
       "players: an entry of \"D\" has 1 to 1 players, got 2"},
      {R"({"players": [{"name": "A", "sex": 1}],
           "disciplines": [{"name": "D", "entries": [{"players": [30001]}]}]})",
       "players: the sexes of the players do not fit the discipline's rule (Men)"},
      {R"({"players": [{"name": "A"}, {"name": "B"}],
           "disciplines": [{"name": "D", "playersPerEntry": 2, "sexRule": 2,
                            "entries": [{"players": [30001, 30002]}]}]})",
       "the sexes of the players do not fit the discipline's rule (Mixed)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    // A fresh program for each case, so that what one case leaves behind can neither hide nor
    // cause a fault in the next.
    Program p;
    const std::optional<std::string> error = TournamentFromJson(Json::parse(c.json), p.doc);
    ASSERT_TRUE(error.has_value());
    EXPECT_NE(error->find(c.message), std::string::npos) << *error;
    // The lists have to be empty even if records before the faulty one were fine: with two clubs
    // numbered 30001 the fault is in clubs[1], and clubs[0] must not stay either.
    EXPECT_TRUE(p.doc.VereinListe.empty());
    EXPECT_TRUE(p.doc.SpielerListe.empty());
    EXPECT_TRUE(p.doc.DisziListe.empty());
    EXPECT_EQ(p.app.sportIndex(), 0);
    EXPECT_EQ(p.out.str(), "");
  }
}

TEST(TournamentJson, FaultAfterTheSportLeavesTheSportAlone) {
  Program p;
  // Tennis is a known sport, and the fault lies later, in a player without a name and with a club
  // that is not there. The sport may not have changed when the error comes back, or app and
  // profile would stay on Tennis after a refusal. The table above has no such case: the sports it
  // names are themselves at fault.
  EXPECT_TRUE(TournamentFromJson(Json::parse(R"({"sport": "TENNIS",
                                                 "players": [{"club": 1}]})"),
                                 p.doc)
                  .has_value());
  EXPECT_EQ(p.app.sportIndex(), 0);
  EXPECT_EQ(p.profile.ReadText("PARAMETER", "ZELTA", ""), "BADMINTON");
}

}  // namespace
}  // namespace zelta::cli
