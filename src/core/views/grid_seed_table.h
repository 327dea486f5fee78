#pragma once

// The table of seed and bye positions of an elimination tree, as the Options menu shows it for
// a number of entries the user gives: one row per position (position 1 at the top), the seed
// number in column 1 and the bye number in column 2, a 0 shown as an empty cell. The cells may
// be edited; Accept checks them as the dialog's OK does. The draw never reads the table back:
// it always builds its own from the sport's rule.

#include <optional>

#include "systems/plan_ko.h"
#include "views/grid_view.h"

namespace zelta {

class GridSetzFreilos : public GridView {
 public:
  static constexpr int kMinEntries = 4;
  static constexpr int kMaxEntries = 16384;

  explicit GridSetzFreilos(Document& doc);

  // Shows the table for `entries` entries; refused outside 4..16384, nothing shown then.
  Check ShowEntries(int entries);
  // The tree size for a number of entries: the smallest power of two not below it, at least 4.
  static int TreeSizeFor(int entries);

  // The table of the tree for `shownIndex` entries; an empty sheet when that number lies
  // outside 4..16384.
  void FillGrid() override;
  // A number typed into a seed or bye cell: empty or an integer (range checks come with
  // Accept). Anything else is refused with "Please enter a number".
  Check StoreCell(int row, int col, const std::string& text) override;
  // The OK of the dialog: the cells read back as integers (empty = 0) and checked row by row
  // (kMsgIllegalSeed for a seed outside 0..n, kMsgIllegalBye for a bye outside 0..n or a bye number
  // repeated further down). Accepted values replace the table's.
  Check Accept();

  // The table shown, with what Accept took over; none before a fill of a valid size.
  const std::optional<SetzFreilosTabelle>& table() const { return table_; }

 private:
  std::optional<SetzFreilosTabelle> table_;
};

}  // namespace zelta
