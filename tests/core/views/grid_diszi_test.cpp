/*
 * Checks the property table of one discipline: labels in column 1, values with their input
 * controls in column 2. ShowDiszi fills the sheet from the record, and StoreCell writes typed text
 * back through the record's checks, then the tests read both the record and the sheet again. Which
 * rows exist depends on the sport and the tournament system, so a row number holds just for one
 * combination; RowOf and FieldOfRow translate between rows and fields. A refused store returns a
 * message id and leaves the record as it was.
 */
#include "views/grid_diszi.h"
#include "app/text_ids.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/plan.h"
#include "model/records.h"
#include "systems/systems.h"
#include "test_support.h"

namespace zelta {
namespace {

using test::Context;
using K = CellControl::Kind;

constexpr std::uint32_t kYellow = 0xFFFFA4;
constexpr int kBadminton = 0, kDart = 1;

// Row 0 is the header, so the labels start at row 1 and run up to and including rowCount().
std::vector<std::string> Labels(const Sheet& s) {
  std::vector<std::string> out;
  for (int row = 1; row <= s.rowCount(); ++row)
    out.push_back(s.Text(row, 1));
  return out;
}

TEST(GridDiszi, RowsFollowTheSportAndTheSystem) {
  Context c(kBadminton);
  Diszi* d = c.AddDiszi("Mixed A");
  GridDiszi grid(c.doc);
  grid.ShowDiszi(d, 0);
  const Sheet& s = grid.sheet();
  EXPECT_EQ(grid.title(), "Discipline Mixed A");
  EXPECT_EQ(s.Text(0, 1), "Discipline");
  EXPECT_EQ(s.colCount(), 2);
  EXPECT_TRUE(s.ColHidden(0));
  const std::vector<std::string> roundRobin = {
      "Name",           "Players per entry", "Sex",         "Tournament system", "Sets to win",
      "Points per set", "Entry fee",         "First Court", "Last Court",        "Entries",
      "State",          "Number of Groups",  "Two rounds"};
  EXPECT_EQ(Labels(s), roundRobin);

  // The value cells: control, bounds or choices, colour.
  const struct {
    // Rows are listed in the order of the labels above; a row inserted in the grid shifts the
    // numbers here as well as the label list.
    int row;
    K kind;
    int number;
    const char* text;
  } cells[] = {{1, K::Edit, 17, "Mixed A"},  {2, K::Spin, 18, "1"},
               {3, K::DropDown, 19, "Men"},  {4, K::DropDown, 19, "Round-robin system"},
               {5, K::Spin, 18, "2"},        {6, K::DropDown, 19, "15"},
               {7, K::Edit, 20, "0.00"},     {8, K::Spin, 18, "1"},
               {9, K::Spin, 18, "9"},        {10, K::None, 0, "0"},
               {11, K::None, 0, "Boarding"}, {12, K::Spin, 18, "1"},
               {13, K::DropDown, 19, "No"}};
  for (const auto& tc : cells) {
    SCOPED_TRACE(tc.row);
    const Cell& v = s.At(tc.row, 2);
    EXPECT_EQ(v.control.kind, tc.kind);
    EXPECT_EQ(v.control.number, tc.number);
    EXPECT_EQ(v.text, tc.text);
    // A value cell without a control is white, one with a control has the input colour.
    EXPECT_EQ(v.background, tc.kind == K::None ? 0xFFFFFFu : kYellow);
  }
  EXPECT_EQ(s.At(2, 2).control.maximum, 2);
  EXPECT_EQ(s.At(8, 2).control.maximum, 9);
  EXPECT_EQ(s.At(3, 2).control.choices, (std::vector<std::string>{"Men", "Women", "Any"}));

  // A new tournament system brings its own rows at once.
  ASSERT_EQ(grid.StoreCell(4, 2, "Swiss ladder system"), std::nullopt);
  EXPECT_EQ(d->system, kSwiss);
  // Rows 1 to 11 are common to the systems; what a system adds starts at row 12. Swiss adds two
  // rows (13 in all), Poule none (11), and Elimination puts its mode into row 12.
  EXPECT_EQ(s.rowCount(), 13);
  EXPECT_EQ(s.Text(12, 1), "Number of rounds");
  EXPECT_EQ(s.Text(13, 1), "BHN");
  EXPECT_EQ(grid.FieldOfRow(13), DisziField::RankingMode);
  EXPECT_EQ(grid.currentRow(), 4);
  ASSERT_EQ(grid.StoreCell(4, 2, "Poule system"), std::nullopt);
  EXPECT_EQ(s.rowCount(), 11);
  ASSERT_EQ(grid.StoreCell(4, 2, "Elimination system"), std::nullopt);
  EXPECT_EQ(s.Text(12, 1), "Elimination mode");

  // Two players per entry offer Mixed; with Mixed the players cell loses its colour.
  ASSERT_EQ(grid.StoreCell(2, 2, "2"), std::nullopt);
  ASSERT_EQ(grid.StoreCell(3, 2, "Mixed"), std::nullopt);
  EXPECT_EQ(d->sexRule, kMixed);
  EXPECT_EQ(s.At(2, 2).background, 0xFFFFFFu);
  // The control stays although the colour is gone, so the background alone does not tell whether a
  // cell takes input.
  EXPECT_EQ(s.At(2, 2).control.kind, K::Spin);

  // A sport with one player, one set and a points choice of two.
  Context dart(kDart);
  Diszi* e = dart.AddDiszi("Cricket");
  GridDiszi g(dart.doc);
  g.ShowDiszi(e, 0);
  // "Players per entry" and "Sets to win" are missing here, so the later rows move up: "Sex" is
  // row 2 instead of row 3. The last label comes from the elimination system, which this
  // discipline has without being given one.
  EXPECT_EQ(Labels(g.sheet()),
            (std::vector<std::string>{"Name", "Sex", "Tournament system", "Points per set",
                                      "Entry fee", "First Court", "Last Court", "Entries", "State",
                                      "Elimination mode"}));
}

TEST(GridDiszi, CourtsAreClampedAndOtherValuesCheckedByTheSetters) {
  Context c;
  Diszi* d = c.AddDiszi("Singles");
  d->firstCourt = 2;
  d->lastCourt = 6;
  GridDiszi grid(c.doc);
  grid.ShowDiszi(d, 0);
  const int first = grid.RowOf(DisziField::FirstCourt);
  // The Entries and State rows follow directly below this one, which is why last + 1 and last + 2
  // address them further down.
  const int last = grid.RowOf(DisziField::LastCourt);
  // A first court of 0 is a legal value and is stored unchanged.
  ASSERT_EQ(grid.StoreCell(first, 2, "0"), std::nullopt);
  EXPECT_EQ(d->firstCourt, 0);
  EXPECT_EQ(grid.sheet().Text(first, 2), "0");
  ASSERT_EQ(grid.StoreCell(first, 2, "4"), std::nullopt);
  // The first court is 4 by now, so a last court of 3 would end the range before it starts. The
  // value is raised to 4 and the store still succeeds, where a bad name is refused.
  ASSERT_EQ(grid.StoreCell(last, 2, "3"), std::nullopt);
  EXPECT_EQ(d->lastCourt, 4);
  EXPECT_EQ(grid.sheet().Text(last, 2), "4");

  Diszi* other = c.AddDiszi("Doubles");
  // Names are trimmed before the check, so blanks alone count as a missing name.
  EXPECT_EQ(grid.StoreCell(1, 2, "  "), Refuse(kMsgDisciplineNameMissing));
  EXPECT_EQ(grid.StoreCell(1, 2, other->name), Refuse(kMsgDisciplineNameTaken));
  EXPECT_EQ(d->name, "Singles");
  ASSERT_EQ(grid.StoreCell(1, 2, " Men's Singles "), std::nullopt);
  EXPECT_EQ(grid.title(), "Discipline Men's Singles");
  const int fee = grid.RowOf(DisziField::EntryFee);
  // A decimal comma is accepted on input; the cell then shows the amount with a point and two
  // decimals.
  ASSERT_EQ(grid.StoreCell(fee, 2, "7,5"), std::nullopt);
  EXPECT_EQ(grid.sheet().Text(fee, 2), "7.50");
  // The entries and state rows take nothing.
  EXPECT_EQ(grid.StoreCell(last + 1, 2, "3"), Refuse(kMsgCellReadOnly));
  EXPECT_EQ(grid.StoreCell(last + 2, 2, "Running"), Refuse(kMsgCellReadOnly));
}

TEST(GridDiszi, ARunningDisciplineKeepsOnlyTheAlwaysEditableRowsEditable) {
  Context c;
  c.app.SetCourtNumbering(2);
  Diszi* d = c.AddDiszi("Singles");
  d->system = kElimination;
  for (const char* name : {"A", "B", "C"})
    c.AddEntry(d, {c.AddPlayer(name, c.AddClub(std::string("Club ") + name))});
  // MakePlan takes the discipline as it stands, so the system and the entries are set first. The
  // status becomes running once the draw has succeeded.
  d->plan = MakePlan(*d, c.app);
  ASSERT_EQ(d->plan->Draw(), 1);
  d->status = kRunning;
  GridDiszi grid(c.doc);
  grid.ShowDiszi(d, 0);
  const Sheet& s = grid.sheet();
  for (int row = 1; row <= s.rowCount(); ++row) {
    const std::optional<DisziField> f = grid.FieldOfRow(row);
    // FieldOfRow can return no field for a row, so the optional is tested before it is compared;
    // such a row counts as not editable.
    const bool editable = f && (*f == DisziField::Name || *f == DisziField::PointsPerSet ||
                                *f == DisziField::EntryFee || *f == DisziField::FirstCourt ||
                                *f == DisziField::LastCourt);
    EXPECT_EQ(s.At(row, 2).control.kind != K::None, editable) << s.Text(row, 1);
    EXPECT_EQ(s.At(row, 2).background, editable ? kYellow : 0xFFFFFFu) << s.Text(row, 1);
  }
  EXPECT_EQ(s.Text(grid.RowOf(DisziField::LastCourt) + 1, 2), "3");
  EXPECT_EQ(s.Text(grid.RowOf(DisziField::LastCourt) + 2, 2), "Running");
  // The refusal has to come from StoreCell itself, as the text is a valid system name that the
  // first test stores without trouble.
  EXPECT_EQ(grid.StoreCell(grid.RowOf(DisziField::System), 2, "Poule system"),
            Refuse(kMsgCellReadOnly));
  EXPECT_EQ(d->system, kElimination);

  // Without a discipline the table is empty.
  grid.ShowDiszi(nullptr, 0);
  // s refers to the grid's own sheet, so it shows the emptied table without being fetched again.
  EXPECT_EQ(s.rowCount(), 0);
  EXPECT_EQ(grid.StoreCell(1, 2, "x"), Refuse(kMsgCellReadOnly));
}

}  // namespace
}  // namespace zelta
