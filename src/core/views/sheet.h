#pragma once

// A Sheet is the plain table every view builds: the cells of one grid with their texts,
// styles, in-cell controls and the records they stand for, plus the view state (hidden rows
// and columns, column widths) and the title. Rows run 0..rowCount and columns 0..colCount:
// row 0 is the header row and column 0 the header column, neither counted in the counts.

#include <cstdint>
#include <string>
#include <vector>

namespace zelta {

class Spiel;
class Meldung;
class Spieler;
class Verein;
class Diszi;

// The record a cell carries: a pointer tagged with its kind. The sheet does not own it.
class RecordRef {
 public:
  enum class Kind { None, Match, Entry, Player, Club, Discipline };

  RecordRef() = default;
  RecordRef(Spiel* s) : kind_(s ? Kind::Match : Kind::None), ptr_(s) {}
  RecordRef(Meldung* m) : kind_(m ? Kind::Entry : Kind::None), ptr_(m) {}
  RecordRef(Spieler* p) : kind_(p ? Kind::Player : Kind::None), ptr_(p) {}
  RecordRef(Verein* v) : kind_(v ? Kind::Club : Kind::None), ptr_(v) {}
  RecordRef(Diszi* d) : kind_(d ? Kind::Discipline : Kind::None), ptr_(d) {}

  Kind kind() const { return kind_; }
  bool empty() const { return kind_ == Kind::None; }
  explicit operator bool() const { return !empty(); }

  Spiel* match() const { return As<Spiel>(Kind::Match); }
  Meldung* entry() const { return As<Meldung>(Kind::Entry); }
  Spieler* player() const { return As<Spieler>(Kind::Player); }
  Verein* club() const { return As<Verein>(Kind::Club); }
  Diszi* discipline() const { return As<Diszi>(Kind::Discipline); }

  friend bool operator==(const RecordRef& a, const RecordRef& b) {
    return a.kind_ == b.kind_ && a.ptr_ == b.ptr_;
  }

 private:
  template <typename T>
  T* As(Kind k) const {
    return kind_ == k ? static_cast<T*>(ptr_) : nullptr;
  }

  Kind kind_ = Kind::None;
  void* ptr_ = nullptr;
};

enum class Align { Left, Center, Right };

// The in-cell control a cell names. Plain cells have none: they show their text only.
struct CellControl {
  enum class Kind { None, Edit, DropDown, Spin, Masked };

  Kind kind = Kind::None;
  int number = 0;                    // the view's control number (court, result, club, ...)
  std::vector<std::string> choices;  // DropDown: the list, in order
  int minimum = 0;                   // Spin: bounds
  int maximum = 0;
  std::string mask;  // Masked: the edit mask

  static CellControl Edit(int number);
  static CellControl DropDown(int number, std::vector<std::string> choices);
  static CellControl Spin(int number, int minimum, int maximum);
  static CellControl Masked(int number, std::string mask);
};

struct Borders {
  bool top = false;
  bool bottom = false;
  bool left = false;
  bool right = false;
};

struct Cell {
  std::string text;  // as shown; a drop-down cell holds its shown choice
  bool bold = false;
  bool underline = false;
  Align align = Align::Left;
  std::uint32_t background = 0xFFFFFF;  // 0xRRGGBB
  Borders borders;
  bool enabled = true;
  bool readOnly = false;
  CellControl control;
  RecordRef record;
};

// A rectangle of cells, both corners inclusive.
struct CellRange {
  int top = 0;
  int left = 0;
  int bottom = 0;
  int right = 0;

  bool Contains(int row, int col) const {
    return row >= top && row <= bottom && col >= left && col <= right;
  }
  friend bool operator==(const CellRange&, const CellRange&) = default;
};

class Sheet {
 public:
  Sheet() : Sheet(0, 0) {}
  Sheet(int rowCount, int colCount);

  int rowCount() const { return rowCount_; }
  int colCount() const { return colCount_; }
  // Resizes to rows 0..rowCount and columns 0..colCount; kept cells keep their contents,
  // covered ranges reaching outside are dropped. Negative counts are taken as 0.
  void SetSize(int rowCount, int colCount);

  bool IsValid(int row, int col) const {
    return row >= 0 && row <= rowCount_ && col >= 0 && col <= colCount_;
  }
  // Out-of-range access reads an empty default cell; writes to it are discarded.
  const Cell& At(int row, int col) const;
  Cell& At(int row, int col);

  // Marks every cell enabled or not; a list that is not edited in place disables all cells and
  // enables those that may become current.
  void SetAllEnabled(bool enabled);

  // Convenience for the usual fill.
  void SetText(int row, int col, std::string text);
  const std::string& Text(int row, int col) const { return At(row, col).text; }
  // The record of a cell, or none outside the sheet.
  RecordRef ItemAt(int row, int col) const;

  // Covered ranges: a range shows as one cell, the top-left one. Ranges outside the sheet,
  // of a single cell, or overlapping an existing range are refused (returns false).
  bool Cover(const CellRange& range);
  void Uncover(int row, int col);
  const std::vector<CellRange>& covered() const { return covered_; }
  // The covered range the cell belongs to, if any.
  const CellRange* CoveringRange(int row, int col) const;
  // Whether the cell lies inside a covered range without being its top-left cell.
  bool IsHiddenByCover(int row, int col) const;

  // View state.
  bool RowHidden(int row) const;
  void SetRowHidden(int row, bool hidden);
  bool ColHidden(int col) const;
  void SetColHidden(int col, bool hidden);
  int ColWidth(int col) const;  // 0: not set, the view fits the contents
  void SetColWidth(int col, int width);

  std::string title;

 private:
  int Index(int row, int col) const { return row * (colCount_ + 1) + col; }

  int rowCount_ = 0;
  int colCount_ = 0;
  std::vector<Cell> cells_;
  std::vector<CellRange> covered_;
  std::vector<bool> hiddenRows_;
  std::vector<bool> hiddenCols_;
  std::vector<int> colWidths_;
};

}  // namespace zelta
