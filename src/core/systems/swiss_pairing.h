// The searches behind the pairings of the Swiss ladder and the round system, on plain indices
// so that they can be tested and timed apart from the plan.
//
// Each search defines its result by the order in which it tries the possibilities; the
// implementations below return exactly that result but cut away the parts of the search that
// cannot change it (lower bounds of the remaining cost, a perfect-matching test of the entries
// left, remembered failures), so they finish in milliseconds where a plain depth-first search
// would run into its time limit.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace zelta::swiss {

// Asked now and then during a long search; true once its time is up.
using DeadlinePassed = std::function<bool()>;

// ---- Round 1: the smallest club clash ----

struct FirstRoundInput {
  // The entries in the order of the shuffled array, as indices 0..n-1; per entry the clubs of
  // its players with their counts (club ids are small numbers from 0).
  std::vector<std::vector<std::pair<int, int>>> clubs;
  // Per match the index of the entry fixed as home or guest, or -1.
  std::vector<int> home;
  std::vector<int> guest;
  // Entries that are not free: placed by their seed or given the bye.
  std::vector<char> taken;
};

struct FirstRoundResult {
  bool complete = false;  // false when the search found no complete assignment at all
  std::vector<int> home;
  std::vector<int> guest;
  int total = 0;  // the club clash of the matches whose guest the search chose
  long long steps = 0;
};

// The number of (player, player) pairs of a and b from the same club.
int Clash(const FirstRoundInput& in, int a, int b);

// Fills every open home and guest: depth first over the matches in order, an open home tries
// the free entries in array order, an open guest the home's candidates by ascending clash; the
// first assignment with the smallest total clash wins (the search stops at once at total 0, or
// when the deadline has passed and an assignment exists).
FirstRoundResult SearchFirstRound(const FirstRoundInput& in, const DeadlinePassed& deadline);

// The home's candidates as the search tries them: every other entry by ascending clash; an entry
// goes before the first candidate with a clash at least its own, unless its clash is at least
// that of the last candidate, in which case it is appended.
std::vector<int> ClashCandidates(const FirstRoundInput& in, int homeEntry);

// ---- Later rounds ----

struct LaterRoundInput {
  int count = 0;                  // the active entries, in pairing order 0..count-1
  std::vector<int> score;         // per entry
  std::vector<std::uint8_t> met;  // count * count: 1 when the two have met before
  std::vector<char> byeAllowed;   // per entry: has had no bye yet
  int completedRounds = 0;

  bool Met(int a, int b) const {
    return met[static_cast<std::size_t>(a) * static_cast<std::size_t>(count) +
               static_cast<std::size_t>(b)] != 0;
  }
};

struct LaterRoundPairing {
  std::vector<std::pair<int, int>> pairs;  // (higher, lower) in the order they were made
  int bye = -1;
};

// The leading entries (score at least the completed rounds), counted from the top.
int LeaderCount(const LaterRoundInput& in);

// The pairs of the leaders: entry j with entry 2f-1-j for j < f, f = half the leaders.
std::vector<std::pair<int, int>> LeaderPairs(int leaders);

// The pairing by score groups with floaters, after the leaders; none when it is impossible.
std::optional<LaterRoundPairing> PairInScoreGroups(const LaterRoundInput& in);

// The pairing without score groups: the first bye from the bottom that allows a pairing, then
// the pairing with the smallest sum of rank distances, stopping early at a sum not above the
// number of matches or at the deadline; none when no pairing exists.
std::optional<LaterRoundPairing> PairRelaxed(const LaterRoundInput& in,
                                             const DeadlinePassed& deadline,
                                             long long* steps = nullptr);

// ---- Round system ----

// The next round of the round system from the previous one: homes H and guests G in match
// order (a bye as the last home with no guest, -1). Returns the new (homes, guests).
std::pair<std::vector<int>, std::vector<int>> RotateRound(const std::vector<int>& homes,
                                                          const std::vector<int>& guests);

// ---- Perfect matchings ----

// The smallest total cost of pairing all of the vertices 0..n-1, where cost(a, b) >= 0 is the cost
// of the pair and negative means that a and b may not meet; none when they cannot all be paired.
std::optional<long long> CheapestPerfectPairing(int n, const std::function<int(int, int)>& cost);

// Whether the entries left can still all be paired, over a set that shrinks pair by pair:
// keeps a perfect matching of the live vertices (Edmonds' blossom search).
class MatchingOracle {
 public:
  // allowed(a, b) for vertices 0..n-1; it must be symmetric.
  MatchingOracle(int n, std::function<bool(int, int)> allowed);
  // The entries of a later round: two may meet when they have not met.
  explicit MatchingOracle(const LaterRoundInput& in);

  // Makes `vertices` the live set; true when it has a perfect matching.
  bool Reset(const std::vector<int>& vertices);
  // For an odd set of vertices whose largest matching leaves one vertex out: the vertices that
  // some largest matching leaves out (so the set and one more vertex have a perfect matching
  // exactly when that vertex may meet one of them); none otherwise. Makes the set live.
  std::vector<int> Spare(const std::vector<int>& vertices);
  // Keeps `vertices` and a largest matching of them for questions about the set without one of
  // them (x, or none for -1), each answered from that matching with a path or two:
  void Load(const std::vector<int>& vertices);
  // whether it has a perfect matching;
  bool PerfectWithout(int x);
  // its spare vertices (as Spare);
  std::vector<int> SpareWithout(int x);
  // some of them, found without a search when the loaded set has a perfect matching (or one
  // that leaves out one vertex); none when there are none.
  std::vector<int> NearSpareWithout(int x);
  // Takes the live pair a, b out when the rest still has a perfect matching; otherwise nothing
  // changes and the result is false.
  bool TakePair(int a, int b);
  // Puts a pair taken out before back in.
  void PutBack(int a, int b);

 private:
  void MakeLive(const std::vector<int>& vertices);
  // Makes the loaded set without x live, with a largest matching of it; the number of vertices
  // it leaves unmatched, one of them in *single.
  int Without(int x, int* single);
  int FindPath(int root);
  void Augment(int v);
  int Ancestor(int a, int b);
  void MarkPath(int v, int b, int child);

  bool Allowed(int a, int b) const {
    return met_ ? met_[static_cast<std::size_t>(a) * static_cast<std::size_t>(count_) +
                       static_cast<std::size_t>(b)] == 0
                : allowed_(a, b);
  }

  std::function<bool(int, int)> allowed_;
  const std::uint8_t* met_ = nullptr;  // instead of allowed_, for the entries of a later round
  int count_ = 0;
  std::vector<int> vertices_;
  std::vector<std::vector<int>> adjacent_;
  std::vector<char> live_;
  std::vector<int> match_, parent_, base_, queue_, loaded_;
  std::vector<char> used_, blossom_, seen_;
};

}  // namespace zelta::swiss
