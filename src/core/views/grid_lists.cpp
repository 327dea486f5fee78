/*
 * Fills three tables about the people of a tournament and carries edits and deletions made in them
 * back to the document. A fill sizes the sheet with StartFill, switches its cells off, enables
 * again those that carry a record, and ends with the column widths. StoreCell overrides take the
 * cells they recognise by control number and pass the rest to GridView. Deletions go through the
 * model's commands, and the table is filled again when the command did not refuse. Shown or
 * selected objects are looked up in the document's lists before use, because they may have been
 * removed since the last fill.
 */
#include "views/grid_lists.h"

#include "app/text_ids.h"
#include "app/texts.h"
#include "model/dialog_input.h"
#include "model/document.h"
#include "model/entry_commands.h"
#include "model/record_commands.h"
#include "model/turnier_app.h"
#include "sport/sport.h"

namespace zelta {

namespace {

// Called after SetAllEnabled(false), so it has to enable the cell again. The record stored here is
// what StoreCell later reads to find the object being edited.
void MakeEditCell(Cell& cell, CellControl control, RecordRef record) {
  cell.enabled = true;
  cell.background = kEditCellBackground;
  cell.control = std::move(control);
  cell.record = record;
}

void MakeRecordCell(Cell& cell, RecordRef record) {
  cell.enabled = true;
  cell.record = record;
}

// Shows a refusal of a command that has no caller to hand it to; a No to its question shows
// nothing.
void ShowRefusal(TurnierApp& app, const Check& c) {
  // A set Check is a refusal and an empty one means success, so a successful command shows nothing
  // here either.
  if (c && !IsCancelled(c)) app.prompter.Message(RefusalText(app, *c));
}

// A refill after a change made in this view keeps the widths the user gave it.
void RefillKeepingWidths(GridView& view) {
  // The widths must be saved before the refill, because the fills of these views end with
  // RestoreColumnWidths.
  view.SaveColumnWidths();
  view.Refill();
}

// The club card's rows 1..7: label and field.
struct ClubRow {
  int label;
  std::string Verein::*field;  // none for the name
};
// The index is the card row minus one. The name has to stay first, since StoreCell treats row 1 as
// a renaming and writes through the field pointer for the other rows.
constexpr ClubRow kClubRows[] = {
    {kTextName, nullptr},           {kTextContactPerson, &Verein::contact},
    {kTextStreet, &Verein::street}, {kTextCity, &Verein::city},
    {kTextPhone, &Verein::phone},   {kTextFax, &Verein::fax},
    {kTextRemark, &Verein::remark},
};
// Must equal the number of entries in kClubRows, because rows up to this value index the table
// without a further check.
constexpr int kClubFieldRows = 7;

// The row must lie in 1..kClubFieldRows. A null field pointer selects the name, which is read here
// but changed through RenameClub.
const std::string& ClubValue(const Verein& club, int row) {
  const ClubRow& r = kClubRows[row - 1];
  return r.field ? club.*r.field : club.name;
}

}  // namespace

// ---- GridClub ----

GridClub::GridClub(Document& doc)
    : GridView(doc, GridClass::GridClub, true, PrintOrientation::Portrait) {}

// Null when no club is shown or the document no longer lists it; FillGrid then draws an empty
// card.
Verein* GridClub::ShownClub() const {
  Verein* club = shownObject.club();
  return club && doc_.VereinListe.Contains(club) ? club : nullptr;
}

bool GridClub::CanDeleteItem() const {
  const Verein* club = ShownClub();
  return club && !ClubHasEntries(doc_, *club);
}

// Does not ask CanDeleteItem first, so a club that cannot be deleted leads to a message from
// DeleteClub's refusal. After a success the refill looks the club up again through ShownClub
// instead of using this pointer.
void GridClub::DeleteItem() {
  Verein* club = ShownClub();
  if (!club) return;
  const Check c = DeleteClub(doc_, *club);
  ShowRefusal(app(), c);
  if (!c) RefillKeepingWidths(*this);
}

void GridClub::FillGrid() {
  Verein* club = ShownClub();
  if (!club) {
    StartFill(app().Text(kTextClub), 0, 2);
    RestoreColumnWidths();
    return;
  }
  // Seven field rows plus one row for the number of players or teams make eight rows below the
  // header.
  StartFill(app().Text(kTextClub) + " " + club->name, kClubFieldRows + 1, 2);
  // Everything is switched off first; MakeEditCell then enables the seven value cells, so labels
  // and the count below them stay disabled.
  sheet_.SetAllEnabled(false);
  sheet_.SetText(0, 1, app().Text(kTextClub));
  for (int row = 1; row <= kClubFieldRows; ++row) {
    sheet_.SetText(row, 1, app().Text(kClubRows[row - 1].label));
    Cell& value = sheet_.At(row, 2);
    value.text = ClubValue(*club, row);
    MakeEditCell(value, CellControl::Edit(kControlClub), club);
  }
  const int lastRow = kClubFieldRows + 1;
  sheet_.SetText(lastRow, 1, app().Text(app().sport().teamSport() ? kTextTeams : kTextPlayers));
  // Counted afresh on each fill by comparing club pointers. Players and teams sit in the same
  // list, so one loop serves both kinds of sport.
  int players = 0;
  for (const Spieler* p : doc_.SpielerListe)
    if (p->club == club) ++players;
  sheet_.SetText(lastRow, 2, std::to_string(players));

  // The row-header column is hidden on the card, unless the user showed it in an earlier card
  // (then the remembered widths say so).
  const bool remembered = state().Widths(gridClass()).colCount == sheet_.colCount();
  RestoreColumnWidths();
  if (!remembered) sheet_.SetColHidden(0, true);
}

Check GridClub::StoreCell(int row, int col, const std::string& text) {
  // The row and column limits are tested before the cell is read, and the short-circuit keeps At
  // from being called for a position outside the field rows.
  if (col != 2 || row < 1 || row > kClubFieldRows ||
      sheet_.At(row, col).control.number != kControlClub)
    return GridView::StoreCell(row, col, text);
  // The club comes from the cell's record, the one the cell was filled for, and is still looked up
  // in the list before it is changed.
  Verein* club = sheet_.ItemAt(row, col).club();
  if (!club || !doc_.VereinListe.Contains(club)) return GridView::StoreCell(row, col, text);

  // Trimmed before the comparison below, so typing " Bonn " over a stored "Bonn" counts as no
  // change and does not mark the document as modified.
  const std::string value = TrimSpaces(text);
  if (row == 1) {
    // A refusal leaves here before title or cell is touched, so the card goes on showing the
    // stored name.
    if (Check c = RenameClub(doc_, *club, value)) return c;
    // The title was composed from the old name, and no refill follows a stored cell, so it is
    // composed again here.
    sheet_.title = app().Text(kTextClub) + " " + club->name;
  } else if (value != ClubValue(*club, row)) {
    if (Check c = CheckTypedText(value)) return c;
    // Row 1 was handled above, so the field pointer is not null here.
    club->*kClubRows[row - 1].field = value;
    doc_.SetModified();
  }
  // Read back from the club, not from the typed text, so the cell shows what was stored.
  sheet_.SetText(row, col, ClubValue(*club, row));
  sheet_.SetColWidth(2, 0);  // fitted to the new contents
  return std::nullopt;
}

// ---- GridSpieler ----

GridSpieler::GridSpieler(Document& doc)
    : GridView(doc, GridClass::GridSpieler, true, PrintOrientation::Portrait) {}

void GridSpieler::FillGrid() {
  // Without a club of the tournament (or with the "all clubs" choice) every player is listed.
  Verein* club = shownObject.club();
  const bool all = !club || !doc_.VereinListe.Contains(club);
  const int word = app().sport().teamSport() ? kTextTeams : kTextPlayer;
  // The pseudo club for all clubs supplies its name for the title, so club is not dereferenced
  // when it is null or no longer listed.
  const std::string clubName = all ? app().AlleVereine().name : club->name;

  // Collected before the sheet is started, because StartFill needs the number of rows.
  std::vector<Spieler*> players;
  for (Spieler* p : doc_.SpielerListe)
    if (all || p->club == club) players.push_back(p);

  StartFill(app().Text(word) + " " + clubName, static_cast<int>(players.size()), 4);
  sheet_.SetAllEnabled(false);
  sheet_.SetText(0, 1, app().Text(word));
  sheet_.SetText(0, 2, app().Text(kTextSex));
  sheet_.SetText(0, 3, app().Text(kTextDisciplines));
  sheet_.SetText(0, 4, app().Text(kTextRemark));
  int row = 0;
  for (Spieler* p : players) {
    ++row;
    Cell& header = sheet_.At(row, 0);
    // A running number within this list, so the same player can have another number in the list of
    // all clubs.
    header.text = std::to_string(row);
    MakeRecordCell(header, p);
    sheet_.SetText(row, 1, p->name);
    // The value 1 gives F; any other value gives M.
    sheet_.SetText(row, 2, p->sex == 1 ? "F" : "M");
    std::string disciplines;
    for (const Meldung* m : p->entries) {
      // Entries without a discipline are skipped before the separator is added, so they leave no
      // stray comma.
      if (!m->discipline) continue;
      if (!disciplines.empty()) disciplines += ", ";
      disciplines += m->discipline->name;
    }
    sheet_.SetText(row, 3, disciplines);
    std::string remark = p->remark;
    // Inactive players stay in the list and are marked in the remark column: a remark "late"
    // becomes "late, " followed by the word for inactive. The stored remark is not changed, since
    // this works on a copy.
    if (!p->active) {
      if (!remark.empty()) remark += ", ";
      remark += app().Text(kTextInactive);
    }
    sheet_.SetText(row, 4, remark);
  }
  RestoreColumnWidths();
}

// The one place that turns the selection into a player; editing and deleting build on it, and both
// are off when nothing usable is selected.
Spieler* GridSpieler::SelectedPlayer() const {
  Spieler* p = SelectedItem().player();
  return p && doc_.SpielerListe.Contains(p) ? p : nullptr;
}

bool GridSpieler::CanEditItem() const {
  return SelectedPlayer() != nullptr;
}

bool GridSpieler::CanDeleteItem() const {
  const Spieler* p = SelectedPlayer();
  return p && p->active;
}

void GridSpieler::DeleteItem() {
  Spieler* p = SelectedPlayer();
  if (!p) return;
  const Check c = DeletePlayer(doc_, *p);
  ShowRefusal(app(), c);
  if (!c) RefillKeepingWidths(*this);
}

// ---- GridMeldung ----

GridMeldung::GridMeldung(Document& doc)
    : GridView(doc, GridClass::GridMeldung, true, PrintOrientation::Portrait) {}

bool GridMeldung::ShownDisziExists() const {
  return shownDiszi && doc_.DisziListe.Contains(shownDiszi);
}

void GridMeldung::FillGrid() {
  if (!ShownDisziExists()) {
    StartFill(app().Text(kTextEntries), 0, 2);
    sheet_.SetAllEnabled(false);
    RestoreColumnWidths();
    return;
  }
  const Diszi& d = *shownDiszi;
  const int n = d.entries.count();
  // At least one name column, even if the discipline gives zero players per entry. With two
  // players per entry the names take columns 1 and 2, the club column 3, and the seed or rank
  // column 4.
  const int k = std::max(d.playersPerEntry, 1);
  const bool boarding = d.status == kBoarding;
  const bool lastColumn = boarding || d.HasPlaces();
  const int clubCol = k + 1;
  // Lies beyond the sheet when lastColumn is false, so it may be used only under that condition.
  const int lastCol = clubCol + 1;

  StartFill(app().Text(kTextEntries) + " " + d.name, n, k + 1 + (lastColumn ? 1 : 0));
  sheet_.SetAllEnabled(false);
  const bool numbers = app().entryNumbers() != 0;
  // With entry numbers in use, the row headers no longer count the rows, so the corner shows how
  // many entries there are.
  if (numbers) sheet_.SetText(0, 0, std::to_string(n));
  if (k < 2) {
    sheet_.SetText(0, 1, app().Text(kTextName));
  } else {
    for (int c = 1; c <= k; ++c)
      sheet_.SetText(0, c, app().Text(kTextName) + " " + std::to_string(c));
  }
  sheet_.SetText(0, clubCol, app().Text(kTextClub));
  if (lastColumn) sheet_.SetText(0, lastCol, app().Text(boarding ? kTextSeed : kTextRank));

  int row = 0;
  for (Meldung* e : d.entries) {
    ++row;
    Cell& header = sheet_.At(row, 0);
    MakeRecordCell(header, e);
    header.align = Align::Right;
    // Without entry numbers the header counts rows. With them it shows the start number, and stays
    // empty for an entry that has none yet.
    if (!numbers)
      header.text = std::to_string(row);
    else if (e->startNumber > 0)
      header.text = std::to_string(e->startNumber);
    const auto& players = e->players();
    // Both limits are needed: an entry with fewer players leaves its remaining name cells empty,
    // and surplus players would run into the club column.
    for (int c = 1; c <= k && c <= static_cast<int>(players.size()); ++c)
      sheet_.SetText(row, c, players[c - 1]->name);
    sheet_.SetText(row, clubCol, e->ClubList(false));
    if (!lastColumn) continue;
    Cell& last = sheet_.At(row, lastCol);
    if (boarding) {
      // The upper limit is the number of entries, so 16 entries allow 0 to 16, where 0 stands for
      // no seed.
      MakeEditCell(last, CellControl::Spin(kControlMeldungSpin, 0, n), e);
      last.align = Align::Center;
      if (e->seed > 0) last.text = std::to_string(e->seed);
    } else if (e->place > 0) {
      last.text = std::to_string(e->place);
    }
  }
  RestoreColumnWidths();
}

Check GridMeldung::StoreCell(int row, int col, const std::string& text) {
  const Cell& cell = sheet_.At(row, col);
  Meldung* e = cell.record.entry();
  // The status is tested again, because the discipline may have left the boarding state since the
  // cell was filled.
  if (row < 1 || cell.control.number != kControlMeldungSpin || !e || !ShownDisziExists() ||
      !shownDiszi->entries.Contains(e) || shownDiszi->status != kBoarding)
    return GridView::StoreCell(row, col, text);
  // The cell shows no seed as empty, so emptying it takes the seed away.
  const std::string typed = TrimSpaces(text);
  if (Check c = StoreSeed(doc_, *e, typed.empty() ? "0" : typed)) return c;
  // Written from the entry after the store, and only in this cell; the other rows are not filled
  // again.
  sheet_.SetText(row, col, e->seed > 0 ? std::to_string(e->seed) : std::string());
  return std::nullopt;
}

Meldung* GridMeldung::SelectedEntry() const {
  Meldung* e = SelectedItem().entry();
  return e && ShownDisziExists() && shownDiszi->entries.Contains(e) ? e : nullptr;
}

bool GridMeldung::CanEditItem() const {
  return SelectedEntry() != nullptr;
}

bool GridMeldung::CanDeleteItem() const {
  const Meldung* e = SelectedEntry();
  // Entries of a finished discipline stay. DeleteItem asks this too, so a call made without asking
  // first does nothing.
  return e && e->discipline && e->discipline->status != kFinished;
}

void GridMeldung::DeleteItem() {
  Meldung* e = SelectedEntry();
  if (!e || !CanDeleteItem()) return;
  const Check c = DeleteEntry(doc_, *e, true);
  ShowRefusal(app(), c);
  if (!c) RefillKeepingWidths(*this);
}

}  // namespace zelta
