/*
 * Checks three list views: the card of one club, the players of a club and the entries of a
 * discipline. A test builds records in a Context, lets the grid fill its sheet with ShowObject or
 * ShowDiszi, and then acts through the current cell, StoreCell or DeleteItem. Cells carry a
 * reference to their record, and this is how editing and deleting find their target. Deleting asks
 * through the prompter, so a test sets the reply before the call. Changes made through the grid
 * show up in the sheet at once, while changes made directly to a record need a new fill.
 */
#include "views/grid_lists.h"
#include "app/text_ids.h"

#include <gtest/gtest.h>

#include "test_support.h"

namespace zelta {
namespace {

// Includes column 0, so the expected lists begin with the row header, even where that column is
// hidden.
std::vector<std::string> Row(const Sheet& s, int row) {
  std::vector<std::string> texts;
  for (int c = 0; c <= s.colCount(); ++c)
    texts.push_back(s.Text(row, c));
  return texts;
}

using Strings = std::vector<std::string>;

// ---- GridClub ----

TEST(GridClub, TheCardShowsTheFieldsAsEditCellsAndCountsEveryPlayerOfTheClub) {
  test::Context c;
  Verein* v = c.AddClub("TV Mitte");
  v->contact = "Frau Berg";
  v->city = "48143 M\xC3\xBCnster";
  v->remark = "Halle 2";
  Verein* other = c.AddClub("BC Nord");
  c.AddPlayer("Adam", v);
  c.AddPlayer("Berta", v, 1)->active = 0;  // deleted players count too
  c.AddPlayer("Carl", other);

  GridClub grid(c.doc);
  grid.ShowObject(v);
  const Sheet& s = grid.sheet();
  EXPECT_EQ(s.title, "Club TV Mitte");
  ASSERT_EQ(s.rowCount(), 8);
  ASSERT_EQ(s.colCount(), 2);
  EXPECT_TRUE(s.ColHidden(0));
  EXPECT_EQ(Row(s, 0), (Strings{"", "Club", ""}));
  const Strings labels = {"Name", "Contact person", "Street", "City, State, ZIP", "Phone",
                          "Fax",  "Remark"};
  const Strings values = {"TV Mitte", "Frau Berg", "", "48143 M\xC3\xBCnster", "", "", "Halle 2"};
  // Rows 1 to 7 are the editable fields; row 8 holds the player count and is checked separately.
  for (int row = 1; row <= 7; ++row) {
    SCOPED_TRACE(row);
    EXPECT_EQ(s.Text(row, 1), labels[row - 1]);
    EXPECT_FALSE(s.At(row, 1).enabled);
    const Cell& cell = s.At(row, 2);
    EXPECT_EQ(cell.text, values[row - 1]);
    EXPECT_TRUE(cell.enabled);
    EXPECT_EQ(cell.background, 0xFFFFA4u);
    EXPECT_EQ(cell.control.kind, CellControl::Kind::Edit);
    EXPECT_EQ(cell.control.number, 12);
    // The value cell refers to the club itself, whichever field it shows.
    EXPECT_EQ(cell.record, RecordRef(v));
  }
  // Adam and Berta make 2; Carl belongs to the other club.
  EXPECT_EQ(Row(s, 8), (Strings{"", "Players", "2"}));
  EXPECT_FALSE(s.At(8, 2).enabled);
  EXPECT_EQ(s.At(8, 2).control.kind, CellControl::Kind::None);

  // In this sport the same row is labelled "Teams", and a club without any shows "0" instead of an
  // empty cell.
  test::Context soccer(2);
  Verein* team = soccer.AddClub("FC Ost");
  GridClub teams(soccer.doc);
  teams.ShowObject(team);
  EXPECT_EQ(Row(teams.sheet(), 8), (Strings{"", "Teams", "0"}));
}

TEST(GridClub, DeleteRemovesTheShownClubUnlessItsPlayersHaveEntries) {
  test::Context c;
  Verein* v = c.AddClub("TV Mitte");
  Verein* busy = c.AddClub("BC Nord");
  c.AddPlayer("Adam", v);
  Spieler* carl = c.AddPlayer("Carl", busy);
  Diszi* d = c.AddDiszi("HE");
  c.AddEntry(d, {carl});

  GridClub grid(c.doc);
  grid.ShowObject(busy);
  // Carl's entry blocks the deletion of his club. Adam has no entry, so his club can go.
  EXPECT_FALSE(grid.CanDeleteItem());
  grid.ShowObject(v);
  ASSERT_TRUE(grid.CanDeleteItem());
  c.prompter.replies = {Answer::No};
  // After a No the club has to be still in the list, and the same grid can ask again.
  grid.DeleteItem();
  EXPECT_TRUE(c.doc.VereinListe.Contains(v));
  c.prompter.replies = {Answer::Yes};
  grid.DeleteItem();
  EXPECT_EQ(c.prompter.questions.back(), "Do you really want to delete  TV Mitte ?");
  EXPECT_FALSE(c.doc.VereinListe.Contains(v));
  // The club's players are deleted with it: of Adam and Carl, Carl is left.
  EXPECT_EQ(c.doc.SpielerListe.size(), 1u);
  // The card of a club that is gone is empty and offers nothing.
  EXPECT_EQ(grid.sheet().rowCount(), 0);
  EXPECT_FALSE(grid.CanDeleteItem());
  EXPECT_TRUE(c.prompter.messages.empty());
}

TEST(GridClub, RenamingChecksTheNameAndKeepsTheClubListSorted) {
  test::Context c;
  Verein* a = c.AddClub("Alpha");
  Verein* m = c.AddClub("Mitte");
  c.AddClub("Zeta");
  GridClub grid(c.doc);
  grid.ShowObject(m);

  // Blanks around the own name: nothing changes.
  EXPECT_EQ(grid.StoreCell(1, 2, "  Mitte "), std::nullopt);
  // The trimmed text equals the present name, so the store succeeds without marking the document
  // as modified.
  EXPECT_FALSE(c.doc.modified);
  EXPECT_EQ(grid.sheet().Text(1, 2), "Mitte");

  // Each text is trimmed before it is checked: the blanks become an empty name, and " Alpha "
  // collides with "Alpha".
  struct Refused {
    std::string text;
    int id;
  } refused[] = {
      {"   ", kMsgClubNameMissing}, {"Zeta", kMsgClubNameTaken}, {" Alpha ", kMsgClubNameTaken}};
  for (const Refused& r : refused) {
    SCOPED_TRACE(r.text);
    EXPECT_EQ(grid.StoreCell(1, 2, r.text), Refuse(r.id));
    EXPECT_EQ(m->name, "Mitte");
  }
  EXPECT_FALSE(c.doc.modified);

  // The comparison is case-sensitive: "zeta" differs from "Zeta" and sorts after it.
  EXPECT_EQ(grid.StoreCell(1, 2, " zeta "), std::nullopt);
  EXPECT_EQ(m->name, "zeta");
  EXPECT_TRUE(c.doc.modified);
  // Renaming moves the club within the sorted list. Upper case letters sort before lower case
  // ones, so the order is now Alpha, Zeta, zeta and the club goes from index 1 to 2.
  EXPECT_EQ(c.doc.VereinListe.IndexOf(m), 2);
  EXPECT_EQ(c.doc.VereinListe.IndexOf(a), 0);
  EXPECT_EQ(grid.sheet().Text(1, 2), "zeta");
  EXPECT_EQ(grid.sheet().title, "Club zeta");

  // The other rows take any text, trimmed.
  EXPECT_EQ(grid.StoreCell(5, 2, " 0251 123 "), std::nullopt);
  EXPECT_EQ(m->phone, "0251 123");
  EXPECT_EQ(grid.sheet().Text(5, 2), "0251 123");
  // Unlike the name, a remark may be emptied.
  EXPECT_EQ(grid.StoreCell(7, 2, ""), std::nullopt);
  EXPECT_EQ(m->remark, "");

  // Cells without the club control refuse.
  EXPECT_EQ(grid.StoreCell(8, 2, "5"), Refuse(kMsgCellReadOnly));
  EXPECT_EQ(grid.StoreCell(1, 1, "x"), Refuse(kMsgCellReadOnly));
}

// ---- GridSpieler ----

struct PlayerFixture {
  // Declared first because the initialisers of the members below use it.
  test::Context c;
  Verein* club = c.AddClub("TV Mitte");
  Verein* other = c.AddClub("BC Nord");
  Diszi* singles = c.AddDiszi("Men's singles");
  Diszi* doubles = c.AddDiszi("Doubles");
  Spieler* adam = c.AddPlayer("Adam", club);
  Spieler* berta = c.AddPlayer("Berta", club, 1);
  Spieler* carl = c.AddPlayer("Carl", other);
  Spieler* dora = c.AddPlayer("Dora", club, 1);

  PlayerFixture() {
    doubles->playersPerEntry = 2;
    // Adam's doubles entry is made before his singles entry.
    c.AddEntry(doubles, {adam, carl});
    c.AddEntry(singles, {adam});
    // Berta is inactive with a remark and Dora inactive without one, which covers both forms of
    // the remark column.
    berta->remark = "captain";
    berta->active = 0;
    dora->active = 0;
  }
};

TEST(GridSpieler, ListsTheClubsPlayersWithTheirDisciplinesInEntryOrder) {
  PlayerFixture f;
  GridSpieler grid(f.c.doc);
  grid.ShowObject(f.club);
  const Sheet& s = grid.sheet();
  EXPECT_EQ(s.title, "Player TV Mitte");
  ASSERT_EQ(s.rowCount(), 3);
  ASSERT_EQ(s.colCount(), 4);
  EXPECT_EQ(Row(s, 0), (Strings{"", "Player", "Sex", "Disciplines", "Remark"}));
  EXPECT_EQ(Row(s, 1), (Strings{"1", "Adam", "M", "Doubles, Men's singles", ""}));
  // "Inactive" is appended to an existing remark after a comma; without a remark it stands alone,
  // as in Dora's row.
  EXPECT_EQ(Row(s, 2), (Strings{"2", "Berta", "F", "", "captain, Inactive"}));
  EXPECT_EQ(Row(s, 3), (Strings{"3", "Dora", "F", "", "Inactive"}));
  EXPECT_EQ(s.ItemAt(2, 0), RecordRef(f.berta));
  // Below the header, the row header is the one enabled cell of a row, so a player is selected
  // through column 0.
  for (int row = 0; row <= 3; ++row)
    for (int col = 0; col <= 4; ++col)
      EXPECT_EQ(s.At(row, col).enabled, row > 0 && col == 0) << row << "," << col;

  // Without a club (or with the "all clubs" choice) every player is listed.
  grid.ShowObject(&f.c.app.AlleVereine());
  // Carl of the other club joins the list and stands between Berta and Dora, in the order of the
  // names.
  EXPECT_EQ(grid.sheet().rowCount(), 4);
  EXPECT_EQ(grid.sheet().Text(3, 1), "Carl");

  // The second argument selects German texts; with this sport the view speaks of teams in place of
  // players.
  test::Context soccer(2, 1);
  Verein* team = soccer.AddClub("FC Ost");
  GridSpieler teams(soccer.doc);
  teams.ShowObject(team);
  EXPECT_EQ(teams.sheet().title, "Mannschaften FC Ost");
  EXPECT_EQ(Row(teams.sheet(), 0),
            (Strings{"", "Mannschaften", "Geschlecht", "Disziplinen", "Bemerkung"}));
}

TEST(GridSpieler, EditAndDeleteFollowTheSelectedPlayer) {
  PlayerFixture f;
  GridSpieler grid(f.c.doc);
  grid.ShowObject(f.club);
  EXPECT_FALSE(grid.CanEditItem());  // the header row is current
  EXPECT_FALSE(grid.CanDeleteItem());

  grid.SetCurrentCell(2, 1);  // Berta's row: the row header becomes current
  EXPECT_EQ(grid.currentCol(), 0);
  EXPECT_TRUE(grid.CanEditItem());
  // Editing stays possible for an inactive player; deleting does not.
  EXPECT_FALSE(grid.CanDeleteItem());  // inactive

  // A No keeps Adam; a Yes deletes his entries and him.
  grid.SetCurrentCell(1, 0);
  ASSERT_TRUE(grid.CanDeleteItem());
  f.c.prompter.replies = {Answer::No};
  grid.DeleteItem();
  EXPECT_TRUE(f.c.doc.SpielerListe.Contains(f.adam));
  EXPECT_TRUE(f.c.prompter.messages.empty());
  f.c.prompter.replies = {Answer::Yes};
  grid.DeleteItem();
  EXPECT_EQ(f.c.prompter.questions.back(), "Do you really want to delete  Adam ?");
  EXPECT_FALSE(f.c.doc.SpielerListe.Contains(f.adam));
  // The sheet is filled again after the deletion, so Berta moves up from row 2 to row 1.
  EXPECT_EQ(grid.sheet().rowCount(), 2);
  EXPECT_EQ(grid.sheet().Text(1, 1), "Berta");
  // The doubles entry that Adam shared with Carl goes as a whole; Carl is not left behind in half
  // an entry.
  EXPECT_TRUE(f.doubles->entries.empty());
}

// ---- GridMeldung ----

TEST(GridMeldung, HeadersFollowPlayersPerEntryAndTheDisciplinesState) {
  test::Context c;
  Verein* a = c.AddClub("Alpha");
  Verein* b = c.AddClub("Beta");
  Diszi* singles = c.AddDiszi("Singles");
  Diszi* doubles = c.AddDiszi("Doubles");
  doubles->playersPerEntry = 2;
  Spieler* p1 = c.AddPlayer("Meier", a);
  Spieler* p2 = c.AddPlayer("Schulz", b);
  Spieler* p3 = c.AddPlayer("Lang", a);
  Meldung* s1 = c.AddEntry(singles, {p1});
  Meldung* s2 = c.AddEntry(singles, {p2});
  Meldung* d1 = c.AddEntry(doubles, {p1, p2});
  c.AddEntry(doubles, {p3});  // incomplete: the second name stays empty
  s2->seed = 1;

  GridMeldung grid(c.doc);
  grid.ShowDiszi(singles, 0);
  {
    const Sheet& s = grid.sheet();
    EXPECT_EQ(s.title, "Entries Singles");
    ASSERT_EQ(s.rowCount(), 2);
    ASSERT_EQ(s.colCount(), 3);
    EXPECT_EQ(Row(s, 0), (Strings{"", "Name", "Club", "Seed"}));
    EXPECT_EQ(Row(s, 1), (Strings{"1", "Meier", "Alpha", ""}));
    EXPECT_EQ(Row(s, 2), (Strings{"2", "Schulz", "Beta", "1"}));
    const Cell& seed = s.At(2, 3);
    EXPECT_TRUE(seed.enabled);
    EXPECT_EQ(seed.background, 0xFFFFA4u);
    EXPECT_EQ(seed.align, Align::Center);
    EXPECT_EQ(seed.control.kind, CellControl::Kind::Spin);
    EXPECT_EQ(seed.control.number, 23);
    EXPECT_EQ(seed.control.minimum, 0);
    // The highest seed allowed here is 2, matching the two entries of the discipline.
    EXPECT_EQ(seed.control.maximum, 2);
    EXPECT_EQ(seed.record, RecordRef(s2));
    // The row header carries the entry just as the seed cell does, so either can be the current
    // cell for editing and deleting.
    EXPECT_EQ(s.ItemAt(1, 0), RecordRef(s1));
    EXPECT_EQ(s.At(1, 0).align, Align::Right);
    EXPECT_TRUE(s.At(1, 0).enabled);
    EXPECT_FALSE(s.At(1, 1).enabled);
  }

  grid.ShowDiszi(doubles, 0);
  EXPECT_EQ(Row(grid.sheet(), 0), (Strings{"", "Name 1", "Name 2", "Club", "Seed"}));
  // Lang was entered after Meier and Schulz but is listed first, as the entries are in name order.
  EXPECT_EQ(Row(grid.sheet(), 1), (Strings{"1", "Lang", "", "Alpha", ""}));
  EXPECT_EQ(Row(grid.sheet(), 2), (Strings{"2", "Meier", "Schulz", "AlphaBeta", ""}));
  EXPECT_EQ(grid.sheet().ItemAt(2, 0), RecordRef(d1));

  // Started without places: no last column; a place brings the "Rank" column.
  singles->status = kRunning;
  grid.ShowDiszi(singles, 0);
  // The seed column is gone once the discipline runs, although the second entry still has its
  // seed.
  EXPECT_EQ(grid.sheet().colCount(), 2);
  EXPECT_EQ(Row(grid.sheet(), 0), (Strings{"", "Name", "Club"}));
  s2->place = 1;
  // The place was set directly on the record, so the sheet knows nothing of it until it is filled
  // again.
  grid.Refill();
  ASSERT_EQ(grid.sheet().colCount(), 3);
  EXPECT_EQ(Row(grid.sheet(), 0), (Strings{"", "Name", "Club", "Rank"}));
  EXPECT_EQ(Row(grid.sheet(), 1), (Strings{"1", "Meier", "Alpha", ""}));
  EXPECT_EQ(Row(grid.sheet(), 2), (Strings{"2", "Schulz", "Beta", "1"}));
  // A rank is display only: the last column has no control now, where the seed had a spin control.
  EXPECT_FALSE(grid.sheet().At(2, 3).enabled);
  EXPECT_EQ(grid.sheet().At(2, 3).control.kind, CellControl::Kind::None);
}

TEST(GridMeldung, WithEntryNumbersTheRowHeadersShowStartNumbers) {
  test::Context c;
  c.app.SetEntryNumbers(1);
  Verein* a = c.AddClub("Alpha");
  Diszi* d = c.AddDiszi("Singles");
  for (const auto& [name, number] : {std::pair{"Bea", 12}, std::pair{"Adam", 7}}) {
    Meldung* e = c.AddEntry(d, {c.AddPlayer(name, a)});
    e->startNumber = number;
    // Called for its effect on the entry, as the result is dropped. Bea's entry has to carry its
    // number before Adam's is added: "012 Bea" sorts before "Adam" because digits come before
    // letters, so Bea stays in row 1 although 7 is less than 12.
    e->EntryName();
  }
  GridMeldung grid(c.doc);
  grid.ShowDiszi(d, 0);
  EXPECT_EQ(grid.sheet().Text(0, 0), "2");
  // Rows in list order ("012 Bea" was listed before "Adam" came).
  EXPECT_EQ(Row(grid.sheet(), 1), (Strings{"12", "Bea", "Alpha", ""}));
  EXPECT_EQ(Row(grid.sheet(), 2), (Strings{"7", "Adam", "Alpha", ""}));
}

TEST(GridMeldung, TheSeedCellStoresThroughTheEntryCommands) {
  test::Context c;
  Verein* a = c.AddClub("Alpha");
  Diszi* d = c.AddDiszi("Singles");
  Meldung* e1 = c.AddEntry(d, {c.AddPlayer("Adam", a)});
  c.AddEntry(d, {c.AddPlayer("Bea", a)});
  GridMeldung grid(c.doc);
  grid.ShowDiszi(d, 0);

  // Blanks around the number are ignored, and 2 is the upper bound with two entries.
  EXPECT_EQ(grid.StoreCell(1, 3, " 2 "), std::nullopt);
  EXPECT_EQ(e1->seed, 2);
  EXPECT_EQ(grid.sheet().Text(1, 3), "2");
  EXPECT_TRUE(c.doc.modified);

  // One text above the range, one below it, one that is no number and one that is not whole; they
  // all get the same message with the bounds 0 and 2, and the stored seed remains.
  for (const char* bad : {"3", "-1", "x", "1.5"}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(grid.StoreCell(1, 3, bad), Refuse(kMsgWholeNumber, {"0", "2"}));
    EXPECT_EQ(e1->seed, 2);
    EXPECT_EQ(grid.sheet().Text(1, 3), "2");
  }
  // The cell shows no seed as empty, so emptying it takes the seed away.
  EXPECT_EQ(grid.StoreCell(1, 3, "  "), std::nullopt);
  EXPECT_EQ(e1->seed, 0);
  EXPECT_EQ(grid.sheet().Text(1, 3), "");

  EXPECT_EQ(grid.StoreCell(1, 2, "1"), Refuse(kMsgCellReadOnly));  // the club cell
  // A discipline started since the fill takes no seed any more.
  d->status = kRunning;
  // The sheet has not been refilled, so its cell still offers the spin control. The refusal
  // therefore depends on the discipline's state at the time of the store.
  EXPECT_EQ(grid.StoreCell(1, 3, "1"), Refuse(kMsgCellReadOnly));
  EXPECT_EQ(e1->seed, 0);
}

TEST(GridMeldung, DeleteAsksAndIsDisabledOnceTheDisciplineHasFinished) {
  test::Context c;
  Verein* a = c.AddClub("Alpha");
  Diszi* d = c.AddDiszi("Singles");
  Meldung* e1 = c.AddEntry(d, {c.AddPlayer("Adam", a)});
  Meldung* e2 = c.AddEntry(d, {c.AddPlayer("Bea", a)});
  e1->seed = 1;
  e2->seed = 2;
  GridMeldung grid(c.doc);
  grid.ShowDiszi(d, 0);
  // No entry row has been selected yet, so there is nothing to delete.
  EXPECT_FALSE(grid.CanDeleteItem());
  grid.SetCurrentCell(1, 3);  // the seed cell carries the entry too
  EXPECT_TRUE(grid.CanEditItem());
  ASSERT_TRUE(grid.CanDeleteItem());

  c.prompter.replies = {Answer::Yes};
  grid.DeleteItem();
  EXPECT_EQ(c.prompter.questions.back(), "Do you really want to delete  Adam ?");
  ASSERT_EQ(d->entries.count(), 1);
  EXPECT_EQ(e2->seed, 1);  // the seeds above move up
  EXPECT_EQ(grid.sheet().rowCount(), 1);
  // Bea moves into row 1, and her cell already shows the seed that changed from 2 to 1.
  EXPECT_EQ(grid.sheet().Text(1, 3), "1");

  d->status = kFinished;
  grid.SetCurrentCell(1, 0);
  EXPECT_TRUE(grid.CanEditItem());
  EXPECT_FALSE(grid.CanDeleteItem());
  // DeleteItem checks the condition itself and does nothing, even when it is called while
  // CanDeleteItem is false.
  grid.DeleteItem();
  EXPECT_EQ(d->entries.count(), 1);
}

}  // namespace
}  // namespace zelta
