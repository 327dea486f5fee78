/*
 * Keeps a table's sheet, its current cell and its toggles in step, and carries column widths from
 * one view of a class to the next. Refill switches the toggles off and calls the virtual FillGrid;
 * RestoreColumnWidths, run once the new sheet has its size, sets them again. The destructor writes
 * the widths into the GridState that state_ points to, so a shared state must outlive its views.
 * The exports read the sheet as it stands.
 */
#include "views/grid_view.h"

#include <algorithm>

#include "app/text_ids.h"
#include "model/document.h"
#include "model/turnier_app.h"

namespace zelta {

void GridState::Enlarge() {
  if (CanEnlarge()) ++fontSize_;
}

void GridState::Reduce() {
  if (CanReduce()) --fontSize_;
}

bool GridState::RemembersWidths(GridClass c) {
  switch (c) {
    case GridClass::GridView:
    case GridClass::GridKo:
    case GridClass::GridFee:
    case GridClass::Count:
      return false;
    default:
      return true;
  }
}

GridView::GridView(Document& doc, GridClass cls, bool printFrame, PrintOrientation orientation)
    : doc_(doc), class_(cls), printFrame_(printFrame), orientation_(orientation) {}

GridView::~GridView() {
  SaveColumnWidths();
}

TurnierApp& GridView::app() const {
  return doc_.app;
}

Check GridView::StoreCell(int, int, const std::string&) {
  return Refuse(kMsgCellReadOnly);
}

bool GridView::MayBecomeCurrent(int row, int col) const {
  return sheet_.IsValid(row, col) && !sheet_.IsHiddenByCover(row, col) &&
         sheet_.At(row, col).enabled;
}

bool GridView::SetCurrentCell(int row, int col) {
  if (row < 0 || row > sheet_.rowCount()) return false;
  if (!MayBecomeCurrent(row, col)) {
    // The scan starts at column 0 and takes the first cell that qualifies. If the row has none,
    // col is only clamped to 0..colCount below, so the current cell can be a disabled one.
    for (int c = 0; c <= sheet_.colCount(); ++c) {
      if (MayBecomeCurrent(row, c)) {
        col = c;
        break;
      }
    }
  }
  currentRow_ = row;
  currentCol_ = std::clamp(col, 0, sheet_.colCount());
  return true;
}

void GridView::GotoFirstRow() {
  for (int row = 0; row <= sheet_.rowCount(); ++row) {
    if (MayBecomeCurrent(row, 1)) {
      SetCurrentCell(row, 1);
      return;
    }
  }
}

void GridView::ShowDiszi(Diszi* diszi, int index) {
  shownDiszi = diszi;
  shownIndex = index;
  Refill();
}

void GridView::ShowObject(RecordRef record) {
  shownObject = record;
  Refill();
}

void GridView::Refill() {
  EnableHideToggles(false);
  FillGrid();
}

void GridView::StartFill(std::string title, int rowCount, int colCount) {
  sheet_ = Sheet(rowCount, colCount);
  sheet_.title = std::move(title);
  currentRow_ = 0;
  currentCol_ = 0;
}

void GridView::EnableHideToggles(bool enable) {
  hideToggle_.fill(false);
  if (!enable) return;
  hideToggle_[0] = sheet_.rowCount() > 1;
  // Column n uses flag n + 1: a sheet with colCount 4 sets flags 1 to 5 for columns 0 to 4. The
  // cap of 10 keeps the last index at 11, inside the array of 12.
  const int n = std::min(sheet_.colCount(), 10);
  if (n >= 2)
    for (int flag = 1; flag <= n + 1; ++flag)
      hideToggle_[flag] = true;
}

bool GridView::HideToggle(int flag) const {
  return flag >= 0 && flag < kHideToggles && hideToggle_[flag];
}

bool GridView::CanToggleColumn(int n) const {
  return n >= 0 && n <= 10 && n <= sheet_.colCount() && HideToggle(n + 1);
}

void GridView::ToggleRow0() {
  if (!CanToggleRow0()) return;
  sheet_.SetRowHidden(0, !sheet_.RowHidden(0));
}

void GridView::ToggleColumn(int n) {
  if (!CanToggleColumn(n)) return;
  const bool show = sheet_.ColHidden(n);
  sheet_.SetColHidden(n, !show);
  // A positive width below one character would be saved as it is and come back hidden at the next
  // restore, so it becomes 0 and the column is fitted.
  if (show && sheet_.ColWidth(n) < state_->averageCharWidth) sheet_.SetColWidth(n, 0);
}

void GridView::SaveColumnWidths() {
  if (!GridState::RemembersWidths(class_)) return;
  ColumnWidthMemory& memory = state_->Widths(class_);
  memory.colCount = sheet_.colCount();
  memory.widths.fill(0);
  const int last = std::min(sheet_.colCount(), ColumnWidthMemory::kColumns - 1);
  for (int c = 0; c <= last; ++c) {
    const int width = sheet_.ColWidth(c);
    memory.widths[c] = sheet_.ColHidden(c) ? 0 : (width > 0 ? width : ColumnWidthMemory::kFit);
  }
}

void GridView::RestoreColumnWidths() {
  const ColumnWidthMemory* memory =
      GridState::RemembersWidths(class_) ? &state_->Widths(class_) : nullptr;
  const bool same = memory && memory->colCount == sheet_.colCount();
  for (int c = 0; c <= sheet_.colCount(); ++c) {
    const int saved =
        same && c < ColumnWidthMemory::kColumns ? memory->widths[c] : ColumnWidthMemory::kFit;
    // kFit is -1 and therefore also below averageCharWidth, so it must be tested before the hidden
    // case. With an average of 7, a saved 120 comes back as 120, while 0 or 5 comes back hidden.
    if (saved == ColumnWidthMemory::kFit) {
      sheet_.SetColWidth(c, 0);
      sheet_.SetColHidden(c, false);
    } else if (saved < state_->averageCharWidth) {
      sheet_.SetColWidth(c, 0);
      sheet_.SetColHidden(c, true);
    } else {
      sheet_.SetColWidth(c, saved);
      sheet_.SetColHidden(c, false);
    }
  }
  EnableHideToggles(true);
}

std::string GridView::ExportText() const {
  return zelta::ExportText(sheet_);
}

HtmlExport GridView::ExportHtml(const ExportSettings& settings) const {
  return zelta::ExportHtml(sheet_, settings);
}

}  // namespace zelta
