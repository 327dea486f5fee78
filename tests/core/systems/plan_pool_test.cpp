#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "app/text_ids.h"
#include "file/tournament_file.h"
#include "model/plan.h"
#include "model/records.h"
#include "sport/sport.h"
#include "systems/plan_pool.h"
#include "systems/systems.h"
#include "test_support.h"

namespace zelta {
namespace {

using test::Context;

// One entry of a test field: its name (the player's), seed and club.
struct E {
  E(const char* name, int seed = 0, const char* club = "") : name(name), seed(seed), club(club) {}
  std::string name;
  int seed;
  std::string club;
};

// A pool discipline whose pools are given entry by entry, so that a test knows who stands in
// which pool and in which order.
struct Field {
  explicit Field(int system = kPoule, int sport = 0) : c(sport) {
    c.app.SetCourtNumbering(0);
    d = c.AddDiszi("Pool");
    d->system = system;
  }

  Meldung* Add(const E& e) {
    Verein* club = clubs[e.club.empty() ? e.name : e.club];
    if (!club) club = clubs[e.club.empty() ? e.name : e.club] = c.AddClub("Club " + e.name);
    Meldung* m = c.AddEntry(d, {c.AddPlayer(e.name, club)});
    m->seed = e.seed;
    byName[e.name] = m;
    return m;
  }

  // Starts the discipline with one pool per list, the entries in the given pool order.
  void Start(const std::vector<std::vector<E>>& pools) {
    std::vector<std::vector<Meldung*>> members;
    for (const auto& p : pools) {
      members.emplace_back();
      for (const E& e : p)
        members.back().push_back(Add(e));
    }
    d->plan = MakePlan(*d, c.app);
    plan = dynamic_cast<PlanPool*>(d->plan.get());
    ASSERT_NE(plan, nullptr);
    for (const auto& m : members) {
      auto pool = std::make_unique<RundePool>(*plan);
      pool->entries = m;
      plan->rounds.push_back(std::move(pool));
    }
    d->groupsOrRounds = plan->RoundCount();
    d->status = kRunning;
    for (std::size_t i = 0; i < members.size(); ++i)
      plan->pool(i)->GenerateMatches(*plan);
    if (c.app.courtNumbering() == 0)
      for (const auto& r : plan->rounds)
        for (const auto& m : r->matches)
          if (m->state == kWaiting && m->HasBothSides()) m->StartStop(0, c.clock.now);
  }

  RundePool* P(std::size_t i = 0) const { return plan->pool(i); }
  Spiel* M(int k, std::size_t pool = 0) const {
    return P(pool)->match(static_cast<std::size_t>(k));
  }
  Meldung* N(const std::string& name) const { return byName.at(name); }
  // The name of a side: the player's name, "bye", or "-" for none.
  static std::string Name(const Meldung* side) {
    if (!side) return "-";
    return side->isBye ? "bye" : side->players().front()->name;
  }
  std::vector<std::string> Slots(std::size_t pool = 0) const {
    std::vector<std::string> names;
    for (int s = 1; s <= 4; ++s)
      names.push_back(Name(P(pool)->Slot(s)));
    return names;
  }

  static void SetResult(Spiel* m, bool homeWins, int setsToWin) {
    for (auto& set : m->sets)
      set[0] = set[1] = 0;
    for (int s = 0; s < setsToWin; ++s) {
      m->sets[s][0] = homeWins ? 15 : 8;
      m->sets[s][1] = homeWins ? 8 : 15;
    }
  }
  // Enters a result for a running or waiting match and reports it decided.
  void Decide(Spiel* m, bool homeWins = true) {
    ASSERT_TRUE(m->HasBothSides());
    ASSERT_NE(m->state, kMatchFinished);
    ASSERT_FALSE(m->home->isBye || m->guest->isBye);
    if (m->state == kWaiting) m->StartStop(0, c.clock.now);
    SetResult(m, homeWins, d->setsToWin);
    plan->MatchFinished(m);
  }
  void Decide(int k, bool homeWins = true, std::size_t pool = 0) { Decide(M(k, pool), homeWins); }
  // Corrects a finished match the way the pool view does: new sets, both places cleared, and
  // the plan told again.
  void Correct(int k, bool homeWins, std::size_t pool = 0) {
    Spiel* m = M(k, pool);
    ASSERT_EQ(m->state, kMatchFinished);
    SetResult(m, homeWins, d->setsToWin);
    m->home->place = m->guest->place = 0;
    plan->MatchFinished(m);
  }

  std::vector<Spiel*> Playable() const {
    MatchLists lists;
    plan->CollectMatches(true, lists);
    std::vector<Spiel*> all = lists.BelegtListe;
    all.insert(all.end(), lists.BereitListe.begin(), lists.BereitListe.end());
    return all;
  }
  // Plays on with the home side (or the guest) winning, the first playable match each time.
  int PlayOut(bool homeWins = true) {
    int played = 0;
    while (played < 100) {
      const std::vector<Spiel*> list = Playable();
      if (list.empty()) break;
      Decide(list.front(), homeWins);
      ++played;
    }
    return played;
  }

  std::map<std::string, int> Places() const {
    std::map<std::string, int> places;
    for (const Meldung* e : d->entries)
      places[Name(e)] = e->place;
    return places;
  }

  Context c;
  Diszi* d;
  PlanPool* plan = nullptr;
  std::map<std::string, Verein*> clubs;
  std::map<std::string, Meldung*> byName;
};

std::string Bytes(Context& c) {
  std::string bytes;
  EXPECT_FALSE(StoreTournament(c.doc, bytes).has_value());
  return bytes;
}

// Whether every pool's places are 1..k for its k entries, each once.
void ExpectPlacesArePermutations(const PlanPool& plan) {
  for (std::size_t i = 0; i < plan.rounds.size(); ++i) {
    std::vector<int> places;
    for (const Meldung* e : plan.pool(i)->entries)
      places.push_back(e->place);
    std::sort(places.begin(), places.end());
    std::vector<int> expected(places.size());
    for (std::size_t k = 0; k < expected.size(); ++k)
      expected[k] = static_cast<int>(k) + 1;
    EXPECT_EQ(places, expected) << "pool " << i + 1;
  }
}

TEST(PlanPool, FirstRoundSlots) {
  const struct {
    const char* what;
    std::vector<E> pool;
    std::vector<std::string> slots;  // slots 1..4
  } cases[] = {
      {"four unseeded of four clubs", {{"A"}, {"B"}, {"C"}, {"D"}}, {"C", "D", "A", "B"}},
      // Club mates A and B must not meet in match 0: the pair for slots 3 and 4 is chosen
      // together with the two entries it leaves for slots 1 and 2.
      {"club mates last in pool order",
       {{"C"}, {"D"}, {"A", 0, "x"}, {"B", 0, "x"}},
       {"D", "B", "C", "A"}},
      {"club mates first in pool order",
       {{"A", 0, "x"}, {"B", 0, "x"}, {"C"}, {"D"}},
       {"B", "D", "A", "C"}},
      {"two pairs of club mates",
       {{"A", 0, "x"}, {"B", 0, "x"}, {"C", 0, "y"}, {"D", 0, "y"}},
       {"B", "D", "A", "C"}},
      {"four seeds", {{"S3", 3}, {"S1", 1}, {"S4", 4}, {"S2", 2}}, {"S3", "S2", "S4", "S1"}},
      {"two seeds, the club mate of the second avoided",
       {{"S1", 1}, {"S2", 2, "x"}, {"A", 0, "x"}, {"B"}},
       {"S1", "A", "B", "S2"}},
      {"one seed and three unseeded with club mates",
       {{"S1", 1, "x"}, {"A", 0, "y"}, {"B", 0, "y"}, {"C", 0, "x"}},
       {"S1", "B", "A", "C"}},
      {"three seeds and one unseeded",
       {{"S1", 1}, {"A"}, {"S2", 2}, {"S3", 3}},
       {"S1", "A", "S3", "S2"}},
      {"three unseeded", {{"A"}, {"B"}, {"C"}}, {"C", "bye", "A", "B"}},
      {"three with one seed", {{"A"}, {"S1", 1}, {"B"}}, {"S1", "bye", "A", "B"}},
      {"two unseeded", {{"A"}, {"B"}}, {"bye", "bye", "A", "B"}},
      {"two, the first seeded", {{"S1", 1}, {"A"}}, {"S1", "bye", "bye", "A"}},
  };
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.what);
    Field f;
    f.Start({tc.pool});
    EXPECT_EQ(f.Slots(), tc.slots);
    EXPECT_EQ(f.P()->size(), 5u);
  }
}

// Pools of four, three and two played through with the home side or the guest winning every
// match that is played; the places follow the bracket.
TEST(PlanPool, PlayThroughGivesThePlacesOfTheBracket) {
  const struct {
    const char* what;
    std::vector<E> pool;
    bool homeWins;
    int played;                         // matches with two entries
    std::map<std::string, int> places;  // by entry
  } cases[] = {
      // Slots C, D, A, B.
      {"four, home wins",
       {{"A"}, {"B"}, {"C"}, {"D"}},
       true,
       5,
       {{"C", 1}, {"D", 3}, {"A", 2}, {"B", 4}}},
      {"four, guest wins",
       {{"A"}, {"B"}, {"C"}, {"D"}},
       false,
       5,
       {{"C", 4}, {"D", 3}, {"A", 2}, {"B", 1}}},
      // Slots C, bye, A, B: C plays its first match in the winners' match.
      {"three, home wins", {{"A"}, {"B"}, {"C"}}, true, 3, {{"C", 1}, {"A", 2}, {"B", 3}}},
      {"three, guest wins", {{"A"}, {"B"}, {"C"}}, false, 3, {{"C", 3}, {"A", 2}, {"B", 1}}},
      {"two unseeded, home wins", {{"A"}, {"B"}}, true, 1, {{"A", 1}, {"B", 2}}},
      {"two unseeded, guest wins", {{"A"}, {"B"}}, false, 1, {{"A", 2}, {"B", 1}}},
      {"two seeded, home wins", {{"S1", 1}, {"A"}}, true, 1, {{"S1", 1}, {"A", 2}}},
      {"two seeded, guest wins", {{"S1", 1}, {"A"}}, false, 1, {{"S1", 2}, {"A", 1}}},
  };
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.what);
    Field f;
    f.Start({tc.pool});
    EXPECT_EQ(f.PlayOut(tc.homeWins), tc.played);
    EXPECT_EQ(f.d->status, kFinished);
    EXPECT_TRUE(f.P()->Complete());
    EXPECT_EQ(f.Places(), tc.places);
    EXPECT_EQ(f.c.app.FreilosMeldung().place, 0);  // the bye never holds a place
  }
}

TEST(PlanPool, ByesTravelThroughTheBracket) {
  {
    // A pool of three: C beats the bye at once and waits in the winners' match; the bye waits
    // in the losers' match, which the loser of A-B wins without play.
    Field f;
    f.Start({{{"A"}, {"B"}, {"C"}}});
    EXPECT_EQ(f.M(0)->state, kMatchFinished);
    EXPECT_EQ(Field::Name(f.M(2)->home), "C");
    EXPECT_EQ(Field::Name(f.M(3)->home), "bye");
    EXPECT_EQ(f.M(1)->state, kMatchRunning);
    f.Decide(1, false);
    EXPECT_EQ(f.M(3)->state, kMatchFinished);
    EXPECT_EQ(Field::Name(f.M(4)->guest), "A");
    EXPECT_EQ(f.M(2)->state, kMatchRunning);  // C-B starts at once without court numbers
    EXPECT_EQ(f.N("A")->place, 0);
  }
  {
    // A pool of two whose first entry is seeded: both beat the bye and meet at once.
    Field f;
    f.Start({{{"S1", 1}, {"A"}}});
    EXPECT_EQ(f.Playable(), std::vector<Spiel*>{f.M(2)});
    EXPECT_EQ(Field::Name(f.M(2)->home), "S1");
    EXPECT_EQ(Field::Name(f.M(2)->guest), "A");
    EXPECT_EQ(f.M(3)->state, kMatchFinished);  // bye against bye
  }
}

TEST(PlanPool, MatchesWaitForCourtsWhenTheLeaderAssignsThem) {
  Field f;
  f.c.app.SetCourtNumbering(2);
  f.Start({{{"A"}, {"B"}, {"C"}, {"D"}}});
  MatchLists lists;
  f.plan->CollectMatches(false, lists);
  EXPECT_TRUE(lists.BelegtListe.empty());
  EXPECT_EQ(lists.BereitListe, (std::vector<Spiel*>{f.M(0), f.M(1)}));
  f.M(0)->StartStop(3, f.c.clock.now);  // C and D on court 3
  f.Decide(0);
  f.M(1)->StartStop(4, f.c.clock.now);
  lists.Clear();
  f.plan->CollectMatches(false, lists);
  // Winners' and losers' match both wait for A or B, who are on court 4.
  EXPECT_EQ(lists.BelegtListe, std::vector<Spiel*>{f.M(1)});
  EXPECT_TRUE(lists.BereitListe.empty());
  EXPECT_TRUE(lists.BlockiertListe.empty());
  f.Decide(1);
  EXPECT_EQ(f.M(2)->state, kWaiting);
  EXPECT_TRUE(f.M(2)->IsReady());
  EXPECT_TRUE(f.M(3)->IsReady());
}

// Every result pattern and every correction of a match between two entries: the places after
// the correction are those of a pool that was played with the corrected results from the start.
TEST(PlanPool, CorrectionLeavesEveryEntryOnTheBracketsPlace) {
  const std::vector<E> pool = {{"A"}, {"B"}, {"C"}, {"D"}};
  const auto play = [&](Field& f, unsigned pattern) {
    f.Start({pool});
    for (int k = 0; k < 5; ++k)
      f.Decide(k, (pattern >> k) & 1u);
  };
  for (unsigned pattern = 0; pattern < 32; ++pattern)
    for (int k = 0; k < 5; ++k) {
      SCOPED_TRACE(testing::Message() << "results " << pattern << ", corrected match " << k);
      Field f;
      play(f, pattern);
      ASSERT_EQ(f.d->status, kFinished);
      f.Correct(k, !((pattern >> k) & 1u));
      Field fresh;
      play(fresh, pattern ^ (1u << k));
      EXPECT_EQ(f.Places(), fresh.Places());
      ExpectPlacesArePermutations(*f.plan);
      EXPECT_EQ(f.d->status, kFinished);
      for (int j = 0; j < 5; ++j) {
        EXPECT_EQ(Field::Name(f.M(j)->home), Field::Name(fresh.M(j)->home)) << "match " << j;
        EXPECT_EQ(Field::Name(f.M(j)->guest), Field::Name(fresh.M(j)->guest)) << "match " << j;
      }
    }
}

TEST(PlanPool, CorrectionMovesSidesOfOpenMatches) {
  Field f;
  f.Start({{{"A"}, {"B"}, {"C"}, {"D"}}});  // slots C, D, A, B
  f.Decide(0);
  f.Decide(1);
  ASSERT_EQ(f.M(2)->state, kMatchRunning);
  f.M(2)->sets[0][0] = 7;  // a set typed for the old pairing
  f.Correct(0, false);     // D beat C after all
  EXPECT_EQ(Field::Name(f.M(2)->home), "D");
  EXPECT_EQ(Field::Name(f.M(3)->home), "C");
  EXPECT_EQ(f.M(2)->state, kMatchRunning);  // taken off and started again at once
  EXPECT_EQ(f.M(2)->sets[0][0], 0);         // goes with the pairing it belonged to
  EXPECT_EQ(f.PlayOut(), 3);
  EXPECT_EQ(f.Places(), (std::map<std::string, int>{{"D", 1}, {"C", 3}, {"A", 2}, {"B", 4}}));

  // A match on a court that loses a side is taken off it: its players are free again.
  Field g;
  g.c.app.SetCourtNumbering(2);
  g.Start({{{"A"}, {"B"}, {"C"}, {"D"}}});
  g.Decide(0);
  g.Decide(1);
  g.M(2)->StartStop(2, g.c.clock.now);
  ASSERT_EQ(g.N("C")->players().front()->free, 0);
  g.Correct(0, false);
  EXPECT_EQ(g.M(2)->state, kWaiting);
  EXPECT_EQ(g.M(2)->court, 0);
  EXPECT_EQ(g.N("C")->players().front()->free, 1);
  EXPECT_EQ(g.N("A")->players().front()->free, 1);
}

TEST(PlanPool, LevelResultDecidesNothing) {
  // Mele plays the pool bracket too, and its matches also need a winner, also in a sport whose
  // sets may end level.
  Field soccer(kMele, 2);
  ASSERT_TRUE(soccer.d->sport().drawsAllowed());
  EXPECT_EQ(ValidateSet(*soccer.d, 2, 2), kMsgNoRemis);

  Field f(kMele);
  f.d->SetSetsToWin(2);
  ASSERT_EQ(f.d->setsToWin, 2);
  f.Start({{{"A"}, {"B"}, {"C"}, {"D"}}});
  Spiel* m = f.M(0);
  m->sets[0][0] = 11;
  m->sets[0][1] = 5;
  m->sets[1][0] = 5;
  m->sets[1][1] = 11;
  f.plan->MatchFinished(m);
  EXPECT_EQ(m->state, kMatchRunning);
  EXPECT_EQ(f.M(2)->home, nullptr);
  f.Decide(0);
  // A correction to a level result takes back what the match decided until it is corrected.
  f.Decide(1);
  f.Decide(2);
  m->sets[0][0] = 5;
  m->sets[0][1] = 11;
  m->sets[1][0] = 11;
  m->sets[1][1] = 5;
  m->sets[2][0] = m->sets[2][1] = 0;
  f.plan->MatchFinished(m);
  EXPECT_EQ(f.M(2)->home, nullptr);
  EXPECT_EQ(f.M(2)->state, kWaiting);
  EXPECT_EQ(f.M(3)->home, nullptr);
  for (const Meldung* e : f.d->entries)
    EXPECT_EQ(e->place, 0);
  f.Correct(0, true);
  f.PlayOut();
  EXPECT_EQ(f.d->status, kFinished);
  ExpectPlacesArePermutations(*f.plan);
}

TEST(PlanPool, LateEntryTakesAByeSlot) {
  {
    // A pool of three: the newcomer takes slot 2 and C's win against the bye is taken back.
    Field f;
    f.Start({{{"A"}, {"B"}, {"C"}}});
    f.Decide(1);  // A beats B
    Meldung* late = f.Add({"L"});
    f.d->entries.Remove(late);  // the discipline lists it only once the plan took it
    ASSERT_EQ(f.plan->AddEntry(late), 1);
    f.d->entries.Add(late);
    EXPECT_TRUE(f.c.prompter.questions.empty());
    EXPECT_EQ(f.Slots(), (std::vector<std::string>{"C", "L", "A", "B"}));
    EXPECT_EQ(f.M(0)->state, kMatchRunning);
    EXPECT_EQ(f.M(2)->home, nullptr);
    EXPECT_EQ(Field::Name(f.M(2)->guest), "A");
    EXPECT_EQ(f.M(3)->home, nullptr);
    EXPECT_EQ(f.M(3)->state, kWaiting);
    EXPECT_EQ(f.P()->entries.size(), 4u);
    EXPECT_EQ(f.PlayOut(), 4);
    EXPECT_EQ(f.Places(), (std::map<std::string, int>{{"C", 1}, {"L", 3}, {"A", 2}, {"B", 4}}));
    EXPECT_FALSE(f.d->AcceptsEntries());
  }
  {
    // Two pools with room: the pool is asked for until one with room is named; then the
    // position until a bye slot is named. Against the other bye the newcomer wins at once.
    Field f;
    f.Start({{{"A"}, {"B"}, {"C"}, {"D"}}, {{"E"}, {"F"}}, {{"G"}, {"H"}, {"I"}}});
    f.c.prompter.replies = {std::optional<int>(1), std::optional<int>(2), std::optional<int>(3),
                            std::optional<int>(2)};
    Meldung* late = f.Add({"L"});
    f.d->entries.Remove(late);
    ASSERT_EQ(f.plan->AddEntry(late), 1);
    f.d->entries.Add(late);
    EXPECT_EQ(f.c.prompter.questions,
              (std::vector<std::string>{
                  f.c.app.Text(kTextEnterGroupNumber), f.c.app.Text(kTextEnterGroupNumber),
                  f.c.app.Text(kTextEnterPosition), f.c.app.Text(kTextEnterPosition)}));
    EXPECT_EQ(f.Slots(1), (std::vector<std::string>{"bye", "L", "E", "F"}));
    EXPECT_EQ(f.M(0, 1)->state, kMatchFinished);
    EXPECT_EQ(Field::Name(f.M(2, 1)->home), "L");
    f.PlayOut();
    EXPECT_EQ(f.d->status, kFinished);
    ExpectPlacesArePermutations(*f.plan);
  }
  {
    // Cancel at either question leaves everything as it was.
    for (int cancelAt = 0; cancelAt < 2; ++cancelAt) {
      Field f;
      f.Start({{{"A"}, {"B"}}, {{"C"}, {"D"}}});
      Meldung* late = f.Add({"L"});
      f.d->entries.Remove(late);
      const std::string before = Bytes(f.c);
      f.c.prompter.replies = {std::optional<int>(1)};
      if (cancelAt == 0) f.c.prompter.replies = {std::optional<int>()};
      f.c.prompter.replies.push_back(std::optional<int>());
      EXPECT_EQ(f.plan->AddEntry(late), 0);
      delete late;
      EXPECT_EQ(Bytes(f.c), before);
    }
  }
}

TEST(PlanPool, LateEntryReopensAFinishedDiscipline) {
  Field f;
  f.Start({{{"A"}, {"B"}, {"C"}}});
  f.PlayOut();
  ASSERT_EQ(f.d->status, kFinished);
  ASSERT_TRUE(f.d->AcceptsEntries());
  Meldung* late = f.Add({"L"});
  f.d->entries.Remove(late);
  ASSERT_EQ(f.plan->AddEntry(late), 1);
  f.d->entries.Add(late);
  EXPECT_EQ(f.d->status, kRunning);
  for (const Meldung* e : f.d->entries)
    EXPECT_EQ(e->place, 0) << Field::Name(e);
  f.PlayOut();
  EXPECT_EQ(f.d->status, kFinished);
  ExpectPlacesArePermutations(*f.plan);
}

// Withdrawals at every stage of a pool of four (slots C, D, A, B; the home side wins).
TEST(PlanPool, WithdrawalPlaces) {
  const struct {
    const char* what;
    int playedBefore;  // matches decided in bracket order before the withdrawal
    const char* leaving;
    bool stays;
    int placeAtOnce;                    // the leaving entry's place right after
    std::map<std::string, int> places;  // at the end
  } cases[] = {
      {"before any match", 0, "C", false, 0, {{"D", 1}, {"A", 2}, {"B", 3}}},
      {"after losing the first match, opponent known",
       2,
       "D",
       true,
       4,
       {{"C", 1}, {"D", 4}, {"A", 2}, {"B", 3}}},
      {"after winning the first match, opponent not known yet",
       1,
       "C",
       true,
       3,
       {{"C", 3}, {"D", 2}, {"A", 1}, {"B", 4}}},
      {"after losing the first match, opponent not known yet",
       1,
       "D",
       true,
       4,
       {{"C", 1}, {"D", 4}, {"A", 2}, {"B", 3}}},
      {"after losing the winners' match",
       3,
       "A",
       true,
       3,
       {{"C", 1}, {"D", 2}, {"A", 3}, {"B", 4}}},
      {"waiting for the barrage", 4, "D", true, 3, {{"C", 1}, {"D", 3}, {"A", 2}, {"B", 4}}},
      {"after everything is decided", 5, "B", true, 4, {{"C", 1}, {"D", 3}, {"A", 2}, {"B", 4}}},
  };
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.what);
    Field f;
    f.Start({{{"A"}, {"B"}, {"C"}, {"D"}}});
    for (int k = 0; k < tc.playedBefore; ++k)
      f.Decide(k);
    Meldung* leaving = f.N(tc.leaving);
    f.plan->RemoveEntry(leaving);
    if (tc.stays) {
      EXPECT_EQ(leaving->withdrawn, 1);
      EXPECT_EQ(leaving->place, tc.placeAtOnce);
      EXPECT_TRUE(f.P()->Holds(leaving));
    } else {
      EXPECT_EQ(f.d->entries.count(), 3);
      EXPECT_EQ(f.P()->entries.size(), 3u);
    }
    f.PlayOut();
    EXPECT_EQ(f.d->status, kFinished);
    EXPECT_EQ(f.Places(), tc.places);
    ExpectPlacesArePermutations(*f.plan);
  }
}

TEST(PlanPool, WithdrawalDecidesTheOpenMatchAtOnce) {
  // The documented case: the loser of the winners' match withdraws while the barrage waits; its
  // opponent there wins as soon as it is known.
  Field f;
  f.Start({{{"A"}, {"B"}, {"C"}, {"D"}}});  // slots C, D, A, B
  f.Decide(0);
  f.Decide(1);
  f.Decide(2);  // C first, A to the barrage
  f.plan->RemoveEntry(f.N("A"));
  EXPECT_EQ(f.N("A")->place, 3);
  EXPECT_EQ(f.M(4)->state, kWaiting);
  f.Decide(3, false);  // B beats D and meets the withdrawn A
  EXPECT_EQ(f.M(4)->state, kMatchFinished);
  EXPECT_EQ(f.M(4)->Winner(f.d->sport()), f.N("B"));
  EXPECT_EQ(f.d->status, kFinished);
  EXPECT_EQ(f.Places(), (std::map<std::string, int>{{"C", 1}, {"D", 4}, {"A", 3}, {"B", 2}}));

  // A withdrawn entry on a court leaves it and frees its players.
  Field g;
  g.c.app.SetCourtNumbering(2);
  g.Start({{{"A"}, {"B"}, {"C"}, {"D"}}});
  g.M(0)->StartStop(1, g.c.clock.now);
  g.Decide(0);
  g.M(1)->StartStop(2, g.c.clock.now);
  g.Decide(1);
  g.M(2)->StartStop(1, g.c.clock.now);
  g.plan->RemoveEntry(g.N("C"));
  EXPECT_EQ(g.M(2)->state, kMatchFinished);
  EXPECT_EQ(g.N("A")->players().front()->free, 1);
  EXPECT_EQ(g.N("C")->players().front()->free, 1);
}

TEST(PlanPool, FileRoundTripIsByteIdentical) {
  for (int system : {kPoule, kMele})
    for (int stage = 0; stage < 3; ++stage) {
      SCOPED_TRACE(testing::Message() << "system " << system << ", stage " << stage);
      Field f(system);
      f.Start({{{"A", 1}, {"B"}, {"C", 0, "x"}, {"D", 0, "x"}}, {{"E"}, {"F"}, {"G"}}});
      if (stage >= 1) {
        f.Decide(0);
        f.plan->RemoveEntry(f.N("G"));
        f.Decide(1, true, 1);
      }
      if (stage == 2) f.PlayOut(false);
      EXPECT_EQ(f.d->status, stage == 2 ? kFinished : kRunning);
      const std::string bytes = Bytes(f.c);
      Context back;
      ASSERT_FALSE(ReadTournament(back.doc, bytes, "pool.zlt").has_value());
      EXPECT_EQ(Bytes(back), bytes);
      Diszi* d = back.doc.DisziListe.head();
      auto* plan = dynamic_cast<PlanPool*>(d->plan.get());
      ASSERT_NE(plan, nullptr);
      ASSERT_EQ(plan->RoundCount(), 2);
      for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(plan->pool(i)->entries.size(), f.P(i)->entries.size());
        for (int s = 1; s <= 4; ++s)
          EXPECT_EQ(Field::Name(plan->pool(i)->Slot(s)), Field::Name(f.P(i)->Slot(s)));
      }
    }
}

TEST(PlanPool, DamagedPoolIsRefusedWhenRead) {
  for (int damage = 0; damage < 2; ++damage) {
    SCOPED_TRACE(damage);
    Field f;
    f.Start({{{"A"}, {"B"}, {"C"}}, {{"D"}, {"E"}}});
    if (damage == 0) f.P(1)->matches.pop_back();  // a pool without its barrage
    if (damage == 1) f.M(1, 1)->home = f.N("A");  // a side from another pool
    const std::string bytes = Bytes(f.c);
    Context back;
    EXPECT_TRUE(ReadTournament(back.doc, bytes, "pool.zlt").has_value());
    if (damage == 1) f.M(1, 1)->home = f.N("D");
  }
}

TEST(PlanPool, DrawMakesOnePoolPerFourEntries) {
  const struct {
    int entries;
    std::vector<std::size_t> sizes;
  } cases[] = {
      {2, {2}}, {4, {4}}, {5, {3, 2}}, {8, {4, 4}}, {9, {3, 3, 3}}, {13, {4, 3, 3, 3}},
  };
  for (const auto& tc : cases)
    for (int system : {kPoule, kMele}) {
      SCOPED_TRACE(testing::Message() << tc.entries << " entries, system " << system);
      Field f(system);
      for (int i = 0; i < tc.entries; ++i)
        f.Add({("P" + std::to_string(i)).c_str()});
      f.d->plan = MakePlan(*f.d, f.c.app);
      f.plan = dynamic_cast<PlanPool*>(f.d->plan.get());
      ASSERT_NE(f.plan, nullptr);
      ASSERT_EQ(f.plan->Draw(), 1);
      EXPECT_EQ(f.d->groupsOrRounds, static_cast<int>(tc.sizes.size()));
      std::vector<std::size_t> sizes;
      std::set<const Meldung*> drawn;
      for (std::size_t i = 0; i < f.plan->rounds.size(); ++i) {
        sizes.push_back(f.P(i)->entries.size());
        drawn.insert(f.P(i)->entries.begin(), f.P(i)->entries.end());
        ASSERT_EQ(f.P(i)->size(), 5u);
        for (const auto& m : f.P(i)->matches)
          if (m->HasBothSides() && !m->home->isBye && !m->guest->isBye) {
            EXPECT_EQ(m->state, kMatchRunning);
          }
      }
      EXPECT_EQ(sizes, tc.sizes);
      EXPECT_EQ(drawn.size(), static_cast<std::size_t>(tc.entries));
    }
}

// Random pool and Mele disciplines with late entries, withdrawals and corrections, played to
// the end: every pool is complete and its entries hold the places 1..k of its k entries
// (withdrawn ones included, the bye never), as the bracket gives them.
TEST(PlanPool, RandomFieldsEndWithEveryPlaceDecided) {
  std::mt19937 rng(1309);
  const auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
  int players = 0;
  for (int field = 0; field < 150; ++field) {
    SCOPED_TRACE(testing::Message() << "field " << field);
    const int sport = pick(2) == 0 ? 0 : 2;  // badminton, or soccer whose sets may be level
    Context c(sport);
    c.random.Seed(static_cast<std::uint32_t>(rng()));
    const int numbering = pick(3);
    c.app.SetCourtNumbering(numbering);
    Diszi* d = c.AddDiszi("Random");
    d->system = pick(4) == 0 ? kMele : kPoule;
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
    auto* plan = dynamic_cast<PlanPool*>(d->plan.get());
    ASSERT_NE(plan, nullptr);
    ASSERT_EQ(plan->Draw(), 1);
    d->status = kRunning;
    const auto& sport_ = d->sport();
    const int top = d->pointsPerSet == 99 ? 21 : d->pointsPerSet;

    const auto winningSets = [&](Spiel* m, bool homeWins) {
      for (auto& set : m->sets)
        set[0] = set[1] = 0;
      const int lost = d->setsToWin > 1 && pick(3) == 0 ? 1 : 0;
      for (int s = 0; s < d->setsToWin + lost; ++s) {
        const bool setToHome = s == 0 && lost ? !homeWins : homeWins;
        m->sets[s][setToHome ? 0 : 1] = top;
        m->sets[s][setToHome ? 1 : 0] = pick(top - 1);
        ASSERT_EQ(ValidateSet(*d, m->sets[s][0], m->sets[s][1]), 0);
      }
    };
    const auto roundTrip = [&] {
      const std::string bytes = Bytes(c);
      Context back(sport);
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
      const bool homeWon = m->Winner(sport_) == m->home;
      winningSets(m, !homeWon);
      m->home->place = m->guest->place = 0;
      plan->MatchFinished(m);
    };
    const auto lateEntry = [&] {
      std::vector<int> open;
      for (std::size_t i = 0; i < plan->rounds.size(); ++i)
        if (plan->pool(i)->entries.size() < 4) open.push_back(int(i));
      ASSERT_FALSE(open.empty());
      const int chosen = open[std::size_t(pick(int(open.size())))];
      if (open.size() > 1) c.prompter.replies.push_back(std::optional<int>(chosen + 1));
      std::vector<int> byes;
      for (int s = 1; s <= 4; ++s)
        if (plan->pool(std::size_t(chosen))->Slot(s)->isBye) byes.push_back(s);
      ASSERT_FALSE(byes.empty());
      if (byes.size() > 1)
        c.prompter.replies.push_back(std::optional<int>(byes[std::size_t(pick(int(byes.size())))]));
      Meldung* e = newEntry();
      ASSERT_EQ(plan->AddEntry(e), 1);
      d->entries.Add(e);
      EXPECT_TRUE(c.prompter.replies.empty());
    };

    bool trippedMidway = false;
    int steps = 0;
    while (d->status != kFinished && ++steps < 2000) {
      const int event = pick(20);
      if (event == 0 && d->AcceptsEntries()) {
        lateEntry();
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
      EXPECT_TRUE(plan->Complete());
      ExpectPlacesArePermutations(*plan);
      EXPECT_EQ(c.app.FreilosMeldung().place, 0);
      std::set<const Meldung*> pooled;
      for (std::size_t i = 0; i < plan->rounds.size(); ++i) {
        const RundePool& p = *plan->pool(i);
        for (const Meldung* e : p.entries)
          EXPECT_TRUE(pooled.insert(e).second) << e->name << " in two pools";
        // Every later side is the winner or loser of the match that feeds it, and the places
        // are those the bracket gives.
        const auto w = [&](int k) { return p.match(std::size_t(k))->Winner(sport_); };
        const auto l = [&](int k) { return p.match(std::size_t(k))->Other(w(k)); };
        EXPECT_EQ(p.match(2)->home, w(0));
        EXPECT_EQ(p.match(2)->guest, w(1));
        EXPECT_EQ(p.match(3)->home, l(0));
        EXPECT_EQ(p.match(3)->guest, l(1));
        EXPECT_EQ(p.match(4)->home, l(2));
        EXPECT_EQ(p.match(4)->guest, w(3));
        for (const auto& [entry, place] : {std::pair{w(2), 1}, {l(3), 4}, {w(4), 2}, {l(4), 3}})
          if (!entry->isBye) {
            EXPECT_EQ(entry->place, place) << entry->name;
          }
      }
      EXPECT_EQ(pooled.size(), d->entries.size());
      for (const Spieler* s : c.doc.SpielerListe)
        EXPECT_EQ(s->free, 1) << s->name;
    };
    expectComplete();
    roundTrip();
    if (pick(2) == 0) {
      correctOne();
      expectComplete();
    }
  }
}

}  // namespace
}  // namespace zelta
