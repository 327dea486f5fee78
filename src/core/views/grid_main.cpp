/*
 * Builds the options table from one ordered list of fields, which also decides what a row edits.
 * FillGrid writes label, current text and control for each field, then adds the sport as a
 * read-only row. StoreCell goes the opposite way: FieldOfRow turns the row into a field,
 * StoreOption takes the text, and a success fills the whole table again.
 */
#include "views/grid_main.h"

#include "app/text_ids.h"
#include "model/document.h"
#include "model/turnier_app.h"
#include "sport/sport.h"

namespace zelta {

namespace {

struct Row {
  // The position in the table below fixes the row, so moving an entry moves both its display and
  // its editing.
  OptionField field;
  int label;
};

// Rows 1 to 8 in order.
constexpr Row kRowsOfTable[] = {
    {OptionField::Name, kTextName},
    {OptionField::Language, kTextLanguage},
    {OptionField::Autosave, kTextAutosave},
    {OptionField::Courts, kTextNumberOfCourts},
    {OptionField::CourtNumbering, kTextCourtNumbering},
    {OptionField::EntryNumbers, kTextEntryNumbers},
    {OptionField::RefereeForms, kTextRefereeForms},
    {OptionField::FormsPerPage, kTextFormsPerPage},
};

// The name is free text and three numbers get spin limits. The default branch makes a drop-down,
// so a new field needs its own case unless OptionChoices can list its values.
CellControl ControlOf(const TurnierApp& app, OptionField f) {
  switch (f) {
    case OptionField::Name:
      return CellControl::Edit(GridMain::kControlName);
    case OptionField::Autosave:
      return CellControl::Spin(GridMain::kControlSpin, 0, 60);
    case OptionField::Courts:
      return CellControl::Spin(GridMain::kControlSpin, 0, 9999);
    case OptionField::FormsPerPage:
      return CellControl::Spin(GridMain::kControlSpin, 1, 3);
    default:
      return CellControl::DropDown(GridMain::kControlCombo, OptionChoices(app, f));
  }
}

}  // namespace

GridMain::GridMain(Document& doc)
    : GridView(doc, GridClass::GridMain, true, PrintOrientation::Portrait) {}

std::optional<OptionField> GridMain::FieldOfRow(int row) {
  // The list has eight entries, so row 8 reads index 7, and row 9 with the sport gives nothing and
  // is left to GridView.
  if (row < 1 || row > static_cast<int>(std::size(kRowsOfTable))) return std::nullopt;
  return kRowsOfTable[row - 1].field;
}

void GridMain::FillGrid() {
  const TurnierApp& a = app();
  StartFill("ZELTA " + a.Text(kTextOptions), kRows, 2);
  sheet_.SetText(0, 1, a.Text(kTextOptions));
  int row = 1;
  for (const Row& r : kRowsOfTable) {
    sheet_.SetText(row, 1, a.Text(r.label));
    sheet_.At(row, 1).readOnly = true;
    Cell& value = sheet_.At(row, 2);
    value.text = OptionText(doc_, r.field);
    value.background = kEditCellBackground;
    value.control = ControlOf(a, r.field);
    ++row;
  }
  sheet_.SetText(kSportRow, 1, a.Text(kTextSport));
  sheet_.SetText(kSportRow, 2, SportTitle(a.sportIndex(), a.languageIndex()));
  sheet_.At(kSportRow, 1).readOnly = true;
  sheet_.At(kSportRow, 2).readOnly = true;
  RestoreColumnWidths();
  sheet_.SetColHidden(0, true);  // the row headers carry nothing here
}

Check GridMain::StoreCell(int row, int col, const std::string& text) {
  const std::optional<OptionField> f = FieldOfRow(row);
  if (!f || col != 2) return GridView::StoreCell(row, col, text);
  // A refusal returns before the refill, so the table stays as it was.
  if (Check c = StoreOption(doc_, *f, text)) return c;
  Refill();
  // Puts the current cell back on the edited value after the table was rebuilt.
  SetCurrentCell(row, col);
  return std::nullopt;
}

}  // namespace zelta
