#pragma once

// The tree views of the three elimination systems. GridKo draws what they share: the seed and
// club columns, the side, result and winner cells with their bracket lines, and the correction
// of a finished result through the tree. Each subclass lays out its own system's tree:
// GridEinfachKo the single elimination, GridDoppelKo the winners' and losers' brackets with the
// final, GridAlleKo the rounds of the complete elimination (all of them, or the one round given
// as shown index).

#include <vector>

#include "views/grid_view.h"

namespace zelta {

class Meldung;
class PlanKo;
class Spiel;

class GridKo : public GridView {
 public:
  explicit GridKo(Document& doc, GridClass cls = GridClass::GridKo,
                  PrintOrientation orientation = PrintOrientation::Portrait);

  // The whole tree of the shown discipline; an empty sheet when it has no elimination plan.
  void FillGrid() override;
  // The current cell shows the result of a finished match between two entries.
  bool CanEditItem() const override;
  // The result of the current cell's match corrected to the given sets (set 1 home, set 1
  // guest, ..., set 5 guest), as the result dialog hands them over: checked and moved through
  // the tree as a correction, then the tree is drawn again. A cell without such a match is
  // refused and nothing changes.
  Check CorrectItem(const int values[5][2]);

  // Where the last fill drew each side of each match; the bracket lines run between these
  // cells and the champion's.
  struct SideCell {
    const Spiel* match;
    bool home;
    int row, col;
  };
  const std::vector<SideCell>& sideCells() const { return sideCells_; }
  // The champion's cell; row -1 when the layout has none.
  int championRow() const { return championRow_; }
  int championCol() const { return championCol_; }

 protected:
  // Lays out the plan's tree; the sheet is sized 2n + 1 rows and 1 column when it is called.
  virtual void DrawTreeCells(const PlanKo&) {}
  // Ends the fill. The tree base keeps no column widths and leaves the hide toggles off; the
  // three layouts restore their class's widths, which enables the toggles.
  virtual void RestoreColumnWidths() { EnableHideToggles(false); }

  // An entry's players (bold; in parentheses while it is withdrawn and the match is open),
  // with a line at the bottom of the cell in any case.
  void DrawSide(int row, int col, const Meldung* entry, const Spiel* match);
  // Both sides of a match in one column, remembered as the match's cells.
  void DrawSides(int homeRow, int guestRow, int col, const Spiel* match);
  // The result of a finished match, from the winner's view or (winnersView false) from the
  // home side's. Between two entries the cell is read-only and carries the match, so that the
  // result can be corrected; against the bye it only shows the text.
  void DrawResult(int row, int col, Spiel* match, bool winnersView = true);
  // The champion: the final's winner in bold, "Bye" when it has none; a bottom line in any
  // case.
  void DrawWinner(int row, int col, const Spiel* match);
  // Seeds of the first round's sides in column 0, rows 4i + 2 (home) and 4i + 4 (guest).
  void DrawSeedColumn(const PlanKo& plan);
  // The clubs of the first round's sides in column 1, when the tournament has two clubs or more.
  void DrawClubColumn(const PlanKo& plan);
  // The single-elimination layout (also a double-elimination tree of two places, which has
  // nothing but its final).
  void DrawSingleTree(const PlanKo& plan);

  // Match m of round r; none when the plan has no such match.
  static Spiel* MatchAt(const PlanKo& plan, int r, int m);

 private:
  std::vector<SideCell> sideCells_;
  int championRow_ = -1;
  int championCol_ = -1;
};

class GridEinfachKo : public GridKo {
 public:
  explicit GridEinfachKo(Document& doc);

 protected:
  void DrawTreeCells(const PlanKo& plan) override;
  void RestoreColumnWidths() override { GridView::RestoreColumnWidths(); }
};

class GridDoppelKo : public GridKo {
 public:
  explicit GridDoppelKo(Document& doc);

 protected:
  void DrawTreeCells(const PlanKo& plan) override;
  void RestoreColumnWidths() override { GridView::RestoreColumnWidths(); }
};

// Shown index 0: every round side by side; k >= 1: round k only.
class GridAlleKo : public GridKo {
 public:
  explicit GridAlleKo(Document& doc);

 protected:
  void DrawTreeCells(const PlanKo& plan) override;
  void RestoreColumnWidths() override { GridView::RestoreColumnWidths(); }

 private:
  void DrawRound(const PlanKo& plan, int r, int col);
};

}  // namespace zelta
