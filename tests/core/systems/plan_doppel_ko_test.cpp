#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "file/tournament_file.h"
#include "model/plan.h"
#include "model/records.h"
#include "sport/sport.h"
#include "systems/plan_doppel_ko.h"
#include "systems/systems.h"
#include "test_support.h"

namespace zelta {
namespace {

using test::Context;

// A double-elimination discipline of `count` entries whose players are P00, P01, ... With
// `byPosition` (only for a full tree) entry i is seeded so that the draw puts it at first-round
// position i, so that a test can name every entry by where it started.
struct Field {
  explicit Field(int count, bool byPosition = false, int sport = 0) : c(sport) {
    c.app.SetCourtNumbering(0);
    d = c.AddDiszi("Doubles out");
    d->system = kElimination;
    d->koMode = 1;
    const SetzFreilosTabelle table(c.app.sport(), KoTreeSize(count));
    for (int i = 0; i < count; ++i) {
      Verein* club = c.AddClub("Club " + std::to_string(i));
      const std::string name = (i < 10 ? "P0" : "P") + std::to_string(i);
      Meldung* e = c.AddEntry(d, {c.AddPlayer(name, club)});
      if (byPosition) e->seed = table.seedAt[static_cast<std::size_t>(i)];
      entries.push_back(e);
    }
  }

  void Start() {
    d->plan = MakePlan(*d, c.app);
    plan = dynamic_cast<PlanDoppelKo*>(d->plan.get());
    ASSERT_NE(plan, nullptr);
    ASSERT_EQ(plan->Draw(), 1);
    if (d->status == kBoarding) d->status = kRunning;
  }

  Spiel* M(int r, int m) const {
    return plan->round(static_cast<std::size_t>(r))->match(static_cast<std::size_t>(m));
  }
  Meldung* P(int i) const { return entries[static_cast<std::size_t>(i)]; }

  // Enters a result that the home side (or the guest) wins and reports the match decided.
  void Decide(Spiel* m, bool homeWins) {
    ASSERT_TRUE(m->HasBothSides());
    ASSERT_NE(m->state, kMatchFinished);
    if (m->state == kWaiting) m->StartStop(0, c.clock.now);
    for (auto& set : m->sets)
      set[0] = set[1] = 0;
    for (int s = 0; s < d->setsToWin; ++s) {
      m->sets[s][0] = homeWins ? 15 : 8;
      m->sets[s][1] = homeWins ? 8 : 15;
    }
    plan->MatchFinished(m);
  }
  void Decide(int r, int m, bool homeWins = true) { Decide(M(r, m), homeWins); }

  // The running and ready matches of the match list.
  std::vector<Spiel*> Playable() const {
    MatchLists lists;
    plan->CollectMatches(true, lists);
    std::vector<Spiel*> all = lists.BelegtListe;
    all.insert(all.end(), lists.BereitListe.begin(), lists.BereitListe.end());
    return all;
  }

  // Plays the discipline to its end, always the first match of the list, the rule choosing
  // the winner. Returns the number of matches played.
  int PlayOut(const std::function<bool(const Spiel&)>& homeWins) {
    int played = 0;
    while (d->status != kFinished && played < 1000) {
      const std::vector<Spiel*> list = Playable();
      if (list.empty()) break;
      Decide(list.front(), homeWins(*list.front()));
      ++played;
    }
    return played;
  }

  Context c;
  Diszi* d;
  PlanDoppelKo* plan = nullptr;
  std::vector<Meldung*> entries;
};

std::string Bytes(Context& c) {
  std::string bytes;
  EXPECT_FALSE(StoreTournament(c.doc, bytes).has_value());
  return bytes;
}

// The places of a complete tree of n positions: 1, 2, 3, 4, then for g = 2, 4, ..., n/4 the
// places 2g + 1 and 3g + 1, g times each.
std::multiset<int> AllPlaces(int n) {
  if (n == 2) return {1, 2};
  std::multiset<int> places{1, 2, 3, 4};
  for (int g = 2; g <= n / 4; g *= 2)
    for (int k = 0; k < g; ++k) {
      places.insert(2 * g + 1);
      places.insert(3 * g + 1);
    }
  return places;
}

TEST(PlanDoppelKo, RoundsOfTheTree) {
  const struct {
    int entries;
    std::vector<std::size_t> sizes;
  } cases[] = {
      {2, {1}},  // the one match is the final
      {3, {2, 1, 1, 1, 1}},
      {4, {2, 1, 1, 1, 1}},
      {8, {4, 2, 2, 2, 1, 1, 1, 1}},
      {16, {8, 4, 4, 4, 2, 2, 2, 1, 1, 1, 1}},
  };
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.entries);
    Field f(tc.entries);
    f.Start();
    std::vector<std::size_t> sizes;
    for (const auto& r : f.plan->rounds)
      sizes.push_back(r->size());
    EXPECT_EQ(sizes, tc.sizes);
    EXPECT_EQ(f.plan->FinalIndex(), static_cast<int>(tc.sizes.size()) - 1);
  }
}

TEST(PlanDoppelKo, LosersBracketPlaces) {
  const struct {
    int n;
    std::map<int, int> placeOfRound;
  } cases[] = {
      {4, {{2, 4}, {3, 3}}},
      {8, {{2, 7}, {3, 5}, {5, 4}, {6, 3}}},
      {16, {{2, 13}, {3, 9}, {5, 7}, {6, 5}, {8, 4}, {9, 3}}},
  };
  for (const auto& tc : cases) {
    Field f(tc.n);
    f.Start();
    for (const auto& [r, place] : tc.placeOfRound)
      EXPECT_EQ(f.plan->LoserPlace(r), place) << "n = " << tc.n << ", round " << r;
  }
}

// Full trees played with the home side (or the guest) winning every match; the expected places
// are worked out by hand for the entry at each first-round position.
TEST(PlanDoppelKo, PlayThroughGivesEveryPlace) {
  const struct {
    int n;
    bool homeWins;
    std::vector<int> places;  // by first-round position
  } cases[] = {
      {2, true, {1, 2}},
      {2, false, {2, 1}},
      {4, true, {1, 2, 3, 4}},
      {4, false, {4, 1, 3, 2}},
      {8, true, {1, 2, 5, 7, 3, 4, 5, 7}},
      {8, false, {7, 3, 5, 1, 7, 4, 5, 2}},
      {16, true, {1, 2, 9, 13, 5, 7, 9, 13, 3, 4, 9, 13, 5, 7, 9, 13}},
      {16, false, {13, 5, 9, 3, 13, 7, 9, 1, 13, 5, 9, 4, 13, 7, 9, 2}},
  };
  for (const auto& tc : cases) {
    SCOPED_TRACE(testing::Message() << "n = " << tc.n << (tc.homeWins ? " home" : " guest"));
    Field f(tc.n, true);
    f.Start();
    for (int p = 0; p < tc.n; ++p) {
      Spiel* m = f.M(0, p / 2);
      ASSERT_EQ(p % 2 == 0 ? m->home : m->guest, f.P(p)) << "position " << p;
    }
    const int final = f.plan->FinalIndex();
    // The discipline ends with the final and not a match before it.
    f.PlayOut([&](const Spiel& m) {
      EXPECT_NE(f.d->status, kFinished);
      (void)m;
      return tc.homeWins;
    });
    EXPECT_EQ(f.d->status, kFinished);
    std::vector<int> places;
    for (Meldung* e : f.entries)
      places.push_back(e->place);
    EXPECT_EQ(places, tc.places);
    for (const auto& r : f.plan->rounds)
      for (const auto& m : r->matches)
        EXPECT_EQ(m->state, kMatchFinished);
    if (tc.n >= 4) {
      // The winners' bracket winner is at home in the final, the losers' bracket winner guest.
      const auto& sport = f.d->sport();
      EXPECT_EQ(f.M(final, 0)->home, f.M(final - 3, 0)->Winner(sport));
      EXPECT_EQ(f.M(final, 0)->guest, f.M(final - 1, 0)->Winner(sport));
    }
  }
}

TEST(PlanDoppelKo, WinnersBracketLosersDropCrosswise) {
  Field f(8, true);
  f.Start();
  for (int m = 0; m < 4; ++m)
    f.Decide(0, m);
  // Losers of round 0 meet pairwise in the losers' bracket, winners pairwise in round 1.
  EXPECT_EQ(f.M(2, 0)->home, f.P(1));
  EXPECT_EQ(f.M(2, 0)->guest, f.P(3));
  EXPECT_EQ(f.M(2, 1)->home, f.P(5));
  EXPECT_EQ(f.M(1, 1)->guest, f.P(6));
  f.Decide(1, 0);                       // P00 beats P02
  f.Decide(1, 1);                       // P04 beats P06
  EXPECT_EQ(f.M(3, 1)->guest, f.P(2));  // the loser of match 0 drops next to the other half
  EXPECT_EQ(f.M(3, 0)->guest, f.P(6));
  EXPECT_EQ(f.M(3, 0)->home, nullptr);  // waits for the winner of losers' round 2 match 0
  EXPECT_EQ(f.M(4, 0)->home, f.P(0));
  EXPECT_EQ(f.M(4, 0)->guest, f.P(4));
  f.Decide(2, 0);
  EXPECT_EQ(f.M(3, 0)->home, f.P(1));
  EXPECT_EQ(f.P(3)->place, 7);
}

TEST(PlanDoppelKo, ByeDropsIntoTheLosersBracketAndLosesThere) {
  Field f(3);
  f.Start();
  Meldung* bye = &f.c.app.FreilosMeldung();
  // The bye stands opposite seed position 1 and loses at the draw.
  Spiel* first = f.M(0, 0);
  ASSERT_EQ(first->guest, bye);
  EXPECT_EQ(first->state, kMatchFinished);
  EXPECT_EQ(f.M(1, 0)->home, first->home);
  EXPECT_EQ(f.M(2, 0)->home, bye);
  EXPECT_EQ(f.M(2, 0)->state, kWaiting);
  // The loser of the other first-round match meets the bye and wins automatically.
  Meldung* loser = f.M(0, 1)->guest;
  f.Decide(0, 1);
  EXPECT_EQ(f.M(2, 0)->state, kMatchFinished);
  EXPECT_EQ(f.M(3, 0)->home, loser);
  EXPECT_EQ(bye->place, 0);  // the bye gets no place
  f.PlayOut([](const Spiel&) { return true; });
  EXPECT_EQ(f.d->status, kFinished);
  std::multiset<int> places;
  for (Meldung* e : f.entries)
    places.insert(e->place);
  EXPECT_EQ(places, (std::multiset<int>{1, 2, 3}));
  EXPECT_EQ(bye->place, 0);
}

// A late entry takes a bye position: the bye's automatic loss is taken back, and with it the
// winners' and the losers' bracket slots it fed, and what those fed in turn.
TEST(PlanDoppelKo, LateEntryTakesBackBothSlotsRecursively) {
  Field f(5);
  f.Start();
  Meldung* bye = &f.c.app.FreilosMeldung();
  // Byes at positions 2, 7, 5 (from 1): matches 0, 2 and 3 of round 0 were decided at the draw.
  ASSERT_EQ(f.M(0, 3)->home, bye);
  ASSERT_EQ(f.M(0, 2)->home, bye);
  Meldung* p7 = f.M(0, 3)->guest;
  Meldung* p5 = f.M(0, 2)->guest;
  EXPECT_EQ(f.M(1, 1)->home, p5);
  EXPECT_EQ(f.M(1, 1)->guest, p7);
  // The two byes that lost meet in the losers' bracket; the home bye goes on.
  EXPECT_EQ(f.M(2, 1)->state, kMatchFinished);
  EXPECT_EQ(f.M(3, 1)->home, bye);
  f.Decide(1, 1);  // p5 beats p7
  EXPECT_EQ(f.M(4, 0)->guest, p5);
  EXPECT_EQ(f.M(3, 0)->guest, p7);

  auto* late = new Meldung(f.d);
  late->LinkPlayer(f.c.AddPlayer("Late", f.c.AddClub("Late club")));
  late->EntryName();
  f.c.prompter.replies.push_back(std::optional<int>(7));
  ASSERT_EQ(f.plan->AddEntry(late), 1);
  f.d->entries.Add(late);

  EXPECT_EQ(f.M(0, 3)->home, late);
  EXPECT_EQ(f.M(0, 3)->state, kMatchRunning);
  // Winners' side: round 1 match 1 lost its guest and its result, and the winners' final
  // lost p5.
  EXPECT_EQ(f.M(1, 1)->state, kWaiting);
  EXPECT_EQ(f.M(1, 1)->home, p5);
  EXPECT_EQ(f.M(1, 1)->guest, nullptr);
  EXPECT_EQ(f.M(4, 0)->guest, nullptr);
  EXPECT_EQ(f.M(3, 0)->guest, nullptr);
  // Losers' side: the bye-against-bye match is open again and the bye it sent on is gone.
  EXPECT_EQ(f.M(2, 1)->state, kWaiting);
  EXPECT_EQ(f.M(2, 1)->home, bye);
  EXPECT_EQ(f.M(2, 1)->guest, nullptr);
  EXPECT_EQ(f.M(3, 1)->home, nullptr);

  f.PlayOut([](const Spiel&) { return true; });
  EXPECT_EQ(f.d->status, kFinished);
  for (Meldung* e : f.d->entries)
    EXPECT_GT(e->place, 0) << e->name;
}

TEST(PlanDoppelKo, UndecidedMatchesMoveNothing) {
  Field f(4, true, 2);  // soccer: a level result counts for both sides
  f.Start();
  f.Decide(0, 1);
  // Round 1 knows only its guest: it cannot be decided, and nothing moves on from it.
  Spiel* waiting = f.M(1, 0);
  ASSERT_EQ(waiting->home, nullptr);
  f.plan->MatchFinished(waiting);
  EXPECT_EQ(waiting->state, kWaiting);
  EXPECT_EQ(f.M(4, 0)->home, nullptr);
  EXPECT_EQ(f.M(3, 0)->guest, nullptr);

  Spiel* m = f.M(0, 0);
  ASSERT_EQ(m->state, kMatchRunning);
  f.plan->MatchFinished(m);  // 0:0
  EXPECT_EQ(m->state, kMatchFinished);
  EXPECT_EQ(m->Winner(f.d->sport()), nullptr);
  EXPECT_EQ(f.M(1, 0)->home, nullptr);
  EXPECT_EQ(f.M(2, 0)->home, nullptr);
  // The correction gives it a winner; now both sides move on.
  m->sets[0][0] = 2;
  f.plan->MatchFinished(m);
  EXPECT_EQ(f.M(1, 0)->home, f.P(0));
  EXPECT_EQ(f.M(2, 0)->home, f.P(1));
}

TEST(PlanDoppelKo, CorrectionMovesBothSidesAndReplaysLaterResults) {
  Field f(8, true);
  f.Start();
  for (int m = 0; m < 4; ++m)
    f.Decide(0, m);
  f.Decide(1, 0);  // P00 beats P02
  f.Decide(2, 0);  // P01 beats P03
  // Round 0 match 0 corrected: P01 won. P01 takes P00's winners' slot and keeps its result
  // there; P00 drops and inherits P01's losers' bracket win.
  Spiel* m = f.M(0, 0);
  std::swap(m->sets[0][0], m->sets[0][1]);
  std::swap(m->sets[1][0], m->sets[1][1]);
  f.P(0)->place = f.P(1)->place = 0;
  f.plan->MatchFinished(m);
  EXPECT_EQ(f.M(1, 0)->home, f.P(1));
  EXPECT_EQ(f.M(2, 0)->home, f.P(0));
  EXPECT_EQ(f.M(4, 0)->home, f.P(1));
  EXPECT_EQ(f.M(3, 0)->home, f.P(0));
  EXPECT_EQ(f.M(3, 1)->guest, f.P(2));
  EXPECT_EQ(f.P(3)->place, 7);
  EXPECT_EQ(f.P(0)->place, 0);
}

TEST(PlanDoppelKo, WithdrawalPlaces) {
  // n = 8, every match won by the home side; the entry at `withdrawn` withdraws after the
  // listed matches were played.
  struct Case {
    const char* what;
    int n;
    std::vector<std::pair<int, int>> played;
    int withdrawn;
    int placeAtOnce;
    int placeAtEnd;
  };
  const Case cases[] = {
      {"waiting in winners' round 2", 8, {{0, 0}}, 0, 5, 5},
      {"waiting in losers' round 2", 8, {{0, 0}}, 1, 7, 7},
      {"waiting in the winners' final", 8, {{0, 0}, {0, 1}, {1, 0}}, 0, 3, 3},
      {"waiting in the losers' final", 4, {{0, 0}, {0, 1}, {2, 0}}, 1, 3, 3},
      {"playing losers' round 3", 8, {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {1, 1}, {2, 0}}, 1, 5, 5},
  };
  for (const Case& tc : cases) {
    SCOPED_TRACE(tc.what);
    Field f(tc.n, true);
    f.Start();
    for (auto [r, m] : tc.played)
      f.Decide(r, m);
    f.plan->RemoveEntry(f.P(tc.withdrawn));
    ASSERT_TRUE(f.d->entries.Contains(f.P(tc.withdrawn)));
    EXPECT_EQ(f.P(tc.withdrawn)->withdrawn, 1);
    EXPECT_EQ(f.P(tc.withdrawn)->place, tc.placeAtOnce);
    f.PlayOut([](const Spiel&) { return true; });
    EXPECT_EQ(f.d->status, kFinished);
    EXPECT_EQ(f.P(tc.withdrawn)->place, tc.placeAtEnd);
  }
}

// Withdrawn from the final while the losers' bracket still plays: second place at once, but the
// discipline runs on until the losers' bracket winner arrives and wins the final automatically.
TEST(PlanDoppelKo, WithdrawalFromTheFinalLetsTheLosersBracketFinish) {
  Field f(4, true);
  f.Start();
  f.Decide(0, 0);
  f.Decide(0, 1);
  f.Decide(1, 0);  // P00 in the final
  ASSERT_EQ(f.M(4, 0)->home, f.P(0));
  f.plan->RemoveEntry(f.P(0));
  EXPECT_EQ(f.P(0)->place, 2);
  EXPECT_EQ(f.d->status, kRunning);
  const std::vector<Spiel*> list = f.Playable();
  EXPECT_NE(std::find(list.begin(), list.end(), f.M(2, 0)), list.end());
  f.Decide(2, 0);  // P01 beats P03
  EXPECT_EQ(f.d->status, kRunning);
  f.Decide(3, 0);  // P01 beats P02 and wins the final without playing
  EXPECT_EQ(f.M(4, 0)->state, kMatchFinished);
  EXPECT_EQ(f.d->status, kFinished);
  EXPECT_EQ(f.P(1)->place, 1);
  EXPECT_EQ(f.P(0)->place, 2);
  EXPECT_EQ(f.P(2)->place, 3);
  EXPECT_EQ(f.P(3)->place, 4);
}

TEST(PlanDoppelKo, WithdrawalDecidingTheLastMatchAtOnce) {
  {
    SCOPED_TRACE("the final with both sides");
    Field f(4, true);
    f.Start();
    for (auto [r, m] : std::vector<std::pair<int, int>>{{0, 0}, {0, 1}, {1, 0}, {2, 0}, {3, 0}})
      f.Decide(r, m);
    ASSERT_EQ(f.M(4, 0)->guest, f.P(1));
    f.plan->RemoveEntry(f.P(1));
    EXPECT_EQ(f.d->status, kFinished);
    EXPECT_EQ(f.P(0)->place, 1);
    EXPECT_EQ(f.P(1)->place, 2);
  }
  {
    SCOPED_TRACE("two entries: the only match is the final");
    Field f(2);
    f.Start();
    Meldung* stays = f.P(1);
    f.plan->RemoveEntry(f.P(0));  // not played: replaced by the bye
    EXPECT_EQ(f.d->entries.count(), 1);
    EXPECT_EQ(f.d->status, kFinished);
    EXPECT_EQ(stays->place, 1);
  }
  {
    // The withdrawn entry loses its winners' match, beats the bye in the losers' bracket and
    // loses the next losers' match at once: it keeps the place of that last loss.
    SCOPED_TRACE("a chain of automatic decisions");
    Field f(5);
    f.Start();
    Meldung* bye = &f.c.app.FreilosMeldung();
    ASSERT_EQ(f.M(0, 0)->guest, bye);
    Meldung* p2 = f.M(0, 1)->home;
    Meldung* p3 = f.M(0, 1)->guest;
    f.Decide(0, 1);  // p2 beats p3; p3 beats the bye in losers' round 2
    ASSERT_EQ(f.M(3, 0)->home, p3);
    Meldung* p7 = f.M(1, 1)->guest;
    f.Decide(1, 1);  // p7 drops next to p3
    f.Decide(3, 0);  // p3 beats p7 and waits in losers' round 5
    ASSERT_EQ(f.M(5, 0)->home, p3);
    ASSERT_EQ(f.M(3, 1)->home, bye);
    f.plan->RemoveEntry(p2);
    EXPECT_EQ(f.M(3, 1)->Winner(f.d->sport()), p2);
    EXPECT_EQ(f.M(5, 0)->Winner(f.d->sport()), p3);
    EXPECT_EQ(p2->place, 4);
    EXPECT_EQ(p7->place, 5);
  }
}

TEST(PlanDoppelKo, FileRoundTripOfARunningDiscipline) {
  Field f(8, true);
  f.c.app.SetCourtNumbering(2);
  f.Start();
  f.Decide(0, 0);
  f.Decide(0, 1);
  f.Decide(1, 0, false);
  f.M(0, 2)->StartStop(3, f.c.clock.now);  // running on court 3
  f.plan->RemoveEntry(f.P(1));             // withdrawn, waiting in the losers' bracket
  const std::string bytes = Bytes(f.c);

  Context back;
  ASSERT_FALSE(ReadTournament(back.doc, bytes, "x.zlt").has_value());
  EXPECT_EQ(Bytes(back), bytes);
  Diszi* d = back.doc.DisziListe[0];
  auto* plan = dynamic_cast<PlanDoppelKo*>(d->plan.get());
  ASSERT_NE(plan, nullptr);
  EXPECT_EQ(plan->TreeSize(), 8);
  EXPECT_EQ(plan->round(1)->match(0)->Winner(d->sport())->name, "P02");
  EXPECT_EQ(plan->round(0)->match(2)->court, 3);
}

TEST(PlanDoppelKo, StoredPlanShapes) {
  {
    SCOPED_TRACE("a plan without its final is refused");
    Field f(8);
    f.Start();
    f.plan->rounds.pop_back();
    const std::string bytes = Bytes(f.c);
    Context back;
    EXPECT_TRUE(ReadTournament(back.doc, bytes, "x.zlt").has_value());
  }
  {
    SCOPED_TRACE("a two-place tree with an unused final round still plays");
    Field f(2, true);
    f.Start();
    f.plan->rounds.push_back(std::make_unique<Runde>(1));
    const std::string bytes = Bytes(f.c);
    Context back;
    back.app.SetCourtNumbering(0);
    ASSERT_FALSE(ReadTournament(back.doc, bytes, "x.zlt").has_value());
    Diszi* d = back.doc.DisziListe[0];
    Spiel* m = d->plan->round(0)->match(0);
    ASSERT_EQ(m->state, kMatchRunning);
    m->sets[0][0] = m->sets[1][0] = 15;
    d->plan->MatchFinished(m);
    EXPECT_EQ(d->status, kFinished);
    EXPECT_EQ(m->home->place, 1);
    EXPECT_EQ(m->guest->place, 2);
    EXPECT_EQ(d->plan->round(1)->match(0)->home, nullptr);
  }
}

// Random fields with late entries, withdrawals and corrections, played to their end.
TEST(PlanDoppelKo, RandomFieldsEndWithEveryPlaceDecided) {
  std::mt19937 rng(4711);
  const auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
  int players = 0;
  for (int field = 0; field < 200; ++field) {
    SCOPED_TRACE(testing::Message() << "field " << field);
    Context c;
    c.random.Seed(static_cast<std::uint32_t>(rng()));
    const int numbering = pick(3);
    c.app.SetCourtNumbering(numbering);
    Diszi* d = c.AddDiszi("Random");
    d->system = kElimination;
    d->koMode = 1;
    const int count = 2 + pick(63);
    std::vector<Verein*> clubs;
    for (int k = 1 + pick(5); k > 0; --k)
      clubs.push_back(c.AddClub("Club " + std::to_string(k)));
    const auto newEntry = [&] {
      auto* e = new Meldung(d);
      e->LinkPlayer(c.AddPlayer("Player " + std::to_string(++players),
                                clubs[std::size_t(pick(int(clubs.size())))]));
      e->EntryName();
      return e;
    };
    for (int i = 0; i < count; ++i) {
      Meldung* e = newEntry();
      if (pick(4) == 0) e->seed = 1 + pick(count);
      d->entries.Add(e);
    }
    d->plan = MakePlan(*d, c.app);
    auto* plan = dynamic_cast<PlanDoppelKo*>(d->plan.get());
    ASSERT_NE(plan, nullptr);
    ASSERT_EQ(plan->Draw(), 1);
    d->status = kRunning;
    const int n = plan->TreeSize();
    const auto& sport = d->sport();

    const auto winningSets = [&](Spiel* m, bool homeWins) {
      for (auto& set : m->sets)
        set[0] = set[1] = 0;
      const int lost = d->setsToWin > 1 && pick(3) == 0 ? 1 : 0;
      for (int s = 0; s < d->setsToWin + lost; ++s) {
        const bool setToHome = s == 0 && lost ? !homeWins : homeWins;
        m->sets[s][setToHome ? 0 : 1] = 15;
        m->sets[s][setToHome ? 1 : 0] = pick(14);
      }
    };
    const auto roundTrip = [&] {
      const std::string bytes = Bytes(c);
      Context back;
      ASSERT_FALSE(ReadTournament(back.doc, bytes, "x.zlt").has_value());
      EXPECT_EQ(Bytes(back), bytes);
    };
    const auto correctOne = [&] {
      std::vector<Spiel*> real;
      for (const auto& r : plan->rounds)
        for (const auto& m : r->matches)
          if (m->state == kMatchFinished && m->HasBothSides() && !m->home->isBye &&
              !m->guest->isBye && !m->home->withdrawn && !m->guest->withdrawn)
            real.push_back(m.get());
      if (real.empty()) return;
      Spiel* m = real[std::size_t(pick(int(real.size())))];
      const bool homeWon = m->Winner(sport) == m->home;
      winningSets(m, !homeWon);
      m->home->place = m->guest->place = 0;
      plan->MatchFinished(m);
    };

    bool trippedMidway = false;
    int steps = 0;
    while (d->status != kFinished && ++steps < 5000) {
      const int event = pick(25);
      if (event == 0 && d->AcceptsEntries()) {
        std::vector<int> byes;
        for (int p = 0; p < n; ++p) {
          Spiel* m = plan->round(0)->match(std::size_t(p / 2));
          Meldung* side = p % 2 == 0 ? m->home : m->guest;
          if (side && side->isBye) byes.push_back(p);
        }
        ASSERT_FALSE(byes.empty());
        if (byes.size() > 1)
          c.prompter.replies.push_back(
              std::optional<int>(byes[std::size_t(pick(int(byes.size())))] + 1));
        Meldung* e = newEntry();
        ASSERT_EQ(plan->AddEntry(e), 1);
        d->entries.Add(e);
      } else if (event == 1 && d->entries.count() > 2) {
        Meldung* e = d->entries[std::size_t(pick(d->entries.count()))];
        if (!e->withdrawn) plan->RemoveEntry(e);
      } else if (event == 2) {
        correctOne();
      } else if (event == 3 && !trippedMidway) {
        trippedMidway = true;
        roundTrip();
      } else {
        MatchLists lists;
        plan->CollectMatches(true, lists);
        std::vector<Spiel*> list = lists.BelegtListe;
        list.insert(list.end(), lists.BereitListe.begin(), lists.BereitListe.end());
        ASSERT_FALSE(list.empty())
            << "nothing to play, " << lists.BlockiertListe.size() << " blocked";
        Spiel* m = list[std::size_t(pick(int(list.size())))];
        if (m->state == kWaiting) m->StartStop(numbering == 0 ? 0 : 1 + pick(9), c.clock.now);
        winningSets(m, pick(2) == 0);
        plan->MatchFinished(m);
      }
    }
    ASSERT_EQ(d->status, kFinished);

    const auto expectComplete = [&] {
      EXPECT_EQ(d->status, kFinished);
      bool byeInTree = false;
      std::map<const Meldung*, int> losses;
      for (const auto& r : plan->rounds)
        for (const auto& m : r->matches) {
          if (m->state != kMatchFinished) continue;
          ASSERT_TRUE(m->HasBothSides());
          byeInTree = byeInTree || m->home->isBye || m->guest->isBye;
          Meldung* w = m->Winner(sport);
          ASSERT_NE(w, nullptr);
          ++losses[m->Other(w)];
        }
      std::multiset<int> places;
      for (Meldung* e : d->entries) {
        EXPECT_GT(e->place, 0) << e->name;
        places.insert(e->place);
        // Out after the second loss; the champion lost at most once, the runner-up once or twice.
        const int l = losses[e];
        if (e->place == 1) {
          EXPECT_LE(l, 1) << e->name;
        } else if (e->place == 2) {
          EXPECT_TRUE(l == 1 || l == 2) << e->name << " lost " << l;
        } else {
          EXPECT_EQ(l, 2) << e->name << " with place " << e->place;
        }
      }
      const std::multiset<int> all = AllPlaces(n);
      for (int p : places)
        EXPECT_LE(places.count(p), all.count(p)) << "place " << p;
      EXPECT_EQ(places.count(1), 1u);
      if (d->entries.count() >= 2) {
        EXPECT_EQ(places.count(2), 1u);
      }
      if (!byeInTree) {
        EXPECT_EQ(places, all);
      }
    };
    expectComplete();
    roundTrip();
    // A correction after the end replays the tree and the discipline stays complete.
    if (pick(2) == 0) {
      correctOne();
      expectComplete();
    }
  }
}

}  // namespace
}  // namespace zelta
