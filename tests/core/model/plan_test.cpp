/*
 * Checks the rules for match results, the operations shared by plans and the knockout draw, using
 * tables of cases and trees worked out by hand. Field sets up one Context with one discipline.
 * BareField adds a plan without a system that records the decided matches, while DrawKo builds and
 * draws a real knockout plan. The knockout tests choose the court numbering and add the entries
 * first, then draw, then feed results through Win into the later rounds. Two tests copy the
 * Context's random generator beforehand and replay the choices, so the order and number of random
 * calls are checked too.
 */
#include "model/plan.h"
#include "app/text_ids.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "model/records.h"
#include "model/spiel.h"
#include "sport/sport.h"
#include "systems/plan_ko.h"
#include "systems/systems.h"
#include "test_support.h"

namespace zelta {
namespace {

using test::Context;

constexpr int kBadminton = 0;
constexpr int kSoccer = 2;
constexpr int kTableTennis = 6;

// A plan without a system of its own: the shared machinery as it stands.
class BarePlan : public Plan {
 public:
  using Plan::Plan;
  const char* ClassName() const override { return "Plan"; }
  // The match is noted before the base class acts on it, so the list keeps the order in which
  // decisions arrive, even if the base call were to decide further matches.
  void MatchFinished(Spiel* match) override {
    decided.push_back(match);
    Plan::MatchFinished(match);
  }
  std::vector<Spiel*> decided;
};

// A discipline with one-player entries, each player of its own club unless told otherwise.
struct Field {
  // One set to win and unlimited points mean that a single unequal set decides a match, which is
  // what Win relies on.
  explicit Field(int sport = kBadminton, int system = kElimination) : c(sport) {
    d = c.AddDiszi("Singles");
    d->system = system;
    d->setsToWin = 1;
    d->pointsPerSet = kPointsUnlimited;
  }

  // Separate clubs by default keep club clashes out of the draw, so only tests that pass a shared
  // club see their effect. Seed 0 marks an unseeded entry.
  Meldung* Add(const std::string& name, Verein* club = nullptr, int seed = 0) {
    if (!club) club = c.AddClub("Club " + name);
    Meldung* e = c.AddEntry(d, {c.AddPlayer(name, club)});
    e->seed = seed;
    return e;
  }
  std::vector<Meldung*> AddMany(int n) {
    std::vector<Meldung*> v;
    // Counting from 100 gives names of equal length, so P100, P101 and so on sort as text in the
    // order they were added.
    for (int i = 0; i < n; ++i)
      v.push_back(Add("P" + std::to_string(100 + i)));
    return v;
  }
  // Starts the discipline's elimination plan without the start dialog.
  PlanKo& DrawKo() {
    // The plan is stored in the discipline before it draws, and the status follows afterwards. The
    // cast below holds only while the system is kElimination, the constructor's default.
    d->plan = MakePlan(*d, c.app);
    d->plan->Draw();
    d->status = kRunning;
    return static_cast<PlanKo&>(*d->plan);
  }
  PlanKo& ko() const { return static_cast<PlanKo&>(*d->plan); }
  // The first-round side at position p, counted from 1 as the user sees it.
  Meldung* At(int p) const {
    // Two positions make one match, the odd one being home. Position 5 gives match 2 and home;
    // position 8 gives match 3 and guest.
    Spiel* m = d->plan->round(0)->match(static_cast<std::size_t>((p - 1) / 2));
    return (p - 1) % 2 == 0 ? m->home : m->guest;
  }
  // Writes the first set and reports the match as decided. The match need not have been started:
  // most knockout tests call this on a waiting one. It works on d->plan, so DrawKo must have run.
  void Win(Spiel* m, bool homeWins) {
    m->sets[0][0] = homeWins ? 21 : 10;
    m->sets[0][1] = homeWins ? 10 : 21;
    d->plan->MatchFinished(m);
  }

  Context c;
  Diszi* d;
};

// --- Matches and results ---

TEST(Spiel, ValidateSet) {
  // Expected 0 means the set is accepted. A level score is caught before the points rule: with 3
  // points per set, 2:2 and 3:3 give kMsgNoRemis, while 4:2 gives kMsgIllegalResult. Under the
  // badminton rule for 21 points a set may end 23:21 but not 22:20.
  struct Case {
    int sport, system, points, home, guest, expected;
  };
  const Case cases[] = {
      {kBadminton, kElimination, 15, 0, 0, 0},  // an unplayed set is always accepted
      {kBadminton, kRoundRobin, 15, 5, 5, kMsgNoRemis},
      {kSoccer, kElimination, 99, 5, 5, kMsgNoRemis},  // level sets end no elimination match
      {kSoccer, kPoule, 99, 5, 5, kMsgNoRemis},
      {kSoccer, kMele, 99, 5, 5, kMsgNoRemis},  // played with the pool bracket
      {kSoccer, kRoundRobin, 99, 5, 5, 0},
      {kSoccer, kSwiss, 99, 2, 2, 0},
      {kBadminton, kRoundRobin, 99, 30, 2, 0},
      {kBadminton, kRoundRobin, 99, 7, 7, kMsgNoRemis},
      {kBadminton, kRoundRobin, 3, 3, 2, 0},  // points equal to the sport's sets to win
      {kBadminton, kRoundRobin, 3, 0, 3, 0},
      {kBadminton, kRoundRobin, 3, 4, 2, kMsgIllegalResult},
      {kBadminton, kRoundRobin, 3, 2, 2, kMsgNoRemis},
      {kBadminton, kRoundRobin, 3, 3, 3, kMsgNoRemis},
      {kBadminton, kRoundRobin, 21, 21, 19, 0},  // the sport's own rule
      {kBadminton, kRoundRobin, 21, 23, 21, 0},
      {kBadminton, kRoundRobin, 21, 22, 20, kMsgIllegalResult},
      {kTableTennis, kElimination, 21, 21, 19, 0},
      {kTableTennis, kElimination, 21, 21, 20, kMsgIllegalResult},
  };
  for (const Case& k : cases) {
    // The sport is fixed when the Context is built, so each case needs a fresh one.
    Context c(k.sport);
    Diszi* d = c.AddDiszi("D");
    d->system = k.system;
    d->pointsPerSet = k.points;
    EXPECT_EQ(ValidateSet(*d, k.home, k.guest), k.expected)
        << "sport " << k.sport << " system " << k.system << " points " << k.points << " " << k.home
        << ":" << k.guest;
  }
}

TEST(Spiel, CountsPointsAndWinner) {
  struct Case {
    int sport;
    std::vector<std::pair<int, int>> sets;
    // CountSets adds up the sets and MatchPoints turns that count into the match's score.
    // Badminton's 2:1 in sets becomes 1:0, and an unplayed badminton match counts 0:0 in sets but
    // 1:1 in match points.
    Spiel::Pair count, matchPoints;
    int winner;  // 0 none, 1 home, 2 guest
  };
  const Case cases[] = {
      {kBadminton, {{21, 15}, {15, 21}, {21, 19}}, {2, 1}, {1, 0}, 1},
      {kBadminton, {{15, 21}, {10, 21}}, {0, 2}, {0, 1}, 2},
      {kBadminton, {}, {0, 0}, {1, 1}, 0},
      // Soccer plays one set and allows draws: a won set counts 2, a level one (also 0:0) 1.
      {kSoccer, {{2, 1}}, {2, 0}, {2, 0}, 1},
      {kSoccer, {{0, 0}}, {1, 1}, {1, 1}, 0},
      {kSoccer, {{1, 3}, {5, 0}}, {0, 2}, {0, 2}, 2},  // sets beyond the sport's count are ignored
  };
  for (const Case& k : cases) {
    Context c(k.sport);
    // Empty entries are enough here, because the winner is compared by address.
    Meldung home, guest;
    Spiel m(&home, &guest);
    for (std::size_t i = 0; i < k.sets.size(); ++i) {
      m.sets[i][0] = k.sets[i].first;
      m.sets[i][1] = k.sets[i].second;
    }
    const Sportart& s = c.app.sport();
    EXPECT_EQ(m.CountSets(s), k.count) << "sport " << k.sport;
    EXPECT_EQ(m.MatchPoints(s), k.matchPoints) << "sport " << k.sport;
    EXPECT_EQ(m.Winner(s), k.winner == 0 ? nullptr : k.winner == 1 ? &home : &guest);
  }
}

TEST(Spiel, WinPointsFollowTheDiscipline) {
  Context c(kSoccer);
  Diszi* d = c.AddDiszi("D");
  Spiel m;
  m.sets[0][0] = 3;
  // The 3 is not the three goals scored: the same 3:0 set brings 1 point once onePointPerMatch is
  // on.
  EXPECT_EQ(m.WinPoints(*d), (Spiel::Pair{3, 0}));  // the sport's points per win
  d->onePointPerMatch = 1;
  EXPECT_EQ(m.WinPoints(*d), (Spiel::Pair{1, 0}));
  // The set is now level at 3:3 and each side gets one point, with onePointPerMatch still switched
  // on.
  m.sets[0][1] = 3;
  EXPECT_EQ(m.WinPoints(*d), (Spiel::Pair{1, 1}));
}

TEST(Spiel, ResultText) {
  Spiel m;
  // The pair holds the result as seen from home and from guest. Without a played set the text is
  // 0:0 and not empty.
  EXPECT_EQ(m.ResultText(false), (std::pair<std::string, std::string>{"0:0", "0:0"}));
  const int sets[3][2] = {{21, 15}, {15, 21}, {21, 19}};
  for (int i = 0; i < 3; ++i) {
    m.sets[i][0] = sets[i][0];
    m.sets[i][1] = sets[i][1];
  }
  EXPECT_EQ(m.ResultText(false),
            (std::pair<std::string, std::string>{"21:15 15:21 21:19", "15:21 21:15 19:21"}));
  // With true the sets are separated by line breaks instead of spaces.
  EXPECT_EQ(m.ResultText(true).first, "21:15\n15:21\n21:19");
  // The first unplayed set ends the text, also when a later one holds points.
  m.sets[1][0] = m.sets[1][1] = 0;
  EXPECT_EQ(m.ResultText(false).first, "21:15");
}

TEST(Spiel, WaitingMinutes) {
  Field f;
  Meldung* a = f.Add("A");
  Meldung* b = f.Add("B");
  const std::int64_t now = f.c.clock.now;
  // A ended 10 minutes and 59 seconds ago, which counts as 10 because minutes are rounded down. B
  // has rested for 25 minutes, but the match can be no more rested than its most recently active
  // player.
  a->players()[0]->lastEnd = now - 10 * 60 - 59;
  b->players()[0]->lastEnd = now - 25 * 60;
  Spiel m(a, b);
  EXPECT_EQ(m.WaitingMinutes(now), 10);  // from the later of the two ends
  // The start is put three minutes back, so the answer switches from the players' last end to the
  // match's own start time.
  m.StartStop(0, now - 3 * 60);
  EXPECT_EQ(m.WaitingMinutes(now), 3);  // a running match counts from its start
}

TEST(Spiel, FinishDecidesMatchesWithoutPlay) {
  enum Kind { kNone, kByeSide, kWithdrawn, kEntry };
  // The sets a match shows after Finish when it held 21:15 before. A side that cannot play loses
  // 0:1 or 1:0 to a real entry, and if neither side can play, home is given the 1:0.
  struct Case {
    Kind home, guest;
    int homeSet, guestSet;
  };
  const Case cases[] = {
      {kEntry, kByeSide, 1, 0},   {kByeSide, kEntry, 0, 1},       {kWithdrawn, kEntry, 0, 1},
      {kEntry, kWithdrawn, 1, 0}, {kWithdrawn, kWithdrawn, 1, 0}, {kByeSide, kByeSide, 1, 0},
      {kNone, kEntry, 0, 1},      {kEntry, kEntry, 21, 15},  // played: the sets stay
  };
  for (const Case& k : cases) {
    Field f;
    auto side = [&](Kind kind, const std::string& name) -> Meldung* {
      switch (kind) {
        case kNone:
          return nullptr;
        case kByeSide:
          return &f.c.app.FreilosMeldung();
        case kWithdrawn: {
          Meldung* e = f.Add(name);
          e->withdrawn = 1;
          return e;
        }
        default:
          return f.Add(name);
      }
    };
    Spiel m(side(k.home, "H"), side(k.guest, "G"));
    m.sets[0][0] = 21;
    m.sets[0][1] = 15;
    // A third set is filled in as well, to show that a decision without play clears the later sets
    // and not just the first. A match between two real entries keeps its 7.
    m.sets[2][0] = 7;
    m.Finish(f.c.clock.now);
    EXPECT_EQ(m.state, kMatchFinished);
    EXPECT_EQ(m.sets[0][0], k.homeSet) << k.home << " vs " << k.guest;
    EXPECT_EQ(m.sets[0][1], k.guestSet) << k.home << " vs " << k.guest;
    EXPECT_EQ(m.sets[2][0], k.home == kEntry && k.guest == kEntry ? 7 : 0);
  }
}

TEST(Spiel, FinishFreesOnlyPlayersOfARunningMatchAndStampsTheirEnd) {
  Field f;
  Meldung* a = f.Add("A");
  Meldung* b = f.Add("B");
  Spieler* pa = a->players()[0];
  Spiel m(a, b);
  // Starting on a real court, here 3, marks the players busy. Court 0 would leave them free.
  m.StartStop(3, f.c.clock.now - 600);
  EXPECT_EQ(pa->free, 0);
  // The clock moves on so that the stamped end can be told apart from the time at which the match
  // was started.
  f.c.clock.now += 60;
  m.Finish(f.c.clock.now);
  EXPECT_EQ(pa->free, 1);
  EXPECT_EQ(pa->lastEnd, f.c.clock.now);
  // Decided again after a correction while A plays elsewhere: A stays busy.
  pa->free = 0;
  m.Finish(f.c.clock.now);
  EXPECT_EQ(pa->free, 0);
}

TEST(Spiel, StartingWithoutCourtLeavesPlayersFree) {
  Field f;
  Spiel m(f.Add("A"), f.Add("B"));
  // StartStop is a toggle: the first call starts the waiting match, and the second takes it back
  // to waiting and clears its start time.
  m.StartStop(0, f.c.clock.now);
  EXPECT_EQ(m.state, kMatchRunning);
  EXPECT_EQ(m.home->players()[0]->free, 1);
  m.StartStop(0, f.c.clock.now);
  EXPECT_EQ(m.state, kWaiting);
  EXPECT_EQ(m.startTime, 0);
}

TEST(Spiel, ParseSetTextReadsTwoWholeNumbersAroundTheColon) {
  // Spaces may stand around a number but not inside it: " 15 : 03 " is 15 and 3, while "1 5:3"
  // fails. A tab is not accepted as a space, signs are refused, and 99999999999, which is too
  // large for a 32-bit int, fails instead of wrapping round.
  struct Case {
    std::string text;
    bool ok;
    int home, guest;
  };
  // A cell's masked editor hands over "15:3" for a set typed as 15, colon, 3.
  const Case cases[] = {
      {"15:3", true, 15, 3},          {"21:5", true, 21, 5},  {"8:15", true, 8, 15},
      {" 15 : 03 ", true, 15, 3},     {"08:15", true, 8, 15}, {"15: 3", true, 15, 3},
      {" 5:3", true, 5, 3},           {"0:0", true, 0, 0},    {"100:2", true, 100, 2},
      {"15:", false, 0, 0},           {":3", false, 0, 0},    {"1 5:3", false, 0, 0},
      {"15-3", false, 0, 0},          {"", false, 0, 0},      {" : ", false, 0, 0},
      {"ab:cd", false, 0, 0},         {"2a:15", false, 0, 0}, {"15:3:1", false, 0, 0},
      {"-1:5", false, 0, 0},          {"+1:5", false, 0, 0},  {"15:\t3", false, 0, 0},
      {"99999999999:1", false, 0, 0},
  };
  for (const Case& k : cases) {
    // Both outputs start at -1 to prove that a failed parse leaves them untouched, even where the
    // first number could be read, as in "15:".
    int h = -1, g = -1;
    EXPECT_EQ(ParseSetText(k.text, h, g), k.ok) << "'" << k.text << "'";
    EXPECT_EQ(h, k.ok ? k.home : -1) << "'" << k.text << "'";
    EXPECT_EQ(g, k.ok ? k.guest : -1) << "'" << k.text << "'";
  }
}

TEST(Spiel, JudgeResultFinishesOnlyAPossibleResult) {
  using S = ResultState;
  // Open means that more sets could still end the match, Impossible that the sets contradict the
  // format. With two sets to win, 1:0 is Open and a third won set after 2:0 is Impossible. An Open
  // result carries a message too: kMsgNoRemis when the sets stand level, as at 1:1, and
  // kMsgIllegalResult otherwise. Two won sets after an empty first one do not finish the match.
  struct Case {
    const char* what;
    int sport, system, setsToWin;
    std::vector<std::pair<int, int>> sets;
    ResultState state;
    int message;
  };
  const Case cases[] = {
      {"2:0", kBadminton, kElimination, 2, {{15, 10}, {15, 10}}, S::Finished, 0},
      {"2:1", kBadminton, kElimination, 2, {{15, 10}, {10, 15}, {15, 3}}, S::Finished, 0},
      {"1:2", kBadminton, kRoundRobin, 2, {{15, 10}, {10, 15}, {3, 15}}, S::Finished, 0},
      {"one set", kBadminton, kRoundRobin, 1, {{3, 15}}, S::Finished, 0},
      {"3:0 in best of three",
       kBadminton,
       kElimination,
       2,
       {{15, 10}, {15, 10}, {15, 10}},
       S::Impossible,
       kMsgIllegalResult},
      {"a set the discipline does not play",
       kBadminton,
       kRoundRobin,
       1,
       {{15, 10}, {0, 0}, {0, 0}, {4, 0}},
       S::Impossible,
       kMsgIllegalResult},
      {"1:0 in best of three", kBadminton, kElimination, 2, {{15, 10}}, S::Open, kMsgIllegalResult},
      {"1:1", kBadminton, kRoundRobin, 2, {{3, 15}, {15, 3}}, S::Open, kMsgNoRemis},
      {"nothing typed", kBadminton, kRoundRobin, 2, {}, S::Open, kMsgNoRemis},
      {"sets 2 and 3 with set 1 empty",
       kBadminton,
       kElimination,
       2,
       {{0, 0}, {15, 10}, {15, 10}},
       S::Open,
       kMsgIllegalResult},
      {"2:1 of 3 sets to win, still open",
       kTableTennis,
       kElimination,
       3,
       {{21, 10}, {10, 21}, {21, 10}},
       S::Open,
       kMsgIllegalResult},
      {"3:2",
       kTableTennis,
       kElimination,
       3,
       {{21, 10}, {10, 21}, {21, 10}, {10, 21}, {21, 19}},
       S::Finished,
       0},
      {"3:0 and a fourth set",
       kTableTennis,
       kElimination,
       3,
       {{21, 10}, {21, 10}, {21, 10}, {10, 21}},
       S::Impossible,
       kMsgIllegalResult},
      {"soccer draw in a round robin", kSoccer, kRoundRobin, 1, {{2, 2}}, S::Finished, 0},
      {"soccer 0:0 in a round robin", kSoccer, kRoundRobin, 1, {}, S::Finished, 0},
      {"soccer draw in a Swiss ladder", kSoccer, kSwiss, 1, {{1, 1}}, S::Finished, 0},
      {"soccer draw in an elimination",
       kSoccer,
       kElimination,
       1,
       {{2, 2}},
       S::Impossible,
       kMsgNoRemis},
      {"soccer draw in a poule", kSoccer, kPoule, 1, {{0, 0}}, S::Impossible, kMsgNoRemis},
      {"soccer win", kSoccer, kElimination, 1, {{3, 2}}, S::Finished, 0},
  };
  for (const Case& k : cases) {
    Context c(k.sport);
    Diszi* d = c.AddDiszi("D");
    d->system = k.system;
    d->setsToWin = k.setsToWin;
    // Rows that a case does not list stay 0:0, which reads as unplayed. For soccer that is a real
    // result: no listed set means a finished 0:0 draw in a round robin.
    int sets[5][2] = {};
    for (std::size_t i = 0; i < k.sets.size(); ++i) {
      sets[i][0] = k.sets[i].first;
      sets[i][1] = k.sets[i].second;
    }
    const ResultJudgement j = JudgeResult(*d, sets);
    EXPECT_EQ(j.state, k.state) << k.what;
    EXPECT_EQ(j.message, k.message) << k.what;
  }
}

TEST(Spiel, CheckResultValidatesThePlayedSetsAndWantsAFinishedResult) {
  Context c(kBadminton);
  Diszi* d = c.AddDiszi("D");
  d->system = kElimination;
  d->pointsPerSet = 15;
  d->setsToWin = 1;
  // The same array is edited from step to step, so each expectation depends on all the changes
  // above it.
  int v[5][2] = {{15, 10}, {0, 0}, {0, 0}, {0, 0}, {0, 0}};
  EXPECT_EQ(CheckResult(*d, v), std::nullopt);
  // The level 5:5 brings kMsgIllegalResult and not kMsgNoRemis, because the complaint is about the
  // surplus set itself and not about its score.
  v[1][0] = v[1][1] = 5;  // set 2 is not played with one set to win
  EXPECT_EQ(CheckResult(*d, v), Refuse(kMsgIllegalResult));
  v[1][0] = v[1][1] = 0;
  v[0][1] = 15;
  EXPECT_EQ(CheckResult(*d, v), Refuse(kMsgNoRemis));
  v[0][1] = 10;
  d->setsToWin = 2;
  EXPECT_EQ(CheckResult(*d, v), Refuse(kMsgIllegalResult));  // 1:0 does not end a best of three
  v[1][0] = 10;
  v[1][1] = 15;
  EXPECT_EQ(CheckResult(*d, v), Refuse(kMsgNoRemis));  // nor does 1:1
  // 14:13 would give home its second set, but with 15 points per set nobody has reached the end of
  // it. Raising home to 15 below makes the match a valid 2:1.
  v[2][0] = 14;
  v[2][1] = 13;
  EXPECT_EQ(CheckResult(*d, v), Refuse(kMsgIllegalResult));  // an illegal set 3
  v[2][0] = 15;
  EXPECT_EQ(CheckResult(*d, v), std::nullopt);
  // The range check comes first: set 5 is not played in a best of three, yet the message names the
  // limits 0 and 99 instead of the surplus set.
  v[4][1] = 100;
  EXPECT_EQ(CheckResult(*d, v), Refuse(kMsgWholeNumber, {"0", "99"}));
}

// --- Rounds and the shared plan operations ---

struct BareField : Field {
  // The base is built first, so d and c.app exist when the plan takes them, and the plan is
  // destroyed before they are. It is not stored in d->plan, so At, ko and Win, which go through
  // d->plan, must not be used here.
  explicit BareField(int system = kElimination) : Field(kBadminton, system), plan(*d, c.app) {}
  BarePlan plan;
};

TEST(Plan, UpdateMatch) {
  struct Case {
    const char* what;
    // 0 plays without court numbers, 1 hands courts out automatically and 2 leaves them to the
    // leader. UpdateMatch starts a match under 0 alone; under 1 a playable match waits for
    // AssignCourts.
    int numbering;
    int state;  // before
    int sides;  // 0 none missing, 1 guest missing, 2 guest is the bye, 3 guest withdrawn
    int stateAfter;
    bool decided;
  };
  const Case cases[] = {
      {"starts without court numbers", 0, kWaiting, 0, kMatchRunning, false},
      {"keeps running", 0, kMatchRunning, 0, kMatchRunning, false},
      {"waits for the leader", 2, kWaiting, 0, kWaiting, false},
      {"waits automatically numbered", 1, kWaiting, 0, kWaiting, false},
      {"needs both sides", 0, kWaiting, 1, kWaiting, false},
      {"bye decides", 2, kWaiting, 2, kMatchFinished, true},
      {"withdrawal decides", 0, kMatchRunning, 3, kMatchFinished, true},
      {"finished is decided again", 0, kMatchFinished, 0, kMatchFinished, true},
  };
  for (const Case& k : cases) {
    BareField f;
    f.c.app.SetCourtNumbering(k.numbering);
    Meldung* guest = k.sides == 1 ? nullptr : k.sides == 2 ? &f.c.app.FreilosMeldung() : f.Add("G");
    if (k.sides == 3) guest->withdrawn = 1;
    Spiel m(f.Add("H"), guest);
    m.state = k.state;
    // The start of 1000 is a marker: if UpdateMatch started a running match afresh, the clock's
    // time would replace it.
    m.startTime = k.state == kMatchRunning ? 1000 : 0;
    f.plan.UpdateMatch(&m);
    EXPECT_EQ(m.state, k.stateAfter) << k.what;
    // The recording plan shows whether UpdateMatch went through MatchFinished, which the state
    // alone cannot tell for a match that was finished before.
    EXPECT_EQ(f.plan.decided.size(), k.decided ? 1u : 0u) << k.what;
    EXPECT_EQ(m.court, 0) << k.what;
    if (k.state == kMatchRunning && !k.decided) {
      EXPECT_EQ(m.startTime, 1000) << k.what;
    }
  }
}

TEST(Plan, SetSideOfARunningMatchTakesItOffItsCourt) {
  BareField f;
  Meldung* a = f.Add("A");
  Meldung* b = f.Add("B");
  Meldung* c = f.Add("C");
  Spiel m(a, b);
  m.StartStop(3, f.c.clock.now);
  m.sets[0][0] = 21;
  m.sets[0][1] = 17;
  f.plan.SetSide(&m, true, a);  // the same entry: nothing happens
  EXPECT_EQ(m.state, kMatchRunning);
  // Replacing one side ends the running pairing as a whole. The match goes back to waiting and
  // gives up court 3, and B is freed as well although B keeps its place in the match.
  f.plan.SetSide(&m, true, c);
  EXPECT_EQ(m.home, c);
  EXPECT_EQ(m.state, kWaiting);
  EXPECT_EQ(m.court, 0);
  EXPECT_EQ(a->players()[0]->free, 1);
  EXPECT_EQ(b->players()[0]->free, 1);
  EXPECT_EQ(m.sets[0][0], 0) << "the old pairing's sets are dropped";
  // A finished match keeps its result for the side that takes the slot.
  m.sets[0][0] = 21;
  m.state = kMatchFinished;
  f.plan.SetSide(&m, true, a);
  EXPECT_EQ(m.home, a);
  EXPECT_EQ(m.sets[0][0], 21);
  EXPECT_EQ(m.state, kMatchFinished);
}

// Gives the first `playable` matches of the round two entries each.
void FillRound(Field& f, Runde& round, int playable) {
  // Matches from index playable onwards keep their empty sides and so cannot be started. The count
  // must not exceed the number of matches in the round.
  for (int i = 0; i < playable; ++i) {
    round.match(static_cast<std::size_t>(i))->home = f.Add("H" + std::to_string(i));
    round.match(static_cast<std::size_t>(i))->guest = f.Add("G" + std::to_string(i));
  }
}

TEST(Plan, AssignCourtsWithoutNumbersStartsEveryPlayableMatchWithoutCourt) {
  BareField f;
  f.c.app.SetCourtNumbering(0);
  Runde round(4);
  FillRound(f, round, 2);
  // A decided bye match has both sides filled too, so it shows that the state is respected and not
  // just the presence of two sides.
  round.match(2)->home = f.Add("X");
  round.match(2)->guest = &f.c.app.FreilosMeldung();
  round.match(2)->state = kMatchFinished;
  f.plan.AssignCourts(&round);
  for (int i : {0, 1}) {
    EXPECT_EQ(round.match(static_cast<std::size_t>(i))->state, kMatchRunning);
    EXPECT_EQ(round.match(static_cast<std::size_t>(i))->court, 0);
  }
  EXPECT_EQ(round.match(2)->state, kMatchFinished);
  EXPECT_EQ(round.match(3)->state, kWaiting);  // no sides yet
}

TEST(Plan, AssignCourtsAutomaticallyDrawsFromAPoolLimitedByTheRound) {
  struct Case {
    // first and last are the discipline's court range, both inclusive. The pool starts at first
    // and holds as many courts as the range offers, but no more than the round has matches: courts
    // 3 to 10 with four matches give 3, 4, 5 and 6.
    int matches, playable, first, last;
    std::vector<int> pool;  // the courts that may be drawn
    int started;
  };
  const Case cases[] = {
      {2, 2, 3, 10, {3, 4}, 2},        // eight courts, two matches: the first two courts
      {4, 2, 3, 10, {3, 4, 5, 6}, 2},  // finished bye matches count for the pool
      {10, 10, 1, 3, {1, 2, 3}, 3},    // three courts for ten matches
      {3, 3, 5, 4, {}, 0},             // an empty court range starts nothing
  };
  for (const Case& k : cases) {
    BareField f;
    f.c.app.SetCourtNumbering(1);
    f.d->firstCourt = k.first;
    f.d->lastCourt = k.last;
    Runde round(k.matches);
    FillRound(f, round, k.playable);
    for (int i = k.playable; i < k.matches; ++i) {
      round.match(static_cast<std::size_t>(i))->home = f.Add("B" + std::to_string(i));
      round.match(static_cast<std::size_t>(i))->guest = &f.c.app.FreilosMeldung();
      round.match(static_cast<std::size_t>(i))->state = kMatchFinished;
    }
    // The courts the generator gives, worked out on a copy of it.
    Random copy = f.c.random;
    std::vector<int> pool = k.pool, expected;
    // Drawing ends when the courts run out, as with three courts for ten matches, or when every
    // playable match has one.
    while (!pool.empty() && static_cast<int>(expected.size()) < k.playable) {
      // The drawn court is overwritten by the last one, so the pool's order changes. From {3, 4,
      // 5, 6} an index of 0 takes 3 and leaves {6, 4, 5}, and another 0 then takes 6. The plan has
      // to remove courts in this same way, or the later draws differ from those expected here.
      const std::size_t r = static_cast<std::size_t>(copy.NextRandom()) % pool.size();
      expected.push_back(pool[r]);
      pool[r] = pool.back();
      pool.pop_back();
    }
    f.plan.AssignCourts(&round);
    std::vector<int> courts;
    for (int i = 0; i < k.playable; ++i) {
      const Spiel* m = round.match(static_cast<std::size_t>(i));
      // Courts go to the matches in round order, so when they run short it is the later matches
      // that wait.
      if (i < k.started) {
        EXPECT_EQ(m->state, kMatchRunning);
        EXPECT_EQ(m->home->players()[0]->free, 0);
        courts.push_back(m->court);
      } else {
        EXPECT_EQ(m->state, kWaiting) << "match " << i;
      }
    }
    EXPECT_EQ(courts, expected);
    // No court may be given to two matches at once.
    EXPECT_EQ(std::set<int>(courts.begin(), courts.end()).size(), courts.size());
    EXPECT_EQ(f.c.random.state(), copy.state()) << "no more random numbers than courts";
  }
}

TEST(Plan, AssignCourtsByTheLeaderStartsNothing) {
  BareField f;
  f.c.app.SetCourtNumbering(2);
  Runde round(2);
  // Both matches are playable, so it is the court numbering and not a missing side that keeps them
  // waiting.
  FillRound(f, round, 2);
  f.plan.AssignCourts(&round);
  EXPECT_EQ(round.match(0)->state, kWaiting);
  EXPECT_EQ(round.match(1)->state, kWaiting);
}

TEST(Plan, StampPlayersStampsActivePlayersOnly) {
  BareField f;
  Meldung* a = f.Add("A");
  Meldung* b = f.Add("B");
  b->players()[0]->active = 0;
  f.plan.StampPlayers();
  // Stamping gives an active player a last end of now, from which waiting times are counted. The
  // inactive one keeps 0.
  EXPECT_EQ(a->players()[0]->lastEnd, f.c.clock.now);
  EXPECT_EQ(b->players()[0]->lastEnd, 0);
}

TEST(Plan, GroupNumber) {
  BareField elimination;
  elimination.plan.rounds.push_back(std::make_unique<Runde>(1));
  Spiel* m = elimination.plan.round(0)->match(0);
  // An elimination has no groups, so a match found in its rounds gets 0, and that answer is cached
  // in the match.
  EXPECT_EQ(elimination.plan.GroupNumber(m), 0);
  EXPECT_EQ(m->groupCache, 0);

  BareField groups(kRoundRobin);
  groups.plan.rounds.push_back(std::make_unique<Runde>(2));
  groups.plan.rounds.push_back(std::make_unique<Runde>(2));
  Spiel* second = groups.plan.round(1)->match(1);
  // In a round robin each element of rounds stands for a group, counted from 1: the match in the
  // round at index 1 belongs to group 2.
  EXPECT_EQ(groups.plan.GroupNumber(second), 2);
  EXPECT_EQ(second->groupCache, 2);
  Spiel stray;
  EXPECT_EQ(groups.plan.GroupNumber(&stray), kNoGroup);
  EXPECT_EQ(stray.groupCache, kNoGroup);  // not stored: it may join a group later
}

TEST(PlanKo, CollectMatches) {
  Field f;
  // With courts left to the leader the draw starts nothing, so the test alone decides which
  // matches run.
  f.c.app.SetCourtNumbering(2);
  f.AddMany(8);
  PlanKo& plan = f.DrawKo();
  Runde* first = plan.round(0);
  first->match(3)->StartStop(4, f.c.clock.now);
  first->match(2)->home->players()[0]->free = 0;  // on a court of another discipline
  // These two wins fill both sides of the first match of round 2, while two first-round matches
  // stay undecided.
  f.Win(first->match(0), true);
  f.Win(first->match(1), false);
  Spiel* next = plan.round(1)->match(0);
  ASSERT_TRUE(next->HasBothSides());

  MatchLists shown;
  plan.CollectMatches(false, shown);
  // BelegtListe takes running matches, BlockiertListe those with a player who is busy elsewhere,
  // and BereitListe those that could start now. The two decided matches appear in none of them.
  EXPECT_EQ(shown.BelegtListe, (std::vector<Spiel*>{first->match(3)}));
  EXPECT_EQ(shown.BlockiertListe, (std::vector<Spiel*>{first->match(2)}));
  EXPECT_TRUE(shown.BereitListe.empty());  // round 2 waits for the first round's view

  MatchLists all;
  // With true the later rounds count as well, so the round 2 match that was held back now shows up
  // as ready.
  plan.CollectMatches(true, all);
  EXPECT_EQ(all.BelegtListe, shown.BelegtListe);
  EXPECT_EQ(all.BereitListe, (std::vector<Spiel*>{next}));
  EXPECT_EQ(all.BlockiertListe, shown.BlockiertListe);

  // A running match in a later round is listed as running in any case.
  next->StartStop(1, f.c.clock.now);
  MatchLists again;
  plan.CollectMatches(false, again);
  EXPECT_EQ(again.BelegtListe, (std::vector<Spiel*>{first->match(3), next}));
}

// --- The knockout draw ---

TEST(PlanKo, SeedAndByeTableRows) {
  // Index i describes position i + 1. seedAt names the seed placed there, and byeAt the rank of
  // the bye, with 0 for none. In the badminton table for 8, byes 1, 2 and 3 stand at positions 2,
  // 7 and 5, opposite seeds 1, 2 and 3. A table has one bye less than it has matches.
  struct Case {
    int sport, n;
    std::vector<int> seeds, byes;
  };
  const Case cases[] = {
      {kBadminton, 2, {1, 2}, {0, 0}},
      {kBadminton, 4, {1, 4, 3, 2}, {0, 1, 0, 0}},
      {kBadminton, 8, {1, 8, 4, 5, 6, 3, 7, 2}, {0, 1, 0, 0, 3, 0, 2, 0}},
      {kBadminton,
       16,
       {1, 16, 8, 9, 4, 13, 5, 12, 11, 6, 14, 3, 10, 7, 15, 2},
       {0, 1, 0, 0, 0, 4, 0, 5, 6, 0, 3, 0, 7, 0, 2, 0}},
      {kTableTennis, 4, {1, 3, 4, 2}, {0, 1, 0, 0}},
      {kTableTennis, 8, {1, 5, 6, 3, 4, 7, 8, 2}, {0, 1, 3, 0, 0, 0, 2, 0}},
  };
  for (const Case& k : cases) {
    Context c(k.sport);
    const SetzFreilosTabelle table(c.app.sport(), k.n);
    EXPECT_EQ(table.seedAt, k.seeds) << k.sport << "/" << k.n;
    EXPECT_EQ(table.byeAt, k.byes) << k.sport << "/" << k.n;
  }
}

TEST(PlanKo, KoTreeSize) {
  // The size is the smallest power of two that holds all entries, but never below 2: 5 entries
  // need 8 places and 9 need 16, while 0 and 1 still get 2.
  const std::pair<int, int> cases[] = {{0, 2}, {1, 2}, {2, 2},  {3, 4},   {4, 4},
                                       {5, 8}, {8, 8}, {9, 16}, {17, 32}, {64, 64}};
  for (auto [entries, size] : cases)
    EXPECT_EQ(KoTreeSize(entries), size) << entries;
}

TEST(PlanKo, CheckSeedTable) {
  // A refusal names the row, counted from 1. In a table of 4, numbers above 4 or below 0 are
  // refused. A bye number may occur once, except 0, and the first row whose number recurs is
  // reported: {3, 1, 1, 3} names row 1 because of the two 3s, although the 1s stand closer
  // together.
  struct Case {
    std::vector<int> seeds, byes;
    Check expected;
  };
  const Case cases[] = {
      {{1, 4, 3, 2}, {0, 1, 0, 0}, std::nullopt},
      {{1, 1, 1, 1}, {0, 0, 0, 0}, std::nullopt},  // seeds may repeat
      {{1, 5, 3, 2}, {0, 1, 0, 0}, Refuse(kMsgIllegalSeed, {"2"})},
      {{1, 4, 3, -1}, {0, 1, 0, 0}, Refuse(kMsgIllegalSeed, {"4"})},
      {{1, 4, 3, 2}, {0, 0, 9, 0}, Refuse(kMsgIllegalBye, {"3"})},
      {{1, 4, 3, 2}, {0, 9, 0, 0}, Refuse(kMsgIllegalBye, {"2"})},
      {{1, 4, 3, 9}, {0, 9, 0, 0}, Refuse(kMsgIllegalBye, {"2"})},  // row by row from the top
      {{1, 4, 3, 2}, {0, 2, 1, 2}, Refuse(kMsgIllegalBye, {"2"})},  // the first of a repeated bye
      {{1, 4, 3, 2}, {3, 1, 1, 3}, Refuse(kMsgIllegalBye, {"1"})},
      {{1, 4, 3, 2}, {1, 2, 3, 4}, std::nullopt},
  };
  for (const Case& k : cases)
    EXPECT_EQ(CheckSeedTable(4, k.seeds, k.byes), k.expected);
}

TEST(PlanKo, FiveEntriesGetByesOppositeTheFirstThreeSeeds) {
  Field f;
  f.c.app.SetCourtNumbering(2);
  Meldung* s1 = f.Add("S1", nullptr, 1);
  Meldung* s2 = f.Add("S2", nullptr, 2);
  Meldung* s3 = f.Add("S3", nullptr, 3);
  f.AddMany(2);
  // Five entries in a tree of 8 leave three places free, so exactly the byes ranked 1 to 3 are
  // used.
  PlanKo& plan = f.DrawKo();
  EXPECT_EQ(plan.treeSize, 8);
  // There is one bye entry for the whole program, so the same pointer is expected at all three
  // positions.
  Meldung* bye = &f.c.app.FreilosMeldung();
  EXPECT_EQ(f.At(1), s1);
  EXPECT_EQ(f.At(2), bye);
  EXPECT_EQ(f.At(8), s2);
  EXPECT_EQ(f.At(7), bye);
  EXPECT_EQ(f.At(6), s3);
  EXPECT_EQ(f.At(5), bye);
}

TEST(PlanKo, EqualSeedsShareConsecutivePositionsAndGapsClose) {
  struct Case {
    int entries;
    std::vector<int> seeds;                   // of the first entries; the others are unseeded
    std::vector<std::vector<int>> positions;  // per entry: the positions it may take
  };
  const Case cases[] = {
      {6, {1, 1, 2}, {{1, 8}, {1, 8}, {6}}},  // seed 2 takes the third seed position
      {8, {1, 3, 7}, {{1}, {8}, {6}}},        // gaps in the seed numbers close up
      {3, {1}, {{1}}},
  };
  for (const Case& k : cases) {
    // The set gathers names over twelve generator seeds. It must end up with two, so each of the
    // equally seeded entries has to take position 1 at least once.
    std::set<std::string> orders;  // who took position 1
    for (std::uint32_t seed = 1; seed <= 12; ++seed) {
      Field f;
      f.c.app.SetCourtNumbering(2);
      // The generator is set before the draw, which makes each round of this loop repeatable.
      f.c.random.Seed(seed);
      std::vector<Meldung*> seeded;
      for (std::size_t i = 0; i < k.seeds.size(); ++i)
        seeded.push_back(f.Add("S" + std::to_string(i), nullptr, k.seeds[i]));
      f.AddMany(k.entries - static_cast<int>(k.seeds.size()));
      f.DrawKo();
      for (std::size_t i = 0; i < seeded.size(); ++i) {
        bool found = false;
        for (int p : k.positions[i])
          found = found || f.At(p) == seeded[i];
        EXPECT_TRUE(found) << "entry " << i << " with seed " << k.seeds[i];
      }
      orders.insert(f.At(1)->name);
    }
    // Only the case with two entries seeded 1 leaves the first position to chance; in the others
    // it is fixed.
    if (k.seeds.size() > 1 && k.seeds[0] == k.seeds[1]) {
      EXPECT_EQ(orders.size(), 2u) << "equal seeds take their positions in random order";
    }
  }
}

TEST(PlanKo, TableTennisSeedsThreeAndFourStandInTheMiddle) {
  for (auto [sport, third, fourth] :
       {std::tuple{kTableTennis, 8, 9}, std::tuple{kBadminton, 12, 5}}) {
    Field f(sport);
    f.c.app.SetCourtNumbering(2);
    std::vector<Meldung*> seeded;
    for (int s = 1; s <= 4; ++s)
      seeded.push_back(f.Add("S" + std::to_string(s), nullptr, s));
    // Sixteen entries fill the tree without byes, and the four different seeds leave nothing to
    // chance in their placing. Table tennis puts seed 3 into the upper half with seed 1, badminton
    // into the lower half with seed 2.
    f.AddMany(12);
    f.DrawKo();
    EXPECT_EQ(f.At(1), seeded[0]);
    EXPECT_EQ(f.At(16), seeded[1]);
    EXPECT_EQ(f.At(third), seeded[2]) << sport;
    EXPECT_EQ(f.At(fourth), seeded[3]) << sport;
  }
}

TEST(PlanKo, UnseededPlacementAvoidsClubMatesTakingTheFirstBestFromTheShuffledList) {
  for (std::uint32_t seed = 1; seed <= 20; ++seed) {
    Field f;
    f.c.app.SetCourtNumbering(2);
    f.c.random.Seed(seed);
    Verein* red = f.c.AddClub("Red");
    Verein* blue = f.c.AddClub("Blue");
    // Six entries of two clubs in an 8-tree: byes at positions 2 and 7.
    for (int i = 0; i < 4; ++i)
      f.Add("R" + std::to_string(i), red);
    for (int i = 0; i < 2; ++i)
      f.Add("B" + std::to_string(i), blue);

    // The expected tree from the same generator: the shuffled list, home from its head,
    // guest the first entry with the fewest clashes.
    Random copy = f.c.random;
    // The list has to start in the discipline's entry order, because the same random numbers
    // applied to another order would shuffle it differently.
    std::vector<Meldung*> list(f.d->entries.begin(), f.d->entries.end());
    ShuffleList(copy, list);
    Meldung* bye = &f.c.app.FreilosMeldung();
    std::vector<Meldung*> expected(8, nullptr);
    expected[1] = expected[6] = bye;
    // The pairs are filled from the top, home before guest, since the guest is chosen to suit the
    // home side. In the last pair home is already the bye, so only its guest is picked.
    for (std::size_t p = 0; p < 8; p += 2) {
      if (!expected[p]) {
        expected[p] = list.front();
        list.erase(list.begin());
      }
      if (!expected[p + 1]) {
        // The strict comparison keeps the earliest of equally good entries. Accepting equal ones
        // as well would take the last and give a different tree.
        std::size_t best = 0;
        for (std::size_t i = 1; i < list.size(); ++i)
          if (ClubClash(expected[p], list[i]) < ClubClash(expected[p], list[best])) best = i;
        expected[p + 1] = list[best];
        list.erase(list.begin() + static_cast<long>(best));
      }
    }
    f.DrawKo();
    std::vector<Meldung*> drawn;
    for (int p = 1; p <= 8; ++p)
      drawn.push_back(f.At(p));
    EXPECT_EQ(drawn, expected) << "seed " << seed;
    // The two blue entries always find a red opponent where one plays at all.
    for (const auto& m : f.d->plan->round(0)->matches)
      if (!m->home->isBye && !m->guest->isBye && m->home->name[0] == 'B') {
        EXPECT_EQ(m->guest->name[0], 'R');
      }
  }
}

// --- Late entries and withdrawals ---

Meldung* NewEntry(Field& f, const std::string& name) {
  // The new entry is not yet in the discipline's list. The tests add it there themselves once
  // AddEntry has returned 1, and delete it when the answer was 0.
  auto* e = new Meldung(f.d);
  e->LinkPlayer(f.c.AddPlayer(name, f.c.AddClub("Club " + name)));
  e->EntryName();
  return e;
}

TEST(PlanKo, AddEntryWithOneByeTakesItWithoutAsking) {
  Field f;
  f.c.app.SetCourtNumbering(2);
  // Three entries in a tree of 4 leave a single bye at position 2, so there is no position to
  // choose.
  f.AddMany(3);
  PlanKo& plan = f.DrawKo();
  Meldung* late = NewEntry(f, "Late");
  EXPECT_EQ(plan.AddEntry(late), 1);
  f.d->entries.Add(late);
  EXPECT_TRUE(f.c.prompter.questions.empty());
  EXPECT_EQ(f.At(2), late);
  // This match had already been decided by the bye. With a real opponent it has to be open again,
  // and its former winner must leave round 2.
  Spiel* m = plan.round(0)->match(0);
  EXPECT_EQ(m->state, kWaiting);
  EXPECT_TRUE(m->IsReady());
  EXPECT_EQ(plan.round(1)->match(0)->home, nullptr);  // the bye winner's slot is empty again
}

TEST(PlanKo, AddEntryWithSeveralByesAsksForAListedPosition) {
  Field f;
  f.c.app.SetCourtNumbering(2);
  f.AddMany(5);  // byes at positions 2, 7, 5
  PlanKo& plan = f.DrawKo();
  Meldung* late = NewEntry(f, "Late");
  // Position 3 holds an entry: asked again; 7 is a bye.
  f.c.prompter.replies = {std::optional<int>(3), std::optional<int>(7)};
  EXPECT_EQ(plan.AddEntry(late), 1);
  f.d->entries.Add(late);
  // The question is put once for the refused 3 and once more for the 7, with the same text both
  // times.
  EXPECT_EQ(f.c.prompter.questions,
            (std::vector<std::string>(2, "Please enter the position (top = 1)")));
  EXPECT_EQ(f.At(7), late);
  // The other two byes keep their places: a late entry replaces just the one that was chosen.
  EXPECT_TRUE(f.At(2)->isBye);
  EXPECT_TRUE(f.At(5)->isBye);
}

TEST(PlanKo, AddEntryCancelledChangesNothing) {
  Field f;
  f.c.app.SetCourtNumbering(0);
  // Byes at positions 5 and 7 send both winners into the second match of round 2 at the draw, so
  // there is already a later pairing that a cancelled entry could disturb.
  f.AddMany(5);
  PlanKo& plan = f.DrawKo();
  std::vector<Meldung*> before;
  for (int p = 1; p <= 8; ++p)
    before.push_back(f.At(p));
  const int roundTwoState = plan.round(1)->match(1)->state;
  Meldung* late = NewEntry(f, "Late");
  // An empty reply stands for cancelling the question.
  f.c.prompter.replies = {std::optional<int>()};
  EXPECT_EQ(plan.AddEntry(late), 0);
  delete late;
  for (int p = 1; p <= 8; ++p)
    EXPECT_EQ(f.At(p), before[static_cast<std::size_t>(p - 1)]);
  EXPECT_EQ(plan.round(1)->match(1)->state, roundTwoState);
  EXPECT_EQ(plan.round(0)->match(0)->state, kMatchFinished);
}

TEST(PlanKo, RemoveEntryBeforePlayingPutsTheByeInItsPlace) {
  Field f;
  f.c.app.SetCourtNumbering(2);
  Meldung* s1 = f.Add("S1", nullptr, 1);  // plays the bye at position 2
  f.AddMany(2);
  PlanKo& plan = f.DrawKo();
  Spiel* final = plan.round(1)->match(0);
  ASSERT_EQ(final->home, s1);
  // Afterwards s1 is used only as a pointer value to look up, and is not read from, as the entry
  // has left the list.
  plan.RemoveEntry(s1);  // it only won against the bye: it has not played
  EXPECT_FALSE(f.d->entries.Contains(s1));
  EXPECT_TRUE(f.At(1)->isBye);
  // Position 1 now pairs two byes, and such a match sends a bye onwards, so the final does not
  // wait for an opponent who can never come.
  EXPECT_TRUE(final->home->isBye);
  // The winner of the other first-round match meets the bye and wins the final at once.
  Meldung* winner = f.At(3);
  // This win sets off the rest without further calls: the winner enters the final, beats the bye
  // there, takes first place and ends the discipline.
  f.Win(plan.round(0)->match(1), true);
  EXPECT_EQ(final->state, kMatchFinished);
  EXPECT_EQ(final->Winner(f.c.app.sport()), winner);
  EXPECT_EQ(winner->place, 1);
  EXPECT_EQ(f.d->status, kFinished);
}

TEST(PlanKo, RemoveEntryAfterPlayingWithdrawsIt) {
  Field f;
  f.c.app.SetCourtNumbering(2);
  f.AddMany(8);
  PlanKo& plan = f.DrawKo();
  Spiel* first = plan.round(0)->match(0);
  Meldung* a = first->home;
  // A win over a real opponent counts as having played, so the entry can no longer be swapped for
  // a bye.
  f.Win(first, true);
  Spiel* second = plan.round(1)->match(0);
  ASSERT_EQ(second->home, a);
  plan.RemoveEntry(a);
  EXPECT_TRUE(f.d->entries.Contains(a));
  EXPECT_EQ(a->withdrawn, 1);
  EXPECT_EQ(a->place, 3);  // the loser's place of round 2 of an 8-tree
  // The withdrawn entry already holds its place, but the match stays open because there is no
  // opponent yet to move on.
  EXPECT_EQ(second->state, kWaiting);
  // The opponent arrives and moves on at once.
  Spiel* other = plan.round(0)->match(1);
  Meldung* c = other->guest;
  f.Win(other, false);
  EXPECT_EQ(second->state, kMatchFinished);
  EXPECT_EQ(plan.round(2)->match(0)->home, c);
  // Deciding the match later must leave the place given at the withdrawal as it is.
  EXPECT_EQ(a->place, 3);
}

}  // namespace
}  // namespace zelta
