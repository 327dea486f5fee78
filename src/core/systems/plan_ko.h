// What the three elimination systems share: the tree size, the draw of the first round with
// seeds, byes and club-aware placement, the match collection, late entries and withdrawals.
#pragma once

#include <optional>
#include <vector>

#include "app/check.h"
#include "model/plan.h"

namespace zelta {

class Sportart;

// Which seed and which bye belongs to each position of a tree of `size` places.
struct SetzFreilosTabelle {
  SetzFreilosTabelle(const Sportart& sport, int size);
  int size;
  std::vector<int> seedAt;  // per position (from 0): the seed number 1..size
  std::vector<int> byeAt;   // per position: the bye number, or 0
};

// The checks of the seed-table dialog, row by row from the top: kMsgIllegalSeed for a seed outside
// 0..n, kMsgIllegalBye for a bye outside 0..n, then kMsgIllegalBye for the first row of a bye
// number that occurs again further down. %1 is the row number (from 1).
Check CheckSeedTable(int n, const std::vector<int>& seeds, const std::vector<int>& byes);

// The smallest power of two that is at least `entries`, and at least 2.
int KoTreeSize(int entries);

class PlanKo : public Plan {
 public:
  PlanKo(Diszi& discipline, TurnierApp& app);

  int treeSize;

  int TreeSize() const override { return treeSize; }
  void Store(ArchiveWriter& ar) const override;
  void Load(ArchiveReader& ar) override;

  // Run by the subclasses after they built their rounds: the first round is drawn and the
  // play starts.
  int Draw() override;
  void CollectMatches(bool all, MatchLists& lists) override;
  // The entry takes a bye position of the first round (asking which when there are several);
  // 0 when the user cancels or no bye is left.
  int AddEntry(Meldung* entry) override;
  // An entry that has not played is replaced by the bye everywhere and deleted; one that has
  // played is marked withdrawn, loses its open matches and gets its place.
  void RemoveEntry(Meldung* entry) override;

  // Places byes, seeded and unseeded entries into the first round.
  void DrawTree();
  // Puts the entry on a side of match `m` of round `r` and brings the match into play.
  void PlaceSide(Meldung* entry, int r, int m, bool home);
  // Takes back what match `m` of round `r` decided, clears the side and updates the match.
  void ClearSide(int r, int m, bool home);

 protected:
  // The tree size is a power of two, at least 2, and the first round holds half of it.
  Check ValidatePlan() const override;
  // The place of an entry withdrawn while its last open match is match `m` of round `a`.
  virtual void SetWithdrawalPlace(Meldung* entry, int a, int m) = 0;
  // The first-round side at position p (from 0).
  Meldung*& Position(int p);

  // Where a decided match stands and who won it.
  struct Decision {
    int round;
    int match;
    Meldung* winner;
    Meldung* loser;
  };
  // Finishes a match of the tree and tells where it stands and who won. None when nothing is
  // to be moved on: a side is missing (moving "nobody" on would clear a later slot), or the
  // result is level (possible where sets may end level). The result entry refuses level
  // results; a later correction that gives the match a winner moves that winner on.
  std::optional<Decision> Decide(Spiel* match);
  // The bye is one object shared by every discipline: it takes no place.
  static void SetPlace(Meldung* entry, int place);
};

}  // namespace zelta
