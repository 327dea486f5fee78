#include "views/grid_gruppe.h"
#include "app/text_ids.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "model/plan.h"
#include "model/records.h"
#include "systems/plan_gruppe.h"
#include "systems/systems.h"
#include "test_support.h"

namespace zelta {
namespace {

using test::Context;

// A round-robin discipline started with one group of `n` entries (no courts given, so every
// match waits after the draw).
struct Group {
  Group(int n, int sport = 0, int setsToWin = 1, bool twoRounds = false) : c(sport) {
    c.app.SetCourtNumbering(2);
    d = c.AddDiszi("Mixed");
    d->system = kRoundRobin;
    d->setsToWin = setsToWin;
    d->pointsPerSet = 99;
    d->twoRounds = twoRounds ? 1 : 0;
    for (int i = 1; i <= n; ++i) {
      const std::string name = "P" + std::to_string(i);
      c.AddEntry(d, {c.AddPlayer(name, c.AddClub("Club " + name))});
    }
    d->groupsOrRounds = 1;
    d->plan = MakePlan(*d, c.app);
    plan = dynamic_cast<PlanGruppe*>(d->plan.get());
    EXPECT_EQ(plan->Draw(), 1);
    d->status = kRunning;
    g = plan->Group(0);
  }

  Meldung* At(int position) const { return g->entries[static_cast<std::size_t>(position - 1)]; }
  // The match between the entries at two positions (the first with `a` at home).
  Spiel* Between(int a, int b) const {
    for (const auto& m : g->matches)
      if (m->home == At(a) && m->guest == At(b)) return m.get();
    for (const auto& m : g->matches)
      if (m->home == At(b) && m->guest == At(a)) return m.get();
    return nullptr;
  }
  // Plays the match between positions a and b with a's and b's score in set 1.
  void Play(int a, int b, int scoreA, int scoreB) {
    Spiel* m = Between(a, b);
    ASSERT_NE(m, nullptr);
    const bool aHome = m->home == At(a);
    m->sets[0][0] = aHome ? scoreA : scoreB;
    m->sets[0][1] = aHome ? scoreB : scoreA;
    plan->MatchFinished(m);
  }

  Context c;
  Diszi* d = nullptr;
  PlanGruppe* plan = nullptr;
  RundeMitMeldung* g = nullptr;
};

TEST(GridGruppe, AfterTheDrawShowsTheMatchPositionsInTheHomeRows) {
  Group f(4);
  GridGruppe view(f.c.doc);
  view.ShowDiszi(f.d, 0);
  const Sheet& s = view.sheet();

  EXPECT_EQ(view.title(), "Mixed  Group 1");
  EXPECT_EQ(s.rowCount(), 4);
  EXPECT_EQ(s.colCount(), 9);  // up to the points column while matches are open
  EXPECT_EQ(view.matchCol(), 7);
  EXPECT_EQ(view.rankCol(), 10);
  EXPECT_EQ(s.Text(0, 1), "Group 1");
  EXPECT_EQ(s.Text(0, 2), "");
  for (int j = 1; j <= 4; ++j)
    EXPECT_EQ(s.Text(0, 2 + j), std::to_string(j));
  EXPECT_EQ(s.Text(0, 7), "Match");
  EXPECT_EQ(s.Text(0, 8), "Game");
  EXPECT_EQ(s.Text(0, 9), "Points");

  // The default order 1-4, 2-3, 1-3, 2-4, 1-2, 3-4 by position in the group.
  const std::vector<std::vector<std::string>> cells = {
      {"", "5.", "3.", "1."}, {"", "", "2.", "4."}, {"", "", "", "6."}, {"", "", "", ""}};
  for (int i = 1; i <= 4; ++i) {
    SCOPED_TRACE("row " + std::to_string(i));
    EXPECT_EQ(s.Text(i, 0), std::to_string(i));
    EXPECT_EQ(s.Text(i, 1), f.At(i)->PlayerLines());
    EXPECT_TRUE(s.At(i, 1).bold);
    EXPECT_EQ(s.Text(i, 2), f.At(i)->ClubList(true));
    for (int j = 1; j <= 4; ++j) {
      EXPECT_EQ(s.Text(i, 2 + j), cells[i - 1][j - 1]) << "column " << j;
      EXPECT_TRUE(s.ItemAt(i, 2 + j).empty());
    }
    EXPECT_EQ(s.At(i, 2 + i).background, 0xC0C0C0u);
    EXPECT_EQ(s.Text(i, 7), "0:0");
    EXPECT_EQ(s.Text(i, 8), "0:0");
    EXPECT_EQ(s.Text(i, 9), "0:0");
    EXPECT_EQ(s.ColWidth(2 + i), 50);
  }
  view.SetCurrentCell(1, 6);
  EXPECT_FALSE(view.CanEditItem());
}

TEST(GridGruppe, WithTwoRoundsEveryMatchStandsOnceInItsHomeRow) {
  Group f(4, 0, 1, true);
  ASSERT_EQ(f.g->size(), 12u);
  GridGruppe view(f.c.doc);
  view.ShowDiszi(f.d, 0);
  std::vector<std::string> seen;
  for (int i = 1; i <= 4; ++i)
    for (int j = 1; j <= 4; ++j)
      if (i != j) seen.push_back(view.sheet().Text(i, 2 + j));
  std::sort(seen.begin(), seen.end(),
            [](const std::string& a, const std::string& b) { return std::stoi(a) < std::stoi(b); });
  for (int k = 1; k <= 12; ++k)
    EXPECT_EQ(seen[static_cast<std::size_t>(k - 1)], std::to_string(k) + ".");
}

TEST(GridGruppe, RunningAndFinishedMatchesAndTheFramesOfTwoSetsToWin) {
  Group f(3, 0, 2);  // badminton, two sets to win: up to three sets a match
  Spiel* running = f.Between(2, 3);
  running->StartStop(0, f.c.clock.now);
  Spiel* finished = f.Between(1, 3);
  finished->sets[0][0] = 21;
  finished->sets[0][1] = 15;
  finished->sets[1][0] = 18;
  finished->sets[1][1] = 21;
  finished->sets[2][0] = 21;
  finished->sets[2][1] = 19;
  f.plan->MatchFinished(finished);

  GridGruppe view(f.c.doc);
  view.ShowDiszi(f.d, 0);
  const Sheet& s = view.sheet();
  EXPECT_EQ(s.Text(2, 5), ":\n:\n:");
  EXPECT_EQ(s.Text(3, 4), ":\n:\n:");
  EXPECT_TRUE(s.ItemAt(2, 5).empty());
  EXPECT_EQ(s.Text(1, 5), "21:15\n18:21\n21:19");
  EXPECT_EQ(s.Text(3, 3), "15:21\n21:18\n19:21");
  EXPECT_TRUE(s.At(1, 5).readOnly);
  EXPECT_EQ(s.ItemAt(3, 3).match(), finished);
  EXPECT_EQ(s.Text(2, 4), "\n\n");  // the diagonal as high as three sets
  EXPECT_EQ(s.Text(1, 6), "1:0");   // matches won and lost
  EXPECT_EQ(s.Text(1, 7), "2:1");   // games
  EXPECT_EQ(s.Text(1, 8), "60:55");
  EXPECT_EQ(s.Text(3, 8), "55:60");
  EXPECT_EQ(s.colCount(), 8);  // no rank column yet
  // Only finished results can be corrected here.
  view.SetCurrentCell(2, 5);
  EXPECT_FALSE(view.CanEditItem());
  view.SetCurrentCell(3, 3);
  EXPECT_TRUE(view.CanEditItem());
}

// Soccer allows draws: two entries equal in all six criteria share a rank, the next skips.
TEST(GridGruppe, ACompleteGroupShowsSharedRanksAndACorrectionChangesThemAtOnce) {
  Group f(4, 2);
  f.Play(1, 2, 3, 0);
  f.Play(1, 3, 3, 0);
  f.Play(1, 4, 3, 0);
  f.Play(2, 4, 2, 0);
  f.Play(3, 4, 2, 0);
  f.Play(2, 3, 1, 1);
  ASSERT_TRUE(f.g->Complete());

  GridGruppe view(f.c.doc);
  view.ShowDiszi(f.d, 0);
  const Sheet& s = view.sheet();
  ASSERT_EQ(s.colCount(), 10);
  EXPECT_EQ(s.Text(0, 10), "Rank");
  const std::vector<std::string> ranks = {"1", "2", "2", "4"};
  for (int i = 1; i <= 4; ++i) {
    EXPECT_EQ(s.Text(i, 10), ranks[static_cast<std::size_t>(i - 1)]) << i;
    EXPECT_TRUE(s.At(i, 10).bold);
  }
  EXPECT_EQ(s.Text(2, 7), "3:3");  // a win (2) and a draw (1) against a loss and a draw
  EXPECT_EQ(s.Text(2, 5), "1:1");

  // The draw between positions 2 and 3 becomes a win for 3.
  const int row = f.Between(2, 3)->home == f.At(2) ? 2 : 3;
  const int col = 2 + (row == 2 ? 3 : 2);
  view.SetCurrentCell(row, col);
  ASSERT_TRUE(view.CanEditItem());
  int values[5][2] = {};
  values[0][0] = row == 2 ? 1 : 2;
  values[0][1] = row == 2 ? 2 : 1;
  EXPECT_FALSE(view.CorrectItem(values));
  EXPECT_EQ(s.Text(2, 10), "3");
  EXPECT_EQ(s.Text(3, 10), "2");
  EXPECT_EQ(s.Text(2, 7), "2:4");
  EXPECT_EQ(f.Between(2, 3)->state, kMatchFinished);
  EXPECT_EQ(view.currentRow(), row);
  EXPECT_EQ(view.currentCol(), col);

  // A refused correction changes nothing; a cell without a finished match refuses with
  // kMsgSelectFinishedInTable.
  values[0][0] = -1;
  const Check bad = view.CorrectItem(values);
  ASSERT_TRUE(bad);
  EXPECT_EQ(s.Text(2, 10), "3");
  view.SetCurrentCell(1, 1);
  const Check none = view.CorrectItem(values);
  ASSERT_TRUE(none);
  EXPECT_EQ(none->id, kMsgSelectFinishedInTable);
}

// A badminton group has no draws: a correction to one set each is refused and the table keeps
// counting the result that stands.
TEST(GridGruppe, ACorrectionWithoutAWinnerIsRefused) {
  Group f(3, 0, 2);
  f.d->pointsPerSet = 15;
  Spiel* m = f.Between(1, 2);
  m->sets[0][0] = m->sets[1][0] = 15;
  m->sets[0][1] = m->sets[1][1] = 3;
  f.plan->MatchFinished(m);
  GridGruppe view(f.c.doc);
  view.ShowDiszi(f.d, 0);
  auto texts = [&view] {
    std::vector<std::string> all;
    for (int r = 0; r <= view.sheet().rowCount(); ++r)
      for (int c = 0; c <= view.sheet().colCount(); ++c)
        all.push_back(view.sheet().Text(r, c));
    return all;
  };
  const std::vector<std::string> before = texts();
  const int row = m->home == f.At(1) ? 1 : 2;
  view.SetCurrentCell(row, 2 + (row == 1 ? 2 : 1));
  ASSERT_TRUE(view.CanEditItem());

  const int level[5][2] = {{3, 15}, {15, 3}, {}, {}, {}};
  EXPECT_EQ(view.CorrectItem(level), Refuse(kMsgNoRemis));
  EXPECT_EQ(m->sets[0][0], 15);
  EXPECT_EQ(m->sets[1][1], 3);
  EXPECT_EQ(texts(), before);
  const int won[5][2] = {{3, 15}, {15, 3}, {15, 13}, {}, {}};
  EXPECT_EQ(view.CorrectItem(won), std::nullopt);
  EXPECT_EQ(m->sets[2][0], 15);
}

TEST(GridGruppe, AGroupTheDisciplineDoesNotHaveShowsAnEmptyTable) {
  Group f(3);
  GridGruppe view(f.c.doc);
  view.ShowDiszi(f.d, 5);
  EXPECT_EQ(view.sheet().rowCount(), 0);
  EXPECT_EQ(view.sheet().colCount(), 0);
  view.ShowDiszi(nullptr, 0);
  EXPECT_EQ(view.sheet().rowCount(), 0);
  EXPECT_EQ(view.printOrientation(), PrintOrientation::Landscape);
  EXPECT_TRUE(view.printFrame());
}

}  // namespace
}  // namespace zelta
