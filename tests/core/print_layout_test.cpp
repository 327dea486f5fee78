/*
 * Checks the two parts of printing a grid view: the layout made from a view and its document, and
 * the division of a sheet into pages. Layout tests build a view over a test::Context and call
 * MakePrintLayout, which leaves placeholders in the footer texts; ResolveFooter then fills them in
 * for one page number and time. Pagination tests need no document and give plain sizes to
 * SplitIntoBands for one direction or to Paginate for both. In those sizes index 0 is the header
 * row or column, which is repeated on pages and never belongs to a band.
 */
#include "views/print_layout.h"

#include <gtest/gtest.h>

#include "test_support.h"
#include "views/grid_ko.h"
#include "views/grid_lists.h"

namespace zelta {
namespace {

// A view whose frame and orientation the test picks, so that a layout can be compared with values
// that are known to come from the view.
class TitledGrid : public GridView {
 public:
  TitledGrid(Document& doc, bool frame, PrintOrientation orientation)
      : GridView(doc, GridClass::GridView, frame, orientation) {}
  // The title is handed over while the grid fills, so a test that checks it has to call Refill
  // before MakePrintLayout.
  void FillGrid() override { StartFill("Players of Kickers", 2, 2); }
};

// A fixed time with one-digit day, month, hour and minute, so the expected texts also show the
// zero padding: 07.03.2025 09:05. The weekday and the day of the year stay 0, so patterns that
// print them would not fit this date.
std::tm SampleTime() {
  std::tm t{};
  t.tm_year = 2025 - 1900;
  t.tm_mon = 2;  // March
  t.tm_mday = 7;
  t.tm_hour = 9;
  t.tm_min = 5;
  t.tm_sec = 42;
  return t;
}

TEST(PrintLayout, CarriesTheViewsTitleFrameAndOrientationAndTheFixedPageSetup) {
  test::Context ctx;
  ctx.doc.name = "Spring Cup";
  // The grid is enlarged twice and the title size is still expected to be 10, so enlarging a view
  // must not change the printed layout.
  ctx.app.gridState.Enlarge();
  ctx.app.gridState.Enlarge();
  TitledGrid grid(ctx.doc, false, PrintOrientation::Landscape);
  grid.Refill();
  const PrintLayout layout = MakePrintLayout(grid, ctx.doc);
  EXPECT_EQ(layout.title, "Players of Kickers");
  EXPECT_EQ(layout.titleFontSize, 10);
  EXPECT_TRUE(layout.titleBold);
  EXPECT_TRUE(layout.titleUnderline);
  EXPECT_FALSE(layout.frame);
  EXPECT_EQ(layout.orientation, PrintOrientation::Landscape);
  EXPECT_EQ(layout.margins.top, 60);
  EXPECT_EQ(layout.margins.left, 0);
  EXPECT_EQ(layout.margins.bottom, 60);
  EXPECT_EQ(layout.margins.right, 0);
  EXPECT_EQ(layout.headerDistance, 28);
  EXPECT_EQ(layout.footerDistance, 0);

  EXPECT_EQ(layout.footer[0].left.text, "");
  // The layout holds the pattern, not the date: one layout serves all pages, and the page number
  // and time are only known to ResolveFooter.
  EXPECT_EQ(layout.footer[0].centre.text, "$d{%d.%m.%Y  %H:%M}");
  // Nothing was written under EXPORT in this test, so both right-hand texts fall back to the
  // program's own texts.
  EXPECT_EQ(layout.footer[0].right.text, ctx.app.Text(40560));
  EXPECT_EQ(layout.footer[1].left.text, " ");
  EXPECT_EQ(layout.footer[1].centre.text, " ");
  EXPECT_EQ(layout.footer[1].right.text, " ");
  EXPECT_EQ(layout.footer[2].left.text, "Spring Cup");
  EXPECT_EQ(layout.footer[2].centre.text, "$p");
  EXPECT_EQ(layout.footer[2].right.text, ctx.app.Text(41440));
}

// Neither grid is filled first: frame and orientation are settled by constructing the view.
TEST(PrintLayout, ViewClassesGiveTheirOwnFrameAndOrientation) {
  test::Context ctx;
  GridSpieler players(ctx.doc);
  GridEinfachKo tree(ctx.doc);
  const PrintLayout a = MakePrintLayout(players, ctx.doc);
  const PrintLayout b = MakePrintLayout(tree, ctx.doc);
  EXPECT_TRUE(a.frame);
  EXPECT_EQ(a.orientation, PrintOrientation::Portrait);
  EXPECT_FALSE(b.frame);
  EXPECT_EQ(b.orientation, PrintOrientation::Landscape);
}

// The settings have to be written before MakePrintLayout reads them. Their texts may hold
// placeholders too: "$p" becomes 4 here.
TEST(PrintLayout, FooterRightTextsComeFromTheExportSettings) {
  test::Context ctx;
  ctx.profile.WriteText("EXPORT", "FooterMaker", "Club office, page $p");
  ctx.profile.WriteText("EXPORT", "FooterHomePage", "www.example.org");
  TitledGrid grid(ctx.doc, true, PrintOrientation::Portrait);
  const auto footer = ResolveFooter(MakePrintLayout(grid, ctx.doc), 4, SampleTime());
  EXPECT_EQ(footer[0].right, "Club office, page 4");
  EXPECT_EQ(footer[2].right, "www.example.org");
}

// The name is chosen to contain both placeholder forms. If it were resolved like the other texts,
// page 12 would print "12ro 2025 Cup".
TEST(PrintLayout, FooterResolvesDateAndPageButPrintsTheTournamentNameAsItStands) {
  test::Context ctx;
  ctx.doc.name = "$Pro $d{%Y} Cup";
  TitledGrid grid(ctx.doc, true, PrintOrientation::Portrait);
  const auto footer = ResolveFooter(MakePrintLayout(grid, ctx.doc), 12, SampleTime());
  EXPECT_EQ(footer[0].left, "");
  EXPECT_EQ(footer[0].centre, "07.03.2025  09:05");
  EXPECT_EQ(footer[1].left, " ");
  EXPECT_EQ(footer[1].centre, " ");
  EXPECT_EQ(footer[2].left, "$Pro $d{%Y} Cup");
  EXPECT_EQ(footer[2].centre, "12");
}

// A "$" that starts no complete placeholder is copied and the search goes on at the next
// character, so "$$p" on page 3 gives "$3". Letter case does not matter, and an empty date pattern
// gives an empty text.
TEST(PrintLayout, PlaceholdersResolve) {
  struct Case {
    const char* text;
    const char* expected;
  } cases[] = {
      {"$p", "3"},
      {"$P", "3"},
      {"Page $p of the list", "Page 3 of the list"},
      {"$d{%d.%m.%Y  %H:%M}", "07.03.2025  09:05"},
      {"$D{%H:%M:%S}", "09:05:42"},
      {"[$d{%Y}/$p]", "[2025/3]"},
      {"$d{}", ""},
      {"$d{%Y", "$d{%Y"},  // unclosed: left as it is
      {"$d", "$d"},
      {"$x $", "$x $"},
      {"$$p", "$3"},
      {"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ResolvePlaceholders(c.text, 3, SampleTime()), c.expected);
  }
}

// Converting there and back keeps the test independent of the machine's time zone; comparing
// single fields would not.
TEST(PrintLayout, LocalTimeGivesTheClocksSecondsBack) {
  std::tm t = LocalTime(1765000000);
  EXPECT_EQ(static_cast<std::int64_t>(std::mktime(&t)), 1765000000);
}

// --- pagination ----------------------------------------------------------------------------

using Bands = std::vector<std::vector<int>>;

// Spans that may not be broken are placed as one block. With room 20 and the span 2-3, item 1 uses
// 10, the block needs 20 and no longer fits, so it opens the second band and item 4 the third. A
// block larger than the room is cut instead, and a band takes at least one item even with no room,
// otherwise the split could not advance. An empty hidden list means that everything is shown.
TEST(Pagination, SplitsIntoBandsThatFit) {
  struct Case {
    const char* name;
    std::vector<int> sizes;  // index 0 is the header, not part of any band
    std::vector<bool> hidden;
    std::vector<Span> unbreakable;
    int room;
    Bands expected;
  } cases[] = {
      {"all on one page", {5, 10, 10, 10}, {}, {}, 30, {{1, 2, 3}}},
      {"exact fit then a new band", {5, 10, 10, 10, 10}, {}, {}, 20, {{1, 2}, {3, 4}}},
      {"hidden ones take no room and are left out",
       {5, 10, 10, 10, 10},
       {false, false, true, false, false},
       {},
       20,
       {{1, 3}, {4}}},
      {"an oversized one gets a band of its own", {5, 10, 50, 10}, {}, {}, 20, {{1}, {2}, {3}}},
      {"a covered span moves to the next band whole",
       {5, 10, 10, 10, 10},
       {},
       {{2, 3}},
       20,
       {{1}, {2, 3}, {4}}},
      {"overlapping spans make one block",
       {5, 10, 10, 10, 10, 10},
       {},
       {{1, 2}, {2, 3}},
       30,
       {{1, 2, 3}, {4, 5}}},
      {"a span larger than a page is cut where it must be",
       {5, 10, 10, 10, 10},
       {},
       {{1, 4}},
       20,
       {{1, 2}, {3, 4}}},
      {"a span reaching into the header binds only its body part",
       {5, 10, 10, 10},
       {},
       {{0, 1}, {0, 2}},
       10,
       {{1}, {2}, {3}}},
      {"a span reaching past the end is clipped", {5, 10, 10}, {}, {{2, 9}}, 10, {{1}, {2}}},
      {"nothing below the header gives one empty band", {5}, {}, {}, 20, {{}}},
      {"all hidden gives one empty band", {5, 10, 10}, {false, true, true}, {}, 20, {{}}},
      {"no room at all puts one in a band", {5, 10, 10}, {}, {}, 0, {{1}, {2}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(SplitIntoBands(c.sizes, c.hidden, c.unbreakable, c.room), c.expected);
  }
}

TEST(Pagination, PagesRepeatTheHeaderRowAndColumnAndRunDownFirst) {
  PaginationInput in;
  in.rowHeights = {10, 20, 20, 20, 20, 20};  // header 10, room 50 - 10 = 40: two rows a page
  in.colWidths = {30, 40, 40, 40};           // header 30, room 100 - 30 = 70: one column a page
  in.pageWidth = 100;
  in.pageHeight = 50;
  const auto pages = Paginate(in);
  // Five rows at two a page make three row bands, and three columns make three column bands, so 3
  // x 3 pages. All row bands of one column band come first: page 3 is the top of the second column
  // band, and page 8 is the last of the third.
  ASSERT_EQ(pages.size(), 9u);
  EXPECT_EQ(pages[0].rows, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(pages[0].cols, (std::vector<int>{0, 1}));
  EXPECT_EQ(pages[1].rows, (std::vector<int>{0, 3, 4}));
  EXPECT_EQ(pages[2].rows, (std::vector<int>{0, 5}));
  EXPECT_EQ(pages[2].cols, (std::vector<int>{0, 1}));
  EXPECT_EQ(pages[3].rows, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(pages[3].cols, (std::vector<int>{0, 2}));
  EXPECT_EQ(pages[3].rowBand, 0);
  EXPECT_EQ(pages[3].colBand, 1);
  EXPECT_EQ(pages[8].cols, (std::vector<int>{0, 3}));
}

TEST(Pagination, HiddenHeadersAreNotRepeatedAndGiveTheirRoomBack) {
  PaginationInput in;
  in.rowHeights = {10, 20, 20, 20};
  in.colWidths = {30, 40, 40};
  // The list may be shorter than the row heights; rows without an entry count as shown. With the
  // header hidden the full height of 40 holds two rows of 20. If its 10 were still taken off, only
  // one row would fit and there would be three pages.
  in.rowHidden = {true};
  in.colHidden = {true, false, true};
  in.pageWidth = 100;
  in.pageHeight = 40;
  const auto pages = Paginate(in);
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(pages[0].rows, (std::vector<int>{1, 2}));
  EXPECT_EQ(pages[0].cols, (std::vector<int>{1}));
  EXPECT_EQ(pages[1].rows, (std::vector<int>{3}));
}

TEST(Pagination, CoveredRangesKeepTheirRowsAndColumnsTogether) {
  PaginationInput in;
  in.rowHeights = {10, 20, 20, 20, 20};
  in.colWidths = {10, 30, 30, 30};
  // Row bands become {1}, {2, 3}, {4} and column bands {1}, {2, 3}, which gives 3 x 2 = 6 pages.
  // Without the covered range two bands each way would do, so four pages.
  in.covered = {{2, 2, 3, 3}};  // rows 2-3, columns 2-3
  in.pageWidth = 70;            // room 60: columns 1-2 would fit, the range moves 2 on
  in.pageHeight = 50;           // room 40: rows 1-2 would fit, the range moves 2 on
  const auto pages = Paginate(in);
  ASSERT_EQ(pages.size(), 6u);
  EXPECT_EQ(pages[0].rows, (std::vector<int>{0, 1}));
  EXPECT_EQ(pages[1].rows, (std::vector<int>{0, 2, 3}));
  EXPECT_EQ(pages[2].rows, (std::vector<int>{0, 4}));
  EXPECT_EQ(pages[0].cols, (std::vector<int>{0, 1}));
  EXPECT_EQ(pages[3].cols, (std::vector<int>{0, 2, 3}));
}

// A sheet with headers only still prints a page that shows them, and input with no rows or columns
// at all also gives one page, so the result is never empty here.
TEST(Pagination, AnEmptySheetGivesOnePage) {
  PaginationInput in;
  in.rowHeights = {10};
  in.colWidths = {10};
  in.pageWidth = 100;
  in.pageHeight = 100;
  const auto pages = Paginate(in);
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(pages[0].rows, (std::vector<int>{0}));
  EXPECT_EQ(pages[0].cols, (std::vector<int>{0}));
  EXPECT_TRUE(Paginate(PaginationInput{}).size() == 1u);
}

}  // namespace
}  // namespace zelta
