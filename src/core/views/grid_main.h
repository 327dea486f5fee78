#pragma once

// The options table: the tournament name and the program's settings, one row each, edited in
// place; the current sport below them.

#include <optional>
#include <string>

#include "model/options_table.h"
#include "views/grid_view.h"

namespace zelta {

class GridMain : public GridView {
 public:
  static constexpr int kRows = 9;
  static constexpr int kSportRow = 9;
  // Control numbers of the value cells.
  static constexpr int kControlName = 13;
  static constexpr int kControlCombo = 15;
  static constexpr int kControlSpin = 16;

  explicit GridMain(Document& doc);

  void FillGrid() override;
  // The value cell of rows 1 to 8 takes the typed or chosen text; the table is filled again
  // so that the cell shows what was stored (after a language change, every label too). The
  // desktop program relabels its tree after the name or language row and restarts its save
  // reminder after the save-interval row.
  Check StoreCell(int row, int col, const std::string& text) override;

  // The setting a row stands for; none for the sport row and rows outside 1..8.
  static std::optional<OptionField> FieldOfRow(int row);
};

}  // namespace zelta
