// The grid dialog: a centred title over one of the program's tables, OK and Cancel. It shows
// the seed and bye table, the match order of the round-robin groups and the court status.
#pragma once

#include <functional>

#include "dialogs/dialog_support.h"

class QLabel;
class QTimer;

namespace zelta {

class Document;
class GridState;
class GridView;
class SheetTable;

class GridDialog : public CheckedDialog {
  Q_OBJECT

 public:
  // Shows `view` (already filled; it must outlive the dialog) under its title.
  GridDialog(GridView& view, int languageIndex, QWidget* parent = nullptr);

  // The check behind OK, after an open cell editor has handed over its text: a refusal is
  // shown and the dialog stays open with the values typed. None lets every OK close.
  std::function<Check()> check;

  // Builds the view anew from the tournament and shows it, keeping the current cell.
  void Refresh();
  // Refreshes every `ms` milliseconds while the dialog is open (the timer is "refreshTimer").
  void RefreshEvery(int ms);

  SheetTable* table() const { return table_; }
  QLabel* title() const { return title_; }

  QSize sizeHint() const override;

 protected:
  Check CheckInput() override;

 private:
  // The width the table needs for its shown columns and, where it will scroll, a scroll bar.
  int TableWidth() const;
  // A table narrower than the title or the buttons stands centred between them, as wide as its
  // columns; a wider one takes the dialog's width.
  void FitTableWidth();

  GridView& view_;
  QLabel* title_;
  SheetTable* table_;
  QTimer* refresh_ = nullptr;
};

// The commands shown in the grid dialog; `state` gives the tables' font size.
// Seed Positions: asks the number of entries (4..16384) and shows the seed and bye table of its
// tree; OK checks the typed cells. The draw never reads the table.
void ShowSeedTable(QWidget* parent, Document& doc, GridState& state);
// Match Order: asks the group size (2..99) and edits its order; OK writes a valid order to the
// profile, Cancel writes nothing.
void EditMatchOrder(QWidget* parent, Document& doc, GridState& state);
// Courts: every court with the ones in use marked, kept up to date while the window is open.
void ShowCourts(QWidget* parent, Document& doc, GridState& state);

}  // namespace zelta
