// The searches against pairings recorded before they were made faster (the round-1 search before
// its class bound and the shortcuts over alike entries; the later rounds before the relaxed
// search was reworked): they must still choose exactly the same pairings. The fields are made
// from their seeds by bench/swiss_fields.h, so the recorded data stays small.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "swiss_fields.h"
#include "systems/swiss_pairing.h"

namespace zelta {
namespace {

// Each line of a recorded file: the field's seed, its largest size and the digest of the
// pairing chosen then. `check` makes the field again, pairs it and compares the digest.
template <class Check>
void ForEachRecordedField(const std::string& name, Check check) {
  std::ifstream file(std::string(ZELTA_SOURCE_DIR) + "/tests/core/systems/data/" + name);
  ASSERT_TRUE(file) << "the recorded pairings are missing: " << name;
  int fields = 0;
  for (std::string line; std::getline(file, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    std::uint64_t seed = 0, digest = 0;
    int most = 0;
    ASSERT_TRUE(words >> seed >> most >> digest) << line;
    check(seed, most, digest);
    ++fields;
  }
  EXPECT_GT(fields, 0);
}

TEST(SwissSearch, FirstRoundFieldsGiveTheirRecordedPairings) {
  ForEachRecordedField(
      "swiss_first_round.golden", [](std::uint64_t seed, int most, std::uint64_t digest) {
        const swiss::FirstRoundInput in = swissfields::FirstRoundField(seed, 2, most);
        const swiss::FirstRoundResult r = swiss::SearchFirstRound(in, nullptr);
        EXPECT_EQ(swissfields::FirstRoundDigest(r), digest)
            << "field " << seed << " of " << in.clubs.size() << " entries, total " << r.total;
      });
}

TEST(SwissSearch, LaterRoundFieldsGiveTheirRecordedPairings) {
  ForEachRecordedField(
      "swiss_later_round.golden", [](std::uint64_t seed, int most, std::uint64_t digest) {
        const swiss::LaterRoundInput in = swissfields::LaterRoundField(seed, 4, most);
        const auto r = swissfields::PairLaterRound(in, nullptr);
        EXPECT_EQ(swissfields::LaterRoundDigest(r), digest)
            << "field " << seed << " of " << in.count << " entries after " << in.completedRounds
            << " rounds";
      });
}

TEST(SwissSearch, LargeLaterRoundFieldsGiveTheirRecordedPairings) {
  ForEachRecordedField(
      "swiss_later_round_large.golden", [](std::uint64_t seed, int most, std::uint64_t digest) {
        const swiss::LaterRoundInput in = swissfields::LaterRoundField(seed, 500, most);
        const auto r = swissfields::PairLaterRound(in, nullptr);
        EXPECT_EQ(swissfields::LaterRoundDigest(r), digest)
            << "field " << seed << " of " << in.count << " entries after " << in.completedRounds
            << " rounds";
      });
}

TEST(SwissSearch, CheapestPairingsOfWhatIsLeftAreExact) {
  // The relaxed search takes pairs from the top and solves what is left from the pairing before,
  // in blocks proved by their prices; each cost must be that of the plain solution of all left.
  std::mt19937 rng(31);
  for (std::uint64_t seed = 2000040; seed < 2000100; ++seed) {
    const swiss::LaterRoundInput in = swissfields::LaterRoundField(seed, 64, 300);
    if (in.count < 64) continue;
    // The entries the relaxed search pairs: below the leaders, one with a bye left out.
    std::vector<int> left;
    int bye = -1;
    for (int e = in.count - 1; e >= 0 && in.count % 2 == 1 && bye < 0; --e)
      if (in.byeAllowed[static_cast<std::size_t>(e)]) bye = e;
    for (int e = 2 * (swiss::LeaderCount(in) / 2); e < in.count; ++e)
      if (e != bye) left.push_back(e);
    if (left.size() % 2 == 1) left.pop_back();
    // The first entry left with one of the next it has not met, now and then a farther one.
    std::vector<std::pair<int, int>> taken;
    std::vector<int> rest = left;
    while (taken.size() < 24 && rest.size() > 2) {
      std::vector<int> open;
      for (std::size_t i = 1; i < rest.size() && open.size() < 12; ++i)
        if (!in.Met(rest.front(), rest[i])) open.push_back(rest[i]);
      if (open.empty()) break;
      const int k = open[rng() % 4 == 0 ? rng() % open.size() : 0];
      taken.emplace_back(rest.front(), k);
      std::erase(rest, k);
      rest.erase(rest.begin());
    }
    const auto made = swiss::CheapestPairingsOnLine(in, left, taken);
    ASSERT_EQ(made.size(), taken.size() + 1);
    for (std::size_t step = 0; step < made.size(); ++step) {
      if (step > 0)
        std::erase_if(
            left, [&](int v) { return v == taken[step - 1].first || v == taken[step - 1].second; });
      const auto exact =
          swiss::CheapestPerfectPairing(static_cast<int>(left.size()), [&](int a, int b) {
            const int x = left[static_cast<std::size_t>(a)], y = left[static_cast<std::size_t>(b)];
            return in.Met(x, y) ? -1 : std::abs(x - y);
          });
      EXPECT_EQ(made[step].cost, exact) << "field " << seed << " after " << step << " pairs";
      // Solved up to a limit, a bound never rules out what is within it.
      EXPECT_EQ(made[step].withinCost, exact) << "field " << seed << " after " << step << " pairs";
      if (made[step].belowCost) {
        EXPECT_EQ(made[step].belowCost, exact) << "field " << seed << " after " << step << " pairs";
      }
      // Its prices prove it: no pair below them, its own pairs at them.
      EXPECT_GE(made[step].lowestReduced2, 0) << "field " << seed << " after " << step << " pairs";
      EXPECT_EQ(made[step].pairedReduced2, 0) << "field " << seed << " after " << step << " pairs";
    }
  }
}

TEST(SwissSearch, SlowestFirstRoundFieldsFoundEndWithoutLongSearches) {
  // The slowest fields zelta_swiss_worst found (they are in the benchmarks too): before the
  // class bound, most of them ran into the time limit.
  for (std::uint64_t seed : {1000046u, 1000218u, 1000258u, 2000216u, 2000059u, 1000003u}) {
    const swiss::FirstRoundInput in = swissfields::FirstRoundField(seed);
    int asked = 0;
    const swiss::FirstRoundResult r = swiss::SearchFirstRound(in, [&] {
      ++asked;
      return false;
    });
    ASSERT_TRUE(r.complete) << seed;
    EXPECT_LT(r.steps, 40000) << seed;
    EXPECT_LE(asked, 10) << seed;
  }
}

}  // namespace
}  // namespace zelta
