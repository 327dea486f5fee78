/*
 * Drives the round-robin plan through the life of a discipline: the order in which group members
 * meet, the draw into groups, play, withdrawals, late entries and the file. Field is the shared
 * fixture; entries go in with Add or Enter, court settings are made before Start, and the group
 * helpers work only after Start has made and drawn the plan. From then on results enter through
 * Play, which writes a score and reports it to the plan, and the tests read back places and
 * discipline status. The last part plays randomly built disciplines to their end and checks rules
 * that must hold for whatever was drawn.
 */
#include "systems/plan_gruppe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "file/tournament_file.h"
#include "model/entry_commands.h"
#include "model/plan.h"
#include "model/records.h"
#include "play/match_list_ops.h"
#include "play/spielreihenfolge.h"
#include "systems/rangliste.h"
#include "systems/systems.h"
#include "test_support.h"

namespace zelta {
namespace {

using test::Context;

// A round-robin discipline in badminton (or another sport) with its own context.
struct Field {
  // The tests use three court settings: with 0 the drawn matches run at once without a court, with
  // 1 the plan hands out courts from firstCourt to lastCourt, and with 2 matches wait until
  // somebody starts them. One set to win means that Play has to fill only the first set.
  explicit Field(int sport = 0, int courtNumbering = 2) : c(sport) {
    c.app.SetCourtNumbering(courtNumbering);
    d = c.AddDiszi("Singles");
    d->system = kRoundRobin;
    d->setsToWin = 1;
    d->pointsPerSet = 99;
  }

  // Entries E01, E02, ... (so the discipline lists them in this order), each player in a club
  // of its own unless `club` is given.
  Meldung* Add(Verein* club = nullptr, int seed = 0) {
    // The number comes from the present length of the list, so the first entry is 1 and matches
    // what Number and E use.
    const int i = static_cast<int>(entries.size()) + 1;
    // The padding zero keeps text order equal to number order, E02 before E10, for up to 99
    // entries.
    const std::string name = std::string(i < 10 ? "E0" : "E") + std::to_string(i);
    Meldung* e = c.AddEntry(d, {c.AddPlayer(name, club ? club : c.AddClub("Club " + name))});
    e->seed = seed;
    entries.push_back(e);
    return e;
  }
  void Enter(int count) {
    for (int i = 0; i < count; ++i)
      Add();
  }

  // The ASSERT lines leave only this helper, not the calling test, so a caller that must stop
  // after a failed draw has to ask HasFatalFailure itself. The status is set by hand because the
  // plan is driven directly here.
  void Start(int groups) {
    d->groupsOrRounds = groups;
    d->plan = MakePlan(*d, c.app);
    plan = dynamic_cast<PlanGruppe*>(d->plan.get());
    ASSERT_NE(plan, nullptr);
    ASSERT_EQ(plan->Draw(), 1);
    d->status = kRunning;
  }

  // Groups count from 0 but entries from 1: G(0) is what the comments call group 1, while E(1) is
  // the first entry added.
  RundeMitMeldung* G(int i) const { return plan->Group(static_cast<std::size_t>(i)); }
  Meldung* E(int i) const { return entries[static_cast<std::size_t>(i - 1)]; }

  // Decides a match for the home (or guest) side 21:(10 + margin) and reports it.
  void Play(Spiel* m, bool homeWins, int margin = 0) {
    // The margin has to stay below 11, or the intended winner would no longer have more points
    // than the loser. A match may be reported only once, and a running state is not demanded.
    ASSERT_TRUE(m->HasBothSides());
    ASSERT_NE(m->state, kMatchFinished);
    m->sets[0][homeWins ? 0 : 1] = 21;
    m->sets[0][homeWins ? 1 : 0] = 10 + margin;
    plan->MatchFinished(m);
  }
  // Plays a group to its end; the entry listed first in the field wins.
  void PlayGroup(int g) {
    // Finished matches are skipped, so a group that was partly played by hand keeps those results.
    // The lower number winning gives a strict order without ties: the lowest number in the group
    // wins all matches played here.
    for (std::size_t k = 0; k < G(g)->size(); ++k) {
      Spiel* m = G(g)->match(k);
      if (m->state != kMatchFinished) Play(m, Number(m->home) < Number(m->guest));
    }
  }
  // An entry that is not in the list gets 1000 and therefore loses to the listed ones in
  // PlayGroup.
  int Number(const Meldung* e) const {
    const auto at = std::find(entries.begin(), entries.end(), e);
    return at == entries.end() ? 1000 : static_cast<int>(at - entries.begin()) + 1;
  }
  std::vector<int> Numbers(const RundeMitMeldung* g) const {
    std::vector<int> numbers;
    for (const Meldung* e : g->entries)
      numbers.push_back(Number(e));
    return numbers;
  }

  // The context comes first so that it is destroyed last. The pointers below only borrow: plan
  // points into d->plan and stays null until Start.
  Context c;
  Diszi* d = nullptr;
  PlanGruppe* plan = nullptr;
  std::vector<Meldung*> entries;
};

// The matches of a group as "home-guest" by the entries' numbers inside the group.
std::string Pairings(const RundeMitMeldung& g) {
  // Positions inside the group are used, not field numbers, so the text does not depend on who was
  // drawn where. In a group listing E03 and then E01, a match of E01 at home against E03 reads
  // 2-1.
  const auto number = [&](const Meldung* e) {
    return std::to_string(std::find(g.entries.begin(), g.entries.end(), e) - g.entries.begin() + 1);
  };
  std::string s;
  for (const auto& m : g.matches)
    s += (s.empty() ? "" : " ") + number(m->home) + "-" + number(m->guest);
  return s;
}

// The matches a group of `size` entries gets with the profile's order (the draw left out).
std::string GeneratedOrder(Field& f, int size, bool twoRounds = false) {
  // The plan is a local one that is never drawn; group 0 is filled by hand in entry order, which
  // makes the resulting text fixed. Clearing the fixture's list restarts the numbering but does
  // not take earlier entries out of the discipline.
  f.d->twoRounds = twoRounds ? 1 : 0;
  f.entries.clear();
  f.Enter(size);
  PlanGruppe plan(*f.d, f.c.app);
  RundeMitMeldung* g = plan.Group(0);
  g->entries = f.entries;
  g->GenerateMatches(plan);
  return Pairings(*g);
}

std::string Bytes(Context& c) {
  // Comparing these bytes compares all that the file stores, including fields no test reads one by
  // one. A failed store is recorded but does not stop the caller.
  std::string bytes;
  EXPECT_FALSE(StoreTournament(c.doc, bytes).has_value());
  return bytes;
}

// Round keys count from 1. A list shorter than the order needs leaves the later keys absent, which
// is how the tests build an incomplete order.
void StoreOrder(MemoryProfile& p, int entries, const std::vector<int>& rounds) {
  p.values["GROUP/ENTRIES"] = std::to_string(entries);
  for (std::size_t r = 0; r < rounds.size(); ++r)
    p.values["GROUP/ROUND" + std::to_string(r + 1)] = std::to_string(rounds[r]);
}

// A missing round makes at() throw, so the test fails instead of comparing a made-up value.
std::vector<int> StoredRounds(const MemoryProfile& p, int count) {
  std::vector<int> rounds;
  for (int r = 1; r <= count; ++r)
    rounds.push_back(std::stoi(p.values.at("GROUP/ROUND" + std::to_string(r))));
  return rounds;
}

// ---- Match order ----

TEST(Spielreihenfolge, DefaultOrdersAndTheirMatches) {
  // opponents[r] is whom the first entry meets in round r + 1, and 0 is its bye. For size 5 the
  // list starts with 0, so round 1 is 4-5 2-3 without entry 1; the next value 5 gives 1-5 2-4, and
  // entry 3 rests.
  struct Case {
    int size;
    std::vector<int> opponents;
    std::string matches;
  };
  const std::vector<Case> cases = {
      {2, {2}, "1-2"},
      {3, {0, 3, 2}, "2-3 1-3 1-2"},
      {4, {4, 3, 2}, "1-4 2-3 1-3 2-4 1-2 3-4"},
      {5, {0, 5, 4, 3, 2}, "4-5 2-3 1-5 2-4 1-4 3-5 1-3 2-5 1-2 3-4"},
      {6, {6, 5, 4, 3, 2}, "1-6 4-5 2-3 1-5 3-6 2-4 1-4 2-6 3-5 1-3 2-5 4-6 1-2 3-4 5-6"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.size);
    Field f;
    const Spielreihenfolge order(f.c.profile, k.size);
    EXPECT_EQ(order.opponents, k.opponents);
    // With an even size nobody rests, so 4 entries need 3 rounds. With an odd size one entry rests
    // in each round, so 5 entries need 5.
    EXPECT_EQ(order.roundCount, k.size % 2 == 0 ? k.size - 1 : k.size);
    EXPECT_EQ(GeneratedOrder(f, k.size), k.matches);
  }
}

TEST(Spielreihenfolge, TwoRoundsRepeatTheCycleWithHomeAndGuestExchanged) {
  Field f;
  // The seventh match is the first one again with the sides exchanged, 1-4 becoming 4-1. The
  // second half keeps the order of the first, giving 12 matches instead of 6.
  EXPECT_EQ(GeneratedOrder(f, 4, true), "1-4 2-3 1-3 2-4 1-2 3-4 4-1 3-2 3-1 4-2 2-1 4-3");
}

TEST(Spielreihenfolge, StoredOrderIsFittedToOtherSizes) {
  struct Case {
    int stored;
    std::vector<int> rounds;
    int size;
    std::vector<int> opponents;
  };
  // The bye of an odd size n counts as opponent n + 1, opponents too large for the new size drop
  // out, and new ones are appended. From 5 to 7 the stored 0 therefore becomes 6, and 7 and the
  // new bye follow. From 6 to 3 the list 6 4 2 5 3 loses 6 and 5, and its 4 turns into 0.
  const std::vector<Case> cases = {
      {6, {2, 3, 4, 5, 6}, 6, {2, 3, 4, 5, 6}},
      {6, {2, 3, 4, 5, 6}, 4, {2, 3, 4}},
      {6, {2, 3, 4, 5, 6}, 5, {2, 3, 4, 5, 0}},
      {6, {2, 3, 4, 5, 6}, 8, {2, 3, 4, 5, 6, 7, 8}},
      {6, {6, 4, 2, 5, 3}, 3, {0, 2, 3}},  // 4 stands for the bye of a group of 3
      {5, {0, 5, 4, 3, 2}, 5, {0, 5, 4, 3, 2}},
      {5, {0, 5, 4, 3, 2}, 4, {4, 3, 2}},  // the larger group's bye is dropped
      {5, {0, 5, 4, 3, 2}, 7, {6, 5, 4, 3, 2, 7, 0}},
      {5, {6, 5, 4, 3, 2}, 5, {0, 5, 4, 3, 2}},  // a bye stored as size + 1
      // Damaged orders give the default.
      {4, {2, 2, 4}, 4, {4, 3, 2}},
      {4, {1, 3, 4}, 4, {4, 3, 2}},
      {4, {2, 3, 5}, 4, {4, 3, 2}},
      {4, {2, 3}, 4, {4, 3, 2}},  // a missing round reads 0
      {1, {2}, 4, {4, 3, 2}},
      {100000, {}, 4, {4, 3, 2}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.stored) + " -> " + std::to_string(k.size));
    // A fresh profile for each case keeps rounds of a longer order from showing up in a shorter
    // one.
    MemoryProfile p;
    StoreOrder(p, k.stored, k.rounds);
    EXPECT_EQ(Spielreihenfolge(p, k.size).opponents, k.opponents);
  }
  // A stored size that is not a number is treated like the damaged orders above and gives the
  // default.
  MemoryProfile text;
  text.values["GROUP/ENTRIES"] = "six";
  EXPECT_EQ(Spielreihenfolge(text, 4).opponents, (std::vector<int>{4, 3, 2}));
}

TEST(Spielreihenfolge, StoredOrderDrivesTheMatches) {
  Field f;
  // Reversing the default list 4 3 2 moves whole rounds: the pairs 1-4 2-3 now come last, while
  // the pairs within a round stay together.
  StoreOrder(f.c.profile, 4, {2, 3, 4});
  EXPECT_EQ(GeneratedOrder(f, 4), "1-2 3-4 1-3 2-4 1-4 2-3");
}

// The result is 0 for a valid list, otherwise a round number counted from 1. Of two rounds with
// the same opponent the earlier one is named, so 2 3 3 gives 2 and 3 2 3 gives 1. A bye is
// accepted only for an odd size and only as 0; the 6 that stands for it in the profile is refused
// here.
TEST(Spielreihenfolge, ValidateNamesTheFirstBadRound) {
  struct Case {
    int size;
    std::vector<int> list;
    int bad;
  };
  const std::vector<Case> cases = {
      {4, {2, 3, 4}, 0},       {4, {1, 3, 4}, 1},       {4, {2, 5, 4}, 2},
      {4, {2, 3, 3}, 2},       {4, {0, 3, 4}, 1},       {4, {3, 2, 3}, 1},
      {5, {5, 0, 4, 3, 2}, 0}, {5, {2, 3, 4, 5, 6}, 5}, {5, {-1, 5, 4, 3, 2}, 1},
      {5, {0, 0, 4, 3, 2}, 1}, {5, {0, 5, 4, 3}, 5},  // a round missing
  };
  // The empty profile gives default orders, so the outcome depends only on the size and the list
  // under test.
  MemoryProfile p;
  for (const Case& k : cases)
    EXPECT_EQ(Spielreihenfolge(p, k.size).Validate(k.list), k.bad) << k.size << " " << k.bad;
}

TEST(Spielreihenfolge, EditingWritesTheOrderOrUpdatesALargerStoredOne) {
  // Size 5 while an order of 6 is stored: the order of 5 replaces it, its bye written as 6.
  {
    Field f;
    StoreOrder(f.c.profile, 6, {2, 3, 4, 5, 6});
    // The first reply answers the question for the size; the other five are the opponents of
    // rounds 1 to 5. Orders of 5 and 6 both have five rounds, so the new one fills the stored keys
    // completely.
    for (int v : {5, 5, 0, 4, 3, 2})
      f.c.prompter.replies.push_back(std::optional<int>(v));
    EXPECT_EQ(EditMatchOrder(f.c.app), std::nullopt);
    EXPECT_EQ(f.c.profile.values["GROUP/ENTRIES"], "5");
    EXPECT_EQ(StoredRounds(f.c.profile, 5), (std::vector<int>{5, 6, 4, 3, 2}));
    EXPECT_EQ(f.c.prompter.questions.front(), "Enter number of entries");
    EXPECT_NE(f.c.prompter.questions[1].find("Matchorder 5-group for entry number 1"),
              std::string::npos);
  }
  // Size 4 against a stored 6: only the rounds against 2, 3 and 4 change, in their places.
  {
    Field f;
    StoreOrder(f.c.profile, 6, {2, 5, 3, 6, 4});
    // After the size come the opponents 4 2 3. In the stored 2 5 3 6 4 the small opponents stand
    // in rounds 1, 3 and 5, so these become 4, 2 and 3 while 5 and 6 stay where they are.
    for (int v : {4, 4, 2, 3})
      f.c.prompter.replies.push_back(std::optional<int>(v));
    EXPECT_EQ(EditMatchOrder(f.c.app), std::nullopt);
    EXPECT_EQ(f.c.profile.values["GROUP/ENTRIES"], "6");
    EXPECT_EQ(StoredRounds(f.c.profile, 5), (std::vector<int>{4, 5, 2, 6, 3}));
    EXPECT_EQ(Spielreihenfolge(f.c.profile, 4).opponents, (std::vector<int>{4, 2, 3}));
  }
  // Size 3 against a stored 6: the opponent 4 stands for the bye.
  {
    MemoryProfile p;
    StoreOrder(p, 6, {2, 3, 4, 5, 6});
    Spielreihenfolge order(p, 3);
    // The stored 2, 3 and 4 stand in rounds 1 to 3 and take the new values 3, bye and 2, the bye
    // being written as 4. Reading the profile again for size 3 must turn that 4 back into 0.
    ASSERT_EQ(StoreMatchOrder(order, {3, 0, 2}), std::nullopt);
    EXPECT_EQ(StoredRounds(p, 5), (std::vector<int>{3, 4, 2, 5, 6}));
    EXPECT_EQ(Spielreihenfolge(p, 3).opponents, (std::vector<int>{3, 0, 2}));
  }
}

TEST(Spielreihenfolge, InvalidOrderIsAskedAgainAndCancelWritesNothing) {
  Field f;
  // Size 4 is followed by 3 3 2, which is refused because 3 appears twice. The next three replies
  // are again opponents, so the size is not asked a second time.
  for (int v : {4, 3, 3, 2, 4, 3, 2})
    f.c.prompter.replies.push_back(std::optional<int>(v));
  EXPECT_EQ(EditMatchOrder(f.c.app), std::nullopt);
  EXPECT_EQ(f.c.prompter.messages, (std::vector<std::string>{"Invalid opponent in round 1"}));
  EXPECT_EQ(f.c.profile.values["GROUP/ENTRIES"], "4");
  EXPECT_EQ(StoredRounds(f.c.profile, 3), (std::vector<int>{4, 3, 2}));

  Field cancel;
  // Cancelling is tried after one opponent was given and again at the question for the size. The
  // count of writes shows that no part of an order was stored on the way.
  const int writes = cancel.c.profile.writes;
  cancel.c.prompter.replies = {std::optional<int>(4), std::optional<int>(3), std::nullopt};
  EXPECT_TRUE(IsCancelled(EditMatchOrder(cancel.c.app)));
  cancel.c.prompter.replies = {std::nullopt};
  EXPECT_TRUE(IsCancelled(EditMatchOrder(cancel.c.app)));
  EXPECT_EQ(cancel.c.profile.writes, writes);
}

TEST(Spielreihenfolge, DialogFormOfAnOddSize) {
  Context c(0, 1);
  // The second argument of the context makes the texts German. The minimum is 0 because an odd
  // size needs a value for the bye.
  const MatchOrderForm form = MatchOrderFormFor(c.app, Spielreihenfolge(c.profile, 5));
  EXPECT_EQ(form.title, "Spielreihenfolge 5-er Gruppe für Meldung Nr. 1");
  EXPECT_EQ(form.corner, "Runde");
  EXPECT_EQ(form.column, "Gegner");
  EXPECT_EQ(form.minimum, 0);
  EXPECT_EQ(form.maximum, 5);
  EXPECT_EQ(form.values, (std::vector<int>{0, 5, 4, 3, 2}));
}

// ---- Draw ----

TEST(PlanGruppe, SeedsGoToTheGroupsInASerpentine) {
  // E = 8, G = 2, seeds 1..4: seeds 1 and 4 in group 1, seeds 2 and 3 in group 2.
  Field eight;
  // The seeds equal the entry numbers here, so the numbers read from a group can be compared with
  // the seeds directly.
  for (int i = 1; i <= 8; ++i)
    eight.Add(nullptr, i <= 4 ? i : 0);
  eight.Start(2);
  const std::vector<int> first = eight.Numbers(eight.G(0)), second = eight.Numbers(eight.G(1));
  ASSERT_EQ(first.size(), 4u);
  ASSERT_EQ(second.size(), 4u);
  // Only the first two places are fixed, since seeded entries are put in before the others. The
  // unseeded entries 5 to 8 fill the rest at random.
  EXPECT_EQ(std::vector<int>(first.begin(), first.begin() + 2), (std::vector<int>{1, 4}));
  EXPECT_EQ(std::vector<int>(second.begin(), second.begin() + 2), (std::vector<int>{2, 3}));
  EXPECT_EQ(eight.G(0)->size(), 6u);

  // E = 5, G = 2: capacities 3 and 2; seed 3 joins seed 2, the unseeded fill group 1.
  Field five;
  for (int i = 1; i <= 5; ++i)
    five.Add(nullptr, i <= 3 ? i : 0);
  five.Start(2);
  const std::vector<int> g1 = five.Numbers(five.G(0));
  ASSERT_EQ(g1.size(), 3u);
  EXPECT_EQ(g1[0], 1);
  // A set is compared because the draw is free to put 4 before 5 or after it.
  EXPECT_EQ(std::set<int>(g1.begin() + 1, g1.end()), (std::set<int>{4, 5}));
  EXPECT_EQ(five.Numbers(five.G(1)), (std::vector<int>{2, 3}));
}

TEST(PlanGruppe, CapacitiesAndEqualSeeds) {
  Field f;
  f.Enter(11);
  f.Start(3);
  // 11 entries over 3 groups give 3 each with 2 left over, and the first two groups take one more.
  EXPECT_EQ(f.G(0)->entries.size(), 4u);
  EXPECT_EQ(f.G(1)->entries.size(), 4u);
  EXPECT_EQ(f.G(2)->entries.size(), 3u);

  // Two entries with seed 1 take consecutive groups of the serpentine, in random order; a
  // seed beyond the number of entries is drawn like an unseeded entry.
  std::set<int> firstInGroup1;
  // One draw could not show that chance decides between equal seeds. Over 20 random seeds both
  // entries must have led group 1 at least once, which the size of the set proves at the end.
  for (std::uint32_t seed = 1; seed <= 20; ++seed) {
    Field s;
    s.c.random.Seed(seed);
    s.Add(nullptr, 1);
    s.Add(nullptr, 1);
    s.Add(nullptr, 99);
    s.Add();
    s.Start(2);
    ASSERT_EQ(s.G(0)->entries.size(), 2u);
    ASSERT_EQ(s.G(1)->entries.size(), 2u);
    const int a = s.Numbers(s.G(0))[0], b = s.Numbers(s.G(1))[0];
    EXPECT_EQ(std::set<int>({a, b}), (std::set<int>{1, 2}));
    firstInGroup1.insert(a);
  }
  EXPECT_EQ(firstInGroup1.size(), 2u);
}

TEST(PlanGruppe, ClubMatesAreKeptApartWhereTheCapacitiesAllow) {
  // Seeds put the two other entries into different groups: the club mates never meet.
  for (std::uint32_t seed = 1; seed <= 20; ++seed) {
    Field f;
    f.c.random.Seed(seed);
    Verein* club = f.c.AddClub("Mates");
    f.Add(nullptr, 1);
    f.Add(nullptr, 2);
    f.Add(club);
    f.Add(club);
    // Both groups hold two entries and each already has a seeded one. That leaves a single place
    // per group for the two mates, whatever the random seed is.
    f.Start(2);
    EXPECT_NE(f.plan->GroupOf(f.E(3)), f.plan->GroupOf(f.E(4))) << seed;
  }
  // All unseeded: when the two others fill one group first, the club mates must share the
  // other one. The rule minimises the clash of each entry in turn, nothing more.
  int together = 0, apart = 0;
  for (std::uint32_t seed = 1; seed <= 60; ++seed) {
    Field f;
    f.c.random.Seed(seed);
    Verein* club = f.c.AddClub("Mates");
    f.Add(club);
    f.Add(club);
    f.Enter(2);
    f.Start(2);
    (f.plan->GroupOf(f.E(1)) == f.plan->GroupOf(f.E(2)) ? together : apart)++;
  }
  // Only the tendency is checked because single draws vary. Entries are placed in turn and not
  // moved afterwards, so some draws must end with the mates together.
  EXPECT_GT(apart, together);
  EXPECT_GT(together, 0);
}

TEST(PlanGruppe, AutomaticCourtsAcrossGroups) {
  for (std::uint32_t seed = 1; seed <= 10; ++seed) {
    Field f(0, /*courtNumbering=*/1);
    f.c.random.Seed(seed);
    // The courts have to be set before Start, because the draw itself already puts matches on
    // them.
    f.d->firstCourt = 1;
    f.d->lastCourt = 3;
    f.Enter(12);
    f.Start(3);
    // Group 1 (four entries) gets courts 1 and 2 for its first round, group 2 court 3 for its
    // first match, group 3 nothing.
    std::vector<std::vector<int>> courts(3);
    for (int g = 0; g < 3; ++g)
      for (const auto& m : f.G(g)->matches)
        courts[static_cast<std::size_t>(g)].push_back(m->state == kMatchRunning ? m->court : 0);
    // Which of the two first matches gets which court is left open, hence the set. Both matches
    // together occupy all four players of the group, so none of its other four matches can start.
    EXPECT_EQ(std::set<int>(courts[0].begin(), courts[0].begin() + 2), (std::set<int>{1, 2}));
    EXPECT_EQ(std::vector<int>(courts[0].begin() + 2, courts[0].end()),
              (std::vector<int>{0, 0, 0, 0}));
    // The second match of group 2 would have free players, but the three courts are used up by
    // then.
    EXPECT_EQ(courts[1], (std::vector<int>{3, 0, 0, 0, 0, 0}));
    EXPECT_EQ(courts[2], (std::vector<int>(6, 0)));
    // Players on a court are busy; the others wait for them.
    EXPECT_EQ(f.G(0)->match(0)->home->players()[0]->free, 0);
  }
}

TEST(PlanGruppe, WithoutCourtNumbersEveryMatchRunsAndTheLeaderStartsNothing) {
  Field none(0, 0);
  none.Enter(7);
  none.Start(2);
  for (std::size_t g = 0; g < 2; ++g)
    for (const auto& m : none.plan->Group(g)->matches) {
      EXPECT_EQ(m->state, kMatchRunning);
      EXPECT_EQ(m->court, 0);
    }
  // Without a court nobody is marked busy, which is what lets one player be in several running
  // matches at the same time.
  for (const Meldung* e : none.entries)
    EXPECT_EQ(e->players()[0]->free, 1);

  Field leader(0, 2);
  leader.Enter(7);
  leader.Start(2);
  for (std::size_t g = 0; g < 2; ++g)
    for (const auto& m : leader.plan->Group(g)->matches)
      EXPECT_EQ(m->state, kWaiting);
  for (const Meldung* e : leader.entries)
    EXPECT_EQ(e->players()[0]->lastEnd, leader.c.clock.Now());
}

// Stands in for the printer and counts forms rather than pages, so the number of forms on a page
// does not matter to the test.
class CountingSpool : public RefereeFormSpool {
 public:
  int printed = 0;

 protected:
  bool PrintPage(const std::vector<RefereeForm>& forms, int) override {
    printed += static_cast<int>(forms.size());
    return true;
  }
};

TEST(PlanGruppe, RefereeFormsOfEveryMatchAfterTheDraw) {
  Field f;
  CountingSpool spool;
  // The spool and the setting must be in place before Start, as the forms are handed over during
  // the draw.
  f.c.app.SetFormSpool(&spool);
  f.c.app.SetRefereeForms(1);
  f.Enter(7);
  f.Start(2);  // groups of 4 and 3: 6 + 3 matches
  EXPECT_EQ(spool.printed, 9);
  EXPECT_EQ(spool.pendingCount(), 0);
  // The spool is declared after the field and so is destroyed first; it is taken out of the
  // application before that happens.
  f.c.app.SetFormSpool(nullptr);
}

// ---- Play ----

TEST(PlanGruppe, CompleteGroupGivesDifferentPlacesInRankingOrder) {
  Field f(0, 0);
  f.Enter(6);
  f.Start(2);
  f.PlayGroup(0);
  // The entry listed first in the field won all its matches, and so on.
  std::vector<int> numbers = f.Numbers(f.G(0));
  // Once sorted, the position of a number is the place expected for it. In a group of 2, 5 and 6,
  // entry 2 gets place 1, entry 5 place 2 and entry 6 place 3.
  std::sort(numbers.begin(), numbers.end());
  for (std::size_t k = 0; k < numbers.size(); ++k)
    EXPECT_EQ(f.E(numbers[k])->place, static_cast<int>(k) + 1);
  // Places stay 0 until all matches of a group are finished.
  for (const Meldung* e : f.G(1)->entries)
    EXPECT_EQ(e->place, 0);
  EXPECT_EQ(f.d->status, kRunning);
  f.PlayGroup(1);
  EXPECT_EQ(f.d->status, kFinished);

  // Three entries level in everything share rank 1 but get the places 1, 2 and 3.
  Field level(0, 0);
  level.Enter(3);
  level.Start(1);
  for (const auto& m : level.G(0)->matches) {
    // The formula names the entry that the home side beats. For home 1 it is 2, so against guest 3
    // it is false and the guest wins, closing the circle.
    const int h = level.Number(m->home), g = level.Number(m->guest);
    // 1 beats 2, 2 beats 3, 3 beats 1, all 21:10.
    level.Play(m.get(), (h % 3) + 1 == g);
  }
  std::set<int> places;
  for (const Meldung* e : level.entries)
    places.insert(e->place);
  EXPECT_EQ(places, (std::set<int>{1, 2, 3}));
  EXPECT_EQ(level.d->status, kFinished);
  // Building a ranking writes the shared ranks into the place fields of the entries. The check for
  // the places 1, 2 and 3 therefore has to come before this line.
  const Rangliste shared(*level.d->plan, 0);
  for (const Meldung* e : level.entries)
    EXPECT_EQ(e->place, 1);
}

TEST(PlanGruppe, CollectMatchesOffersTheEarliestRoundInTheOverview) {
  Field f;
  f.Enter(4);
  f.Start(1);
  RundeMitMeldung* g = f.G(0);
  MatchLists lists;
  f.plan->CollectMatches(false, lists);
  // In a group of four the first round consists of matches 0 and 1. With true the round is ignored
  // and all six are offered.
  EXPECT_EQ(lists.BereitListe, (std::vector<Spiel*>{g->match(0), g->match(1)}));
  lists.Clear();
  f.plan->CollectMatches(true, lists);
  EXPECT_EQ(lists.BereitListe.size(), 6u);

  // Round 1 finished but for a blocked match: only that match (and the running ones).
  g->match(0)->StartStop(5, f.c.clock.Now());
  f.Play(g->match(0), true);
  g->match(2)->StartStop(0, f.c.clock.Now());  // round 2 already running without a court
  Meldung* busy = g->match(1)->home;
  // The flag is set by hand, since a second discipline would only be needed for this one effect.
  // It turns the last open match of round 1 into a blocked one.
  busy->players()[0]->free = 0;  // on a court of another discipline
  lists.Clear();
  f.plan->CollectMatches(false, lists);
  // Match 3 also belongs to round 2 and still waits, but it is held back as long as round 1 has an
  // open match.
  EXPECT_EQ(lists.BelegtListe, (std::vector<Spiel*>{g->match(2)}));
  EXPECT_EQ(lists.BlockiertListe, (std::vector<Spiel*>{g->match(1)}));
  EXPECT_TRUE(lists.BereitListe.empty());
  lists.Clear();
  f.plan->CollectMatches(true, lists);
  // Of six matches one is finished and one is running, which leaves four that are either ready or
  // blocked.
  EXPECT_EQ(lists.BereitListe.size() + lists.BlockiertListe.size(), 4u);
}

TEST(PlanGruppe, WithdrawalWhoseOtherMatchesAreFinishedCompletesTheGroup) {
  Field f(0, 0);
  f.Enter(3);
  f.Start(1);
  RundeMitMeldung* g = f.G(0);
  // Default order of three: 2-3, 1-3, 1-2. Play the first two.
  f.Play(g->match(0), true);
  f.Play(g->match(1), false);
  // The three are remembered before the withdrawal because positions in the group move up
  // afterwards. Entry 2 beat 3, then 3 beat 1, and the match 1-2 that is still open leaves with
  // entry 2.
  Meldung* leaving = g->entries[1];
  const Meldung* first = g->entries[0];
  const Meldung* third = g->entries[2];
  f.plan->RemoveEntry(leaving);
  EXPECT_EQ(f.d->entries.count(), 2);
  ASSERT_EQ(g->entries.size(), 2u);
  // The former third entry now has position 2, so this is the finished match that used to read
  // 1-3.
  EXPECT_EQ(Pairings(*g), "1-2");
  EXPECT_EQ(third->place, 1);  // won 1-3 as the guest
  EXPECT_EQ(first->place, 2);
  EXPECT_EQ(f.d->status, kFinished);
}

TEST(PlanGruppe, WithdrawalFromARunningGroup) {
  Field f(0, 1);
  f.d->lastCourt = 9;
  f.Enter(8);
  f.Start(2);
  RundeMitMeldung* g = f.G(0);
  Meldung* leaving = g->match(0)->home;  // on a court now
  // The player is fetched beforehand, and after the removal the pointer to the entry is only
  // compared, not followed.
  Spieler* player = leaving->players()[0];
  ASSERT_EQ(player->free, 0);
  f.plan->RemoveEntry(leaving);
  EXPECT_EQ(player->free, 1);
  EXPECT_EQ(g->entries.size(), 3u);
  // In a group of four the entry had three of the six matches, and they go with it.
  EXPECT_EQ(g->size(), 3u);
  EXPECT_FALSE(f.d->entries.Contains(leaving));
  EXPECT_EQ(f.d->status, kRunning);
  f.PlayGroup(0);
  f.PlayGroup(1);
  EXPECT_EQ(f.d->status, kFinished);
}

TEST(PlanGruppe, WithdrawalOfAnOpponentWithoutACourtKeepsThePlayerOnHisCourt) {
  // A plays B without a court (their players stay free), then C on court 1; B withdraws, and
  // the match that leaves with B must not free A, who still plays on court 1.
  Field f(0, 2);
  f.d->firstCourt = 0;
  f.d->lastCourt = 9;
  f.Enter(5);
  f.Start(1);
  // The lists are collected anew on each call because starting a match changes which ones are
  // ready.
  const auto ready = [&] {
    MatchLists lists;
    f.plan->CollectMatches(true, lists);
    return lists.BereitListe;
  };
  std::vector<Spiel*> first = ready();
  ASSERT_FALSE(first.empty());
  Spiel* withoutCourt = first.front();
  ASSERT_FALSE(TypeCourt(f.c.doc, *withoutCourt, ""));
  Spiel* onCourt = nullptr;
  // A second match with one of the same players can be ready only because the first one runs
  // without a court and leaves its players free.
  for (Spiel* m : ready())
    if (m->Involves(withoutCourt->home) || m->Involves(withoutCourt->guest)) onCourt = m;
  ASSERT_NE(onCourt, nullptr);
  ASSERT_FALSE(TypeCourt(f.c.doc, *onCourt, "1"));
  Meldung* a = onCourt->Involves(withoutCourt->home) ? withoutCourt->home : withoutCourt->guest;
  Meldung* leaving = withoutCourt->Other(a);
  Spieler* player = a->players()[0];
  ASSERT_EQ(player->free, 0);
  ASSERT_FALSE(DeleteEntry(f.c.doc, *leaving, false));
  EXPECT_EQ(onCourt->state, kMatchRunning);
  // The busy mark belongs to the match on court 1. Clearing it for the opponent of the leaving
  // entry would offer this player for another court in the middle of a match.
  EXPECT_EQ(player->free, 0);
  EXPECT_EQ(onCourt->Other(a)->players()[0]->free, 0);
}

TEST(PlanGruppe, WithdrawalFromACompleteGroupPlacesItsEntriesAgain) {
  Field f(0, 0);
  f.Enter(6);
  f.Start(2);
  f.PlayGroup(0);
  RundeMitMeldung* g = f.G(0);
  Meldung* winner = nullptr;
  for (Meldung* e : g->entries)
    if (e->place == 1) winner = e;
  ASSERT_NE(winner, nullptr);
  f.plan->RemoveEntry(winner);
  std::set<int> places;
  for (const Meldung* e : g->entries)
    places.insert(e->place);
  // The two who stay move up from places 2 and 3, so no gap remains where the winner was.
  EXPECT_EQ(places, (std::set<int>{1, 2}));
  EXPECT_EQ(f.d->status, kRunning);
}

TEST(PlanGruppe, LateEntryAsksForTheGroupAndMeetsEveryone) {
  Field f(0, 0);
  f.Enter(4);
  f.Start(2);
  f.PlayGroup(1);
  RundeMitMeldung* g = f.G(1);
  const std::vector<Meldung*> before = g->entries;
  // Two entries in a finished group have places 1 and 2, whose sum is 3 whoever won the random
  // pairing.
  ASSERT_EQ(before[0]->place + before[1]->place, 3);

  // Cancel: nothing changes.
  Meldung late(f.d);
  f.c.prompter.replies = {std::nullopt};
  // The result 0 means that the entry was not taken, and the single match of the group is left
  // alone.
  EXPECT_EQ(f.plan->AddEntry(&late), 0);
  EXPECT_EQ(f.c.prompter.questions.back(), "Please enter the number of the group");
  EXPECT_EQ(g->size(), 1u);

  // A number outside the groups is asked again.
  Meldung* e = f.Add();
  // Add also puts the entry into the discipline, but AddEntry is called here for one that is still
  // outside. The caller adds it again only after the plan has returned 1.
  f.d->entries.Remove(e);
  // There are two groups, so 3 is refused. The answer 2 counts from 1 and means the group that the
  // test calls G(1).
  f.c.prompter.replies = {std::optional<int>(3), std::optional<int>(2)};
  ASSERT_EQ(f.plan->AddEntry(e), 1);
  f.d->entries.Add(e);
  ASSERT_EQ(g->size(), 3u);
  EXPECT_EQ(g->match(1)->home, before[0]);
  EXPECT_EQ(g->match(1)->guest, e);
  EXPECT_EQ(g->match(2)->home, before[1]);
  EXPECT_EQ(g->match(2)->guest, e);
  EXPECT_EQ(g->match(1)->state, kMatchRunning);  // without court numbers they start at once
  EXPECT_EQ(g->entries.back(), e);

  // The group completes again with places for three.
  f.Play(g->match(1), false);
  // The late entry is the guest and wins both new matches, which gives it place 1. The earlier two
  // share out places 2 and 3, so their sum is 5.
  f.Play(g->match(2), false);
  EXPECT_EQ(e->place, 1);
  EXPECT_EQ(before[0]->place + before[1]->place, 5);
  EXPECT_EQ(f.d->status, kRunning);
  f.PlayGroup(0);
  EXPECT_EQ(f.d->status, kFinished);
}

// ---- File ----

TEST(PlanGruppe, FileRoundTripOfARunningAndOfAFinishedDiscipline) {
  Field f(0, 1);
  f.d->twoRounds = 1;
  f.Enter(9);
  f.Start(2);
  // A result, a withdrawal and a late entry bring the groups into a state that generating the
  // matches again would not give, so the file has to carry the matches themselves.
  f.Play(f.G(0)->match(0), true);
  Meldung* leaving = f.G(1)->entries[1];
  f.entries.erase(std::find(f.entries.begin(), f.entries.end(), leaving));
  f.plan->RemoveEntry(leaving);
  Meldung* late = f.Add();
  f.d->entries.Remove(late);
  f.c.prompter.replies = {std::optional<int>(1)};
  ASSERT_EQ(f.plan->AddEntry(late), 1);
  f.d->entries.Add(late);

  const std::string running = Bytes(f.c);
  {
    Context back(0);
    ASSERT_FALSE(ReadTournament(back.doc, running, "x.zlt").has_value());
    Diszi* d = back.doc.DisziListe[0];
    auto* plan = dynamic_cast<PlanGruppe*>(d->plan.get());
    ASSERT_NE(plan, nullptr);
    ASSERT_EQ(plan->GroupCount(), 2u);
    for (std::size_t g = 0; g < 2; ++g) {
      const RundeMitMeldung* group = plan->Group(g);
      ASSERT_EQ(group->entries.size(), f.G(static_cast<int>(g))->entries.size());
      for (std::size_t k = 0; k < group->entries.size(); ++k) {
        // Names are compared because the loaded document has objects of its own. The next check
        // makes sure that the group refers to entries of the loaded discipline.
        EXPECT_EQ(group->entries[k]->name, f.G(static_cast<int>(g))->entries[k]->name);
        EXPECT_TRUE(d->entries.Contains(group->entries[k]));
      }
      EXPECT_EQ(Pairings(*group), Pairings(*f.G(static_cast<int>(g))));
    }
    // Storing the loaded document again must give the same bytes, which also covers values not
    // compared above.
    EXPECT_EQ(Bytes(back), running);
  }

  f.PlayGroup(0);
  f.PlayGroup(1);
  ASSERT_EQ(f.d->status, kFinished);
  const std::string finished = Bytes(f.c);
  Context back(0);
  ASSERT_FALSE(ReadTournament(back.doc, finished, "x.zlt").has_value());
  EXPECT_EQ(back.doc.DisziListe[0]->status, kFinished);
  EXPECT_EQ(Bytes(back), finished);
}

TEST(PlanGruppe, FileWithAnEntryInTwoGroupsIsRefused) {
  Field f;
  f.Enter(4);
  f.Start(2);
  // The group is changed behind the plan's back to get a file that holds the same entry twice.
  f.G(1)->entries.push_back(f.G(0)->entries[0]);
  const std::string bytes = Bytes(f.c);
  Context back(0);
  const FileError e = ReadTournament(back.doc, bytes, "x.zlt");
  ASSERT_TRUE(e.has_value());
  EXPECT_NE(e->find("invalid value " + f.G(0)->entries[0]->name + " for RundeGruppe of Singles"),
            std::string::npos)
      << *e;
  // A refused file must not leave a half-read discipline in the document.
  EXPECT_TRUE(back.doc.DisziListe.empty());
  // Restores the group before the field is torn down.
  f.G(1)->entries.pop_back();
}

TEST(PlanGruppe, FileWithAGroupHoldingAForeignEntryIsRefused) {
  Field f;
  f.Enter(4);
  f.Start(2);
  Diszi* other = f.c.AddDiszi("Other");
  other->system = kRoundRobin;
  // The entry exists in the same tournament, so its name can be found; only its discipline is
  // wrong.
  Meldung* stranger = f.c.AddEntry(other, {f.c.AddPlayer("Stranger", f.c.AddClub("X"))});
  f.c.AddEntry(other, {f.c.AddPlayer("Second", f.c.AddClub("Y"))});
  // A group of "Singles" names an entry of "Other".
  f.G(0)->entries.push_back(stranger);
  const std::string bytes = Bytes(f.c);
  Context back(0);
  EXPECT_TRUE(ReadTournament(back.doc, bytes, "x.zlt").has_value());
  EXPECT_TRUE(back.doc.DisziListe.empty());
  f.G(0)->entries.pop_back();
}

// ---- Random fields ----

bool Before(const Rangliste& r, const Meldung* a, const Meldung* b) {
  // The first criterion in which the two differ decides, and the larger value is the better one.
  // If all are equal, neither comes before the other, which the callers read as level.
  for (int row = 0; row < r.criteria; ++row) {
    const int x = r.criterion(row, a), y = r.criterion(row, b);
    if (x != y) return x > y;
  }
  return false;
}

void ExpectPlacesFollowTheRanking(Field& f, std::size_t g) {
  const RundeMitMeldung* group = f.plan->Group(g);
  // Places within 1 to n and no slot used twice mean that each place is given exactly once. This
  // has to be recorded before the ranking below is built, because that overwrites the places with
  // shared ranks.
  std::vector<Meldung*> byPlace(group->entries.size(), nullptr);
  for (Meldung* e : group->entries) {
    ASSERT_GE(e->place, 1) << "group " << g + 1;
    ASSERT_LE(e->place, static_cast<int>(byPlace.size())) << "group " << g + 1;
    ASSERT_EQ(byPlace[static_cast<std::size_t>(e->place - 1)], nullptr) << "place taken twice";
    byPlace[static_cast<std::size_t>(e->place - 1)] = e;
  }
  // The shared ranks of a new ranking form a competition ranking along the places.
  const Rangliste ranking(*f.plan, static_cast<int>(g));
  for (std::size_t k = 0; k < byPlace.size(); ++k) {
    const int rank = byPlace[k]->place;
    if (k == 0) {
      EXPECT_EQ(rank, 1);
      continue;
    }
    // An entry may be level with the one placed ahead of it but never better.
    EXPECT_FALSE(Before(ranking, byPlace[k], byPlace[k - 1])) << "place " << k + 1;
    const bool level = !Before(ranking, byPlace[k - 1], byPlace[k]);
    // A level entry takes over the rank of the one before it, otherwise its rank is its position.
    // If the second and third are level, the ranks run 1, 2, 2, 4.
    EXPECT_EQ(rank, level ? byPlace[k - 1]->place : static_cast<int>(k) + 1);
  }
}

void PlayRandomField(unsigned seed) {
  // All choices of the test come from this generator in the order of the calls, so an added or
  // removed call changes every later choice for the same seed.
  std::mt19937 rng(seed);
  auto chance = [&](int percent) { return static_cast<int>(rng() % 100) < percent; };
  const int sport = chance(30) ? 2 : 0;  // soccer allows level results
  Field f(sport, 0);
  f.c.random.Seed(seed * 2654435761u);
  f.d->twoRounds = chance(20) ? 1 : 0;
  f.d->setsToWin = sport == 0 ? 1 + static_cast<int>(rng() % 2) : 1;
  const int count = 2 + static_cast<int>(rng() % 63);
  std::vector<Verein*> clubs;
  for (int k = 0, n = 1 + static_cast<int>(rng() % 5); k < n; ++k)
    clubs.push_back(f.c.AddClub("C" + std::to_string(k)));
  for (int i = 0; i < count; ++i)
    f.Add(clubs[rng() % clubs.size()],
          chance(30) ? 1 + static_cast<int>(rng() % static_cast<unsigned>(count)) : 0);
  // At most half as many groups as entries guarantees at least two entries in each group. With 7
  // entries the number of groups lies between 1 and 3.
  f.Start(1 + static_cast<int>(rng() % static_cast<unsigned>(std::max(count / 2, 1))));
  if (::testing::Test::HasFatalFailure()) return;
  const std::size_t groups = f.plan->GroupCount();
  // The entry draws its own sets against each side; level only where the sport allows it.
  auto result = [&](Spiel* m) {
    for (auto& set : m->sets)
      set[0] = set[1] = 0;
    const int s = f.d->setsToWin;
    // The loser gets fewer sets than needed to win, from 0 to s - 1.
    const int winnerSets = s, loserSets = static_cast<int>(rng() % static_cast<unsigned>(s));
    const bool homeWins = chance(50);
    int k = 0;
    if (sport == 2 && chance(30)) {
      // A level result from 0:0 to 3:3 replaces the decided one, so the winner chosen above is not
      // used.
      m->sets[0][0] = m->sets[0][1] = static_cast<int>(rng() % 4);
      return;
    }
    for (int w = 0, l = 0; w < winnerSets || l < loserSets; ++k) {
      // The winner's last set is held back until the loser has all of his, so no set follows the
      // decision. With two sets to win and one for the loser, the order is loser, winner, winner
      // or winner, loser, winner.
      const bool winnerTakes = l >= loserSets || (w < winnerSets - 1 && chance(50));
      // The ranges 5 to 24 and 0 to 4 do not overlap, so no set ends level.
      const int high = 5 + static_cast<int>(rng() % 20), low = static_cast<int>(rng() % 5);
      // The home side takes the set if it is the winner and the winner takes it, or if it is the
      // loser and the loser takes it.
      const bool homeTakes = winnerTakes == homeWins;
      m->sets[k][0] = homeTakes ? high : low;
      m->sets[k][1] = homeTakes ? low : high;
      (winnerTakes ? w : l)++;
    }
  };

  const std::size_t storeAt = rng() % 30;
  for (std::size_t step = 0; f.d->status != kFinished; ++step) {
    // Late entries add matches while others are finished; the limit turns a discipline that never
    // ends into a failure instead of a hang.
    ASSERT_LT(step, 20000u) << "no end";
    // The file is tried at one random moment during play. It stands before the branches that skip
    // the rest of the step, so none of them can pass it by. A short discipline may end earlier.
    if (step == storeAt) {
      const std::string bytes = Bytes(f.c);
      Context back(sport);
      ASSERT_FALSE(ReadTournament(back.doc, bytes, "x.zlt").has_value());
      ASSERT_EQ(Bytes(back), bytes);
    }
    if (chance(3) && f.d->AcceptsEntries()) {
      Meldung* e = f.Add(clubs[rng() % clubs.size()]);
      f.d->entries.Remove(e);
      const bool cancel = chance(20);
      f.c.prompter.replies.push_back(
          cancel ? std::nullopt
                 : std::optional<int>(1 + static_cast<int>(rng() % static_cast<unsigned>(groups))));
      const int taken = f.plan->AddEntry(e);
      ASSERT_EQ(taken, cancel ? 0 : 1);
      if (taken) {
        f.d->entries.Add(e);
      } else {
        f.entries.pop_back();
        // After a cancelled question the entry is in neither the discipline nor a group, so it has
        // to be deleted here.
        delete e;
      }
      continue;
    }
    if (chance(2) && f.d->entries.count() > 0) {
      Meldung* e = f.d->entries[rng() % static_cast<unsigned>(f.d->entries.count())];
      // The entry leaves the test's own list first, while the pointer is still certain to be
      // valid.
      f.entries.erase(std::find(f.entries.begin(), f.entries.end(), e));
      f.plan->RemoveEntry(e);
      continue;
    }
    MatchLists lists;
    f.plan->CollectMatches(true, lists);
    ASSERT_TRUE(lists.BereitListe.empty());  // without court numbers everything runs
    ASSERT_FALSE(lists.BelegtListe.empty()) << "nothing to play in an unfinished discipline";
    std::shuffle(lists.BelegtListe.begin(), lists.BelegtListe.end(), rng);
    // Between one and eight shuffled matches are finished before entries can come or go again, so
    // the collected pointers are not used across a withdrawal.
    const std::size_t n = 1 + rng() % std::min<std::size_t>(lists.BelegtListe.size(), 8);
    for (std::size_t k = 0; k < n; ++k) {
      Spiel* m = lists.BelegtListe[k];
      f.c.clock.now += 60;
      result(m);
      f.plan->MatchFinished(m);
    }
  }

  for (std::size_t g = 0; g < groups; ++g) {
    const RundeMitMeldung* group = f.plan->Group(g);
    EXPECT_TRUE(group->Complete());
    std::map<std::pair<const Meldung*, const Meldung*>, int> met;
    for (const auto& m : group->matches) {
      // No match with a withdrawn entry may be left in the group.
      ASSERT_TRUE(group->Holds(m->home) && group->Holds(m->guest));
      // The pair is put in pointer order, so 1-2 and 2-1 count as meetings of the same two.
      ++met[std::minmax(m->home, m->guest)];
    }
    for (std::size_t a = 0; a < group->entries.size(); ++a)
      for (std::size_t b = a + 1; b < group->entries.size(); ++b) {
        const int times = met[std::minmax(group->entries[a], group->entries[b])];
        // Everybody must have met everybody, late entries included. With two rounds one meeting is
        // still accepted, with a single round a second one is not.
        EXPECT_GE(times, 1);
        EXPECT_LE(times, f.d->twoRounds ? 2 : 1);
      }
    ExpectPlacesFollowTheRanking(f, g);
  }
  std::size_t grouped = 0;
  for (std::size_t g = 0; g < groups; ++g)
    grouped += f.plan->Group(g)->entries.size();
  // An entry lost from its group or left behind after a withdrawal would make the two totals
  // differ.
  EXPECT_EQ(grouped, f.d->entries.size());

  const std::string bytes = Bytes(f.c);
  Context back(sport);
  ASSERT_FALSE(ReadTournament(back.doc, bytes, "x.zlt").has_value());
  EXPECT_EQ(Bytes(back), bytes);
}

TEST(PlanGruppe, RandomFieldsPlayToTheirEnd) {
  for (unsigned seed = 1; seed <= 100; ++seed) {
    SCOPED_TRACE(seed);
    PlayRandomField(seed);
    // Stops at the first failing seed, which the trace names and which can then be run alone.
    if (::testing::Test::HasFailure()) break;
  }
}

}  // namespace
}  // namespace zelta
