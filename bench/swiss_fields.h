// Random inputs of the Swiss ladder's pairing searches, each made from one 64-bit seed so that a
// field found slow (by zelta_swiss_worst) can be timed again in the benchmarks and checked in the
// tests. Only the raw output of std::mt19937_64 is used, so a seed gives the same field with
// every compiler and library.
#pragma once

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <random>
#include <utility>
#include <vector>

#include "systems/swiss_pairing.h"

namespace zelta::swissfields {

class Dice {
 public:
  explicit Dice(std::uint64_t seed) : rng_(seed) {}
  // A number in lo..hi.
  int Range(int lo, int hi) {
    return lo + static_cast<int>(rng_() % static_cast<std::uint64_t>(hi - lo + 1));
  }
  // True with probability percent / 100.
  bool Percent(int percent) { return Range(0, 99) < percent; }
  template <class T>
  void Shuffle(std::vector<T>& v) {
    for (std::size_t i = v.size(); i > 1; --i)
      std::swap(v[i - 1], v[static_cast<std::size_t>(Range(0, static_cast<int>(i) - 1))]);
  }

 private:
  std::mt19937_64 rng_;
};

inline std::size_t At(int i) {
  return static_cast<std::size_t>(i);
}

// Round 1 as the plan hands it to the search: `n` entries of 1 to 3 players (a few without a
// club) from a few clubs of uneven sizes, in shuffled order; up to `maxSeeds` of them placed by
// their seeds (seed k < M+1 at home in match k, the next ones as guests from the last match
// back); the bye taken when n is odd.
inline swiss::FirstRoundInput FirstRoundField(std::uint64_t seed, int minEntries = 2,
                                              int maxEntries = 1024, int maxSeeds = 64) {
  Dice dice(seed);
  const int n = dice.Range(minEntries, maxEntries);
  const int players = dice.Range(1, 3);
  const int clubs = dice.Range(1, 12);
  // Club sizes: even, random weights, or one club with most players.
  std::vector<int> weight(At(clubs), 1);
  const int shape = dice.Range(0, 2);
  for (int c = 0; c < clubs; ++c)
    weight[At(c)] = shape == 0 ? 1 : dice.Range(1, 10);
  if (shape == 2) weight[0] = dice.Range(5, 40) * clubs / 4 + 1;
  int weights = 0;
  for (int w : weight)
    weights += w;
  const int noClub = dice.Percent(30) ? dice.Range(1, 10) : 0;  // in percent of the players

  swiss::FirstRoundInput in;
  for (int e = 0; e < n; ++e) {
    std::map<int, int> count;
    for (int p = 0; p < players; ++p) {
      if (dice.Percent(noClub)) continue;
      int pick = dice.Range(0, weights - 1), c = 0;
      while (pick >= weight[At(c)])
        pick -= weight[At(c++)];
      ++count[c];
    }
    in.clubs.emplace_back(count.begin(), count.end());
  }
  const int matches = n / 2;
  in.home.assign(At(matches), -1);
  in.guest.assign(At(matches), -1);
  in.taken.assign(At(n), 0);
  std::vector<int> order(At(n));
  for (int e = 0; e < n; ++e)
    order[At(e)] = e;
  dice.Shuffle(order);
  const int seeded = dice.Percent(25) ? 0 : dice.Range(0, std::min(2 * matches, maxSeeds));
  for (int k = 1; k <= seeded; ++k) {
    const int e = order[At(k - 1)];
    if (k <= matches)
      in.home[At(k - 1)] = e;
    else
      in.guest[At(2 * matches - k)] = e;
    in.taken[At(e)] = 1;
  }
  if (n % 2 == 1) in.taken[At(order.back())] = 1;
  return in;
}

// A later round: `n` entries (up to maxEntries) after some rounds of a ladder paired by a plain
// greedy rule (the first one below in the standings not met yet), with random results and draws,
// byes from the bottom and a few withdrawals; the entries in the order of their scores (ties in
// random order) as the plan hands them to the searches. Late rounds of small fields, where most
// pairs have met, come often.
inline swiss::LaterRoundInput LaterRoundField(std::uint64_t seed, int minEntries = 4,
                                              int maxEntries = 1024) {
  Dice dice(seed);
  int n = dice.Range(minEntries, maxEntries);
  if (dice.Percent(40)) n = dice.Range(minEntries, std::max(minEntries, std::min(maxEntries, 64)));
  const int most = std::max(1, std::min(n - 2, 40));
  const int rounds =
      dice.Percent(50) ? dice.Range(std::max(1, most / 2), most) : dice.Range(1, most);
  const bool draws = dice.Percent(30);
  std::vector<int> score(At(n), 0), byes(At(n), 0);
  std::vector<char> active(At(n), 1);
  std::vector<std::uint8_t> met(At(n) * At(n), 0);
  auto standings = [&] {
    std::vector<int> order;
    for (int e = 0; e < n; ++e)
      if (active[At(e)]) order.push_back(e);
    dice.Shuffle(order);
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return score[At(a)] > score[At(b)]; });
    return order;
  };
  for (int r = 0; r < rounds; ++r) {
    std::vector<int> order = standings();
    if (order.size() % 2 == 1) {
      auto it = std::find_if(order.rbegin(), order.rend(), [&](int e) { return byes[At(e)] == 0; });
      const int bye = it == order.rend() ? order.back() : *it;
      ++byes[At(bye)];
      score[At(bye)] += 2;
      order.erase(std::find(order.begin(), order.end(), bye));
    }
    while (!order.empty()) {
      const int a = order.front();
      std::size_t k = 1;
      while (k < order.size() && met[At(a) * At(n) + At(order[k])])
        ++k;
      if (k == order.size()) k = 1;  // no one left who is new: a repeat
      const int b = order[k];
      order.erase(order.begin() + static_cast<long>(k));
      order.erase(order.begin());
      met[At(a) * At(n) + At(b)] = met[At(b) * At(n) + At(a)] = 1;
      const int result = draws ? dice.Range(0, 2) : 2 * dice.Range(0, 1);
      score[At(a)] += result;
      score[At(b)] += 2 - result;
    }
    if (n > 8 && dice.Percent(10)) active[At(dice.Range(0, n - 1))] = 0;
  }
  const std::vector<int> order = standings();
  swiss::LaterRoundInput in;
  in.count = static_cast<int>(order.size());
  in.completedRounds = rounds;
  in.met.assign(At(in.count) * At(in.count), 0);
  for (int a = 0; a < in.count; ++a) {
    const int ea = order[At(a)];
    // The pairing criterion counts wins; a draw is half a win, rounded down here.
    in.score.push_back(score[At(ea)] / 2);
    in.byeAllowed.push_back(byes[At(ea)] == 0);
    for (int b = 0; b < in.count; ++b)
      in.met[At(a) * At(in.count) + At(b)] = met[At(ea) * At(n) + At(order[At(b)])];
  }
  return in;
}

// The pairing the plan makes of a later round: by score groups, else the relaxed search.
inline std::optional<swiss::LaterRoundPairing> PairLaterRound(
    const swiss::LaterRoundInput& in, const swiss::DeadlinePassed& deadline = nullptr) {
  auto pairing = swiss::PairInScoreGroups(in);
  if (!pairing) pairing = swiss::PairRelaxed(in, deadline);
  return pairing;
}

// FNV-1a over the numbers of a pairing: what the golden data of the tests keep of it.
class Digest {
 public:
  void Add(long long v) {
    for (int i = 0; i < 8; ++i) {
      hash_ ^= static_cast<std::uint64_t>(v >> (8 * i)) & 0xff;
      hash_ *= 1099511628211ull;
    }
  }
  std::uint64_t value() const { return hash_; }

 private:
  std::uint64_t hash_ = 14695981039346656037ull;
};

inline std::uint64_t FirstRoundDigest(const swiss::FirstRoundResult& r) {
  Digest d;
  d.Add(r.complete);
  d.Add(r.total);
  for (int v : r.home)
    d.Add(v);
  for (int v : r.guest)
    d.Add(v);
  return d.value();
}

// The pairs in the order they were made, and the bye.
inline std::uint64_t LaterRoundDigest(const std::optional<swiss::LaterRoundPairing>& r) {
  Digest d;
  d.Add(r.has_value());
  if (!r) return d.value();
  d.Add(r->bye);
  for (const auto& [a, b] : r->pairs) {
    d.Add(a);
    d.Add(b);
  }
  return d.value();
}

}  // namespace zelta::swissfields
