#include "systems/rangliste.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/plan.h"
#include "model/records.h"
#include "systems/plan_mit_gruppen.h"
#include "test_support.h"

namespace zelta {
namespace {

using test::Context;

class HandPlan : public Plan {
 public:
  using Plan::Plan;
  const char* ClassName() const override { return "HandPlan"; }
};

// A Swiss round built by hand, with the bye list the Swiss rounds keep.
class ByeRound : public Runde {
 public:
  const std::vector<Meldung*>* Byes() const override { return &byes; }
  std::vector<Meldung*> byes;
};

// A discipline of entries A, B, C, ... with a plan whose rounds the test builds.
struct Field {
  Field(int system, int count, int sport = 0) : c(sport) {
    d = c.AddDiszi("Singles");
    d->system = system;
    d->setsToWin = 1;
    d->pointsPerSet = 21;
    for (int i = 0; i < count; ++i) {
      const std::string name(1, static_cast<char>('A' + i));
      e.push_back(c.AddEntry(d, {c.AddPlayer(name, c.AddClub("Club " + name))}));
    }
    d->plan = std::make_unique<HandPlan>(*d, c.app);
    d->status = kRunning;
  }

  RundeMitMeldung* AddGroup(std::vector<Meldung*> entries) {
    auto g = std::make_unique<RundeMitMeldung>();
    g->entries = std::move(entries);
    RundeMitMeldung* raw = g.get();
    d->plan->rounds.push_back(std::move(g));
    return raw;
  }
  ByeRound* AddRound() {
    auto r = std::make_unique<ByeRound>();
    ByeRound* raw = r.get();
    d->plan->rounds.push_back(std::move(r));
    return raw;
  }

  // A match with up to three sets "h:g"; finished unless `open`.
  static Spiel* AddMatch(Runde* r, Meldung* home, Meldung* guest,
                         std::vector<std::pair<int, int>> sets, bool open = false) {
    auto m = std::make_unique<Spiel>(home, guest);
    for (std::size_t i = 0; i < sets.size(); ++i) {
      m->sets[i][0] = sets[i].first;
      m->sets[i][1] = sets[i].second;
    }
    m->state = open ? kWaiting : kMatchFinished;
    r->matches.push_back(std::move(m));
    return r->matches.back().get();
  }

  std::vector<Meldung*> Order(const Rangliste& list) const {
    std::vector<Meldung*> order;
    for (int p = 1; p <= list.count; ++p)
      order.push_back(list.EntryAt(p));
    return order;
  }
  std::vector<int> Places() const {
    std::vector<int> places;
    for (const Meldung* m : e)
      places.push_back(m->place);
    return places;
  }

  Context c;
  Diszi* d = nullptr;
  std::vector<Meldung*> e;
};

TEST(Rangliste, GroupSharesRanksAndDrawsTheOrderOfEqualEntries) {
  Field f(kRoundRobin, 4);
  auto [a, b, c, d] = std::tuple(f.e[0], f.e[1], f.e[2], f.e[3]);
  RundeMitMeldung* g = f.AddGroup({a, b, c, d});
  Field::AddMatch(g, a, b, {{21, 10}});
  Field::AddMatch(g, c, a, {{10, 21}});
  Field::AddMatch(g, a, d, {{21, 10}});
  Field::AddMatch(g, b, d, {{21, 15}});
  Field::AddMatch(g, d, c, {{15, 21}});
  Field::AddMatch(g, b, c, {{21, 3}}, /*open=*/true);  // not finished: does not count

  bool bFirst = false, cFirst = false;
  for (int run = 0; run < 20; ++run) {
    const Rangliste list(*f.d->plan, 0);
    ASSERT_EQ(list.count, 4);
    ASSERT_EQ(list.criteria, 6);
    EXPECT_EQ(list.EntryAt(1), a);
    EXPECT_EQ(list.EntryAt(4), d);
    (list.EntryAt(2) == b ? bFirst : cFirst) = true;
    EXPECT_EQ(f.Places(), (std::vector<int>{1, 2, 2, 4}));
    // A: three wins 21:10; B: a win 21:15 and a loss 10:21.
    const std::vector<int> rowsA{3, 3, 3, 3, 33, 63};
    const std::vector<int> rowsB{0, 1, 0, 1, -5, 31};
    for (int row = 0; row < 6; ++row) {
      EXPECT_EQ(list.criterion(row, a), rowsA[static_cast<std::size_t>(row)]) << row;
      EXPECT_EQ(list.criterion(row, b), rowsB[static_cast<std::size_t>(row)]) << row;
      EXPECT_EQ(list.criterion(row, c), rowsB[static_cast<std::size_t>(row)]) << row;
    }
  }
  EXPECT_TRUE(bFirst && cFirst) << "equal entries must come in random order";
}

// Each criterion decides when the earlier ones are level.
TEST(Rangliste, GroupCriteriaInTheirOrder) {
  struct Case {
    const char* what;
    std::vector<std::pair<int, int>> ab, bc, ca;  // A-B, B-C, C-A
    std::vector<int> places;                      // A, B, C
  };
  const std::vector<Case> cases = {
      // Everyone wins once; A has the best set difference, C the worst.
      {"sets",
       {{21, 10}, {21, 10}},
       {{21, 10}, {21, 10}},
       {{21, 10}, {10, 21}, {21, 10}},
       {1, 2, 3}},
      // Everyone wins 2:0 once; points decide.
      {"points", {{21, 5}, {21, 5}}, {{21, 19}, {21, 19}}, {{21, 15}, {21, 15}}, {1, 3, 2}},
      // Level in all six: everyone shares place 1.
      {"all level", {{21, 10}, {21, 10}}, {{21, 10}, {21, 10}}, {{21, 10}, {21, 10}}, {1, 1, 1}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Field f(kRoundRobin, 3);
    f.d->setsToWin = 2;
    RundeMitMeldung* g = f.AddGroup({f.e[0], f.e[1], f.e[2]});
    Field::AddMatch(g, f.e[0], f.e[1], k.ab);
    Field::AddMatch(g, f.e[1], f.e[2], k.bc);
    Field::AddMatch(g, f.e[2], f.e[0], k.ca);
    const Rangliste list(*f.d->plan, 0);
    EXPECT_EQ(f.Places(), k.places);
  }
}

TEST(Rangliste, DrawnMatchesCountForBothWhereTheSportAllowsThem) {
  Field f(kRoundRobin, 2, /*soccer*/ 2);
  RundeMitMeldung* g = f.AddGroup({f.e[0], f.e[1]});
  Field::AddMatch(g, f.e[0], f.e[1], {{1, 1}});
  const Rangliste list(*f.d->plan, 0);
  for (const Meldung* m : f.e) {
    EXPECT_EQ(list.criterion(1, m), 1);  // one match value each
    EXPECT_EQ(list.criterion(3, m), 1);  // a level set counts 1 each
  }
  EXPECT_EQ(f.Places(), (std::vector<int>{1, 1}));
}

TEST(Rangliste, OnlyTheGroupIsRanked) {
  Field f(kRoundRobin, 4);
  f.AddGroup({f.e[0], f.e[1]});
  RundeMitMeldung* second = f.AddGroup({f.e[2], f.e[3]});
  Field::AddMatch(second, f.e[3], f.e[2], {{21, 4}});
  const Rangliste list(*f.d->plan, 1);
  EXPECT_EQ(f.Order(list), (std::vector<Meldung*>{f.e[3], f.e[2]}));
  EXPECT_EQ(f.Places(), (std::vector<int>{0, 0, 2, 1}));
  EXPECT_EQ(Rangliste(*f.d->plan, 5).count, 0);  // no such group
}

TEST(Rangliste, EliminationAndPoolsRankPlacesWithoutWritingThem) {
  Field ko(kElimination, 4);
  ko.e[0]->place = 3;
  ko.e[1]->place = 1;
  ko.e[3]->place = 2;
  const Rangliste list(*ko.d->plan, 0);
  EXPECT_EQ(list.criteria, 1);
  EXPECT_EQ(ko.Order(list), (std::vector<Meldung*>{ko.e[1], ko.e[3], ko.e[0]}));
  EXPECT_EQ(ko.Places(), (std::vector<int>{3, 1, 0, 2}));

  Field pool(kPoule, 4);
  pool.AddGroup({pool.e[0], pool.e[1]});
  pool.AddGroup({pool.e[2], pool.e[3]});
  pool.e[2]->place = 2;
  pool.e[3]->place = 1;
  pool.e[0]->place = 1;
  const Rangliste second(*pool.d->plan, 1);
  EXPECT_EQ(second.criteria, 2);
  EXPECT_EQ(pool.Order(second), (std::vector<Meldung*>{pool.e[3], pool.e[2]}));
  EXPECT_EQ(second.criterion(0, pool.e[2]), -2);
  EXPECT_EQ(pool.Places(), (std::vector<int>{1, 0, 2, 1}));

  Field mele(kMele, 3);
  mele.AddGroup({mele.e[0], mele.e[1], mele.e[2]});
  mele.e[0]->place = 1;
  EXPECT_EQ(Rangliste(*mele.d->plan, 0).count, 0);
}

// Five entries over three Swiss rounds; the third is being played.
//   round 1: A-B 21:10, C-D 21:15, bye E
//   round 2: A-C 21:10, E-B 21:10, bye D
//   round 3: A-E waiting, B-D 21:12, bye C
struct SwissField : Field {
  explicit SwissField(int rankingMode) : Field(kSwiss, 5) {
    d->onePointPerMatch = 1;
    d->rankingMode = rankingMode;
    auto [a, b, c, dd, e5] = std::tuple(e[0], e[1], e[2], e[3], e[4]);
    ByeRound* r1 = AddRound();
    AddMatch(r1, a, b, {{21, 10}});
    AddMatch(r1, c, dd, {{21, 15}});
    r1->byes = {e5};
    ByeRound* r2 = AddRound();
    AddMatch(r2, a, c, {{21, 10}});
    AddMatch(r2, e5, b, {{21, 10}});
    r2->byes = {dd};
    ByeRound* r3 = AddRound();
    AddMatch(r3, a, e5, {}, /*open=*/true);
    AddMatch(r3, b, dd, {{21, 12}});
    r3->byes = {c};
  }
  std::vector<int> Row(const Rangliste& list, int row) const {
    std::vector<int> values;
    for (const Meldung* m : e)
      values.push_back(list.criterion(row, m));
    return values;
  }
};

TEST(Rangliste, SwissScoresBeforeTheLastRoundDrawNothing) {
  SwissField f(0);
  const std::uint32_t state = f.c.random.state();
  const Rangliste list(*f.d->plan, 0, Rangliste::kScoresBeforeLastRound);
  EXPECT_EQ(f.c.random.state(), state);
  EXPECT_EQ(f.Row(list, 0), (std::vector<int>{2, 0, 1, 1, 2}));
  EXPECT_EQ(f.Places(), (std::vector<int>{0, 0, 0, 0, 0}));
}

TEST(Rangliste, SwissBuchholzAndFineBuchholz) {
  SwissField f(2);
  const Rangliste list(*f.d->plan, 0, Rangliste::kFull);
  // Every round counts, the bye of round 3 too (B-D is finished).
  EXPECT_EQ(f.Row(list, 0), (std::vector<int>{2, 1, 2, 1, 2}));
  // The waiting A-E of round 3 counts for the Buchholz number as well.
  EXPECT_EQ(f.Row(list, 3), (std::vector<int>{5, 5, 3, 3, 3}));
  EXPECT_EQ(f.Row(list, 4), (std::vector<int>{11, 11, 8, 8, 10}));
  EXPECT_EQ(f.Row(list, 1), (std::vector<int>{0, 0, 0, 0, 0}));
  EXPECT_EQ(f.Row(list, 2), (std::vector<int>{0, 0, 0, 0, 0}));
  EXPECT_EQ(f.Order(list), (std::vector<Meldung*>{f.e[0], f.e[4], f.e[2], f.e[1], f.e[3]}));
  EXPECT_EQ(f.Places(), (std::vector<int>{1, 4, 3, 5, 2}));

  SwissField plain(0);
  const Rangliste without(*plain.d->plan, 0, Rangliste::kFull);
  EXPECT_EQ(plain.Row(without, 3), (std::vector<int>{0, 0, 0, 0, 0}));
  EXPECT_EQ(plain.Row(without, 4), (std::vector<int>{0, 0, 0, 0, 0}));
}

TEST(Rangliste, SwissFullRankingCountsByesAsWonMatches) {
  SwissField f(0);
  const Rangliste list(*f.d->plan, 0, Rangliste::kFull);
  // Matches won and the difference: E won round 2 and had the bye of round 1.
  EXPECT_EQ(f.Row(list, 6), (std::vector<int>{2, 1, 2, 1, 2}));
  EXPECT_EQ(f.Row(list, 5), (std::vector<int>{2, -1, 1, -1, 2}));
  // Sets won: one set to win, one per won match or bye.
  EXPECT_EQ(f.Row(list, 8), (std::vector<int>{2, 1, 2, 1, 2}));
  // Points: a bye counts 21:11 (points per set 21).
  EXPECT_EQ(f.Row(list, 10), (std::vector<int>{42, 41, 52, 48, 42}));
  EXPECT_EQ(f.Row(list, 9), (std::vector<int>{22, -13, 5, -5, 21}));
}

TEST(Rangliste, SwissPairingOrderPutsSeededLeadersFirst) {
  SwissField f(0);
  f.e[4]->seed = 1;  // E
  f.e[2]->seed = 2;  // C
  f.e[1]->floatBalance = -3;
  const Rangliste list(*f.d->plan, 0, Rangliste::kPairing);
  // Leaders have a score of at least 2 (two completed rounds): A, C and E.
  EXPECT_EQ(f.Order(list), (std::vector<Meldung*>{f.e[4], f.e[2], f.e[0], f.e[1], f.e[3]}));
  EXPECT_EQ(list.criterion(1, f.e[4]), 32766);
  EXPECT_EQ(list.criterion(1, f.e[0]), 0);
  EXPECT_EQ(list.criterion(2, f.e[1]), 3);
  // Ranks were written before the leaders moved.
  EXPECT_EQ(f.Places(), (std::vector<int>{1, 4, 1, 5, 1}));

  // With one seeded leader the leaders keep their drawn order.
  SwissField one(0);
  one.e[4]->seed = 1;
  bool aFirst = false;
  for (int run = 0; run < 20; ++run) {
    const Rangliste again(*one.d->plan, 0, Rangliste::kPairing);
    aFirst = aFirst || again.EntryAt(1) == one.e[0];
  }
  EXPECT_TRUE(aFirst);
}

TEST(Rangliste, RoundSystemRanksLikeTheSwissLadder) {
  SwissField f(1);
  f.d->system = kRoundSystem;
  const Rangliste list(*f.d->plan, 0);
  EXPECT_EQ(list.criteria, 11);
  EXPECT_EQ(f.Row(list, 3), (std::vector<int>{5, 5, 3, 3, 3}));
  EXPECT_EQ(list.EntryAt(1), f.e[0]);
}

}  // namespace
}  // namespace zelta
