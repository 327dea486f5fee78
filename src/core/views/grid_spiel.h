#pragma once

// The match list: the running matches with their result cells, the ready matches with their
// court cells, and the matches blocked because a player is on a court elsewhere, of one
// running discipline or of all of them.

#include <string>
#include <utility>
#include <vector>

#include "model/plan.h"
#include "views/grid_view.h"

namespace zelta {

class Spiel;

class GridSpiel : public GridView {
 public:
  static constexpr int kControlCourt = 10;
  static constexpr int kControlResult = 11;
  static constexpr int courtCol = 1;
  static constexpr int homeCol = 2;
  static constexpr int guestCol = 3;
  static constexpr int kFirstSetCol = 4;

  // Pointed at its data with ShowDiszi(diszi, 0): one discipline (every round of it), or
  // null or the AlleDisziplinen pseudo-record for every running discipline (each up to its
  // first round with matches to play).
  explicit GridSpiel(Document& doc);

  void FillGrid() override;
  // Takes the running match of the current cell off its court; the list is filled again and
  // column 1 of the same row becomes current.
  void DeleteItem() override;
  bool CanDeleteItem() const override;
  // A court cell starts its match (the cell's check refuses a court outside the discipline's
  // range); a result cell stores its set and a deciding set finishes the match. After a start
  // or a finish the list is filled again and the current cell placed where the leader goes on.
  Check StoreCell(int row, int col, const std::string& text) override;

  // Rewrites the waiting minutes of the running and ready rows; the desktop program calls it
  // once a minute. When the plans no longer list the rows' matches, the list is filled anew
  // (keeping the current cell) instead.
  void RefreshMinutes();

  // Where Up or Down moves the current cell from (row, col): the "Ready" header row is
  // skipped, a running row is entered in its first set column, any other row in the court
  // column. A move off the list keeps the cell.
  enum class Key { Up, Down };
  std::pair<int, int> NextCell(int row, int col, Key key) const;

  int timeCol() const { return timeCol_; }
  int disziCol() const { return disziCol_; }
  bool disziColShown() const { return disziColShown_; }
  // The section rows; -1 while the list shows nothing to play.
  int readyHeaderRow() const { return readyHeaderRow_; }
  int blockedHeaderRow() const { return blockedHeaderRow_; }
  int runningCount() const { return static_cast<int>(lists_.BelegtListe.size()); }
  int readyCount() const { return static_cast<int>(lists_.BereitListe.size()); }
  int blockedCount() const { return static_cast<int>(lists_.BlockiertListe.size()); }
  // The match a row shows; none for the header rows.
  Spiel* MatchAt(int row) const;
  const MatchLists& lists() const { return lists_; }

 private:
  bool ShowsAll() const;
  void CollectShown(MatchLists& lists) const;
  void FillMatchRow(int row, Spiel* m, int section, int number, int setColumns);
  void AfterStart(int row, Spiel* started);
  void AfterFinish(int row, Spiel* finished);
  std::string MinutesText(const Spiel& m) const;

  MatchLists lists_;
  std::vector<Spiel*> rowMatch_;  // index = row
  int timeCol_ = 4;
  int disziCol_ = 5;
  bool disziColShown_ = false;
  int readyHeaderRow_ = -1;
  int blockedHeaderRow_ = -1;
};

}  // namespace zelta
