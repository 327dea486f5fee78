// The searches against pairings recorded before they were made faster (the round-1 search before
// its class bound and the shortcuts over alike entries; the later rounds before the relaxed
// search was reworked): they must still choose exactly the same pairings. The fields are made
// from their seeds by bench/swiss_fields.h, so the recorded data stays small.
#include <gtest/gtest.h>

#include <chrono>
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

// The later-round fields of a recorded file, made with at least `least` entries.
void CheckLaterRounds(const std::string& name, int least) {
  ForEachRecordedField(name, [least](std::uint64_t seed, int most, std::uint64_t digest) {
    const swiss::LaterRoundInput in = swissfields::LaterRoundField(seed, least, most);
    const auto r = swissfields::PairLaterRound(in, nullptr);
    EXPECT_EQ(swissfields::LaterRoundDigest(r), digest)
        << "field " << seed << " of " << in.count << " entries after " << in.completedRounds
        << " rounds";
  });
}

TEST(SwissSearch, LaterRoundFieldsGiveTheirRecordedPairings) {
  CheckLaterRounds("swiss_later_round.golden", 4);
}

TEST(SwissSearch, LargeLaterRoundFieldsGiveTheirRecordedPairings) {
  CheckLaterRounds("swiss_later_round_large.golden", 500);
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

TEST(SwissSearch, FirstRoundWhereTheClassBoundStaysBelowTheSmallestTotal) {
  // Three players from only three clubs: the class bound is one below the smallest total, so the
  // search within it would go on for minutes before it failed. It takes the smallest total as
  // its budget instead and finds the first assignment of that total at once.
  for (std::uint64_t seed : {2000926u, 4000602u, 9000847u}) {
    const swiss::FirstRoundInput in = swissfields::FirstRoundField(seed);
    // With the plan's time limit, which the search must not need.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    const swiss::FirstRoundResult r =
        swiss::SearchFirstRound(in, [end] { return std::chrono::steady_clock::now() > end; });
    ASSERT_TRUE(r.complete) << seed;
    EXPECT_LT(r.steps, 40000) << seed;
    // The free entries and the seeded homes waiting for a guest, which never meet each other.
    std::vector<int> sides;
    std::vector<char> waiting(in.clubs.size(), 0);
    for (std::size_t e = 0; e < in.clubs.size(); ++e)
      if (!in.taken[e]) sides.push_back(static_cast<int>(e));
    for (std::size_t m = 0; m < in.home.size(); ++m)
      if (in.home[m] >= 0 && in.guest[m] < 0) {
        sides.push_back(in.home[m]);
        waiting[static_cast<std::size_t>(in.home[m])] = 1;
      }
    const auto smallest =
        swiss::CheapestPerfectPairing(static_cast<int>(sides.size()), [&](int a, int b) {
          const int x = sides[static_cast<std::size_t>(a)], y = sides[static_cast<std::size_t>(b)];
          if (waiting[static_cast<std::size_t>(x)] && waiting[static_cast<std::size_t>(y)])
            return -1;
          return swiss::Clash(in, x, y);
        });
    EXPECT_EQ(r.total, smallest) << seed;
  }
}

}  // namespace
}  // namespace zelta
