#include "views/bracket_lines.h"

#include <algorithm>
#include <iterator>
#include <map>

namespace zelta::test {

// Corner (x, y) is the top-left corner of cell (row y, column x); a border is the segment
// between two corners. A bottom border and the top border of the cell below are one segment,
// as are a right border and the left border of the next cell.
BracketLines::BracketLines(const Sheet& sheet, const std::vector<CellPos>& slots)
    : slots_(slots), cols_(sheet.colCount()) {
  const int rows = sheet.rowCount();
  const std::size_t corners = static_cast<std::size_t>((rows + 2) * (cols_ + 2));
  parent_.resize(corners);
  for (std::size_t i = 0; i < corners; ++i)
    parent_[i] = static_cast<int>(i);
  onLine_.assign(corners, false);

  const std::set<CellPos> underlines(slots.begin(), slots.end());
  const auto join = [&](int a, int b) {
    onLine_[static_cast<std::size_t>(a)] = onLine_[static_cast<std::size_t>(b)] = true;
    parent_[static_cast<std::size_t>(Find(a))] = Find(b);
  };
  for (int r = 0; r <= rows; ++r)
    for (int c = 0; c <= cols_; ++c) {
      const Borders& b = sheet.At(r, c).borders;
      if (b.bottom && !underlines.contains({r, c})) join(Point(c, r + 1), Point(c + 1, r + 1));
      if (b.top && !(r > 0 && underlines.contains({r - 1, c}))) join(Point(c, r), Point(c + 1, r));
      if (b.left) join(Point(c, r), Point(c, r + 1));
      if (b.right) join(Point(c + 1, r), Point(c + 1, r + 1));
    }
}

int BracketLines::Find(int p) const {
  while (parent_[static_cast<std::size_t>(p)] != p) {
    parent_[static_cast<std::size_t>(p)] =
        parent_[static_cast<std::size_t>(parent_[static_cast<std::size_t>(p)])];
    p = parent_[static_cast<std::size_t>(p)];
  }
  return p;
}

std::set<int> BracketLines::Touching(CellPos slot) const {
  std::set<int> pieces;
  for (int x : {slot.col, slot.col + 1}) {
    const int p = Point(x, slot.row + 1);
    if (onLine_[static_cast<std::size_t>(p)]) pieces.insert(Find(p));
  }
  return pieces;
}

std::set<int> BracketLines::Joining(CellPos a, CellPos b) const {
  const std::set<int> ta = Touching(a), tb = Touching(b);
  std::set<int> both;
  std::set_intersection(ta.begin(), ta.end(), tb.begin(), tb.end(),
                        std::inserter(both, both.begin()));
  return both;
}

bool BracketLines::Meets(CellPos slot, const std::set<int>& pieces) const {
  for (int p : Touching(slot))
    if (pieces.contains(p)) return true;
  return false;
}

std::set<std::set<CellPos>> BracketLines::Groups() const {
  std::map<int, std::set<CellPos>> byPiece;
  for (const CellPos& slot : slots_)
    for (int piece : Touching(slot))
      byPiece[piece].insert(slot);
  std::set<std::set<CellPos>> groups;
  for (const auto& [piece, joined] : byPiece)
    groups.insert(joined);
  return groups;
}

}  // namespace zelta::test
