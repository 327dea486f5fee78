/*
 * Keeps a table as one row-major vector of cells, with hidden flags, column widths and covered
 * ranges stored beside it. SetSize alone changes the counts and brings all of these into line with
 * them, so the accessors can check an index against the counts and then read the vectors directly.
 * Cover admits just ranges that lie apart from those already held, which lets a lookup stop at its
 * first hit.
 */
#include "views/sheet.h"

#include <algorithm>
#include <utility>

namespace zelta {

CellControl CellControl::Edit(int number) {
  CellControl c;
  c.kind = Kind::Edit;
  c.number = number;
  return c;
}

CellControl CellControl::DropDown(int number, std::vector<std::string> choices) {
  CellControl c;
  c.kind = Kind::DropDown;
  c.number = number;
  c.choices = std::move(choices);
  return c;
}

CellControl CellControl::Spin(int number, int minimum, int maximum) {
  CellControl c;
  c.kind = Kind::Spin;
  c.number = number;
  // Bounds given in the wrong order are swapped: Spin(1, 9, 3) yields 3 to 9.
  c.minimum = std::min(minimum, maximum);
  c.maximum = std::max(minimum, maximum);
  return c;
}

CellControl CellControl::Masked(int number, std::string mask) {
  CellControl c;
  c.kind = Kind::Masked;
  c.number = number;
  c.mask = std::move(mask);
  return c;
}

Sheet::Sheet(int rowCount, int colCount) {
  SetSize(rowCount, colCount);
}

void Sheet::SetSize(int rowCount, int colCount) {
  rowCount = std::max(rowCount, 0);
  colCount = std::max(colCount, 0);
  std::vector<Cell> cells(static_cast<std::size_t>(rowCount + 1) * (colCount + 1));
  const int keepRows = std::min(rowCount, rowCount_);
  const int keepCols = std::min(colCount, colCount_);
  // The constructor arrives here with no cells yet; without this test the loop would read cell (0,
  // 0) from an empty vector.
  if (!cells_.empty()) {
    for (int r = 0; r <= keepRows; ++r)
      for (int c = 0; c <= keepCols; ++c)
        cells[r * (colCount + 1) + c] = std::move(cells_[Index(r, c)]);
  }
  // The counts may change only after the move, because Index needs the old column count to find
  // the source: going from 3 to 5 columns, cell (1, 2) moves from 1 * 4 + 2 = 6 to 1 * 6 + 2 = 8.
  cells_ = std::move(cells);
  rowCount_ = rowCount;
  colCount_ = colCount;
  hiddenRows_.resize(rowCount + 1, false);
  hiddenCols_.resize(colCount + 1, false);
  colWidths_.resize(colCount + 1, 0);
  std::erase_if(covered_,
                [&](const CellRange& r) { return r.bottom > rowCount || r.right > colCount; });
}

const Cell& Sheet::At(int row, int col) const {
  static const Cell kEmpty;
  if (!IsValid(row, col)) return kEmpty;
  return cells_[Index(row, col)];
}

Cell& Sheet::At(int row, int col) {
  static Cell scratch;
  if (!IsValid(row, col)) {
    // Reset on each bad access, so what an earlier caller wrote here is not read back later.
    scratch = Cell{};
    return scratch;
  }
  return cells_[Index(row, col)];
}

void Sheet::SetAllEnabled(bool enabled) {
  for (Cell& c : cells_)
    c.enabled = enabled;
}

void Sheet::SetText(int row, int col, std::string text) {
  if (IsValid(row, col)) cells_[Index(row, col)].text = std::move(text);
}

RecordRef Sheet::ItemAt(int row, int col) const {
  return IsValid(row, col) ? cells_[Index(row, col)].record : RecordRef{};
}

bool Sheet::Cover(const CellRange& range) {
  if (range.top < 0 || range.left < 0 || range.bottom > rowCount_ || range.right > colCount_)
    return false;
  if (range.top > range.bottom || range.left > range.right) return false;
  if (range.top == range.bottom && range.left == range.right) return false;
  for (const CellRange& r : covered_) {
    // Corners are inclusive, so rows 1 to 2 and 3 to 4 are apart, while rows 1 to 2 and 2 to 3
    // collide if their columns do too.
    const bool apart = range.bottom < r.top || r.bottom < range.top || range.right < r.left ||
                       r.right < range.left;
    if (!apart) return false;
  }
  covered_.push_back(range);
  return true;
}

void Sheet::Uncover(int row, int col) {
  // Any cell of the range will do, not just its top-left one.
  std::erase_if(covered_, [&](const CellRange& r) { return r.Contains(row, col); });
}

const CellRange* Sheet::CoveringRange(int row, int col) const {
  for (const CellRange& r : covered_)
    if (r.Contains(row, col)) return &r;
  return nullptr;
}

bool Sheet::IsHiddenByCover(int row, int col) const {
  const CellRange* r = CoveringRange(row, col);
  return r && (r->top != row || r->left != col);
}

bool Sheet::RowHidden(int row) const {
  return row >= 0 && row <= rowCount_ && hiddenRows_[row];
}

void Sheet::SetRowHidden(int row, bool hidden) {
  if (row >= 0 && row <= rowCount_) hiddenRows_[row] = hidden;
}

bool Sheet::ColHidden(int col) const {
  return col >= 0 && col <= colCount_ && hiddenCols_[col];
}

void Sheet::SetColHidden(int col, bool hidden) {
  if (col >= 0 && col <= colCount_) hiddenCols_[col] = hidden;
}

int Sheet::ColWidth(int col) const {
  return col >= 0 && col <= colCount_ ? colWidths_[col] : 0;
}

void Sheet::SetColWidth(int col, int width) {
  if (col >= 0 && col <= colCount_) colWidths_[col] = std::max(width, 0);
}

}  // namespace zelta
