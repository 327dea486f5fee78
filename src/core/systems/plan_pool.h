// The pool system (and the Mele, which plays the same way): pools of at most four entries, each
// played as a small bracket of five matches. The two first-round matches feed the winners'
// match (place 1) and the losers' match (place 4); the barrage between the loser of the one and
// the winner of the other decides places 2 and 3. Missing entries are the bye, and every match
// against the bye or a withdrawn entry is decided at once.
#pragma once

#include <vector>

#include "systems/plan_mit_gruppen.h"

namespace zelta {

// One pool: exactly five matches in bracket order, and the entries drawn into it.
class RundePool : public RundeMitMeldung {
 public:
  // Positions of the five matches in the pool's match list.
  enum Position { kFirstA = 0, kFirstB = 1, kWinners = 2, kLosers = 3, kBarrage = 4 };
  static constexpr int kMatchCount = 5;

  explicit RundePool(Plan& plan) : plan_(plan) {}

  const char* ClassName() const override { return "RundePool"; }
  // Stored like every round with entries; a pool must hold its five matches, each side the
  // bye, an entry of the pool or none.
  Check Validate(const Diszi& d) const override;

  // Makes the five matches and places the pool's entries into the four first-round slots:
  // seeds first, then the unseeded ones so that club mates meet as late as possible; empty
  // slots get the bye, and matches against it are decided at once.
  void GenerateMatches(Plan& plan) override;
  // Finishes the match and moves its winner and loser on; a later match that gets a new side
  // is decided again (when finished, or when it now meets the bye or a withdrawn entry) or
  // brought into play. The places of the pool's entries follow the bracket afterwards.
  void MatchDecided(Spiel* match);
  // Decides the match when both sides are known and it is finished already or one side is the
  // bye or a withdrawn entry.
  void CheckAutomatic(Spiel* match);
  // Takes a finished match back (waiting, no result) with everything that followed from it.
  void TakeBack(Spiel* match);
  // Puts a late entry into a first-round slot that holds the bye, asking which when there are
  // several; 0 when the user cancels or there is no such slot.
  int FillByeSlot(Meldung* entry);
  // A withdrawal. An entry that has not finished a match yet is replaced by the bye and leaves
  // the pool; the caller deletes it (returns true then). One that has played stays, is marked
  // withdrawn and loses its open matches, each as soon as its opponent is known.
  bool DropEntry(Meldung* entry);

  // Slot 1..4 of the first round: home and guest of match 0, home and guest of match 1.
  Meldung*& Slot(int slot) const;
  // Every match finished with a winner.
  bool Complete() const;

 private:
  void Decide(int k, bool changed[]);
  void Route(Meldung* entry, int target, bool home, bool changed[]);
  void TakeBackAt(int k);
  void TakeBackFollowing(int k);
  void BringIntoPlay(Spiel* match);
  // Writes the place the bracket gives to every entry of the pool (0 while it has none).
  void WritePlaces();

  Plan& plan_;
};

// The plan of the pool and Mele systems.
class PlanPool : public PlanMitGruppen {
 public:
  using PlanMitGruppen::PlanMitGruppen;

  const char* ClassName() const override { return "PlanPool"; }
  std::unique_ptr<Runde> NewRound(const std::string& className) const override;

  // Makes one empty pool per four entries (the discipline's number of groups), then the draw
  // shared with the group system fills them.
  int Draw() override;
  // Every match with both sides: running, ready or blocked.
  void CollectMatches(bool all, MatchLists& lists) override;
  // Finishes the match, moves its sides on in its pool and finishes the discipline when every
  // pool is complete.
  void MatchFinished(Spiel* match) override;
  // A late entry takes a bye slot of a pool with fewer than four entries.
  int AddEntry(Meldung* entry) override;
  void RemoveEntry(Meldung* entry) override;

  RundePool* pool(std::size_t i) const;
  RundePool* PoolOf(const Meldung* entry) const;
  // Every pool complete.
  bool Complete() const;

 protected:
  // The discipline is finished when every pool is complete (and running again when a late
  // entry reopened a pool).
  void UpdateStatus();
};

}  // namespace zelta
