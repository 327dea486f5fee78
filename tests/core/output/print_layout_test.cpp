/*
 * Checks how a grid view becomes printed pages. MakePrintLayout takes title, frame and orientation
 * from the view and keeps the footer as templates, which ResolveFooter fills in for a given page
 * and time. Paginate splits rows and columns into bands that fit the page and combines them into
 * pages, with SplitIntoBands doing the work for one direction. PageWidthScale and Scaled fit a
 * table to the page before it is paginated, and FitColumnWidths finds column widths from the cell
 * texts through a measuring function passed in. Most tests are tables of cases with small round
 * numbers, so each expected value can be worked out by hand.
 */
#include "output/print_layout.h"
#include "app/text_ids.h"

#include <gtest/gtest.h>

#include "test_support.h"
#include "views/grid_ko.h"
#include "views/grid_lists.h"

namespace zelta {
namespace {

// The smallest view that has a title: frame and orientation come from the test, and the title is
// set only when FillGrid runs, so a test that needs it has to call Refill first.
class TitledGrid : public GridView {
 public:
  TitledGrid(Document& doc, bool frame, PrintOrientation orientation)
      : GridView(doc, GridClass::GridView, frame, orientation) {}
  void FillGrid() override { StartFill("Players of Kickers", 2, 2); }
};

// 7 March 2025, 09:05:42. Day, month, hour and minute have one digit each, so a missing leading
// zero would show. tm_year counts from 1900 and tm_mon from 0. The weekday and day of the year
// stay zero, so patterns that use them would print wrong values.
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
  TitledGrid grid(ctx.doc, false, PrintOrientation::Landscape);
  // The view is enlarged twice, yet the title size expected below is the fixed 10.
  grid.state().Enlarge();
  grid.state().Enlarge();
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
  // The layout still holds the placeholders. They are resolved later, because the page number
  // differs from page to page.
  EXPECT_EQ(layout.footer[0].centre.text, "$d{%d.%m.%Y  %H:%M}");
  EXPECT_EQ(layout.footer[0].right.text, ctx.app.Text(kTextFooterMaker));
  // The middle footer line holds single spaces, not empty texts, and ResolveFooter must keep them.
  EXPECT_EQ(layout.footer[1].left.text, " ");
  EXPECT_EQ(layout.footer[1].centre.text, " ");
  EXPECT_EQ(layout.footer[1].right.text, " ");
  EXPECT_EQ(layout.footer[2].left.text, "Spring Cup");
  EXPECT_EQ(layout.footer[2].centre.text, "$p");
  EXPECT_EQ(layout.footer[2].right.text, ctx.app.Text(kTextFooterHomePage));
}

// Neither view is filled here: frame and orientation are known as soon as a view is constructed.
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

TEST(PrintLayout, FooterRightTextsComeFromTheExportSettings) {
  test::Context ctx;
  // Settings have to be written before MakePrintLayout is called, which reads them into the
  // layout. A $p in a setting is resolved like one in the built-in texts, so page 4 gives "page
  // 4".
  ctx.profile.WriteText("EXPORT", "FooterMaker", "Club office, page $p");
  ctx.profile.WriteText("EXPORT", "FooterHomePage", "www.example.org");
  TitledGrid grid(ctx.doc, true, PrintOrientation::Portrait);
  const auto footer = ResolveFooter(MakePrintLayout(grid, ctx.doc), 4, SampleTime());
  EXPECT_EQ(footer[0].right, "Club office, page 4");
  EXPECT_EQ(footer[2].right, "www.example.org");
}

TEST(PrintLayout, FooterResolvesDateAndPageButPrintsTheTournamentNameAsItStands) {
  test::Context ctx;
  // The name holds what looks like a page and a date placeholder. If it were resolved like the
  // other texts, page 12 would print "12ro 2025 Cup".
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

// Both letters work in either case, and whatever is not a complete placeholder stays as typed. In
// "$$p" the first dollar sign starts nothing and is kept, then "$p" becomes 3, which gives "$3".
// An empty date pattern resolves to nothing.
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

TEST(PrintLayout, LocalTimeGivesTheClocksSecondsBack) {
  // Compared by a round trip through mktime and not with a fixed date, since the local date and
  // hour depend on the time zone of the machine that runs the test.
  std::tm t = LocalTime(1765000000);
  EXPECT_EQ(static_cast<std::int64_t>(std::mktime(&t)), 1765000000);
}

// --- pagination ----------------------------------------------------------------------------

using Bands = std::vector<std::vector<int>>;

// A band takes items until the next one would exceed the room; a sum equal to the room still fits,
// as 10 + 10 does in 20. The span {2, 3} shows the block rule: after item 1 the block would need
// 10 + 20 = 30 of 20, so it starts a new band, which it fills, and item 4 goes to a third.
TEST(Pagination, SplitsIntoBandsThatFit) {
  struct Case {
    const char* name;
    std::vector<int> sizes;  // index 0 is the header, not part of any band
    // May be empty, which means nothing is hidden.
    std::vector<bool> hidden;
    // Both ends are included, so {2, 3} ties items 2 and 3 together.
    std::vector<Span> unbreakable;
    // Room for the body only. The caller has already taken off the header, which is why three
    // items of 10 fit in 30 beside a header of 5.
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
  // Rows split into {1, 2}, {3, 4}, {5} and columns into three bands of one, so 3 x 3 pages. The
  // row band runs fastest: page 3 is row band 0 of column band 1, and page 8 is the last of both.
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
  // Shorter than the list of rows: rows without a flag count as shown.
  in.rowHidden = {true};
  in.colHidden = {true, false, true};
  in.pageWidth = 100;
  // With the header row hidden, all 40 go to the body and two rows of 20 fit. A header of 10 would
  // leave 30, room for only one.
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
  in.covered = {{2, 2, 3, 3}};  // rows 2-3, columns 2-3
  in.pageWidth = 70;            // room 60: columns 1-2 would fit, the range moves 2 on
  in.pageHeight = 50;           // room 40: rows 1-2 would fit, the range moves 2 on
  const auto pages = Paginate(in);
  // Three row bands by two column bands. Pages 0 to 2 run down the first column band, so page 3 is
  // where the columns of the covered range first appear.
  ASSERT_EQ(pages.size(), 6u);
  EXPECT_EQ(pages[0].rows, (std::vector<int>{0, 1}));
  EXPECT_EQ(pages[1].rows, (std::vector<int>{0, 2, 3}));
  EXPECT_EQ(pages[2].rows, (std::vector<int>{0, 4}));
  EXPECT_EQ(pages[0].cols, (std::vector<int>{0, 1}));
  EXPECT_EQ(pages[3].cols, (std::vector<int>{0, 2, 3}));
}

TEST(Pagination, AnEmptySheetGivesOnePage) {
  PaginationInput in;
  in.rowHeights = {10};
  in.colWidths = {10};
  in.pageWidth = 100;
  in.pageHeight = 100;
  const auto pages = Paginate(in);
  ASSERT_EQ(pages.size(), 1u);
  // The page of an empty sheet still carries its header row and column.
  EXPECT_EQ(pages[0].rows, (std::vector<int>{0}));
  EXPECT_EQ(pages[0].cols, (std::vector<int>{0}));
  // Without any rows or columns there is still one page, so a caller can rely on the result not
  // being empty.
  EXPECT_TRUE(Paginate(PaginationInput{}).size() == 1u);
}

// A table that fits the page's height is scaled by the smallest of width ratio, height ratio and
// upper bound: 100 wide and 125 high gives 300 / 100 = 3 and 200 / 125 = 1.6, so 1.6. One that is
// higher than the page runs over several pages anyway, so only its width counts and it is reduced
// but not enlarged. At 2000 wide the ratio would be 0.15, and the lower bound takes over.
TEST(PageFit, ScalesToThePageWidthWithinItsBounds) {
  struct Case {
    const char* what;
    std::vector<int> colWidths;
    std::vector<bool> colHidden;
    int tableHeight;
    double scale;
  };
  // The page is 300 wide and 200 high.
  const Case cases[] = {
      {"narrower and low: enlarged to the width", {80, 80, 80}, {}, 60, 300.0 / 240},
      {"a third of the width, higher: stops at the page's height", {20, 40, 40}, {}, 125, 1.6},
      {"enlarging stops at its bound", {20, 40}, {}, 20, kMostPrintScale},
      {"hidden columns do not count",
       {80, 80, 80, 400},
       {false, false, false, true},
       60,
       300.0 / 240},
      {"as wide as the page stays as it is", {100, 200}, {}, 60, 1.0},
      {"longer than one page is never enlarged", {50, 50}, {}, 500, 1.0},
      {"longer than one page and too wide is reduced", {300, 300}, {}, 500, 0.5},
      {"a little too wide is reduced to the width", {200, 200}, {}, 60, 0.75},
      {"far too wide is reduced to half and cut", {1000, 1000}, {}, 60, kLeastPrintScale},
      {"nothing to print", {}, {}, 0, 1.0},
  };
  for (const Case& c : cases) {
    PaginationInput in;
    in.colWidths = c.colWidths;
    in.colHidden = c.colHidden;
    // The whole height sits in one row, since only the total matters for the scale.
    in.rowHeights = {c.tableHeight};
    in.pageWidth = 300;
    in.pageHeight = 200;
    EXPECT_NEAR(PageWidthScale(in), c.scale, 1e-3) << c.what;
  }
}

TEST(PageFit, ATableFittedToThePageStaysOnOnePage) {
  // Widths that do not divide the page evenly: rounding must not push the last column or row
  // onto a page of its own.
  PaginationInput in;
  in.colWidths = {37, 41, 43};
  in.rowHeights = {13, 17, 19};
  in.pageWidth = 1000;
  in.pageHeight = 90;
  // The height decides: 13 + 17 + 19 = 49 on 90 gives about 1.84, while the width would allow 1000
  // / 121, about 8.3.
  const double scale = PageWidthScale(in);
  EXPECT_NEAR(scale, 90.0 / 49, 1e-9);
  EXPECT_EQ(Paginate(Scaled(in, scale)).size(), 1u);
  // Takes the height out of play: 10000 / 49 is far above what the width allows.
  in.pageHeight = 10000;
  EXPECT_EQ(Paginate(Scaled(in, PageWidthScale(in))).size(), 1u);
  // Integer division makes this 999. The columns below add up to 1210, so the scale falls under 1.
  in.pageWidth = 1000 * 1000 / 1001;  // a reduced table too
  in.colWidths = {370, 410, 430};
  EXPECT_EQ(Paginate(Scaled(in, PageWidthScale(in))).size(), 1u);
}

// Ten units a character, two more for a bold one: enough to tell the cases apart.
int TestLineWidth(const Cell& cell, const std::string& line) {
  return static_cast<int>(line.size()) * (cell.bold ? 12 : 10);
}

// The last two arguments are the padding added to each column's widest line and the least width of
// a column. Padding comes on top of the text: "Schulz, J" has 9 characters, so 90 + 6 = 96.
TEST(ColumnFit, EachColumnTakesItsWidestLineInItsOwnFont) {
  // The sizes leave out the header: this sheet has rows 0 to 2 and columns 0 to 3.
  Sheet sheet(2, 3);
  sheet.SetText(0, 1, "Name");
  sheet.At(0, 1).bold = true;        // 48 + 6
  sheet.SetText(1, 1, "Schulz, J");  // 90 + 6: the widest of column 1
  sheet.SetText(2, 1, "Ann");
  sheet.SetText(0, 2, "Points");
  sheet.At(0, 2).bold = true;  // 72 + 6 beats the plain "Points!" (70 + 6)
  sheet.SetText(1, 2, "Points!");
  // The carriage return must not be measured: "Gruppen" is 70 + 6 = 76, and counting it would give
  // 86.
  sheet.SetText(1, 3, "HE\nGruppen\r\n(1)");  // lines count one by one: "Gruppen"
  const auto widths = FitColumnWidths(sheet, {}, TestLineWidth, 6, 15);
  EXPECT_EQ(widths, (std::vector<int>{15, 96, 78, 76}));  // column 0 is empty: the minimum
}

TEST(ColumnFit, AWidthTheViewGaveIsTheLeastAColumnGets) {
  Sheet sheet(1, 3);
  sheet.SetText(1, 1, "a longer text");  // 130: wider than the view's 50
  sheet.SetText(1, 2, "ab");             // 20: the view's 50 stay
  // The view gave no width for column 3, so like the empty column 0 it falls back to the minimum
  // of 5.
  const auto widths = FitColumnWidths(sheet, {0, 50, 50}, TestLineWidth, 0, 5);
  EXPECT_EQ(widths, (std::vector<int>{5, 130, 50, 5}));
}

TEST(ColumnFit, CoveredTextsFitTheirShownColumnsTogether) {
  struct Case {
    const char* name;
    std::vector<int> least;
    std::vector<bool> hidden;  // columns 0..3
    std::vector<int> expected;
  };
  // Row 1 covers columns 0..3 with 200 units of text; the columns' own texts need 30 each.
  const std::vector<Case> cases = {
      {"the last column takes what is missing", {}, {}, {30, 30, 30, 110}},
      {"a width the view gave counts", {0, 0, 0, 80}, {}, {30, 30, 30, 110}},
      {"a wide enough column adds nothing", {0, 150, 0, 0}, {}, {30, 150, 30, 30}},
      {"a hidden column gives no room", {}, {false, false, true, false}, {30, 30, 30, 140}},
  };
  // Own texts and given widths are settled first, then the last shown column gets what the range
  // still lacks: 200 - 3 x 30 = 110. With 80 given for column 3 the sum is 170, and the missing 30
  // lead to 110 again. With column 2 hidden only two others help, so 200 - 60 = 140, while column
  // 2 keeps its own 30.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Sheet sheet(2, 3);
    for (int col = 0; col <= 3; ++col) {
      sheet.SetText(2, col, "abc");
      // The list of hidden columns may be empty, so its size is checked before it is indexed.
      if (col < static_cast<int>(c.hidden.size())) sheet.SetColHidden(col, c.hidden[col]);
    }
    // A range is given as top, left, bottom, right: row 1, columns 0 to 3.
    ASSERT_TRUE(sheet.Cover({1, 0, 1, 3}));
    sheet.SetText(1, 0, std::string(20, 'x'));
    sheet.SetText(1, 2, std::string(50, 'y'));  // hidden under the range: does not count
    EXPECT_EQ(FitColumnWidths(sheet, c.least, TestLineWidth, 0, 0), c.expected);
  }
}

TEST(ColumnFit, NarrowRangesAreSettledFirstAndARangeWideEnoughAddsNothing) {
  Sheet sheet(4, 3);
  sheet.SetText(4, 1, std::string(10, 'a'));  // column 1: 100
  // The widest range is added first on purpose. Settled in this order, column 3 would take 300 -
  // 100 = 200 and column 2 would then grow by 50 for the range below, leaving 350 for a text of
  // 300. With the narrow range first, column 2 gets 50 and column 3 only the missing 150.
  ASSERT_TRUE(sheet.Cover({2, 1, 2, 3}));
  sheet.SetText(2, 1, std::string(30, 'c'));  // 300 over columns 1..3
  ASSERT_TRUE(sheet.Cover({1, 1, 1, 2}));
  sheet.SetText(1, 1, std::string(15, 'b'));  // 150 over columns 1..2: column 2 takes 50 first
  ASSERT_TRUE(sheet.Cover({3, 2, 3, 3}));
  sheet.SetText(3, 2, std::string(5, 'd'));  // 50 over columns 2..3: already there
  const auto widths = FitColumnWidths(sheet, {}, TestLineWidth, 0, 0);
  EXPECT_EQ(widths, (std::vector<int>{0, 100, 50, 150}));
}

}  // namespace
}  // namespace zelta
