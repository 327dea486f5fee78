#pragma once

// One round of a Swiss ladder or round-system discipline: a row per match with the sides and
// one cell per set, then a row per entry sitting the round out with its bye score. The set
// cells of open matches take results in place. A finished match is corrected with the Edit
// command: in place where one set decides a match, through the result dialog where a match has
// several sets (changing the winner there takes more than one set at a time, and every set
// typed on its own must leave a finished result).

#include "views/grid_view.h"

namespace zelta {

class RundeSchweiz;
class Spiel;

class GridSchweiz : public GridView {
 public:
  static constexpr int kHomeCol = 1;
  static constexpr int kGuestCol = 2;
  static constexpr int kFirstSetCol = 3;
  static constexpr int kSetWidth = 50;
  static constexpr int kResultControl = 11;

  explicit GridSchweiz(Document& doc);

  // Shows the round at `shownIndex` (from 0) of the Swiss or round-system discipline
  // `shownDiszi`.
  void FillGrid() override;
  // The current cell is a set cell of a finished match between two entries.
  bool CanEditItem() const override;
  // Opens the current set cell of a finished match for in-place entry, preset with the set.
  void EditItem() override;
  // Whether the Edit command corrects the current cell's finished match through the result
  // dialog (CorrectItem) rather than in place: the discipline plays more than one set.
  bool CorrectsByDialog() const;
  // The result dialog's sets (set 1 home, set 1 guest, ..., set 5 guest) for the current cell's
  // finished match, checked as a correction (CorrectResult); the view is filled again with the
  // same cell current. Without such a match kMsgSelectFinishedResult and nothing changes.
  Check CorrectItem(const int values[5][2]);
  // A set typed into a set cell: checked and stored as the match list stores it (a running
  // match that reaches the sets to win is decided, a finished one corrected); the view is
  // rebuilt with the same cell current. Cells without the result control refuse (kMsgCellReadOnly).
  Check StoreCell(int row, int col, const std::string& text) override;

  // The match of a row (none for a bye row or outside the round).
  Spiel* MatchAt(int row) const;
  // The mask of the result cells and the text a cell starts with: the home score right-aligned
  // in the mask's width, a colon, the guest score.
  std::string ResultMask() const;
  std::string PresetText(int home, int guest) const;

 private:
  RundeSchweiz* ShownRound() const;
  int SetCount() const;
  bool IsSetCell(int row, int col) const;
  void OpenForEntry(Cell& cell, const Spiel& match, int setIndex) const;
};

}  // namespace zelta
