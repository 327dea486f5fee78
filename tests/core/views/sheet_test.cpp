/*
 * Builds small sheets in memory and checks how cells, covered ranges, hidden rows and typed cell
 * contents behave. The same sheets then go through the text and HTML exports, whose output is
 * compared with literal strings. The last tests save a sheet through an in-memory file system and
 * compare the stored file with what the export returns directly, so a wrong export format shows up
 * in the export tests, not in the save tests.
 */
#include "views/sheet.h"
#include "app/text_ids.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "file_system_fakes.h"
#include "model/records.h"
#include "output/export.h"

namespace zelta {
namespace {

// Rows 0..2, columns 0..2: a header row, a header column and two data rows.
Sheet SmallSheet() {
  // The constructor takes the highest row and column index, so this makes nine cells. The cells
  // (0,0) and (2,2) are never filled, and the export tests count on them being empty.
  Sheet s(2, 2);
  s.title = "Results";
  s.SetText(0, 1, "Name");
  s.SetText(0, 2, "Points");
  s.SetText(1, 0, "1");
  s.SetText(1, 1, "Anna");
  s.SetText(1, 2, "12");
  s.SetText(2, 0, "2");
  s.SetText(2, 1, "Bert");
  return s;
}

TEST(SheetTest, CountsExcludeHeadersAndResizeKeepsCells) {
  Sheet s = SmallSheet();
  EXPECT_TRUE(s.IsValid(2, 2));
  EXPECT_FALSE(s.IsValid(3, 0));
  EXPECT_FALSE(s.IsValid(0, -1));
  EXPECT_EQ(s.Text(5, 5), "");  // reading outside is harmless
  s.At(7, 7).text = "lost";     // so is writing
  EXPECT_EQ(s.Text(7, 7), "");

  ASSERT_TRUE(s.Cover({1, 1, 2, 2}));
  s.SetColHidden(2, true);
  // Grows the rows from 2 to 3 and drops column 2. Kept cells hold their text, the new row is
  // empty, and the hidden flag of column 2 goes with the column.
  s.SetSize(3, 1);
  EXPECT_EQ(s.Text(1, 1), "Anna");
  EXPECT_EQ(s.Text(3, 1), "");
  EXPECT_TRUE(s.covered().empty());  // the range reached the dropped column
  EXPECT_FALSE(s.ColHidden(2));
}

TEST(SheetTest, CoveredRangesRefuseOverlapsAndSingleCells) {
  Sheet s(4, 4);
  // The four numbers are top, left, bottom, right: rows 1 to 2, columns 1 to 3.
  EXPECT_TRUE(s.Cover({1, 1, 2, 3}));
  EXPECT_FALSE(s.Cover({2, 3, 3, 4}));  // overlaps at (2,3)
  EXPECT_FALSE(s.Cover({3, 3, 3, 3}));  // one cell
  EXPECT_FALSE(s.Cover({3, 3, 5, 4}));  // outside
  EXPECT_TRUE(s.Cover({3, 1, 4, 1}));
  // The top left cell of a range stays visible and stands for the whole range; its other cells
  // count as hidden.
  EXPECT_FALSE(s.IsHiddenByCover(1, 1));
  EXPECT_TRUE(s.IsHiddenByCover(2, 3));
  // Any cell inside a range removes the whole range, here the one anchored at (1,1). The range in
  // column 1 from row 3 to 4 remains, hence the size of 1 below.
  s.Uncover(2, 2);
  EXPECT_FALSE(s.IsHiddenByCover(2, 3));
  EXPECT_EQ(s.covered().size(), 1u);
}

TEST(SheetTest, CellsCarryTaggedRecordsAndControls) {
  Sheet s(1, 1);
  Verein club;
  s.At(1, 1).record = &club;
  EXPECT_EQ(s.ItemAt(1, 1).club(), &club);
  EXPECT_EQ(s.ItemAt(1, 1).player(), nullptr);  // the tag decides, not the pointer
  EXPECT_EQ(s.ItemAt(1, 1).kind(), RecordRef::Kind::Club);
  EXPECT_TRUE(s.ItemAt(2, 1).empty());
  EXPECT_TRUE(RecordRef(static_cast<Spieler*>(nullptr)).empty());

  // The maximum comes before the minimum in this call.
  const CellControl spin = CellControl::Spin(18, 9, 1);
  EXPECT_EQ(spin.minimum, 1);
  EXPECT_EQ(spin.maximum, 9);
  s.At(1, 0).control = CellControl::DropDown(19, {"yes", "no"});
  s.At(1, 0).text = "no";
  EXPECT_EQ(ExportText(s), "\t\r\nno\t\r\n");  // the drop-down gives its shown choice
}

TEST(ExportTextTest, TabsCrLfAndLineBreaks) {
  struct Case {
    // Highest indexes, not counts: a case needs (rows + 1) * (cols + 1) texts, so {1, 1} lists
    // four.
    int rows, cols;
    std::vector<std::string> texts;  // row by row
    std::string expected;
  };
  // A CR LF pair is one line break, so "\r\n\n" gives two blanks. The text with the NUL needs its
  // explicit length of 4, or it would end after "N". The bytes C2 85 are one control character in
  // UTF-8 and give one blank, not two.
  const std::vector<Case> cases = {
      {0, 0, {"only"}, "only\r\n"},                     // one cell ends its line too
      {0, 0, {""}, ""},                                 // one empty cell: nothing
      {0, 1, {"a", "b"}, "a\tb\r\n"},                   // one row, two columns
      {1, 0, {"a", "b"}, "a\r\nb\r\n"},                 // two rows, one column
      {1, 1, {"", "", "", ""}, "\t\r\n\t\r\n"},         // empty cells keep their tabs
      {0, 1, {"x\ny", "p\r\nq\rr"}, "x y\tp q r\r\n"},  // each line break one blank
      {0, 0, {"\r\n\n"}, "  \r\n"},
      // Control characters of names from older files: one blank each, the columns stay.
      {0, 1, {"Tab\there", "C\x1b[31mX"}, "Tab here\tC [31mX\r\n"},
      {0, 0, {std::string("N\0L\x7f", 4) + "\xC2\x85."}, "N L  .\r\n"},
  };
  for (const Case& c : cases) {
    Sheet s(c.rows, c.cols);
    // Turns the flat index into a cell: with cols = 1, index 2 lands in (1,0) and index 3 in
    // (1,1).
    for (int i = 0; i < static_cast<int>(c.texts.size()); ++i)
      s.SetText(i / (c.cols + 1), i % (c.cols + 1), c.texts[i]);
    EXPECT_EQ(ExportText(s), c.expected) << c.rows << "x" << c.cols;
  }
}

TEST(ExportTextTest, HiddenRowsAndColumnsAreWrittenCoveredCellsEmpty) {
  Sheet s = SmallSheet();
  s.SetRowHidden(0, true);
  s.SetColHidden(0, true);
  s.SetText(2, 2, "stale");
  // Only (1,1) keeps its text. The filled cells (1,2), (2,1) and (2,2) are written as empty
  // fields, so each line still has two tabs.
  ASSERT_TRUE(s.Cover({1, 1, 2, 2}));
  EXPECT_EQ(ExportText(s), "\tName\tPoints\r\n1\tAnna\t\r\n2\t\t\r\n");
}

TEST(ExportTextTest, Utf8PassesUnchanged) {
  Sheet s(0, 1);
  s.SetText(0, 0, "Müller");
  // The letter ß is C3 9F in UTF-8. Blanking bytes from 80 to 9F one by one, instead of whole
  // characters, would destroy it.
  s.SetText(0, 1, "Straße");
  EXPECT_EQ(ExportText(s), "Müller\tStraße\r\n");
}

TEST(ExportHtmlTest, WholeSheetItemsInOrder) {
  Sheet s = SmallSheet();
  s.At(0, 1).bold = true;
  s.At(2, 2).bold = true;  // bold and empty
  s.SetText(1, 2, "1\n2");
  s.SetRowHidden(1, true);
  // Default settings still give a page title but no address block after the table. The hidden row
  // 1 is written all the same.
  const HtmlExport out = ExportHtml(s, ExportSettings{});
  EXPECT_TRUE(out.anyText);
  EXPECT_EQ(out.html,
            "<HTML>\n\n"
            "<HEAD>\n"
            "  <META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=UTF-8\">\n"
            "  <TITLE>Quilmo</TITLE>\n"
            "</HEAD>\n"
            "<BODY BGCOLOR=\"#FFFFFF\">\n"
            "<H1>Results</H1>\n\n"
            "<TABLE BORDER=1>\n"
            "<TR>\n  <TD></TD>\n  <TD><B>Name</B></TD>\n  <TD>Points</TD>\n</TR>\n\n"
            "<TR>\n  <TD>1</TD>\n  <TD>Anna</TD>\n  <TD>1 2</TD>\n</TR>\n\n"
            "<TR>\n  <TD>2</TD>\n  <TD>Bert</TD>\n  <TD><B></B></TD>\n</TR>\n\n"
            "</TABLE>\n\n"
            "</BODY>\n"
            "</HTML>\n");
  // HTML lines end in LF alone, unlike the CR LF of the text export.
  EXPECT_EQ(out.html.find('\r'), std::string::npos);
}

TEST(ExportHtmlTest, EscapesCellTextsTitleAndAddressBlock) {
  Sheet s(0, 1);
  s.title = "Tom & \"Jerry\" <Cup>";
  s.SetText(0, 0, "a<b>&c");
  s.SetText(0, 1, "Zoë \"Z\"");
  ExportSettings settings;
  settings.pageTitle = "P&Q";
  settings.makerName = "M<1>";
  settings.makerUrl = "https://example.org/?a=1&b=2";
  settings.authorName = "A";
  settings.authorUrl = "https://example.org/a";
  settings.street = "S";
  settings.town = "T";
  settings.email = "m@example.org";
  const std::string html = ExportHtml(s, settings).html;
  EXPECT_NE(html.find("<TITLE>P&amp;Q</TITLE>"), std::string::npos);
  EXPECT_NE(html.find("<H1>Tom &amp; &quot;Jerry&quot; &lt;Cup&gt;</H1>"), std::string::npos);
  EXPECT_NE(html.find("<TD>a&lt;b&gt;&amp;c</TD>"), std::string::npos);
  EXPECT_NE(html.find("<TD>Zoë &quot;Z&quot;</TD>"), std::string::npos);
  const std::string block =
      "</TABLE>\n\n"
      "<P><A HREF=\"https://example.org/?a=1&amp;b=2\"><B>M&lt;1&gt;</B></A><BR>\n"
      "<A HREF=\"https://example.org/a\">A</A><BR>\n"
      "S<BR>\n"
      "T<BR>\n"
      "E-Mail: <A HREF=\"mailto:m@example.org\">m@example.org</A></P>\n"
      "</BODY>\n"
      "</HTML>\n";
  // Must stop the test on failure: with a shorter page the unsigned subtraction below would wrap
  // around and substr would throw.
  ASSERT_GE(html.size(), block.size());
  EXPECT_EQ(html.substr(html.size() - block.size()), block);
}

TEST(ExportHtmlTest, RangesAreClippedAndJoined) {
  Sheet s = SmallSheet();
  ASSERT_TRUE(s.Cover({1, 1, 1, 2}));
  // Rows 1 and 2 with columns 1 and 2 of two ranges; one range lies outside the sheet.
  const HtmlExport out = ExportHtml(s, {{1, 1, 1, 1}, {2, 2, 9, 9}, {5, 5, 6, 6}}, {});
  const std::string table = out.html.substr(out.html.find("<TABLE BORDER=1>\n"));
  // The table is every chosen row crossed with every chosen column, so (2,1) appears although no
  // range contains it. The range up to (9,9) is cut to (2,2), and (1,2) is empty because it is
  // covered.
  EXPECT_EQ(table,
            "<TABLE BORDER=1>\n"
            "<TR>\n  <TD>Anna</TD>\n  <TD></TD>\n</TR>\n\n"
            "<TR>\n  <TD>Bert</TD>\n  <TD></TD>\n</TR>\n\n"
            "</TABLE>\n\n</BODY>\n</HTML>\n");
  EXPECT_TRUE(out.anyText);

  Sheet blank(1, 1);
  const HtmlExport none = ExportHtml(blank, {});
  // A sheet without text still yields a full table; only this flag tells the caller that there was
  // nothing to show.
  EXPECT_FALSE(none.anyText);
  EXPECT_NE(none.html.find("<TR>\n  <TD></TD>\n  <TD></TD>\n</TR>\n\n"), std::string::npos);
}

}  // namespace
}  // namespace zelta

namespace zelta {
namespace {

// Keeps the written file in memory; fails the final rename when asked.
class MemoryFileSystem : public test::Faulty<test::MemoryFileSystem> {
 public:
  bool failRename = false;
  int Rename(const std::string& from, const std::string& to) override {
    // Returns before the base class is reached, so nothing is renamed. Everything but the rename
    // still works as in the base class.
    if (failRename) return EIO;
    return Faulty::Rename(from, to);
  }
};

TEST(SaveSheetTest, WritesTheExportOrRefusesWithThePath) {
  const Sheet s = SmallSheet();
  MemoryFileSystem fs;
  EXPECT_EQ(SaveSheetAsText(s, "/out/list.txt", fs), std::nullopt);
  EXPECT_EQ(fs.files["/out/list.txt"], ExportText(s));
  EXPECT_EQ(SaveSheetAsHtml(s, ExportSettings{}, "/out/list.htm", fs), std::nullopt);
  EXPECT_EQ(fs.files["/out/list.htm"], ExportHtml(s, ExportSettings{}).html);

  // The flag stays set for both saves below. Each must report the path the caller asked for.
  fs.failRename = true;
  EXPECT_EQ(SaveSheetAsText(s, "/out/x.txt", fs), Refuse(kMsgCannotOpenFile, {"/out/x.txt"}));
  EXPECT_EQ(SaveSheetAsHtml(s, ExportSettings{}, "/out/x.htm", fs),
            Refuse(kMsgCannotOpenFile, {"/out/x.htm"}));
}

}  // namespace
}  // namespace zelta
