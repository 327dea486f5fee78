// `zelta-cli do` on the systems whose rounds are groups, pools or rounds of a whole field: each
// discipline started and played to its end through set-result, with valid places and the same
// file from the same seed; late entries, withdrawals and corrections with their questions.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "cli_runner.h"
#include "json_text.h"

namespace {

using namespace zelta::cli::test;
using zelta::cli::Json;

const char* const kNow = "1765000000";

std::string Str(std::size_t i) {
  return std::to_string(i);
}

class Systems : public ZeltaCli {
 protected:
  // zelta-cli do FILE ARGS... with the profile, a fixed seed and clock, and further options.
  Result Op(const std::string& file, std::vector<std::string> args,
            const std::vector<std::string>& options = {}) const {
    args.insert(args.begin(), {"do", file});
    args.insert(args.end(), {"--ini", ini, "--seed", "7", "--now", kNow});
    args.insert(args.end(), options.begin(), options.end());
    return Run(args);
  }

  // The discipline "Herren" of the file.
  Json Herren(const std::string& file) const {
    const Result r = Run({"dump", file, "--ini", ini});
    EXPECT_EQ(r.code, 0) << r.err;
    return Json::parse(r.out)["disciplines"][0];
  }

  // A badminton profile with the court numbering: 0 none, 1 by the program, 2 by the leader.
  void Profile(int drawCourts) {
    ini = "play.ini";
    WriteFile(Path(ini),
              "[PARAMETER]\nZELTA=BADMINTON\nDRAWCOURTS=" + std::to_string(drawCourts) + "\n");
  }

  // The men's singles "Herren" with `settings`, unseeded entries P1..Pn of two clubs, and
  // `spare` players P(n+1).. without an entry.
  void Prepare(const std::string& file, const Json& settings, int entries, int spare = 0) const {
    Json t = {{"name", "Cup"}, {"clubs", Json::array()}, {"players", Json::array()}};
    t["clubs"].push_back({{"name", "Nord"}});
    t["clubs"].push_back({{"name", "Süd"}});
    Json d = {{"name", "Herren"}, {"pointsPerSet", 21}};
    d.update(settings);
    d["entries"] = Json::array();
    for (int i = 1; i <= entries + spare; ++i) {
      t["players"].push_back({{"name", "P" + std::to_string(i)}, {"club", 30001 + i % 2}});
      if (i <= entries) d["entries"].push_back({{"players", Json::array({30000 + i})}});
    }
    t["disciplines"] = Json::array({d});
    Build(t.dump(), file);
  }

  // Plays Herren to its end: the running matches get their sets (the home side wins in even
  // positions, the guest in odd ones, the other way round in the `flipped` ones); when none
  // runs, the ready ones get courts.
  void PlayToEnd(const std::string& file,
                 const std::set<std::pair<std::size_t, std::size_t>>& flipped = {}) const {
    for (int pass = 0;; ++pass) {
      ASSERT_LT(pass, 100) << "the discipline does not finish";
      // Every state on the way can be dumped and built back exactly.
      ExpectBuildGivesBackTheFile(file, ini);
      if (HasFatalFailure()) return;
      const Json d = Herren(file);
      if (d["status"] == 2) return;
      ASSERT_EQ(d["status"], 1);
      const Json& rounds = d["plan"]["rounds"];
      bool played = false;
      for (std::size_t r = 0; r < rounds.size(); ++r) {
        for (std::size_t m = 0; m < rounds[r]["matches"].size(); ++m) {
          if (rounds[r]["matches"][m]["state"] != 1) continue;
          const char* set = (r + m + flipped.count({r, m})) % 2 ? "10:21" : "21:10";
          for (const char* s : {"1", "2"}) {
            const Result res = Op(file, {"set-result", "Herren", Str(r), Str(m), s, set});
            ASSERT_EQ(res.code, 0) << res.err;
          }
          played = true;
        }
      }
      if (played) continue;
      int court = 0;
      for (std::size_t r = 0; r < rounds.size(); ++r) {
        for (std::size_t m = 0; m < rounds[r]["matches"].size(); ++m) {
          const Json& match = rounds[r]["matches"][m];
          if (match["state"] != 0 || !match["home"].is_number() || !match["guest"].is_number())
            continue;
          const Result res =
              Op(file, {"court", "Herren", Str(r), Str(m), std::to_string(court % 9 + 1)});
          if (res.code == 0) ++court;
        }
      }
      ASSERT_GT(court, 0) << "nothing to play in pass " << pass;
    }
  }

  std::string ini = "badminton.ini";
};

// ---- What the places must look like ----

std::map<int, int> Places(const Json& d) {
  std::map<int, int> places;
  for (const Json& e : d["entries"])
    places[e["number"].get<int>()] = e["place"].get<int>();
  return places;
}

// The winning side of a finished match by its sets (null when neither won more sets).
Json Winner(const Json& match) {
  int home = 0, guest = 0;
  for (const Json& set : match["sets"]) {
    home += set[0] > set[1];
    guest += set[0] < set[1];
  }
  if (home == guest) return nullptr;
  return home > guest ? match["home"] : match["guest"];
}

Json Loser(const Json& match) {
  const Json winner = Winner(match);
  if (winner.is_null()) return nullptr;
  return winner == match["home"] ? match["guest"] : match["home"];
}

// Each group gives its entries the places 1..N, and an entry with more won matches is never
// placed behind one with fewer (every entry of a group plays the same number of matches).
void ExpectGroupPlaces(const Json& d) {
  const std::map<int, int> places = Places(d);
  for (const Json& group : d["plan"]["rounds"]) {
    std::map<int, int> wins;
    for (const Json& match : group["matches"]) {
      EXPECT_EQ(match["state"], 2);
      const Json winner = Winner(match);
      if (winner.is_number()) ++wins[winner.get<int>()];
    }
    std::vector<std::pair<int, int>> byPlace;  // place, won matches
    for (const Json& e : group["entries"])
      byPlace.emplace_back(places.at(e.get<int>()), wins[e.get<int>()]);
    std::sort(byPlace.begin(), byPlace.end());
    for (std::size_t i = 0; i < byPlace.size(); ++i) {
      EXPECT_EQ(byPlace[i].first, static_cast<int>(i + 1)) << group;
      if (i > 0) {
        EXPECT_GE(byPlace[i - 1].second, byPlace[i].second) << group;
      }
    }
  }
}

// Each pool places its entries by its bracket: the winners' match gives place 1, the barrage
// places 2 and 3, the losers' match place 4; a pool of N entries holds the places 1..N.
void ExpectPoolPlaces(const Json& d) {
  const std::map<int, int> places = Places(d);
  for (const Json& pool : d["plan"]["rounds"]) {
    ASSERT_EQ(pool["matches"].size(), 5u);
    for (const Json& match : pool["matches"])
      EXPECT_EQ(match["state"], 2) << pool;
    const auto expect = [&](const Json& side, int place) {
      if (side.is_number()) {
        EXPECT_EQ(places.at(side.get<int>()), place) << pool;
      }
    };
    expect(Winner(pool["matches"][2]), 1);
    expect(Winner(pool["matches"][4]), 2);
    expect(Loser(pool["matches"][4]), 3);
    expect(Loser(pool["matches"][3]), 4);
    std::set<int> held;
    for (const Json& e : pool["entries"])
      held.insert(places.at(e.get<int>()));
    std::set<int> wanted;
    for (int p = 1; p <= static_cast<int>(pool["entries"].size()); ++p)
      wanted.insert(p);
    EXPECT_EQ(held, wanted) << pool;
  }
}

// Shared ranks over the whole field: 1, then each place either repeats the one before or is
// its position in the order (1, 2, 2, 4, ...).
void ExpectSharedRanks(const Json& d) {
  std::vector<int> places;
  for (const auto& [number, place] : Places(d))
    places.push_back(place);
  std::sort(places.begin(), places.end());
  ASSERT_FALSE(places.empty());
  EXPECT_EQ(places[0], 1);
  for (std::size_t i = 1; i < places.size(); ++i)
    EXPECT_TRUE(places[i] == places[i - 1] || places[i] == static_cast<int>(i + 1))
        << "place " << places[i] << " at position " << i + 1;
}

// The rounds of a whole field: every entry plays or sits out each of the `rounds` rounds, its
// bye count is the number of bye lists that hold it, and no two entries meet twice (with
// `everyPair`, every two entries meet exactly once).
void ExpectFieldRounds(const Json& d, std::size_t rounds, bool everyPair) {
  const Json& plan = d["plan"];
  ASSERT_EQ(plan["rounds"].size(), rounds);
  std::map<int, int> taking, byes;
  std::set<std::pair<int, int>> met;
  for (const Json& round : plan["rounds"]) {
    EXPECT_EQ(round["class"], "RundeSchweiz");
    for (const Json& match : round["matches"]) {
      EXPECT_EQ(match["state"], 2);
      ASSERT_TRUE(match["home"].is_number() && match["guest"].is_number()) << match;
      const int home = match["home"].get<int>(), guest = match["guest"].get<int>();
      ++taking[home];
      ++taking[guest];
      EXPECT_TRUE(met.insert({std::min(home, guest), std::max(home, guest)}).second)
          << home << " and " << guest << " met twice";
    }
    for (const Json& bye : round["byes"]) {
      ++taking[bye.get<int>()];
      ++byes[bye.get<int>()];
    }
  }
  const std::size_t n = d["entries"].size();
  for (const Json& e : d["entries"]) {
    const int number = e["number"].get<int>();
    EXPECT_EQ(taking[number], static_cast<int>(rounds)) << number;
    EXPECT_EQ(e["byeCount"], byes[number]) << number;
  }
  if (everyPair) {
    EXPECT_EQ(met.size(), n * (n - 1) / 2);
  }
  ExpectSharedRanks(d);
}

// ---- Whole disciplines ----

enum class Ranking { kGroups, kPools, kSwiss, kRoundSystem };

struct System {
  const char* name;
  const char* settings;  // the discipline's fields
  int entries;
  int drawCourts;
  std::vector<std::string> startAnswers;
  Ranking ranking;
};

void PrintTo(const System& system, std::ostream* os) {
  *os << system.name;
}

class SystemPlay : public Systems, public ::testing::WithParamInterface<System> {};

TEST_P(SystemPlay, EveryMatchPlayedThroughSetResultGivesValidPlaces) {
  const System& system = GetParam();
  Profile(system.drawCourts);
  for (const char* file : {"first.zlt", "second.zlt"}) {
    Prepare(file, Json::parse(system.settings), system.entries);
    std::vector<std::string> answers;
    for (const std::string& a : system.startAnswers)
      answers.insert(answers.end(), {"--answer", a});
    const Result start = Op(file, {"start", "Herren"}, answers);
    ASSERT_EQ(start.code, 0) << start.err;
    PlayToEnd(file);
  }
  if (HasFatalFailure()) return;

  const Json d = Herren("first.zlt");
  switch (system.ranking) {
    case Ranking::kGroups:
      ExpectGroupPlaces(d);
      break;
    case Ranking::kPools:
      ExpectPoolPlaces(d);
      break;
    case Ranking::kSwiss:
      ExpectFieldRounds(d, 4, false);
      EXPECT_FALSE(d["plan"].contains("currentRound"));
      break;
    case Ranking::kRoundSystem:
      ExpectFieldRounds(d, 5, true);
      EXPECT_EQ(d["plan"]["currentRound"], 4);
      break;
  }
  // The same seed, clock and operations give the same file.
  EXPECT_EQ(ReadFile(Path("first.zlt")), ReadFile(Path("second.zlt")));
}

INSTANTIATE_TEST_SUITE_P(
    Systems, SystemPlay,
    ::testing::Values(
        System{"RoundRobin", R"({"system": 0, "groupsOrRounds": 2})", 8, 2, {}, Ranking::kGroups},
        System{"TwoRounds",
               R"({"system": 0, "groupsOrRounds": 2, "twoRounds": 1})",
               7,
               1,
               {},
               Ranking::kGroups},
        System{"Pool", R"({"system": 3})", 9, 0, {}, Ranking::kPools},
        System{"Mele", R"({"system": 6})", 10, 2, {}, Ranking::kPools},
        System{"Swiss", R"({"system": 2, "groupsOrRounds": 4})", 7, 0, {"yes"}, Ranking::kSwiss},
        System{"RoundSystem",
               R"({"system": 4, "groupsOrRounds": 5})",
               5,
               2,
               {"yes"},
               Ranking::kRoundSystem}),
    [](const ::testing::TestParamInfo<System>& info) { return std::string(info.param.name); });

// ---- Round-robin groups ----

TEST_F(Systems, GroupsTakeALateEntryAndAWithdrawalAndPlayToTheEnd) {
  Profile(0);  // every match runs as soon as its sides are known
  Prepare("cup.zlt", Json::parse(R"({"system": 0, "groupsOrRounds": 2})"), 7, 1);
  ASSERT_EQ(Op("cup.zlt", {"start", "Herren"}).code, 0);
  const Json started = Herren("cup.zlt");
  const Json& groups = started["plan"]["rounds"];
  ASSERT_EQ(groups.size(), 2u);
  EXPECT_EQ(groups[0]["class"], "RundeGruppe");
  // Four and three entries, every match of each group running.
  const std::size_t small = groups[0]["entries"].size() == 3 ? 0 : 1;
  ASSERT_EQ(groups[small]["entries"].size(), 3u);
  ASSERT_EQ(groups[1 - small]["entries"].size(), 4u);
  ASSERT_EQ(groups[small]["matches"].size(), 3u);

  // The late entry asks for its group.
  const std::string before = ReadFile(Path("cup.zlt"));
  const Result unanswered = Op("cup.zlt", {"new-entry", "Herren", "P8"});
  EXPECT_EQ(unanswered.code, 3);
  EXPECT_EQ(unanswered.err, "needs an answer: Please enter the number of the group\n");
  const Result cancelled = Op("cup.zlt", {"new-entry", "Herren", "P8"}, {"--answer", "cancel"});
  EXPECT_EQ(cancelled.code, 4);
  const Result outside = Op("cup.zlt", {"new-entry", "Herren", "P8"}, {"--answer", "3"});
  EXPECT_EQ(outside.code, 2);
  EXPECT_EQ(ReadFile(Path("cup.zlt")), before);

  const Result late =
      Op("cup.zlt", {"new-entry", "Herren", "P8"}, {"--answer", std::to_string(small + 1)});
  ASSERT_EQ(late.code, 0) << late.err;
  Json d = Herren("cup.zlt");
  const Json& joined = d["plan"]["rounds"][small];
  EXPECT_EQ(joined["entries"].back(), 30008);
  // It meets everyone already in the group, as guest, in matches that run at once.
  ASSERT_EQ(joined["matches"].size(), 6u);
  for (std::size_t m = 3; m < 6; ++m) {
    EXPECT_EQ(joined["matches"][m]["home"], joined["entries"][m - 3]);
    EXPECT_EQ(joined["matches"][m]["guest"], 30008);
    EXPECT_EQ(joined["matches"][m]["state"], 1);
  }

  // A withdrawal takes the entry and all its matches out of its group.
  const int leaving = groups[1 - small]["entries"][0].get<int>();
  const std::string leavingName = "P" + std::to_string(leaving - 30000);
  const Result withdrawn =
      Op("cup.zlt", {"delete-entry", "Herren", leavingName}, {"--answer", "yes"});
  ASSERT_EQ(withdrawn.code, 0) << withdrawn.err;
  d = Herren("cup.zlt");
  const Json& left = d["plan"]["rounds"][1 - small];
  EXPECT_EQ(left["entries"].size(), 3u);
  EXPECT_EQ(left["matches"].size(), 3u);
  for (const Json& match : left["matches"]) {
    EXPECT_NE(match["home"], leaving);
    EXPECT_NE(match["guest"], leaving);
  }
  EXPECT_EQ(d["entries"].size(), 7u);

  PlayToEnd("cup.zlt");
  if (HasFatalFailure()) return;
  d = Herren("cup.zlt");
  ExpectGroupPlaces(d);
  EXPECT_EQ(d["plan"]["rounds"][small]["entries"].size(), 4u);
}

TEST_F(Systems, GroupResultsAreChangedThroughTheResultDialogOnly) {
  Profile(2);  // the leader gives the courts
  Prepare("cup.zlt", Json::parse(R"({"system": 0, "groupsOrRounds": 2})"), 4);
  ASSERT_EQ(Op("cup.zlt", {"start", "Herren"}).code, 0);
  Json d = Herren("cup.zlt");
  const Json& match = d["plan"]["rounds"][0]["matches"][0];
  ASSERT_EQ(match["state"], 0);
  const int home = match["home"].get<int>(), guest = match["guest"].get<int>();

  const struct {
    std::vector<std::string> args;
    int code;
    const char* error;
  } steps[] = {
      {{"set-result", "Herren", "0", "0", "1", "21:10"},
       1,
       "Results are entered only for running matches\n"},
      {{"correct", "Herren", "0", "0", "21:10", "21:10"},
       1,
       "The result of this match cannot be corrected\n"},
      {{"takeoff", "Herren", "0", "0"}, 1, "This match is not running\n"},
      {{"court", "Herren", "0", "0", "2"}, 0, ""},
      {{"takeoff", "Herren", "0", "0"}, 0, ""},
      {{"court", "Herren", "0", "0", "3"}, 0, ""},
      {{"set-result", "Herren", "0", "0", "1", "21:10"}, 0, ""},
      {{"set-result", "Herren", "0", "0", "2", "21:10"}, 0, ""},  // the group is complete
      {{"set-result", "Herren", "0", "0", "2", "10:21"},
       1,
       "Results are entered only for running matches\n"},
      {{"correct", "Herren", "0", "0", "21:10", "10:10"}, 1, "The result may not be remis\n"},
      {{"correct", "Herren", "0", "0", "10:21", "21:10", "15:21"}, 0, ""},  // the guest wins now
  };
  for (const auto& s : steps) {
    const std::string before = ReadFile(Path("cup.zlt"));
    const Result r = Op("cup.zlt", s.args);
    SCOPED_TRACE(s.args[0] + " " + s.args.back());
    EXPECT_EQ(r.code, s.code) << r.err;
    EXPECT_EQ(r.err, s.error);
    if (s.code != 0) {
      EXPECT_EQ(ReadFile(Path("cup.zlt")), before);
    }
    if (s.args[0] == "set-result" && s.code == 0 && s.args[4] == "2") {
      // The finished group placed its entries.
      const std::map<int, int> places = Places(Herren("cup.zlt"));
      EXPECT_EQ(places.at(home), 1);
      EXPECT_EQ(places.at(guest), 2);
    }
  }

  // The corrected result placed the group anew; the match kept its court and state.
  d = Herren("cup.zlt");
  const std::map<int, int> places = Places(d);
  EXPECT_EQ(places.at(home), 2);
  EXPECT_EQ(places.at(guest), 1);
  const Json& corrected = d["plan"]["rounds"][0]["matches"][0];
  EXPECT_EQ(corrected["state"], 2);
  EXPECT_EQ(corrected["court"], 3);
  EXPECT_EQ(corrected["sets"], Json::parse("[[10,21],[21,10],[15,21],[0,0],[0,0]]"));
  EXPECT_EQ(d["status"], 1);  // the other group still plays
}

// ---- Pools ----

TEST_F(Systems, PoolLateEntryAsksForThePoolAndThePosition) {
  Profile(0);
  // Five entries: a pool of three and a pool of two.
  Prepare("cup.zlt", Json::parse(R"({"system": 3})"), 5, 1);
  ASSERT_EQ(Op("cup.zlt", {"start", "Herren"}).code, 0);
  const Json started = Herren("cup.zlt");
  const Json& pools = started["plan"]["rounds"];
  ASSERT_EQ(pools.size(), 2u);
  EXPECT_EQ(pools[0]["class"], "RundePool");
  const std::size_t two = pools[0]["entries"].size() == 2 ? 0 : 1;
  ASSERT_EQ(pools[two]["entries"].size(), 2u);
  // The first bye slot of the pool of two (slots 1..4: home and guest of its first two matches).
  int slot = 0;
  for (int s = 0; s < 4 && !slot; ++s)
    if (pools[two]["matches"][s / 2][s % 2 ? "guest" : "home"] == "bye") slot = s + 1;
  ASSERT_GT(slot, 0);

  const std::string before = ReadFile(Path("cup.zlt"));
  const std::string pool = std::to_string(two + 1);
  const Result first = Op("cup.zlt", {"new-entry", "Herren", "P6"});
  EXPECT_EQ(first.code, 3);
  EXPECT_EQ(first.err, "needs an answer: Please enter the number of the group\n");
  const Result second = Op("cup.zlt", {"new-entry", "Herren", "P6"}, {"--answer", pool});
  EXPECT_EQ(second.code, 3);
  EXPECT_EQ(second.err, "needs an answer: Please enter the position (top = 1)\n");
  const Result cancelled =
      Op("cup.zlt", {"new-entry", "Herren", "P6"}, {"--answer", pool, "--answer", "cancel"});
  EXPECT_EQ(cancelled.code, 4);
  EXPECT_EQ(ReadFile(Path("cup.zlt")), before);

  const Result late = Op("cup.zlt", {"new-entry", "Herren", "P6"},
                         {"--answer", pool, "--answer", std::to_string(slot)});
  ASSERT_EQ(late.code, 0) << late.err;
  const Json d = Herren("cup.zlt");
  const Json& filled = d["plan"]["rounds"][two];
  EXPECT_EQ(filled["entries"].size(), 3u);
  EXPECT_EQ(filled["matches"][(slot - 1) / 2][slot % 2 ? "home" : "guest"], 30006);
}

TEST_F(Systems, PoolCorrectionMovesTheNewWinnerAndAWithdrawalKeepsThePlayedEntry) {
  Profile(0);
  Prepare("cup.zlt", Json::parse(R"({"system": 3})"), 4);  // one pool of four
  ASSERT_EQ(Op("cup.zlt", {"start", "Herren"}).code, 0);
  for (const char* m : {"0", "1"})
    for (const char* s : {"1", "2"})
      ASSERT_EQ(Op("cup.zlt", {"set-result", "Herren", "0", m, s, "21:10"}).code, 0);
  Json d = Herren("cup.zlt");
  Json matches = d["plan"]["rounds"][0]["matches"];
  const Json a = matches[0]["home"], b = matches[0]["guest"];
  ASSERT_EQ(matches[2]["home"], a);
  ASSERT_EQ(matches[3]["home"], b);
  EXPECT_EQ(matches[2]["state"], 1);

  // Correcting the first match lets its guest into the winners' match.
  const Result corrected = Op("cup.zlt", {"correct", "Herren", "0", "0", "10:21", "10:21"});
  ASSERT_EQ(corrected.code, 0) << corrected.err;
  matches = Herren("cup.zlt")["plan"]["rounds"][0]["matches"];
  EXPECT_EQ(matches[2]["home"], b);
  EXPECT_EQ(matches[3]["home"], a);
  // A pool needs a winner; the round view's cell belongs to other systems.
  EXPECT_EQ(Op("cup.zlt", {"correct", "Herren", "0", "0", "21:10", "10:21"}).err,
            "The result may not be remis\n");
  EXPECT_EQ(Op("cup.zlt", {"set-result", "Herren", "0", "0", "1", "21:10"}).code, 1);

  // The winners' match: b loses and waits for the barrage; then b withdraws. Having played,
  // b stays in the pool with place 3, and the barrage goes to its opponent.
  for (const char* s : {"1", "2"})
    ASSERT_EQ(Op("cup.zlt", {"set-result", "Herren", "0", "2", s, "10:21"}).code, 0);
  const std::string name = "P" + std::to_string(b.get<int>() - 30000);
  const Result withdrawn = Op("cup.zlt", {"delete-entry", "Herren", name}, {"--answer", "yes"});
  ASSERT_EQ(withdrawn.code, 0) << withdrawn.err;
  d = Herren("cup.zlt");
  EXPECT_EQ(d["entries"].size(), 4u);
  EXPECT_EQ(Places(d).at(b.get<int>()), 3);
  for (const char* s : {"1", "2"})
    ASSERT_EQ(Op("cup.zlt", {"set-result", "Herren", "0", "3", s, "21:10"}).code, 0);
  d = Herren("cup.zlt");
  EXPECT_EQ(d["status"], 2);
  EXPECT_EQ(d["plan"]["rounds"][0]["matches"][4]["state"], 2);
  ExpectPoolPlaces(d);
}

// ---- Swiss ladder and round system ----

// The entry's name from its number: the players are P1..Pn in number order.
std::string Name(const Json& number) {
  return "P" + std::to_string(number.get<int>() - 30000);
}

TEST_F(Systems, SwissStartAsksWhoGetsTheBye) {
  Profile(0);
  Prepare("cup.zlt", Json::parse(R"({"system": 2, "groupsOrRounds": 3})"), 5);
  const std::string before = ReadFile(Path("cup.zlt"));

  const Result unanswered = Op("cup.zlt", {"start", "Herren"});
  EXPECT_EQ(unanswered.code, 3);
  EXPECT_TRUE(unanswered.err.starts_with("needs an answer: Shall the entry  P")) << unanswered.err;
  EXPECT_TRUE(unanswered.err.ends_with("  get the bye position ?\n")) << unanswered.err;
  EXPECT_EQ(ReadFile(Path("cup.zlt")), before);

  // Cancel ends the start; the discipline still takes entries.
  const Result cancelled = Op("cup.zlt", {"start", "Herren"}, {"--answer", "cancel"});
  EXPECT_EQ(cancelled.code, 4);
  Json d = Herren("cup.zlt");
  EXPECT_EQ(d["status"], 0);
  EXPECT_EQ(d["plan"], nullptr);

  // No: the leader picks the entry from the list of the unseeded ones.
  const Result chooses = Op("cup.zlt", {"start", "Herren"}, {"--answer", "no"});
  EXPECT_EQ(chooses.code, 3);
  EXPECT_EQ(chooses.err, "needs an answer: Please select Bye\n");
  const Result chosen = Op("cup.zlt", {"start", "Herren"}, {"--answer", "no", "--answer", "5"});
  ASSERT_EQ(chosen.code, 0) << chosen.err;
  d = Herren("cup.zlt");
  EXPECT_EQ(d["status"], 1);
  const Json& round = d["plan"]["rounds"][0];
  EXPECT_EQ(round["class"], "RundeSchweiz");
  EXPECT_EQ(round["byes"].size(), 1u);
  EXPECT_EQ(round["matches"].size(), 2u);
  EXPECT_FALSE(d["plan"].contains("currentRound"));
}

TEST_F(Systems, SwissResultsAreTypedIntoTheRoundView) {
  Profile(2);  // the leader gives the courts
  Prepare("cup.zlt", Json::parse(R"({"system": 2, "groupsOrRounds": 3})"), 4);
  ASSERT_EQ(Op("cup.zlt", {"start", "Herren"}).code, 0);
  Json d = Herren("cup.zlt");
  ASSERT_EQ(d["plan"]["rounds"].size(), 1u);
  ASSERT_EQ(d["plan"]["rounds"][0]["byes"], Json::array());

  // A waiting match keeps the set; the result dialog belongs to other systems.
  ASSERT_EQ(Op("cup.zlt", {"set-result", "Herren", "0", "0", "1", "21:10"}).code, 0);
  d = Herren("cup.zlt");
  EXPECT_EQ(d["plan"]["rounds"][0]["matches"][0]["state"], 0);
  EXPECT_EQ(d["plan"]["rounds"][0]["matches"][0]["sets"][0], Json::parse("[21, 10]"));
  const Result correct = Op("cup.zlt", {"correct", "Herren", "0", "0", "21:10", "21:10"});
  EXPECT_EQ(correct.code, 1);
  EXPECT_EQ(correct.err, "Results of this system are changed in the view of their round\n");

  // Both matches of round 1 played: the round ends and round 2 is paired.
  for (const char* m : {"0", "1"}) {
    ASSERT_EQ(Op("cup.zlt", {"court", "Herren", "0", m, m[0] == '0' ? "1" : "2"}).code, 0);
    ASSERT_EQ(Op("cup.zlt", {"set-result", "Herren", "0", m, "1", "21:10"}).code, 0);
  }
  const Result decides = Op("cup.zlt", {"set-result", "Herren", "0", "0", "2", "21:10"});
  ASSERT_EQ(decides.code, 0) << decides.err;
  const Result ends = Op("cup.zlt", {"set-result", "Herren", "0", "1", "2", "21:10"});
  ASSERT_EQ(ends.code, 0) << ends.err;
  EXPECT_EQ(ends.out, "message: The round 1 of Herren is finished\n");
  d = Herren("cup.zlt");
  ASSERT_EQ(d["plan"]["rounds"].size(), 2u);
  const Json paired = d["plan"]["rounds"][1];
  // The two winners meet, and the two losers.
  const Json& first = d["plan"]["rounds"][0]["matches"];
  EXPECT_EQ(std::set<Json>({paired["matches"][0]["home"], paired["matches"][0]["guest"]}),
            std::set<Json>({first[0]["home"], first[1]["home"]}));

  // A changed set of a finished match of round 1 offers a new draw of round 2, none of whose
  // matches is finished.
  const std::string before = ReadFile(Path("cup.zlt"));
  const std::vector<std::string> change = {"set-result", "Herren", "0", "0", "1", "21:15"};
  const Result asks = Op("cup.zlt", change);
  EXPECT_EQ(asks.code, 3);
  EXPECT_EQ(asks.err, "needs an answer: New draw for the actual round ?\n");
  EXPECT_EQ(ReadFile(Path("cup.zlt")), before);
  const Result declined = Op("cup.zlt", change, {"--answer", "no"});
  ASSERT_EQ(declined.code, 0) << declined.err;
  d = Herren("cup.zlt");
  EXPECT_EQ(d["plan"]["rounds"][0]["matches"][0]["sets"][0], Json::parse("[21, 15]"));
  EXPECT_EQ(d["plan"]["rounds"][0]["matches"][0]["state"], 2);
  EXPECT_EQ(d["plan"]["rounds"][1], paired);

  PlayToEnd("cup.zlt");
  if (HasFatalFailure()) return;
  ExpectFieldRounds(Herren("cup.zlt"), 3, true);
}

TEST_F(Systems, SwissLateEntryAndWithdrawal) {
  Profile(0);
  Prepare("cup.zlt", Json::parse(R"({"system": 2, "groupsOrRounds": 3})"), 5, 1);
  ASSERT_EQ(Op("cup.zlt", {"start", "Herren"}, {"--answer", "yes"}).code, 0);
  Json d = Herren("cup.zlt");
  const Json waiting = d["plan"]["rounds"][0]["byes"][0];
  const Json match = d["plan"]["rounds"][0]["matches"][0];

  // The home side of the first match withdraws before it is played; the entry waiting with the
  // bye is offered its place.
  const Result offers =
      Op("cup.zlt", {"delete-entry", "Herren", Name(match["home"])}, {"--answer", "yes"});
  EXPECT_EQ(offers.code, 3);
  EXPECT_EQ(offers.err, "needs an answer: Should " + Name(match["guest"]) + " play against " +
                            Name(waiting) + " ?\n");
  const Result withdrawn = Op("cup.zlt", {"delete-entry", "Herren", Name(match["home"])},
                              {"--answer", "yes", "--answer", "yes"});
  ASSERT_EQ(withdrawn.code, 0) << withdrawn.err;
  d = Herren("cup.zlt");
  EXPECT_EQ(d["entries"].size(), 4u);  // it had played no round
  EXPECT_EQ(d["plan"]["rounds"][0]["byes"], Json::array());
  const Json& replaced = d["plan"]["rounds"][0]["matches"][0];
  EXPECT_EQ(std::set<Json>({replaced["home"], replaced["guest"]}),
            std::set<Json>({waiting, match["guest"]}));

  // The late entry: a new draw of the round is offered first (declined); nobody waits with a
  // bye, so it gets one.
  const Result asks = Op("cup.zlt", {"new-entry", "Herren", "P6"});
  EXPECT_EQ(asks.code, 3);
  EXPECT_EQ(asks.err, "needs an answer: New draw for the actual round ?\n");
  const Result late = Op("cup.zlt", {"new-entry", "Herren", "P6"}, {"--answer", "no"});
  ASSERT_EQ(late.code, 0) << late.err;
  d = Herren("cup.zlt");
  EXPECT_EQ(d["plan"]["rounds"][0]["byes"], Json::array({30006}));

  PlayToEnd("cup.zlt");
  if (HasFatalFailure()) return;
  d = Herren("cup.zlt");
  EXPECT_EQ(d["plan"]["rounds"].size(), 3u);
  ExpectSharedRanks(d);
}

TEST_F(Systems, RoundSystemTakesNoLateEntryAndDecidesAWithdrawnEntrysMatches) {
  Profile(0);
  Prepare("cup.zlt", Json::parse(R"({"system": 4, "groupsOrRounds": 9})"), 6, 1);
  const Result start = Op("cup.zlt", {"start", "Herren"});
  ASSERT_EQ(start.code, 0) << start.err;
  Json d = Herren("cup.zlt");
  EXPECT_EQ(d["groupsOrRounds"], 5);  // six entries meet in five rounds
  EXPECT_EQ(d["plan"]["class"], "PlanRunde");
  EXPECT_EQ(d["plan"]["currentRound"], 0);
  ASSERT_EQ(d["plan"]["rounds"].size(), 5u);

  const Result late = Op("cup.zlt", {"new-entry", "Herren", "P7"});
  EXPECT_EQ(late.code, 1);
  EXPECT_EQ(late.err, "No new entry allowed for this discipline\n");

  // Round 1 played; P1 withdraws: each of its open matches goes to its opponent.
  for (std::size_t m = 0; m < 3; ++m)
    for (const char* s : {"1", "2"})
      ASSERT_EQ(Op("cup.zlt", {"set-result", "Herren", "0", Str(m), s, "21:10"}).code, 0);
  d = Herren("cup.zlt");
  EXPECT_EQ(d["plan"]["currentRound"], 1);
  const Result withdrawn = Op("cup.zlt", {"delete-entry", "Herren", "P1"}, {"--answer", "yes"});
  ASSERT_EQ(withdrawn.code, 0) << withdrawn.err;
  d = Herren("cup.zlt");
  EXPECT_EQ(d["entries"].size(), 6u);
  for (std::size_t r = 1; r < 5; ++r) {
    for (const Json& m : d["plan"]["rounds"][r]["matches"]) {
      if (m["home"] != 30001 && m["guest"] != 30001) continue;
      EXPECT_EQ(m["state"], 2);
      EXPECT_NE(Winner(m), 30001);
    }
  }

  PlayToEnd("cup.zlt");
  if (HasFatalFailure()) return;
  d = Herren("cup.zlt");
  EXPECT_EQ(d["plan"]["currentRound"], 4);
  ExpectFieldRounds(d, 5, true);
}

// A result changed in a finished ladder or round system gives the places of the standings with
// that result, as if it had been played so.
TEST_F(Systems, AResultChangedAfterTheEndPlacesTheFieldAgain) {
  Profile(0);
  for (const char* settings :
       {R"({"system": 2, "groupsOrRounds": 3})", R"({"system": 4, "groupsOrRounds": 5})"}) {
    SCOPED_TRACE(settings);
    for (const char* file : {"changed.zlt", "played.zlt"}) {
      Prepare(file, Json::parse(settings), 5);
      ASSERT_EQ(Op(file, {"start", "Herren"}, {"--answer", "yes"}).code, 0);
    }
    PlayToEnd("changed.zlt");
    const std::size_t last = Herren("changed.zlt")["plan"]["rounds"].size() - 1;
    PlayToEnd("played.zlt", {{last, 0}});
    if (HasFatalFailure()) return;

    // The winner changes at once through the result dialog; set by set it could not, as a
    // finished match must keep a finished result.
    const std::string set = last % 2 ? "21:10" : "10:21";
    const Result single = Op("changed.zlt", {"set-result", "Herren", Str(last), "0", "1", set});
    EXPECT_EQ(single.code, 1);
    EXPECT_EQ(single.err, "The result may not be remis\n");
    const Result r = Op("changed.zlt", {"correct", "Herren", Str(last), "0", set, set});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, "");
    const Json changed = Herren("changed.zlt"), played = Herren("played.zlt");
    ASSERT_EQ(changed["plan"]["rounds"], played["plan"]["rounds"]);
    EXPECT_EQ(changed["status"], 2);
    EXPECT_EQ(Places(changed), Places(played));
  }
}

}  // namespace
