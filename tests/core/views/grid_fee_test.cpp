/*
 * Checks the two entry fee lists, one broken down by discipline and one by player. Both start with
 * a total in row 0 and an empty row, followed by a block per club: a coloured club row with the
 * club's sum, then its numbered detail rows. The fee of an entry is split evenly among its
 * players, and each share counts for the club of that player. FeeFixture supplies the data for
 * both lists, and ExpectCommonLayout checks the formatting they have in common.
 */
#include "views/grid_fee.h"

#include <gtest/gtest.h>

#include "test_support.h"

namespace zelta {
namespace {

using Strings = std::vector<std::string>;

// Both loops include index 0 and the last index, so the header row and the row header column are
// compared too.
std::vector<Strings> Rows(const Sheet& s) {
  std::vector<Strings> rows;
  for (int r = 0; r <= s.rowCount(); ++r) {
    Strings texts;
    for (int c = 0; c <= s.colCount(); ++c)
      texts.push_back(s.Text(r, c));
    rows.push_back(texts);
  }
  return rows;
}

// A doubles discipline at 20.00 with a pair from two clubs, a singles discipline at 7.50 and
// one without a fee; the third club owes nothing.
struct FeeFixture {
  // Must stay the first member: members are initialised in declaration order, and the initialisers
  // below call into c.
  test::Context c;
  Verein* alpha = c.AddClub("Alpha");
  Verein* beta = c.AddClub("Beta");
  Verein* gamma = c.AddClub("Gamma");
  Diszi* doubles = c.AddDiszi("Doubles");
  Diszi* singles = c.AddDiszi("Singles");
  Diszi* free = c.AddDiszi("Free");
  Spieler* anna = c.AddPlayer("Anna", alpha, 1);
  Spieler* axel = c.AddPlayer("Axel", alpha);
  Spieler* bernd = c.AddPlayer("Bernd", beta);
  Spieler* bob = c.AddPlayer("Bob", beta);
  Spieler* gert = c.AddPlayer("Gert", gamma);

  FeeFixture() {
    doubles->playersPerEntry = 2;
    doubles->entryFee = 20.0f;
    singles->entryFee = 7.5f;
    free->entryFee = 0.0f;
    // Anna and Bernd carry 20.00 / 2 = 10.00 each. With two singles entries at 7.50, Alpha owes
    // 10.00 + 15.00 = 25.00 and Beta 10.00, together 35.00.
    c.AddEntry(doubles, {anna, bernd});
    c.AddEntry(singles, {anna});
    c.AddEntry(singles, {axel});
    // Entries without a fee give no detail row: neither "Free" nor Bob and Gert appear in the
    // expected tables, while Gamma keeps its club row with 0.00.
    c.AddEntry(free, {bob});
    c.AddEntry(free, {gert});
  }
};

// clubRows holds the sheet rows of the clubs from top to bottom, and lastCol is the last column of
// the list: 2 by discipline, 3 by player.
void ExpectCommonLayout(const Sheet& s, int lastCol, const std::vector<int>& clubRows) {
  EXPECT_EQ(s.title, "Entry fees");
  // Stops this helper on a wrong width, since the loops below index cells up to lastCol.
  ASSERT_EQ(s.colCount(), lastCol);
  EXPECT_EQ(s.At(0, 2).align, Align::Right);
  // Row 1 and the row above every club but the first are empty and covered.
  std::vector<int> spacers = {1};
  // Starts at the second club because the row above the first one is row 1, already in the list.
  // Club rows 2, 6 and 9 give the spacers 1, 5 and 8.
  for (std::size_t i = 1; i < clubRows.size(); ++i)
    spacers.push_back(clubRows[i] - 1);
  for (int row : spacers) {
    const CellRange* range = s.CoveringRange(row, 1);
    ASSERT_NE(range, nullptr) << row;
    // The covering range begins at column 1, so the row header column stays outside it.
    EXPECT_EQ(*range, (CellRange{row, 1, row, lastCol}));
  }
  for (int row : clubRows) {
    for (int c = 0; c <= lastCol; ++c)
      EXPECT_EQ(s.At(row, c).background, kFeeClubRowBackground) << row << "," << c;
    EXPECT_EQ(s.At(row, 2).align, Align::Right);
  }
  for (int r = 0; r <= s.rowCount(); ++r)
    for (int c = 0; c <= lastCol; ++c)
      EXPECT_FALSE(s.At(r, c).enabled) << r << "," << c;
}

TEST(GridFee, ByDisciplineSharesTheFeeAmongThePlayersOfAnEntry) {
  FeeFixture f;
  GridDisziFee grid(f.c.doc);
  grid.Refill();
  const Sheet& s = grid.sheet();
  // Detail numbers start again at 1 in each club, and "Singles" adds up both entries of Alpha:
  // 7.50 + 7.50.
  EXPECT_EQ(Rows(s), (std::vector<Strings>{
                         {"", "Sum", "35.00"},
                         {"", "", ""},
                         {"", "Alpha", "25.00"},
                         {"1", "Doubles", "10.00"},
                         {"2", "Singles", "15.00"},
                         {"", "", ""},
                         {"", "Beta", "10.00"},
                         {"1", "Doubles", "10.00"},
                         {"", "", ""},
                         {"", "Gamma", "0.00"},
                     }));
  ExpectCommonLayout(s, 2, {2, 6, 9});
  EXPECT_EQ(s.At(3, 0).align, Align::Right);
  EXPECT_EQ(s.At(4, 2).align, Align::Right);
  // Only the column toggles are offered.
  EXPECT_FALSE(grid.CanToggleRow0());
  EXPECT_TRUE(grid.CanToggleColumn(2));
  EXPECT_FALSE(grid.CanEditItem());
  EXPECT_FALSE(grid.CanDeleteItem());
}

TEST(GridFee, ByPlayerAddsAPlayersSharesAndNamesTheDisciplines) {
  FeeFixture f;
  GridSpielerFee grid(f.c.doc);
  grid.Refill();
  const Sheet& s = grid.sheet();
  // Anna's row joins her doubles share and her singles fee: 10.00 + 7.50 = 17.50.
  EXPECT_EQ(Rows(s), (std::vector<Strings>{
                         {"", "Sum", "35.00", "Disciplines"},
                         {"", "", "", ""},
                         {"", "Alpha", "25.00", ""},
                         {"1", "Anna", "17.50", "Doubles, Singles"},
                         {"2", "Axel", "7.50", "Singles"},
                         {"", "", "", ""},
                         {"", "Beta", "10.00", ""},
                         {"1", "Bernd", "10.00", "Doubles"},
                         {"", "", "", ""},
                         {"", "Gamma", "0.00", ""},
                     }));
  ExpectCommonLayout(s, 3, {2, 6, 9});
  EXPECT_FALSE(grid.CanToggleRow0());
}

TEST(GridFee, WithoutClubsOnlyTheHeaderAndTheEmptyRow) {
  // The second argument selects the language of the texts, hence the German title and header
  // below.
  test::Context c(0, 1);
  for (bool byPlayer : {false, true}) {
    std::unique_ptr<GridFee> grid;
    if (byPlayer)
      grid = std::make_unique<GridSpielerFee>(c.doc);
    else
      grid = std::make_unique<GridDisziFee>(c.doc);
    grid->Refill();
    // rowCount() leaves out the header, so 1 means row 0 plus the empty row 1.
    EXPECT_EQ(grid->sheet().rowCount(), 1);
    EXPECT_EQ(grid->sheet().title, "Startgeldlisten");
    EXPECT_EQ(grid->sheet().Text(0, 1), "Summe");
    EXPECT_EQ(grid->sheet().Text(0, 2), "0.00");
  }
}

TEST(GridFee, SumsAreSinglePrecisionAddedInRowOrder) {
  // Thirds of a fee: 10.00 / 3 added three times in single precision gives 10.000001, still
  // shown as 10.00; per player and per club the same sums come out.
  test::Context c;
  Verein* v = c.AddClub("Alpha");
  Diszi* trio = c.AddDiszi("Trio");
  trio->playersPerEntry = 3;
  trio->entryFee = 10.0f;
  c.AddEntry(trio, {c.AddPlayer("A", v), c.AddPlayer("B", v), c.AddPlayer("C", v)});
  GridDisziFee byDiscipline(c.doc);
  byDiscipline.Refill();
  EXPECT_EQ(byDiscipline.sheet().Text(3, 2), "10.00");
  GridSpielerFee byPlayer(c.doc);
  byPlayer.Refill();
  EXPECT_EQ(byPlayer.sheet().Text(3, 2), "3.33");
  // The club sum is built from the unrounded shares; adding the displayed 3.33 three times would
  // give 9.99.
  EXPECT_EQ(byPlayer.sheet().Text(2, 2), "10.00");
  EXPECT_EQ(byPlayer.sheet().Text(0, 2), "10.00");
}

}  // namespace
}  // namespace zelta
