// The CSV reader: separators, quoting, line ends, blank lines, encodings.
#include "io/csv.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zelta {
namespace {

using Cells = std::vector<std::vector<std::string>>;

// Drops the line numbers, so one comparison covers all rows and cells; the line numbers are
// compared on their own.
Cells CellsOf(const CsvTable& t) {
  Cells cells;
  for (const CsvRow& r : t.rows)
    cells.push_back(r.cells);
  return cells;
}

TEST(Csv, ReadsWhatSpreadsheetsWrite) {
  struct Case {
    const char* what;
    std::string bytes;
    char separator;
    Cells cells;
    std::vector<int> lines;
  };
  const Case cases[] = {
      {"commas", "a,b\n1,2\n", ',', {{"a", "b"}, {"1", "2"}}, {1, 2}},
      {"semicolons and CR LF", "a;b\r\n1;2\r\n", ';', {{"a", "b"}, {"1", "2"}}, {1, 2}},
      {"tabs, no last line end", "a\tb\n1\t2", '\t', {{"a", "b"}, {"1", "2"}}, {1, 2}},
      {"old Mac line ends", "a;b\r1;2\r", ';', {{"a", "b"}, {"1", "2"}}, {1, 2}},
      {"quotes hold separators and doubled quotes",
       "n;c\n\"x;y\";\"say \"\"hi\"\"\"\n",
       ';',
       {{"n", "c"}, {"x;y", "say \"hi\""}},
       {1, 2}},
      {"a quoted line break",
       "n,c\n\"two\r\nlines\",z\nlast,row\n",
       ',',
       {{"n", "c"}, {"two\nlines", "z"}, {"last", "row"}},
       {1, 2, 4}},
      {"blank lines and a byte order mark",
       "\xEF\xBB\xBF"
       "a,b\n\n  \n,\n1,2\n",
       ',',
       {{"a", "b"}, {"1", "2"}},
       {1, 5}},
      {"separators in quotes do not count", "\"a,b,c\";d\n", ';', {{"a,b,c", "d"}}, {1}},
      {"the first line with text decides", "\n\nx;y,z;w\n", ';', {{"x", "y,z", "w"}}, {3}},
      {"empty cells", "a;;c;\n", ';', {{"a", "", "c", ""}}, {1}},
  };
  for (const Case& c : cases) {
    CsvTable t;
    // ReadCsv returns a line number only for an error, so an empty result means success.
    EXPECT_EQ(ReadCsv(c.bytes, t), std::nullopt) << c.what;
    EXPECT_EQ(t.separator, c.separator) << c.what;
    EXPECT_EQ(CellsOf(t), c.cells) << c.what;
    std::vector<int> lines;
    for (const CsvRow& r : t.rows)
      lines.push_back(r.line);
    EXPECT_EQ(lines, c.lines) << c.what;
    EXPECT_FALSE(t.windows1252) << c.what;
  }
}

TEST(Csv, TextThatIsNotUtf8IsWindows1252) {
  CsvTable t;
  // The literal is split before the "e" because a hex escape takes in every hex digit that
  // follows; "\xDFe" would be read as one escape.
  ASSERT_EQ(ReadCsv("Name;Verein\nM\xFCller;Stra\xDF"
                    "e \x80\n",
                    t),
            std::nullopt);
  EXPECT_TRUE(t.windows1252);
  EXPECT_EQ(CellsOf(t), (Cells{{"Name", "Verein"},
                               {"M\xC3\xBCller",
                                "Stra\xC3\x9F"
                                "e \xE2\x82\xAC"}}));

  // The table from the first read is used again, so this also shows that old rows and the
  // windows1252 flag do not survive a new read.
  ASSERT_EQ(ReadCsv("Name\nM\xC3\xBCller\n", t), std::nullopt);
  EXPECT_FALSE(t.windows1252);
  EXPECT_EQ(CellsOf(t), (Cells{{"Name"}, {"M\xC3\xBCller"}}));
}

TEST(Csv, AnUnclosedQuoteNamesItsLine) {
  CsvTable t;
  EXPECT_EQ(ReadCsv("a,b\n1,2\n\"open,x\n3,4\n", t), 3);
  // The quote opens at the very end of the input, with nothing after it, and still counts as
  // unclosed.
  EXPECT_EQ(ReadCsv("\"", t), 1);
}

}  // namespace
}  // namespace zelta
