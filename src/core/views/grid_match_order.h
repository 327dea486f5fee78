#pragma once

// The match order of a round-robin group as the Options menu edits it: one row per round, the
// number of entry 1's opponent in a spin cell. Accept checks the whole order as the dialog's OK
// does and, when it is valid, writes it to the profile.

#include <string>

#include "play/spielreihenfolge.h"
#include "views/grid_view.h"

namespace zelta {

class GridSpielreihenfolge : public GridView {
 public:
  // Shows `order`, which must outlive the view.
  GridSpielreihenfolge(Document& doc, Spielreihenfolge& order);

  void FillGrid() override;
  // A number typed into an opponent cell: a whole number within the cell's bounds (2 or, for
  // an odd size, 0 for the bye, up to the size), refused with kMsgWholeNumber naming them.
  Check StoreCell(int row, int col, const std::string& text) override;
  // The dialog's OK: kMsgInvalidOpponent with the first bad round, or the order is taken and
  // written.
  Check Accept();

 private:
  Spielreihenfolge& order_;
  MatchOrderForm form_;
};

}  // namespace zelta
