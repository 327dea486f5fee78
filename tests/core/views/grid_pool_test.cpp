#include "views/grid_pool.h"
#include "app/text_ids.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "model/plan.h"
#include "model/records.h"
#include "systems/plan_pool.h"
#include "systems/systems.h"
#include "test_support.h"
#include "views/bracket_lines.h"

namespace zelta {
namespace {

using test::BracketLines;
using test::CellPos;
using test::Context;

// A poule discipline with one pool of the given players (seed per player, 0 = none), its
// first matches started at once (no court numbers).
struct Pool {
  Pool(const std::vector<std::pair<std::string, int>>& members) {
    c.app.SetCourtNumbering(0);
    d = c.AddDiszi("Doubles");
    d->system = kPoule;
    d->setsToWin = 1;
    d->pointsPerSet = 21;
    std::vector<Meldung*> entries;
    for (const auto& [name, seed] : members) {
      Meldung* e = c.AddEntry(d, {c.AddPlayer(name, c.AddClub("Club " + name))});
      e->seed = seed;
      entries.push_back(e);
    }
    d->plan = MakePlan(*d, c.app);
    plan = dynamic_cast<PlanPool*>(d->plan.get());
    auto pool = std::make_unique<RundePool>(*plan);
    pool->entries = entries;
    plan->rounds.push_back(std::move(pool));
    d->groupsOrRounds = 1;
    d->status = kRunning;
    P()->GenerateMatches(*plan);
    for (const auto& m : P()->matches)
      if (m->state == kWaiting && m->HasBothSides()) m->StartStop(0, c.clock.now);
  }

  RundePool* P() const { return plan->pool(0); }
  Spiel* M(int k) const { return P()->match(static_cast<std::size_t>(k)); }
  void Decide(int k, bool homeWins) {
    Spiel* m = M(k);
    ASSERT_TRUE(m->HasBothSides());
    ASSERT_NE(m->state, kMatchFinished);
    if (m->state == kWaiting) m->StartStop(0, c.clock.now);
    m->sets[0][0] = homeWins ? 21 : 12;
    m->sets[0][1] = homeWins ? 12 : 21;
    plan->MatchFinished(m);
  }
  static std::string Name(const Meldung* e) { return e ? e->PlayerLines() : ""; }

  Context c;
  Diszi* d = nullptr;
  PlanPool* plan = nullptr;
};

TEST(GridPool, TheBracketOfAFullPoolFromTheDrawToItsEnd) {
  Pool f({{"Ann", 1}, {"Bea", 0}, {"Cid", 0}, {"Dan", 0}});
  GridPool view(f.c.doc);
  view.ShowDiszi(f.d, 0);
  const Sheet& s = view.sheet();
  EXPECT_EQ(view.title(), "Doubles  Group 1");
  EXPECT_EQ(s.rowCount(), 13);
  EXPECT_EQ(s.colCount(), 8);
  EXPECT_FALSE(view.printFrame());
  EXPECT_EQ(view.printOrientation(), PrintOrientation::Landscape);
  EXPECT_FALSE(view.CanToggleRow0());
  EXPECT_FALSE(view.CanToggleColumn(0));

  for (int slot = 1; slot <= 4; ++slot) {
    const Meldung* e = f.P()->Slot(slot);
    const int row = 2 * slot;
    SCOPED_TRACE("slot " + std::to_string(slot));
    EXPECT_EQ(s.Text(row, 5), e->PlayerLines());
    EXPECT_TRUE(s.At(row, 5).bold);
    EXPECT_TRUE(s.At(row, 5).borders.bottom);
    EXPECT_EQ(s.Text(row, 1), e->ClubList(true));
    EXPECT_EQ(s.Text(row, 0), e->seed > 0 ? std::to_string(e->seed) : "");
  }
  EXPECT_EQ(s.Text(2, 0), "1");  // the seed stands in slot 1
  // Nothing decided yet: the later sides and the winners are empty lines.
  for (const auto& [row, col] : std::vector<std::pair<int, int>>{
           {3, 6}, {7, 6}, {3, 4}, {7, 4}, {5, 7}, {5, 3}, {10, 6}, {12, 6}, {11, 7}}) {
    EXPECT_EQ(s.Text(row, col), "") << row << "," << col;
    EXPECT_TRUE(s.At(row, col).borders.bottom) << row << "," << col;
  }

  f.Decide(0, true);
  f.Decide(1, false);
  f.Decide(2, true);   // place 1
  f.Decide(3, true);   // place 4
  f.Decide(4, false);  // the losers' winner takes place 2
  view.Refill();
  const Spiel* a = f.M(0);
  const Spiel* b = f.M(1);
  EXPECT_EQ(s.Text(3, 6), Pool::Name(a->home));  // winners of the first round
  EXPECT_EQ(s.Text(7, 6), Pool::Name(b->guest));
  EXPECT_EQ(s.Text(3, 4), Pool::Name(a->guest));  // their losers
  EXPECT_EQ(s.Text(7, 4), Pool::Name(b->home));
  EXPECT_EQ(s.Text(4, 6), "21:12");  // results from the winner's view
  EXPECT_EQ(s.Text(8, 6), "21:12");
  EXPECT_EQ(s.ItemAt(8, 6).match(), b);
  EXPECT_TRUE(s.At(8, 6).readOnly);
  EXPECT_EQ(s.Text(5, 7), Pool::Name(a->home));   // place 1
  EXPECT_EQ(s.Text(5, 3), Pool::Name(a->guest));  // winner of the losers' match
  EXPECT_EQ(s.Text(6, 3), "21:12");
  EXPECT_EQ(s.Text(10, 6), Pool::Name(b->guest));  // the barrage
  EXPECT_EQ(s.Text(12, 6), Pool::Name(a->guest));
  EXPECT_EQ(s.Text(11, 7), Pool::Name(a->guest));  // place 2
  EXPECT_EQ(s.Text(12, 7), "21:12");
  EXPECT_EQ(s.ItemAt(12, 7).match(), f.M(4));
  EXPECT_EQ(a->guest->place, 2);
  EXPECT_EQ(b->home->place, 4);
  EXPECT_TRUE(s.At(11, 7).bold);
}

TEST(GridPool, ByeResultsArePlainTextAndCannotBeCorrected) {
  Pool f({{"Ann", 0}, {"Bea", 0}, {"Cid", 0}});
  ASSERT_TRUE(f.P()->Slot(2)->isBye);
  GridPool view(f.c.doc);
  view.ShowDiszi(f.d, 0);
  const Sheet& s = view.sheet();
  EXPECT_EQ(s.Text(4, 5), "Bye");
  EXPECT_EQ(s.Text(4, 1), "");
  EXPECT_EQ(s.Text(3, 6), Pool::Name(f.P()->Slot(1)));  // through without playing
  EXPECT_EQ(s.Text(3, 4), "Bye");
  EXPECT_EQ(s.Text(4, 6), "1:0");
  EXPECT_TRUE(s.ItemAt(4, 6).empty());
  view.SetCurrentCell(4, 6);
  EXPECT_FALSE(view.CanEditItem());
  int values[5][2] = {{21, 5}};
  const Check refused = view.CorrectItem(values);
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->id, kMsgSelectFinishedInTable);

  // The losers' match is decided against the bye as soon as its other side is known.
  f.Decide(1, true);
  view.Refill();
  EXPECT_EQ(s.Text(5, 3), Pool::Name(f.M(1)->guest));
  EXPECT_EQ(s.Text(6, 3), "1:0");
  EXPECT_TRUE(s.ItemAt(6, 3).empty());
}

TEST(GridPool, ACorrectionThatTurnsTheWinnerMovesTheBracketAndThePlaces) {
  Pool f({{"Ann", 0}, {"Bea", 0}, {"Cid", 0}, {"Dan", 0}});
  for (int k = 0; k < 5; ++k)
    f.Decide(k, true);
  GridPool view(f.c.doc);
  view.ShowDiszi(f.d, 0);
  const Sheet& s = view.sheet();
  Spiel* first = f.M(0);
  Meldung* oldWinner = first->home;
  Meldung* newWinner = first->guest;
  EXPECT_EQ(s.Text(3, 6), Pool::Name(oldWinner));

  view.SetCurrentCell(4, 6);
  ASSERT_TRUE(view.CanEditItem());
  int values[5][2] = {{19, 21}};
  EXPECT_FALSE(view.CorrectItem(values));
  EXPECT_EQ(view.currentRow(), 4);
  EXPECT_EQ(view.currentCol(), 6);
  EXPECT_EQ(s.Text(3, 6), Pool::Name(newWinner));
  EXPECT_EQ(s.Text(3, 4), Pool::Name(oldWinner));
  EXPECT_EQ(s.Text(4, 6), "21:19");  // from the new winner's view
  std::vector<int> places;
  for (const Meldung* e : f.P()->entries)
    places.push_back(e->place);
  std::sort(places.begin(), places.end());
  EXPECT_EQ(places, (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(s.Text(5, 7), Pool::Name(f.M(2)->Winner(f.d->sport())));

  // A level result is refused in a pool and changes nothing.
  int level[5][2] = {{21, 21}};
  const Check refused = view.CorrectItem(level);
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->id, kMsgNoRemis);
  EXPECT_EQ(s.Text(4, 6), "21:19");
}

// The lines of the bracket as a reader follows them: every piece of line joins exactly one of
// these groups of name cells. The first round's lines lead right to the winners' match and left
// to the losers' match; the losers' match winner's line runs on to the barrage. The loser of the
// winners' match drops into the barrage without a line, as a loser dropping in a tree does.
TEST(GridPool, LinesJoinEachMatchAndLeadToWhereItsWinnerAndLoserPlayNext) {
  using P = RundePool;
  const auto home = [](int k) {
    const GridPool::MatchCells at = GridPool::CellsOf(k);
    return CellPos{at.homeRow, at.homeCol};
  };
  const auto guest = [](int k) {
    const GridPool::MatchCells at = GridPool::CellsOf(k);
    return CellPos{at.guestRow, at.guestCol};
  };
  const auto winner = [](int k) {
    const GridPool::MatchCells at = GridPool::CellsOf(k);
    return CellPos{at.winnerRow, at.winnerCol};
  };
  const auto slot = [](int n) { return CellPos{GridPool::SlotRow(n), 5}; };
  const std::set<std::set<CellPos>> expected = {
      {slot(1), slot(2), home(P::kWinners)},
      {slot(1), slot(2), home(P::kLosers)},
      {slot(3), slot(4), guest(P::kWinners)},
      {slot(3), slot(4), guest(P::kLosers)},
      {home(P::kWinners), guest(P::kWinners), winner(P::kWinners)},
      {home(P::kLosers), guest(P::kLosers), winner(P::kLosers)},
      {winner(P::kLosers), guest(P::kBarrage)},
      {home(P::kBarrage), guest(P::kBarrage), winner(P::kBarrage)},
  };
  std::vector<CellPos> names;
  for (const auto& group : expected)
    names.insert(names.end(), group.begin(), group.end());

  for (const auto& members : std::vector<std::vector<std::pair<std::string, int>>>{
           {{"Ann", 1}, {"Bea", 0}, {"Cid", 0}, {"Dan", 0}}, {{"Ann", 0}, {"Bea", 0}}}) {
    SCOPED_TRACE(std::to_string(members.size()) + " entries");
    Pool f(members);
    GridPool view(f.c.doc);
    view.ShowDiszi(f.d, 0);
    const Sheet drawn = view.sheet();
    EXPECT_EQ(BracketLines(drawn, names).Groups(), expected);
    for (int k = 0; k < RundePool::kMatchCount; ++k)
      if (f.M(k)->state != kMatchFinished) f.Decide(k, k % 2 == 0);
    view.Refill();
    EXPECT_EQ(BracketLines(view.sheet(), names).Groups(), expected);
    for (int row = 0; row <= drawn.rowCount(); ++row)
      for (int col = 0; col <= drawn.colCount(); ++col) {
        const Borders &a = drawn.At(row, col).borders, &b = view.sheet().At(row, col).borders;
        EXPECT_TRUE(a.top == b.top && a.bottom == b.bottom && a.left == b.left &&
                    a.right == b.right)
            << row << "," << col;
      }
  }
}

TEST(GridPool, APoolTheDisciplineDoesNotHaveShowsAnEmptyTable) {
  Pool f({{"Ann", 0}, {"Bea", 0}});
  GridPool view(f.c.doc);
  view.ShowDiszi(f.d, 1);
  EXPECT_EQ(view.sheet().rowCount(), 0);
  EXPECT_EQ(view.sheet().colCount(), 0);
}

}  // namespace
}  // namespace zelta
