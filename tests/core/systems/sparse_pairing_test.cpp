#include "systems/sparse_pairing.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <vector>

#include "systems/swiss_pairing.h"

namespace zelta {
namespace {

using swiss::matching::SparsePairing;

// Random graphs, solved, then vertices taken out two at a time (partners or not) and solved
// again from what is left: each cost equals a fresh dense solve of the vertices left, and the
// prices prove it (no pair below them, the pairing's pairs at them).
TEST(SparsePairing, SolvedAgainAfterRemovalsMatchesAFreshSolve) {
  std::mt19937 random(20270104);
  for (int trial = 0; trial < 400; ++trial) {
    const int n = 2 * std::uniform_int_distribution<int>(1, 14)(random);
    const int most = std::uniform_int_distribution<int>(1, 12)(random);
    const double density = std::uniform_real_distribution<double>(0.15, 0.9)(random);
    std::vector<int> cost(static_cast<std::size_t>(n * n), -1);
    std::vector<SparsePairing::Pair> pairs;
    for (int a = 0; a < n; ++a)
      for (int b = a + 1; b < n; ++b)
        if (std::uniform_real_distribution<double>(0, 1)(random) < density) {
          const int c = std::uniform_int_distribution<int>(0, most)(random);
          cost[static_cast<std::size_t>(a * n + b)] = cost[static_cast<std::size_t>(b * n + a)] = c;
          pairs.push_back({a, b, c});
        }
    SparsePairing sparse(n, pairs, most);
    std::vector<int> left;
    for (int v = 0; v < n; ++v)
      left.push_back(v);
    for (;;) {
      const std::optional<long long> got = sparse.Solve();
      const std::optional<long long> want =
          swiss::CheapestPerfectPairing(static_cast<int>(left.size()), [&](int a, int b) {
            return cost[static_cast<std::size_t>(left[static_cast<std::size_t>(a)] * n +
                                                 left[static_cast<std::size_t>(b)])];
          });
      ASSERT_EQ(got, want) << "trial " << trial << " with " << left.size() << " left";
      if (got) {
        for (const auto& p : pairs) {
          if (std::find(left.begin(), left.end(), p.a) == left.end() ||
              std::find(left.begin(), left.end(), p.b) == left.end())
            continue;
          const long long r = sparse.Reduced4(p.a, p.b, p.cost);
          EXPECT_GE(r, 0) << "trial " << trial;
          if (sparse.Mate(p.a) == p.b) {
            EXPECT_EQ(r, 0) << "trial " << trial;
          }
        }
      }
      if (left.size() < 2) break;
      std::shuffle(left.begin(), left.end(), random);
      int a = left[0], b = left[1];
      if (got && std::uniform_int_distribution<int>(0, 1)(random) == 0) b = sparse.Mate(a);
      sparse.Remove(a);
      sparse.Remove(b);
      std::erase_if(left, [&](int v) { return v == a || v == b; });
      std::sort(left.begin(), left.end());
      if (left.empty()) break;
    }
  }
}

}  // namespace
}  // namespace zelta
