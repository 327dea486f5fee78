// views/: every table the program shows (sheets built from the tournament, their in-cell
// stores), the view factory and the navigation tree.
//
// The base of every table view: a view builds its Sheet from the tournament in FillGrid, and
// answers the commands every table has (edit and delete of the current cell's record, the
// row-0 and column toggles, font size, the exports). The desktop program renders the sheet and
// hands typed text back through StoreCell; zelta-cli builds the same views headless.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "app/check.h"
#include "output/export.h"
#include "views/sheet.h"

namespace zelta {

class Diszi;
class Document;
class TurnierApp;

// Light yellow: the background of every cell that takes typed input, in every view.
inline constexpr std::uint32_t kEditCellBackground = 0xFFFFA4;

// The view classes that remember their column widths, and the others. Used as the key of the
// per-class width memory.
enum class GridClass {
  GridView,
  GridMain,
  GridDiszi,
  GridClub,
  GridSpieler,
  GridMeldung,
  GridSpiel,
  GridKo,
  GridEinfachKo,
  GridDoppelKo,
  GridAlleKo,
  GridGruppe,
  GridPool,
  GridSchweiz,
  GridRang,
  GridFee,
  GridDisziFee,
  GridSpielerFee,
  Count
};

// The widths a class saved when its last view went away; a column count of -1 matches nothing.
struct ColumnWidthMemory {
  static constexpr int kColumns = 100;
  static constexpr int kFit = -1;  // a shown column the view had fitted to its contents
  int colCount = -1;
  std::array<int, kColumns> widths{};
};

// What all views share for the lifetime of the program and never write to the settings: the
// font size and each class's column widths.
class GridState {
 public:
  static constexpr int kMinFontSize = 6;
  static constexpr int kMaxFontSize = 30;
  static constexpr int kStartFontSize = 8;

  int fontSize() const { return fontSize_; }
  bool CanEnlarge() const { return fontSize_ < kMaxFontSize; }
  bool CanReduce() const { return fontSize_ > kMinFontSize; }
  void Enlarge();
  void Reduce();

  // Whether the class keeps widths at all (GridKo, GridFee and the plain view do not).
  static bool RemembersWidths(GridClass c);
  ColumnWidthMemory& Widths(GridClass c) { return widths_[static_cast<int>(c)]; }

  // The average character width of the table's font in the units of the column widths; the
  // desktop program sets it from its font. A saved width below it counts as a hidden column.
  int averageCharWidth = 7;

 private:
  int fontSize_ = kStartFontSize;
  std::array<ColumnWidthMemory, static_cast<int>(GridClass::Count)> widths_{};
};

enum class PrintOrientation { Portrait = 1, Landscape = 2 };

class GridView {
 public:
  static constexpr int kHideToggles = 12;  // flag 0: row 0; flags 1..11: columns 0..10

  GridView(Document& doc, GridClass cls = GridClass::GridView, bool printFrame = true,
           PrintOrientation orientation = PrintOrientation::Portrait);
  virtual ~GridView();
  GridView(const GridView&) = delete;
  GridView& operator=(const GridView&) = delete;

  // Rebuilds the whole sheet from the tournament. Views that remember widths end it with
  // RestoreColumnWidths.
  virtual void FillGrid() {}
  virtual void DeleteItem() {}
  virtual bool CanDeleteItem() const { return false; }
  virtual void EditItem() {}
  virtual bool CanEditItem() const { return false; }

  // The text typed or chosen in the control of cell (row, col), handed over when the editor
  // closes. A refusal carries the message to show; the editor stays open and nothing changed.
  // After a store the view has refilled itself where the contents changed. The base refuses:
  // a cell without a control of this view cannot be edited.
  virtual Check StoreCell(int row, int col, const std::string& text);

  // Whether (row, col) may become the current cell: inside the sheet, not hidden under a
  // covered range, and enabled.
  virtual bool MayBecomeCurrent(int row, int col) const;
  // Makes (row, col) current; when it may not become current, the first column of the row
  // that may, else the cell is kept as asked. Rows outside the sheet are refused.
  virtual bool SetCurrentCell(int row, int col);
  int currentRow() const { return currentRow_; }
  int currentCol() const { return currentCol_; }
  // The first row (from 0) whose column 1 may become current.
  void GotoFirstRow();

  void ShowDiszi(Diszi* diszi, int index);
  void ShowObject(RecordRef record);
  void Refill();

  RecordRef SelectedItem() const { return ItemAt(currentRow_, currentCol_); }
  RecordRef ItemAt(int row, int col) const { return sheet_.ItemAt(row, col); }

  // Row-0 and column toggles.
  void EnableHideToggles(bool enable);
  bool HideToggle(int flag) const;
  bool CanToggleRow0() const { return HideToggle(0); }
  bool CanToggleColumn(int n) const;
  void ToggleRow0();
  // Shows a hidden column (with a fitting width when its width is below a character), hides a
  // shown one.
  void ToggleColumn(int n);

  // Print, preview and the two exports need a row below the header.
  bool HasRows() const { return sheet_.rowCount() >= 1; }

  // The width memory of the view's class: saved when the view goes away, restored at the end
  // of FillGrid. Width 0 in the sheet means "fit the contents"; a hidden column is saved as 0
  // and comes back hidden.
  void SaveColumnWidths();
  void RestoreColumnWidths();

  std::string ExportText() const;
  HtmlExport ExportHtml(const ExportSettings& settings) const;

  const Sheet& sheet() const { return sheet_; }
  // The desktop program writes the widths the user gave back into the sheet.
  Sheet& sheet() { return sheet_; }
  const std::string& title() const { return sheet_.title; }
  GridClass gridClass() const { return class_; }
  bool printFrame() const { return printFrame_; }
  PrintOrientation printOrientation() const { return orientation_; }

  TurnierApp& app() const;
  GridState& state() const { return *state_; }
  // Makes the view use the state all views of the program share (the desktop program's);
  // until then it keeps one of its own. Set it before the first fill.
  void ShareState(GridState& programState) { state_ = &programState; }

  Diszi* shownDiszi = nullptr;
  int shownIndex = 0;
  RecordRef shownObject;

 protected:
  // The usual start of a fill: cell (0,0) current, the title, the size; every cell empty.
  void StartFill(std::string title, int rowCount, int colCount);
  // For views that offer the column toggles only (the fee lists).
  void DisableRow0Toggle() { hideToggle_[0] = false; }

  Document& doc_;
  GridState ownState_;
  GridState* state_ = &ownState_;
  Sheet sheet_;

 private:
  GridClass class_;
  bool printFrame_;
  PrintOrientation orientation_;
  int currentRow_ = 0;
  int currentCol_ = 0;
  std::array<bool, kHideToggles> hideToggle_{};
};

}  // namespace zelta
