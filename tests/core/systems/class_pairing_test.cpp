#include "systems/class_pairing.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <vector>

#include "systems/swiss_pairing.h"

namespace zelta {
namespace {

using swiss::matching::ClassPairing;

std::size_t At(int i) {
  return static_cast<std::size_t>(i);
}

// Classes with costs: either random (some pairs of classes never meet) or, as in round 1, the
// number of same-club pairs of two club profiles.
struct Classes {
  int k = 0;
  std::vector<int> cost;
  int Cost(int a, int b) const { return cost[At(a) * At(k) + At(b)]; }

  // The cheapest pairing of the vertices, one per class named, by the dense solver.
  std::optional<long long> Cheapest(const std::vector<int>& vertices) const {
    return swiss::CheapestPerfectPairing(static_cast<int>(vertices.size()), [&](int a, int b) {
      return Cost(vertices[At(a)], vertices[At(b)]);
    });
  }
};

Classes RandomClasses(std::mt19937& random) {
  Classes c;
  c.k = std::uniform_int_distribution<int>(1, 7)(random);
  c.cost.assign(At(c.k) * At(c.k), ClassPairing::kForbidden);
  if (std::uniform_int_distribution<int>(0, 1)(random) == 0) {
    const int clubs = std::uniform_int_distribution<int>(1, 3)(random);
    std::vector<std::vector<int>> players(At(c.k), std::vector<int>(At(clubs)));
    for (auto& profile : players)
      for (int& p : profile)
        p = std::uniform_int_distribution<int>(0, 2)(random);
    for (int a = 0; a < c.k; ++a)
      for (int b = 0; b < c.k; ++b) {
        int clash = 0;
        for (int q = 0; q < clubs; ++q)
          clash += players[At(a)][At(q)] * players[At(b)][At(q)];
        c.cost[At(a) * At(c.k) + At(b)] = clash;
      }
  } else {
    const int forbidden = std::uniform_int_distribution<int>(0, 40)(random);
    for (int a = 0; a < c.k; ++a)
      for (int b = a; b < c.k; ++b)
        if (std::uniform_int_distribution<int>(0, 99)(random) >= forbidden)
          c.cost[At(a) * At(c.k) + At(b)] = c.cost[At(b) * At(c.k) + At(a)] =
              std::uniform_int_distribution<int>(0, 9)(random);
  }
  return c;
}

// The pairing's own account: every vertex in one pair, and the pairs cost what it says.
void ExpectConsistent(const ClassPairing& p, const Classes& c) {
  long long total = 0;
  for (int a = 0; a < c.k; ++a) {
    int held = 2 * p.Pairs(a, a);
    for (int b = 0; b < c.k; ++b) {
      EXPECT_EQ(p.Pairs(a, b), p.Pairs(b, a));
      EXPECT_GE(p.Pairs(a, b), 0);
      if (b != a) held += p.Pairs(a, b);
      if (b >= a && p.Pairs(a, b) > 0) {
        EXPECT_GE(c.Cost(a, b), 0);
        total += static_cast<long long>(p.Pairs(a, b)) * c.Cost(a, b);
      }
    }
    EXPECT_EQ(held, p.Count(a));
  }
  EXPECT_EQ(total, p.Cost());
}

// Vertices come in two at a time (always two that may meet) and leave two at a time, any two;
// after each step the kept cost is that of a fresh dense solve of the vertices left, and a
// question about two vertices gives the cost of the dense solve without them.
TEST(ClassPairing, AddingAndTakingOutKeepsTheCheapestPairing) {
  std::mt19937 random(20270104);
  for (int round = 0; round < 1000; ++round) {
    const Classes c = RandomClasses(random);
    ClassPairing p(c.k, c.cost);
    std::vector<int> vertices;
    const int adds = std::uniform_int_distribution<int>(1, 12)(random);
    std::uniform_int_distribution<int> anyClass(0, c.k - 1);
    for (int i = 0; i < adds; ++i) {
      int a = anyClass(random), b = anyClass(random);
      for (int tries = 0; c.Cost(a, b) < 0 && tries < 50; ++tries)
        b = anyClass(random);
      if (c.Cost(a, b) < 0) continue;
      ASSERT_TRUE(p.Add(a, b)) << round;
      vertices.push_back(a);
      vertices.push_back(b);
      ASSERT_EQ(p.Cost(), c.Cheapest(vertices)) << round;
      ExpectConsistent(p, c);
    }
    while (vertices.size() >= 2) {
      std::shuffle(vertices.begin(), vertices.end(), random);
      // Ask about a few pairs (the last one asked is not the one taken out), then take out the
      // first two.
      for (std::size_t i = 0; i + 1 < vertices.size() && i < 6; i += 2) {
        std::vector<int> rest(vertices.begin(), vertices.end());
        rest.erase(rest.begin() + static_cast<long>(i), rest.begin() + static_cast<long>(i) + 2);
        EXPECT_EQ(p.CostWithout(vertices[i], vertices[i + 1]), c.Cheapest(rest)) << round;
        EXPECT_FALSE(p.GaveUp());
      }
      const std::vector<int> rest(vertices.begin() + 2, vertices.end());
      const std::optional<long long> expected = c.Cheapest(rest);
      if (!expected) break;  // the rest cannot be paired
      p.TakeOut(vertices[0], vertices[1]);
      vertices = rest;
      ASSERT_EQ(p.Cost(), *expected) << round;
      ExpectConsistent(p, c);
    }
  }
}

}  // namespace
}  // namespace zelta
