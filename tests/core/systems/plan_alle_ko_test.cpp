#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "file/tournament_file.h"
#include "model/plan.h"
#include "model/records.h"
#include "systems/plan_alle_ko.h"
#include "systems/systems.h"
#include "test_support.h"

namespace zelta {
namespace {

using test::Context;

// A complete-elimination discipline in badminton (or another sport) with its own context.
struct Field {
  explicit Field(int sport = 0, int courtNumbering = 0) : c(sport) {
    c.app.SetCourtNumbering(courtNumbering);
    d = c.AddDiszi("Singles");
    d->system = kElimination;
    d->koMode = 2;
  }

  // `count` entries E1, E2, ..., each player in a club of its own; with `seeded` entry i gets
  // seed i, which fixes the draw completely.
  void Enter(int count, bool seeded) {
    for (int i = 1; i <= count; ++i) {
      const std::string name = "E" + std::to_string(i);
      Meldung* e = c.AddEntry(d, {c.AddPlayer(name, c.AddClub("Club " + name))});
      e->seed = seeded ? i : 0;
      entries.push_back(e);
    }
  }

  void Start() {
    d->plan = MakePlan(*d, c.app);
    plan = dynamic_cast<PlanAlleKo*>(d->plan.get());
    ASSERT_NE(plan, nullptr);
    ASSERT_EQ(plan->Draw(), 1);
    d->status = kRunning;
  }

  Spiel* M(int r, int m) const {
    return plan->round(static_cast<std::size_t>(r))->match(static_cast<std::size_t>(m));
  }
  Meldung* E(int i) const { return entries[static_cast<std::size_t>(i - 1)]; }

  // Enters a result that the home (or guest) side wins and reports it to the plan.
  void Play(Spiel* m, bool homeWins) {
    ASSERT_TRUE(m->HasBothSides());
    ASSERT_NE(m->state, kMatchFinished);
    if (m->state == kWaiting) m->StartStop(1, c.clock.Now());
    SetResult(m, homeWins);
    plan->MatchFinished(m);
  }
  void SetResult(Spiel* m, bool homeWins) {
    for (auto& set : m->sets)
      set[0] = set[1] = 0;
    for (int s = 0; s < d->setsToWin; ++s) {
      m->sets[s][homeWins ? 0 : 1] = 15;
      m->sets[s][homeWins ? 1 : 0] = 9;
    }
  }
  // The result correction of the tree view: places of both sides cleared, new sets, and the
  // plan moves the sides again.
  void Correct(Spiel* m, bool homeWins) {
    if (m->home) m->home->place = 0;
    if (m->guest) m->guest->place = 0;
    SetResult(m, homeWins);
    plan->MatchFinished(m);
  }

  // Plays every open match, round by round; the entry with the lower number always wins.
  void PlayOutByNumber() {
    for (int r = 0; r < plan->RoundCount(); ++r)
      for (std::size_t i = 0; i < plan->round(static_cast<std::size_t>(r))->size(); ++i) {
        Spiel* m = M(r, static_cast<int>(i));
        if (m->state == kMatchFinished) continue;
        ASSERT_TRUE(m->HasBothSides()) << "round " << r << " match " << i;
        Play(m, Number(m->home) < Number(m->guest));
      }
  }
  int Number(const Meldung* e) const {
    const auto at = std::find(entries.begin(), entries.end(), e);
    return at == entries.end() ? 1000 : static_cast<int>(at - entries.begin()) + 1;
  }

  Context c;
  Diszi* d = nullptr;
  PlanAlleKo* plan = nullptr;
  std::vector<Meldung*> entries;
};

// The places of the entries E1, E2, ... in that order.
std::vector<int> Places(const Field& f) {
  std::vector<int> places;
  for (const Meldung* e : f.entries)
    places.push_back(e->place);
  return places;
}

TEST(PlanAlleKo, RoundsAndRoutingOfAnEightTree) {
  Field f;
  f.Enter(8, true);
  f.Start();
  ASSERT_EQ(f.plan->RoundCount(), 3);
  for (int r = 0; r < 3; ++r)
    EXPECT_EQ(f.plan->round(static_cast<std::size_t>(r))->size(), 4u);
  // Standard seeding puts seeds 1 8 4 5 6 3 7 2 on the positions; the home side wins round 1.
  for (int m = 0; m < 4; ++m)
    f.Play(f.M(0, m), true);
  // Winners of matches 0 and 1 meet in match 0, their losers in match 2; winners of 2 and 3
  // in match 1, their losers in match 3.
  struct Slot {
    int match;
    int home;
    int guest;
  };
  auto expectRound = [&](int r, std::initializer_list<Slot> slots) {
    for (const Slot& s : slots) {
      EXPECT_EQ(f.M(r, s.match)->home, f.E(s.home)) << "round " << r << " match " << s.match;
      EXPECT_EQ(f.M(r, s.match)->guest, f.E(s.guest)) << "round " << r << " match " << s.match;
    }
  };
  expectRound(1, {{0, 1, 4}, {1, 6, 7}, {2, 8, 5}, {3, 3, 2}});
  // Round 2: the guest side wins. Winners of 0 and 1 meet in match 0, losers in match 1;
  // winners of 2 and 3 in match 2, losers in match 3.
  for (int m = 0; m < 4; ++m)
    f.Play(f.M(1, m), false);
  expectRound(2, {{0, 4, 7}, {1, 1, 6}, {2, 5, 2}, {3, 8, 3}});
  EXPECT_EQ(f.d->status, kRunning);
  for (int m = 0; m < 4; ++m) {
    EXPECT_EQ(f.d->status, kRunning);
    f.Play(f.M(2, m), true);
  }
  // Each match of the last round decides two neighbouring places.
  EXPECT_EQ(Places(f), (std::vector<int>{3, 6, 8, 1, 5, 4, 2, 7}));
  EXPECT_EQ(f.d->status, kFinished);
}

TEST(PlanAlleKo, FullySeededFieldsEndInSeedOrderWhenTheBetterSeedWins) {
  for (int n : {2, 4, 8, 16}) {
    SCOPED_TRACE(n);
    Field f;
    f.Enter(n, true);
    f.Start();
    f.PlayOutByNumber();
    std::vector<int> expected;
    for (int i = 1; i <= n; ++i)
      expected.push_back(i);
    EXPECT_EQ(Places(f), expected);
    EXPECT_EQ(f.d->status, kFinished);
  }
}

// The complete elimination told recursively: the sides in tree order play pairwise; the
// winners play out the upper half of the places and the losers the lower half.
std::vector<Meldung*> ReferenceOrder(const std::vector<Meldung*>& sides, bool homeWins) {
  if (sides.size() == 2) return homeWins ? sides : std::vector<Meldung*>{sides[1], sides[0]};
  std::vector<Meldung*> winners, losers;
  for (std::size_t i = 0; i < sides.size(); i += 2) {
    winners.push_back(homeWins ? sides[i] : sides[i + 1]);
    losers.push_back(homeWins ? sides[i + 1] : sides[i]);
  }
  std::vector<Meldung*> order = ReferenceOrder(winners, homeWins);
  const std::vector<Meldung*> lower = ReferenceOrder(losers, homeWins);
  order.insert(order.end(), lower.begin(), lower.end());
  return order;
}

TEST(PlanAlleKo, SixteenTreeMatchesTheRecursiveRuleWhateverSideWins) {
  for (bool homeWins : {true, false}) {
    Field f;
    f.Enter(16, true);
    f.Start();
    std::vector<Meldung*> sides;
    for (int m = 0; m < 8; ++m) {
      sides.push_back(f.M(0, m)->home);
      sides.push_back(f.M(0, m)->guest);
    }
    for (int r = 0; r < 4; ++r)
      for (int m = 0; m < 8; ++m)
        f.Play(f.M(r, m), homeWins);
    const std::vector<Meldung*> order = ReferenceOrder(sides, homeWins);
    for (std::size_t i = 0; i < order.size(); ++i)
      EXPECT_EQ(order[i]->place, static_cast<int>(i) + 1) << order[i]->name;
    EXPECT_EQ(f.d->status, kFinished);
  }
}

TEST(PlanAlleKo, TwoEntriesPlayOneMatchForPlacesOneAndTwo) {
  Field f;
  f.Enter(2, false);
  f.Start();
  ASSERT_EQ(f.plan->RoundCount(), 1);
  ASSERT_EQ(f.plan->round(0)->size(), 1u);
  Spiel* final = f.M(0, 0);
  EXPECT_EQ(final->state, kMatchRunning);  // no court numbers: it starts at the draw
  EXPECT_EQ(f.d->status, kRunning);
  Meldung* guest = final->guest;
  Meldung* home = final->home;
  f.Play(final, false);
  EXPECT_EQ(guest->place, 1);
  EXPECT_EQ(home->place, 2);
  EXPECT_EQ(f.d->status, kFinished);
}

TEST(PlanAlleKo, FiveEntriesLeaveTheLowestPlacesToTheByes) {
  Field f;
  f.Enter(5, true);
  f.Start();
  // Positions: E1, bye, E4, E5, bye, E3, bye, E2. The matches against byes are decided, and
  // the two byes that lost meet at once in the losers' half.
  EXPECT_EQ(f.M(0, 0)->state, kMatchFinished);
  EXPECT_EQ(f.M(0, 2)->state, kMatchFinished);
  EXPECT_EQ(f.M(0, 3)->state, kMatchFinished);
  EXPECT_EQ(f.M(0, 1)->state, kMatchRunning);
  EXPECT_TRUE(f.M(1, 3)->home->isBye && f.M(1, 3)->guest->isBye);
  EXPECT_EQ(f.M(1, 3)->state, kMatchFinished);
  // Those who met byes play their next round: E3 against E2 at once, E1 once E4-E5 is over.
  EXPECT_EQ(f.M(1, 1)->home, f.E(3));
  EXPECT_EQ(f.M(1, 1)->guest, f.E(2));
  EXPECT_EQ(f.M(1, 1)->state, kMatchRunning);
  EXPECT_EQ(f.M(1, 0)->home, f.E(1));
  EXPECT_EQ(f.M(1, 0)->guest, nullptr);

  f.Play(f.M(0, 1), true);  // E4 beats E5
  // The loser of the only match between two entries meets nothing but byes: place 5.
  EXPECT_EQ(f.E(5)->place, 5);
  f.PlayOutByNumber();
  EXPECT_EQ(Places(f), (std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_EQ(f.d->status, kFinished);
  // The byes played each other for 7 and 8 (the home bye won) and lost to E5 for 6.
  EXPECT_TRUE(f.M(2, 3)->home->isBye && f.M(2, 3)->guest->isBye);
  EXPECT_EQ(f.M(2, 2)->home, f.E(5));
  EXPECT_TRUE(f.M(2, 2)->guest->isBye);
}

TEST(PlanAlleKo, CorrectingAFirstRoundResultSwapsThePathsOfBothSides) {
  Field f;
  f.Enter(8, true);
  f.Start();
  f.PlayOutByNumber();
  ASSERT_EQ(f.d->status, kFinished);
  ASSERT_EQ(f.E(4)->place, 4);
  ASSERT_EQ(f.E(5)->place, 5);
  Spiel* first = f.M(0, 1);  // E4 (home) beat E5
  f.Correct(first, false);
  // E5 takes E4's slots in every later round and inherits its stored results, and vice versa.
  EXPECT_EQ(f.M(1, 0)->guest, f.E(5));
  EXPECT_EQ(f.M(1, 2)->guest, f.E(4));
  EXPECT_EQ(Places(f), (std::vector<int>{1, 2, 3, 5, 4, 6, 7, 8}));
  EXPECT_EQ(f.d->status, kFinished);
  for (int r = 0; r < 3; ++r)
    for (int m = 0; m < 4; ++m)
      EXPECT_EQ(f.M(r, m)->state, kMatchFinished);

  // Correcting it back restores everything; a correction that keeps the winner moves nothing.
  f.Correct(first, true);
  EXPECT_EQ(Places(f), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
  f.Correct(first, true);
  EXPECT_EQ(Places(f), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST(PlanAlleKo, CorrectionReplacesASideOfARunningMatch) {
  Field f(0, /*courtNumbering=*/2);
  f.Enter(4, true);
  f.Start();
  // Positions: E1, E4, E3, E2.
  f.Play(f.M(0, 0), true);
  f.Play(f.M(0, 1), false);
  Spiel* top = f.M(1, 0);
  ASSERT_EQ(top->home, f.E(1));
  ASSERT_EQ(top->guest, f.E(2));
  top->StartStop(5, f.c.clock.Now());
  ASSERT_EQ(f.E(1)->players()[0]->free, 0);
  f.Correct(f.M(0, 0), false);  // E4 won after all
  // The match is taken off its court with E1, whose player is free again.
  EXPECT_EQ(top->home, f.E(4));
  EXPECT_EQ(top->state, kWaiting);
  EXPECT_EQ(f.E(1)->players()[0]->free, 1);
  EXPECT_EQ(f.E(2)->players()[0]->free, 1);
  EXPECT_EQ(f.M(1, 1)->home, f.E(1));
}

TEST(PlanAlleKo, WithdrawalGivesTheLowestPlaceOfTheRangeStillOpen) {
  Field f;
  f.Enter(16, true);
  f.Start();
  // Positions 1 and 2 hold E1 and E16, 3 and 4 hold E8 and E9.
  f.Play(f.M(0, 0), true);
  f.Play(f.M(0, 1), true);
  ASSERT_EQ(f.M(1, 0)->home, f.E(1));
  ASSERT_EQ(f.M(1, 0)->state, kMatchRunning);
  f.plan->RemoveEntry(f.E(1));
  // E1 has played: it stays, withdrawn, loses its running match and waits in round 3 among
  // the entries that play for places 5 to 8.
  ASSERT_EQ(f.d->entries.count(), 16);
  EXPECT_EQ(f.E(1)->withdrawn, 1);
  EXPECT_EQ(f.M(1, 0)->state, kMatchFinished);
  EXPECT_EQ(f.M(1, 0)->Winner(f.d->sport()), f.E(8));
  EXPECT_EQ(f.M(2, 2)->home, f.E(1));
  EXPECT_EQ(f.M(2, 2)->guest, nullptr);
  EXPECT_EQ(f.E(1)->place, 8);
  // Its later matches are decided as the opponents arrive; the last round sets its place.
  f.PlayOutByNumber();
  EXPECT_EQ(f.E(1)->place, 8);
  std::set<int> places;
  for (Meldung* e : f.entries)
    places.insert(e->place);
  EXPECT_EQ(places.size(), 16u);
  EXPECT_EQ(*places.begin(), 1);
  EXPECT_EQ(*places.rbegin(), 16);
  EXPECT_EQ(f.d->status, kFinished);
}

TEST(PlanAlleKo, WithdrawnEntryThatMeetsAByeLaterMovesUpFromItsProvisionalPlace) {
  Field f;
  f.Enter(7, true);
  f.Start();
  // Positions: E1, bye, E4, E5, E6, E3, E7, E2.
  f.Play(f.M(0, 2), false);  // E3 beats E6
  f.plan->RemoveEntry(f.E(6));
  EXPECT_EQ(f.E(6)->place, 8);  // waiting in the block of places 5 to 8
  f.PlayOutByNumber();
  // It loses to E7 in the block of places 5 to 8, but then meets a bye for places 7 and 8.
  EXPECT_EQ(Places(f), (std::vector<int>{1, 2, 3, 4, 5, 7, 6}));
  EXPECT_EQ(f.d->status, kFinished);
}

TEST(PlanAlleKo, WithdrawalThatDecidesTheRestAtOnceKeepsTheFinalPlace) {
  Field f;
  f.Enter(7, true);
  f.Start();
  // Positions: E1, bye, E4, E5, E6, E3, E7, E2. With E4-E5 and E7-E2 over, E6's way after a
  // loss to E3 is fully known: E7, then the bye that lost twice.
  f.Play(f.M(0, 1), true);
  f.Play(f.M(0, 3), false);
  f.Play(f.M(0, 2), false);
  ASSERT_EQ(f.M(1, 3)->home, f.E(6));
  ASSERT_EQ(f.M(1, 3)->guest, f.E(7));
  f.plan->RemoveEntry(f.E(6));
  // Both matches are decided during the withdrawal; the last round's place stands.
  EXPECT_EQ(f.M(2, 3)->state, kMatchFinished);
  EXPECT_EQ(f.E(6)->place, 7);
  f.PlayOutByNumber();
  EXPECT_EQ(Places(f), (std::vector<int>{1, 2, 3, 4, 5, 7, 6}));
}

TEST(PlanAlleKo, WithdrawalInTheLastRoundGivesTheLowerPlaceOfThatMatch) {
  Field f;
  f.Enter(4, true);
  f.Start();
  f.Play(f.M(0, 0), true);
  f.Play(f.M(0, 1), false);
  f.Play(f.M(1, 1), true);  // E4 against E3 for places 3 and 4: E4 wins
  ASSERT_EQ(f.E(4)->place, 3);
  f.plan->RemoveEntry(f.E(2));  // in the running final
  EXPECT_EQ(f.E(1)->place, 1);
  EXPECT_EQ(f.E(2)->place, 2);
  EXPECT_EQ(f.d->status, kFinished);
  // One who has no open match left keeps the place it has.
  f.plan->RemoveEntry(f.E(4));
  EXPECT_EQ(f.E(4)->place, 3);
}

TEST(PlanAlleKo, EntryWithdrawnBeforePlayingBecomesAByeAndALateEntryTakesItsPath) {
  Field f;
  f.Enter(5, true);
  f.Start();
  f.Play(f.M(0, 1), true);  // E4 beats E5; E5 then wins its bye matches: place 5
  ASSERT_EQ(f.E(5)->place, 5);
  // E1 has only met a bye: it is replaced by the bye everywhere and its opponent moves on.
  Meldung* e1 = f.E(1);
  f.plan->RemoveEntry(e1);
  f.entries.erase(f.entries.begin());
  EXPECT_EQ(f.d->entries.count(), 4);
  for (int r = 0; r < 3; ++r)
    for (int m = 0; m < 4; ++m)
      EXPECT_FALSE(f.M(r, m)->Involves(e1));
  EXPECT_TRUE(f.M(1, 0)->home->isBye);
  EXPECT_EQ(f.M(1, 0)->guest, f.E(3));  // E4 is now entries[2]
  EXPECT_EQ(f.M(1, 0)->state, kMatchFinished);

  // A late entry: four bye positions (1, 2, 5, 7) are left, so the leader is asked; a
  // position that holds an entry is asked again.
  Meldung* late = new Meldung(f.d);
  late->LinkPlayer(f.c.AddPlayer("Late", f.c.AddClub("Club Late")));
  late->EntryName();
  f.c.prompter.replies = {std::optional<int>(3), std::optional<int>(2)};
  ASSERT_EQ(f.plan->AddEntry(late), 1);
  f.d->entries.Add(late);
  EXPECT_EQ(f.c.prompter.questions.size(), 2u);
  // Position 2 (guest of the first match, against the bye that replaced E1) is taken back:
  // the bye's win and everything it decided later is undone.
  EXPECT_EQ(f.M(0, 0)->guest, late);
  EXPECT_EQ(f.M(0, 0)->state, kMatchFinished);  // the late entry beats the bye at once
  EXPECT_EQ(f.M(1, 0)->home, late);
  EXPECT_EQ(f.M(1, 0)->guest, f.E(3));
  EXPECT_EQ(f.M(1, 0)->state, kMatchRunning);
  EXPECT_TRUE(f.M(1, 2)->home->isBye);
  EXPECT_EQ(f.M(1, 2)->guest, f.E(4));
  f.PlayOutByNumber();
  EXPECT_EQ(f.d->status, kFinished);
  std::set<int> places;
  for (Meldung* e : f.d->entries)
    places.insert(e->place);
  EXPECT_EQ(places, (std::set<int>{1, 2, 3, 4, 5}));
}

TEST(PlanAlleKo, LateEntryTakesBackTheFinishedPathOfItsBye) {
  Field f(0, /*courtNumbering=*/2);
  f.Enter(5, true);
  f.Start();
  f.Play(f.M(0, 1), true);  // E4 beats E5, who then beats the byes for place 5
  ASSERT_EQ(f.E(5)->place, 5);
  ASSERT_EQ(f.M(1, 2)->state, kMatchFinished);  // bye (loser of E1's match) against E5
  Meldung* late = new Meldung(f.d);
  late->LinkPlayer(f.c.AddPlayer("Late", f.c.AddClub("Club Late")));
  late->EntryName();
  f.c.prompter.replies = {std::optional<int>(2)};
  ASSERT_EQ(f.plan->AddEntry(late), 1);
  f.d->entries.Add(late);
  // E1's win against the bye is taken back with both sides it sent on, recursively.
  EXPECT_EQ(f.M(0, 0)->guest, late);
  EXPECT_EQ(f.M(0, 0)->state, kWaiting);
  EXPECT_EQ(f.M(1, 0)->home, nullptr);
  EXPECT_EQ(f.M(1, 2)->home, nullptr);
  EXPECT_EQ(f.M(1, 2)->state, kWaiting);
  EXPECT_EQ(f.M(2, 2)->home, nullptr);
  EXPECT_EQ(f.M(2, 3)->home, nullptr);
  EXPECT_TRUE(f.M(2, 3)->guest->isBye);
  EXPECT_EQ(f.M(2, 3)->state, kWaiting);
  EXPECT_EQ(f.E(5)->place, 0);
  f.entries.push_back(late);
  f.PlayOutByNumber();
  // The late entry loses to E5 and plays for 7 and 8: the bye that won the bye-against-bye
  // match of round 2 stands in the block above it and loses to E5 for place 6.
  EXPECT_EQ(Places(f), (std::vector<int>{1, 2, 3, 4, 5, 7}));
  EXPECT_EQ(f.d->status, kFinished);
}

std::string Bytes(Context& c) {
  std::string bytes;
  EXPECT_FALSE(StoreTournament(c.doc, bytes).has_value());
  return bytes;
}

TEST(PlanAlleKo, FileRoundTripKeepsThePlan) {
  Field f(0, /*courtNumbering=*/1);
  f.Enter(11, false);
  f.Start();
  // Two results, a withdrawal and matches running on courts.
  int played = 0;
  for (int m = 0; m < 8 && played < 2; ++m)
    if (f.M(0, m)->state != kMatchFinished) {
      Meldung* winner = f.M(0, m)->home;
      f.Play(f.M(0, m), played == 0);
      if (played++ == 0) f.plan->RemoveEntry(winner);
    }
  ASSERT_EQ(played, 2);
  const std::string bytes = Bytes(f.c);
  Context back(0);
  ASSERT_FALSE(ReadTournament(back.doc, bytes, "x.zlt").has_value());
  Diszi* d = back.doc.DisziListe[0];
  ASSERT_NE(dynamic_cast<PlanAlleKo*>(d->plan.get()), nullptr);
  EXPECT_EQ(d->plan->RoundCount(), 4);
  EXPECT_EQ(d->plan->TreeSize(), 16);
  EXPECT_EQ(Bytes(back), bytes);
}

TEST(PlanAlleKo, FileWithAnIncompleteTreeIsRefused) {
  Field f;
  f.Enter(4, false);
  f.Start();
  f.plan->DeleteLastRound();
  const std::string bytes = Bytes(f.c);
  Context back(0);
  EXPECT_TRUE(ReadTournament(back.doc, bytes, "x.zlt").has_value());
}

TEST(PlanAlleKo, LevelResultMovesNothing) {
  Field f(2);  // soccer allows level sets
  f.Enter(4, true);
  f.d->setsToWin = 1;
  f.Start();
  f.Play(f.M(0, 0), true);
  f.Play(f.M(0, 1), true);
  Spiel* final = f.M(1, 0);
  Meldung* home = final->home;
  // A correction to a level result: the match has no winner and its sides stay put.
  f.M(0, 0)->sets[0][0] = f.M(0, 0)->sets[0][1] = 3;
  f.plan->MatchFinished(f.M(0, 0));
  EXPECT_EQ(final->home, home);
  EXPECT_NE(f.M(1, 1)->home, nullptr);
  // In the last round a level match sets no place and does not end the discipline.
  for (int m = 0; m < 2; ++m) {
    Spiel* last = f.M(1, m);
    last->sets[0][0] = last->sets[0][1] = 1;
    f.plan->MatchFinished(last);
    EXPECT_EQ(last->home->place, 0);
  }
  EXPECT_EQ(f.d->status, kRunning);
}

// ---- Random fields played to their end ----

struct Invariants {
  // Every round holds each entry at most once; a match that is not finished has sent nobody
  // on; a finished one (before the last round) has sent its winners, in match order, to the
  // upper half of its block in the next round and its losers to the lower half.
  static void ExpectConsistentTree(const Field& f) {
    const int rounds = f.plan->RoundCount();
    const int n = f.plan->TreeSize();
    for (int r = 0; r < rounds; ++r) {
      std::set<const Meldung*> seen;
      for (int m = 0; m < n / 2; ++m) {
        const Spiel* s = f.M(r, m);
        for (const Meldung* side : {s->home, s->guest}) {
          if (side && !side->isBye) {
            EXPECT_TRUE(seen.insert(side).second) << "round " << r;
          }
        }
        if (s->state == kMatchFinished) {
          EXPECT_TRUE(s->HasBothSides()) << "round " << r << " match " << m;
        }
      }
      if (r + 1 == rounds) continue;
      const int g = n >> (r + 1);
      for (int block = 0; block < n / 2; block += g) {
        std::vector<const Meldung*> winners, losers, upper, lower;
        for (int m = block; m < block + g; ++m) {
          const Spiel* s = f.M(r, m);
          const Meldung* w = s->state == kMatchFinished ? s->Winner(f.d->sport()) : nullptr;
          winners.push_back(w);
          losers.push_back(w ? s->Other(w) : nullptr);
        }
        for (int m = block; m < block + g / 2; ++m) {
          upper.push_back(f.M(r + 1, m)->home);
          upper.push_back(f.M(r + 1, m)->guest);
          lower.push_back(f.M(r + 1, m + g / 2)->home);
          lower.push_back(f.M(r + 1, m + g / 2)->guest);
        }
        EXPECT_EQ(winners, upper) << "round " << r << " block " << block;
        EXPECT_EQ(losers, lower) << "round " << r << " block " << block;
      }
    }
  }

  static void ExpectFinishedWithAllPlaces(const Field& f) {
    EXPECT_EQ(f.d->status, kFinished);
    std::set<int> places;
    for (const Meldung* e : f.d->entries) {
      EXPECT_GE(e->place, 1) << e->name;
      EXPECT_LE(e->place, f.plan->TreeSize()) << e->name;
      places.insert(e->place);
    }
    EXPECT_EQ(places.size(), static_cast<std::size_t>(f.d->entries.count()));
    for (const auto& r : f.plan->rounds)
      for (const auto& m : r->matches) {
        EXPECT_EQ(m->state, kMatchFinished);
        EXPECT_TRUE(m->HasBothSides());
      }
  }
};

std::vector<Spiel*> FinishedRealMatches(const Field& f) {
  std::vector<Spiel*> found;
  for (const auto& r : f.plan->rounds)
    for (const auto& m : r->matches)
      if (m->state == kMatchFinished && m->HasBothSides() && !m->home->isBye && !m->guest->isBye &&
          !m->home->withdrawn && !m->guest->withdrawn)
        found.push_back(m.get());
  return found;
}

void PlayRandomField(unsigned seed) {
  std::mt19937 rng(seed);
  auto chance = [&](int percent) { return static_cast<int>(rng() % 100) < percent; };
  const int sport = chance(50) ? 0 : 6;  // table tennis seeds by its own rule
  Field f(sport, static_cast<int>(rng() % 3));
  f.c.random.Seed(seed * 2654435761u);
  const int count = 2 + static_cast<int>(rng() % 63);
  const int clubs = 1 + static_cast<int>(rng() % 5);
  std::vector<Verein*> clubList;
  for (int k = 0; k < clubs; ++k)
    clubList.push_back(f.c.AddClub("C" + std::to_string(k)));
  int players = 0;
  auto newEntry = [&]() {
    Meldung* e = new Meldung(f.d);
    e->LinkPlayer(
        f.c.AddPlayer("P" + std::to_string(++players), clubList[rng() % clubList.size()]));
    e->EntryName();
    return e;
  };
  for (int i = 0; i < count; ++i) {
    Meldung* e = newEntry();
    e->seed = chance(30) ? 1 + static_cast<int>(rng() % static_cast<unsigned>(count)) : 0;
    f.d->entries.Add(e);
  }
  f.Start();
  if (::testing::Test::HasFatalFailure()) return;
  const int treeSize = f.plan->TreeSize();
  const std::size_t storeAt = rng() % 40;
  int court = 0;

  for (std::size_t step = 0; f.d->status != kFinished; ++step) {
    ASSERT_LT(step, 5000u) << "no end";
    if (step == storeAt) {
      const std::string bytes = Bytes(f.c);
      Context back(sport);
      ASSERT_FALSE(ReadTournament(back.doc, bytes, "x.zlt").has_value());
      ASSERT_EQ(Bytes(back), bytes);
    }
    // A late entry while byes are left.
    if (chance(4) && f.d->AcceptsEntries()) {
      std::vector<int> byes;
      for (int p = 0; p < treeSize; ++p) {
        const Spiel* m = f.M(0, p / 2);
        const Meldung* side = p % 2 == 0 ? m->home : m->guest;
        if (side && side->isBye) byes.push_back(p + 1);
      }
      ASSERT_FALSE(byes.empty());
      Meldung* e = newEntry();
      const bool cancel = byes.size() > 1 && chance(20);
      if (byes.size() > 1) {
        if (chance(30)) f.c.prompter.replies.push_back(std::optional<int>(treeSize + 1));
        f.c.prompter.replies.push_back(cancel ? std::nullopt
                                              : std::optional<int>(byes[rng() % byes.size()]));
      }
      const int taken = f.plan->AddEntry(e);
      ASSERT_EQ(taken, cancel ? 0 : 1);
      ASSERT_TRUE(f.c.prompter.replies.empty());
      if (taken) {
        f.d->entries.Add(e);
      } else {
        delete e;
      }
      Invariants::ExpectConsistentTree(f);
      continue;
    }
    // A withdrawal.
    if (chance(3) && f.d->entries.count() > 0) {
      Meldung* e = f.d->entries[rng() % static_cast<unsigned>(f.d->entries.count())];
      if (!e->withdrawn) {
        f.plan->RemoveEntry(e);
        Invariants::ExpectConsistentTree(f);
        continue;
      }
    }
    // A correction of a finished result.
    if (chance(5)) {
      const std::vector<Spiel*> done = FinishedRealMatches(f);
      if (!done.empty()) {
        Spiel* m = done[rng() % done.size()];
        f.Correct(m, m->Winner(f.d->sport()) != m->home);
        Invariants::ExpectConsistentTree(f);
        continue;
      }
    }
    MatchLists lists;
    f.plan->CollectMatches(true, lists);
    std::vector<Spiel*> playable = lists.BelegtListe;
    playable.insert(playable.end(), lists.BereitListe.begin(), lists.BereitListe.end());
    ASSERT_FALSE(playable.empty()) << "nothing to play in an unfinished discipline";
    Spiel* m = playable[rng() % playable.size()];
    if (m->state == kWaiting) m->StartStop(1 + (court++ % 9), f.c.clock.Now());
    f.c.clock.now += 60;
    f.SetResult(m, chance(50));
    f.plan->MatchFinished(m);
  }

  Invariants::ExpectConsistentTree(f);
  Invariants::ExpectFinishedWithAllPlaces(f);
  // A correction after the end keeps the tree and the places complete.
  const std::vector<Spiel*> done = FinishedRealMatches(f);
  if (!done.empty()) {
    Spiel* m = done[rng() % done.size()];
    f.Correct(m, m->Winner(f.d->sport()) != m->home);
    Invariants::ExpectConsistentTree(f);
    Invariants::ExpectFinishedWithAllPlaces(f);
  }

  const std::string bytes = Bytes(f.c);
  Context back(sport);
  ASSERT_FALSE(ReadTournament(back.doc, bytes, "x.zlt").has_value());
  EXPECT_EQ(Bytes(back), bytes);
}

TEST(PlanAlleKo, RandomFieldsPlayToTheirEnd) {
  for (unsigned seed = 1; seed <= 200; ++seed) {
    SCOPED_TRACE(seed);
    PlayRandomField(seed);
    if (::testing::Test::HasFailure()) break;
  }
}

}  // namespace
}  // namespace zelta
