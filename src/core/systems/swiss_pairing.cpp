#include "swiss_pairing.h"

#include <algorithm>
#include <deque>
#include <limits>
#include <map>

namespace zelta::swiss {

namespace {

constexpr int kNone = -1;
constexpr int kInfinite = std::numeric_limits<int>::max();
constexpr long long kStepsPerClockLook = 4096;

std::size_t At(int i) {
  return static_cast<std::size_t>(i);
}

}  // namespace

// ---- MatchingOracle ----

MatchingOracle::MatchingOracle(int n, std::function<bool(int, int)> allowed)
    : allowed_(std::move(allowed)),
      adjacent_(At(n)),
      live_(At(n), 0),
      match_(At(n), kNone),
      parent_(At(n), kNone),
      base_(At(n), 0),
      used_(At(n), 0),
      blossom_(At(n), 0),
      seen_(At(n), 0) {}

bool MatchingOracle::Reset(const std::vector<int>& vertices) {
  for (int v : vertices_) {
    live_[At(v)] = 0;
    adjacent_[At(v)].clear();
    match_[At(v)] = kNone;
  }
  vertices_ = vertices;
  for (int v : vertices_) {
    live_[At(v)] = 1;
    match_[At(v)] = kNone;
  }
  for (std::size_t i = 0; i < vertices_.size(); ++i)
    for (std::size_t j = i + 1; j < vertices_.size(); ++j) {
      const int a = vertices_[i], b = vertices_[j];
      if (allowed_(a, b)) {
        adjacent_[At(a)].push_back(b);
        adjacent_[At(b)].push_back(a);
      }
    }
  // A greedy start leaves few vertices for the augmenting searches.
  for (int v : vertices_) {
    if (match_[At(v)] != kNone) continue;
    for (int to : adjacent_[At(v)])
      if (match_[At(to)] == kNone) {
        match_[At(v)] = to;
        match_[At(to)] = v;
        break;
      }
  }
  for (int v : vertices_) {
    if (match_[At(v)] != kNone) continue;
    const int end = FindPath(v);
    // A vertex without an augmenting path stays unmatched in every maximum matching.
    if (end == kNone) return false;
    Augment(end);
  }
  return true;
}

bool MatchingOracle::TakePair(int a, int b) {
  const int ma = match_[At(a)], mb = match_[At(b)];
  live_[At(a)] = live_[At(b)] = 0;
  match_[At(a)] = match_[At(b)] = kNone;
  if (ma == b) return true;
  // Their partners are left alone: the rest is perfect again exactly when a path joins them.
  match_[At(ma)] = match_[At(mb)] = kNone;
  const int end = FindPath(ma);
  if (end != kNone) {
    Augment(end);
    return true;
  }
  live_[At(a)] = live_[At(b)] = 1;
  match_[At(a)] = ma;
  match_[At(ma)] = a;
  match_[At(b)] = mb;
  match_[At(mb)] = b;
  return false;
}

void MatchingOracle::PutBack(int a, int b) {
  live_[At(a)] = live_[At(b)] = 1;
  match_[At(a)] = b;
  match_[At(b)] = a;
}

int MatchingOracle::Ancestor(int a, int b) {
  for (int v : vertices_)
    seen_[At(v)] = 0;
  for (;;) {
    a = base_[At(a)];
    seen_[At(a)] = 1;
    if (match_[At(a)] == kNone) break;
    a = parent_[At(match_[At(a)])];
  }
  for (;;) {
    b = base_[At(b)];
    if (seen_[At(b)]) return b;
    b = parent_[At(match_[At(b)])];
  }
}

void MatchingOracle::MarkPath(int v, int b, int child) {
  while (base_[At(v)] != b) {
    blossom_[At(base_[At(v)])] = blossom_[At(base_[At(match_[At(v)])])] = 1;
    parent_[At(v)] = child;
    child = match_[At(v)];
    v = parent_[At(match_[At(v)])];
  }
}

int MatchingOracle::FindPath(int root) {
  for (int v : vertices_) {
    used_[At(v)] = 0;
    parent_[At(v)] = kNone;
    base_[At(v)] = v;
  }
  used_[At(root)] = 1;
  queue_.clear();
  queue_.push_back(root);
  for (std::size_t head = 0; head < queue_.size(); ++head) {
    const int v = queue_[head];
    for (int to : adjacent_[At(v)]) {
      if (!live_[At(to)]) continue;
      if (base_[At(v)] == base_[At(to)] || match_[At(v)] == to) continue;
      if (to == root || (match_[At(to)] != kNone && parent_[At(match_[At(to)])] != kNone)) {
        const int b = Ancestor(v, to);
        for (int u : vertices_)
          blossom_[At(u)] = 0;
        MarkPath(v, b, to);
        MarkPath(to, b, v);
        for (int u : vertices_) {
          if (!live_[At(u)] || !blossom_[At(base_[At(u)])]) continue;
          base_[At(u)] = b;
          if (!used_[At(u)]) {
            used_[At(u)] = 1;
            queue_.push_back(u);
          }
        }
      } else if (parent_[At(to)] == kNone) {
        parent_[At(to)] = v;
        if (match_[At(to)] == kNone) return to;
        used_[At(match_[At(to)])] = 1;
        queue_.push_back(match_[At(to)]);
      }
    }
  }
  return kNone;
}

void MatchingOracle::Augment(int v) {
  while (v != kNone) {
    const int pv = parent_[At(v)];
    const int next = match_[At(pv)];
    match_[At(v)] = pv;
    match_[At(pv)] = v;
    v = next;
  }
}

// ---- Round 1 ----

int Clash(const FirstRoundInput& in, int a, int b) {
  int n = 0;
  for (const auto& [club, count] : in.clubs[At(a)])
    for (const auto& [other, otherCount] : in.clubs[At(b)])
      if (club == other) n += count * otherCount;
  return n;
}

std::vector<int> ClashCandidates(const FirstRoundInput& in, int homeEntry) {
  const int n = static_cast<int>(in.clubs.size());
  std::map<int, std::deque<int>> byClash;
  int last = -1;
  for (int e = 0; e < n; ++e) {
    if (e == homeEntry) continue;
    const int c = Clash(in, homeEntry, e);
    if (c >= last) {
      byClash[c].push_back(e);
      last = c;
    } else {
      byClash[c].push_front(e);
    }
  }
  std::vector<int> list;
  list.reserve(At(std::max(n - 1, 0)));
  for (const auto& [clash, entries] : byClash)
    list.insert(list.end(), entries.begin(), entries.end());
  return list;
}

namespace {

class FirstRoundSearch {
 public:
  FirstRoundSearch(const FirstRoundInput& in, const DeadlinePassed& deadline)
      : in_(in), deadline_(deadline), n_(static_cast<int>(in.clubs.size())) {
    m_ = static_cast<int>(in.home.size());
    clash_.assign(At(n_) * At(n_), 0);
    for (int a = 0; a < n_; ++a)
      for (int b = a + 1; b < n_; ++b)
        clash_[At(a) * At(n_) + At(b)] = clash_[At(b) * At(n_) + At(a)] = Clash(in, a, b);
    candidates_.resize(At(n_));
    free_.resize(At(n_));
    for (int e = 0; e < n_; ++e)
      free_[At(e)] = !in.taken[At(e)];
    home_ = in.home;
    guest_ = in.guest;

    int clubs = 0;
    for (const auto& list : in.clubs)
      for (const auto& [club, count] : list)
        clubs = std::max(clubs, club + 1);
    inAll_.assign(At(clubs), 0);
    inHomes_.assign(At(clubs), 0);
    inFree_.assign(At(clubs), 0);
    fewest_.assign(At(clubs), kInfinite);
    for (const auto& list : in.clubs)
      for (const auto& [club, count] : list)
        fewest_[At(club)] = std::min(fewest_[At(club)], count);
    for (int m = 0; m < m_; ++m)
      if (home_[At(m)] != kNone && guest_[At(m)] == kNone) Enter(home_[At(m)], true);
    for (int e = 0; e < n_; ++e)
      if (free_[At(e)]) Enter(e, false);

    // From a match on, when every later match is open on both sides, the first free entry as
    // home already meets every way of pairing the rest: the other homes cannot do better.
    openFrom_.assign(At(m_) + 1, 1);
    for (int m = m_ - 1; m >= 0; --m)
      openFrom_[At(m)] = openFrom_[At(m) + 1] && home_[At(m)] == kNone && guest_[At(m)] == kNone;
  }

  FirstRoundResult Run() {
    rootBound_ = Bound();
    Match(0, 0);
    FirstRoundResult r;
    r.complete = found_;
    r.home = bestHome_;
    r.guest = bestGuest_;
    r.total = found_ ? best_ : 0;
    r.steps = steps_;
    return r;
  }

 private:
  int ClashOf(int a, int b) const { return clash_[At(a) * At(n_) + At(b)]; }

  const std::vector<int>& Candidates(int h) {
    std::vector<int>& list = candidates_[At(h)];
    if (list.empty() && n_ > 1) list = ClashCandidates(in_, h);
    return list;
  }

  // The count of the remaining sides per club: the homes still waiting for a guest and the
  // free entries.
  void Enter(int e, bool home) {
    for (const auto& [club, count] : in_.clubs[At(e)]) {
      ++inAll_[At(club)];
      ++(home ? inHomes_ : inFree_)[At(club)];
    }
    ++sides_;
    if (!home) ++freeCount_;
  }
  void Leave(int e, bool home) {
    for (const auto& [club, count] : in_.clubs[At(e)]) {
      --inAll_[At(club)];
      --(home ? inHomes_ : inFree_)[At(club)];
    }
    --sides_;
    if (!home) --freeCount_;
  }

  // A lower bound of the clash the open matches still add. Of a club's sides, those that more
  // than half of all sides belong to must meet each other, and so must the club's homes beyond
  // the free entries of other clubs; every such pair costs at least the square of the club's
  // smallest player count.
  int Bound() const {
    int bound = 0;
    for (std::size_t c = 0; c < inAll_.size(); ++c) {
      const int forced =
          std::max({0, inAll_[c] - sides_ / 2, inHomes_[c] - (freeCount_ - inFree_[c])});
      if (forced > 0) bound += forced * fewest_[c] * fewest_[c];
    }
    return bound;
  }

  void Match(int m, int total) {
    if (stop_) return;
    if (m == m_) {
      best_ = total;
      bestHome_ = home_;
      bestGuest_ = guest_;
      found_ = true;
      if (best_ == 0 || best_ <= rootBound_) stop_ = true;
      return;
    }
    if (++steps_ % kStepsPerClockLook == 0 && found_ && deadline_ && deadline_()) {
      stop_ = true;
      return;
    }
    const int h = home_[At(m)];
    if (h != kNone) {
      if (guest_[At(m)] != kNone) {
        Match(m + 1, total);
        return;
      }
      Leave(h, true);
      Guests(m, h, total);
      Enter(h, true);
      return;
    }
    for (int e = 0; e < n_ && !stop_; ++e) {
      if (!free_[At(e)]) continue;
      free_[At(e)] = 0;
      Leave(e, false);
      home_[At(m)] = e;
      if (guest_[At(m)] != kNone)
        Match(m + 1, total);
      else
        Guests(m, e, total);
      home_[At(m)] = kNone;
      Enter(e, false);
      free_[At(e)] = 1;
      if (openFrom_[At(m)]) break;
    }
  }

  void Guests(int m, int h, int total) {
    for (int g : Candidates(h)) {
      if (stop_) return;
      if (!free_[At(g)]) continue;
      const int clash = ClashOf(h, g);
      if (found_ && total + clash >= best_) break;  // the candidates come by ascending clash
      free_[At(g)] = 0;
      Leave(g, false);
      if (!found_ || total + clash + Bound() < best_) {
        guest_[At(m)] = g;
        Match(m + 1, total + clash);
        guest_[At(m)] = kNone;
      }
      Enter(g, false);
      free_[At(g)] = 1;
    }
  }

  const FirstRoundInput& in_;
  const DeadlinePassed& deadline_;
  int n_;
  int m_ = 0;
  std::vector<int> clash_;
  std::vector<std::vector<int>> candidates_;
  std::vector<char> free_;
  std::vector<int> home_, guest_;
  std::vector<char> openFrom_;
  std::vector<int> inAll_, inHomes_, inFree_, fewest_;
  int sides_ = 0;
  int freeCount_ = 0;
  int rootBound_ = 0;
  bool found_ = false;
  bool stop_ = false;
  int best_ = kInfinite;
  std::vector<int> bestHome_, bestGuest_;
  long long steps_ = 0;
};

}  // namespace

FirstRoundResult SearchFirstRound(const FirstRoundInput& in, const DeadlinePassed& deadline) {
  return FirstRoundSearch(in, deadline).Run();
}

// ---- Later rounds ----

int LeaderCount(const LaterRoundInput& in) {
  int t = 0;
  while (t < in.count && in.score[At(t)] >= in.completedRounds)
    ++t;
  return t;
}

std::vector<std::pair<int, int>> LeaderPairs(int leaders) {
  const int f = leaders / 2;
  std::vector<std::pair<int, int>> pairs;
  for (int j = 0; j < f; ++j)
    pairs.emplace_back(j, 2 * f - 1 - j);
  return pairs;
}

namespace {

// The score groups below the leaders, for one choice of the bye. A state of the search is where
// the next score group starts and which entry of it already went up as a floater; whether the
// rest can be paired from there depends on nothing else, so each state is decided once.
class ScoreGroupSearch {
 public:
  ScoreGroupSearch(const LaterRoundInput& in, std::vector<int> list)
      : in_(in),
        list_(std::move(list)),
        oracle_(in.count, [&in](int a, int b) { return !in.Met(a, b); }) {
    const int n = static_cast<int>(list_.size());
    levelEnd_.assign(At(n), n);
    for (int p = n - 1; p >= 0; --p)
      if (p + 1 < n && in_.score[At(list_[At(p)])] == in_.score[At(list_[At(p + 1)])])
        levelEnd_[At(p)] = levelEnd_[At(p + 1)];
      else
        levelEnd_[At(p)] = p + 1;
  }

  bool Solve() { return Solve(0, kNone); }

  // The pairs of the solution found, group by group in the order the search makes them.
  std::vector<std::pair<int, int>> Pairs() {
    std::vector<std::pair<int, int>> pairs;
    int p = 0, floater = kNone;
    const int n = static_cast<int>(list_.size());
    while (p < n) {
      const int q = levelEnd_[At(p)];
      std::vector<int> group = Group(p, q, floater);
      const int next = decision_[Key(p, floater)];
      if (next != kNone) group.push_back(list_[At(next)]);
      PairGroup(group, pairs);
      p = q;
      floater = next;
    }
    return pairs;
  }

 private:
  std::size_t Key(int p, int floater) const { return At(p) * (list_.size() + 1) + At(floater + 1); }

  std::vector<int> Group(int p, int q, int floater) const {
    std::vector<int> group;
    for (int i = p; i < q; ++i)
      if (i != floater) group.push_back(list_[At(i)]);
    return group;
  }

  bool Solve(int p, int floater) {
    const int n = static_cast<int>(list_.size());
    if (p >= n) return true;
    const std::size_t key = Key(p, floater);
    if (auto it = known_.find(key); it != known_.end()) return it->second;
    const int q = levelEnd_[At(p)];
    std::vector<int> group = Group(p, q, floater);
    bool ok = false;
    int choice = kNone;
    if (group.size() % 2 == 0) {
      ok = (group.empty() || oracle_.Reset(group)) && Solve(q, kNone);
    } else if (q < n) {
      // The floater: the entries of the next score down, in order, as the group's last member.
      for (int x = q; x < levelEnd_[At(q)] && !ok; ++x) {
        group.push_back(list_[At(x)]);
        if (oracle_.Reset(group) && Solve(q, x)) {
          ok = true;
          choice = x;
        }
        group.pop_back();
      }
    }
    known_[key] = ok;
    decision_[key] = choice;
    return ok;
  }

  // The group's own pairing: its first entry with the first other member it has not met whose
  // pairing still lets the rest be paired; then the same for the rest.
  void PairGroup(std::vector<int> group, std::vector<std::pair<int, int>>& pairs) {
    if (group.empty()) return;
    oracle_.Reset(group);
    while (!group.empty()) {
      const int x = group.front();
      for (std::size_t i = 1; i < group.size(); ++i) {
        const int y = group[i];
        if (in_.Met(x, y) || !oracle_.TakePair(x, y)) continue;
        pairs.emplace_back(x, y);
        group.erase(group.begin() + static_cast<long>(i));
        break;
      }
      group.erase(group.begin());
    }
  }

  const LaterRoundInput& in_;
  std::vector<int> list_;
  std::vector<int> levelEnd_;
  MatchingOracle oracle_;
  std::map<std::size_t, bool> known_;
  std::map<std::size_t, int> decision_;
};

std::vector<int> Unpaired(const LaterRoundInput& in, int from, int bye) {
  std::vector<int> list;
  for (int j = from; j < in.count; ++j)
    if (j != bye) list.push_back(j);
  return list;
}

}  // namespace

std::optional<LaterRoundPairing> PairInScoreGroups(const LaterRoundInput& in) {
  const int t = LeaderCount(in);
  const int from = 2 * (t / 2);
  LaterRoundPairing result;
  result.pairs = LeaderPairs(t);

  auto tryWithBye = [&](int bye) -> bool {
    ScoreGroupSearch search(in, Unpaired(in, from, bye));
    if (!search.Solve()) return false;
    for (const auto& p : search.Pairs())
      result.pairs.push_back(p);
    result.bye = bye;
    return true;
  };

  if (in.count % 2 == 0) {
    if (!tryWithBye(kNone)) return std::nullopt;
    return result;
  }
  // The bye: from the bottom up, the entries without a bye so far that share the score of the
  // first of them.
  bool haveScore = false;
  int c = 0;
  for (int j = in.count - 1; j >= from; --j) {
    if (!in.byeAllowed[At(j)]) continue;
    if (!haveScore) {
      haveScore = true;
      c = in.score[At(j)];
    } else if (in.score[At(j)] != c) {
      break;
    }
    if (tryWithBye(j)) return result;
  }
  return std::nullopt;
}

namespace {

// Depth first: the highest entry left meets its candidates in order; the cost of a pairing is
// the sum of the rank distances of its pairs.
class RelaxedSearch {
 public:
  RelaxedSearch(const LaterRoundInput& in, std::vector<int> list, int target,
                const DeadlinePassed& deadline)
      : in_(in),
        list_(std::move(list)),
        target_(target),
        deadline_(deadline),
        oracle_(in.count, [&in](int a, int b) { return !in.Met(a, b); }),
        left_(At(in.count), 0) {
    for (int v : list_)
      left_[At(v)] = 1;
  }

  bool Feasible() { return oracle_.Reset(list_); }

  std::optional<std::vector<std::pair<int, int>>> Run() {
    Search(0, 0);
    if (!found_) return std::nullopt;
    return bestPairs_;
  }

  long long steps() const { return steps_; }

 private:
  // A lower bound of the cost of pairing the entries left: on a line, every gap with an odd
  // number of entries above it is crossed by some pair; and every entry is at least as far from
  // its partner as from the nearest entry left it has not met.
  int Bound() const {
    int gaps = 0, above = 0, previous = kNone;
    int nearest = 0;
    for (int v : list_) {
      if (!left_[At(v)]) continue;
      if (above % 2 == 1) gaps += v - previous;
      ++above;
      previous = v;
      int d = kInfinite;
      for (int k = v - 1; k >= 0 && v - k < d; --k)
        if (left_[At(k)] && !in_.Met(v, k)) d = v - k;
      for (int k = v + 1; k < in_.count && k - v < d; ++k)
        if (left_[At(k)] && !in_.Met(v, k)) d = k - v;
      if (d != kInfinite) nearest += d;
    }
    return std::max(gaps, (nearest + 1) / 2);
  }

  void Search(std::size_t from, int cost) {
    if (stop_) return;
    while (from < list_.size() && !left_[At(list_[from])])
      ++from;
    if (from == list_.size()) {
      found_ = true;
      best_ = cost;
      bestPairs_ = pairs_;
      if (best_ <= target_) stop_ = true;
      return;
    }
    if (++steps_ % kStepsPerClockLook == 0 && found_ && deadline_ && deadline_()) {
      stop_ = true;
      return;
    }
    const int j = list_[from];
    left_[At(j)] = 0;
    for (int k = j + 1; k < in_.count && !stop_; ++k) {
      if (!left_[At(k)] || in_.Met(j, k)) continue;
      const int next = cost + (k - j);
      if (found_ && next >= best_) break;
      left_[At(k)] = 0;
      if ((!found_ || next + Bound() < best_) && oracle_.TakePair(j, k)) {
        pairs_.emplace_back(j, k);
        Search(from + 1, next);
        pairs_.pop_back();
        oracle_.PutBack(j, k);
      }
      left_[At(k)] = 1;
    }
    left_[At(j)] = 1;
  }

  const LaterRoundInput& in_;
  std::vector<int> list_;
  int target_;
  const DeadlinePassed& deadline_;
  MatchingOracle oracle_;
  std::vector<char> left_;
  std::vector<std::pair<int, int>> pairs_, bestPairs_;
  bool found_ = false;
  bool stop_ = false;
  int best_ = kInfinite;
  long long steps_ = 0;
};

}  // namespace

std::optional<LaterRoundPairing> PairRelaxed(const LaterRoundInput& in,
                                             const DeadlinePassed& deadline, long long* steps) {
  const int t = LeaderCount(in);
  const int from = 2 * (t / 2);
  const int target = in.count / 2;
  LaterRoundPairing result;
  result.pairs = LeaderPairs(t);

  std::optional<RelaxedSearch> search;
  if (in.count % 2 == 0) {
    search.emplace(in, Unpaired(in, from, kNone), target, deadline);
    if (!search->Feasible()) return std::nullopt;
  } else {
    // The first entry from the bottom without a bye so far that leaves a pairing of the rest.
    for (int j = in.count - 1; j >= from && result.bye == kNone; --j) {
      if (!in.byeAllowed[At(j)]) continue;
      search.emplace(in, Unpaired(in, from, j), target, deadline);
      if (search->Feasible()) result.bye = j;
    }
    if (result.bye == kNone) return std::nullopt;
  }
  auto pairs = search->Run();
  if (steps) *steps = search->steps();
  if (!pairs) return std::nullopt;
  for (const auto& p : *pairs)
    result.pairs.push_back(p);
  return result;
}

// ---- Round system ----

std::pair<std::vector<int>, std::vector<int>> RotateRound(const std::vector<int>& homes,
                                                          const std::vector<int>& guests) {
  const std::size_t a = homes.size();
  if (a < 2 || guests.size() != a) return {homes, guests};
  std::vector<int> h, g;
  h.push_back(guests[0]);
  for (std::size_t i = 0; i + 1 < a; ++i)
    h.push_back(homes[i]);
  for (std::size_t i = 1; i + 1 < a; ++i)
    g.push_back(guests[i]);
  g.push_back(homes[a - 1]);
  g.push_back(guests[a - 1]);
  return {h, g};
}

}  // namespace zelta::swiss
