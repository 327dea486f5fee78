#pragma once

// The settings table of one discipline: a row per setting the discipline has, edited in place
// while the setting may change, plus its number of entries and its state.

#include <optional>
#include <string>
#include <vector>

#include "model/diszi_settings.h"
#include "views/grid_view.h"

namespace zelta {

class GridDiszi : public GridView {
 public:
  // Control numbers of the value cells.
  static constexpr int kControlName = 17;
  static constexpr int kControlSpin = 18;
  static constexpr int kControlCombo = 19;
  static constexpr int kControlFee = 20;

  // Pointed at its discipline with ShowDiszi(diszi, 0); without one the table is empty.
  explicit GridDiszi(Document& doc);

  void FillGrid() override;
  // The value cell of a setting row takes the typed or chosen text through the discipline's
  // setters; the table is filled again (a new tournament system brings its own rows) and the
  // cell shows what was stored. The desktop program relabels the discipline's tree items after
  // a changed name.
  Check StoreCell(int row, int col, const std::string& text) override;

  // The setting a row stands for; none for the header, the entries and the state rows.
  std::optional<DisziField> FieldOfRow(int row) const;
  // The row of a setting; 0 when the discipline has no such row.
  int RowOf(DisziField f) const;

 private:
  std::vector<std::optional<DisziField>> rows_;  // index = row
};

}  // namespace zelta
