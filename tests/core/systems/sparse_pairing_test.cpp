#include "systems/sparse_pairing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <optional>
#include <random>
#include <vector>

#include "systems/swiss_pairing.h"

namespace zelta {
namespace {

using swiss::matching::SparsePairing;

// A random graph with costs; -1 where two vertices may not meet.
struct Graph {
  int n = 0;
  std::vector<int> cost;

  int Cost(int a, int b) const { return cost[static_cast<std::size_t>(a * n + b)]; }

  std::optional<long long> Cheapest(const std::vector<int>& left) const {
    return swiss::CheapestPerfectPairing(static_cast<int>(left.size()), [&](int a, int b) {
      return Cost(left[static_cast<std::size_t>(a)], left[static_cast<std::size_t>(b)]);
    });
  }
};

Graph RandomGraph(std::mt19937& random, int most) {
  Graph g;
  g.n = 2 * std::uniform_int_distribution<int>(1, 14)(random);
  const double density = std::uniform_real_distribution<double>(0.15, 0.9)(random);
  g.cost.assign(static_cast<std::size_t>(g.n * g.n), -1);
  for (int a = 0; a < g.n; ++a)
    for (int b = a + 1; b < g.n; ++b)
      if (std::uniform_real_distribution<double>(0, 1)(random) < density)
        g.cost[static_cast<std::size_t>(a * g.n + b)] =
            g.cost[static_cast<std::size_t>(b * g.n + a)] =
                std::uniform_int_distribution<int>(0, most)(random);
  return g;
}

// Solves up to `limit`, and adds the pairs not given that cost less than their prices until
// there are none (as the relaxed search does with the pairs it leaves out at first); all of them
// where the pairs given cannot pair the vertices.
std::optional<long long> SolveAll(SparsePairing& s, const Graph& g, const std::vector<int>& left,
                                  std::vector<char>& given,
                                  long long limit = std::numeric_limits<long long>::max() / 8) {
  for (;;) {
    const std::optional<long long> cost = s.Solve(limit);
    const bool stuck = !cost && !s.Above();
    bool added = false;
    for (int a : left)
      for (int b : left) {
        const std::size_t ab = static_cast<std::size_t>(a * g.n + b);
        if (a < b && g.Cost(a, b) >= 0 && !given[ab] &&
            (stuck || s.Reduced4(a, b, g.Cost(a, b)) < 0)) {
          s.AddPair(a, b, g.Cost(a, b));
          given[ab] = 1;
          added = true;
        }
      }
    if (!added) return cost;
  }
}

// Random graphs, some of their pairs given at first and the others added where they undercut
// the prices; solved, then vertices taken out two at a time (partners or not) and solved again
// from what is left. Each time:
// - the cost equals a fresh dense solve of the vertices left;
// - the prices prove it: no pair below them, the pairing's own pairs at them, and the dual value
//   is the cost;
// - solved up to a limit, it stops exactly when the limit is below the cost.
TEST(SparsePairing, SolvedAgainAfterRemovalsMatchesAFreshSolve) {
  std::mt19937 random(20270104);
  for (int trial = 0; trial < 500; ++trial) {
    const int most = std::uniform_int_distribution<int>(1, 12)(random);
    const Graph g = RandomGraph(random, most);
    const int first = std::uniform_int_distribution<int>(0, most)(random);
    std::vector<char> given(g.cost.size(), 0);
    std::vector<SparsePairing::Pair> pairs;
    for (int a = 0; a < g.n; ++a)
      for (int b = a + 1; b < g.n; ++b)
        if (g.Cost(a, b) >= 0 && g.Cost(a, b) <= first) {
          pairs.push_back({a, b, g.Cost(a, b)});
          given[static_cast<std::size_t>(a * g.n + b)] = 1;
        }
    SparsePairing sparse(g.n, pairs, first);
    std::vector<int> left;
    for (int v = 0; v < g.n; ++v)
      left.push_back(v);
    while (!left.empty()) {
      const std::optional<long long> want = g.Cheapest(left);
      if (want) {
        SparsePairing below = sparse, at = sparse;
        std::vector<char> givenBelow = given, givenAt = given;
        EXPECT_EQ(SolveAll(below, g, left, givenBelow, *want - 1), std::nullopt)
            << "trial " << trial;
        EXPECT_TRUE(below.Above()) << "trial " << trial;
        EXPECT_EQ(SolveAll(at, g, left, givenAt, *want), want) << "trial " << trial;
      }
      const std::optional<long long> got = SolveAll(sparse, g, left, given);
      ASSERT_EQ(got, want) << "trial " << trial << " with " << left.size() << " left";
      if (got) {
        EXPECT_EQ(sparse.LowerBound4(), 4 * *got) << "trial " << trial;
        for (int a : left)
          for (int b : left) {
            if (a >= b || g.Cost(a, b) < 0) continue;
            const long long r = sparse.Reduced4(a, b, g.Cost(a, b));
            EXPECT_GE(r, 0) << "trial " << trial;
            if (sparse.Mate(a) == b) {
              EXPECT_EQ(r, 0) << "trial " << trial;
            }
          }
      }
      std::shuffle(left.begin(), left.end(), random);
      const int a = left[0];
      int b = left[1];
      if (got && std::uniform_int_distribution<int>(0, 1)(random) == 0) b = sparse.Mate(a);
      sparse.Remove(a);
      sparse.Remove(b);
      std::erase_if(left, [&](int v) { return v == a || v == b; });
      std::sort(left.begin(), left.end());
    }
  }
}

}  // namespace
}  // namespace zelta
