// The cheapest perfect pairing of vertices joined by a sparse set of pairs, kept as a solution
// that can be solved again after vertices leave: Edmonds' weighted blossom method over edge
// lists (a maximum-weight matching with the weight of a pair a large constant minus its cost).
// Between two solves the state is a matching, a dual solution and the blossoms that prove it;
// taking a vertex out dissolves the blossoms that hold it, and the next solve starts from what
// is left, so that a few augmentations complete it. Only the Swiss pairing searches use it
// (systems/swiss_pairing.cpp).
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

namespace zelta::swiss::matching {

class SparsePairing {
 public:
  struct Pair {
    int a, b;
    int cost;  // not negative
  };

  // Vertices 0..n-1 and the pairs that may meet; `most` bounds the cost of every pair.
  SparsePairing(int n, const std::vector<Pair>& pairs, int most)
      : g_(std::make_shared<Graph>()),
        n_(n),
        big_(static_cast<long long>(n / 2 + 1) * (most + 1) + 1),
        mate_(Z(n), kNone),
        label_(Z(2 * n), 0),
        labelEnd_(Z(2 * n), kNone),
        inBlossom_(Z(n)),
        parent_(Z(2 * n), kNone),
        children_(Z(2 * n)),
        ends_(Z(2 * n)),
        base_(Z(2 * n), kNone),
        bestEdge_(Z(2 * n), kNone),
        bestEdges_(Z(2 * n)),
        hasBestEdges_(Z(2 * n), 0),
        dual_(Z(2 * n), 0),
        dead_(Z(n), 0),
        labelledAt_(Z(2 * n), 0),
        bestAt_(Z(2 * n), 0),
        mark_(Z(2 * n), 0),
        raisedAt_(Z(n), 0) {
    Graph& g = *g_;
    const std::size_t m = pairs.size();
    g.from.resize(m);
    g.to.resize(m);
    g.weight.resize(m);
    g.cost.resize(m);
    g.allowStage.assign(m, 0);
    g.neighbours.resize(Z(n));
    // Each vertex starts at the price of its cheapest pair: every pair costs at least the two
    // prices, and the cheapest pairs of both of their vertices are tight.
    std::vector<long long> price(Z(n), most + 1);
    for (std::size_t k = 0; k < m; ++k) {
      g.from[k] = pairs[k].a;
      g.to[k] = pairs[k].b;
      g.cost[k] = pairs[k].cost;
      g.weight[k] = 2 * (big_ - pairs[k].cost);
      g.neighbours[Z(pairs[k].a)].push_back(static_cast<int>(2 * k + 1));
      g.neighbours[Z(pairs[k].b)].push_back(static_cast<int>(2 * k));
      price[Z(pairs[k].a)] = std::min<long long>(price[Z(pairs[k].a)], pairs[k].cost);
      price[Z(pairs[k].b)] = std::min<long long>(price[Z(pairs[k].b)], pairs[k].cost);
    }
    for (int v = 0; v < n; ++v) {
      inBlossom_[Z(v)] = v;
      base_[Z(v)] = v;
      dual_[Z(v)] = 2 * big_ - 2 * price[Z(v)];
      mostPrice4_ = std::max(mostPrice4_, Price4(v));
      lower4_ += Price4(v);
    }
    for (int b = 2 * n - 1; b >= n; --b)
      unused_.push_back(b);
    // A greedy start on the tight pairs.
    for (int v = 0; v < n; ++v) {
      if (mate_[Z(v)] != kNone) continue;
      roots_.push_back(v);
      for (int p : g_->neighbours[Z(v)]) {
        const int w = End(p);
        if (mate_[Z(w)] == kNone && Slack(p / 2) == 0) {
          mate_[Z(v)] = p;
          mate_[Z(w)] = p ^ 1;
          break;
        }
      }
    }
  }

  // Pairs the vertices left at the least cost, from the state as it is; none when they cannot
  // all be paired, or when the dual solution shows on the way that every pairing costs more
  // than `limit` (then Above()).
  std::optional<long long> Solve(long long limit = std::numeric_limits<long long>::max() / 8) {
    limit4_ = 4 * std::min(limit, std::numeric_limits<long long>::max() / 8);
    above_ = false;
    AlignRoots();
    PairRootsDirectly();
    if (lower4_ > limit4_) {
      above_ = true;
      return std::nullopt;
    }
    while (Stage()) {
    }
    if (above_) return std::nullopt;
    long long cost = 0;
    for (int v = 0; v < n_; ++v) {
      if (dead_[Z(v)]) continue;
      if (mate_[Z(v)] == kNone) return std::nullopt;
      if (End(mate_[Z(v)]) > v) cost += g_->cost[Z(mate_[Z(v)] / 2)];
    }
    return cost;
  }

  bool Above() const { return above_; }

  // Four times the value of the dual solution: every perfect pairing of the vertices left costs
  // at least a quarter of it, and the cheapest one exactly that after a Solve.
  long long LowerBound4() const { return lower4_; }

  // After Solve: the partner of v (kNone when v has none).
  int Mate(int v) const { return mate_[Z(v)] == kNone ? kNone : End(mate_[Z(v)]); }

  // Four times the reduced cost of a pair (a, b) of cost c, from the dual solution of the last
  // Solve: never negative for a pair given, 0 for the pairs of the pairing. A pairing of the
  // vertices left costs at least the cheapest plus the sum of its pairs' reduced costs.
  long long Reduced4(int a, int b, int c) const {
    long long r = dual_[Z(a)] + dual_[Z(b)] - 4 * (big_ - c);
    if (inBlossom_[Z(a)] != inBlossom_[Z(b)] || a == b) return r;
    // The blossoms that hold both: the first blossom above both and every one above it. The
    // two chains end in the same top blossom; the deeper one goes up first until they are
    // equally deep, then both until they meet.
    const auto depth = [this](int v) {
      int d = 0;
      for (int x = parent_[Z(v)]; x != kNone; x = parent_[Z(x)])
        ++d;
      return d;
    };
    int x = parent_[Z(a)], y = parent_[Z(b)];
    for (int da = depth(a), db = depth(b); da != db;) {
      if (da > db) {
        x = parent_[Z(x)];
        --da;
      } else {
        y = parent_[Z(y)];
        --db;
      }
    }
    while (x != y) {
      x = parent_[Z(x)];
      y = parent_[Z(y)];
    }
    for (; x != kNone; x = parent_[Z(x)])
      r += 2 * dual_[Z(x)];
    return r;
  }

  // Four times the price of vertex v: a pair (a, b) of cost c, given or not, has a reduced cost
  // of at least c less the prices of a and b.
  long long Price4(int v) const { return 2 * big_ - dual_[Z(v)]; }

  // The vertices whose price has gone up since the last call (only their pairs that are not
  // given can have come to cost less than their prices), and a bound of every price so far.
  std::vector<int> TakeRaised() {
    std::vector<int> raised;
    raised.swap(raised_);
    ++check_;
    return raised;
  }
  long long MostPrice4() const { return mostPrice4_; }

  // Adds the pair (a, b) of cost c (not given yet, a and b not taken out) to the pairs of this
  // solution and of its copies. Where it costs less than its prices here, the blossoms of a are
  // dissolved and its price lowered (which leaves a without a partner), so that the next Solve
  // pairs the vertices again with it.
  void AddPair(int a, int b, int c) {
    Graph& g = *g_;
    const int k = static_cast<int>(g.from.size());
    g.from.push_back(a);
    g.to.push_back(b);
    g.cost.push_back(c);
    g.weight.push_back(2 * (big_ - c));
    g.allowStage.push_back(0);
    g.neighbours[Z(a)].push_back(2 * k + 1);
    g.neighbours[Z(b)].push_back(2 * k);
    if (Reduced4(a, b, c) >= 0) return;
    while (inBlossom_[Z(a)] != a)
      Dissolve(inBlossom_[Z(a)]);
    if (const long long slack = Slack(k); slack < 0) {
      dual_[Z(a)] -= slack;
      lower4_ += slack;
      if (mate_[Z(a)] != kNone) Unpair(a);
    }
  }

  // Takes vertex v out: the blossoms that hold it are dissolved (their labels go into their
  // vertices' prices, which keeps the dual solution), and the pairs that are no longer tight
  // are undone.
  void Remove(int v) {
    if (const int b = inBlossom_[Z(v)]; b != v && base_[Z(b)] != v) {
      // First v becomes the base of its blossoms, matched inside them as the base was: the pair
      // that joined the blossom to the rest is undone, the only one that dissolving them undoes.
      const int base = base_[Z(b)];
      if (mate_[Z(base)] != kNone) Unpair(base);
      AugmentBlossom(b, v);
      mate_[Z(v)] = kNone;
    }
    while (inBlossom_[Z(v)] != v)
      Dissolve(inBlossom_[Z(v)]);
    if (mate_[Z(v)] != kNone) Unpair(v);
    dead_[Z(v)] = 1;
    lower4_ -= Price4(v);
  }

 private:
  static constexpr int kNone = -1;
  static std::size_t Z(int i) { return static_cast<std::size_t>(i); }

  // Endpoint p is end p % 2 of pair p / 2; End(p) its vertex.
  int End(int p) const { return (p & 1) ? g_->to[Z(p / 2)] : g_->from[Z(p / 2)]; }
  long long Slack(int k) const {
    return dual_[Z(g_->from[Z(k)])] + dual_[Z(g_->to[Z(k)])] - 2 * g_->weight[Z(k)];
  }
  bool Allowed(int k) const { return g_->allowStage[Z(k)] == g_->stage; }
  void Allow(int k) { g_->allowStage[Z(k)] = g_->stage; }

  template <typename F>
  void Leaves(int b, const F& f) const {
    if (b < n_) {
      f(b);
      return;
    }
    for (int c : children_[Z(b)])
      Leaves(c, f);
  }

  // The trees of a stage grow from the vertices without partners; a pair between two trees has
  // an even slack (so that it can be closed by a whole step from both sides) when their roots'
  // prices have the same parity, as they do in the blossom method, where all roots always move
  // together. Taking vertices out leaves new roots of any parity: those of the other parity get
  // their prices raised by one step (which keeps every pair at least at its prices), and a root
  // in a blossom has that step taken from the blossom's label, or the blossom dissolved where
  // its label is 0.
  void AlignRoots() {
    int parity = -1;
    std::erase_if(roots_, [&](int r) { return dead_[Z(r)] || mate_[Z(r)] != kNone; });
    std::sort(roots_.begin(), roots_.end());
    roots_.erase(std::unique(roots_.begin(), roots_.end()), roots_.end());
    for (int r : roots_) {
      if (parity < 0) parity = static_cast<int>(dual_[Z(r)] & 1);
      if ((dual_[Z(r)] & 1) == parity) continue;
      while (inBlossom_[Z(r)] != r && dual_[Z(inBlossom_[Z(r)])] == 0)
        Dissolve(inBlossom_[Z(r)]);
      const int b = inBlossom_[Z(r)];
      Leaves(b, [&](int v) { ++dual_[Z(v)]; });
      if (b != r) --dual_[Z(b)];
      --lower4_;
    }
  }

  // Two roots joined by a tight pair make a pair at once (an augmenting path of one pair).
  void PairRootsDirectly() {
    for (int r : roots_) {
      if (mate_[Z(r)] != kNone || dead_[Z(r)]) continue;
      for (int p : g_->neighbours[Z(r)]) {
        const int w = End(p);
        // Both are the bases of their blossoms, the only vertices of a blossom that can be left
        // without a partner.
        if (dead_[Z(w)] || mate_[Z(w)] != kNone || inBlossom_[Z(w)] == inBlossom_[Z(r)] ||
            Slack(p / 2) != 0)
          continue;
        mate_[Z(r)] = p;
        mate_[Z(w)] = p ^ 1;
        break;
      }
    }
  }

  // A top-level blossom b leaves for good: its label goes into its vertices, its children become
  // top-level, and the pair that joined it to the rest is undone where it is no longer tight.
  void Dissolve(int b) {
    const long long z = dual_[Z(b)];
    Leaves(b, [&](int v) { dual_[Z(v)] += z; });
    lower4_ -= z;
    dual_[Z(b)] = 0;
    const int baseVertex = base_[Z(b)];
    MakeChildrenTop(b);
    Recycle(b);
    if (z > 0 && mate_[Z(baseVertex)] != kNone) Unpair(baseVertex);
  }

  // The children of blossom b become top-level.
  void MakeChildrenTop(int b) {
    for (int s : children_[Z(b)]) {
      parent_[Z(s)] = kNone;
      if (s < n_)
        inBlossom_[Z(s)] = s;
      else
        Leaves(s, [&](int v) { inBlossom_[Z(v)] = s; });
    }
  }

  // Undoes the pair of v; both may become roots.
  void Unpair(int v) {
    const int w = End(mate_[Z(v)]);
    mate_[Z(w)] = mate_[Z(v)] = kNone;
    roots_.push_back(v);
    roots_.push_back(w);
  }

  void Label(int x, int t) {
    label_[Z(x)] = t;
    if (labelledAt_[Z(x)] != g_->stage) {
      labelledAt_[Z(x)] = g_->stage;
      labelled_.push_back(x);
    }
  }
  void SetBest(int x, int e) {
    bestEdge_[Z(x)] = e;
    if (bestAt_[Z(x)] != g_->stage) {
      bestAt_[Z(x)] = g_->stage;
      best_.push_back(x);
    }
  }

  void Recycle(int b) {
    label_[Z(b)] = 0;
    labelEnd_[Z(b)] = kNone;
    children_[Z(b)].clear();
    ends_[Z(b)].clear();
    base_[Z(b)] = kNone;
    bestEdges_[Z(b)].clear();
    hasBestEdges_[Z(b)] = 0;
    bestEdge_[Z(b)] = kNone;
    dual_[Z(b)] = 0;
    unused_.push_back(b);
  }

  void AssignLabel(int w, int t, int p) {
    const int b = inBlossom_[Z(w)];
    Label(w, t);
    Label(b, t);
    labelEnd_[Z(w)] = labelEnd_[Z(b)] = p;
    bestEdge_[Z(w)] = bestEdge_[Z(b)] = kNone;
    if (t == 1) {
      Leaves(b, [&](int v) { queue_.push_back(v); });
    } else {
      const int base = base_[Z(b)];
      AssignLabel(End(mate_[Z(base)]), 1, mate_[Z(base)] ^ 1);
    }
  }

  // Follows the trees up from v and w: the base of the new blossom where they meet, else kNone
  // (an augmenting path).
  int ScanBlossom(int v, int w) {
    std::vector<int>& path = scratch_;
    path.clear();
    int base = kNone;
    while (v != kNone || w != kNone) {
      int b = inBlossom_[Z(v)];
      if (label_[Z(b)] & 4) {
        base = base_[Z(b)];
        break;
      }
      path.push_back(b);
      label_[Z(b)] = 5;
      if (labelEnd_[Z(b)] == kNone) {
        v = kNone;
      } else {
        v = End(labelEnd_[Z(b)]);
        b = inBlossom_[Z(v)];
        v = End(labelEnd_[Z(b)]);
      }
      if (w != kNone) std::swap(v, w);
    }
    for (int b : path)
      label_[Z(b)] = 1;
    return base;
  }

  void AddBlossom(int base, int k) {
    int v = g_->from[Z(k)], w = g_->to[Z(k)];
    const int bb = inBlossom_[Z(base)];
    int bv = inBlossom_[Z(v)], bw = inBlossom_[Z(w)];
    const int b = unused_.back();
    unused_.pop_back();
    base_[Z(b)] = base;
    parent_[Z(b)] = kNone;
    parent_[Z(bb)] = b;
    std::vector<int>& path = children_[Z(b)];
    std::vector<int>& ends = ends_[Z(b)];
    path.clear();
    ends.clear();
    while (bv != bb) {
      parent_[Z(bv)] = b;
      path.push_back(bv);
      ends.push_back(labelEnd_[Z(bv)]);
      v = End(labelEnd_[Z(bv)]);
      bv = inBlossom_[Z(v)];
    }
    path.push_back(bb);
    std::reverse(path.begin(), path.end());
    std::reverse(ends.begin(), ends.end());
    ends.push_back(2 * k);
    while (bw != bb) {
      parent_[Z(bw)] = b;
      path.push_back(bw);
      ends.push_back(labelEnd_[Z(bw)] ^ 1);
      w = End(labelEnd_[Z(bw)]);
      bw = inBlossom_[Z(w)];
    }
    Label(b, 1);
    labelEnd_[Z(b)] = labelEnd_[Z(bb)];
    dual_[Z(b)] = 0;
    Leaves(b, [&](int u) {
      if (label_[Z(inBlossom_[Z(u)])] == 2) queue_.push_back(u);
      inBlossom_[Z(u)] = b;
    });
    // The cheapest pair from the new blossom to each other S-blossom.
    if (bestTo_.size() < Z(2 * n_)) bestTo_.assign(Z(2 * n_), kNone);
    touched_.clear();
    const auto consider = [&](int e) {
      int i = g_->from[Z(e)], j = g_->to[Z(e)];
      if (inBlossom_[Z(j)] == b) std::swap(i, j);
      const int bj = inBlossom_[Z(j)];
      if (bj == b || label_[Z(bj)] != 1 || dead_[Z(j)]) return;
      if (bestTo_[Z(bj)] == kNone) {
        touched_.push_back(bj);
        bestTo_[Z(bj)] = e;
      } else if (Slack(e) < Slack(bestTo_[Z(bj)])) {
        bestTo_[Z(bj)] = e;
      }
    };
    for (int child : path) {
      if (!hasBestEdges_[Z(child)]) {
        Leaves(child, [&](int u) {
          for (int p : g_->neighbours[Z(u)])
            consider(p / 2);
        });
      } else {
        for (int e : bestEdges_[Z(child)])
          consider(e);
      }
      bestEdges_[Z(child)].clear();
      hasBestEdges_[Z(child)] = 0;
      bestEdge_[Z(child)] = kNone;
    }
    std::vector<int>& best = bestEdges_[Z(b)];
    best.clear();
    for (int t : touched_) {
      best.push_back(bestTo_[Z(t)]);
      bestTo_[Z(t)] = kNone;
    }
    hasBestEdges_[Z(b)] = 1;
    withBestEdges_.push_back(b);
    bestEdge_[Z(b)] = kNone;
    for (int e : best)
      if (bestEdge_[Z(b)] == kNone || Slack(e) < Slack(bestEdge_[Z(b)])) SetBest(b, e);
  }

  int Child(int b, int j) const {
    const int size = static_cast<int>(children_[Z(b)].size());
    return children_[Z(b)][Z(((j % size) + size) % size)];
  }
  int EndOf(int b, int j) const {
    const int size = static_cast<int>(ends_[Z(b)].size());
    return ends_[Z(b)][Z(((j % size) + size) % size)];
  }

  // The way from child `from` of blossom b around its cycle to the base (child 0) along an even
  // path: the position to start from (negative when going up), the step, and which end of each
  // pair's endpoints (ends_) faces the way.
  struct Walk {
    int j, step, trick;
  };
  Walk WalkToBase(int b, int from) const {
    const std::vector<int>& childs = children_[Z(b)];
    const int j = static_cast<int>(std::find(childs.begin(), childs.end(), from) - childs.begin());
    if (j & 1) return {j - static_cast<int>(childs.size()), 1, 0};
    return {j, -1, 1};
  }

  // Expands an inner blossom whose label has reached 0 during a stage.
  void Expand(int b) {
    MakeChildrenTop(b);
    // The children from the one where the tree enters back to the base get their labels.
    const int entry = inBlossom_[Z(End(labelEnd_[Z(b)] ^ 1))];
    auto [j, step, trick] = WalkToBase(b, entry);
    int p = labelEnd_[Z(b)];
    while (j != 0) {
      label_[Z(End(p ^ 1))] = 0;
      label_[Z(End(EndOf(b, j - trick) ^ trick ^ 1))] = 0;
      AssignLabel(End(p ^ 1), 2, p);
      Allow(EndOf(b, j - trick) / 2);
      j += step;
      p = EndOf(b, j - trick) ^ trick;
      Allow(p / 2);
      j += step;
    }
    int bv = Child(b, j);
    Label(End(p ^ 1), 2);
    Label(bv, 2);
    labelEnd_[Z(End(p ^ 1))] = labelEnd_[Z(bv)] = p;
    bestEdge_[Z(bv)] = kNone;
    j += step;
    while (Child(b, j) != entry) {
      bv = Child(b, j);
      if (label_[Z(bv)] == 1) {
        j += step;
        continue;
      }
      int labelled = kNone;
      Leaves(bv, [&](int v) {
        if (labelled == kNone && label_[Z(v)] != 0) labelled = v;
      });
      if (labelled != kNone) {
        label_[Z(labelled)] = 0;
        label_[Z(End(mate_[Z(base_[Z(bv)])]))] = 0;
        AssignLabel(labelled, 2, labelEnd_[Z(labelled)]);
      }
      j += step;
    }
    Recycle(b);
  }

  // Expands a blossom at the end of a stage where its label is 0; its children of label 0 too.
  void ExpandAtEnd(int b) {
    for (int s : children_[Z(b)]) {
      parent_[Z(s)] = kNone;
      if (s < n_) {
        inBlossom_[Z(s)] = s;
      } else if (dual_[Z(s)] == 0) {
        ExpandAtEnd(s);
      } else {
        Leaves(s, [&](int v) { inBlossom_[Z(v)] = s; });
      }
    }
    Recycle(b);
  }

  // Swaps the pairs along the even path through blossom b from its base to vertex v.
  void AugmentBlossom(int b, int v) {
    int t = v;
    while (parent_[Z(t)] != b)
      t = parent_[Z(t)];
    if (t >= n_) AugmentBlossom(t, v);
    std::vector<int>& childs = children_[Z(b)];
    const int i = static_cast<int>(std::find(childs.begin(), childs.end(), t) - childs.begin());
    auto [j, step, trick] = WalkToBase(b, t);
    while (j != 0) {
      j += step;
      t = Child(b, j);
      const int p = EndOf(b, j - trick) ^ trick;
      if (t >= n_) AugmentBlossom(t, End(p));
      j += step;
      t = Child(b, j);
      if (t >= n_) AugmentBlossom(t, End(p ^ 1));
      mate_[Z(End(p))] = p ^ 1;
      mate_[Z(End(p ^ 1))] = p;
    }
    std::rotate(childs.begin(), childs.begin() + i, childs.end());
    std::rotate(ends_[Z(b)].begin(), ends_[Z(b)].begin() + i, ends_[Z(b)].end());
    base_[Z(b)] = base_[Z(childs[0])];
  }

  void AugmentMatching(int k) {
    const int starts[2] = {g_->from[Z(k)], g_->to[Z(k)]};
    const int ends[2] = {2 * k + 1, 2 * k};
    for (int side = 0; side < 2; ++side) {
      int s = starts[side], p = ends[side];
      for (;;) {
        const int bs = inBlossom_[Z(s)];
        if (bs >= n_) AugmentBlossom(bs, s);
        mate_[Z(s)] = p;
        if (labelEnd_[Z(bs)] == kNone) break;
        const int t = End(labelEnd_[Z(bs)]);
        const int bt = inBlossom_[Z(t)];
        s = End(labelEnd_[Z(bt)]);
        const int j = End(labelEnd_[Z(bt)] ^ 1);
        if (bt >= n_) AugmentBlossom(bt, j);
        mate_[Z(j)] = labelEnd_[Z(bt)];
        p = labelEnd_[Z(bt)] ^ 1;
      }
    }
  }

  // One stage: grows trees from the vertices without partners until two meet (true) or the dual
  // solution shows that no more pairs can be made (false).
  bool Stage() {
    ++g_->stage;
    // What the last stage labelled is cleared.
    for (int x : labelled_)
      label_[Z(x)] = 0;
    labelled_.clear();
    for (int x : best_)
      bestEdge_[Z(x)] = kNone;
    best_.clear();
    for (int b : withBestEdges_) {
      bestEdges_[Z(b)].clear();
      hasBestEdges_[Z(b)] = 0;
    }
    withBestEdges_.clear();
    queue_.clear();
    std::erase_if(roots_, [&](int r) { return dead_[Z(r)] || mate_[Z(r)] != kNone; });
    int trees = 0;
    for (int v : roots_)
      if (label_[Z(inBlossom_[Z(v)])] == 0) {
        AssignLabel(v, 1, kNone);
        ++trees;
      }
    // One tree alone has nothing to reach: the vertex left without a partner stays so.
    if (trees < 2) return false;
    for (;;) {
      while (!queue_.empty()) {
        const int v = queue_.back();
        queue_.pop_back();
        for (int p : g_->neighbours[Z(v)]) {
          const int k = p / 2, w = End(p);
          if (dead_[Z(w)] || inBlossom_[Z(v)] == inBlossom_[Z(w)]) continue;
          long long slack = 0;
          if (!Allowed(k)) {
            slack = Slack(k);
            if (slack <= 0) Allow(k);
          }
          const int bw = inBlossom_[Z(w)];
          if (Allowed(k)) {
            if (label_[Z(bw)] == 0) {
              AssignLabel(w, 2, p ^ 1);
            } else if (label_[Z(bw)] == 1) {
              const int base = ScanBlossom(v, w);
              if (base != kNone) {
                AddBlossom(base, k);
              } else {
                AugmentMatching(k);
                EndStage();
                return true;
              }
            } else if (label_[Z(w)] == 0) {
              Label(w, 2);
              labelEnd_[Z(w)] = p ^ 1;
            }
          } else if (label_[Z(bw)] == 1) {
            const int b = inBlossom_[Z(v)];
            if (bestEdge_[Z(b)] == kNone || slack < Slack(bestEdge_[Z(b)])) SetBest(b, k);
          } else if (label_[Z(w)] == 0) {
            if (bestEdge_[Z(w)] == kNone || slack < Slack(bestEdge_[Z(w)])) SetBest(w, k);
          }
        }
      }
      // The dual step: the least change that makes a pair tight or an inner blossom's label 0.
      // Prices of a perfect pairing may take any value, so where there is no such change the
      // trees cannot grow and the vertices left have no perfect pairing.
      bool any = false;
      long long delta = std::numeric_limits<long long>::max();
      for (int x : best_) {
        const int e = bestEdge_[Z(x)];
        if (e == kNone) continue;
        if (x < n_ && !dead_[Z(x)] && label_[Z(inBlossom_[Z(x)])] == 0) {
          const long long d = Slack(e);
          if (d < delta) {
            delta = d;
            any = true;
          }
        } else if (parent_[Z(x)] == kNone && label_[Z(x)] == 1 &&
                   (x >= n_ ? base_[Z(x)] != kNone : inBlossom_[Z(x)] == x)) {
          const long long d = Slack(e) / 2;
          if (d < delta) {
            delta = d;
            any = true;
          }
        }
      }
      // The labelled top-level blossoms and vertices, once each.
      ++step_;
      tops_.clear();
      for (int x : labelled_) {
        if (parent_[Z(x)] != kNone || mark_[Z(x)] == step_ || label_[Z(x)] == 0) continue;
        if (x < n_ ? inBlossom_[Z(x)] != x : base_[Z(x)] == kNone) continue;
        mark_[Z(x)] = step_;
        tops_.push_back(x);
        if (x >= n_ && label_[Z(x)] == 2 && dual_[Z(x)] < delta) {
          delta = dual_[Z(x)];
          any = true;
        }
      }
      if (!any) {
        EndStage();
        return false;
      }
      if (delta > 0) {
        for (int x : tops_) {
          if (label_[Z(x)] == 1) {
            Leaves(x, [&](int v) {
              dual_[Z(v)] -= delta;
              if (raisedAt_[Z(v)] != check_) {
                raisedAt_[Z(v)] = check_;
                raised_.push_back(v);
              }
              mostPrice4_ = std::max(mostPrice4_, Price4(v));
            });
            if (x >= n_) dual_[Z(x)] += delta;
          } else {
            Leaves(x, [&](int v) { dual_[Z(v)] += delta; });
            if (x >= n_) dual_[Z(x)] -= delta;
          }
        }
        // Each tree has one top-level S more than T, each worth the step.
        lower4_ += delta * trees;
        if (lower4_ > limit4_) {
          above_ = true;
          return false;
        }
      }
      // Every change the step has brought to 0 at once: the pairs that became tight are
      // followed from their S ends, the inner blossoms whose label is 0 are expanded.
      for (int x : best_) {
        const int e = bestEdge_[Z(x)];
        if (e == kNone || Allowed(e) || Slack(e) != 0) continue;
        const int a = g_->from[Z(e)], b = g_->to[Z(e)];
        if (label_[Z(inBlossom_[Z(a)])] != 1 && label_[Z(inBlossom_[Z(b)])] != 1) continue;
        Allow(e);
        queue_.push_back(label_[Z(inBlossom_[Z(a)])] == 1 ? a : b);
      }
      for (int x : tops_)
        if (x >= n_ && base_[Z(x)] != kNone && parent_[Z(x)] == kNone && label_[Z(x)] == 2 &&
            dual_[Z(x)] == 0)
          Expand(x);
    }
  }

  // Outer blossoms whose label is 0 are no longer needed.
  void EndStage() {
    for (std::size_t i = 0; i < labelled_.size(); ++i) {
      const int b = labelled_[i];
      if (b >= n_ && parent_[Z(b)] == kNone && base_[Z(b)] != kNone && label_[Z(b)] == 1 &&
          dual_[Z(b)] == 0)
        ExpandAtEnd(b);
    }
  }

  // The pairs, shared by the copies of a solution; a stage's tight pairs are marked with the
  // number of the stage, counted over all copies.
  struct Graph {
    std::vector<int> from, to, cost;
    std::vector<long long> weight;
    std::vector<std::vector<int>> neighbours;  // per vertex the endpoints of its pairs' far ends
    std::vector<std::uint32_t> allowStage;
    std::uint32_t stage = 0;
  };

  std::shared_ptr<Graph> g_;
  int n_;
  long long big_;
  std::vector<int> mate_;  // per vertex the endpoint of its partner's end, or kNone
  std::vector<int> label_, labelEnd_, inBlossom_, parent_;
  std::vector<std::vector<int>> children_, ends_;
  std::vector<int> base_, bestEdge_;
  std::vector<std::vector<int>> bestEdges_;
  std::vector<char> hasBestEdges_;
  std::vector<long long> dual_;
  std::vector<char> dead_;
  std::vector<int> unused_;
  std::vector<int> roots_;  // every vertex without a partner is among them
  // What the stage has labelled and given a cheapest pair, to be cleared at the next one.
  std::vector<int> labelled_, best_, withBestEdges_;
  std::vector<std::uint32_t> labelledAt_, bestAt_, mark_;  // stages and steps
  std::vector<int> raised_;
  std::vector<std::uint32_t> raisedAt_;
  std::uint32_t check_ = 1;
  long long mostPrice4_ = 0;
  long long lower4_ = 0;
  long long limit4_ = 0;
  bool above_ = false;
  std::uint32_t step_ = 0;
  std::vector<int> queue_, scratch_, bestTo_, touched_, tops_;
};

}  // namespace zelta::swiss::matching
