/*
 * Turns the shown discipline into a sheet with labels on the left and values on the right, and
 * feeds edits back into it. FillGrid first builds rows_, the map from row number to setting, and
 * then writes the cells from it; StoreCell and RowOf read the same map, so it has to stay in step
 * with the sheet. A stored edit rebuilds both, because one setting can decide which others are
 * shown.
 */
#include "views/grid_diszi.h"

#include "app/text_ids.h"
#include "model/document.h"
#include "model/records.h"
#include "model/turnier_app.h"

namespace zelta {

namespace {

// The settings before the entries and state rows, and the system's own after them.
constexpr DisziField kCommonFields[] = {
    DisziField::Name,     DisziField::PlayersPerEntry, DisziField::SexRule,
    DisziField::System,   DisziField::SetsToWin,       DisziField::PointsPerSet,
    DisziField::EntryFee, DisziField::FirstCourt,      DisziField::LastCourt,
};
constexpr DisziField kSystemFields[] = {
    DisziField::GroupsOrRounds,
    DisziField::TwoRounds,
    DisziField::KoMode,
    DisziField::RankingMode,
};

CellControl ControlOf(const TurnierApp& app, const Diszi& d, DisziField f) {
  // Name and fee take free text, so they are picked out before the bounds test. Of the rest, a
  // setting with numeric bounds gets a spin control and one without gets a list of choices.
  if (f == DisziField::Name) return CellControl::Edit(GridDiszi::kControlName);
  if (f == DisziField::EntryFee) return CellControl::Edit(GridDiszi::kControlFee);
  if (const std::optional<SpinBounds> b = DisziFieldBounds(app, d, f))
    return CellControl::Spin(GridDiszi::kControlSpin, b->minimum, b->maximum);
  return CellControl::DropDown(GridDiszi::kControlCombo, DisziFieldChoices(app, d, f));
}

}  // namespace

GridDiszi::GridDiszi(Document& doc)
    : GridView(doc, GridClass::GridDiszi, true, PrintOrientation::Portrait) {}

std::optional<DisziField> GridDiszi::FieldOfRow(int row) const {
  if (row < 0 || row >= static_cast<int>(rows_.size())) return std::nullopt;
  return rows_[row];
}

int GridDiszi::RowOf(DisziField f) const {
  for (std::size_t row = 1; row < rows_.size(); ++row)
    if (rows_[row] == f) return static_cast<int>(row);
  return 0;
}

void GridDiszi::FillGrid() {
  const TurnierApp& a = app();
  rows_.assign(1, std::nullopt);
  Diszi* d = shownDiszi;
  if (!d) {
    StartFill(a.Text(kTextDiscipline), 0, 2);
    sheet_.SetText(0, 1, a.Text(kTextDiscipline));
    RestoreColumnWidths();
    sheet_.SetColHidden(0, true);
    return;
  }

  int entriesRow = 0;
  for (DisziField f : kCommonFields)
    if (DisziFieldShown(*d, f)) rows_.push_back(f);
  // Element 0 is the header, so an index into rows_ is a sheet row. If the nine common settings
  // are shown, entries is row 10, state row 11, and the system's settings start at row 12.
  entriesRow = static_cast<int>(rows_.size());
  rows_.push_back(std::nullopt);  // entries
  rows_.push_back(std::nullopt);  // state
  for (DisziField f : kSystemFields)
    if (DisziFieldShown(*d, f)) rows_.push_back(f);

  const int rowCount = static_cast<int>(rows_.size()) - 1;
  StartFill(a.Text(kTextDiscipline) + " " + d->name, rowCount, 2);
  sheet_.SetText(0, 1, a.Text(kTextDiscipline));
  for (int row = 1; row <= rowCount; ++row) {
    sheet_.At(row, 1).readOnly = true;
    Cell& value = sheet_.At(row, 2);
    const std::optional<DisziField> f = rows_[row];
    if (!f) {
      sheet_.SetText(row, 1, a.Text(row == entriesRow ? kTextEntries : kTextState));
      value.text =
          row == entriesRow ? std::to_string(d->entries.count()) : d->StatusText(a.languageIndex());
      value.readOnly = true;
      continue;
    }
    sheet_.SetText(row, 1, DisziFieldLabel(a, *d, *f));
    value.text = DisziFieldText(a, *d, *f);
    if (!DisziFieldEditable(*d, *f)) {
      value.readOnly = true;
      continue;
    }
    value.control = ControlOf(a, *d, *f);
    const bool yellow = *f != DisziField::PlayersPerEntry || DisziPlayersPerEntryHighlighted(*d);
    if (yellow) value.background = kEditCellBackground;
  }
  RestoreColumnWidths();
  sheet_.SetColHidden(0, true);  // the row headers carry nothing here
}

Check GridDiszi::StoreCell(int row, int col, const std::string& text) {
  const std::optional<DisziField> f = FieldOfRow(row);
  // FillGrid gives a control only to settings that may change, so locked values go to the base
  // class, as do labels and rows without a setting.
  if (!shownDiszi || !f || col != 2 || sheet_.At(row, col).control.kind == CellControl::Kind::None)
    return GridView::StoreCell(row, col, text);
  if (Check c = StoreDisziField(doc_, *shownDiszi, *f, text)) return c;
  Refill();
  // f is a copy and outlives the rebuilt rows_; the setting is looked up again because its row may
  // have moved.
  SetCurrentCell(RowOf(*f), 2);
  return std::nullopt;
}

}  // namespace zelta
