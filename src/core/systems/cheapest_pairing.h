// Cheapest perfect pairings for the Swiss ladder's later rounds: Edmonds' weighted blossom
// method with caps on the vertex prices (CheapestPairing), and the cheapest pairing of entries on
// a line solved in blocks proved by their prices (BlockPairing). Only the pairing searches use
// them (systems/swiss_pairing.cpp).
#pragma once

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "systems/swiss_pairing.h"

namespace zelta::swiss::matching {

constexpr int kNone = -1;

inline std::size_t At(int i) {
  return static_cast<std::size_t>(i);
}

// The smallest total cost of a perfect pairing of n vertices (Edmonds' weighted blossom method,
// O(n^3)): a maximum-weight matching with the weight of a pair a large constant minus its cost,
// so that every perfect pairing outweighs every smaller one.
//
// The large constant is the mean of two vertex caps, each twice the highest price its vertex may
// have: the same for every vertex, unless `caps` gives some (even, not negative; kNoCap for
// none). Then a vertex whose pairs all cost more than its cap allows stays unpaired, and a
// perfect pairing found has prices within the caps.
class CheapestPairing {
 public:
  static constexpr long long kNoCap = -1;

  // cost(a, b) for vertices 0..n-1, negative when a and b may not meet.
  CheapestPairing(int n, const std::function<int(int, int)>& cost,
                  const std::vector<long long>& caps = {})
      : n_(n),
        nx_(n),
        g_(At(2 * n + 1), std::vector<Edge>(At(2 * n + 1))),
        lab_(At(2 * n + 1), 0),
        match_(At(2 * n + 1), 0),
        slack_(At(2 * n + 1), 0),
        st_(At(2 * n + 1), 0),
        pa_(At(2 * n + 1), 0),
        flowerFrom_(At(2 * n + 1), std::vector<int>(At(n + 1), 0)),
        s_(At(2 * n + 1), 0),
        vis_(At(2 * n + 1), 0),
        flower_(At(2 * n + 1)) {
    long long most = 0;
    for (int a = 0; a < n; ++a)
      for (int b = a + 1; b < n; ++b)
        most = std::max<long long>(most, cost(a, b));
    big_ = most * (n / 2 + 1) + 1;
    cap_.assign(At(n + 1), big_);
    if (!caps.empty()) {
      big_ += big_ % 2;
      for (int a = 0; a < n; ++a)
        cap_[At(a + 1)] = caps[At(a)] == kNoCap ? big_ : std::min(big_, caps[At(a)]);
    }
    for (int u = 1; u <= 2 * n; ++u)
      for (int v = 1; v <= 2 * n; ++v)
        g_[At(u)][At(v)] = {u, v, 0};
    for (int a = 0; a < n; ++a)
      for (int b = a + 1; b < n; ++b) {
        const int c = cost(a, b);
        const long long w = (cap_[At(a + 1)] + cap_[At(b + 1)]) / 2 - c;
        if (c < 0 || w <= 0) continue;
        g_[At(a + 1)][At(b + 1)].w = g_[At(b + 1)][At(a + 1)].w = w;
      }
  }

  // The cost of the cheapest perfect pairing; none when there is no perfect pairing.
  std::optional<long long> Solve() {
    nx_ = n_;
    for (int u = 0; u <= n_; ++u) {
      st_[At(u)] = u;
      flower_[At(u)].clear();
    }
    long long wMax = 0;
    for (int u = 1; u <= n_; ++u)
      for (int v = 1; v <= n_; ++v) {
        flowerFrom_[At(u)][At(v)] = u == v ? u : 0;
        wMax = std::max(wMax, g_[At(u)][At(v)].w);
      }
    for (int u = 1; u <= n_; ++u)
      lab_[At(u)] = wMax;
    // The pairs of the highest weight are tight at the start: a greedy pairing of them leaves few
    // vertices for the searches.
    int pairs = 0;
    for (int u = 1; u <= n_; ++u)
      for (int v = u + 1; v <= n_ && !match_[At(u)]; ++v)
        if (!match_[At(v)] && g_[At(u)][At(v)].w == wMax && wMax > 0) {
          match_[At(u)] = v;
          match_[At(v)] = u;
          ++pairs;
        }
    while (Matching())
      ++pairs;
    if (2 * pairs != n_) {
      // Every perfect pairing weighs half the caps less its cost, and no more than the value of
      // the labels as a dual solution; with the prices, that is the value of a dual solution of
      // the perfect pairings.
      MakeChains();
      std::vector<long long> leaves(At(nx_ + 1), 0);
      twiceLower_ = 0;
      for (int u = 1; u <= n_; ++u) {
        twiceLower_ += cap_[At(u)] - lab_[At(u)];
        for (int x : chains_[At(u)])
          ++leaves[At(x)];
      }
      for (int x = n_ + 1; x <= nx_; ++x)
        twiceLower_ -= lab_[At(x)] * (leaves[At(x)] / 2);
      return std::nullopt;
    }
    long long cost = 0;
    for (int u = 1; u <= n_; ++u) {
      const int v = match_[At(u)];
      if (v && v < u) cost += (cap_[At(u)] + cap_[At(v)]) / 2 - g_[At(u)][At(v)].w;
    }
    return cost;
  }

  // After Solve: the partner of vertex a in the pairing found (-1 when a was left out).
  int Mate(int a) const { return match_[At(a + 1)] - 1; }

  // After a Solve that found no perfect pairing within the caps: twice a lower bound of the
  // cost of every perfect pairing, the value of the dual solution that the prices (Price2) and
  // the blossom labels make.
  long long TwiceLowerBound() const { return twiceLower_; }

  // After a Solve that found a pairing in which no pair joins one of `vertices` (ascending) with
  // another vertex: four times their prices as a pairing of these vertices alone. A labelled
  // blossom that holds some of them and others holds an odd number of them, which keep its label
  // as a blossom of their own, or an even number, which take its label into their prices (the
  // pairs of these are all among themselves, so they stay tight).
  std::vector<long long> Prices4Of(const std::vector<int>& vertices) {
    const auto [inside, outside] = Share(vertices);
    std::vector<long long> prices;
    for (int v : vertices) {
      long long p = 2 * Price2(v);
      for (int x : chains_[At(v + 1)])
        if (outside[At(x)] > 0 && inside[At(x)] % 2 == 0) p -= lab_[At(x)];
      prices.push_back(p);
    }
    return prices;
  }

  // After a Solve that found a pairing: whether each labelled blossom that holds some of
  // `vertices` and others holds an even number of them (see Prices4Of), so that their prices
  // leave the others the room of their own pairs.
  bool EvenAcross(const std::vector<int>& vertices) {
    const auto [inside, outside] = Share(vertices);
    for (int x = n_ + 1; x <= nx_; ++x)
      if (lab_[At(x)] > 0 && inside[At(x)] % 2 == 1 && outside[At(x)] > 0) return false;
    return true;
  }

  // After a Solve that found a pairing: for each t in 0..order.size() whether EvenAcross holds
  // for the vertices order[t..] that are `present` (order: vertices of this pairing).
  std::vector<char> EvenAcrossFrom(const std::vector<int>& order,
                                   const std::vector<char>& present) {
    MakeChains();
    const std::size_t size = order.size();
    std::vector<int> members(At(nx_ + 1), 0);
    for (int v = 0; v < n_; ++v)
      for (int x : chains_[At(v + 1)])
        ++members[At(x)];
    // Per labelled blossom the positions of its present vertices, ascending.
    std::vector<std::vector<int>> at(At(nx_ + 1));
    for (std::size_t i = 0; i < size; ++i)
      if (present[i])
        for (int x : chains_[At(order[i] + 1)])
          if (lab_[At(x)] > 0) at[At(x)].push_back(static_cast<int>(i));
    // A cut at t holds the vertices from position t on: those of a blossom from its i-th present
    // vertex on for t in (p[i-1], p[i]].
    std::vector<int> bad(size + 2, 0);
    for (int x = n_ + 1; x <= nx_; ++x) {
      const std::vector<int>& p = at[At(x)];
      const int k = static_cast<int>(p.size());
      for (int i = 0; i < k; ++i) {
        const int inside = k - i;
        if (inside % 2 == 0 || inside == members[At(x)]) continue;
        const int lo = i == 0 ? 0 : p[At(i - 1)] + 1;
        ++bad[At(lo)];
        --bad[At(p[At(i)] + 1)];
      }
    }
    std::vector<char> even(size + 1, 1);
    int running = 0;
    for (std::size_t t = 0; t <= size; ++t) {
      running += bad[t];
      even[t] = running == 0;
    }
    return even;
  }

  // After a Solve that found a pairing: twice the price of vertex a in costs, so that a pair of
  // vertices in no common blossom has twice its reduced cost left after both prices.
  long long Price2(int a) const { return cap_[At(a + 1)] - lab_[At(a + 1)]; }

  // After a Solve that found a pairing: twice the reduced cost of pairing a and b at cost c,
  // from the labels of the vertices and of the blossoms holding both (never negative). Every
  // perfect pairing costs at least the cheapest plus half the sum of its pairs' reduced costs,
  // so a pair with a reduced cost above what the budget leaves is in no pairing within it.
  long long Reduced2(int a, int b, int c) {
    MakeChains();
    const std::vector<int>& x = chains_[At(a + 1)];
    const std::vector<int>& y = chains_[At(b + 1)];
    long long r = 2LL * c - Price2(a) - Price2(b);
    for (std::size_t i = 0; i < x.size() && i < y.size() && x[i] == y[i]; ++i)
      r += lab_[At(x[i])];
    return r;
  }

 private:
  struct Edge {
    int u, v;
    long long w;
  };

  // Per blossom the number of its vertices among `vertices` and the number of the others.
  std::pair<std::vector<int>, std::vector<int>> Share(const std::vector<int>& vertices) {
    MakeChains();
    std::vector<char> among(At(n_), 0);
    for (int v : vertices)
      among[At(v)] = 1;
    std::vector<int> inside(At(nx_ + 1), 0), outside(At(nx_ + 1), 0);
    for (int v = 0; v < n_; ++v)
      for (int x : chains_[At(v + 1)])
        ++(among[At(v)] ? inside : outside)[At(x)];
    return {std::move(inside), std::move(outside)};
  }

  void MakeChains() {
    if (!chains_.empty()) return;
    chains_.resize(At(n_ + 1));
    for (int x = n_ + 1; x <= nx_; ++x)
      if (st_[At(x)] == x) NoteChains(x, {});
  }

  // Per vertex the blossoms that hold it, outermost first.
  void NoteChains(int blossom, std::vector<int> chain) {
    chain.push_back(blossom);
    for (int y : flower_[At(blossom)]) {
      if (y <= n_)
        chains_[At(y)] = chain;
      else
        NoteChains(y, chain);
    }
  }

  long long Delta(const Edge& e) const {
    return lab_[At(e.u)] + lab_[At(e.v)] - g_[At(e.u)][At(e.v)].w * 2;
  }
  void UpdateSlack(int u, int x) {
    if (!slack_[At(x)] || Delta(g_[At(u)][At(x)]) < Delta(g_[At(slack_[At(x)])][At(x)]))
      slack_[At(x)] = u;
  }
  void SetSlack(int x) {
    slack_[At(x)] = 0;
    for (int u = 1; u <= n_; ++u)
      if (g_[At(u)][At(x)].w > 0 && st_[At(u)] != x && s_[At(st_[At(u)])] == 0) UpdateSlack(u, x);
  }
  void Push(int x) {
    if (x <= n_) {
      queue_.push_back(x);
      return;
    }
    for (int y : flower_[At(x)])
      Push(y);
  }
  void SetSt(int x, int b) {
    st_[At(x)] = b;
    if (x > n_)
      for (int y : flower_[At(x)])
        SetSt(y, b);
  }
  int GetPr(int b, int xr) {
    std::vector<int>& f = flower_[At(b)];
    const int pr = static_cast<int>(std::find(f.begin(), f.end(), xr) - f.begin());
    if (pr % 2 == 1) {
      std::reverse(f.begin() + 1, f.end());
      return static_cast<int>(f.size()) - pr;
    }
    return pr;
  }
  void SetMatch(int u, int v) {
    match_[At(u)] = g_[At(u)][At(v)].v;
    if (u <= n_) return;
    const Edge e = g_[At(u)][At(v)];
    const int xr = flowerFrom_[At(u)][At(e.u)];
    const int pr = GetPr(u, xr);
    std::vector<int>& f = flower_[At(u)];
    for (int i = 0; i < pr; ++i)
      SetMatch(f[At(i)], f[At(i ^ 1)]);
    SetMatch(xr, v);
    std::rotate(f.begin(), f.begin() + pr, f.end());
  }
  void Augment(int u, int v) {
    for (;;) {
      const int xnv = st_[At(match_[At(u)])];
      SetMatch(u, v);
      if (!xnv) return;
      SetMatch(xnv, st_[At(pa_[At(xnv)])]);
      u = st_[At(pa_[At(xnv)])];
      v = xnv;
    }
  }
  int Lca(int u, int v) {
    for (++stamp_; u || v; std::swap(u, v)) {
      if (u == 0) continue;
      if (vis_[At(u)] == stamp_) return u;
      vis_[At(u)] = stamp_;
      u = st_[At(match_[At(u)])];
      if (u) u = st_[At(pa_[At(u)])];
    }
    return 0;
  }
  void AddBlossom(int u, int lca, int v) {
    int b = n_ + 1;
    while (b <= nx_ && st_[At(b)])
      ++b;
    if (b > nx_) ++nx_;
    lab_[At(b)] = 0;
    s_[At(b)] = 0;
    match_[At(b)] = match_[At(lca)];
    std::vector<int>& f = flower_[At(b)];
    f.clear();
    f.push_back(lca);
    for (int x = u, y; x != lca; x = st_[At(pa_[At(y)])]) {
      f.push_back(x);
      f.push_back(y = st_[At(match_[At(x)])]);
      Push(y);
    }
    std::reverse(f.begin() + 1, f.end());
    for (int x = v, y; x != lca; x = st_[At(pa_[At(y)])]) {
      f.push_back(x);
      f.push_back(y = st_[At(match_[At(x)])]);
      Push(y);
    }
    SetSt(b, b);
    for (int x = 1; x <= nx_; ++x)
      g_[At(b)][At(x)].w = g_[At(x)][At(b)].w = 0;
    for (int x = 1; x <= n_; ++x)
      flowerFrom_[At(b)][At(x)] = 0;
    for (int xs : f) {
      for (int x = 1; x <= nx_; ++x)
        if (g_[At(b)][At(x)].w == 0 || Delta(g_[At(xs)][At(x)]) < Delta(g_[At(b)][At(x)])) {
          g_[At(b)][At(x)] = g_[At(xs)][At(x)];
          g_[At(x)][At(b)] = g_[At(x)][At(xs)];
        }
      for (int x = 1; x <= n_; ++x)
        if (flowerFrom_[At(xs)][At(x)]) flowerFrom_[At(b)][At(x)] = xs;
    }
    SetSlack(b);
  }
  void ExpandBlossom(int b) {
    for (int y : flower_[At(b)])
      SetSt(y, y);
    const int xr = flowerFrom_[At(b)][At(g_[At(b)][At(pa_[At(b)])].u)];
    const int pr = GetPr(b, xr);
    const std::vector<int>& f = flower_[At(b)];
    for (int i = 0; i < pr; i += 2) {
      const int xs = f[At(i)], xns = f[At(i + 1)];
      pa_[At(xs)] = g_[At(xns)][At(xs)].u;
      s_[At(xs)] = 1;
      s_[At(xns)] = 0;
      slack_[At(xs)] = 0;
      SetSlack(xns);
      Push(xns);
    }
    s_[At(xr)] = 1;
    pa_[At(xr)] = pa_[At(b)];
    for (std::size_t i = At(pr) + 1; i < f.size(); ++i) {
      const int xs = f[i];
      s_[At(xs)] = -1;
      SetSlack(xs);
    }
    st_[At(b)] = 0;
  }
  bool OnFoundEdge(const Edge& e) {
    const int u = st_[At(e.u)], v = st_[At(e.v)];
    if (s_[At(v)] == -1) {
      pa_[At(v)] = e.u;
      s_[At(v)] = 1;
      const int nu = st_[At(match_[At(v)])];
      slack_[At(v)] = slack_[At(nu)] = 0;
      s_[At(nu)] = 0;
      Push(nu);
    } else if (s_[At(v)] == 0) {
      const int lca = Lca(u, v);
      if (!lca) {
        Augment(u, v);
        Augment(v, u);
        return true;
      }
      AddBlossom(u, lca, v);
    }
    return false;
  }
  bool Matching() {
    for (int x = 1; x <= nx_; ++x) {
      s_[At(x)] = -1;
      slack_[At(x)] = 0;
    }
    queue_.clear();
    for (int x = 1; x <= nx_; ++x)
      if (st_[At(x)] == x && !match_[At(x)]) {
        pa_[At(x)] = 0;
        s_[At(x)] = 0;
        Push(x);
      }
    if (queue_.empty()) return false;
    for (;;) {
      while (!queue_.empty()) {
        const int u = queue_.front();
        queue_.pop_front();
        if (s_[At(st_[At(u)])] == 1) continue;
        for (int v = 1; v <= n_; ++v)
          if (g_[At(u)][At(v)].w > 0 && st_[At(u)] != st_[At(v)]) {
            if (Delta(g_[At(u)][At(v)]) == 0) {
              if (OnFoundEdge(g_[At(u)][At(v)])) return true;
            } else {
              UpdateSlack(u, st_[At(v)]);
            }
          }
      }
      long long d = std::numeric_limits<long long>::max();
      for (int b = n_ + 1; b <= nx_; ++b)
        if (st_[At(b)] == b && s_[At(b)] == 1) d = std::min(d, lab_[At(b)] / 2);
      for (int x = 1; x <= nx_; ++x)
        if (st_[At(x)] == x && slack_[At(x)]) {
          if (s_[At(x)] == -1)
            d = std::min(d, Delta(g_[At(slack_[At(x)])][At(x)]));
          else if (s_[At(x)] == 0)
            d = std::min(d, Delta(g_[At(slack_[At(x)])][At(x)]) / 2);
        }
      // An outer vertex whose label the step would use up: no augmenting path is left. Known
      // before any label changes, so that no label takes an unbounded step.
      for (int u = 1; u <= n_; ++u)
        if (s_[At(st_[At(u)])] == 0 && lab_[At(u)] <= d) return false;
      for (int u = 1; u <= n_; ++u) {
        if (s_[At(st_[At(u)])] == 0)
          lab_[At(u)] -= d;
        else if (s_[At(st_[At(u)])] == 1)
          lab_[At(u)] += d;
      }
      for (int b = n_ + 1; b <= nx_; ++b)
        if (st_[At(b)] == b) {
          if (s_[At(st_[At(b)])] == 0)
            lab_[At(b)] += d * 2;
          else if (s_[At(st_[At(b)])] == 1)
            lab_[At(b)] -= d * 2;
        }
      queue_.clear();
      for (int x = 1; x <= nx_; ++x)
        if (st_[At(x)] == x && slack_[At(x)] && st_[At(slack_[At(x)])] != x &&
            Delta(g_[At(slack_[At(x)])][At(x)]) == 0)
          if (OnFoundEdge(g_[At(slack_[At(x)])][At(x)])) return true;
      for (int b = n_ + 1; b <= nx_; ++b)
        if (st_[At(b)] == b && s_[At(b)] == 1 && lab_[At(b)] == 0) ExpandBlossom(b);
    }
  }

  int n_;
  int nx_;
  long long big_ = 1;
  std::vector<long long> cap_;  // per vertex from 1
  long long twiceLower_ = 0;
  std::vector<std::vector<Edge>> g_;
  std::vector<long long> lab_;
  std::vector<int> match_, slack_, st_, pa_;
  std::vector<std::vector<int>> flowerFrom_;
  std::vector<int> s_, vis_;
  std::vector<std::vector<int>> flower_;
  std::vector<std::vector<int>> chains_;  // see NoteChains; made when first needed
  std::deque<int> queue_;
  int stamp_ = 0;
};

// The cheapest pairing of entries on a line (a pair costs its rank distance; entries that have
// met may not meet), solved in blocks of neighbouring entries instead of all at once: most pairs
// are short, so cheapest pairings of the blocks usually make up a cheapest pairing of the whole.
// That is proved by the blocks' prices: when no pair across two blocks costs less than the
// prices of its two entries, the prices and blossom labels of the blocks together are a dual
// solution for the whole set with the value of their pairings together. Where a pair across
// costs less, its blocks and all between are merged and solved as one; at worst that ends with
// one block of everything.
//
// The blocks are made from the bottom up. Each is cut from a window that reaches kMargin entries
// above it, solved with caps on its prices (see CheapestPairing) from the blocks below: so its
// pairs with them never cost less than the two prices, and its upper entries get their prices
// among neighbours on both sides, low enough for the block above. A cut is a gap that no pair of
// the window crosses and where each labelled blossom across leaves an even number of its entries
// below, which take its label into their prices.
//
// Made from an earlier pairing of more entries, a block keeps its solution when it lost none of
// its entries or only pairs of its own pairing (what is left of such a pairing is a cheapest
// pairing of what is left), and the lower part of a large block is kept below the entries it
// lost; so pairing the rest after a pair is solved near the pair.
class BlockPairing {
 public:
  // Entries per block, and how far a window reaches beyond it.
  static constexpr int kBlock = 64;
  static constexpr int kMargin = 32;

  // `entries` in rank order; `before`, when given, a solved pairing of a superset of them.
  BlockPairing(const LaterRoundInput& in, std::vector<int> entries,
               const BlockPairing* before = nullptr)
      : in_(&in), entries_(std::move(entries)) {
    const int n = static_cast<int>(entries_.size());
    if (!before) {
      blocks_.push_back(Region(0, n));
      return;
    }
    std::vector<int> position(before->entries_.size(), kNone);
    for (std::size_t i = 0, k = 0; i < before->entries_.size() && k < entries_.size(); ++i)
      if (before->entries_[i] == entries_[k]) position[i] = static_cast<int>(k++);
    const std::vector<Block>& old = before->blocks_;
    // Per earlier block what is left of it, when its solution stays.
    std::vector<std::optional<Block>> kept(old.size());
    std::size_t first = old.size(), last = old.size();
    for (std::size_t b = 0; b < old.size(); ++b) {
      kept[b] = before->Left(old[b], position);
      if (!kept[b]) {
        first = std::min(first, b);
        last = b;
      }
    }
    const auto keep = [&](std::size_t b) {
      if (kept[b]->begin < kept[b]->end) blocks_.push_back(*kept[b]);
    };
    for (auto& b : kept)
      if (b) Settle(*b);
    for (std::size_t b = 0; b < std::min(first, old.size()); ++b)
      keep(b);
    if (first == old.size()) return;
    // Everything from the first block that must be solved again to the last, but the lower part
    // of the last one when it is large.
    const int from = blocks_.empty() ? 0 : blocks_.back().end;
    std::optional<Block> lower = before->LowerPart(old[last], position);
    if (lower) Settle(*lower);
    int to = n;
    if (lower)
      to = lower->begin;
    else if (last + 1 < old.size())
      to = NextBegin(kept, last + 1, n);
    if (to > from) blocks_.push_back(Region(from, to));
    if (lower && lower->begin < lower->end) blocks_.push_back(*lower);
    for (std::size_t b = last + 1; b < old.size(); ++b)
      keep(b);
  }

  // The cost of a cheapest pairing; none when the entries cannot all be paired, or when all cost
  // more than `limit` (then Above()) where that is seen before they are solved.
  std::optional<long long> Solve(long long limit = std::numeric_limits<long long>::max()) {
    limit_ = limit;
    above_ = false;
    if (entries_.size() % 2 == 1) return std::nullopt;
    for (;;) {
      for (std::size_t b = 0; b < blocks_.size(); ++b) {
        if (blocks_[b].pairing) continue;
        if (blocks_[b].split) {
          SplitRegion(b);
          --b;  // the region's first block again: it may be left to solve
          continue;
        }
        if (SolveAlone(b)) continue;
        if (above_ || blocks_.size() == 1) return std::nullopt;
        // No pairing inside the block: it needs entries of a neighbour.
        const std::size_t with = b + 1 < blocks_.size() ? b + 1 : b - 1;
        Merge(std::min(b, with), std::max(b, with));
        b = static_cast<std::size_t>(-1);  // from the first block again
      }
      NoteBlocks();
      const auto crossing = Undercut();
      if (!crossing) break;
      Merge(crossing->first, crossing->second);
    }
    long long total = 0;
    for (Block& b : blocks_) {
      total += b.cost;
      b.checked = true;
    }
    return total;
  }

  // After a Solve that found no pairing: whether every pairing costs more than its limit.
  bool Above() const { return above_; }

  // After Solve: the partner of entry a (an index into the entries) in the pairing found.
  int Mate(int a) const {
    const Block& b = blocks_[At(blockOf_[At(a)])];
    return b.begin + b.back[At(b.pairing->Mate(b.local[At(a - b.begin)]))];
  }

  // After a Solve that found a pairing: twice the reduced cost of pairing a and b at cost c
  // (indices into the entries), rounded down; see CheapestPairing::Reduced2.
  long long Reduced2(int a, int b, int c) {
    const Block& x = blocks_[At(blockOf_[At(a)])];
    if (blockOf_[At(a)] == blockOf_[At(b)])
      return x.pairing->Reduced2(x.local[At(a - x.begin)], x.local[At(b - x.begin)], kScale * c) /
             kScale;
    return (4LL * kScale * c - price_[At(a)] - price_[At(b)]) / (2 * kScale);
  }

 private:
  // The blocks are solved with their costs times kScale, so that caps are fine enough; prices are
  // kept as four times the price in those units.
  static constexpr int kScale = 4;
  // Caps are set up to prices of this many steps of cost.
  static constexpr int kCapReach = 8;

  struct Block {
    int begin = 0, end = 0;                    // indices into the entries
    bool split = false;                        // not solved yet, to be cut into blocks
    std::shared_ptr<CheapestPairing> pairing;  // when solved
    std::vector<int> local;                    // per entry of the block its vertex in the pairing
    std::vector<int> back;                     // per vertex of the pairing its entry, or kNone
    std::vector<long long> prices;             // of its entries
    long long cost = 0;
    bool checked = false;  // no pair to another checked block costs less than their prices
  };

  static Block Region(int begin, int end) {
    Block b;
    b.begin = begin;
    b.end = end;
    b.split = true;
    return b;
  }

  // The begin of the first of the blocks from `b` on that is kept, in the new positions.
  static int NextBegin(const std::vector<std::optional<Block>>& kept, std::size_t b, int n) {
    for (; b < kept.size(); ++b)
      if (kept[b] && kept[b]->begin < kept[b]->end) return kept[b]->begin;
    return n;
  }

  // A block taken over from an earlier pairing of more entries is made here, where its entries
  // follow each other (see Left and LowerPart).
  void Settle(Block& b) const {
    if (b.end != kNone) return;
    const bool checked = b.checked;
    Adopt(b, b.pairing, b.local, static_cast<int>(b.back.size()));
    b.checked = checked;
  }

  // Makes block b the entries `local` (vertices of `pairing`, ascending) from entry b.begin on.
  void Adopt(Block& b, const std::shared_ptr<CheapestPairing>& pairing, std::vector<int> local,
             int vertices) const {
    b.end = b.begin + static_cast<int>(local.size());
    b.pairing = pairing;
    b.back.assign(At(vertices), kNone);
    for (std::size_t i = 0; i < local.size(); ++i)
      b.back[At(local[i])] = static_cast<int>(i);
    b.prices = pairing->Prices4Of(local);
    b.local = std::move(local);
    b.cost = 0;
    for (int i = 0; i < b.end - b.begin; ++i) {
      const int mate = b.back[At(pairing->Mate(b.local[At(i)]))];
      if (mate > i) b.cost += entries_[At(b.begin + mate)] - entries_[At(b.begin + i)];
    }
    b.split = false;
  }

  // What is left of block b after the entries with position kNone are gone, in the new
  // positions, when that keeps its solution: when it lost no entry or only pairs of its own.
  std::optional<Block> Left(const Block& b, const std::vector<int>& position) const {
    std::vector<int> local;
    int begin = kNone;
    bool lost = false;
    for (int i = b.begin; i < b.end; ++i) {
      if (position[At(i)] != kNone) {
        if (begin == kNone) begin = position[At(i)];
        local.push_back(b.local[At(i - b.begin)]);
        continue;
      }
      lost = true;
      const int mate = b.back[At(b.pairing->Mate(b.local[At(i - b.begin)]))];
      if (position[At(b.begin + mate)] != kNone) return std::nullopt;
    }
    Block left = b;
    if (!lost) {
      left.begin = begin;
      left.end = begin + (b.end - b.begin);
      return left;
    }
    if (begin == kNone) {
      left.begin = left.end = 0;  // nothing is left
      return left;
    }
    // Taking pairs out only lowers the prices of what is left: the checks hold.
    left.begin = begin;
    left.end = kNone;
    left.local = std::move(local);
    return left;
  }

  // The part of block b below its last entry lost (position[i] == kNone) and kMargin more, from a
  // gap that no pair of it crosses, in the new positions; none when it is small.
  std::optional<Block> LowerPart(const Block& b, const std::vector<int>& position) const {
    const int size = b.end - b.begin;
    const auto mateOf = [&](int a) { return b.back[At(b.pairing->Mate(b.local[At(a)]))]; };
    // The last entry lost without its partner (pairs lost together leave the rest as it is).
    int broken = 0;
    for (int a = 0; a < size; ++a)
      if ((position[At(b.begin + a)] == kNone) != (position[At(b.begin + mateOf(a))] == kNone))
        broken = a;
    const std::vector<int> crossing = Crossings(size, mateOf);
    std::vector<char> present(At(size));
    for (int a = 0; a < size; ++a)
      present[At(a)] = position[At(b.begin + a)] != kNone;
    const std::vector<char> even = b.pairing->EvenAcrossFrom(b.local, present);
    for (int cut = broken + 1 + kMargin; size - cut >= kBlock; ++cut) {
      if ((size - cut) % 2 == 1 || crossing[At(cut)] != 0 || !even[At(cut)]) continue;
      std::vector<int> local;
      int first = kNone;
      for (int a = cut; a < size; ++a)
        if (present[At(a)]) {
          if (first == kNone) first = position[At(b.begin + a)];
          local.push_back(b.local[At(a)]);
        }
      if (local.empty()) continue;
      Block part = b;
      part.begin = first;
      part.end = kNone;
      part.local = std::move(local);
      part.checked = false;
      return part;
    }
    return std::nullopt;
  }

  void Merge(std::size_t first, std::size_t last) {
    Block& b = blocks_[first];
    b.end = blocks_[last].end;
    b.split = false;
    b.pairing.reset();
    b.checked = false;
    blocks_.erase(blocks_.begin() + static_cast<long>(first) + 1,
                  blocks_.begin() + static_cast<long>(last) + 1);
  }

  // The prices of the entries of the solved blocks other than blocks_[except].
  struct Known {
    std::vector<char> known;
    std::vector<long long> price;
    long long most = 0;
  };

  Known KnownPrices(std::size_t except) const {
    Known k;
    k.known.assign(entries_.size(), 0);
    k.price.assign(entries_.size(), 0);
    for (std::size_t b = 0; b < blocks_.size(); ++b)
      if (b != except && blocks_[b].pairing) Learn(blocks_[b], k);
    return k;
  }

  static void Learn(const Block& b, Known& k) {
    for (int i = b.begin; i < b.end; ++i) {
      k.known[At(i)] = 1;
      k.price[At(i)] = b.prices[At(i - b.begin)];
      k.most = std::max(k.most, k.price[At(i)]);
    }
  }

  static void Forget(const Block& b, Known& k) {
    for (int i = b.begin; i < b.end; ++i)
      k.known[At(i)] = 0;
  }

  // Cuts the region at blocks_[index] into solved blocks, from its bottom up; where a window cannot
  // be paired within its caps or cut, the region becomes one block (solved at once, which costs
  // less than the windows that fail before it).
  void SplitRegion(std::size_t index) {
    const Block region = blocks_[index];
    Known known = KnownPrices(index);
    std::vector<Block> made;  // from the bottom up
    int pos = region.end;
    while (pos > region.begin) {
      const bool last = pos - region.begin < 2 * kBlock + kMargin;
      const int from = last ? region.begin : pos - kBlock - kMargin;
      Block b;
      b.end = pos;
      const auto pairing = Solve(from, pos, Caps(from, pos, known));
      if (!pairing || !Take(b, pairing, from, last ? from : pos - kBlock)) break;
      Learn(b, known);
      made.push_back(b);
      pos = b.begin;
    }
    if (pos > region.begin) {
      made.clear();
      Block whole;
      whole.begin = region.begin;
      whole.end = region.end;
      made.push_back(whole);
    }
    blocks_.erase(blocks_.begin() + static_cast<long>(index));
    blocks_.insert(blocks_.begin() + static_cast<long>(index), made.rbegin(), made.rend());
  }

  // Per gap t of `size` vertices in a row (before vertex t) the number of pairs across it, of a
  // pairing given by `mateOf`.
  template <class MateOf>
  static std::vector<int> Crossings(int size, const MateOf& mateOf) {
    std::vector<int> crossing(At(size + 1), 0);
    for (int a = 0; a < size; ++a) {
      const int mate = mateOf(a);
      if (mate > a) {
        ++crossing[At(a + 1)];
        --crossing[At(mate + 1)];
      }
    }
    for (std::size_t i = 1; i < crossing.size(); ++i)
      crossing[i] += crossing[i - 1];
    return crossing;
  }

  // Makes block b (its end set) of the part of a window's pairing (entries from `from` to the
  // block's end) below a cut near `goal` that no pair crosses; false when there is none.
  bool Take(Block& b, const std::shared_ptr<CheapestPairing>& pairing, int from, int goal) const {
    const int size = b.end - from;
    const std::vector<int> crossing = Crossings(size, [&](int a) { return pairing->Mate(a); });
    for (int d = 0; d <= kMargin; d += 2) {
      const int at = goal + (d % 4 == 0 ? d / 2 : -(d + 2) / 2);
      if (at >= from && at < b.end && (b.end - at) % 2 == 0 && crossing[At(at - from)] == 0) {
        std::vector<int> local;
        for (int v = at - from; v < size; ++v)
          local.push_back(v);
        if (at == from || pairing->EvenAcross(local)) {
          b.begin = at;
          Adopt(b, pairing, std::move(local), size);
          b.checked = false;
          return true;
        }
      }
      if (goal == from) break;
    }
    return false;
  }

  // Caps for the entries from..to-1 (see CheapestPairing): twice the highest price each may have
  // so that its pairs with entries of known price cost no less than the two prices.
  std::vector<long long> Caps(int from, int to, const Known& known) const {
    // Room beyond this many times the cost of a step is left uncapped: prices do not come near
    // it, and uncapped vertices keep the pairs of the highest weight many, which the solution
    // starts from.
    constexpr long long kReach = 4LL * kScale * kCapReach;
    const int n = static_cast<int>(entries_.size());
    std::vector<long long> caps(At(to - from), CheapestPairing::kNoCap);
    for (int a = from; a < to; ++a) {
      const int x = entries_[At(a)];
      long long room = kReach;
      const auto look = [&](int i) {
        if (known.known[At(i)] && !in_->Met(x, entries_[At(i)]))
          room = std::min(room, 4LL * kScale * std::abs(entries_[At(i)] - x) - known.price[At(i)]);
      };
      // Farther entries leave more room than any nearer one could take.
      for (int i = from - 1; i >= 0 && 4LL * kScale * (x - entries_[At(i)]) - known.most < room;
           --i)
        look(i);
      for (int i = to; i < n && 4LL * kScale * (entries_[At(i)] - x) - known.most < room; ++i)
        look(i);
      if (room < kReach) {
        const long long cap = std::max(0LL, room) / 2;
        caps[At(a - from)] = cap - cap % 2;
      }
    }
    return caps;
  }

  // Solves block b alone: with the prices of the other solved blocks as caps, else without.
  // When the caps leave no pairing and all other blocks are solved, the bound of the capped
  // solution (see CheapestPairing::TwiceLowerBound) with the others' costs may show that every
  // pairing costs more than the limit: then above_ is set.
  bool SolveAlone(std::size_t index) {
    Block& b = blocks_[index];
    const Known known = KnownPrices(index);
    std::shared_ptr<CheapestPairing> capped;
    auto pairing = Solve(b.begin, b.end, Caps(b.begin, b.end, known), &capped);
    if (!pairing && capped && limit_ != std::numeric_limits<long long>::max() &&
        LowerBound(index, *capped, known) > limit_) {
      above_ = true;
      return false;
    }
    if (!pairing) pairing = Solve(b.begin, b.end, {});
    return pairing && Take(b, pairing, b.begin, b.begin);
  }

  // A lower bound of every pairing of the entries from the capped solution of blocks_[index]
  // that left some out, when all other blocks are solved and no pair across costs less than the
  // prices (the dual solution of the capped one's and theirs); else 0.
  long long LowerBound(std::size_t index, CheapestPairing& capped, const Known& known) const {
    const Block& b = blocks_[index];
    long long others = 0;
    for (std::size_t o = 0; o < blocks_.size(); ++o) {
      if (o == index) continue;
      if (!blocks_[o].pairing) return 0;
      others += blocks_[o].cost;
    }
    const int n = static_cast<int>(entries_.size());
    for (int a = b.begin; a < b.end; ++a) {
      const int x = entries_[At(a)];
      const long long price = 2 * capped.Price2(a - b.begin);
      const auto under = [&](int i) {
        return !in_->Met(x, entries_[At(i)]) &&
               4LL * kScale * std::abs(entries_[At(i)] - x) < price + known.price[At(i)];
      };
      for (int i = b.end; i < n && 4LL * kScale * (entries_[At(i)] - x) < price + known.most; ++i)
        if (under(i)) return 0;
      for (int i = b.begin - 1; i >= 0 && 4LL * kScale * (x - entries_[At(i)]) < price + known.most;
           --i)
        if (under(i)) return 0;
    }
    const long long twice = capped.TwiceLowerBound();
    return others + (twice + 2 * kScale - 1) / (2 * kScale);
  }

  // A cheapest pairing of the entries from..to-1 within the caps given; none when there is none,
  // and then `failed`, when given, gets the solution that left some out.
  std::shared_ptr<CheapestPairing> Solve(int from, int to, const std::vector<long long>& caps,
                                         std::shared_ptr<CheapestPairing>* failed = nullptr) const {
    if ((to - from) % 2 == 1) return nullptr;
    const int* e = entries_.data() + from;
    const LaterRoundInput& in = *in_;
    auto pairing = std::make_shared<CheapestPairing>(
        to - from,
        [e, &in](int x, int y) { return in.Met(e[x], e[y]) ? -1 : kScale * std::abs(e[x] - e[y]); },
        caps);
    if (!pairing->Solve()) {
      if (failed) *failed = std::move(pairing);
      return nullptr;
    }
    return pairing;
  }

  void NoteBlocks() {
    blockOf_.assign(entries_.size(), 0);
    price_.assign(entries_.size(), 0);
    for (std::size_t b = 0; b < blocks_.size(); ++b)
      for (int i = blocks_[b].begin; i < blocks_[b].end; ++i) {
        blockOf_[At(i)] = static_cast<int>(b);
        price_[At(i)] = blocks_[b].prices[At(i - blocks_[b].begin)];
      }
  }

  // The first and last block of a pair across blocks that costs less than its entries' prices,
  // one of them not checked yet; none when there is no such pair.
  std::optional<std::pair<std::size_t, std::size_t>> Undercut() const {
    long long most = std::numeric_limits<long long>::min();
    for (long long p : price_)
      most = std::max(most, p);
    const int n = static_cast<int>(entries_.size());
    const auto under = [&](int a, int b) {
      const long long cost = 4LL * kScale * std::abs(entries_[At(b)] - entries_[At(a)]);
      return cost < price_[At(a)] + price_[At(b)] && !in_->Met(entries_[At(a)], entries_[At(b)]);
    };
    for (const Block& block : blocks_) {
      if (block.checked) continue;
      for (int a = block.begin; a < block.end; ++a) {
        const int x = entries_[At(a)];
        // Pairs farther apart cost more than any two prices.
        const long long reach = price_[At(a)] + most;
        for (int b = block.end; b < n && 4LL * kScale * (entries_[At(b)] - x) < reach; ++b)
          if (under(a, b)) return std::pair(At(blockOf_[At(a)]), At(blockOf_[At(b)]));
        for (int b = block.begin - 1; b >= 0 && 4LL * kScale * (x - entries_[At(b)]) < reach; --b)
          if (under(a, b)) return std::pair(At(blockOf_[At(b)]), At(blockOf_[At(a)]));
      }
    }
    return std::nullopt;
  }

  const LaterRoundInput* in_;
  std::vector<int> entries_;
  std::vector<Block> blocks_;
  std::vector<int> blockOf_;
  std::vector<long long> price_;  // per entry, as in Block::prices
  long long limit_ = std::numeric_limits<long long>::max();
  bool above_ = false;
};

}  // namespace zelta::swiss::matching
