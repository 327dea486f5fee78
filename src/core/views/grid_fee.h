#pragma once

// The entry-fee lists: what each club owes, broken down by discipline or by player. The fee of
// an entry is shared equally among its players and each club pays its own players' shares.
// Both lists are read-only and show the tournament as it is at their fill (Refill).

#include <cstdint>

#include "views/grid_view.h"

namespace zelta {

// The look of a club row: that of the header row.
inline constexpr std::uint32_t kFeeClubRowBackground = 0xC0C0C0;

class GridFee : public GridView {
 protected:
  GridFee(Document& doc, GridClass cls);
  // Rebuilds the list: one header-looking row per club with its sum, below it one row per
  // paid discipline (byPlayer false) or per player with paid entries (byPlayer true); the
  // grand total in the header row.
  void FillFees(bool byPlayer);
};

class GridDisziFee : public GridFee {
 public:
  explicit GridDisziFee(Document& doc);
  void FillGrid() override { FillFees(false); }
};

class GridSpielerFee : public GridFee {
 public:
  explicit GridSpielerFee(Document& doc);
  void FillGrid() override { FillFees(true); }
};

// A discipline's fee share per player (entry fee / players per entry, single precision); only
// shares above 0 count.
float FeeShare(const Diszi& discipline);

}  // namespace zelta
