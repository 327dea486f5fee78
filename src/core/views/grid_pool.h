#pragma once

// One pool drawn as its small bracket: the four first-round slots, the winners' match on the
// right (place 1), the losers' match on the left (place 4) and the barrage below (places 2
// and 3), each with its sides, winner and result. Finished results are corrected here.

#include "views/grid_view.h"

namespace zelta {

class Meldung;
class RundePool;
class Spiel;

class GridPool : public GridView {
 public:
  static constexpr int kRows = 13;
  static constexpr int kCols = 8;

  explicit GridPool(Document& doc);

  // Shows the pool at `shownIndex` (from 0) of the poule or Mele discipline `shownDiszi`.
  void FillGrid() override;
  // A finished match between two entries in the current cell (a result cell).
  bool CanEditItem() const override;

  // The result dialog's values for the match of the current cell, stored as a correction; a
  // new winner moves on through the bracket. The table is rebuilt and the current cell kept.
  // kMsgSelectFinishedInTable when the current cell holds no finished match; the correction's
  // refusals otherwise.
  Check CorrectItem(const int values[5][2]);

  Spiel* EditableMatch() const;

  // Where the bracket stands: the row of first-round slot 1..4, and for match 0..4 the cells
  // of its home side, guest side, winner and result (row, column). Matches 0 and 1 show their
  // sides in the slots and their winners as the sides of match 2.
  static int SlotRow(int slot) { return 2 * slot; }
  struct MatchCells {
    int homeRow, homeCol, guestRow, guestCol, winnerRow, winnerCol, resultRow, resultCol;
  };
  static MatchCells CellsOf(int position);

 private:
  RundePool* ShownPool() const;
  // A side of the bracket: its player lines, bold, underlined by a border.
  void PutSide(int row, int col, const Meldung* side);
  // The lines between the underlines, drawn as in the trees.
  void DrawLines();
};

}  // namespace zelta
