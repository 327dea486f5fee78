#include "views/grid_schweiz.h"
#include "app/text_ids.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/plan.h"
#include "model/records.h"
#include "systems/plan_schweiz.h"
#include "systems/systems.h"
#include "test_support.h"

namespace zelta {
namespace {

using test::Context;

// A Swiss ladder (or round system) of entries E1..En seeded 1..n, started without court
// numbers so that every match of a round runs at once.
struct Ladder {
  Ladder(int n, int system = kSwiss, int sport = 0, int setsToWin = 2, int pointsPerSet = 21)
      : c(sport) {
    c.app.SetCourtNumbering(0);
    d = c.AddDiszi("Singles");
    d->system = system;
    d->setsToWin = setsToWin;
    d->pointsPerSet = pointsPerSet;
    d->groupsOrRounds = system == kSwiss ? 3 : (n % 2 == 0 ? n - 1 : n);
    for (int i = 1; i <= n; ++i) {
      const std::string name = "E" + std::to_string(i);
      c.AddEntry(d, {c.AddPlayer(name, c.AddClub("Club " + name))})->seed = i;
    }
    if (n % 2 == 1) c.prompter.replies.push_back(Answer::Yes);  // the proposed bye
    d->plan = MakePlan(*d, c.app);
    plan = dynamic_cast<PlanSchweiz*>(d->plan.get());
    EXPECT_EQ(plan->Draw(), 1);
    d->status = kRunning;
  }
  Spiel* M(int round, int m) const {
    return plan->SwissRound(static_cast<std::size_t>(round))->match(static_cast<std::size_t>(m));
  }

  Context c;
  Diszi* d = nullptr;
  PlanSchweiz* plan = nullptr;
};

TEST(GridSchweiz, ARoundWithItsMatchesAndOpenSetCells) {
  Ladder f(6);
  GridSchweiz view(f.c.doc);
  view.ShowDiszi(f.d, 0);
  const Sheet& s = view.sheet();
  EXPECT_EQ(view.title(), "Singles  Round 1");
  EXPECT_FALSE(view.printFrame());
  EXPECT_EQ(view.printOrientation(), PrintOrientation::Portrait);
  ASSERT_EQ(s.rowCount(), 3);
  ASSERT_EQ(s.colCount(), 5);  // home, guest and three sets
  EXPECT_EQ(s.Text(0, 1), "");
  EXPECT_EQ(s.Text(0, 2), "");
  EXPECT_EQ(s.Text(0, 3), "1");
  EXPECT_EQ(s.Text(0, 5), "3");
  const char* pairs[3][2] = {{"E1", "E6"}, {"E2", "E5"}, {"E3", "E4"}};
  for (int row = 1; row <= 3; ++row) {
    SCOPED_TRACE("row " + std::to_string(row));
    EXPECT_EQ(s.Text(row, 0), std::to_string(row));
    EXPECT_EQ(s.Text(row, 1), pairs[row - 1][0]);
    EXPECT_EQ(s.Text(row, 2), pairs[row - 1][1]);
    EXPECT_TRUE(s.At(row, 1).bold);
    EXPECT_TRUE(s.At(row, 2).bold);
    for (int col = 3; col <= 5; ++col) {
      const Cell& cell = s.At(row, col);
      EXPECT_EQ(cell.control.kind, CellControl::Kind::Masked);
      EXPECT_EQ(cell.control.number, 11);
      EXPECT_EQ(cell.control.mask, "##:##");
      EXPECT_EQ(cell.text, "");
      EXPECT_EQ(cell.background, kEditCellBackground);  // the look of every typed cell
      EXPECT_EQ(cell.record.match(), f.M(0, row - 1));
      EXPECT_EQ(s.ColWidth(col), 50);
    }
  }
}

TEST(GridSchweiz, SetsTypedInPlaceAreCheckedStoredAndDecideTheMatch) {
  Ladder f(4);
  GridSchweiz view(f.c.doc);
  view.ShowDiszi(f.d, 0);
  const Sheet& s = view.sheet();

  // Refusals change nothing.
  struct Refused {
    int row, col;
    const char* text;
    int id;
  } refusals[] = {{1, 3, "21:21", kMsgNoRemis},      {1, 3, "ab:cd", kMsgIllegalResult},
                  {1, 3, "21:", kMsgIllegalResult},  {1, 1, "21:15", kMsgCellReadOnly},
                  {0, 3, "21:15", kMsgCellReadOnly}, {9, 3, "21:15", kMsgCellReadOnly}};
  for (const Refused& r : refusals) {
    const Check c = view.StoreCell(r.row, r.col, r.text);
    ASSERT_TRUE(c) << r.text;
    EXPECT_EQ(c->id, r.id) << r.text;
  }
  EXPECT_EQ(f.M(0, 0)->sets[0][0], 0);

  EXPECT_FALSE(view.StoreCell(1, 3, "21:15"));
  EXPECT_EQ(f.M(0, 0)->state, kMatchRunning);
  EXPECT_EQ(s.Text(1, 3), "21:15");  // the set stays in its cell, ready for a change
  EXPECT_EQ(s.At(1, 3).control.kind, CellControl::Kind::Masked);
  EXPECT_FALSE(view.StoreCell(1, 4, " 9:21"));
  EXPECT_EQ(s.Text(1, 4), " 9:21");
  EXPECT_FALSE(view.StoreCell(1, 5, "21:17"));
  EXPECT_EQ(view.currentRow(), 1);
  EXPECT_EQ(view.currentCol(), 5);

  const Spiel* m = f.M(0, 0);
  EXPECT_EQ(m->state, kMatchFinished);
  EXPECT_EQ(s.Text(1, 3), "21:15");
  EXPECT_EQ(s.Text(1, 4), "9:21");
  EXPECT_EQ(s.Text(1, 5), "21:17");
  for (int col = 3; col <= 5; ++col) {
    EXPECT_EQ(s.At(1, col).control.kind, CellControl::Kind::None);
    EXPECT_TRUE(s.At(1, col).readOnly);
    EXPECT_EQ(s.At(1, col).background, 0xFFFFFFu);
  }
  // A finished match's cell takes no typing until the Edit command opens it.
  const Check closed = view.StoreCell(1, 3, "21:10");
  ASSERT_TRUE(closed);
  EXPECT_EQ(closed->id, kMsgCellReadOnly);
}

TEST(GridSchweiz, EditOpensAFinishedSetForACorrection) {
  Ladder f(4, kSwiss, 0, 1, 21);
  f.M(0, 0)->sets[0][0] = 21;
  f.M(0, 0)->sets[0][1] = 9;
  f.plan->MatchFinished(f.M(0, 0));
  GridSchweiz view(f.c.doc);
  view.ShowDiszi(f.d, 0);
  const Sheet& s = view.sheet();
  EXPECT_EQ(s.Text(0, 3), "");  // one set: no number
  EXPECT_EQ(s.Text(1, 3), "21:9");

  view.SetCurrentCell(1, 1);
  EXPECT_FALSE(view.CanEditItem());
  view.SetCurrentCell(2, 3);  // still running: typed in place, no Edit needed
  EXPECT_FALSE(view.CanEditItem());
  view.SetCurrentCell(1, 3);
  ASSERT_TRUE(view.CanEditItem());
  EXPECT_FALSE(view.CorrectsByDialog());  // one set: changed in place
  view.EditItem();
  EXPECT_EQ(s.At(1, 3).control.kind, CellControl::Kind::Masked);
  EXPECT_EQ(s.At(1, 3).background, kEditCellBackground);
  EXPECT_EQ(s.Text(1, 3), "21:9 ");  // the other side of the round still plays: no new draw
  EXPECT_FALSE(view.StoreCell(1, 3, "21:19"));
  EXPECT_EQ(f.M(0, 0)->sets[0][1], 19);
  EXPECT_EQ(s.Text(1, 3), "21:19");
  EXPECT_EQ(s.At(1, 3).control.kind, CellControl::Kind::None);
  EXPECT_TRUE(f.c.prompter.questions.empty());
}

// With several sets a set changed on its own must leave a finished result, so a new winner
// comes through the result dialog.
TEST(GridSchweiz, AMatchOfSeveralSetsIsCorrectedThroughTheResultDialog) {
  Ladder f(4);  // two sets to win
  GridSchweiz view(f.c.doc);
  view.ShowDiszi(f.d, 0);
  ASSERT_FALSE(view.StoreCell(1, 3, "21:9"));
  ASSERT_FALSE(view.StoreCell(1, 4, "21:9"));
  Spiel* m = f.M(0, 0);
  ASSERT_EQ(m->state, kMatchFinished);

  // In place, as zelta-cli's set-result does: 3:0 and 1:1 are no results.
  view.SetCurrentCell(1, 5);
  ASSERT_TRUE(view.CanEditItem());
  EXPECT_TRUE(view.CorrectsByDialog());
  view.EditItem();
  EXPECT_EQ(view.StoreCell(1, 5, "21:9"), Refuse(kMsgIllegalResult));
  view.SetCurrentCell(1, 4);
  view.EditItem();
  EXPECT_EQ(view.StoreCell(1, 4, "9:21"), Refuse(kMsgNoRemis));
  EXPECT_EQ(view.StoreCell(1, 4, "21:19"), std::nullopt);  // the same winner
  EXPECT_EQ(m->sets[1][1], 19);

  view.SetCurrentCell(1, 3);
  const int threeNil[5][2] = {{21, 9}, {21, 9}, {21, 9}, {}, {}};
  EXPECT_EQ(view.CorrectItem(threeNil), Refuse(kMsgIllegalResult));
  const int guestWins[5][2] = {{9, 21}, {21, 19}, {17, 21}, {}, {}};
  EXPECT_EQ(view.CorrectItem(guestWins), std::nullopt);
  EXPECT_EQ(m->Winner(f.d->sport()), m->guest);
  EXPECT_EQ(view.sheet().Text(1, 5), "17:21");
  EXPECT_EQ(view.currentRow(), 1);
  EXPECT_EQ(view.currentCol(), 3);

  view.SetCurrentCell(2, 3);  // a running match has nothing to correct
  EXPECT_FALSE(view.CorrectsByDialog());
  EXPECT_EQ(view.CorrectItem(guestWins), Refuse(kMsgSelectFinishedResult));
}

TEST(GridSchweiz, ByeRowsFollowTheMatches) {
  Ladder f(5);
  GridSchweiz view(f.c.doc);
  view.ShowDiszi(f.d, 0);
  const Sheet& s = view.sheet();
  ASSERT_EQ(s.rowCount(), 3);
  EXPECT_EQ(s.Text(3, 0), "");
  EXPECT_EQ(s.Text(3, 1), "E5");
  EXPECT_TRUE(s.At(3, 1).bold);
  EXPECT_EQ(s.Text(3, 2), "Bye");
  EXPECT_EQ(s.Text(3, 3), "21:11");  // the bye score in the sets to win
  EXPECT_EQ(s.Text(3, 4), "21:11");
  EXPECT_EQ(s.Text(3, 5), "");
  EXPECT_EQ(s.At(3, 3).control.kind, CellControl::Kind::None);
  view.SetCurrentCell(3, 3);
  EXPECT_FALSE(view.CanEditItem());
  EXPECT_TRUE(view.StoreCell(3, 3, "21:11"));
}

TEST(GridSchweiz, LevelSetsShowWhereTheSportAllowsDraws) {
  Ladder f(4, kSwiss, 2, 1, 99);  // soccer: one set, any score, draws allowed
  GridSchweiz view(f.c.doc);
  view.ShowDiszi(f.d, 0);
  EXPECT_EQ(view.sheet().At(1, 3).control.mask, "##:##");
  EXPECT_FALSE(view.StoreCell(1, 3, " 0:0 "));
  EXPECT_EQ(f.M(0, 0)->state, kMatchFinished);
  EXPECT_EQ(view.sheet().Text(1, 3), "0:0");
}

TEST(GridSchweiz, TheRoundSystemShowsEveryRoundFromTheStart) {
  Ladder f(5, kRoundSystem, 0, 1, 11);
  ASSERT_EQ(f.plan->RoundCount(), 5);
  GridSchweiz view(f.c.doc);
  view.ShowDiszi(f.d, 4);
  const Sheet& s = view.sheet();
  EXPECT_EQ(view.title(), "Singles  Round 5");
  ASSERT_EQ(s.rowCount(), 3);  // two matches, one bye
  EXPECT_EQ(s.At(1, 3).control.mask, "##:##");
  EXPECT_EQ(s.Text(3, 2), "Bye");
  EXPECT_EQ(s.Text(3, 3), "11:6");
  view.ShowDiszi(f.d, 5);
  EXPECT_EQ(s.rowCount(), 0);
}

}  // namespace
}  // namespace zelta
