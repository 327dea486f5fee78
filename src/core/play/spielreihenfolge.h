// The match order of a round-robin group: whom entry 1 meets in each round. One order is kept
// in section [GROUP] of the profile for one group size; orders of other sizes derive from it.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "app/check.h"

namespace zelta {

class Profile;
class TurnierApp;

inline constexpr const char* kGroupSection = "GROUP";

class Spielreihenfolge {
 public:
  // The order of a group of `size` entries (at least 2), read from the profile.
  Spielreihenfolge(Profile& profile, int size);

  int groupSize;
  int evenSize;    // 1 for an even size
  int roundCount;  // size - 1 for an even size, size for an odd one
  // Per round (from 0): the number of entry 1's opponent; 0 for its bye (odd sizes only).
  std::vector<int> opponents;

  // Entry 1 meets the highest number first; an odd size has its bye in round 1.
  void SetDefault();
  // The stored order, fitted to this size; the default when the section is missing or damaged.
  void LoadFromIni();
  // Writes this order after an edit. A stored order of a larger group is kept and only its
  // rounds against entries of this size are rewritten, so that reading it back gives this order.
  void SaveToIni();
  // 0 when the list is a valid order for this size, else the first bad round (from 1).
  int Validate(const std::vector<int>& list) const;

  // The pairings of one round robin by the circle method with entry 1 fixed: entry numbers
  // (from 1), round after round, entry 1's match first in each round; bye pairs left out.
  std::vector<std::pair<int, int>> Cycle() const;

 private:
  int ReadRound(int r) const;
  // The largest stored value that still stands for an opponent of a group of this size.
  int Limit() const { return evenSize ? groupSize : groupSize + 1; }

  Profile& profile_;
};

// The match-order dialog: the group size's order with the texts and bounds of its grid.
struct MatchOrderForm {
  std::string title;        // "Matchorder %1-group for entry number 1"
  std::string corner;       // "Round"
  std::string column;       // "Opponent"
  int minimum = 2;          // 2 for an even size, 0 (the bye) for an odd one
  int maximum = 2;          // the size
  std::vector<int> values;  // one per round
};
MatchOrderForm MatchOrderFormFor(const TurnierApp& app, const Spielreihenfolge& order);

// The dialog's OK: kMsgInvalidOpponent with the first bad round, or the values become the order and
// are written to the profile.
Check StoreMatchOrder(Spielreihenfolge& order, const std::vector<int>& values);

// The command "Match order of the round robin system": asks the group size (2..99), then the
// opponent of every round; an invalid order is shown with kMsgInvalidOpponent and asked again with
// the typed values. Cancel at any question writes nothing.
Check EditMatchOrder(TurnierApp& app);

}  // namespace zelta
