/*
 * Checks Swiss-ladder and round-system pairing on two levels. The first half runs the optimised
 * searches of the swiss namespace and small brute-force versions on the same random inputs and
 * compares the answers, then bounds their work on large fields through step counts or deadline
 * callbacks. The second half drives whole disciplines: Field and RandomField build a tournament in
 * a test Context, queue the answers to the prompter's questions, draw the plan and feed results
 * in, which leads the plan to draw or advance rounds by itself. Answers must be queued before the
 * call that asks for them, in the order of the questions. The random generators have constant
 * seeds, so a failing trial can be repeated.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "file/tournament_file.h"
#include "model/diszi_settings.h"
#include "model/entry_commands.h"
#include "model/plan.h"
#include "model/records.h"
#include "sport/sport.h"
#include "systems/plan_schweiz.h"
#include "systems/swiss_pairing.h"
#include "systems/systems.h"
#include "test_support.h"

namespace zelta {
namespace {

using test::Context;

// Stands for "nothing found yet" in the plain searches. A cost bound of this size rejects no real
// total, so the first complete assignment is accepted.
constexpr int kInfinite = std::numeric_limits<int>::max();

// ---- The fast searches give exactly what their plain depth-first definitions give ----

// The home's candidates built literally: insert before the first candidate whose clash is at
// least its own, or append when its clash is at least the last one's.
std::vector<int> LiteralCandidates(const swiss::FirstRoundInput& in, int h) {
  // The list stays ascending by clash, but ties depend on how an entry came in: appended ties keep
  // their order, inserted ones are reversed. With clashes 1:2, 2:0, 3:1, 4:0 the list grows as
  // [1], [2,1], [2,3,1], [4,2,3,1]. The fast version must copy this tie order too, because it
  // decides which of several equally good assignments is found first.
  std::vector<int> list;
  const int n = static_cast<int>(in.clubs.size());
  for (int e = 0; e < n; ++e) {
    if (e == h) continue;
    const int c = swiss::Clash(in, h, e);
    // The last element holds the largest clash so far, so comparing with it alone tells whether e
    // can be appended.
    if (list.empty() || c >= swiss::Clash(in, h, list.back())) {
      list.push_back(e);
      continue;
    }
    // The last element's clash is above c here, so the search finds a position before the end.
    auto at =
        std::find_if(list.begin(), list.end(), [&](int x) { return swiss::Clash(in, h, x) >= c; });
    list.insert(at, e);
  }
  return list;
}

// The round-1 search without any shortcut.
struct LiteralFirstRound {
  // The whole search runs inside the constructor. Afterwards best, bestHome and bestGuest hold the
  // answer, and home and guest are back at their starting state.
  explicit LiteralFirstRound(const swiss::FirstRoundInput& in)
      : in(in), n(static_cast<int>(in.clubs.size())), home(in.home), guest(in.guest) {
    for (int e = 0; e < n; ++e) {
      // Entries already placed by a seed, and the one with the bye, are taken and must not be
      // chosen again.
      free.push_back(!in.taken[static_cast<std::size_t>(e)]);
      candidates.push_back(LiteralCandidates(in, e));
    }
    Match(0, 0);
  }
  // Settles match m and then the later ones, alternating with Guest: Match picks the home side if
  // it is open, and Guest picks the opponent and goes on to m + 1. total is the clash of the
  // guests chosen so far.
  void Match(std::size_t m, int total) {
    if (stop) return;
    // Guest lets only totals below best through, so a later assignment with an equal total does
    // not replace the one found first.
    if (m == home.size()) {
      best = total;
      bestHome = home;
      bestGuest = guest;
      // A total of 0 cannot be improved; the flag unwinds all open recursion levels.
      stop = best == 0;
      return;
    }
    // A side set by a seed is used as it stands and is not tried with other entries.
    if (home[m] >= 0) {
      Guest(m, home[m], total);
      return;
    }
    for (int e = 0; e < n && !stop; ++e) {
      if (!free[static_cast<std::size_t>(e)]) continue;
      free[static_cast<std::size_t>(e)] = false;
      home[m] = e;
      Guest(m, e, total);
      // Undoing both the slot and the free flag is what lets the next candidate start from the
      // same state.
      home[m] = -1;
      free[static_cast<std::size_t>(e)] = true;
    }
  }
  // h is the entry on the home side of match m, whether it was seeded or just chosen by Match.
  void Guest(std::size_t m, int h, int total) {
    // A guest that was already placed adds nothing to the total: only clashes the search itself
    // decides are counted.
    if (guest[m] >= 0) {
      Match(m + 1, total);
      return;
    }
    for (int g : candidates[static_cast<std::size_t>(h)]) {
      if (stop) return;
      const int clash = swiss::Clash(in, h, g);
      // Cutting at equality, not only above it, keeps the first of several equally good
      // assignments.
      if (!free[static_cast<std::size_t>(g)] || total + clash >= best) continue;
      free[static_cast<std::size_t>(g)] = false;
      guest[m] = g;
      Match(m + 1, total + clash);
      guest[m] = -1;
      free[static_cast<std::size_t>(g)] = true;
    }
  }

  // Only a reference is kept, so the input must outlive this object.
  const swiss::FirstRoundInput& in;
  int n;
  std::vector<int> home, guest;
  std::vector<bool> free;
  // Indexed by the home entry; the order inside each list is the order in which guests are tried.
  std::vector<std::vector<int>> candidates;
  int best = kInfinite;
  std::vector<int> bestHome, bestGuest;
  bool stop = false;
};

// A random round-1 field: entries of 1..3 players from a few clubs, some placed by seeds, one
// with the bye when the count is odd.
swiss::FirstRoundInput RandomFirstRound(std::mt19937& rng, int n) {
  // The result keeps the conventions of the search input: -1 marks an open side, and taken is set
  // for each entry that must not be chosen.
  swiss::FirstRoundInput in;
  const int players = 1 + static_cast<int>(rng() % 3);
  const int clubs = 1 + static_cast<int>(rng() % 4);
  for (int e = 0; e < n; ++e) {
    std::map<int, int> count;
    for (int p = 0; p < players; ++p)
      ++count[static_cast<int>(rng() % static_cast<unsigned>(clubs))];
    // Copying from a std::map gives each entry a list of (club, number of players) sorted by club,
    // with no club twice.
    in.clubs.emplace_back(count.begin(), count.end());
  }
  // For an odd n the division drops the entry that will get the bye: 9 entries give 4 matches.
  const int matches = n / 2;
  in.home.assign(static_cast<std::size_t>(matches), -1);
  in.guest.assign(static_cast<std::size_t>(matches), -1);
  in.taken.assign(static_cast<std::size_t>(n), 0);
  std::vector<int> order(static_cast<std::size_t>(n));
  for (int e = 0; e < n; ++e)
    order[static_cast<std::size_t>(e)] = e;
  std::shuffle(order.begin(), order.end(), rng);
  // Anything from no seeds at all to every side filled, 0..2 * matches.
  const int seeded = static_cast<int>(rng() % static_cast<unsigned>(2 * matches + 1));
  // Seeds fold: the first half fills the home sides downwards, the second half the guest sides
  // upwards. With 4 matches seed 1 is home in match 0, seed 4 home in match 3, seed 5 guest in
  // match 3 and seed 8 guest in match 0, giving 1-8 and 4-5.
  for (int k = 1; k <= seeded; ++k) {
    const int e = order[static_cast<std::size_t>(k - 1)];
    if (k <= matches)
      in.home[static_cast<std::size_t>(k - 1)] = e;
    else
      in.guest[static_cast<std::size_t>(2 * matches - k)] = e;
    in.taken[static_cast<std::size_t>(e)] = 1;
  }
  // At most n - 1 entries were seeded above when n is odd, so the last one in the shuffled order
  // is still unplaced and can take the bye.
  if (n % 2 == 1) in.taken[static_cast<std::size_t>(order.back())] = 1;
  return in;
}

// The search's assignment is the first best one of the plain search over every assignment.
void ExpectThePlainSearchsAssignment(const swiss::FirstRoundInput& in, int trial) {
  // Comparing the sides themselves, not just the total, demands the same choice among equally good
  // assignments. The null callback means that no deadline can cut the fast search short.
  const LiteralFirstRound literal(in);
  const swiss::FirstRoundResult fast = swiss::SearchFirstRound(in, nullptr);
  ASSERT_TRUE(fast.complete);
  EXPECT_EQ(fast.total, literal.best) << "trial " << trial;
  EXPECT_EQ(fast.home, literal.bestHome) << "trial " << trial;
  EXPECT_EQ(fast.guest, literal.bestGuest) << "trial " << trial;
}

TEST(SwissSearch, FirstRoundGivesTheFirstBestAssignmentOfThePlainSearch) {
  std::mt19937 rng(7);
  for (int trial = 0; trial < 1500; ++trial) {
    // 2..8 entries, small enough for the plain search to run 1500 times.
    const int n = 2 + static_cast<int>(rng() % 7);
    const swiss::FirstRoundInput in = RandomFirstRound(rng, n);
    // The candidate lists are compared first, so that a difference in tie order shows up here and
    // not as a puzzling different assignment below.
    for (int h = 0; h < n; ++h)
      ASSERT_EQ(swiss::ClashCandidates(in, h), LiteralCandidates(in, h)) << trial;
    ExpectThePlainSearchsAssignment(in, trial);
  }
}

TEST(SwissSearch, FirstRoundOfLargerFieldsGivesTheFirstBestAssignmentOfThePlainSearch) {
  // Fields large enough for the class bound and the shortcuts over alike entries to cut.
  std::mt19937 rng(17);
  for (int trial = 0; trial < 200; ++trial) {
    // 9..11 entries: the plain search grows quickly, which is why there are fewer trials than for
    // the small fields.
    const int n = 9 + static_cast<int>(rng() % 3);
    const swiss::FirstRoundInput in = RandomFirstRound(rng, n);
    ExpectThePlainSearchsAssignment(in, trial);
  }
}

TEST(SwissSearch, FirstRoundOfOneClubEndsAtOnce) {
  // Every pairing clashes: the plain search would try them all until its deadline.
  for (int players : {1, 2}) {
    swiss::FirstRoundInput in;
    for (int e = 0; e < 200; ++e)
      in.clubs.push_back({{0, players}});
    in.home.assign(100, -1);
    in.guest.assign(100, -1);
    in.taken.assign(200, 0);
    // Counts how often the search asks whether its time is up. Zero at the end shows that it
    // finished without coming near a point where it looks at the clock.
    int asked = 0;
    const swiss::FirstRoundResult r = swiss::SearchFirstRound(in, [&] {
      ++asked;
      return false;
    });
    ASSERT_TRUE(r.complete);
    // Two entries of the same club clash once for each pair of their players: 100 matches cost 100
    // with one player each and 400 with two.
    EXPECT_EQ(r.total, 100 * players * players);
    EXPECT_EQ(asked, 0);
    // Entry 0 meets 199, the last candidate it inserted first, and so on.
    EXPECT_EQ(r.home[0], 0);
  }
}

TEST(SwissSearch, FirstRoundWithAClubOfMoreThanHalfTheField) {
  // 14 of 20 entries from club 0: four clashes are unavoidable.
  std::mt19937 rng(3);
  // The six entries of other clubs can take at most six of the 14 from club 0. The remaining eight
  // must meet each other, which makes 8 / 2 = 4 matches with a clash.
  swiss::FirstRoundInput in;
  for (int e = 0; e < 20; ++e)
    in.clubs.push_back({{e < 14 ? 0 : 1 + e % 3, 1}});
  std::shuffle(in.clubs.begin(), in.clubs.end(), rng);
  in.home.assign(10, -1);
  in.guest.assign(10, -1);
  in.taken.assign(20, 0);
  const swiss::FirstRoundResult r = swiss::SearchFirstRound(in, nullptr);
  ASSERT_TRUE(r.complete);
  EXPECT_EQ(r.total, 4);
  // Bounds the work by a step count and not by time, so the outcome does not depend on the
  // machine.
  EXPECT_LT(r.steps, 10000);
  // With the time up from the start the search still fills every match.
  const swiss::FirstRoundResult late = swiss::SearchFirstRound(in, [] { return true; });
  ASSERT_TRUE(late.complete);
  // A search cut short may settle for more clashes than necessary, so only the lower limit is
  // certain here.
  EXPECT_GE(late.total, 4);
  for (std::size_t m = 0; m < 10; ++m) {
    EXPECT_GE(late.home[m], 0);
    EXPECT_GE(late.guest[m], 0);
  }
}

// The later-round searches without any shortcut.
struct LiteralLaterRound {
  // Pairs the leaders at once and marks them, so both searches work on the remaining positions
  // only. A successful Groups or Relaxed leaves marks behind; use a new object for each search.
  explicit LiteralLaterRound(const swiss::LaterRoundInput& in)
      : in(in), paired(static_cast<std::size_t>(in.count), false) {
    t = swiss::LeaderCount(in);
    // The number of leaders that got a partner. With t = 5 it is 4: the fifth leader stays open
    // and is paired, or gets the bye, like the entries after it.
    from = 2 * (t / 2);
    for (const auto& p : swiss::LeaderPairs(t)) {
      paired[static_cast<std::size_t>(p.first)] = paired[static_cast<std::size_t>(p.second)] = true;
      leaderPairs.push_back(p);
    }
  }
  // Positions, not entries, are the index everywhere in this struct; position 0 is the top of the
  // standings.
  bool IsPaired(int j) const { return paired[static_cast<std::size_t>(j)]; }
  void Set(int j, bool v) { paired[static_cast<std::size_t>(j)] = v; }

  // Pairs strictly within score groups, with one floater where a group is odd. Returns nothing
  // when no such pairing exists, and then all marks are restored.
  std::optional<swiss::LaterRoundPairing> Groups() {
    pairs = leaderPairs;
    if (in.count % 2 == 0) {
      if (!Pair()) return std::nullopt;
      return swiss::LaterRoundPairing{pairs, -1};
    }
    // The bye is tried from the bottom up, but only within one score: that of the lowest entry
    // still allowed a bye. With scores 3, 2, 1, 1, 0 and the last entry not allowed, position 3 is
    // tried, then 2, and the different score at position 1 ends the loop.
    bool haveScore = false;
    int c = 0;
    for (int j = in.count - 1; j >= from; --j) {
      if (IsPaired(j) || !in.byeAllowed[static_cast<std::size_t>(j)]) continue;
      if (!haveScore) {
        haveScore = true;
        c = in.score[static_cast<std::size_t>(j)];
      } else if (in.score[static_cast<std::size_t>(j)] != c) {
        break;
      }
      // Marking the entry as paired hides it from Pair, which then sees an even number of open
      // positions.
      Set(j, true);
      if (Pair()) return swiss::LaterRoundPairing{pairs, j};
      Set(j, false);
    }
    return std::nullopt;
  }
  // Takes the highest score group that still has open entries and hands it to PairGroup. PairGroup
  // comes back here once that group is used up, so a failure in a lower group makes the groups
  // above try their next pairing.
  bool Pair() {
    int top = -1;
    for (int j = 0; j < in.count && top < 0; ++j)
      if (!IsPaired(j)) top = j;
    if (top < 0) return true;
    const int s = in.score[static_cast<std::size_t>(top)];
    std::vector<int> group;
    // Keeps the next lower score that still has open entries. If there is none, it matches no
    // score, so an odd last group fails.
    int below = std::numeric_limits<int>::min();
    for (int j = 0; j < in.count; ++j) {
      if (IsPaired(j)) continue;
      const int sj = in.score[static_cast<std::size_t>(j)];
      if (sj == s) group.push_back(j);
      if (sj < s) below = std::max(below, sj);
    }
    // An even group gets no floater, even when it cannot be paired within itself.
    if (group.size() % 2 == 0) return PairGroup(group);
    // Floaters are tried in standing order. With open scores 2, 2, 2, 1, 1, 0 the group is
    // positions 0..2 and the floater is first 3, then 4. After 3 has gone up, 4 is alone with its
    // score and takes 5 as its own floater.
    for (int x = 0; x < in.count; ++x) {
      if (IsPaired(x) || in.score[static_cast<std::size_t>(x)] != below) continue;
      std::vector<int> withFloater = group;
      withFloater.push_back(x);
      if (PairGroup(withFloater)) return true;
    }
    return false;
  }
  // Gives the first member a partner, nearest first, and recurses on the rest. The floater was
  // appended last, so it is offered to a member after that member's own group.
  bool PairGroup(std::vector<int> members) {
    if (members.empty()) return Pair();
    const int x = members[0];
    for (std::size_t i = 1; i < members.size(); ++i) {
      const int y = members[i];
      if (in.Met(x, y)) continue;
      std::vector<int> rest;
      for (std::size_t k = 1; k < members.size(); ++k)
        if (k != i) rest.push_back(members[k]);
      Set(x, true);
      Set(y, true);
      // pairs and the marks change together. On success both are left in place, as they are the
      // answer; on failure both are undone before the next partner is tried.
      pairs.emplace_back(x, y);
      if (PairGroup(rest)) return true;
      pairs.pop_back();
      Set(x, false);
      Set(y, false);
    }
    return false;
  }

  // Ignores score groups and looks for the pairing with the smallest sum of distances between the
  // two positions of each pair. The leaders' pairs stay as they are.
  std::optional<swiss::LaterRoundPairing> Relaxed() {
    int bye = -1;
    if (in.count % 2 == 1) {
      // Unlike in Groups, the bye may go to any score: the lowest allowed position wins whose
      // removal leaves entries that can be paired at all. Cost plays no part in this choice.
      for (int j = in.count - 1; j >= from && bye < 0; --j) {
        if (IsPaired(j) || !in.byeAllowed[static_cast<std::size_t>(j)]) continue;
        Set(j, true);
        if (AnyPairing())
          bye = j;
        else
          Set(j, false);
      }
      if (bye < 0) return std::nullopt;
    }
    // Search collects only the pairs it makes itself; the leaders' pairs are put in front of them
    // at the end.
    pairs.clear();
    Search(0);
    if (best == kInfinite) return std::nullopt;
    std::vector<std::pair<int, int>> all = leaderPairs;
    all.insert(all.end(), bestPairs.begin(), bestPairs.end());
    return swiss::LaterRoundPairing{all, bye};
  }
  // Tells whether the open positions can be paired without a repeated meeting. It restores every
  // mark it sets, on success as well, because the caller needs the answer only and not the pairs.
  bool AnyPairing() {
    int j = -1;
    for (int k = 0; k < in.count && j < 0; ++k)
      if (!IsPaired(k)) j = k;
    if (j < 0) return true;
    Set(j, true);
    for (int k = j + 1; k < in.count; ++k) {
      if (IsPaired(k) || in.Met(j, k)) continue;
      Set(k, true);
      const bool ok = AnyPairing();
      Set(k, false);
      if (ok) {
        Set(j, false);
        return true;
      }
    }
    Set(j, false);
    return false;
  }
  // Pairs the first open position with each later one in turn; cost is the sum of distances so
  // far. Fixing the first position means no pairing is visited twice.
  void Search(int cost) {
    if (stop) return;
    int j = -1;
    for (int k = 0; k < in.count && j < 0; ++k)
      if (!IsPaired(k)) j = k;
    if (j < 0) {
      best = cost;
      bestPairs = pairs;
      // A pair costs at least 1, so 6 entries without leaders cannot go below 3, reached by 0-1,
      // 2-3, 4-5. The count includes the leaders and the bye, which this search does not pair, so
      // the limit may lie above the least possible cost. The fast search has to stop by the same
      // rule to give the same pairs.
      stop = best <= in.count / 2;
      return;
    }
    Set(j, true);
    for (int k = j + 1; k < in.count && !stop; ++k) {
      // The distance only grows with k, and equality is cut as well, so the first of several
      // pairings of equal cost is kept.
      if (IsPaired(k) || in.Met(j, k) || cost + (k - j) >= best) continue;
      Set(k, true);
      pairs.emplace_back(j, k);
      Search(cost + (k - j));
      pairs.pop_back();
      Set(k, false);
    }
    Set(j, false);
  }

  // Held by reference: the input must stay alive as long as this object.
  const swiss::LaterRoundInput& in;
  std::vector<bool> paired;
  int t = 0, from = 0;
  std::vector<std::pair<int, int>> leaderPairs, pairs, bestPairs;
  int best = kInfinite;
  bool stop = false;
};

// Makes a standing that need not come from real rounds: scores, meetings and byes are drawn
// independently, which also reaches combinations a played ladder would rarely show.
swiss::LaterRoundInput RandomLaterRound(std::mt19937& rng, int n) {
  swiss::LaterRoundInput in;
  in.count = n;
  const int top = 1 + static_cast<int>(rng() % 5);
  for (int j = 0; j < n; ++j)
    in.score.push_back(static_cast<int>(rng() % static_cast<unsigned>(top + 1)));
  // Sorting through reverse iterators gives descending scores, the order in which the searches
  // expect the positions.
  std::sort(in.score.rbegin(), in.score.rend());
  in.met.assign(static_cast<std::size_t>(n * n), 0);
  // Between 10 and 60 percent of the pairs have met, so some fields are easy and others cannot be
  // paired at all.
  const unsigned density = 1 + rng() % 6;  // in tenths
  for (int a = 0; a < n; ++a)
    for (int b = a + 1; b < n; ++b)
      if (rng() % 10 < density)
        in.met[static_cast<std::size_t>(a * n + b)] = in.met[static_cast<std::size_t>(b * n + a)] =
            1;
  // About one entry in four may not get the bye.
  for (int j = 0; j < n; ++j)
    in.byeAllowed.push_back(rng() % 4 != 0);
  // Lies in 0..top + 1, so the best score drawn can be below, equal to or above it.
  in.completedRounds = static_cast<int>(rng() % static_cast<unsigned>(top + 2));
  return in;
}

// Makes the comparison independent of the order in which the pairs were found. The order inside a
// pair still counts: (1, 4) and (4, 1) stay different.
std::vector<std::pair<int, int>> Sorted(std::vector<std::pair<int, int>> pairs) {
  std::sort(pairs.begin(), pairs.end());
  return pairs;
}

TEST(SwissSearch, LaterRoundsGiveWhatThePlainSearchesGive) {
  std::mt19937 rng(11);
  // Count how often the rarer paths were taken; the test checks them at the end, so that it cannot
  // pass merely because the random fields were all easy.
  int groupsFailed = 0, relaxedFound = 0;
  for (int trial = 0; trial < 4000; ++trial) {
    // 2..14 entries, odd and even, so the bye is covered as well.
    const int n = 2 + static_cast<int>(rng() % 13);
    const swiss::LaterRoundInput in = RandomLaterRound(rng, n);
    LiteralLaterRound literal(in);
    const auto expected = literal.Groups();
    const auto groups = swiss::PairInScoreGroups(in);
    ASSERT_EQ(groups.has_value(), expected.has_value()) << "trial " << trial;
    if (groups) {
      EXPECT_EQ(Sorted(groups->pairs), Sorted(expected->pairs)) << "trial " << trial;
      EXPECT_EQ(groups->bye, expected->bye) << "trial " << trial;
      continue;
    }
    ++groupsFailed;
    // A new object, because the first one carries the state of the score-group search.
    LiteralLaterRound literalRelaxed(in);
    const auto expectedRelaxed = literalRelaxed.Relaxed();
    const auto relaxed = swiss::PairRelaxed(in, nullptr);
    ASSERT_EQ(relaxed.has_value(), expectedRelaxed.has_value()) << "trial " << trial;
    // Both sides agree that no pairing exists; there is nothing more to compare.
    if (!relaxed) continue;
    ++relaxedFound;
    EXPECT_EQ(Sorted(relaxed->pairs), Sorted(expectedRelaxed->pairs)) << "trial " << trial;
    EXPECT_EQ(relaxed->bye, expectedRelaxed->bye) << "trial " << trial;
  }
  // The random fields reach every branch.
  EXPECT_GT(groupsFailed, 200);
  EXPECT_GT(relaxedFound, 100);
}

TEST(SwissSearch, ScoreGroupsOfALargeFieldWithAStuckLastGroup) {
  // 200 entries in ten score groups; the last two met before and the one above them is even,
  // so every pairing of the groups above fails at the bottom: the plain search would try them
  // all before giving up.
  swiss::LaterRoundInput in;
  // Positions 0..197 form nine groups of 22 with scores 9 down to 1, as 9 - 197 / 22 = 1.
  // Positions 198 and 199 have score 0.
  in.count = 200;
  for (int j = 0; j < 200; ++j)
    in.score.push_back(j < 198 ? 9 - j / 22 : 0);
  in.met.assign(200 * 200, 0);
  // The table is symmetric, so a meeting must be entered in both directions: row 198, column 199
  // and the reverse.
  in.met[198 * 200 + 199] = in.met[199 * 200 + 198] = 1;
  in.byeAllowed.assign(200, 1);
  in.completedRounds = 10;
  EXPECT_FALSE(swiss::PairInScoreGroups(in).has_value());
  // Receives the work done by the search, which keeps the limit below independent of the speed of
  // the machine.
  long long steps = 0;
  const auto relaxed = swiss::PairRelaxed(in, nullptr, &steps);
  ASSERT_TRUE(relaxed.has_value());
  EXPECT_EQ(relaxed->pairs.size(), 100u);
  EXPECT_LT(steps, 100000);
  // With the time up from the start a pairing is still made.
  const auto late = swiss::PairRelaxed(in, [] { return true; });
  ASSERT_TRUE(late.has_value());
  EXPECT_EQ(late->pairs.size(), 100u);
}

TEST(SwissSearch, LateRoundsOfSimulatedLaddersPairWithoutLongSearches) {
  // Ladders of 20 to 60 entries played far beyond the usual number of rounds: the score groups
  // fail more and more often and the relaxed search has to find its way through entries that
  // have met most of their neighbours.
  std::mt19937 rng(5);
  int relaxed = 0;
  for (int trial = 0; trial < 6; ++trial) {
    // 20..60 entries.
    const int n = 20 + static_cast<int>(rng() % 41);
    // score, byes and met are kept by entry and last through the ladder, while the search input is
    // rebuilt by position for every round.
    std::vector<int> score(static_cast<std::size_t>(n), 0), byes(static_cast<std::size_t>(n), 0);
    std::vector<std::uint8_t> met(static_cast<std::size_t>(n * n), 0);
    // round is the number of completed rounds given to the search; the pairing made in this pass
    // is for round + 1. The first pass still starts from all scores at zero.
    for (int round = 1; round < n - 1; ++round) {
      std::vector<int> order(static_cast<std::size_t>(n));
      for (int i = 0; i < n; ++i)
        order[static_cast<std::size_t>(i)] = i;
      // Shuffling before a stable sort puts entries of equal score in random order, so the
      // neighbours change from round to round.
      std::shuffle(order.begin(), order.end(), rng);
      std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return score[static_cast<std::size_t>(a)] > score[static_cast<std::size_t>(b)];
      });
      swiss::LaterRoundInput in;
      in.count = n;
      in.completedRounds = round;
      in.met.assign(static_cast<std::size_t>(n * n), 0);
      for (int a = 0; a < n; ++a) {
        const int ea = order[static_cast<std::size_t>(a)];
        in.score.push_back(score[static_cast<std::size_t>(ea)]);
        in.byeAllowed.push_back(byes[static_cast<std::size_t>(ea)] == 0);
        // Translates the meetings from entries to positions: position a holds entry order[a], and
        // the same goes for b.
        for (int b = 0; b < n; ++b)
          in.met[static_cast<std::size_t>(a * n + b)] =
              met[static_cast<std::size_t>(ea * n + order[static_cast<std::size_t>(b)])];
      }
      // Counts the deadline questions of the relaxed search. It would be told to stop after 100,
      // and the limit of 3 below demands that it ends long before.
      int looks = 0;
      auto pairing = swiss::PairInScoreGroups(in);
      if (!pairing) {
        ++relaxed;
        pairing = swiss::PairRelaxed(in, [&] { return ++looks > 100; });
      }
      EXPECT_LE(looks, 3) << n << " entries, round " << round + 1;
      // Everybody may have met too many others by now; the ladder simply ends here.
      if (!pairing) break;
      // The pairing speaks of positions, so both sides go back through order before the lasting
      // tables are changed.
      for (const auto& [a, b] : pairing->pairs) {
        const int ea = order[static_cast<std::size_t>(a)], eb = order[static_cast<std::size_t>(b)];
        met[static_cast<std::size_t>(ea * n + eb)] = met[static_cast<std::size_t>(eb * n + ea)] = 1;
        // The winner is random. The bye below also scores a point, so it moves an entry up just as
        // a win does.
        ++score[static_cast<std::size_t>(rng() % 2 ? ea : eb)];
      }
      if (pairing->bye >= 0) {
        const int e = order[static_cast<std::size_t>(pairing->bye)];
        ++byes[static_cast<std::size_t>(e)];
        ++score[static_cast<std::size_t>(e)];
      }
    }
  }
  // Shows that the ladders really drove the search into its fallback often enough for the limit on
  // looks to mean something.
  EXPECT_GT(relaxed, 25);
}

// The cheapest perfect pairing by trying every pairing.
std::optional<long long> CheapestByHand(std::vector<int> left,
                                        const std::function<int(int, int)>& cost) {
  // No vertices left cost 0, which differs from no result: an empty optional means that no pairing
  // is allowed.
  if (left.empty()) return 0;
  // The first vertex must be paired with somebody, so only its partner is varied and each pairing
  // is built once. For 12 vertices that makes 11 * 9 * 7 * 5 * 3 = 10395 pairings.
  const int a = left[0];
  std::optional<long long> best;
  for (std::size_t i = 1; i < left.size(); ++i) {
    const int c = cost(a, left[i]);
    // A negative cost marks a pair that is not allowed.
    if (c < 0) continue;
    std::vector<int> rest;
    for (std::size_t k = 1; k < left.size(); ++k)
      if (k != i) rest.push_back(left[k]);
    const auto r = CheapestByHand(rest, cost);
    if (r && (!best || *r + c < *best)) best = *r + c;
  }
  return best;
}

TEST(SwissSearch, CheapestPerfectPairingMatchesTryingEveryPairing) {
  std::mt19937 rng(13);
  for (int trial = 0; trial < 600; ++trial) {
    // An even number from 2 to 12, since an odd number has no perfect pairing.
    const int n = 2 * (1 + static_cast<int>(rng() % 6));
    // With up to 60 percent of the pairs forbidden, some fields have no pairing, and the two
    // functions must agree on that as well.
    const unsigned forbidden = rng() % 7;  // in tenths
    std::vector<int> cost(static_cast<std::size_t>(n * n));
    for (int a = 0; a < n; ++a)
      for (int b = a + 1; b < n; ++b)
        cost[static_cast<std::size_t>(a * n + b)] = cost[static_cast<std::size_t>(b * n + a)] =
            rng() % 10 < forbidden ? -1 : static_cast<int>(rng() % 12);
    const auto f = [&](int a, int b) { return cost[static_cast<std::size_t>(a * n + b)]; };
    std::vector<int> all(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
      all[static_cast<std::size_t>(i)] = i;
    // Only the cost is compared, because several pairings may share the lowest one.
    EXPECT_EQ(swiss::CheapestPerfectPairing(n, f), CheapestByHand(all, f)) << "trial " << trial;
  }
}

// Whether the vertices `left` can all be paired along allowed pairs, tried every way.
bool PairableByHand(std::vector<int> left, const std::function<bool(int, int)>& allowed) {
  // An odd number of vertices ends with one that has no partner to try, so the answer is false.
  if (left.empty()) return true;
  const int a = left.front();
  for (std::size_t i = 1; i < left.size(); ++i) {
    if (!allowed(a, left[i])) continue;
    std::vector<int> rest;
    for (std::size_t j = 1; j < left.size(); ++j)
      if (j != i) rest.push_back(left[j]);
    if (PairableByHand(rest, allowed)) return true;
  }
  return false;
}

TEST(SwissSearch, SpareVerticesAreThoseALargestMatchingLeavesOut) {
  std::mt19937 rng(29);
  for (int trial = 0; trial < 400; ++trial) {
    // Odd numbers from 1 to 11: leaving one vertex out gives the others a chance to pair up
    // completely.
    const int n = 1 + 2 * static_cast<int>(rng() % 6);
    const unsigned density = 2 + rng() % 8;  // in tenths
    std::vector<char> edge(static_cast<std::size_t>(n * n), 0);
    for (int a = 0; a < n; ++a)
      for (int b = a + 1; b < n; ++b)
        edge[static_cast<std::size_t>(a * n + b)] = edge[static_cast<std::size_t>(b * n + a)] =
            rng() % 10 < density;
    const auto allowed = [&](int a, int b) {
      return edge[static_cast<std::size_t>(a * n + b)] != 0;
    };
    std::vector<int> all(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
      all[static_cast<std::size_t>(i)] = i;
    // Left out by a largest matching of one vertex less than all: the others pair up.
    std::vector<int> expected;
    // Collected in ascending order, and the comparison below is exact, so Spare has to return its
    // vertices in that order too. If no single vertex can be left out this way, both lists must be
    // empty.
    for (int v = 0; v < n; ++v) {
      std::vector<int> rest;
      for (int u = 0; u < n; ++u)
        if (u != v) rest.push_back(u);
      if (PairableByHand(rest, allowed)) expected.push_back(v);
    }
    swiss::MatchingOracle oracle(n, allowed);
    EXPECT_EQ(oracle.Spare(all), expected) << "trial " << trial;
  }
}

TEST(SwissSearch, RotationMakesEveryPairMeetOnce) {
  for (int e = 2; e <= 16; ++e) {
    // Number of matches, rounded up so that an odd field has a last match with an open guest side.
    // For 5 entries the homes are 0, 2, 4 and the guests 1, 3, -1, where -1 stands for the bye.
    const int a = (e + 1) / 2;
    std::vector<int> homes, guests;
    for (int i = 0; i < a; ++i) {
      homes.push_back(2 * i);
      guests.push_back(2 * i + 1 < e ? 2 * i + 1 : -1);
    }
    // With 4 entries everybody has met after 3 rounds. With 5 it takes 5 rounds, as each entry
    // sits out once.
    const int rounds = e % 2 == 0 ? e - 1 : e;
    std::set<std::pair<int, int>> met;
    std::map<int, int> byes;
    for (int r = 0; r < rounds; ++r) {
      // Each round is made from the one before it, so an error in one rotation carries on into the
      // later rounds.
      if (r > 0) std::tie(homes, guests) = swiss::RotateRound(homes, guests);
      // Catches an entry placed twice in the same round, whether as home or as guest.
      std::set<int> seen;
      for (int i = 0; i < a; ++i) {
        ASSERT_TRUE(seen.insert(homes[static_cast<std::size_t>(i)]).second);
        const int g = guests[static_cast<std::size_t>(i)];
        if (g < 0) {
          ++byes[homes[static_cast<std::size_t>(i)]];
          continue;
        }
        ASSERT_TRUE(seen.insert(g).second);
        const int h = homes[static_cast<std::size_t>(i)];
        EXPECT_TRUE(met.insert({std::min(h, g), std::max(h, g)}).second)
            << e << " entries, round " << r + 1;
      }
    }
    // No pair was inserted twice, so reaching e * (e - 1) / 2 shows that none is missing: 10 pairs
    // for 5 entries.
    EXPECT_EQ(met.size(), static_cast<std::size_t>(e * (e - 1) / 2)) << e;
    if (e % 2 == 1) {
      EXPECT_EQ(byes.size(), static_cast<std::size_t>(e));
      for (const auto& [entry, count] : byes)
        EXPECT_EQ(count, 1);
    }
  }
}

// ---- The plan ----

// A Swiss-ladder (or round-system) discipline with singles entries; matches start at once.
struct Field {
  // The sport index selects the rules of the Context. Tests set the number of rounds on d before
  // calling Start.
  explicit Field(int system = kSwiss, int sport = 0) : c(sport) {
    c.app.SetCourtNumbering(0);
    d = c.AddDiszi("Singles");
    d->system = system;
  }

  // Without a club the entry gets one of its own, so that club clashes do not disturb tests about
  // seeds or scores. A seed of 0 means unseeded.
  Meldung* Add(const std::string& name, Verein* club = nullptr, int seed = 0) {
    if (!club) club = c.AddClub("Club " + name);
    Meldung* e = c.AddEntry(d, {c.AddPlayer(name, club)});
    e->seed = seed;
    // The position in this vector is the entry's number in the tests. Pointers stay here after an
    // entry has left the discipline, so the other numbers do not shift.
    entries.push_back(e);
    return e;
  }
  // E1..En, each from a club of its own; seeded: Ei has seed i.
  void Enter(int n, bool seeded) {
    for (int i = 1; i <= n; ++i)
      Add("E" + std::to_string(i), nullptr, seeded ? i : 0);
  }

  // Returns what Draw returned, with 0 for a start that was cancelled. In that case the plan is
  // dropped here, so d->plan and plan are both null afterwards.
  int Start() {
    d->plan = MakePlan(*d, c.app);
    plan = dynamic_cast<PlanSchweiz*>(d->plan.get());
    // The ASSERT macros of GoogleTest need a function returning void, hence the softer form here.
    EXPECT_NE(plan, nullptr);
    const int ok = plan->Draw();
    if (ok) {
      // Draw is called directly, so the helper sets the status that goes with a started
      // discipline.
      d->status = kRunning;
    } else {
      d->plan.reset();
      plan = nullptr;
    }
    return ok;
  }

  // Rounds and matches count from 0, entries from 1 as in their names: R(1) is the second round
  // and E(1) is "E1".
  RundeSchweiz* R(int r) const { return plan->SwissRound(static_cast<std::size_t>(r)); }
  Spiel* M(int r, int m) const { return R(r)->match(static_cast<std::size_t>(m)); }
  Meldung* E(int i) const { return entries[static_cast<std::size_t>(i - 1)]; }

  // Writes the scores only. The caller still has to report them to the plan, with MatchFinished
  // for a new result or ResultChanged for a corrected one.
  void SetResult(Spiel* m, int outcome) {  // 1 home wins, -1 guest wins, 0 level
    // Clearing all sets first means that a corrected result leaves nothing of the old one behind.
    for (auto& set : m->sets)
      set[0] = set[1] = 0;
    for (int s = 0; s < d->setsToWin; ++s) {
      m->sets[s][0] = outcome > 0 ? 15 : outcome < 0 ? 9 : 10;
      m->sets[s][1] = outcome > 0 ? 9 : outcome < 0 ? 15 : 10;
    }
  }
  // Reports through the plan, so finishing the last open match of a round can draw the next round
  // or end the discipline within this call.
  void Play(Spiel* m, bool homeWins) {
    ASSERT_TRUE(m->HasBothSides());
    ASSERT_NE(m->state, kMatchFinished);
    SetResult(m, homeWins ? 1 : -1);
    plan->MatchFinished(m);
  }
  // Plays every open match of the current round; the entry added first wins.
  void PlayRound() {
    RundeSchweiz* r = plan->CurrentRound();
    ASSERT_NE(r, nullptr);
    // The open matches are gathered before the first one is played, because the last result can
    // move the plan on to another round. CurrentRound is therefore asked only once.
    std::vector<Spiel*> open;
    for (const auto& m : r->matches)
      if (m->state != kMatchFinished) open.push_back(m.get());
    for (Spiel* m : open)
      Play(m, Number(m->home) < Number(m->guest));
  }
  // An entry that is not in the list gets one more than the number of entries.
  int Number(const Meldung* e) const {
    const auto at = std::find(entries.begin(), entries.end(), e);
    return static_cast<int>(at - entries.begin()) + 1;
  }
  // The pairs of a round by entry number, lower number first.
  std::set<std::pair<int, int>> Pairs(int r) const {
    // Home and guest are lost on purpose, so tests can compare who meets whom without fixing the
    // sides.
    std::set<std::pair<int, int>> pairs;
    for (const auto& m : R(r)->matches)
      pairs.insert({std::min(Number(m->home), Number(m->guest)),
                    std::max(Number(m->home), Number(m->guest))});
    return pairs;
  }
  // A late entry through the entry commands; none when the plan refused it.
  Meldung* Late(const std::string& name) {
    auto e = std::make_unique<Meldung>(d);
    e->LinkPlayer(c.AddPlayer(name, c.AddClub("Club " + name)));
    e->EntryName();
    // Ownership goes to the command in the next line, so the plain pointer has to be taken before
    // that.
    Meldung* raw = e.get();
    // The command returns something only when it refuses the entry.
    if (AddNewEntry(c.doc, std::move(e))) return nullptr;
    entries.push_back(raw);
    return raw;
  }
  // Questions the plan asks because of the withdrawal are answered from the replies queued before
  // this call.
  void Withdraw(Meldung* e) { ASSERT_FALSE(DeleteEntry(c.doc, *e, false)); }
  // Looks for the complete message text, not for a part of it.
  bool Shown(const std::string& text) const {
    const auto& ms = c.prompter.messages;
    return std::find(ms.begin(), ms.end(), text) != ms.end();
  }

  // Owns the application and the document. The pointers below refer to objects created through it
  // and are not deleted here.
  Context c;
  Diszi* d = nullptr;
  PlanSchweiz* plan = nullptr;
  std::vector<Meldung*> entries;
};

std::string Bytes(Context& c) {
  std::string bytes;
  // A value returned by StoreTournament means failure, so none is expected.
  EXPECT_FALSE(StoreTournament(c.doc, bytes).has_value());
  return bytes;
}

// Places form a competition ranking: each place p is held by entries that have exactly p - 1
// entries placed above them.
void ExpectCompetitionRanking(const Diszi& d) {
  // Places 1, 1, 3, 4 pass: two entries stand above the third, which makes it 2 + 1 = 3. Places 1,
  // 1, 2 fail, because two entries above call for a 3.
  std::vector<int> places;
  for (const Meldung* e : d.entries)
    places.push_back(e->place);
  std::sort(places.begin(), places.end());
  for (std::size_t i = 0; i < places.size(); ++i) {
    ASSERT_GE(places[i], 1);
    // In sorted order the first position with the same place equals the number of entries placed
    // better.
    const auto above = std::lower_bound(places.begin(), places.end(), places[i]) - places.begin();
    EXPECT_EQ(places[i], above + 1);
  }
}

TEST(PlanSchweiz, FirstRoundFoldsTheSeeds) {
  {
    Field f;
    f.Enter(6, true);
    ASSERT_EQ(f.Start(), 1);
    // With an even number nobody needs the bye, so nothing is asked.
    EXPECT_TRUE(f.c.prompter.questions.empty());
    ASSERT_EQ(f.R(0)->size(), 3u);
    const int expected[3][2] = {{1, 6}, {2, 5}, {3, 4}};
    for (int m = 0; m < 3; ++m) {
      EXPECT_EQ(f.M(0, m)->home, f.E(expected[m][0]));
      EXPECT_EQ(f.M(0, m)->guest, f.E(expected[m][1]));
      EXPECT_EQ(f.M(0, m)->state, kMatchRunning);  // no court numbers: started at once
    }
    EXPECT_TRUE(f.R(0)->byes.empty());
  }
  {
    Field f;
    f.Enter(5, true);
    // The answer must be waiting before Start, as Draw asks while it runs.
    f.c.prompter.replies = {Answer::Yes};
    ASSERT_EQ(f.Start(), 1);
    ASSERT_EQ(f.c.prompter.questions.size(), 1u);
    EXPECT_EQ(f.c.prompter.questions[0], "Shall the entry  E5  get the bye position ?");
    EXPECT_EQ(f.M(0, 0)->home, f.E(1));
    EXPECT_EQ(f.M(0, 0)->guest, f.E(4));
    EXPECT_EQ(f.M(0, 1)->home, f.E(2));
    EXPECT_EQ(f.M(0, 1)->guest, f.E(3));
    EXPECT_EQ(f.R(0)->byes, std::vector<Meldung*>{f.E(5)});
    // Taking the bye costs the entry its seed, while the others keep theirs.
    EXPECT_EQ(f.E(5)->seed, 0);
    EXPECT_EQ(f.E(4)->seed, 4);
  }
}

TEST(PlanSchweiz, ByeQuestionYesNoCancel) {
  using Reply = test::FakePrompter::Reply;
  // One way through the bye question; replies lists the answers in the order in which they are
  // needed.
  struct Case {
    const char* what;
    std::vector<Reply> replies;
    bool started;
    int choice;  // the chosen line of the selection; -1 when the proposed entry takes the bye
  };
  const Case cases[] = {
      {"yes", {Answer::Yes}, true, -1},
      {"no, then the third entry", {Answer::No, std::optional<int>(2)}, true, 2},
      {"no, then cancel", {Answer::No, std::optional<int>()}, false, -1},
      {"cancel", {Answer::Cancel}, false, -1},
  };
  // An empty optional as the second reply stands for leaving the selection without a choice.
  for (const Case& k : cases) {
    Field f;
    f.Enter(5, false);
    f.c.prompter.replies.assign(k.replies.begin(), k.replies.end());
    EXPECT_EQ(f.Start() != 0, k.started) << k.what;
    // Nothing may be left over: each queued answer must have been asked for.
    EXPECT_TRUE(f.c.prompter.replies.empty()) << k.what;
    if (!k.started) {
      EXPECT_EQ(f.d->plan, nullptr) << k.what;
      continue;
    }
    ASSERT_EQ(f.R(0)->byes.size(), 1u);
    const Meldung* bye = f.R(0)->byes[0];
    if (k.choice < 0) {
      EXPECT_EQ(f.c.prompter.questions[0],
                "Shall the entry  " + bye->name + "  get the bye position ?");
    } else {
      ASSERT_EQ(f.c.prompter.questions.size(), 2u);
      EXPECT_EQ(f.c.prompter.questions[1], "Please select Bye");
      ASSERT_EQ(f.c.prompter.lastChoices.size(), 5u);
      // The choice is an index into the lines shown, so the name is looked up there and not in the
      // order in which the entries were added.
      EXPECT_EQ(bye->name, f.c.prompter.lastChoices[static_cast<std::size_t>(k.choice)]);
    }
    // Four different entries in two matches, none of them the bye, means that all five are placed
    // exactly once.
    std::set<const Meldung*> playing;
    for (const auto& m : f.R(0)->matches)
      playing.insert({m->home, m->guest});
    EXPECT_EQ(playing.size(), 4u);
    EXPECT_FALSE(playing.count(bye));
  }

  // A cancelled start leaves the seeds as they were.
  Field f;
  f.Enter(5, true);
  f.c.prompter.replies = {Answer::Cancel};
  EXPECT_EQ(f.Start(), 0);
  EXPECT_EQ(f.E(5)->seed, 5);
}

TEST(PlanSchweiz, FirstRoundAvoidsClubMates) {
  {
    Field f;
    Verein* a = f.c.AddClub("A");
    Verein* b = f.c.AddClub("B");
    // Four entries from each club: a round without any clash exists, so the search has to find
    // one.
    for (int i = 1; i <= 8; ++i)
      f.Add("P" + std::to_string(i), i % 2 ? a : b);
    ASSERT_EQ(f.Start(), 1);
    for (const auto& m : f.R(0)->matches)
      EXPECT_EQ(ClubClash(m->home, m->guest), 0);
  }
  {
    // Six of eight from one club: two clashes cannot be avoided, and no more are made.
    Field f;
    Verein* a = f.c.AddClub("A");
    // The two entries from other clubs take two of the six, and the remaining four can only meet
    // each other, which makes two matches.
    for (int i = 1; i <= 8; ++i)
      f.Add("P" + std::to_string(i), i <= 6 ? a : nullptr);
    ASSERT_EQ(f.Start(), 1);
    int clash = 0;
    for (const auto& m : f.R(0)->matches)
      clash += ClubClash(m->home, m->guest);
    EXPECT_EQ(clash, 2);
  }
}

TEST(PlanSchweiz, LeadersFoldAndTheRestPairsByScore) {
  Field f;
  f.Enter(8, true);
  // For a Swiss ladder this is the number of rounds; it has to be above the round being played for
  // another one to be drawn.
  f.d->groupsOrRounds = 3;
  ASSERT_EQ(f.Start(), 1);
  EXPECT_EQ(f.Pairs(0), (std::set<std::pair<int, int>>{{1, 8}, {2, 7}, {3, 6}, {4, 5}}));
  f.PlayRound();
  EXPECT_TRUE(f.Shown("The round 1 of Singles is finished"));
  ASSERT_EQ(f.plan->RoundCount(), 2);
  // Four leaders, all seeded: they come in seed order and fold 1-4, 2-3. The losers have not
  // met each other and pair among themselves.
  EXPECT_EQ(f.M(1, 0)->home, f.E(1));
  EXPECT_EQ(f.M(1, 0)->guest, f.E(4));
  EXPECT_EQ(f.M(1, 1)->home, f.E(2));
  EXPECT_EQ(f.M(1, 1)->guest, f.E(3));
  for (int m = 2; m < 4; ++m) {
    EXPECT_GE(f.Number(f.M(1, m)->home), 5);
    EXPECT_GE(f.Number(f.M(1, m)->guest), 5);
  }
  // Nobody may meet an opponent of round 1 again.
  for (const auto& p : f.Pairs(1))
    EXPECT_FALSE(f.Pairs(0).count(p));
}

TEST(PlanSchweiz, FloaterGoesDownAndItsBalanceFollows) {
  Field f;
  f.Enter(6, true);
  f.d->groupsOrRounds = 3;
  ASSERT_EQ(f.Start(), 1);
  f.PlayRound();  // 1, 2, 3 win
  // Leaders 1, 2, 3 in seed order: 1 meets 2; 3 is alone with its score and meets a floater
  // from below that it has not met.
  ASSERT_EQ(f.M(1, 0)->home, f.E(1));
  ASSERT_EQ(f.M(1, 0)->guest, f.E(2));
  Meldung* floater = f.M(1, 1)->guest;
  ASSERT_EQ(f.M(1, 1)->home, f.E(3));
  // 3 played 4 in round 1 (1-6, 2-5, 3-4), which leaves 5 or 6 as the floater.
  EXPECT_NE(floater, f.E(4));
  // Drawing the round changes no balance yet; that happens when the round is completed, as the
  // checks after PlayRound show. The entry that met a lower score gets -1 and its floater +1.
  for (Meldung* e : f.entries)
    EXPECT_EQ(e->floatBalance, 0);
  f.PlayRound();
  EXPECT_EQ(f.E(3)->floatBalance, -1);
  EXPECT_EQ(floater->floatBalance, 1);
  EXPECT_EQ(f.E(1)->floatBalance, 0);
  EXPECT_EQ(f.E(2)->floatBalance, 0);
}

TEST(PlanSchweiz, ScoreGroupsThatCannotPairFallBackToTheRelaxedSearch) {
  Field f;
  f.Enter(4, true);
  f.d->groupsOrRounds = 3;
  ASSERT_EQ(f.Start(), 1);
  // Round 1: 1 beats 4, 3 beats 2. Round 2: the leaders 1 and 3 meet, so do 2 and 4.
  f.Play(f.M(0, 0), true);
  f.Play(f.M(0, 1), false);
  ASSERT_EQ(f.Pairs(1), (std::set<std::pair<int, int>>{{1, 3}, {2, 4}}));
  // The condition gives the same winners whichever side the draw put them on. In 1-3 entry 1 wins
  // as home through the first part, and as guest because both parts are false. In 2-4 entry 4 wins
  // in the same manner.
  for (const auto& m : f.R(1)->matches)
    f.Play(m.get(), m->home == f.E(1) || m->guest == f.E(2));  // 1 and 4 win
  // Scores 1:2, 3:1, 4:1, 2:0. The leader 1 has met both entries with score 1 that could
  // float up to it, so the score groups fail; 1 meets 2, and 3 meets 4.
  EXPECT_TRUE(
      f.Shown("A draw within the pools is not possible.  ZELTA tries to find another valid draw."));
  ASSERT_EQ(f.plan->RoundCount(), 3);
  EXPECT_EQ(f.Pairs(2), (std::set<std::pair<int, int>>{{1, 2}, {3, 4}}));
  EXPECT_EQ(f.M(2, 0)->home, f.E(1));
  f.PlayRound();
  EXPECT_TRUE(f.Shown("The discipline Singles is finished"));
  EXPECT_EQ(f.d->status, kFinished);
  // The final standings, not the last pairing order, are the places.
  EXPECT_EQ(f.E(1)->place, 1);
  ExpectCompetitionRanking(*f.d);
}

// With three entries each round has one match and one bye, so three rounds use up all the byes.
TEST(PlanSchweiz, EveryByeGoesToANewEntryUntilNoneIsLeft) {
  Field f;
  f.Enter(3, true);
  f.d->groupsOrRounds = 3;
  // One answer is enough: the question comes with the draw of round 1, and the later byes are
  // assigned without asking.
  f.c.prompter.replies = {Answer::Yes};
  ASSERT_EQ(f.Start(), 1);
  std::set<Meldung*> byes;
  for (int r = 0; r < 3; ++r) {
    ASSERT_EQ(f.plan->RoundCount(), r + 1);
    ASSERT_EQ(f.R(r)->byes.size(), 1u);
    EXPECT_TRUE(byes.insert(f.R(r)->byes[0]).second) << "round " << r + 1;
    f.PlayRound();
    // The bye is counted once its round is complete.
    EXPECT_EQ(f.R(r)->byes[0]->byeCount, 1);
  }
  EXPECT_EQ(f.d->status, kFinished);
  // A fourth round finds nobody for the bye: both searches fail and nothing changes.
  f.c.prompter.messages.clear();
  // The command reports no refusal although the draw fails; the messages and the unchanged rounds
  // and status show what happened.
  EXPECT_FALSE(SetGroupsOrRounds(f.c.doc, *f.d, 4));
  EXPECT_EQ(f.c.prompter.messages,
            (std::vector<std::string>{
                "A draw within the pools is not possible.  ZELTA tries to find another valid "
                "draw.",
                "There is no more draw possible"}));
  EXPECT_EQ(f.d->status, kFinished);
  EXPECT_EQ(f.d->groupsOrRounds, 3);
  EXPECT_EQ(f.plan->RoundCount(), 3);
}

TEST(PlanSchweiz, FewerRoundsTakeTheOpenRoundBackAndMoreRoundsResume) {
  Field f;
  f.Enter(4, true);
  f.d->groupsOrRounds = 3;
  ASSERT_EQ(f.Start(), 1);
  f.PlayRound();
  ASSERT_EQ(f.plan->RoundCount(), 2);
  // Cutting back to one round deletes round 2, which is already drawn but still open, so the user
  // is asked first.
  f.c.prompter.replies = {Answer::Yes};
  EXPECT_FALSE(SetGroupsOrRounds(f.c.doc, *f.d, 1));
  EXPECT_EQ(f.c.prompter.questions.back(), "Do you really want to delete  Round 2 ?");
  EXPECT_EQ(f.plan->RoundCount(), 1);
  EXPECT_EQ(f.d->status, kFinished);
  // After one round the winners 1 and 2 share first place, and the losers follow at place 3.
  EXPECT_EQ(f.E(1)->place, 1);
  EXPECT_EQ(f.E(2)->place, 1);
  EXPECT_EQ(f.E(3)->place, 3);
  EXPECT_EQ(f.plan->CurrentRound(), nullptr);

  // Raising the number again brings the finished discipline back to running and draws round 2 from
  // the same standings, with the same pairs as before.
  EXPECT_FALSE(SetGroupsOrRounds(f.c.doc, *f.d, 2));
  EXPECT_EQ(f.d->status, kRunning);
  EXPECT_EQ(f.d->groupsOrRounds, 2);
  ASSERT_EQ(f.plan->RoundCount(), 2);
  EXPECT_EQ(f.Pairs(1), (std::set<std::pair<int, int>>{{1, 2}, {3, 4}}));
  EXPECT_EQ(f.M(1, 0)->state, kMatchRunning);
}

TEST(PlanSchweiz, CorrectedResultOffersANewDrawOfTheOpenRound) {
  Field f;
  f.Enter(4, true);
  f.d->groupsOrRounds = 3;
  ASSERT_EQ(f.Start(), 1);
  f.PlayRound();
  // Kept to show by pointer comparison that declining leaves the very same round object in place.
  Runde* second = f.R(1);
  ASSERT_EQ(f.Pairs(1), (std::set<std::pair<int, int>>{{1, 2}, {3, 4}}));

  // 4 beat 1 after all. Declining keeps the pairing.
  Spiel* corrected = f.M(0, 0);
  // Only the scores are changed here; the plan learns of it through ResultChanged.
  f.SetResult(corrected, -1);
  f.c.prompter.replies = {Answer::No};
  f.plan->ResultChanged(corrected);
  EXPECT_EQ(f.c.prompter.questions.back(), "New draw for the actual round ?");
  EXPECT_EQ(f.R(1), second);

  // Accepting pairs the round from the corrected standings: the leaders are now 2 and 4.
  f.c.prompter.replies = {Answer::Yes};
  f.plan->ResultChanged(corrected);
  ASSERT_EQ(f.plan->RoundCount(), 2);
  // The winners of round 1 are now 4 (over 1) and 2 (over 3), so 2 meets 4, and 1 meets 3.
  EXPECT_EQ(f.Pairs(1), (std::set<std::pair<int, int>>{{2, 4}, {1, 3}}));
  for (const auto& m : f.R(1)->matches)
    EXPECT_EQ(m->state, kMatchRunning);

  // Once a match of the round is finished nothing is offered.
  f.Play(f.M(1, 0), true);
  f.c.prompter.questions.clear();
  f.plan->ResultChanged(corrected);
  EXPECT_TRUE(f.c.prompter.questions.empty());
}

TEST(PlanSchweiz, LateEntries) {
  // Five seeded entries: 5 waits with the bye in round 1.
  const auto field = [](Field& f) {
    f.Enter(5, true);
    f.d->groupsOrRounds = 3;
    f.c.prompter.replies = {Answer::Yes};
    ASSERT_EQ(f.Start(), 1);
    ASSERT_EQ(f.R(0)->byes, std::vector<Meldung*>{f.E(5)});
  };
  {
    Field f;
    field(f);
    // The first answer declines the new draw, the second accepts the match against the waiting
    // entry. Question 0 is the bye question from the start, so these are questions 1 and 2.
    f.c.prompter.replies = {Answer::No, Answer::Yes};
    Meldung* late = f.Late("Late");
    ASSERT_NE(late, nullptr);
    EXPECT_EQ(f.c.prompter.questions[1], "New draw for the actual round ?");
    EXPECT_EQ(f.c.prompter.questions[2], "Should Late play against E5 ?");
    ASSERT_EQ(f.R(0)->size(), 3u);
    EXPECT_EQ(f.M(0, 2)->home, f.E(5));
    EXPECT_EQ(f.M(0, 2)->guest, late);
    EXPECT_EQ(f.M(0, 2)->state, kMatchRunning);
    EXPECT_TRUE(f.R(0)->byes.empty());
  }
  {
    Field f;
    field(f);
    // Both offers declined: the new entry joins the waiting one, and each has the bye counted when
    // the round ends. Six entries then make three matches in round 2.
    f.c.prompter.replies = {Answer::No, Answer::No};
    Meldung* late = f.Late("Late");
    ASSERT_NE(late, nullptr);
    EXPECT_EQ(f.R(0)->byes, (std::vector<Meldung*>{f.E(5), late}));
    f.PlayRound();
    EXPECT_EQ(late->byeCount, 1);
    EXPECT_EQ(f.E(5)->byeCount, 1);
    EXPECT_EQ(f.R(1)->size(), 3u);
  }
  {
    // A new draw: the late entry joins from the next round on.
    Field f;
    field(f);
    // The first Yes is for the new draw, the second for the bye question, which comes again
    // because round 1 is drawn afresh with the five original entries.
    f.c.prompter.replies = {Answer::Yes, Answer::Yes};
    Meldung* late = f.Late("Late");
    ASSERT_NE(late, nullptr);
    EXPECT_EQ(f.c.prompter.questions.back(), "Shall the entry  E5  get the bye position ?");
    ASSERT_EQ(f.plan->RoundCount(), 1);
    EXPECT_EQ(f.R(0)->MatchOf(late), nullptr);
    EXPECT_FALSE(f.R(0)->HasBye(late));
    f.PlayRound();
    EXPECT_NE(f.R(1)->MatchOf(late), nullptr);
    // The late entry makes the number even, so round 2 needs no bye.
    EXPECT_TRUE(f.R(1)->byes.empty());
  }
  {
    // With a finished match in the round no new draw is offered.
    Field f;
    field(f);
    f.Play(f.M(0, 0), true);
    // Just one answer is queued, as the question about a new draw is skipped.
    f.c.prompter.replies = {Answer::Yes};
    Meldung* late = f.Late("Late");
    ASSERT_NE(late, nullptr);
    EXPECT_EQ(f.c.prompter.questions.back(), "Should Late play against E5 ?");
    EXPECT_EQ(f.R(0)->MatchOf(late)->home, f.E(5));
  }
}

TEST(PlanSchweiz, Withdrawals) {
  // Five seeded entries, 5 with the bye; round 1 plays 1-4 and 2-3.
  const auto field = [](Field& f) {
    f.Enter(5, true);
    f.d->groupsOrRounds = 3;
    f.c.prompter.replies = {Answer::Yes};
    ASSERT_EQ(f.Start(), 1);
  };
  {
    // Withdrawn from the bye in round 1: the entry has taken part in nothing and goes.
    Field f;
    field(f);
    f.Withdraw(f.E(5));
    EXPECT_EQ(f.d->entries.count(), 4);
    EXPECT_TRUE(f.R(0)->byes.empty());
  }
  {
    // Its opponent accepts the waiting entry, which takes the withdrawn entry's side.
    Field f;
    field(f);
    // The pointer is taken before the withdrawal, and only the entries left are checked
    // afterwards.
    Meldung* e1 = f.E(1);
    f.c.prompter.replies = {Answer::Yes};
    f.Withdraw(e1);
    EXPECT_EQ(f.c.prompter.questions.back(), "Should E4 play against E5 ?");
    EXPECT_EQ(f.d->entries.count(), 4);
    EXPECT_EQ(f.M(0, 0)->home, f.E(5));
    EXPECT_EQ(f.M(0, 0)->guest, f.E(4));
    EXPECT_EQ(f.M(0, 0)->state, kMatchRunning);
    EXPECT_TRUE(f.R(0)->byes.empty());
  }
  {
    // Declined: the opponent waits with a bye too and the match goes.
    Field f;
    field(f);
    f.c.prompter.replies = {Answer::No};
    f.Withdraw(f.E(1));
    EXPECT_EQ(f.R(0)->size(), 1u);
    // The order shows that the opponent is added behind the entry that was already waiting.
    EXPECT_EQ(f.R(0)->byes, (std::vector<Meldung*>{f.E(5), f.E(4)}));
    // The last match completes the round and round 2 pairs the four left.
    f.PlayRound();
    ASSERT_EQ(f.plan->RoundCount(), 2);
    EXPECT_EQ(f.R(1)->size(), 2u);
  }
  {
    // After a round: the entry stays with the rounds it took part in and is paired no more.
    Field f;
    field(f);
    f.PlayRound();
    Spiel* m = f.R(1)->MatchOf(f.E(1));
    ASSERT_NE(m, nullptr);
    Meldung* opponent = m->Other(f.E(1));
    // Declining matters here too: round 2 has five entries, so somebody with the bye could take
    // over the match.
    f.c.prompter.replies = {Answer::No};
    f.Withdraw(f.E(1));
    // Holds the number of rounds the entry took part in; its open match of round 2 does not count.
    EXPECT_EQ(f.E(1)->withdrawalRound, 1);
    EXPECT_EQ(f.d->entries.count(), 5);
    EXPECT_TRUE(f.R(1)->HasBye(opponent));
    f.PlayRound();
    ASSERT_EQ(f.plan->RoundCount(), 3);
    EXPECT_EQ(f.R(2)->MatchOf(f.E(1)), nullptr);
    EXPECT_FALSE(f.R(2)->HasBye(f.E(1)));
    f.PlayRound();
    EXPECT_EQ(f.d->status, kFinished);
    EXPECT_GT(f.E(1)->place, 0);
    ExpectCompetitionRanking(*f.d);
  }
  {
    // A finished match counts as a round taken part in.
    Field f;
    field(f);
    f.Play(f.M(0, 0), true);
    f.Withdraw(f.E(1));
    EXPECT_EQ(f.E(1)->withdrawalRound, 1);
    // The finished match stays in the round, while an open one would have been dropped or taken
    // over.
    EXPECT_EQ(f.R(0)->size(), 2u);
  }
  {
    // The withdrawal removes the last open match: the round is complete and the next one drawn.
    Field f;
    f.Enter(4, true);
    f.d->groupsOrRounds = 2;
    ASSERT_EQ(f.Start(), 1);
    // Leaves 2-3 as the only open match of the round. Nobody is waiting, so the withdrawal of 2
    // asks nothing and gives 3 the bye.
    f.Play(f.M(0, 0), true);
    const Meldung* e2 = f.E(2);
    f.Withdraw(f.E(2));
    EXPECT_FALSE(f.d->entries.Contains(e2));  // it had taken part in nothing
    EXPECT_EQ(f.d->entries.count(), 3);
    ASSERT_EQ(f.plan->RoundCount(), 2);
    EXPECT_EQ(f.E(3)->byeCount, 1);
  }
}

TEST(PlanRunde, FiveEntriesPlayEveryPairOnceWithOneByeEach) {
  Field f(kRoundSystem);
  f.Enter(5, true);
  f.d->groupsOrRounds = 5;
  f.c.prompter.replies = {Answer::Yes};
  ASSERT_EQ(f.Start(), 1);
  auto* plan = dynamic_cast<PlanRunde*>(f.plan);
  ASSERT_NE(plan, nullptr);
  // The round system draws all its rounds at the start, unlike the ladder, which draws one after
  // the other.
  ASSERT_EQ(plan->RoundCount(), 5);
  EXPECT_EQ(plan->currentRound, 0);
  std::set<std::pair<int, int>> met;
  std::map<Meldung*, int> byes;
  for (int r = 0; r < 5; ++r) {
    ASSERT_EQ(f.R(r)->size(), 2u);
    ASSERT_EQ(f.R(r)->byes.size(), 1u);
    ++byes[f.R(r)->byes[0]];
    for (const auto& p : f.Pairs(r))
      EXPECT_TRUE(met.insert(p).second);
  }
  // Ten different pairs are all there are among five entries, and five different entries with a
  // bye leave nobody out.
  EXPECT_EQ(met.size(), 10u);
  EXPECT_EQ(byes.size(), 5u);

  for (int r = 0; r < 5; ++r) {
    EXPECT_EQ(plan->currentRound, r);
    // Only the current round is in play.
    MatchLists lists;
    plan->CollectMatches(true, lists);
    EXPECT_EQ(lists.BelegtListe.size(), 2u);
    for (Spiel* m : lists.BelegtListe)
      EXPECT_EQ(f.R(r)->IndexOf(m) >= 0, true);
    if (r + 1 < 5) {
      EXPECT_EQ(f.M(r + 1, 0)->state, kWaiting);
    }
    f.PlayRound();
  }
  EXPECT_EQ(f.d->status, kFinished);
  EXPECT_TRUE(f.c.prompter.messages.empty());  // the round system finishes silently
  for (Meldung* e : f.entries)
    EXPECT_EQ(e->byeCount, 1);
  EXPECT_EQ(f.E(1)->place, 1);  // four wins
  ExpectCompetitionRanking(*f.d);
}

TEST(PlanRunde, SixEntriesPlayFiveRounds) {
  Field f(kRoundSystem);
  f.Enter(6, false);
  // More rounds than possible: six entries have met everybody after five, so the plan must stop
  // there and cover all 15 pairs once.
  f.d->groupsOrRounds = 9;
  ASSERT_EQ(f.Start(), 1);
  ASSERT_EQ(f.plan->RoundCount(), 5);
  std::set<std::pair<int, int>> met;
  for (int r = 0; r < 5; ++r) {
    EXPECT_TRUE(f.R(r)->byes.empty());
    for (const auto& p : f.Pairs(r))
      EXPECT_TRUE(met.insert(p).second);
  }
  EXPECT_EQ(met.size(), 15u);
}

TEST(PlanRunde, WithdrawalDecidesTheOpenMatchesAndCompletesRounds) {
  Field f(kRoundSystem);
  f.Enter(3, true);
  f.d->groupsOrRounds = 3;
  f.c.prompter.replies = {Answer::Yes};
  ASSERT_EQ(f.Start(), 1);
  auto* plan = dynamic_cast<PlanRunde*>(f.plan);
  // Round 1: 1-2, 3 waits; round 2: 2-3, 1 waits; round 3: 3-1, 2 waits.
  ASSERT_EQ(f.Pairs(1), (std::set<std::pair<int, int>>{{2, 3}}));
  ASSERT_EQ(f.Pairs(2), (std::set<std::pair<int, int>>{{1, 3}}));
  // Entry 3 has the bye in round 1, so its withdrawal touches no match there; its matches in
  // rounds 2 and 3 are decided at once.
  f.Withdraw(f.E(3));
  // Its matches are lost with the bye score: 15:8 in each set to win.
  const Spiel* m = f.M(1, 0);
  EXPECT_EQ(m->state, kMatchFinished);
  EXPECT_EQ(m->guest, f.E(3));
  for (int s = 0; s < 2; ++s) {
    EXPECT_EQ(m->sets[s][0], 15);
    EXPECT_EQ(m->sets[s][1], 8);
  }
  EXPECT_EQ(f.M(2, 0)->sets[0][0], 8);  // 3 is home there
  // 1-2 is still open, so the plan stays in round 1 although the later rounds have no open match
  // left.
  EXPECT_EQ(plan->currentRound, 0);
  // The one match left ends round 1; rounds 2 and 3 are complete already and pass at once.
  f.PlayRound();
  EXPECT_EQ(f.d->status, kFinished);
  // The index stays on the last round after the end and does not run past it.
  EXPECT_EQ(plan->currentRound, 2);
  for (Meldung* e : f.entries)
    EXPECT_EQ(e->byeCount, 1);

  // A withdrawal from a running match completes the current round at once.
  Field g(kRoundSystem);
  g.Enter(4, true);
  g.d->groupsOrRounds = 3;
  ASSERT_EQ(g.Start(), 1);
  // Finishing the other match first makes the match of entry 1 the only open one, so its
  // withdrawal ends the round.
  g.Play(g.M(0, 1), true);
  g.Withdraw(g.E(1));
  EXPECT_EQ(dynamic_cast<PlanRunde*>(g.plan)->currentRound, 1);
  // If the withdrawn entry belongs to this match it is decided already, otherwise it has started;
  // both are right.
  EXPECT_EQ(g.M(1, 0)->state == kMatchRunning || g.M(1, 0)->state == kMatchFinished, true);
}

TEST(PlanSchweiz, FileRoundTripOfRunningAndFinishedDisciplines) {
  // A running ladder with a bye, a withdrawal and a late entry waiting; a finished ladder; a
  // running and a finished round system.
  Field f;
  f.Enter(7, true);
  f.d->groupsOrRounds = 4;
  f.c.prompter.replies = {Answer::Yes};
  ASSERT_EQ(f.Start(), 1);
  f.PlayRound();
  f.c.prompter.replies = {Answer::No};
  // The opponent declines the entry with the bye and waits as well, which brings the round to two
  // waiting entries.
  f.Withdraw(f.R(1)->matches.back()->home);
  // One answer for the new draw and one for each of the two waiting entries, so the late entry
  // ends up waiting too.
  f.c.prompter.replies = {Answer::No, Answer::No, Answer::No};
  f.Late("Late");
  ASSERT_GE(f.R(1)->byes.size(), 2u);

  Diszi* finished = f.c.AddDiszi("Finished");
  finished->system = kSwiss;
  finished->groupsOrRounds = 2;
  Diszi* rounds = f.c.AddDiszi("Rounds");
  rounds->system = kRoundSystem;
  rounds->groupsOrRounds = 5;
  for (int i = 1; i <= 5; ++i) {
    Verein* club = f.c.AddClub("X" + std::to_string(i));
    f.c.AddEntry(finished, {f.c.AddPlayer("F" + std::to_string(i), club)});
    f.c.AddEntry(rounds, {f.c.AddPlayer("R" + std::to_string(i), club)});
  }
  // Plays up to the given number of matches and stops early if the discipline ends. SetResult
  // takes its number of sets from the Singles discipline, so the other disciplines must use the
  // same number.
  const auto play = [&](Diszi* d, int matches) {
    d->plan = MakePlan(*d, f.c.app);
    f.c.prompter.replies = {Answer::Yes};
    ASSERT_EQ(d->plan->Draw(), 1);
    d->status = kRunning;
    for (int i = 0; i < matches && d->status == kRunning; ++i) {
      MatchLists lists;
      d->plan->CollectMatches(true, lists);
      ASSERT_FALSE(lists.BelegtListe.empty());
      Spiel* m = lists.BelegtListe.front();
      // Every third match goes to the guest, so that the standings are not simply the home sides.
      f.SetResult(m, i % 3 == 0 ? -1 : 1);
      d->plan->MatchFinished(m);
    }
  };
  // Far more than needed: two rounds of two matches are four, and the status ends the loop.
  play(finished, 100);
  ASSERT_EQ(finished->status, kFinished);
  // Two matches make a round, so the fifth one falls after round 1 and leaves the discipline
  // running with an advanced round index.
  play(rounds, 5);
  ASSERT_EQ(rounds->status, kRunning);
  ASSERT_GE(dynamic_cast<PlanRunde*>(rounds->plan.get())->currentRound, 1);

  const std::string bytes = Bytes(f.c);
  Context back(0);
  ASSERT_FALSE(ReadTournament(back.doc, bytes, "x.zlt").has_value());
  // Storing the loaded tournament again must give the same bytes, which covers more than the few
  // fields compared below.
  EXPECT_EQ(Bytes(back), bytes);
  Diszi* d = back.doc.DisziListe.FindByName("Singles");
  auto* plan = dynamic_cast<PlanSchweiz*>(d->plan.get());
  ASSERT_NE(plan, nullptr);
  ASSERT_EQ(plan->RoundCount(), 2);
  ASSERT_EQ(plan->CurrentRound()->byes.size(), f.R(1)->byes.size());
  for (std::size_t i = 0; i < f.R(1)->byes.size(); ++i)
    EXPECT_EQ(plan->CurrentRound()->byes[i]->name, f.R(1)->byes[i]->name);
  auto* rplan = dynamic_cast<PlanRunde*>(back.doc.DisziListe.FindByName("Rounds")->plan.get());
  ASSERT_NE(rplan, nullptr);
  EXPECT_EQ(rplan->currentRound, dynamic_cast<PlanRunde*>(rounds->plan.get())->currentRound);

  // A round index the plan does not have is refused.
  Context other(0);
  std::string roundsOnly;
  {
    // Four entries make three rounds, so the valid indices are 0..2 and the 7 written below lies
    // outside them.
    Field r(kRoundSystem);
    r.Enter(4, false);
    r.d->groupsOrRounds = 3;
    ASSERT_EQ(r.Start(), 1);
    roundsOnly = Bytes(r.c);
  }
  roundsOnly[roundsOnly.size() - 2] = 7;  // the plan's last word: the current round
  EXPECT_TRUE(ReadTournament(other.doc, roundsOnly, "x.zlt").has_value());
}

// ---- Random fields played to their end ----

// A random field of a Swiss ladder or round system: 2..64 entries of one or two players from a
// few clubs, some seeded; random results (draws where the sport has them), late entries while
// the discipline takes them and withdrawals, answering every question at random.
class RandomField {
 public:
  // One seed drives both the test's own choices and the random numbers of the Context, so a
  // failing field can be played again from its seed alone.
  RandomField(unsigned seed, int system)
      : rng_(seed), c_(rng_() % 2 == 0 ? 0 : 2), system_(system) {
    c_.app.SetCourtNumbering(0);
    c_.random.Seed(seed);
    d_ = c_.AddDiszi("Random");
    d_->system = system;
    // One field in three is small (2..10 entries), where byes, repeats and the end of all pairings
    // come up sooner; the others have 2..64.
    const int n =
        rng_() % 3 == 0 ? 2 + static_cast<int>(rng_() % 9) : 2 + static_cast<int>(rng_() % 63);
    const int clubs = 1 + static_cast<int>(rng_() % 8);
    for (int k = 0; k < clubs; ++k)
      clubs_.push_back(c_.AddClub("C" + std::to_string(k)));
    const int players = c_.app.sport().maxPlayersPerEntry() > 1 && rng_() % 2 ? 2 : 1;
    d_->playersPerEntry = players;
    const bool seeded = rng_() % 2 == 0;
    for (int i = 0; i < n; ++i) {
      Meldung* e = NewEntry("P" + std::to_string(i), players);
      d_->entries.Add(e);
      // Seeds are drawn independently, so two entries can have the same one and there can be gaps.
      if (seeded && rng_() % 2) e->seed = 1 + static_cast<int>(rng_() % static_cast<unsigned>(n));
    }
    // The most rounds in which nobody has to meet twice: 7 for 8 entries, 9 for 9. Ladders of more
    // than 10 entries are also held to 12 rounds.
    const int most = n % 2 == 0 ? n - 1 : n;
    const int cap = n <= 10 || system == kRoundSystem ? most : std::min(most, 12);
    d_->groupsOrRounds = 1 + static_cast<int>(rng_() % static_cast<unsigned>(cap));
    rounds_ = d_->groupsOrRounds;
  }

  void Play() {
    d_->plan = MakePlan(*d_, c_.app);
    plan_ = dynamic_cast<PlanSchweiz*>(d_->plan.get());
    ASSERT_NE(plan_, nullptr);
    // Only an odd field asks for the bye.
    if (d_->entries.count() % 2 == 1) AnswerBye();
    ASSERT_EQ(plan_->Draw(), 1);
    d_->status = kRunning;
    c_.prompter.replies.clear();
    bool checkedRunning = false;
    // Each step does one thing. Out of 50 numbers one adds a late entry, one withdraws an entry
    // and one stores and reloads the file; when its condition is not met, and for all the other
    // numbers, a match is played.
    for (int step = 0; d_->status == kRunning; ++step) {
      // Ends a discipline that never finishes with a failure instead of an endless loop.
      ASSERT_LT(step, 100000);
      const unsigned action = rng_() % 50;
      if (action == 0 && d_->AcceptsEntries() && late_ < 6) {
        AddLate();
      } else if (action == 1 && Active() > 3 && withdrawn_ < 5) {
        Withdraw();
      } else if (action == 2 && !checkedRunning) {
        checkedRunning = true;
        ExpectRoundTrip();
      } else {
        PlayOne();
      }
      // A step may queue more answers than were asked for; a leftover would be taken for the
      // answer to a later question.
      c_.prompter.replies.clear();
      // A failed ASSERT leaves only the helper it stands in, so the loop has to stop by itself.
      if (::testing::Test::HasFatalFailure()) return;
    }
  }

  // Recounts byes and meetings from the stored rounds and compares them with what the plan kept
  // along the way.
  void Check() {
    ASSERT_EQ(d_->status, kFinished);
    ExpectCompetitionRanking(*d_);
    std::map<const Meldung*, int> byes;
    std::map<std::pair<const Meldung*, const Meldung*>, int> met;
    for (const auto& r : plan_->rounds) {
      for (const auto& m : r->matches) {
        ASSERT_EQ(m->state, kMatchFinished);
        ASSERT_TRUE(m->HasBothSides());
        // Ordering the two pointers gives both directions of a meeting the same key.
        ++met[{std::min(m->home, m->guest), std::max(m->home, m->guest)}];
      }
      for (const Meldung* e : *r->Byes())
        ++byes[e];
    }
    for (const Meldung* e : d_->entries) {
      const auto it = byes.find(e);
      EXPECT_EQ(e->byeCount, it == byes.end() ? 0 : it->second) << e->name;
    }
    const bool draws = c_.app.sport().drawsAllowed();
    for (const auto& [pair, count] : met) {
      // Ladders in a sport that allows draws are left out of this check. A pair may also repeat
      // when a waiting entry took over a match.
      if (system_ == kRoundSystem || !draws) {
        EXPECT_TRUE(count == 1 || repeats_.count(pair))
            << pair.first->name << " - " << pair.second->name;
      }
    }
    if (system_ == kRoundSystem) {
      const int n = d_->entries.count();
      const int most = n % 2 == 0 ? n - 1 : n;
      // Only a plan of full length covers all the pairs; a shorter one says nothing about the
      // total.
      if (plan_->RoundCount() == most) {
        EXPECT_EQ(met.size(), static_cast<std::size_t>(n * (n - 1) / 2));
      }
      for (const auto& [e, count] : byes)
        EXPECT_EQ(count, 1) << e->name;
    }
    ExpectRoundTrip();
  }

 private:
  // Returns a plain pointer that the caller must hand on: to the entry list before the start, or
  // to a unique_ptr for a late entry.
  Meldung* NewEntry(const std::string& name, int players) {
    auto* e = new Meldung(d_);
    for (int p = 0; p < players; ++p)
      e->LinkPlayer(c_.AddPlayer(name + "." + std::to_string(p), clubs_[rng_() % clubs_.size()]));
    // Each player gets a random club, so an entry of two can belong to two clubs.
    e->EntryName();
    return e;
  }

  // Leaves out the entries in gone_ as well, because the round system keeps a withdrawn entry in
  // its list.
  int Active() const {
    int n = 0;
    for (const Meldung* e : d_->entries)
      if (PlanSchweiz::IsActive(e) && !gone_.count(e)) ++n;
    return n;
  }

  // Answers Yes once in yesOneIn times on average: Random(4) gives a Yes in a quarter of the
  // cases.
  Answer Random(unsigned yesOneIn) { return rng_() % yesOneIn == 0 ? Answer::Yes : Answer::No; }

  // The bye question of round 1: yes, or no and the first entry of the selection.
  void AnswerBye() {
    if (rng_() % 2) {
      c_.prompter.replies.push_back(Answer::Yes);
    } else {
      c_.prompter.replies.push_back(Answer::No);
      c_.prompter.replies.push_back(std::optional<int>(0));
    }
  }

  // Queues answers in the order in which the plan asks. First comes the new draw, but only while
  // no match of the round is finished. After a Yes the bye question may follow in round 1;
  // otherwise comes one question for each waiting entry.
  void AddLate() {
    RundeSchweiz* current = plan_->CurrentRound();
    ASSERT_NE(current, nullptr);
    bool offered = true;
    for (const auto& m : current->matches)
      offered = offered && m->state != kMatchFinished;
    const Answer redraw = Random(4);
    if (offered) c_.prompter.replies.push_back(redraw);
    if (offered && redraw == Answer::Yes) {
      // The late entry does not join the round drawn again, so the number is taken before it is
      // added.
      if (plan_->RoundCount() == 1 && Active() % 2 == 1) AnswerBye();
    } else {
      for (std::size_t i = 0; i < current->byes.size(); ++i)
        c_.prompter.replies.push_back(Random(2));
    }
    // Sharing the running number between the name and the limit in Play gives each late entry a
    // name of its own.
    auto e = std::unique_ptr<Meldung>(NewEntry("L" + std::to_string(late_++), d_->playersPerEntry));
    ASSERT_FALSE(AddNewEntry(c_.doc, std::move(e)));
  }

  void Withdraw() {
    std::vector<Meldung*> active;
    for (Meldung* e : d_->entries)
      if (PlanSchweiz::IsActive(e) && !gone_.count(e)) active.push_back(e);
    Meldung* e = active[rng_() % active.size()];
    ++withdrawn_;
    if (system_ == kRoundSystem) {
      gone_.insert(e);  // the round system keeps the entry
      ASSERT_FALSE(DeleteEntry(c_.doc, *e, false));
      return;
    }
    RundeSchweiz* current = plan_->CurrentRound();
    ASSERT_NE(current, nullptr);
    // Taken before the deletion, because afterwards the entry is no longer a way to find its
    // match.
    Spiel* m = current->MatchOf(e);
    // Remembers the first waiting entry whose answer is Yes, to work out later whether the match
    // was taken over.
    std::size_t firstYes = std::string::npos;
    if (m && m->state != kMatchFinished) {
      for (std::size_t i = 0; i < current->byes.size(); ++i) {
        const Answer a = Random(2);
        if (a == Answer::Yes && firstYes == std::string::npos) firstYes = i;
        c_.prompter.replies.push_back(a);
      }
    }
    const std::size_t asked = c_.prompter.replies.size();
    ASSERT_FALSE(DeleteEntry(c_.doc, *e, false));
    // Used answers leave the queue, so the difference is the number of questions asked. With the
    // answers No, Yes, firstYes is 1, and two questions asked mean that the Yes was reached.
    const std::size_t answered = asked - c_.prompter.replies.size();
    // A waiting entry that took over the match may have met the opponent before.
    if (firstYes != std::string::npos && answered > firstYes)
      repeats_.insert({std::min(m->home, m->guest), std::max(m->home, m->guest)});
  }

  void PlayOne() {
    MatchLists lists;
    plan_->CollectMatches(true, lists);
    ASSERT_FALSE(lists.BelegtListe.empty());
    Spiel* m = lists.BelegtListe[rng_() % lists.BelegtListe.size()];
    const bool draws = c_.app.sport().drawsAllowed();
    // Where draws exist about a quarter of the matches end level; the rest go to either side with
    // equal chance.
    const int outcome = draws && rng_() % 4 == 0 ? 0 : rng_() % 2 ? 1 : -1;
    for (auto& set : m->sets)
      set[0] = set[1] = 0;
    for (int s = 0; s < d_->setsToWin; ++s) {
      m->sets[s][0] = outcome > 0 ? 15 : outcome < 0 ? 9 : 3;
      m->sets[s][1] = outcome > 0 ? 9 : outcome < 0 ? 15 : 3;
    }
    plan_->MatchFinished(m);
  }

  void ExpectRoundTrip() {
    std::string bytes;
    ASSERT_FALSE(StoreTournament(c_.doc, bytes).has_value());
    // The file is read into a context of the same sport as the one it was written from.
    Context back(c_.app.sportIndex());
    ASSERT_FALSE(ReadTournament(back.doc, bytes, "random.zlt").has_value());
    std::string again;
    ASSERT_FALSE(StoreTournament(back.doc, again).has_value());
    EXPECT_EQ(again, bytes);
  }

  // Must stay ahead of c_: the constructor draws the sport of the Context from this generator, and
  // members are set up in the order of their declaration.
  std::mt19937 rng_;
  Context c_;
  int system_;
  Diszi* d_ = nullptr;
  PlanSchweiz* plan_ = nullptr;
  std::vector<Verein*> clubs_;
  int rounds_ = 0;
  int late_ = 0;
  int withdrawn_ = 0;
  // Pairs that are allowed to have met twice, with the smaller pointer first as in Check.
  std::set<std::pair<const Meldung*, const Meldung*>> repeats_;
  // Entries withdrawn from the round system, which Active and Withdraw must no longer choose from.
  std::set<const Meldung*> gone_;
};

TEST(PlanSchweiz, RandomFieldsPlayToTheirEnd) {
  for (unsigned seed = 1; seed <= 60; ++seed) {
    // Adds the seed to each failure message, which is all that is needed to repeat the field.
    SCOPED_TRACE("seed " + std::to_string(seed));
    RandomField field(seed, kSwiss);
    field.Play();
    // Without this Check would go on with a discipline that broke off, perhaps even without a
    // plan.
    if (::testing::Test::HasFatalFailure()) return;
    field.Check();
    if (::testing::Test::HasFatalFailure()) return;
  }
}

// Runs the same steps on the plan that draws all its rounds at the start; withdrawn entries stay
// in the list here, so Check can expect the full number of pairs.
TEST(PlanRunde, RandomFieldsPlayToTheirEnd) {
  for (unsigned seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    RandomField field(seed, kRoundSystem);
    field.Play();
    if (::testing::Test::HasFatalFailure()) return;
    field.Check();
    if (::testing::Test::HasFatalFailure()) return;
  }
}

}  // namespace
}  // namespace zelta
