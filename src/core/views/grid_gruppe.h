#pragma once

// One round-robin group as a cross table: every entry against every other, each match's
// position in the group's order, its running frame or its result, the sums of matches, sets and
// points, and once the group is complete the ranks. Finished results are corrected here.

#include "views/grid_view.h"

namespace zelta {

class PlanMitGruppen;
class RundeMitMeldung;
class Spiel;

class GridGruppe : public GridView {
 public:
  static constexpr int kNameCol = 1;
  static constexpr int kClubCol = 2;

  explicit GridGruppe(Document& doc);

  // Shows the group at `shownIndex` (from 0) of the round-robin discipline `shownDiszi`.
  void FillGrid() override;
  // A finished match in the current cell.
  bool CanEditItem() const override;
  // The result dialog belongs to the desktop program, which hands its values to CorrectItem.

  // The result dialog's values for the match of the current cell: checked and stored as a
  // correction; the table is rebuilt and the current cell kept. kMsgSelectFinishedInTable when the
  // current cell holds no finished match; the correction's own refusals otherwise.
  Check CorrectItem(const int values[5][2]);

  // The match of the current cell when it may be corrected.
  Spiel* EditableMatch() const;

  // Columns of the last fill (0 before the first): N + 3 .. N + 6.
  int matchCol() const { return matchCol_; }
  int gameCol() const { return gameCol_; }
  int pointsCol() const { return pointsCol_; }
  int rankCol() const { return rankCol_; }

 private:
  RundeMitMeldung* ShownGroup() const;

  int matchCol_ = 0;
  int gameCol_ = 0;
  int pointsCol_ = 0;
  int rankCol_ = 0;
};

}  // namespace zelta
