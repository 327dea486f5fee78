// The lines a bracket view draws on its cell borders, read back as a graph, the way a reader
// follows them: the underlines of the name cells (the slots) are the nodes, and every other
// border line joins the slots whose underlines it meets.
#pragma once

#include <compare>
#include <set>
#include <vector>

#include "views/sheet.h"

namespace zelta::test {

struct CellPos {
  int row = 0;
  int col = 0;
  friend auto operator<=>(const CellPos&, const CellPos&) = default;
};

class BracketLines {
 public:
  // `slots`: the cells whose bottom border is a name's underline.
  BracketLines(const Sheet& sheet, const std::vector<CellPos>& slots);

  // The connected pieces of the other lines that an end of the slot's underline meets.
  std::set<int> Touching(CellPos slot) const;
  // The pieces both slots meet: the lines that join them (a match's bracket).
  std::set<int> Joining(CellPos a, CellPos b) const;
  bool Meets(CellPos slot, const std::set<int>& pieces) const;
  // For every piece that a slot meets, the slots it joins: the whole drawing as a reader sees
  // it.
  std::set<std::set<CellPos>> Groups() const;

 private:
  int Point(int x, int y) const { return y * (cols_ + 2) + x; }
  int Find(int p) const;

  std::vector<CellPos> slots_;
  int cols_ = 0;
  mutable std::vector<int> parent_;  // union-find over the corners of the cells
  std::vector<bool> onLine_;         // the corner lies on a line other than an underline
};

}  // namespace zelta::test
