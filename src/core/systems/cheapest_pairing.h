// The cheapest perfect pairing of a few vertices with a cost for every two (Edmonds' weighted
// blossom method over a full table): the later rounds' plain search and CheapestPerfectPairing
// use it (systems/swiss_pairing.cpp).
#pragma once

#include <algorithm>
#include <deque>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace zelta::swiss::matching {

constexpr int kNone = -1;

inline std::size_t At(int i) {
  return static_cast<std::size_t>(i);
}

// The smallest total cost of a perfect pairing of n vertices (Edmonds' weighted blossom method,
// O(n^3)): a maximum-weight matching with the weight of a pair a large constant minus its cost,
// so that every perfect pairing outweighs every smaller one.
class CheapestPairing {
 public:
  // cost(a, b) for vertices 0..n-1, negative when a and b may not meet.
  CheapestPairing(int n, const std::function<int(int, int)>& cost)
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
    for (int u = 1; u <= 2 * n; ++u)
      for (int v = 1; v <= 2 * n; ++v)
        g_[At(u)][At(v)] = {u, v, 0};
    for (int a = 0; a < n; ++a)
      for (int b = a + 1; b < n; ++b) {
        const int c = cost(a, b);
        const long long w = big_ - c;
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
    if (2 * pairs != n_) return std::nullopt;
    long long cost = 0;
    for (int u = 1; u <= n_; ++u) {
      const int v = match_[At(u)];
      if (v && v < u) cost += big_ - g_[At(u)][At(v)].w;
    }
    return cost;
  }

  // After Solve: the partner of vertex a in the pairing found (-1 when a was left out).
  int Mate(int a) const { return match_[At(a + 1)] - 1; }

 private:
  struct Edge {
    int u, v;
    long long w;
  };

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
  std::vector<std::vector<Edge>> g_;
  std::vector<long long> lab_;
  std::vector<int> match_, slack_, st_, pa_;
  std::vector<std::vector<int>> flowerFrom_;
  std::vector<int> s_, vis_;
  std::vector<std::vector<int>> flower_;
  std::deque<int> queue_;
  int stamp_ = 0;
};

}  // namespace zelta::swiss::matching
