/*
 * Tests what GridView gives every subclass, using a small subclass whose cells just hold numbers:
 * the hide toggles, the memory for hidden columns and widths, the choice of the current cell and
 * the refusal of typed text. A test builds a view on the test document and calls Refill before it
 * looks at the sheet. Views handed the same GridState through ShareState pass column settings on
 * to each other. The font size is tested on a GridState alone.
 */
#include "views/grid_view.h"
#include "app/text_ids.h"

#include <gtest/gtest.h>

#include "test_support.h"

namespace zelta {
namespace {

// A view whose fill is given by the test.
class TestGrid : public GridView {
 public:
  TestGrid(Document& doc, int rows, int cols, GridClass cls = GridClass::GridRang)
      : GridView(doc, cls), rows(rows), cols(cols) {}
  // rows and cols are the highest indices, not counts, so both loops include them; cell (2, 3)
  // gets the text 203.
  void FillGrid() override {
    StartFill("Test", rows, cols);
    for (int r = 0; r <= rows; ++r)
      for (int c = 0; c <= cols; ++c)
        sheet_.SetText(r, c, std::to_string(r * 100 + c));
    RestoreColumnWidths();
  }
  int rows;
  int cols;
};

TEST(GridView, HideTogglesFollowTheSheetSize) {
  test::Context ctx;
  struct Case {
    int rows, cols;
    bool row0;
    int lastColumnToggle;  // -1: none
  } cases[] = {{0, 1, false, -1}, {1, 1, false, -1},  {2, 1, true, -1},
               {2, 2, true, 2},   {1, 15, false, 10}, {3, 10, true, 10}};
  // Row 0 needs a last row index of 2. Columns need a last column index of 2 and stop at 10, so an
  // index of 15 still allows only 0 to 10.
  for (const Case& c : cases) {
    TestGrid grid(ctx.doc, c.rows, c.cols);
    grid.Refill();
    SCOPED_TRACE(std::to_string(c.rows) + "x" + std::to_string(c.cols));
    EXPECT_EQ(grid.CanToggleRow0(), c.row0);
    for (int n = 0; n <= 11; ++n)
      EXPECT_EQ(grid.CanToggleColumn(n), n <= c.lastColumnToggle);
    EXPECT_EQ(grid.HasRows(), c.rows >= 1);
  }
}

TEST(GridView, AHiddenColumnStaysHiddenInTheNextViewOfTheClassWithTheSameColumnCount) {
  test::Context ctx;
  GridState shared;  // what the program's views share
  {
    TestGrid grid(ctx.doc, 3, 4);
    grid.ShareState(shared);
    grid.Refill();
    grid.sheet().SetColWidth(1, 80);
    grid.ToggleColumn(2);
    EXPECT_TRUE(grid.sheet().ColHidden(2));
  }
  {
    TestGrid grid(ctx.doc, 5, 4);
    grid.ShareState(shared);
    grid.Refill();
    EXPECT_TRUE(grid.sheet().ColHidden(2));
    EXPECT_EQ(grid.sheet().ColWidth(1), 80);
    EXPECT_FALSE(grid.sheet().ColHidden(3));
    EXPECT_EQ(grid.sheet().ColWidth(3), 0);  // fitted, as before
    grid.ToggleColumn(2);                    // shown again at a fitting width
    EXPECT_FALSE(grid.sheet().ColHidden(2));
    EXPECT_EQ(grid.sheet().ColWidth(2), 0);
    // Hidden once more, so that the shown column 2 in the blocks below proves that nothing was
    // carried over.
    grid.ToggleColumn(2);
  }
  {
    TestGrid grid(ctx.doc, 5, 6);  // another column count: everything fitted and shown
    grid.ShareState(shared);
    grid.Refill();
    for (int c = 0; c <= 6; ++c)
      EXPECT_FALSE(grid.sheet().ColHidden(c));
  }
  {
    // Another class has its own memory; GridKo keeps none.
    TestGrid other(ctx.doc, 5, 4, GridClass::GridSpiel);
    other.ShareState(shared);
    other.Refill();
    EXPECT_FALSE(other.sheet().ColHidden(2));
  }
}

TEST(GridView, CurrentCellFallsBackToTheFirstColumnThatMayBecomeCurrent) {
  test::Context ctx;
  TestGrid grid(ctx.doc, 3, 3);
  grid.Refill();
  grid.sheet().SetAllEnabled(false);
  grid.sheet().At(2, 3).enabled = true;
  EXPECT_TRUE(grid.SetCurrentCell(2, 1));
  EXPECT_EQ(grid.currentCol(), 3);
  EXPECT_TRUE(grid.SetCurrentCell(1, 2));  // no cell of the row may: the column is kept
  EXPECT_EQ(grid.currentCol(), 2);
  EXPECT_FALSE(grid.SetCurrentCell(9, 1));
  grid.sheet().At(3, 1).enabled = true;
  // Row 2 also has an enabled cell, but in column 3; the call still lands on (3, 1).
  grid.GotoFirstRow();
  EXPECT_EQ(grid.currentRow(), 3);
  EXPECT_EQ(grid.currentCol(), 1);
  EXPECT_EQ(grid.SelectedItem(), RecordRef());
}

TEST(GridView, FontSizeStaysWithinItsBounds) {
  GridState state;
  EXPECT_EQ(state.fontSize(), 8);
  // Forty calls exceed the 22 points from 8 to 30, so calls at the bound are covered too.
  for (int i = 0; i < 40; ++i)
    state.Enlarge();
  EXPECT_EQ(state.fontSize(), 30);
  EXPECT_FALSE(state.CanEnlarge());
  for (int i = 0; i < 40; ++i)
    state.Reduce();
  EXPECT_EQ(state.fontSize(), 6);
  EXPECT_FALSE(state.CanReduce());
}

TEST(GridView, PlainCellsRefuseTypedText) {
  test::Context ctx;
  TestGrid grid(ctx.doc, 1, 1);
  grid.Refill();
  const Check c = grid.StoreCell(1, 1, "x");
  ASSERT_TRUE(c);
  EXPECT_EQ(c->id, kMsgCellReadOnly);
}

}  // namespace
}  // namespace zelta
