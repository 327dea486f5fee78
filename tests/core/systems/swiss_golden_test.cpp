// The searches against pairings recorded before they were made faster (the round-1 search before
// its class bound and the shortcuts over alike entries; the later rounds before the relaxed
// search was reworked): they must still choose exactly the same pairings. The fields are made
// from their seeds by bench/swiss_fields.h, so the recorded data stays small.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <map>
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
  // Three players from only three clubs: the class bound is below the smallest total, so a
  // search within it would go on for minutes before it failed (and the search within the
  // smallest total too, where the same holds for the rest after the first matches). The
  // assignment is made pair by pair from the exact cost of the rest instead.
  for (std::uint64_t seed : {2000926u, 4000602u, 9000847u, 15000082u, 1002179u, 1004368u}) {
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

// The first assignment with the smallest total, made the slow and plain way: match by match, the
// home (the seeded one, or the first free entry that has one) takes its first candidate after
// which a cheapest pairing of the rest (a dense solve, remembered per set of club profiles left)
// still gives the smallest total.
swiss::FirstRoundResult FirstBestByDenseSolves(const swiss::FirstRoundInput& in) {
  const std::size_t n = in.clubs.size();
  std::vector<char> free(n), waiting(n, 0);
  for (std::size_t e = 0; e < n; ++e)
    free[e] = !in.taken[e];
  swiss::FirstRoundResult r;
  r.home = in.home;
  r.guest = in.guest;
  for (std::size_t m = 0; m < in.home.size(); ++m)
    if (in.home[m] >= 0 && in.guest[m] < 0) waiting[static_cast<std::size_t>(in.home[m])] = 1;
  std::map<std::vector<std::pair<char, std::vector<std::pair<int, int>>>>, long long> known;
  const auto rest = [&]() -> long long {
    std::vector<int> sides;
    std::vector<std::pair<char, std::vector<std::pair<int, int>>>> key;
    for (std::size_t e = 0; e < n; ++e)
      if (free[e] || waiting[e]) {
        sides.push_back(static_cast<int>(e));
        key.emplace_back(waiting[e], in.clubs[e]);
      }
    std::sort(key.begin(), key.end());
    if (const auto it = known.find(key); it != known.end()) return it->second;
    const auto cost =
        swiss::CheapestPerfectPairing(static_cast<int>(sides.size()), [&](int a, int b) {
          const auto x = static_cast<std::size_t>(sides[static_cast<std::size_t>(a)]);
          const auto y = static_cast<std::size_t>(sides[static_cast<std::size_t>(b)]);
          return waiting[x] && waiting[y]
                     ? -1
                     : swiss::Clash(in, static_cast<int>(x), static_cast<int>(y));
        });
    return known[key] = cost ? *cost : -1;
  };
  long long left = rest();
  if (left < 0) return r;
  // The first guest of h after which the rest still costs what is left.
  const auto guestOf = [&](int h) {
    for (int g : swiss::ClashCandidates(in, h)) {
      const auto gi = static_cast<std::size_t>(g);
      if (!free[gi]) continue;
      free[gi] = 0;
      const long long after = rest();
      if (after >= 0 && after + swiss::Clash(in, h, g) == left) {
        left = after;
        r.total += swiss::Clash(in, h, g);
        return g;
      }
      free[gi] = 1;
    }
    return -1;
  };
  for (std::size_t m = 0; m < in.home.size(); ++m) {
    if (r.guest[m] >= 0) continue;
    if (r.home[m] >= 0) {
      waiting[static_cast<std::size_t>(r.home[m])] = 0;
      r.guest[m] = guestOf(r.home[m]);
    } else {
      for (std::size_t e = 0; e < n && r.guest[m] < 0; ++e) {
        if (!free[e]) continue;
        free[e] = 0;
        r.guest[m] = guestOf(static_cast<int>(e));
        if (r.guest[m] >= 0)
          r.home[m] = static_cast<int>(e);
        else
          free[e] = 1;
      }
    }
    if (r.guest[m] < 0) return r;
  }
  r.complete = true;
  return r;
}

// Small fields of entries from one to four clubs, where the smallest total often lies below the
// first assignment's and the search must find the first assignment of that total.
TEST(SwissSearch, FirstRoundOfFewClubsIsTheFirstAssignmentOfTheSmallestTotal) {
  int checked = 0;
  for (std::uint64_t seed = 7000000; checked < 150; ++seed) {
    const swiss::FirstRoundInput in = swissfields::FirstRoundField(seed, 8, 90);
    int clubs = 0;
    for (const auto& list : in.clubs)
      for (const auto& [club, count] : list)
        clubs = std::max(clubs, club + 1);
    if (clubs > 4) continue;
    ++checked;
    const swiss::FirstRoundResult expected = FirstBestByDenseSolves(in);
    const swiss::FirstRoundResult r = swiss::SearchFirstRound(in, nullptr);
    ASSERT_EQ(r.complete, expected.complete) << seed;
    EXPECT_EQ(r.total, expected.total) << seed;
    EXPECT_EQ(r.home, expected.home) << seed;
    EXPECT_EQ(r.guest, expected.guest) << seed;
  }
}

}  // namespace
}  // namespace zelta
