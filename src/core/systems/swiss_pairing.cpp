#include "systems/swiss_pairing.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>

#include "systems/cheapest_pairing.h"
#include "systems/class_pairing.h"
#include "systems/sparse_pairing.h"

namespace zelta::swiss {

namespace {

using matching::At;
using matching::kNone;
constexpr int kInfinite = std::numeric_limits<int>::max();
constexpr long long kStepsPerClockLook = 4096;
// After this many steps the relaxed search computes the smallest cost of the entries left
// (cubic time) at each step.
constexpr long long kExactAfterSteps = 256;
constexpr long long kExactWorkPerClockLook = 1LL << 27;
// After this many steps of a round-1 search within a budget, the assignment is made from the
// exact cost of the rest over the club profiles (few profiles) or the budget becomes the
// smallest total (a cheapest pairing of all entries, cubic time).
constexpr long long kStepsBeforeClasses = 2000;
constexpr long long kStepsBeforeExact = 20000;
// From kPairByPairFrom entries on the relaxed search makes its pairing pair by pair from a
// cheapest pairing of the rest that it keeps up to date (PairBySolution) instead of searching with
// bounds: smaller fields are searched faster than that pairing is made.
constexpr std::size_t kPairByPairFrom = 64;

using matching::CheapestPairing;
using matching::SparsePairing;

}  // namespace

// ---- MatchingOracle ----

MatchingOracle::MatchingOracle(int n, std::function<bool(int, int)> allowed)
    : allowed_(std::move(allowed)),
      adjacent_(At(n)),
      live_(At(n), 0),
      match_(At(n), kNone),
      parent_(At(n), kNone),
      base_(At(n), 0),
      used_(At(n), 0),
      blossom_(At(n), 0),
      seen_(At(n), 0) {}

MatchingOracle::MatchingOracle(const LaterRoundInput& in) : MatchingOracle(in.count, nullptr) {
  met_ = in.met.data();
  count_ = in.count;
}

void MatchingOracle::MakeLive(const std::vector<int>& vertices) {
  for (int v : vertices_) {
    live_[At(v)] = 0;
    adjacent_[At(v)].clear();
    match_[At(v)] = kNone;
  }
  vertices_ = vertices;
  for (int v : vertices_) {
    live_[At(v)] = 1;
    match_[At(v)] = kNone;
  }
  for (std::size_t i = 0; i < vertices_.size(); ++i)
    for (std::size_t j = i + 1; j < vertices_.size(); ++j) {
      const int a = vertices_[i], b = vertices_[j];
      if (Allowed(a, b)) {
        adjacent_[At(a)].push_back(b);
        adjacent_[At(b)].push_back(a);
      }
    }
  // A greedy start leaves few vertices for the augmenting searches.
  for (int v : vertices_) {
    if (match_[At(v)] != kNone) continue;
    for (int to : adjacent_[At(v)])
      if (match_[At(to)] == kNone) {
        match_[At(v)] = to;
        match_[At(to)] = v;
        break;
      }
  }
}

bool MatchingOracle::Reset(const std::vector<int>& vertices) {
  MakeLive(vertices);
  for (int v : vertices_) {
    if (match_[At(v)] != kNone) continue;
    const int end = FindPath(v);
    // A vertex without an augmenting path stays unmatched in every maximum matching.
    if (end == kNone) return false;
    Augment(end);
  }
  return true;
}

std::vector<int> MatchingOracle::Spare(const std::vector<int>& vertices) {
  Load(vertices);
  return SpareWithout(kNone);
}

void MatchingOracle::Load(const std::vector<int>& vertices) {
  MakeLive(vertices);
  for (int v : vertices_)
    if (match_[At(v)] == kNone)
      if (const int end = FindPath(v); end != kNone) Augment(end);
  loaded_.clear();
  for (int v : vertices_)
    loaded_.push_back(match_[At(v)]);
}

int MatchingOracle::Without(int x, int* single) {
  for (std::size_t i = 0; i < vertices_.size(); ++i) {
    live_[At(vertices_[i])] = 1;
    match_[At(vertices_[i])] = loaded_[i];
  }
  if (x != kNone) {
    live_[At(x)] = 0;
    if (const int m = match_[At(x)]; m != kNone) match_[At(m)] = kNone;
    match_[At(x)] = kNone;
  }
  // Taking one vertex out leaves a largest matching of the rest at most one path away; a path
  // needs two unmatched vertices.
  std::vector<int> open;
  for (int v : vertices_)
    if (live_[At(v)] && match_[At(v)] == kNone) open.push_back(v);
  int unmatched = 0, left = static_cast<int>(open.size());
  if (left == 2 && Allowed(open[0], open[1])) {
    match_[At(open[0])] = open[1];
    match_[At(open[1])] = open[0];
    return 0;
  }
  for (int v : open) {
    if (match_[At(v)] != kNone) continue;
    if (left >= 2) {
      if (const int end = FindPath(v); end != kNone) {
        Augment(end);
        left -= 2;
        continue;
      }
    }
    --left;
    ++unmatched;
    *single = v;
  }
  return unmatched;
}

bool MatchingOracle::PerfectWithout(int x) {
  int single = kNone;
  return Without(x, &single) == 0;
}

std::vector<int> MatchingOracle::NearSpareWithout(int x) {
  int single = kNone;
  if (Without(x, &single) != 1) return {};
  // The unmatched vertex, and the partners of its neighbours: each is one step of an even path
  // away from it.
  std::vector<int> near{single};
  for (int w : adjacent_[At(single)])
    if (live_[At(w)] && match_[At(w)] != kNone) near.push_back(match_[At(w)]);
  return near;
}

std::vector<int> MatchingOracle::SpareWithout(int x) {
  int single = kNone;
  if (Without(x, &single) != 1) return {};
  // The vertices an even alternating path reaches from the unmatched one are those some largest
  // matching leaves out.
  FindPath(single);
  std::vector<int> spare;
  for (int v : vertices_)
    if (used_[At(v)]) spare.push_back(v);
  return spare;
}

bool MatchingOracle::TakePair(int a, int b) {
  const int ma = match_[At(a)], mb = match_[At(b)];
  live_[At(a)] = live_[At(b)] = 0;
  match_[At(a)] = match_[At(b)] = kNone;
  if (ma == b) return true;
  // Their partners are left alone: the rest is perfect again exactly when a path joins them,
  // most often the pair of the two.
  match_[At(ma)] = match_[At(mb)] = kNone;
  if (Allowed(ma, mb)) {
    match_[At(ma)] = mb;
    match_[At(mb)] = ma;
    return true;
  }
  const int end = FindPath(ma);
  if (end != kNone) {
    Augment(end);
    return true;
  }
  live_[At(a)] = live_[At(b)] = 1;
  match_[At(a)] = ma;
  match_[At(ma)] = a;
  match_[At(b)] = mb;
  match_[At(mb)] = b;
  return false;
}

void MatchingOracle::PutBack(int a, int b) {
  live_[At(a)] = live_[At(b)] = 1;
  match_[At(a)] = b;
  match_[At(b)] = a;
}

int MatchingOracle::Ancestor(int a, int b) {
  for (int v : vertices_)
    seen_[At(v)] = 0;
  for (;;) {
    a = base_[At(a)];
    seen_[At(a)] = 1;
    if (match_[At(a)] == kNone) break;
    a = parent_[At(match_[At(a)])];
  }
  for (;;) {
    b = base_[At(b)];
    if (seen_[At(b)]) return b;
    b = parent_[At(match_[At(b)])];
  }
}

void MatchingOracle::MarkPath(int v, int b, int child) {
  while (base_[At(v)] != b) {
    blossom_[At(base_[At(v)])] = blossom_[At(base_[At(match_[At(v)])])] = 1;
    parent_[At(v)] = child;
    child = match_[At(v)];
    v = parent_[At(match_[At(v)])];
  }
}

int MatchingOracle::FindPath(int root) {
  for (int v : vertices_) {
    used_[At(v)] = 0;
    parent_[At(v)] = kNone;
    base_[At(v)] = v;
  }
  used_[At(root)] = 1;
  queue_.clear();
  queue_.push_back(root);
  for (std::size_t head = 0; head < queue_.size(); ++head) {
    const int v = queue_[head];
    for (int to : adjacent_[At(v)]) {
      if (!live_[At(to)]) continue;
      if (base_[At(v)] == base_[At(to)] || match_[At(v)] == to) continue;
      if (to == root || (match_[At(to)] != kNone && parent_[At(match_[At(to)])] != kNone)) {
        const int b = Ancestor(v, to);
        for (int u : vertices_)
          blossom_[At(u)] = 0;
        MarkPath(v, b, to);
        MarkPath(to, b, v);
        for (int u : vertices_) {
          if (!live_[At(u)] || !blossom_[At(base_[At(u)])]) continue;
          base_[At(u)] = b;
          if (!used_[At(u)]) {
            used_[At(u)] = 1;
            queue_.push_back(u);
          }
        }
      } else if (parent_[At(to)] == kNone) {
        parent_[At(to)] = v;
        if (match_[At(to)] == kNone) return to;
        used_[At(match_[At(to)])] = 1;
        queue_.push_back(match_[At(to)]);
      }
    }
  }
  return kNone;
}

void MatchingOracle::Augment(int v) {
  while (v != kNone) {
    const int pv = parent_[At(v)];
    const int next = match_[At(pv)];
    match_[At(v)] = pv;
    match_[At(pv)] = v;
    v = next;
  }
}

// ---- The cheapest perfect pairing ----

std::optional<long long> CheapestPerfectPairing(int n, const std::function<int(int, int)>& cost) {
  if (n % 2 == 1) return std::nullopt;
  if (n == 0) return 0;
  return CheapestPairing(n, cost).Solve();
}

// ---- A lower bound for pairings ----

namespace {

// A lower bound of the cost of pairing a set of vertices, from the cheapest assignment in which
// every vertex chooses an allowed partner and is chosen by one: a perfect pairing is such an
// assignment twice over. The assignment is kept with its dual prices, so taking a pair out needs
// at most two augmenting steps instead of a new solution.
class AssignmentBound {
 public:
  static constexpr int kForbidden = 100'000'000;

  // cost[i * n + j]: the cost of pairing i with j, kForbidden when they may not meet.
  AssignmentBound(int n, std::vector<int> cost)
      : n_(n),
        cost_(std::move(cost)),
        live_(At(n), 0),
        rowPrice_(At(n), 0),
        colPrice_(At(n), 0),
        rowOf_(At(n), kNone),
        colOf_(At(n), kNone),
        minv_(At(n), 0),
        way_(At(n), kNone),
        used_(At(n), 0) {}

  struct Saved {
    std::vector<long long> rowPrice, colPrice;
    std::vector<int> rowOf, colOf;
    long long total;
  };

  void Reset(const std::vector<int>& vertices) {
    vertices_ = vertices;
    std::fill(live_.begin(), live_.end(), 0);
    for (int v : vertices_)
      live_[At(v)] = 1;
    std::fill(rowPrice_.begin(), rowPrice_.end(), 0);
    std::fill(colPrice_.begin(), colPrice_.end(), 0);
    std::fill(rowOf_.begin(), rowOf_.end(), kNone);
    std::fill(colOf_.begin(), colOf_.end(), kNone);
    for (int v : vertices_)
      Augment(v);
    Total();
  }

  // Half the cheapest assignment, rounded up.
  int Bound() const {
    return static_cast<int>(std::min<long long>((total_ + 1) / 2, kInfinite / 4));
  }

  Saved Save() const { return {rowPrice_, colPrice_, rowOf_, colOf_, total_}; }
  void Restore(const Saved& s, int a, int b) {
    rowPrice_ = s.rowPrice;
    colPrice_ = s.colPrice;
    rowOf_ = s.rowOf;
    colOf_ = s.colOf;
    total_ = s.total;
    live_[At(a)] = live_[At(b)] = 1;
  }

  // Takes a and b out as rows and columns and completes the assignment of the rest.
  void Remove(int a, int b) {
    live_[At(a)] = live_[At(b)] = 0;
    for (int x : {a, b}) {
      const int c = colOf_[At(x)];
      if (c != kNone) rowOf_[At(c)] = kNone;
      colOf_[At(x)] = kNone;
      const int r = rowOf_[At(x)];
      if (r != kNone) colOf_[At(r)] = kNone;
      rowOf_[At(x)] = kNone;
    }
    std::vector<int> loose;
    for (int v : vertices_)
      if (live_[At(v)] && colOf_[At(v)] == kNone) loose.push_back(v);
    for (int v : loose)
      Augment(v);
    Total();
  }

 private:
  long long Cost(int i, int j) const { return cost_[At(i) * At(n_) + At(j)]; }

  void Total() {
    total_ = 0;
    for (int v : vertices_)
      if (live_[At(v)]) total_ += Cost(v, colOf_[At(v)]);
  }

  // The shortest augmenting path from the free row r (the Hungarian method with prices).
  void Augment(int r) {
    constexpr long long kUnreached = std::numeric_limits<long long>::max() / 4;
    usedList_.clear();
    for (int j : vertices_) {
      if (!live_[At(j)]) continue;
      minv_[At(j)] = kUnreached;
      way_[At(j)] = kNone;
      used_[At(j)] = 0;
    }
    int j0 = kNone;
    for (;;) {
      const int i0 = j0 == kNone ? r : rowOf_[At(j0)];
      long long delta = kUnreached;
      int j1 = kNone;
      for (int j : vertices_) {
        if (!live_[At(j)] || used_[At(j)]) continue;
        const long long cur = Cost(i0, j) - rowPrice_[At(i0)] - colPrice_[At(j)];
        if (cur < minv_[At(j)]) {
          minv_[At(j)] = cur;
          way_[At(j)] = j0;
        }
        if (minv_[At(j)] < delta) {
          delta = minv_[At(j)];
          j1 = j;
        }
      }
      rowPrice_[At(r)] += delta;
      for (int j : usedList_) {
        rowPrice_[At(rowOf_[At(j)])] += delta;
        colPrice_[At(j)] -= delta;
      }
      for (int j : vertices_)
        if (live_[At(j)] && !used_[At(j)]) minv_[At(j)] -= delta;
      j0 = j1;
      used_[At(j0)] = 1;
      usedList_.push_back(j0);
      if (rowOf_[At(j0)] == kNone) break;
    }
    while (j0 != kNone) {
      const int j1 = way_[At(j0)];
      const int row = j1 == kNone ? r : rowOf_[At(j1)];
      rowOf_[At(j0)] = row;
      colOf_[At(row)] = j0;
      j0 = j1;
    }
  }

  int n_;
  std::vector<int> cost_;
  std::vector<int> vertices_;
  std::vector<char> live_;
  std::vector<long long> rowPrice_, colPrice_;
  std::vector<int> rowOf_, colOf_;
  std::vector<long long> minv_;
  std::vector<int> way_;
  std::vector<char> used_;
  std::vector<int> usedList_;
  long long total_ = 0;
};

}  // namespace

// ---- A lower bound for pairings of alike entries ----

namespace {

// The assignment bound over classes of alike vertices: every vertex chooses a partner and is
// chosen by one, and half the cheapest such choice is a lower bound of the cheapest pairing.
// Vertices of one class cost the same with every other vertex, so the choice is a transport
// between the classes (rows choose, columns are chosen), which stays small where the vertices
// are many. The transport is kept with its node potentials, so taking two vertices out needs at
// most a few shortest-path steps. A vertex may choose itself here (the bound only gets lower).
class ClassBound {
 public:
  static constexpr long long kForbidden = -1;

  // cost[c * classes + d] >= 0 between classes c and d, kForbidden where they may not meet;
  // count[c] vertices in class c.
  ClassBound(int classes, std::vector<long long> cost, const std::vector<int>& count)
      : c_(classes),
        cost_(std::move(cost)),
        flow_(At(classes) * At(classes), 0),
        words_((classes + 63) / 64),
        senders_(At(classes) * At(words_), 0),
        left_(count),
        rowLeft_(count),
        colLeft_(count),
        open_(At(words_), 0),
        potential_(2 * At(classes), 0),
        live_(At(words_), 0),
        tight_(At(classes) * At(words_)),
        leastOther_(At(classes), 0),
        tightAt_(At(classes), -1),
        dist_(2 * At(classes)),
        from_(2 * At(classes)),
        done_(2 * At(classes)),
        near_(2 * At(classes)),
        reached_(At(words_)) {
    for (int c = 0; c < classes; ++c)
      if (count[At(c)] > 0) {
        SetBit(live_, c);
        SetBit(open_, c);
      }
    Fill(kNoLimit);
    intLog_.clear();
    longLog_.clear();
    wordLog_.clear();
  }

  // What Restore needs to undo the changes made after Save.
  struct Saved {
    std::size_t ints, longs, words;
    long long total;
    bool stuck, over;
  };
  Saved Save() const {
    return {intLog_.size(), longLog_.size(), wordLog_.size(), total_, stuck_, over_};
  }
  void Restore(const Saved& s) {
    while (intLog_.size() > s.ints) {
      *intLog_.back().first = intLog_.back().second;
      intLog_.pop_back();
    }
    if (longLog_.size() > s.longs) ++prices_;
    while (longLog_.size() > s.longs) {
      *longLog_.back().first = longLog_.back().second;
      longLog_.pop_back();
    }
    while (wordLog_.size() > s.words) {
      *wordLog_.back().first = wordLog_.back().second;
      wordLog_.pop_back();
    }
    total_ = s.total;
    stuck_ = s.stuck;
    over_ = s.over;
  }

  // A lower bound of Bound() after RemovePair(a, b), known at once: the potentials stay a
  // feasible dual solution when vertices leave, and a vertex of class c is worth its column's
  // potential less its row's in it.
  int BoundWithout(int a, int b) const {
    if (stuck_ || over_) return kInfinite / 4;
    const long long dual = total_ - Worth(a) - Worth(b);
    return static_cast<int>(std::clamp<long long>((dual + 1) / 2, 0, kInfinite / 4));
  }

  // The cheapest transport's cost where it is complete, otherwise none.
  std::optional<long long> Cost() const {
    if (stuck_ || over_) return std::nullopt;
    return total_;
  }

  // Which choices of class a a cheapest transport can make: a row may choose a column it does
  // not choose now, in some cheapest transport, exactly where a cycle of pairs at no reduced
  // cost leads through that choice (a row leads to the columns it may choose at no reduced cost,
  // a column back to the rows that choose it). Row a may so choose column d where column d leads
  // to row a, and row r column a where column a leads to row r. Only for a complete transport
  // (Cost()); valid until it changes.
  void FindCheapestChoices(int a) {
    choicesOf_ = a;
    ++choicesRuns_;
    // Forward from column a: the rows it leads to, found column by column and row by row.
    rowsFromA_.assign(At(words_), 0);
    colsSeen_.assign(At(words_), 0);
    SetBit(colsSeen_, a);
    frontier_.assign(1, a);
    std::vector<int> rows;
    while (!frontier_.empty()) {
      rows.clear();
      for (int d : frontier_)
        for (int w = 0; w < words_; ++w)
          for (std::uint64_t bits = senders_[At(d) * At(words_) + At(w)] & ~rowsFromA_[At(w)];
               bits != 0; bits &= bits - 1) {
            rowsFromA_[At(w)] |= bits & -bits;
            rows.push_back(64 * w + std::countr_zero(bits));
          }
      frontier_.clear();
      for (int r : rows) {
        const std::uint64_t* tight = Tight(r);
        for (int w = 0; w < words_; ++w)
          for (std::uint64_t bits = tight[w] & live_[At(w)] & ~colsSeen_[At(w)]; bits != 0;
               bits &= bits - 1) {
            colsSeen_[At(w)] |= bits & -bits;
            frontier_.push_back(64 * w + std::countr_zero(bits));
          }
      }
    }
    // Backward to row a: the columns that lead to it, taking at each round every column that
    // some row just reached is chosen by, and every row that may choose such a column.
    colsToA_.assign(At(words_), 0);
    rowsSeen_.assign(At(words_), 0);
    SetBit(rowsSeen_, a);
    std::vector<std::uint64_t> newRows = rowsSeen_, newCols(At(words_));
    for (;;) {
      std::fill(newCols.begin(), newCols.end(), 0);
      bool any = false;
      for (int d = 0; d < c_; ++d) {
        if (HasBit(colsToA_, d) || left_[At(d)] == 0) continue;
        for (int w = 0; w < words_; ++w)
          if (senders_[At(d) * At(words_) + At(w)] & newRows[At(w)]) {
            SetBit(colsToA_, d);
            SetBit(newCols, d);
            any = true;
            break;
          }
      }
      if (!any) break;
      std::fill(newRows.begin(), newRows.end(), 0);
      any = false;
      for (int r = 0; r < c_; ++r) {
        if (HasBit(rowsSeen_, r) || left_[At(r)] == 0) continue;
        const std::uint64_t* tight = Tight(r);
        for (int w = 0; w < words_; ++w)
          if (tight[w] & newCols[At(w)]) {
            SetBit(rowsSeen_, r);
            SetBit(newRows, r);
            any = true;
            break;
          }
      }
      if (!any) break;
    }
  }

  // Counts the runs of FindCheapestChoices: a caller that finds another count than after its own
  // run knows that the choices found are another class's.
  long long ChoicesRuns() const { return choicesRuns_; }

  // After FindCheapestChoices(a), for r or d equal to a: whether some cheapest transport lets
  // row r choose column d.
  bool CheapestCanChoose(int r, int d) {
    if (Flow(r, d) > 0) return true;
    if (Cost(r, d) == kForbidden || left_[At(r)] == 0 || left_[At(d)] == 0) return false;
    if (!HasBit(Tight(r), d)) return false;
    return r == choicesOf_ ? HasBit(colsToA_, d) : HasBit(rowsFromA_, r);
  }

  // Half the cheapest transport, rounded up.
  int Bound() const {
    if (stuck_) return kInfinite / 4;
    return static_cast<int>(
        std::min<long long>(((over_ ? proven_ : total_) + 1) / 2, kInfinite / 4));
  }

  // Takes a vertex of class a and one of class b out and completes the transport. Once Bound()
  // is known to exceed `limit` it may stop short: then Bound() is above limit (not necessarily
  // the exact bound), and only Restore may follow.
  void RemovePair(int a, int b, int limit) {
    --W(left_[At(a)]);
    --W(left_[At(b)]);
    for (int c : {a, b})
      if (left_[At(c)] == 0 && (live_[At(c) / 64] >> (c % 64) & 1) != 0)
        W(live_[At(c) / 64]) ^= std::uint64_t{1} << (c % 64);
    // Where they chose each other nothing else changes.
    if (a != b && Flow(a, b) > 0 && Flow(b, a) > 0) {
      AddFlow(a, b, -1);
      AddFlow(b, a, -1);
      total_ -= Cost(a, b) + Cost(b, a);
      return;
    }
    if (a == b && Flow(a, a) >= 2) {
      AddFlow(a, a, -2);
      total_ -= 2 * Cost(a, a);
      return;
    }
    Unlink(a);
    Unlink(b);
    Fill(2 * static_cast<long long>(limit));
  }

 private:
  static constexpr long long kNoLimit = std::numeric_limits<long long>::max();
  static constexpr long long kFar = std::numeric_limits<long long>::max() / 4;  // not reached

  // Takes one vertex of class a out (as a row and as a column); Fill completes the transport.
  void Unlink(int a) {
    // A vertex that chose its own class: one unit less, and nothing else changes.
    if (Flow(a, a) > 0 && rowLeft_[At(a)] == 0 && colLeft_[At(a)] == 0) {
      AddFlow(a, a, -1);
      total_ -= Cost(a, a);
      return;
    }
    // Otherwise a row that chose class a and a column class a chose, such that the row can
    // choose the column at no reduced cost, when there are such.
    if (rowLeft_[At(a)] == 0 && colLeft_[At(a)] == 0) {
      int bestRow = kNone, bestCol = kNone;
      for (int w = 0; w < words_ && bestRow == kNone; ++w)
        for (std::uint64_t bits = senders_[At(a) * At(words_) + At(w)];
             bits != 0 && bestRow == kNone; bits &= bits - 1) {
          const int r = 64 * w + std::countr_zero(bits);
          AnyOf(Tight(r), [&](int d) {
            if (Flow(a, d) == 0) return false;
            bestRow = r;
            bestCol = d;
            return true;
          });
        }
      if (bestRow != kNone) {
        AddFlow(a, bestCol, -1);
        AddFlow(bestRow, a, -1);
        AddFlow(bestRow, bestCol, 1);
        total_ += Cost(bestRow, bestCol) - Cost(a, bestCol) - Cost(bestRow, a);
        return;
      }
    }
    if (rowLeft_[At(a)] > 0) {
      AddLeft(rowLeft_, a, -1);
    } else {
      for (int d = 0; d < c_; ++d)
        if (Flow(a, d) > 0) {
          AddFlow(a, d, -1);
          total_ -= Cost(a, d);
          AddLeft(colLeft_, d, 1);
          break;
        }
    }
    if (colLeft_[At(a)] > 0) {
      AddLeft(colLeft_, a, -1);
    } else {
      for (int r = 0; r < c_; ++r)
        if (Flow(r, a) > 0) {
          AddFlow(r, a, -1);
          total_ -= Cost(r, a);
          AddLeft(rowLeft_, r, 1);
          break;
        }
    }
  }

  // Class c in a set of classes kept as bits.
  static bool HasBit(const std::uint64_t* bits, int c) {
    return (bits[At(c) / 64] >> (c % 64) & 1) != 0;
  }
  static bool HasBit(const std::vector<std::uint64_t>& bits, int c) {
    return HasBit(bits.data(), c);
  }
  static void SetBit(std::vector<std::uint64_t>& bits, int c) {
    bits[At(c) / 64] |= std::uint64_t{1} << (c % 64);
  }

  int Flow(int r, int d) const { return flow_[At(r) * At(c_) + At(d)]; }
  // Changes what row or column c has left (left is rowLeft_ or colLeft_) and keeps open_.
  void AddLeft(std::vector<int>& left, int c, int delta) {
    W(left[At(c)]) += delta;
    const std::uint64_t bit = std::uint64_t{1} << (c % 64);
    const bool open = rowLeft_[At(c)] > 0 || colLeft_[At(c)] > 0;
    if (open != ((open_[At(c) / 64] & bit) != 0)) W(open_[At(c) / 64]) ^= bit;
  }
  // Changes a flow and keeps the rows that send to each column.
  void AddFlow(int r, int d, int delta) {
    int& f = W(flow_[At(r) * At(c_) + At(d)]);
    const bool before = f > 0;
    f += delta;
    if (before != (f > 0)) {
      std::uint64_t& word = W(senders_[At(d) * At(words_) + At(r) / 64]);
      word ^= std::uint64_t{1} << (r % 64);
    }
  }
  // A value about to change, noted for Restore.
  int& W(int& v) {
    intLog_.emplace_back(&v, v);
    return v;
  }
  long long& W(long long& v) {
    longLog_.emplace_back(&v, v);
    return v;
  }
  std::uint64_t& W(std::uint64_t& v) {
    wordLog_.emplace_back(&v, v);
    return v;
  }
  long long Worth(int c) const { return potential_[At(c_ + c)] - potential_[At(c)]; }
  long long Cost(int r, int d) const { return cost_[At(r) * At(c_) + At(d)]; }

  // Sends what rows have left to the columns along cheapest paths; stops short (over_) once the
  // transport is known to cost more than `most`.
  void Fill(long long most) {
    if (stuck_) return;
    // Paths of one step at no reduced cost first; they keep the potentials as they are.
    openBefore_ = open_;  // rows that finish leave it as the loop goes on
    AnyOf(openBefore_.data(), [&](int r) {
      if (rowLeft_[At(r)] == 0) return false;
      AnyOf(Tight(r), [&](int d) {
        if (colLeft_[At(d)] == 0) return false;
        const int amount = std::min(rowLeft_[At(r)], colLeft_[At(d)]);
        AddFlow(r, d, amount);
        total_ += amount * Cost(r, d);
        AddLeft(rowLeft_, r, -amount);
        AddLeft(colLeft_, d, -amount);
        return rowLeft_[At(r)] == 0;
      });
      return false;
    });
    for (;;) {
      const Step step = Augment(most);
      if (step == Step::kStuck) stuck_ = true;
      if (step != Step::kOn || over_) return;
    }
  }

  enum class Step { kComplete, kStuck, kOn };

  // One shortest path (reduced costs, Dijkstra over the dense graph, ending at the first column
  // reached) from the first row with vertices left to a column with room; nodes 0..c-1 are rows,
  // c..2c-1 columns.
  //
  // The potentials are a feasible dual solution, worth `dual`. Raising each by its distance, or
  // by that of the nearest node not yet settled where that is less, keeps them feasible; until a
  // column with room is settled that raises the dual by at least the start row's vertices left
  // times that distance. So nodes farther than `within` are never settled: only the nearest of
  // them counts, for the dual that ends the search (over_) when no column with room is nearer.
  Step Augment(long long most) {
    const int nodes = 2 * c_;
    std::fill(dist_.begin(), dist_.end(), kFar);
    std::fill(from_.begin(), from_.end(), kNone);
    std::fill(done_.begin(), done_.end(), 0);
    std::fill(reached_.begin(), reached_.end(), 0);
    long long dual = total_;
    int start = kNone;
    AnyOf(open_.data(), [&](int r) {
      dual += colLeft_[At(r)] * potential_[At(c_ + r)] - rowLeft_[At(r)] * potential_[At(r)];
      if (start == kNone && rowLeft_[At(r)] > 0) start = r;
      return false;
    });
    if (start == kNone) return Step::kComplete;
    if (dual > most) {
      over_ = true;
      proven_ = dual;
      return Step::kOn;
    }
    const long long within = most == kNoLimit ? kFar : (most - dual) / rowLeft_[At(start)];
    long long beyond = kFar;
    heap_.clear();
    // Most nodes are reached at the distance of the node just settled: they wait in near_ (each
    // node once at most, as its distance cannot drop below that), the others in the heap.
    int nearCount = 0;
    long long settled = 0;
    const auto reach = [&](int y, long long d, int x) {
      if (d > within) {
        beyond = std::min(beyond, d);
        return;
      }
      dist_[At(y)] = d;
      from_[At(y)] = x;
      if (y >= c_) reached_[At(y - c_) / 64] |= std::uint64_t{1} << ((y - c_) % 64);
      if (d == settled) {
        near_[At(nearCount++)] = y;
      } else {
        heap_.emplace_back(-d, y);
        std::push_heap(heap_.begin(), heap_.end());
      }
    };
    reach(start, 0, kNone);
    int end = kNone;
    while (nearCount > 0 || !heap_.empty()) {
      int x;
      if (nearCount > 0) {
        x = near_[At(--nearCount)];
      } else {
        std::pop_heap(heap_.begin(), heap_.end());
        x = heap_.back().second;
        heap_.pop_back();
      }
      if (done_[At(x)]) continue;
      done_[At(x)] = 1;
      settled = dist_[At(x)];
      if (x >= c_ && colLeft_[At(x - c_)] > 0) {
        end = x;
        break;
      }
      if (x < c_ && settled == within) {
        // Only the columns at no reduced cost are near enough, and those reached already are no
        // farther (nothing lies between this distance and within); the others are at least
        // leastOther_ away.
        const std::uint64_t* tight = Tight(x);
        for (int w = 0; w < words_ && end == kNone; ++w)
          for (std::uint64_t bits = tight[w] & live_[At(w)] & ~reached_[At(w)]; bits != 0;
               bits &= bits - 1) {
            const int d = 64 * w + std::countr_zero(bits);
            reached_[At(w)] |= bits & -bits;
            dist_[At(c_ + d)] = settled;
            from_[At(c_ + d)] = x;
            near_[At(nearCount++)] = c_ + d;
            if (colLeft_[At(d)] > 0) {
              end = c_ + d;
              break;
            }
          }
        if (end != kNone) break;
        if (leastOther_[At(x)] != kFar) beyond = std::min(beyond, settled + leastOther_[At(x)]);
      } else if (x < c_) {
        for (int d = 0; d < c_; ++d) {
          const long long w = Cost(x, d);
          // A class with no vertices left is out of the transport; its potentials no longer count.
          if (w == kForbidden || left_[At(d)] == 0) continue;
          const long long nd = dist_[At(x)] + w + potential_[At(x)] - potential_[At(c_ + d)];
          if (nd < dist_[At(c_ + d)]) {
            reach(c_ + d, nd, x);
            // A column with room as near as the nearest node left: no path is shorter.
            if (nd == dist_[At(x)] && colLeft_[At(d)] > 0) {
              end = c_ + d;
              break;
            }
          }
        }
        if (end != kNone) break;
      } else {
        const int d = x - c_;
        const std::uint64_t* senders = &senders_[At(d) * At(words_)];
        for (int w = 0; w < words_; ++w)
          for (std::uint64_t bits = senders[w]; bits != 0; bits &= bits - 1) {
            const int r = 64 * w + std::countr_zero(bits);
            const long long nd = dist_[At(x)] - Cost(r, d) + potential_[At(x)] - potential_[At(r)];
            if (nd < dist_[At(r)]) reach(r, nd, x);
          }
      }
    }
    if (end == kNone && beyond != kFar) {
      over_ = true;
      proven_ = dual + rowLeft_[At(start)] * beyond;
      return Step::kOn;
    }
    if (end == kNone) return Step::kStuck;
    const long long farthest = dist_[At(end)];
    if (farthest != 0) ++prices_;
    for (int x = 0; x < nodes; ++x)
      if (const long long step = std::min(dist_[At(x)], farthest); step != 0)
        W(potential_[At(x)]) += step;
    // The amount: what the start row has left, the room of the end, the flows turned back.
    int amount = colLeft_[At(end - c_)];
    int x = end;
    while (from_[At(x)] != kNone) {
      const int y = from_[At(x)];
      if (y >= c_) amount = std::min(amount, Flow(x, y - c_));  // x a row reached backwards
      x = y;
    }
    amount = std::min(amount, rowLeft_[At(x)]);
    AddLeft(rowLeft_, x, -amount);
    AddLeft(colLeft_, end - c_, -amount);
    x = end;
    while (from_[At(x)] != kNone) {
      const int y = from_[At(x)];
      if (y < c_) {
        AddFlow(y, x - c_, amount);
        total_ += amount * Cost(y, x - c_);
      } else {
        AddFlow(x, y - c_, -amount);
        total_ -= amount * Cost(x, y - c_);
      }
      x = y;
    }
    return Step::kOn;
  }

  // The columns row r reaches at no reduced cost, as bits, with leastOther_ the least reduced
  // cost of the others (only where it is positive: a class with no vertices left may have less);
  // found again only after the potentials have changed, which the searches that stop short never
  // do.
  const std::uint64_t* Tight(int r) {
    std::uint64_t* bits = &tight_[At(r) * At(words_)];
    if (tightAt_[At(r)] != prices_) {
      tightAt_[At(r)] = prices_;
      std::fill(bits, bits + words_, 0);
      long long least = kFar;
      for (int d = 0; d < c_; ++d) {
        if (Cost(r, d) == kForbidden) continue;
        const long long reduced = Cost(r, d) + potential_[At(r)] - potential_[At(c_ + d)];
        if (reduced == 0)
          bits[d / 64] |= std::uint64_t{1} << (d % 64);
        else if (reduced > 0)
          least = std::min(least, reduced);
      }
      leastOther_[At(r)] = least;
    }
    return bits;
  }

  // Whether f(d) holds for one of the classes d in the bits, asked in ascending order.
  template <class F>
  bool AnyOf(const std::uint64_t* bits, F f) const {
    for (int w = 0; w < words_; ++w)
      for (std::uint64_t word = bits[w]; word != 0; word &= word - 1)
        if (f(64 * w + std::countr_zero(word))) return true;
    return false;
  }

  int c_;
  std::vector<long long> cost_;
  std::vector<int> flow_;
  int words_;
  std::vector<std::uint64_t> senders_;  // per column: the rows that send to it, as bits
  std::vector<int> left_;               // per class: its vertices left
  std::vector<int> rowLeft_, colLeft_;
  std::vector<std::uint64_t> open_;  // the classes whose row or column has vertices left, as bits
  std::vector<std::uint64_t> openBefore_;  // Fill: open_ when it began
  std::vector<long long> potential_;
  long long total_ = 0;
  long long prices_ = 0;              // changes with the potentials
  std::vector<std::uint64_t> live_;   // the classes with vertices left, as bits
  std::vector<std::uint64_t> tight_;  // per row: Tight, as bits
  std::vector<long long> leastOther_;
  std::vector<long long> tightAt_;  // per row: prices_ when tight_ was found
  bool stuck_ = false;
  bool over_ = false;  // stopped short: the transport costs at least proven_
  long long proven_ = 0;
  std::vector<long long> dist_;
  std::vector<int> from_;
  std::vector<char> done_;
  std::vector<std::pair<long long, int>> heap_;  // minus the distance, the node
  std::vector<int> near_;               // Augment: the nodes reached at the distance just settled
  std::vector<std::uint64_t> reached_;  // Augment: the columns reached, as bits
  // FindCheapestChoices: the rows column a leads to, the columns that lead to row a.
  int choicesOf_ = kNone;
  long long choicesRuns_ = 0;
  std::vector<std::uint64_t> rowsFromA_, colsToA_, colsSeen_, rowsSeen_;
  std::vector<int> frontier_;
  std::vector<std::pair<int*, int>> intLog_;
  std::vector<std::pair<long long*, long long>> longLog_;
  std::vector<std::pair<std::uint64_t*, std::uint64_t>> wordLog_;
};

}  // namespace

// ---- Round 1 ----

int Clash(const FirstRoundInput& in, int a, int b) {
  int n = 0;
  for (const auto& [club, count] : in.clubs[At(a)])
    for (const auto& [other, otherCount] : in.clubs[At(b)])
      if (club == other) n += count * otherCount;
  return n;
}

namespace {

// The entries other than `home` in the candidates' order, given the clash of each entry with
// the home: by ascending clash; within a clash, the entries that came after a higher clash
// (in reverse) before the others (in order).
std::vector<int> OrderByClash(int n, int home, const std::vector<int>& clash) {
  int most = 0;
  for (int e = 0; e < n; ++e)
    if (e != home) most = std::max(most, clash[At(e)]);
  std::vector<int> fronts(At(most) + 1, 0), backs(At(most) + 1, 0);
  std::vector<char> front(At(n), 0);
  int last = -1;
  for (int e = 0; e < n; ++e) {
    if (e == home) continue;
    const int c = clash[At(e)];
    if (c >= last) {
      ++backs[At(c)];
      last = c;
    } else {
      front[At(e)] = 1;
      ++fronts[At(c)];
    }
  }
  // Where each clash starts, and the next places of its fronts (backwards) and backs.
  std::vector<int> nextFront(At(most) + 1), nextBack(At(most) + 1);
  int start = 0;
  for (int c = 0; c <= most; ++c) {
    nextFront[At(c)] = start + fronts[At(c)] - 1;
    nextBack[At(c)] = start + fronts[At(c)];
    start += fronts[At(c)] + backs[At(c)];
  }
  std::vector<int> list(At(start));
  for (int e = 0; e < n; ++e) {
    if (e == home) continue;
    const int c = clash[At(e)];
    if (front[At(e)])
      list[At(nextFront[At(c)]--)] = e;
    else
      list[At(nextBack[At(c)]++)] = e;
  }
  return list;
}

}  // namespace

std::vector<int> ClashCandidates(const FirstRoundInput& in, int homeEntry) {
  const int n = static_cast<int>(in.clubs.size());
  std::vector<int> clash(At(n), 0);
  for (int e = 0; e < n; ++e)
    if (e != homeEntry) clash[At(e)] = Clash(in, homeEntry, e);
  return OrderByClash(n, homeEntry, clash);
}

namespace {

// The search takes the first assignment in its order with the smallest total. It is found with a
// budget for the total: first the plain search's first assignment, which is the answer when
// nothing can be cheaper; then searches that leave out every subtree with no assignment within
// the budget, from a lower bound of the smallest total up to the first budget that an assignment
// fits. What is learnt about completing a state is kept from one budget to the next.
//
// Entries with the same clubs are alike: the cost of completing a state depends only on how many
// free entries of each kind are left, so states are remembered by those counts, and a guest (or
// home) that leaves no completion within the budget rules out every later one like it. The
// budget searches are bounded by the transport between the kinds (ClassBound), kept up to date
// pair by pair; a first short search within the simple count bound often ends before that bound
// is needed at all.
class FirstRoundSearch {
 public:
  FirstRoundSearch(const FirstRoundInput& in, const DeadlinePassed& deadline)
      : in_(in), deadline_(deadline), n_(static_cast<int>(in.clubs.size())) {
    m_ = static_cast<int>(in.home.size());
    candidates_.resize(At(n_));
    ownList_.assign(At(n_), -1);
    // Entries with the same clubs are alike to the search: which of them is taken changes the
    // order of the assignments, never their totals.
    std::map<std::vector<std::pair<int, int>>, int> types;
    typeOf_.resize(At(n_));
    for (int e = 0; e < n_; ++e) {
      std::vector<std::pair<int, int>> clubs = in.clubs[At(e)];
      std::sort(clubs.begin(), clubs.end());
      typeOf_[At(e)] = types.emplace(clubs, static_cast<int>(types.size())).first->second;
    }
    types_ = static_cast<int>(types.size());
    std::vector<int> example(types.size());
    for (int e = n_ - 1; e >= 0; --e)
      example[At(typeOf_[At(e)])] = e;
    typeClash_.assign(At(types_) * At(types_), 0);
    for (int t = 0; t < types_; ++t)
      for (int u = t; u < types_; ++u)
        typeClash_[At(t) * At(types_) + At(u)] = typeClash_[At(u) * At(types_) + At(t)] =
            Clash(in, example[At(t)], example[At(u)]);
    freeOfType_.assign(types.size(), 0);
    typeCandidates_.resize(types.size());
    failedGuests_.assign(At(m_) * At(types_), 0);

    int clubs = 0;
    for (const auto& list : in.clubs)
      for (const auto& [club, count] : list)
        clubs = std::max(clubs, club + 1);
    inAll_.assign(At(clubs), 0);
    inHomes_.assign(At(clubs), 0);
    inFree_.assign(At(clubs), 0);
    fewest_.assign(At(clubs), kInfinite);
    for (const auto& list : in.clubs)
      for (const auto& [club, count] : list)
        fewest_[At(club)] = std::min(fewest_[At(club)], count);

    // From a match on, when every later match is open on both sides, the first free entry as
    // home already meets every way of pairing the rest: the other homes cannot do better.
    openFrom_.assign(At(m_) + 1, 1);
    for (int m = m_ - 1; m >= 0; --m)
      openFrom_[At(m)] =
          openFrom_[At(m) + 1] && in.home[At(m)] == kNone && in.guest[At(m)] == kNone;
    // The assignment bound pairs homes that wait for a guest with free entries; a match whose
    // guest is fixed but not its home (which the seeds never make) has no place in it.
    for (int m = 0; m < m_; ++m)
      if (in.home[At(m)] == kNone && in.guest[At(m)] != kNone) pairable_ = false;
    Restart();
  }

  FirstRoundResult Run() {
    FirstRoundResult r;
    if (!Match(0, 0, kInfinite)) return r;
    r.complete = true;
    r.home = home_;
    r.guest = guest_;
    r.total = Total();
    if (r.total == 0) return Finish(r);

    Restart();
    int budget = CountBound();
    if (budget < r.total) {
      // A short search within the simple bound first: it often finds an assignment of that
      // total at once, and then the class bound is not needed.
      stepCap_ = steps_ + 2 * m_ + 64;
      next_ = kInfinite;
      if (Match(0, 0, budget)) {
        r.home = home_;
        r.guest = guest_;
        r.total = Total();
        return Finish(r);
      }
      const bool capped = capReached_;
      stepCap_ = 0;
      capReached_ = false;
      if (!capped) {
        if (timeUp_) return Finish(r);
        budget = next_;
      }
      timeUp_ = false;
      Restart();
    }
    if (pairable_ && budget < r.total) {
      MakeClassBound();
      budget = std::max(budget, classBound_->Bound());
    }
    // A search that finds nothing leaves the class bound as it was at the start. Where the
    // bound stays below the smallest total, the searches within it can go on for very long
    // before they fail. Once one has taken kStepsBeforeClasses steps where the entries have few
    // club profiles, the assignment is made from the exact cost of the rest (PairByClasses);
    // otherwise, after kStepsBeforeExact steps, the budget becomes the smallest total itself
    // (no assignment fits a smaller one).
    bool exact = !pairable_;
    bool byClasses = pairable_ && types_ <= kMostTypesByClasses;
    while (budget < r.total) {
      next_ = kInfinite;
      if (!exact) stepCap_ = steps_ + (byClasses ? kStepsBeforeClasses : kStepsBeforeExact);
      if (Match(0, 0, budget)) {
        r.home = home_;
        r.guest = guest_;
        r.total = Total();
        break;
      }
      if (capReached_) {
        stepCap_ = 0;
        capReached_ = timeUp_ = false;
        Restart();
        if (byClasses) {
          byClasses = false;
          if (PairByClasses(r)) break;
          continue;  // it gave up: the search again, with the longer cap
        }
        exact = true;
        budget = std::max(budget, SmallestTotal());
        continue;
      }
      if (timeUp_) break;
      budget = next_;
      Restart();
    }
    stepCap_ = 0;
    // Otherwise nothing is cheaper than the first assignment, which comes first in order.
    return Finish(r);
  }

 private:
  FirstRoundResult& Finish(FirstRoundResult& r) {
    r.steps = steps_;
    return r;
  }

  // Above this many types PairByClasses is slower than the searches.
  static constexpr int kMostTypesByClasses = 48;

  // The first assignment with the smallest total, made match by match from a cheapest pairing of
  // the free entries and the waiting homes over their types (ClassPairing): each guest (and each
  // open home) is the first in the search's order after which the rest can still be paired at
  // that total, which is the assignment the searches within a budget find. False, with r as it
  // was, where the pairing gives up.
  bool PairByClasses(FirstRoundResult& r) {
    // Free entries by type, then waiting homes by type (two waiting homes never meet).
    const int k = 2 * types_;
    std::vector<int> cost(At(k) * At(k));
    for (int a = 0; a < k; ++a)
      for (int b = 0; b < k; ++b)
        cost[At(a) * At(k) + At(b)] =
            a >= types_ && b >= types_ ? matching::ClassPairing::kForbidden
                                       : typeClash_[At(a % types_) * At(types_) + At(b % types_)];
    matching::ClassPairing pairing(k, std::move(cost));
    std::vector<int> waiting, free;
    for (int e = 0; e < n_; ++e) {
      if (waiting_[At(e)]) waiting.push_back(types_ + typeOf_[At(e)]);
      if (free_[At(e)]) free.push_back(typeOf_[At(e)]);
    }
    if (waiting.size() > free.size()) return false;
    // Each waiting home comes in with a free entry, so that what is added can always be paired.
    std::size_t next = 0;
    for (int w : waiting)
      if (!pairing.Add(w, free[next++])) return false;
    for (; next + 1 < free.size(); next += 2)
      if (!pairing.Add(free[next], free[next + 1])) return false;
    if (next != free.size()) return false;
    const long long smallest = pairing.Cost();
    // The first assignment comes first in the search's order: nothing cheaper, nothing before it.
    if (smallest == r.total) return true;

    std::vector<char> failed(At(types_));
    for (int m = 0; m < m_; ++m) {
      if (home_[At(m)] != kNone) {
        if (guest_[At(m)] != kNone) continue;
        if (!PairGuest(m, home_[At(m)], types_ + typeOf_[At(home_[At(m)])], pairing)) return Undo();
        continue;
      }
      std::fill(failed.begin(), failed.end(), 0);
      bool paired = false;
      for (int e = 0; e < n_; ++e) {
        if (!free_[At(e)] || failed[At(typeOf_[At(e)])]) continue;
        Take(e);
        home_[At(m)] = e;
        paired = PairGuest(m, e, typeOf_[At(e)], pairing);
        if (paired) break;
        if (pairing.GaveUp()) return Undo();
        home_[At(m)] = kNone;
        Untake(e);
        failed[At(typeOf_[At(e)])] = 1;
      }
      if (!paired) return Undo();
    }
    if (Total() != smallest) return Undo();
    r.home = home_;
    r.guest = guest_;
    r.total = static_cast<int>(smallest);
    return true;
  }

  // The guest of match m with home h (of class `side` in the pairing): its first candidate after
  // which the rest can be paired at the pairing's cost less their clash; taken out of it.
  bool PairGuest(int m, int h, int side, matching::ClassPairing& pairing) {
    std::vector<char> tried(At(types_), 0);
    for (int g : Candidates(h)) {
      if (!free_[At(g)] || tried[At(typeOf_[At(g)])]) continue;
      const int type = typeOf_[At(g)];
      tried[At(type)] = 1;
      const std::optional<long long> rest = pairing.CostWithout(side, type);
      if (pairing.GaveUp()) return false;
      if (!rest || *rest + ClashOf(h, g) != pairing.Cost()) continue;
      pairing.TakeOut(side, type);
      Take(g);
      guest_[At(m)] = g;
      return true;
    }
    return false;
  }

  bool Undo() {
    Restart();
    return false;
  }

  // The smallest total clash of the open matches: the cheapest pairing of the free entries and
  // the homes waiting for a guest, where two waiting homes never meet (before the first match).
  int SmallestTotal() const {
    std::vector<int> sides;
    for (int e = 0; e < n_; ++e)
      if (free_[At(e)] || waiting_[At(e)]) sides.push_back(e);
    const auto cheapest = CheapestPerfectPairing(static_cast<int>(sides.size()), [&](int a, int b) {
      const int x = sides[At(a)], y = sides[At(b)];
      return waiting_[At(x)] && waiting_[At(y)] ? -1 : ClashOf(x, y);
    });
    return cheapest ? static_cast<int>(*cheapest) : kInfinite;
  }

  int ClashOf(int a, int b) const {
    return typeClash_[At(typeOf_[At(a)]) * At(types_) + At(typeOf_[At(b)])];
  }

  int ClassOf(int e) const { return classOf_[At(e)]; }

  // The bound over the free entries and the waiting homes of the state before the first match.
  // An entry's class is whether it waits and its players by club. Should that make more than
  // kMostClasses classes, the players of the smallest clubs are left out until it does not: a
  // clash counted over some of the clubs is never more than the clash, so the bound holds.
  void MakeClassBound() {
    constexpr std::size_t kMostClasses = 512;
    std::vector<int> sides;
    std::map<int, int> players;  // club -> players among the sides
    for (int e = 0; e < n_; ++e) {
      if (!free_[At(e)] && !waiting_[At(e)]) continue;
      sides.push_back(e);
      for (const auto& [club, count] : in_.clubs[At(e)])
        players[club] += count;
    }
    std::vector<std::pair<int, int>> bySize;  // smallest club first
    int clubs = 0;
    for (const auto& [club, count] : players) {
      bySize.emplace_back(count, club);
      clubs = std::max(clubs, club + 1);
    }
    std::sort(bySize.begin(), bySize.end());

    using Profile = std::pair<char, std::vector<std::pair<int, int>>>;
    std::vector<char> kept(At(clubs), 1);
    const auto profileOf = [&](int e) {
      Profile p{waiting_[At(e)], {}};
      for (const auto& [club, count] : in_.clubs[At(e)])
        if (kept[At(club)]) p.second.emplace_back(club, count);
      std::sort(p.second.begin(), p.second.end());
      return p;
    };
    std::map<Profile, int> classes;
    for (std::size_t dropped = 0;; ++dropped) {
      classes.clear();
      for (int e : sides)
        classes.emplace(profileOf(e), static_cast<int>(classes.size()));
      if (classes.size() <= kMostClasses || dropped + 1 >= bySize.size()) break;
      kept[At(bySize[dropped].second)] = 0;
    }

    const int count = static_cast<int>(classes.size());
    std::vector<int> members(At(count), 0);
    classOf_.assign(At(n_), kNone);
    for (int e : sides) {
      classOf_[At(e)] = classes.at(profileOf(e));
      ++members[At(classOf_[At(e)])];
    }
    std::vector<long long> cost(At(count) * At(count), ClassBound::kForbidden);
    for (const auto& [p, c] : classes)
      for (const auto& [q, d] : classes) {
        if (p.first && q.first) continue;  // two waiting homes never meet
        long long clash = 0;
        for (const auto& [club, k] : p.second)
          for (const auto& [other, l] : q.second)
            if (club == other) clash += k * l;
        cost[At(c) * At(count) + At(d)] = clash;
      }
    classBound_.emplace(count, std::move(cost), members);
  }

  int Total() const {
    int total = 0;
    for (int m = 0; m < m_; ++m)
      if (in_.guest[At(m)] == kNone) total += ClashOf(home_[At(m)], guest_[At(m)]);
    return total;
  }

  // The state before the first match: the seeded homes wait for their guests.
  void Restart() {
    free_.assign(At(n_), 0);
    waiting_.assign(At(n_), 0);
    std::fill(inAll_.begin(), inAll_.end(), 0);
    std::fill(inHomes_.begin(), inHomes_.end(), 0);
    std::fill(inFree_.begin(), inFree_.end(), 0);
    std::fill(freeOfType_.begin(), freeOfType_.end(), 0);
    sides_ = freeCount_ = 0;
    home_ = in_.home;
    guest_ = in_.guest;
    for (int e = 0; e < n_; ++e)
      if (!in_.taken[At(e)]) {
        free_[At(e)] = 1;
        ++freeOfType_[At(typeOf_[At(e)])];
        Enter(e, false);
      }
    for (int m = 0; m < m_; ++m)
      if (home_[At(m)] != kNone && guest_[At(m)] == kNone) {
        waiting_[At(home_[At(m)])] = 1;
        Enter(home_[At(m)], true);
      }
  }

  // The homes of a type share the order of all entries: a home is never free while it waits for
  // its guest, and leaving it out changes the order of the others only where its clash exceeds
  // that of every entry before it (such a home gets a list of its own).
  const std::vector<int>& Candidates(int h) {
    const int* clashOf = &typeClash_[At(typeOf_[At(h)]) * At(types_)];
    if (ownList_[At(h)] < 0) {
      ownList_[At(h)] = 1;
      for (int e = 0; e < h && ownList_[At(h)]; ++e)
        if (clashOf[At(typeOf_[At(e)])] >= clashOf[At(typeOf_[At(h)])]) ownList_[At(h)] = 0;
    }
    std::vector<int>& list =
        ownList_[At(h)] ? candidates_[At(h)] : typeCandidates_[At(typeOf_[At(h)])];
    if (list.empty() && n_ > 1) {
      std::vector<int> clash(At(n_));
      for (int e = 0; e < n_; ++e)
        clash[At(e)] = clashOf[At(typeOf_[At(e)])];
      list = OrderByClash(n_, ownList_[At(h)] ? h : kNone, clash);
    }
    return list;
  }

  // The count of the remaining sides per club: the homes still waiting for a guest and the
  // free entries.
  void Enter(int e, bool home) {
    for (const auto& [club, count] : in_.clubs[At(e)]) {
      ++inAll_[At(club)];
      ++(home ? inHomes_ : inFree_)[At(club)];
    }
    ++sides_;
    if (!home) ++freeCount_;
  }
  void Leave(int e, bool home) {
    for (const auto& [club, count] : in_.clubs[At(e)]) {
      --inAll_[At(club)];
      --(home ? inHomes_ : inFree_)[At(club)];
    }
    --sides_;
    if (!home) --freeCount_;
  }
  void Take(int e) {
    free_[At(e)] = 0;
    --freeOfType_[At(typeOf_[At(e)])];
  }
  void Untake(int e) {
    free_[At(e)] = 1;
    ++freeOfType_[At(typeOf_[At(e)])];
  }

  // A lower bound of the clash the open matches still add. Of a club's sides, those that more
  // than half of all sides belong to must meet each other, and so must the club's homes beyond
  // the free entries of other clubs; every such pair costs at least the square of the club's
  // smallest player count.
  int CountBound() const {
    int bound = 0;
    for (std::size_t c = 0; c < inAll_.size(); ++c) {
      const int forced =
          std::max({0, inAll_[c] - sides_ / 2, inHomes_[c] - (freeCount_ - inFree_[c])});
      if (forced > 0) bound += forced * fewest_[c] * fewest_[c];
    }
    return bound;
  }

  // Whether the matches from m on can be filled within the budget; the assignment found stays
  // in home_ and guest_.
  bool Match(int m, int total, int budget) {
    if (m == m_) return true;
    // The first assignment is always made; after it the time limit counts.
    const bool limited = budget != kInfinite;
    if (++steps_ % kStepsPerClockLook == 0 && limited && deadline_ && deadline_()) timeUp_ = true;
    if (stepCap_ != 0 && steps_ > stepCap_) timeUp_ = capReached_ = true;
    if (timeUp_) return false;
    std::string key;
    if (limited) {
      // What is left to do from here: the matches from m on and the free entries by their clubs.
      key.assign(reinterpret_cast<const char*>(freeOfType_.data()),
                 freeOfType_.size() * sizeof(int));
      key.append(reinterpret_cast<const char*>(&m), sizeof m);
      int bound = CountBound();
      if (classBound_) bound = std::max(bound, classBound_->Bound());
      if (const auto it = known_.find(key); it != known_.end()) bound = std::max(bound, it->second);
      if (total + bound > budget) {
        next_ = std::min(next_, total + bound);
        return false;
      }
    }
    bool found = false;
    const int h = home_[At(m)];
    if (h != kNone) {
      if (guest_[At(m)] != kNone) return Match(m + 1, total, budget);
      Leave(h, true);
      found = Guests(m, h, total, budget);
      if (found) return true;
      Enter(h, true);
    } else {
      // A home that left no way within the budget rules out every later one like it.
      std::vector<int> failed;
      for (int e = 0; e < n_ && !timeUp_; ++e) {
        if (!free_[At(e)]) continue;
        if (limited && std::find(failed.begin(), failed.end(), typeOf_[At(e)]) != failed.end())
          continue;
        Take(e);
        Leave(e, false);
        home_[At(m)] = e;
        found = guest_[At(m)] != kNone ? Match(m + 1, total, budget) : Guests(m, e, total, budget);
        if (found) return true;
        home_[At(m)] = kNone;
        Enter(e, false);
        Untake(e);
        if (openFrom_[At(m)]) break;
        failed.push_back(typeOf_[At(e)]);
      }
    }
    if (limited && !timeUp_) {
      int& known = known_[key];
      known = std::max(known, budget - total + 1);
    }
    return false;
  }

  bool Guests(int m, int h, int total, int budget) {
    const bool limited = budget != kInfinite;
    // A guest that left no way within the budget rules out every later one like it.
    char* failed = &failedGuests_[At(m) * At(types_)];
    std::fill(failed, failed + types_, 0);
    // Where the rest costs the whole budget left, a guest fits only if some cheapest transport
    // pairs it with the home both ways (next + its bound after RemovePair is at most the
    // budget exactly then); where one of the two is in no cheapest transport it need not be
    // tried. The choices of the home's class are found once a trial has failed (most homes
    // take their first guest), and again where a deeper search found another class's in
    // between (the transport is the same after it).
    bool tightBudget = false;
    bool trialFailed = false;
    long long choicesRun = -1;
    if (classBound_ && limited) {
      const std::optional<long long> cost = classBound_->Cost();
      tightBudget = cost && *cost == 2 * static_cast<long long>(budget - total);
    }
    for (int g : Candidates(h)) {
      if (timeUp_) return false;
      if (!free_[At(g)]) continue;
      if (limited && failed[At(typeOf_[At(g)])]) continue;
      const int next = total + ClashOf(h, g);
      if (limited && next > budget) {  // the candidates come by ascending clash
        next_ = std::min(next_, next);
        break;
      }
      if (classBound_ && limited) {
        // First the bound that needs no new transport.
        const int quick = next + classBound_->BoundWithout(ClassOf(h), ClassOf(g));
        if (quick > budget) {
          next_ = std::min(next_, quick);
          failed[At(typeOf_[At(g)])] = 1;
          continue;
        }
        if (tightBudget && trialFailed) {
          if (classBound_->ChoicesRuns() != choicesRun) {
            classBound_->FindCheapestChoices(ClassOf(h));
            choicesRun = classBound_->ChoicesRuns();
          }
          if (!classBound_->CheapestCanChoose(ClassOf(h), ClassOf(g)) ||
              !classBound_->CheapestCanChoose(ClassOf(g), ClassOf(h))) {
            next_ = std::min(next_, budget + 1);
            failed[At(typeOf_[At(g)])] = 1;
            continue;
          }
        }
      }
      Take(g);
      Leave(g, false);
      guest_[At(m)] = g;
      if (classBound_ && limited) {
        const ClassBound::Saved saved = classBound_->Save();
        classBound_->RemovePair(ClassOf(h), ClassOf(g), budget - next);
        if (Match(m + 1, next, budget)) return true;
        classBound_->Restore(saved);
        trialFailed = true;
      } else if (Match(m + 1, next, budget)) {
        return true;
      }
      guest_[At(m)] = kNone;
      Enter(g, false);
      Untake(g);
      failed[At(typeOf_[At(g)])] = 1;
    }
    return false;
  }

  const FirstRoundInput& in_;
  const DeadlinePassed& deadline_;
  int n_;
  int m_ = 0;
  int types_ = 0;
  std::vector<int> typeClash_;  // types_ * types_: the clash of two entries of the types
  std::vector<std::vector<int>> candidates_;      // of the homes with a list of their own
  std::vector<std::vector<int>> typeCandidates_;  // per type: of its other homes
  std::vector<signed char> ownList_;              // per home: whether it has a list of its own
  std::vector<char> free_, waiting_;
  std::vector<int> typeOf_;         // per entry: its clubs as a number
  std::vector<int> freeOfType_;     // per such number: the free entries
  std::vector<char> failedGuests_;  // per match and type: Guests found no way with such a guest
  std::vector<int> home_, guest_;
  std::vector<char> openFrom_;
  bool pairable_ = true;
  std::vector<int> inAll_, inHomes_, inFree_, fewest_;
  int sides_ = 0;
  int freeCount_ = 0;
  std::optional<ClassBound> classBound_;
  std::vector<int> classOf_;  // per free entry and waiting home: its class in the bound
  std::unordered_map<std::string, int> known_;  // a lower bound of the clash to fill the rest
  int next_ = kInfinite;
  bool timeUp_ = false;    // also set when the step cap is reached
  long long stepCap_ = 0;  // a search that stops after this step (0: none)
  bool capReached_ = false;
  long long steps_ = 0;
};

}  // namespace

FirstRoundResult SearchFirstRound(const FirstRoundInput& in, const DeadlinePassed& deadline) {
  return FirstRoundSearch(in, deadline).Run();
}

// ---- Later rounds ----

int LeaderCount(const LaterRoundInput& in) {
  int t = 0;
  while (t < in.count && in.score[At(t)] >= in.completedRounds)
    ++t;
  return t;
}

std::vector<std::pair<int, int>> LeaderPairs(int leaders) {
  const int f = leaders / 2;
  std::vector<std::pair<int, int>> pairs;
  for (int j = 0; j < f; ++j)
    pairs.emplace_back(j, 2 * f - 1 - j);
  return pairs;
}

namespace {

// The score groups below the leaders, for one choice of the bye. A state of the search is where
// the next score group starts and which entry of it already went up as a floater; whether the
// rest can be paired from there depends on nothing else, so each state is decided once.
class ScoreGroupSearch {
 public:
  // What is known of groups of entries (in order), kept from one choice of the bye to the next,
  // which share most of their groups: whether an even group can be paired among itself, and the
  // spare entries of an odd one (see MatchingOracle::Spare).
  struct Odd {
    std::vector<int> near;  // some of its spare entries, found without a search; none if none
    bool complete = false;
    std::vector<int> spare;  // all of them, once complete
  };
  struct Pairable {
    std::unordered_map<std::string, bool> even;
    std::unordered_map<std::string, Odd> odd;
    // Per whole score group a largest matching of it, from which each group it leaves when one
    // of its entries goes up as a floater is decided.
    std::unordered_map<std::string, std::unique_ptr<MatchingOracle>> whole;
  };

  ScoreGroupSearch(const LaterRoundInput& in, std::vector<int> list, Pairable& pairable)
      : in_(in),
        list_(std::move(list)),
        pairable_(pairable),
        oracle_(in),
        known_(2 * list_.size() + 2, kUnknown),
        decision_(2 * list_.size() + 2, kNone) {
    const int n = static_cast<int>(list_.size());
    levelEnd_.assign(At(n), n);
    for (int p = n - 1; p >= 0; --p)
      if (p + 1 < n && in_.score[At(list_[At(p)])] == in_.score[At(list_[At(p + 1)])])
        levelEnd_[At(p)] = levelEnd_[At(p + 1)];
      else
        levelEnd_[At(p)] = p + 1;
  }

  bool Solve() { return Solve(0, kNone); }

  // The pairs of the solution found, group by group in the order the search makes them.
  std::vector<std::pair<int, int>> Pairs() {
    std::vector<std::pair<int, int>> pairs;
    int p = 0, floater = kNone;
    const int n = static_cast<int>(list_.size());
    while (p < n) {
      const int q = levelEnd_[At(p)];
      std::vector<int> group = Group(p, q, floater);
      const int next = decision_[Key(p, floater)];
      if (next != kNone) group.push_back(list_[At(next)]);
      PairGroup(group, pairs);
      p = q;
      floater = next;
    }
    return pairs;
  }

 private:
  // A state: the group from p on, with or without its entry `floater`, which went up; each
  // floater belongs to one group.
  static std::size_t Key(int p, int floater) {
    return floater == kNone ? 2 * At(p) : 2 * At(floater) + 1;
  }

  std::vector<int> Group(int p, int q, int floater) const {
    std::vector<int> group;
    for (int i = p; i < q; ++i)
      if (i != floater) group.push_back(list_[At(i)]);
    return group;
  }

  bool Solve(int p, int floater) {
    const int n = static_cast<int>(list_.size());
    if (p >= n) return true;
    const std::size_t key = Key(p, floater);
    if (known_[key] != kUnknown) return known_[key] == 1;
    const int q = levelEnd_[At(p)];
    std::vector<int> group = Group(p, q, floater);
    bool ok = false;
    int choice = kNone;
    if (group.size() % 2 == 0) {
      ok = CanPair(group, p, q, floater) && Solve(q, kNone);
    } else if (q < n) {
      // The floater: the entries of the next score down, in order, as the group's last member.
      // The group and a floater can be paired exactly when the floater may meet an entry that
      // some largest pairing of the group leaves out.
      Odd& odd = OddOf(group, p, q, floater);
      for (int x = q; x < levelEnd_[At(q)] && !ok; ++x) {
        const int e = list_[At(x)];
        const auto fitsWith = [&](int v) { return !in_.Met(e, v); };
        const auto fitsAny = [&](const std::vector<int>& v) {
          return std::any_of(v.begin(), v.end(), fitsWith);
        };
        const bool fits =
            !odd.near.empty() && (fitsAny(odd.near) || fitsAny(SpareOf(odd, p, q, floater)));
        if (fits && Solve(q, x)) {
          ok = true;
          choice = x;
        }
      }
    }
    known_[key] = ok ? 1 : 0;
    decision_[key] = choice;
    return ok;
  }

  static std::string KeyOf(const std::vector<int>& entries) {
    return std::string(reinterpret_cast<const char*>(entries.data()), entries.size() * sizeof(int));
  }

  // The score group from p to q with its entries but the floater (kNone for none).
  MatchingOracle& Whole(int p, int q) {
    const std::vector<int> whole = Group(p, q, kNone);
    auto& oracle = pairable_.whole[KeyOf(whole)];
    if (!oracle) {
      oracle = std::make_unique<MatchingOracle>(in_);
      oracle->Load(whole);
    }
    return *oracle;
  }
  int Without(int floater) const { return floater == kNone ? kNone : list_[At(floater)]; }

  // The odd group with some of its spare entries; all of them only when needed.
  Odd& OddOf(const std::vector<int>& group, int p, int q, int floater) {
    const auto [it, made] = pairable_.odd.try_emplace(KeyOf(group));
    if (made) it->second.near = Whole(p, q).NearSpareWithout(Without(floater));
    return it->second;
  }
  const std::vector<int>& SpareOf(Odd& odd, int p, int q, int floater) {
    if (!odd.complete) {
      odd.spare = Whole(p, q).SpareWithout(Without(floater));
      odd.complete = true;
    }
    return odd.spare;
  }

  bool CanPair(const std::vector<int>& group, int p, int q, int floater) {
    if (group.empty()) return true;
    const std::string key = KeyOf(group);
    if (const auto it = pairable_.even.find(key); it != pairable_.even.end()) return it->second;
    const bool ok = Whole(p, q).PerfectWithout(Without(floater));
    pairable_.even.emplace(key, ok);
    return ok;
  }

  // The group's own pairing: its first entry with the first other member it has not met whose
  // pairing still lets the rest be paired; then the same for the rest.
  void PairGroup(std::vector<int> group, std::vector<std::pair<int, int>>& pairs) {
    if (group.empty()) return;
    oracle_.Reset(group);
    while (!group.empty()) {
      const int x = group.front();
      for (std::size_t i = 1; i < group.size(); ++i) {
        const int y = group[i];
        if (in_.Met(x, y) || !oracle_.TakePair(x, y)) continue;
        pairs.emplace_back(x, y);
        group.erase(group.begin() + static_cast<long>(i));
        break;
      }
      group.erase(group.begin());
    }
  }

  const LaterRoundInput& in_;
  std::vector<int> list_;
  std::vector<int> levelEnd_;
  Pairable& pairable_;
  MatchingOracle oracle_;
  static constexpr signed char kUnknown = -1;
  std::vector<signed char> known_;  // per state (Key) whether the rest can be paired from it
  std::vector<int> decision_;       // and the floater it takes then
};

std::vector<int> Unpaired(const LaterRoundInput& in, int from, int bye) {
  std::vector<int> list;
  for (int j = from; j < in.count; ++j)
    if (j != bye) list.push_back(j);
  return list;
}

}  // namespace

std::optional<LaterRoundPairing> PairInScoreGroups(const LaterRoundInput& in) {
  const int t = LeaderCount(in);
  const int from = 2 * (t / 2);
  LaterRoundPairing result;
  result.pairs = LeaderPairs(t);

  ScoreGroupSearch::Pairable pairable;
  auto tryWithBye = [&](int bye) -> bool {
    ScoreGroupSearch search(in, Unpaired(in, from, bye), pairable);
    if (!search.Solve()) return false;
    for (const auto& p : search.Pairs())
      result.pairs.push_back(p);
    result.bye = bye;
    return true;
  };

  if (in.count % 2 == 0) {
    if (!tryWithBye(kNone)) return std::nullopt;
    return result;
  }
  // The bye: from the bottom up, the entries without a bye so far that share the score of the
  // first of them.
  bool haveScore = false;
  int c = 0;
  for (int j = in.count - 1; j >= from; --j) {
    if (!in.byeAllowed[At(j)]) continue;
    if (!haveScore) {
      haveScore = true;
      c = in.score[At(j)];
    } else if (in.score[At(j)] != c) {
      break;
    }
    if (tryWithBye(j)) return result;
  }
  return std::nullopt;
}

namespace {

// Depth first: the highest entry left meets its candidates in order; the cost of a pairing is
// the sum of the rank distances of its pairs. The search keeps the best pairing found and stops
// once one costs no more than the target, so its result is the first pairing in search order
// whose cost is at most the larger of the target and the smallest cost there is.
//
// That pairing is found by searching with a cost budget, starting at a lower bound of what the
// result can cost and raising it to the next cost that was cut off until a pairing fits: a
// subtree is left out only when no pairing in it fits the budget. The entries left after each
// pair must still allow a complete pairing, and what is learnt about the cost of pairing a set of
// entries left is kept for the next budget. The bounds of the rest (gaps on the line, half the
// cheapest assignment) are quick but weak where many neighbours have met; a search that has gone
// on for a few hundred steps therefore computes the smallest cost of pairing the rest outright
// for each set of entries left it reaches (once per set), which cuts every subtree that cannot
// fit and so keeps the search from going down paths that end empty.
//
// From kPairByPairFrom entries on, that pairing is made directly, pair by pair (PairBySolution).
class RelaxedSearch {
 public:
  RelaxedSearch(const LaterRoundInput& in, std::vector<int> list, int target,
                const DeadlinePassed& deadline)
      : in_(in),
        list_(std::move(list)),
        target_(target),
        deadline_(deadline),
        oracle_(in),
        left_(At(in.count), 0),
        taken_((At(in.count) + 63) / 64, 0) {
    for (int v : list_)
      left_[At(v)] = 1;
  }

  // Whether the entries can all be paired. From kPairByPairFrom entries on this is their
  // cheapest pairing, which the search then starts from.
  bool Feasible() {
    if (list_.size() < kPairByPairFrom) return oracle_.Reset(list_);
    root_.emplace(MakeSolution(kFirstReach, std::vector<char>(list_.size(), 0)));
    cheapest_ = SolveAll(*root_, std::vector<char>(list_.size(), 0));
    return cheapest_.has_value();
  }

  std::optional<std::vector<std::pair<int, int>>> Run() {
    if (list_.size() >= kPairByPairFrom) {
      // The smallest cost itself, then the first pairing within the budget pair by pair (which
      // is the plain search's first pairing when that is cheap enough).
      if (auto pairs = PairBySolution()) return pairs;
      // The time is up: the plain search's first pairing.
      Restart();
      if (!Within(0, 0, kInfinite)) return std::nullopt;
      return pairs_;
    }
    // The plain search's first pairing; the answer when it is cheap enough, and what is kept
    // when the time is up.
    if (!Within(0, 0, kInfinite)) return std::nullopt;
    const std::vector<std::pair<int, int>> first = pairs_;
    int firstCost = 0;
    for (const auto& [j, k] : first)
      firstCost += k - j;
    if (firstCost <= target_) return first;

    Restart();
    int budget = std::max(target_, GapBound());
    if (budget < firstCost) {
      // The smallest cost itself: then one search finds the first pairing within the budget.
      if (const auto cheapest = CheapestOf(list_).Solve())
        budget = std::max<long long>(budget, *cheapest);
    }
    if (budget < firstCost) {
      const int n = in_.count;
      std::vector<int> cost(At(n) * At(n), AssignmentBound::kForbidden);
      for (int a = 0; a < n; ++a)
        for (int b = 0; b < n; ++b)
          if (a != b && !in_.Met(a, b)) cost[At(a) * At(n) + At(b)] = a < b ? b - a : a - b;
      assignment_.emplace(n, std::move(cost));
      assignment_->Reset(list_);
      budget = std::max(budget, assignment_->Bound());
    }
    while (budget < firstCost) {
      next_ = kInfinite;
      if (Within(0, 0, budget)) return pairs_;
      if (timeUp_) break;
      budget = next_;
      Restart();
    }
    // Nothing is cheaper than the first pairing, which comes first in search order.
    return first;
  }

  long long steps() const { return steps_; }

 private:
  void Restart() {
    oracle_.Reset(list_);
    for (int v : list_)
      left_[At(v)] = 1;
    std::fill(taken_.begin(), taken_.end(), 0);
    pairs_.clear();
  }

  void Take(int v, bool taken) {
    left_[At(v)] = !taken;
    taken_[At(v) / 64] ^= std::uint64_t{1} << (v % 64);
  }

  // On a line, every gap with an odd number of entries above it is crossed by some pair.
  int GapBound() const {
    int gaps = 0, above = 0, previous = kNone;
    for (int v : list_) {
      if (!left_[At(v)]) continue;
      if (above % 2 == 1) gaps += v - previous;
      ++above;
      previous = v;
    }
    return gaps;
  }

  // Whether the entries left can be paired within the budget; the pairs found stay in pairs_.
  // `witness`, when given, is a cheapest pairing of the entries left (partner per entry) that
  // costs `witnessCost`.
  bool Within(std::size_t from, int cost, int budget, const std::vector<int>* witness = nullptr,
              int witnessCost = 0) {
    while (from < list_.size() && !left_[At(list_[from])])
      ++from;
    if (from == list_.size()) return true;
    // The first pairing is always made; after it the time limit counts.
    const bool limited = budget != kInfinite;
    if (++steps_ % kStepsPerClockLook == 0 && limited && deadline_ && deadline_()) timeUp_ = true;
    if (timeUp_) return false;

    std::string key;
    // A cheapest pairing of the entries left, when known: a pair of it keeps the rest of it as a
    // cheapest pairing of what is left after the pair, so that need not be computed again.
    const std::vector<int>* mine = nullptr;
    std::vector<int> fresh;
    int mineCost = 0;
    if (limited) {
      key.assign(reinterpret_cast<const char*>(taken_.data()),
                 taken_.size() * sizeof(std::uint64_t));
      int bound = GapBound();
      if (assignment_) bound = std::max(bound, assignment_->Bound());
      if (const auto it = known_.find(key); it != known_.end()) bound = std::max(bound, it->second);
      if (cost + bound > budget) {
        next_ = std::min(next_, cost + bound);
        return false;
      }
      // Once the search has gone on for a while, the smallest cost of pairing the rest outright:
      // a subtree that passes it surely holds a pairing within the budget.
      if (steps_ >= kExactAfterSteps) {
        int exact = witnessCost;
        if (witness) {
          mine = witness;
        } else {
          exact = ExactRest(from, key, fresh);
          if (!fresh.empty()) {
            mine = &fresh;
            // The clock is asked after about as much work as kStepsPerClockLook steps of a
            // large field.
            if (exactWork_ >= kExactWorkPerClockLook) {
              exactWork_ = 0;
              if (deadline_ && deadline_()) timeUp_ = true;
            }
            if (timeUp_) return false;
          }
        }
        mineCost = exact;
        if (cost + exact > budget) {
          next_ = std::min(next_, cost + exact);
          return false;
        }
      }
    }
    const int j = list_[from];
    Take(j, true);
    for (int k = j + 1; k < in_.count; ++k) {
      if (!left_[At(k)] || in_.Met(j, k)) continue;
      const int next = cost + (k - j);
      if (limited && next > budget) {
        next_ = std::min(next_, next);
        break;
      }
      Take(k, true);
      if (oracle_.TakePair(j, k)) {
        pairs_.emplace_back(j, k);
        const bool follows = mine && (*mine)[At(j)] == k;
        const std::vector<int>* passed = follows ? mine : nullptr;
        const int passedCost = follows ? mineCost - (k - j) : 0;
        if (limited && assignment_) {
          const AssignmentBound::Saved saved = assignment_->Save();
          assignment_->Remove(j, k);
          if (Within(from + 1, next, budget, passed, passedCost)) return true;
          assignment_->Restore(saved, j, k);
        } else if (Within(from + 1, next, budget, passed, passedCost)) {
          return true;
        }
        pairs_.pop_back();
        oracle_.PutBack(j, k);
      }
      Take(k, false);
      if (timeUp_) break;
    }
    Take(j, false);
    if (limited && !timeUp_) {
      int& known = known_[key];
      known = std::max(known, budget - cost + 1);
    }
    return false;
  }

  // The cheapest pairing of the entries given (in rank order): a pair costs its rank distance.
  CheapestPairing CheapestOf(const std::vector<int>& entries) const {
    return CheapestPairing(static_cast<int>(entries.size()), [this, &entries](int a, int b) {
      const int x = entries[At(a)], y = entries[At(b)];
      return in_.Met(x, y) ? -1 : (x < y ? y - x : x - y);
    });
  }

  // A cheapest pairing of the entries left, kept between pairs: the pairs considered are those of
  // at most `reach` rank distance and those `added` later, where one farther apart cost less
  // than its entries' prices.
  struct Solution {
    SparsePairing pairing;
    int reach = 0;
    std::shared_ptr<std::set<std::pair<int, int>>> added;  // shared by the copies
  };

  // The solution over pairs up to `reach` apart of the entries not `gone` (indices into list_).
  Solution MakeSolution(int reach, const std::vector<char>& gone) const {
    std::vector<SparsePairing::Pair> pairs;
    const int n = static_cast<int>(list_.size());
    for (int a = 0; a < n; ++a)
      for (int b = a + 1; b < n && list_[At(b)] - list_[At(a)] <= reach; ++b)
        if (!in_.Met(list_[At(a)], list_[At(b)]))
          pairs.push_back({a, b, list_[At(b)] - list_[At(a)]});
    Solution s{SparsePairing(n, pairs, reach), reach,
               std::make_shared<std::set<std::pair<int, int>>>()};
    for (int a = 0; a < n; ++a)
      if (gone[At(a)]) s.pairing.Remove(a);
    return s;
  }

  // The pairs of entries left that s does not consider and that cost less than their prices
  // (without them the cheapest pairing of the pairs considered is a cheapest one of all). Only
  // entries whose price has gone up since the last look can have such pairs.
  std::vector<std::pair<int, int>> Undercut(Solution& s, const std::vector<char>& gone) const {
    const int n = static_cast<int>(list_.size());
    const long long most = s.pairing.MostPrice4();
    std::vector<std::pair<int, int>> under;
    const std::vector<int> raised = s.pairing.TakeRaised();
    if (2 * most <= 4LL * (s.reach + 1)) return under;
    const auto check = [&](int a, int x) {
      const int c = std::abs(list_[At(x)] - list_[At(a)]);
      if (gone[At(x)] || in_.Met(list_[At(a)], list_[At(x)]) ||
          4LL * c >= s.pairing.Price4(a) + s.pairing.Price4(x))
        return;
      const auto pair = std::minmax(a, x);
      if (!s.added->contains(pair)) under.push_back(pair);
    };
    for (int a : raised) {
      if (gone[At(a)]) continue;
      const long long reach = s.pairing.Price4(a) + most;
      if (reach <= 4LL * (s.reach + 1)) continue;
      const int e = list_[At(a)];
      for (int x = a + 1; x < n && 4LL * (list_[At(x)] - e) < reach; ++x)
        if (list_[At(x)] - e > s.reach) check(a, x);
      for (int x = a - 1; x >= 0 && 4LL * (e - list_[At(x)]) < reach; --x)
        if (e - list_[At(x)] > s.reach) check(a, x);
    }
    std::sort(under.begin(), under.end());
    under.erase(std::unique(under.begin(), under.end()), under.end());
    return under;
  }

  // Solves s; the pairs left out that cost less than their prices are added and it is solved
  // again, until there are none. None when the entries left cannot be paired, or not within
  // `limit`. With `odd`, the entries left are an odd number and one of them stays without a
  // partner.
  static constexpr long long kNoLimit = std::numeric_limits<long long>::max() / 8;
  std::optional<long long> SolveAll(Solution& s, const std::vector<char>& gone,
                                    long long limit = kNoLimit, bool odd = false) {
    const int widest = list_.empty() ? 0 : list_.back() - list_.front();
    for (;;) {
      const auto cost = s.pairing.Solve(limit);
      if (!cost && !s.pairing.Above() && !odd) {
        // No perfect pairing of the pairs considered. Most often the entries left cannot be
        // paired at all: the pairs farther apart are needed only when they can be paired with
        // them.
        if (s.reach >= widest) return std::nullopt;
        std::vector<int> live;
        for (std::size_t a = 0; a < list_.size(); ++a)
          if (!gone[a]) live.push_back(list_[a]);
        if (!oracle_.Reset(live)) return std::nullopt;
        s = MakeSolution(std::min(2 * s.reach, widest), gone);
        continue;
      }
      // The cost, or the bound above the limit, holds for every pairing when no pair left out
      // undercuts the prices.
      const auto under = Undercut(s, gone);
      if (under.empty()) return cost;
      for (const auto& [a, b] : under) {
        s.added->insert({a, b});
        s.pairing.AddPair(a, b, list_[At(b)] - list_[At(a)]);
      }
    }
  }

  // The first pairing in search order within the budget, made pair by pair with a cheapest
  // pairing of the entries left at hand: the highest entry left takes the first candidate after
  // which the rest can still be paired within what the budget leaves. Its own partner always
  // fits; a candidate whose reduced cost exceeds the room is ruled out at once; for the others
  // the cheapest pairing without the two is solved again from the one at hand, which takes a few
  // augmenting paths. None when the time is up.
  std::optional<std::vector<std::pair<int, int>>> PairBySolution() {
    const int n = static_cast<int>(list_.size());
    std::vector<int> index(At(in_.count), kNone);
    for (int a = 0; a < n; ++a)
      index[At(list_[At(a)])] = a;
    std::vector<char> gone(At(n), 0);
    Solution s = std::move(*root_);
    long long opt = *cheapest_;                                 // of the entries left
    long long room = std::max<long long>(target_, *cheapest_);  // what the budget leaves
    std::vector<int> left = list_;
    // The pairs of s that were made and are still in it: what is left of a cheapest pairing is a
    // cheapest pairing of what is left, and the prices stay a proof of it (a blossom that lost
    // a pair still bounds the pairs inside it), so they leave only the copies that candidates'
    // trials start from; a trial that fits becomes s.
    std::vector<int> made;
    std::vector<std::pair<int, int>> pairs;
    // The copies trials start from and are made in: assigned to again rather than made anew, so
    // that they keep the room of their lists from one to the next.
    Solution without = s, trial = s;
    while (!left.empty()) {
      if (deadline_ && deadline_()) return std::nullopt;
      const int j = left.front(), a = index[At(j)];
      const int mate = list_[At(s.pairing.Mate(a))];
      int chosen = kNone;
      bool withoutMade = false;
      for (std::size_t i = 1; i < left.size(); ++i) {
        const int k = left[i], b = index[At(k)], c = k - j;
        if (in_.Met(j, k)) continue;
        if (k == mate) {
          made.push_back(a);
          made.push_back(b);
          gone[At(a)] = gone[At(b)] = 1;
          opt -= c;
          chosen = k;
          break;
        }
        if (4 * opt + s.pairing.Reduced4(a, b, c) > 4 * room) continue;
        // The trials of j's candidates start from s without j and the pairs made since s was last
        // solved, solved once for them all (one entry stays without a partner): then a trial
        // takes out one entry more.
        if (!withoutMade) {
          withoutMade = true;
          without = s;
          for (int v : made)
            without.pairing.Remove(v);
          without.pairing.Remove(a);
          gone[At(a)] = 1;
          SolveAll(without, gone, kNoLimit, true);
        }
        trial = without;
        trial.pairing.Remove(b);
        gone[At(a)] = gone[At(b)] = 1;
        const auto rest = SolveAll(trial, gone, room - c);
        if (rest && *rest + c <= room) {
          std::swap(s, trial);
          made.clear();
          opt = *rest;
          chosen = k;
          break;
        }
        gone[At(a)] = gone[At(b)] = 0;
      }
      if (chosen == kNone) return std::nullopt;  // cannot happen: the partner fits
      pairs.emplace_back(j, chosen);
      room -= chosen - j;
      left.erase(std::find(left.begin(), left.end(), chosen));
      left.erase(left.begin());
    }
    return pairs;
  }

  // The smallest cost of pairing the entries left (from list_[from] on), kept per set of entries
  // taken. When it is computed here, `mate` gets the partner of each entry left in a cheapest
  // pairing.
  int ExactRest(std::size_t from, const std::string& key, std::vector<int>& mate) {
    if (const auto it = exact_.find(key); it != exact_.end()) return it->second;
    std::vector<int> rest;
    for (std::size_t i = from; i < list_.size(); ++i)
      if (left_[At(list_[i])]) rest.push_back(list_[i]);
    if (rest.size() % 2 == 1) return 0;
    CheapestPairing pairing = CheapestOf(rest);
    const auto cheapest = pairing.Solve();
    const long long size = static_cast<long long>(rest.size());
    exactWork_ += size * size * size;
    const int exact =
        cheapest ? static_cast<int>(std::min<long long>(*cheapest, kInfinite / 4)) : kInfinite / 4;
    exact_.emplace(key, exact);
    mate.assign(At(in_.count), kNone);
    if (cheapest)
      for (std::size_t a = 0; a < rest.size(); ++a)
        mate[At(rest[a])] = rest[At(pairing.Mate(static_cast<int>(a)))];
    return exact;
  }

  const LaterRoundInput& in_;
  std::vector<int> list_;
  int target_;
  const DeadlinePassed& deadline_;
  MatchingOracle oracle_;
  // Pairs considered at first by the cheapest pairing kept pair by pair (see Solution).
  static constexpr int kFirstReach = 32;
  std::optional<Solution> root_;  // that pairing of all entries, from Feasible
  std::optional<long long> cheapest_;
  std::optional<AssignmentBound> assignment_;  // made once the plain search's first pairing fails
  std::vector<char> left_;
  std::vector<std::uint64_t> taken_;
  std::unordered_map<std::string, int> known_;  // a lower bound of the cost to pair the rest
  std::unordered_map<std::string, int> exact_;  // the cost to pair the rest
  long long exactWork_ = 0;                     // of those computations since the clock was asked
  std::vector<std::pair<int, int>> pairs_;
  int next_ = kInfinite;
  bool timeUp_ = false;
  long long steps_ = 0;
};

}  // namespace

std::optional<LaterRoundPairing> PairRelaxed(const LaterRoundInput& in,
                                             const DeadlinePassed& deadline, long long* steps) {
  const int t = LeaderCount(in);
  const int from = 2 * (t / 2);
  const int target = in.count / 2;
  LaterRoundPairing result;
  result.pairs = LeaderPairs(t);

  std::optional<RelaxedSearch> search;
  if (in.count % 2 == 0) {
    search.emplace(in, Unpaired(in, from, kNone), target, deadline);
    if (!search->Feasible()) return std::nullopt;
  } else {
    // The first entry from the bottom without a bye so far that leaves a pairing of the rest.
    for (int j = in.count - 1; j >= from && result.bye == kNone; --j) {
      if (!in.byeAllowed[At(j)]) continue;
      search.emplace(in, Unpaired(in, from, j), target, deadline);
      if (search->Feasible()) result.bye = j;
    }
    if (result.bye == kNone) return std::nullopt;
  }
  auto pairs = search->Run();
  if (steps) *steps = search->steps();
  if (!pairs) return std::nullopt;
  for (const auto& p : *pairs)
    result.pairs.push_back(p);
  return result;
}

// ---- Round system ----

std::pair<std::vector<int>, std::vector<int>> RotateRound(const std::vector<int>& homes,
                                                          const std::vector<int>& guests) {
  const std::size_t a = homes.size();
  if (a < 2 || guests.size() != a) return {homes, guests};
  std::vector<int> h, g;
  h.push_back(guests[0]);
  for (std::size_t i = 0; i + 1 < a; ++i)
    h.push_back(homes[i]);
  for (std::size_t i = 1; i + 1 < a; ++i)
    g.push_back(guests[i]);
  g.push_back(homes[a - 1]);
  g.push_back(guests[a - 1]);
  return {h, g};
}

}  // namespace zelta::swiss
