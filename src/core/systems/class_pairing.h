// The cheapest perfect pairing of vertices that come in classes of alike vertices (a vertex of a
// class costs the same with every other vertex as any other vertex of its class), kept as the
// number of pairs between every two classes. Round 1 of the Swiss ladder pairs entries whose
// clubs alone decide the cost, and a few clubs make a few classes of hundreds of entries: the
// pairing is then kept and changed over a graph of the classes, not of the entries.
//
// Adding or taking out two vertices changes a cheapest pairing along one alternating walk: pairs
// made and pairs given up in turn, from the one vertex to the other. A vertex of a walk either
// needs a partner (the next step makes a pair) or gives one up (the next step gives up one of the
// pairs it holds), so the walk is a path over the classes in those two roles, which costs what
// the pairs made cost less what the pairs given up cost. Alike vertices can stand in for each
// other, so a cheapest walk can be taken to visit each class in each role at most once, and
// every such path can be made of distinct vertices unless it gives up a class pair in both
// directions that the pairing holds once: such paths are left out by trying both ways of
// dropping one of the two steps. Everything else is a shortest path (Bellman-Ford) over twice as
// many nodes as there are classes. Only the Swiss pairing searches use it
// (systems/swiss_pairing.cpp).
#pragma once

#include <algorithm>
#include <cstddef>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

namespace zelta::swiss::matching {

class ClassPairing {
 public:
  static constexpr int kForbidden = -1;

  // `cost` holds classes * classes costs, symmetric, kForbidden where two vertices of the
  // classes may not meet (also a class with itself). A question that needs more than
  // `mostSearches` shortest-path searches is given up (GaveUp()).
  ClassPairing(int classes, std::vector<int> cost, int mostSearches = 256)
      : k_(classes),
        cost_(std::move(cost)),
        count_(Index(classes), 0),
        pairs_(Index(classes) * Index(classes), 0),
        mostSearches_(mostSearches) {}

  // Adds one vertex of class a and one of class b and pairs all vertices again at the least
  // cost. False (and nothing changed) when they cannot all be paired or the search gave up.
  bool Add(int a, int b) {
    const auto walk = Cheapest(Node(a, kNeeds), Node(b, kGivesUp), b);
    if (!walk) return false;
    Apply(*walk);
    ++count_[Index(a)];
    ++count_[Index(b)];
    return true;
  }

  // The least cost of pairing all vertices but one of class a and one of class b (two of a when
  // a == b); nullopt when there are no such vertices, the rest cannot be paired or the search
  // gave up. TakeOut(a, b) then takes them out.
  std::optional<long long> CostWithout(int a, int b) {
    if (count_[Index(a)] < 1 + (a == b) || count_[Index(b)] < 1) return std::nullopt;
    const auto walk = Cheapest(Node(a, kGivesUp), Node(b, kNeeds), kNone);
    if (!walk) return std::nullopt;
    last_ = *walk;
    lastFrom_ = a;
    lastTo_ = b;
    return total_ + walk->cost;
  }
  void TakeOut(int a, int b) {
    if (a != lastFrom_ || b != lastTo_) {
      if (!CostWithout(a, b)) return;
    }
    Apply(last_);
    --count_[Index(a)];
    --count_[Index(b)];
    lastFrom_ = lastTo_ = kNone;
  }

  long long Cost() const { return total_; }
  int Count(int c) const { return count_[Index(c)]; }
  int Pairs(int a, int b) const { return pairs_[Index(a) * Index(k_) + Index(b)]; }
  bool GaveUp() const { return gaveUp_; }

 private:
  static constexpr int kNone = -1;
  static constexpr int kNeeds = 0;    // the vertex needs a partner: the next step makes a pair
  static constexpr int kGivesUp = 1;  // the vertex gives up one of its pairs
  static constexpr long long kFar = std::numeric_limits<long long>::max() / 4;

  struct Walk {
    std::vector<int> nodes;  // from the first vertex to the last
    long long cost = 0;
  };

  static std::size_t Index(int i) { return static_cast<std::size_t>(i); }
  static int Node(int c, int role) { return 2 * c + role; }
  int Cost(int a, int b) const { return cost_[Index(a) * Index(k_) + Index(b)]; }
  int& PairsOf(int a, int b) { return pairs_[Index(a) * Index(k_) + Index(b)]; }

  // The cheapest walk from `source` to `target` that distinct vertices can make, or nullopt.
  // `newClass` is the class of a vertex being added at the target (it needs no pair to give up).
  std::optional<Walk> Cheapest(int source, int target, int newClass) {
    lastFrom_ = lastTo_ = kNone;
    gaveUp_ = false;
    searches_ = 0;
    if (blocked_.empty()) blocked_.assign(Index(k_) * Index(k_), 0);
    std::optional<Walk> best;
    Branch(source, target, newClass, 0, best);
    if (gaveUp_) return std::nullopt;
    return best;
  }

  // One branch: the shortest path with the steps blocked so far; where it (or a cycle of
  // negative cost) gives up a class pair held once in both directions, both ways of blocking
  // one of the two steps are searched.
  void Branch(int source, int target, int newClass, int depth, std::optional<Walk>& best) {
    if (gaveUp_) return;
    if (++searches_ > mostSearches_) {
      gaveUp_ = true;
      return;
    }
    std::vector<int> nodes;
    long long cost = 0;
    const bool cycle = !ShortestPaths(source, newClass, depth > 0, nodes);
    if (!cycle) {
      if (dist_[Index(target)] >= kFar) return;
      if (best && dist_[Index(target)] >= best->cost) return;  // no branch of it does better
      cost = dist_[Index(target)];
      PathTo(source, target, nodes);
    }
    const auto clash = TwiceGivenUp(nodes);
    if (!clash) {
      if (cycle) {
        gaveUp_ = true;  // a cycle of distinct vertices below zero: the pairing was not cheapest
        return;
      }
      best = Walk{std::move(nodes), cost};
      return;
    }
    const auto [c, d] = *clash;
    for (const auto& [from, to] : {std::pair{c, d}, std::pair{d, c}}) {
      char& step = blocked_[Index(from) * Index(k_) + Index(to)];
      step = 1;
      Branch(source, target, newClass, depth + 1, best);
      step = 0;
    }
  }

  // Shortest paths from `source` into dist_ and pred_ (Bellman-Ford with a queue of the nodes
  // whose distance dropped, over the classes that have vertices); false, with the cycle in
  // `cycle`, when a cycle of negative cost is reachable. The paths of an unblocked search are
  // kept for further targets until the pairing changes.
  bool ShortestPaths(int source, int newClass, bool blocked, std::vector<int>& cycle) {
    if (!blocked && treeSource_ == source && treeNewClass_ == newClass && treeVersion_ == version_)
      return true;
    treeSource_ = kNone;
    cycle.clear();
    const int v = 2 * k_;
    dist_.assign(Index(v), kFar);
    pred_.assign(Index(v), kNone);
    arcs_.assign(Index(v), 0);
    queued_.assign(Index(v), 0);
    present_.clear();
    for (int d = 0; d < k_; ++d)
      if (count_[Index(d)] > 0 || d == newClass) present_.push_back(d);
    // A ring of the nodes waiting, each at most once.
    queue_.assign(Index(v), kNone);
    std::size_t head = 0, waiting = 0;
    const auto push = [&](int u) {
      if (queued_[Index(u)]) return;
      queued_[Index(u)] = 1;
      queue_[(head + waiting++) % Index(v)] = u;
    };
    dist_[Index(source)] = 0;
    push(source);
    // Each node drops at most once per path length, so this many drops mean a cycle.
    long long drops = 0;
    const long long mostDrops = static_cast<long long>(v) * v * (k_ + 1);
    while (waiting > 0) {
      const int u = queue_[head];
      head = (head + 1) % Index(v);
      --waiting;
      queued_[Index(u)] = 0;
      const long long du = dist_[Index(u)];
      const int c = u / 2;
      const bool needs = u % 2 == kNeeds;
      for (int d : present_) {
        long long to;
        if (needs) {
          if (Cost(c, d) < 0) continue;
          to = du + Cost(c, d);
        } else {
          if (pairs_[Index(c) * Index(k_) + Index(d)] == 0) continue;
          if (blocked && blocked_[Index(c) * Index(k_) + Index(d)]) continue;
          to = du - Cost(c, d);
        }
        const int t = Node(d, needs ? kGivesUp : kNeeds);
        if (to >= dist_[Index(t)]) continue;
        dist_[Index(t)] = to;
        pred_[Index(t)] = u;
        arcs_[Index(t)] = arcs_[Index(u)] + 1;
        if (++drops > mostDrops) {
          gaveUp_ = true;
          return false;
        }
        // A path of as many steps as nodes repeats a node: a cycle of negative cost exists, and
        // the predecessors hold it once they lead back to a node.
        if (arcs_[Index(t)] >= v && FindCycle(t, cycle)) return false;
        push(t);
      }
    }
    if (!blocked) {
      treeSource_ = source;
      treeNewClass_ = newClass;
      treeVersion_ = version_;
    }
    return true;
  }

  // Whether the predecessors of `from` lead into a cycle; if so it goes into `cycle`, closed.
  bool FindCycle(int from, std::vector<int>& cycle) {
    seen_.assign(dist_.size(), 0);
    int u = from;
    while (u != kNone && !seen_[Index(u)]) {
      seen_[Index(u)] = 1;
      u = pred_[Index(u)];
    }
    if (u == kNone) return false;
    const int start = u;
    do {
      cycle.push_back(u);
      u = pred_[Index(u)];
    } while (u != start);
    std::reverse(cycle.begin(), cycle.end());
    cycle.push_back(cycle.front());  // the last step leads back to the first node
    return true;
  }

  void PathTo(int source, int target, std::vector<int>& nodes) {
    nodes.clear();
    for (int u = target; u != kNone && nodes.size() <= dist_.size(); u = pred_[Index(u)])
      nodes.push_back(u);
    std::reverse(nodes.begin(), nodes.end());
    if (nodes.front() != source) gaveUp_ = true;  // cannot happen: the paths form a tree
  }

  // A class pair that the walk gives up in both directions while the pairing holds it once:
  // no distinct vertices can make that walk.
  std::optional<std::pair<int, int>> TwiceGivenUp(const std::vector<int>& nodes) const {
    for (std::size_t i = 0; i + 1 < nodes.size(); ++i) {
      if (nodes[i] % 2 != kGivesUp) continue;
      const int c = nodes[i] / 2, d = nodes[i + 1] / 2;
      if (c == d || pairs_[Index(c) * Index(k_) + Index(d)] != 1) continue;
      for (std::size_t j = i + 1; j + 1 < nodes.size(); ++j)
        if (nodes[j] % 2 == kGivesUp && nodes[j] / 2 == d && nodes[j + 1] / 2 == c)
          return std::pair{c, d};
    }
    return std::nullopt;
  }

  void Apply(const Walk& walk) {
    for (std::size_t i = 0; i + 1 < walk.nodes.size(); ++i) {
      const int c = walk.nodes[i] / 2, d = walk.nodes[i + 1] / 2;
      const int change = walk.nodes[i] % 2 == kNeeds ? 1 : -1;
      PairsOf(c, d) += change;
      if (c != d) PairsOf(d, c) += change;
    }
    total_ += walk.cost;
    ++version_;
  }

  int k_;
  std::vector<int> cost_;
  std::vector<int> count_;
  std::vector<int> pairs_;  // k_ * k_, symmetric: pairs of a vertex of each (of two of a class)
  long long total_ = 0;
  int mostSearches_;
  int searches_ = 0;
  bool gaveUp_ = false;
  std::vector<char> blocked_;    // k_ * k_: steps giving up a pair from the one class to the other
  std::vector<long long> dist_;  // of the last search, with its paths in pred_
  std::vector<int> pred_;
  std::vector<int> arcs_;  // per node: the steps of its path
  std::vector<char> queued_, seen_;
  std::vector<int> queue_, present_;
  int treeSource_ = kNone, treeNewClass_ = kNone;  // of the kept unblocked search, if any
  long long version_ = 0, treeVersion_ = -1;       // version_ counts the changes of the pairing
  Walk last_;
  int lastFrom_ = kNone, lastTo_ = kNone;
};

}  // namespace zelta::swiss::matching
