/*
 * Checks the options table: which rows it shows, which control each value cell carries, and what
 * typing into a cell does to the settings behind it. Both tests build the grid over a test context
 * and call Refill before reading the sheet. Typed values then go through StoreCell, which returns
 * nothing on success and a refusal otherwise, and are checked both in the settings and in the text
 * shown again.
 */
#include "views/grid_main.h"
#include "app/text_ids.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_support.h"

namespace zelta {
namespace {

using test::Context;

constexpr std::uint32_t kYellow = 0xFFFFA4;

TEST(GridMain, RowsLabelsValuesAndControls) {
  Context c;
  c.doc.name = "Club Open";
  c.app.SetCourtCount(12);
  // Numbering 1 and forms 2 match the positions of the expected texts in the choice lists below,
  // counted from 0. Entry numbers 1 shows as "Yes", although "Yes" stands first in its list.
  c.app.SetCourtNumbering(1);
  c.app.SetEntryNumbers(1);
  c.app.SetRefereeForms(2);
  c.app.SetFormsPerPage(3);
  GridMain grid(c.doc);
  grid.Refill();
  const Sheet& s = grid.sheet();
  EXPECT_EQ(grid.title(), "ZELTA Options");
  EXPECT_EQ(s.rowCount(), 9);
  EXPECT_EQ(s.colCount(), 2);
  EXPECT_EQ(s.Text(0, 1), "Options");
  EXPECT_EQ(s.Text(0, 2), "");
  EXPECT_TRUE(s.ColHidden(0));
  EXPECT_TRUE(grid.printFrame());
  EXPECT_EQ(grid.printOrientation(), PrintOrientation::Portrait);

  using K = CellControl::Kind;
  // Entry i describes sheet row i + 1, because row 0 is the heading.
  const struct {
    const char* label;
    const char* value;
    K kind;
    int number, minimum, maximum;
    std::vector<std::string> choices;
  } rows[] = {
      {"Name", "Club Open", K::Edit, 13, 0, 0, {}},
      {"Sprache", "English", K::DropDown, 15, 0, 0, {"English", "Deutsch"}},
      {"Automatic save (min)", "5", K::Spin, 16, 0, 60, {}},
      {"Number of courts", "12", K::Spin, 16, 0, 9999, {}},
      {"Court number selection",
       "automatically by ZELTA",
       K::DropDown,
       15,
       0,
       0,
       {"no court numbers", "automatically by ZELTA", "by the tournament leader"}},
      {"Entry numbers", "Yes", K::DropDown, 15, 0, 0, {"Yes", "No"}},
      {"Referee forms",
       "Print single at start of a match",
       K::DropDown,
       15,
       0,
       0,
       {"No forms", "Print all after the draw", "Print single at start of a match"}},
      {"Referee forms per page", "3", K::Spin, 16, 1, 3, {}},
  };
  for (int row = 1; row <= 8; ++row) {
    SCOPED_TRACE(row);
    const auto& r = rows[row - 1];
    EXPECT_EQ(s.Text(row, 1), r.label);
    const Cell& v = s.At(row, 2);
    EXPECT_EQ(v.text, r.value);
    EXPECT_EQ(v.background, kYellow);
    EXPECT_EQ(v.control.kind, r.kind);
    EXPECT_EQ(v.control.number, r.number);
    // Only spins have a range to compare; the zeros given for the other kinds are fillers.
    if (r.kind == K::Spin) {
      EXPECT_EQ(v.control.minimum, r.minimum);
      EXPECT_EQ(v.control.maximum, r.maximum);
    }
    EXPECT_EQ(v.control.choices, r.choices);
  }
  EXPECT_EQ(s.Text(9, 1), "Sport");
  EXPECT_EQ(s.Text(9, 2), "Badminton");
  EXPECT_EQ(s.At(9, 2).control.kind, K::None);
  EXPECT_EQ(s.At(9, 2).background, 0xFFFFFFu);
}

TEST(GridMain, StoringAValueShowsWhatWasStored) {
  Context c;
  c.doc.name = "Open";
  GridMain grid(c.doc);
  grid.Refill();

  // A name of blanks only is stored empty.
  ASSERT_EQ(grid.StoreCell(1, 2, "   "), std::nullopt);
  EXPECT_EQ(c.doc.name, "");
  EXPECT_EQ(grid.sheet().Text(1, 2), "");

  // The blanks around the number are dropped, and the value reaches the running settings, the cell
  // and the profile in one call.
  ASSERT_EQ(grid.StoreCell(4, 2, " 14 "), std::nullopt);
  EXPECT_EQ(c.app.courtCount(), 14);
  EXPECT_EQ(grid.sheet().Text(4, 2), "14");
  EXPECT_EQ(c.profile.ReadText("PARAMETER", "FIELDS", ""), "14");

  // Refused values change nothing.
  EXPECT_EQ(grid.StoreCell(3, 2, "61"), Refuse(kMsgWholeNumber, {"0", "60"}));
  // This refusal carries the rejected text, while the one for 61 carries the limits 0 and 60.
  EXPECT_EQ(grid.StoreCell(5, 2, "sometimes"), Refuse(kMsgNoChoice, {"sometimes"}));
  EXPECT_EQ(grid.sheet().Text(3, 2), "5");
  // Labels and the sport row take nothing.
  EXPECT_EQ(grid.StoreCell(4, 1, "x"), Refuse(kMsgCellReadOnly));
  EXPECT_EQ(grid.StoreCell(9, 2, "Tennis"), Refuse(kMsgCellReadOnly));

  // After switching to German every label is German, the language row reads "Language".
  ASSERT_EQ(grid.StoreCell(2, 2, "Deutsch"), std::nullopt);
  // "Deutsch" is the second choice, hence index 1.
  EXPECT_EQ(c.app.languageIndex(), 1);
  EXPECT_EQ(grid.title(), "ZELTA Optionen");
  EXPECT_EQ(grid.sheet().Text(2, 1), "Language");
  EXPECT_EQ(grid.sheet().Text(2, 2), "Deutsch");
  // Entry numbers were not set in this test, so the default shows, now in German.
  EXPECT_EQ(grid.sheet().Text(6, 2), "Nein");
  EXPECT_EQ(grid.currentRow(), 2);
  EXPECT_EQ(grid.currentCol(), 2);
  EXPECT_EQ(GridMain::FieldOfRow(2), OptionField::Language);
  // The sport row belongs to no option field, in line with its refusal above.
  EXPECT_EQ(GridMain::FieldOfRow(9), std::nullopt);
}

}  // namespace
}  // namespace zelta
