#pragma once

// The ranking of a discipline: the places of every finished group or placed pool in blocks,
// the places of an elimination, or the full Swiss and round-system standings with score,
// Buchholz numbers, won and lost matches, games and points, byes and withdrawals.

#include <vector>

#include "views/grid_view.h"

namespace zelta {

class Meldung;
class Rangliste;

class GridRang : public GridView {
 public:
  explicit GridRang(Document& doc);

  // Shows the ranking of `shownDiszi` (`shownIndex` is not used). Showing a Swiss or
  // round-system ranking writes the ranks to the entries' places, as every computation of it.
  void FillGrid() override;

 private:
  void FillBlocks(bool pools);
  void FillElimination();
  void FillSwiss();
  void NothingToShow();
  // One row of a block or list: "n." in the header column, the name in bold, the clubs.
  void PutEntry(int row, int position, Meldung* entry);
  bool ShowClubs() const;
};

}  // namespace zelta
