// The complete elimination: every entry plays every round and every place is played out.
// In round r the matches form blocks of n / 2^(r+1) consecutive matches; a block decides a
// range of twice as many consecutive places. Its winners play on for the upper half of that
// range and its losers for the lower half, until each match of the last round decides two
// neighbouring places.
#pragma once

#include "systems/plan_ko.h"

namespace zelta {

class PlanAlleKo : public PlanKo {
 public:
  using PlanKo::PlanKo;

  const char* ClassName() const override { return "PlanAlleKo"; }
  // Builds log2(n) rounds of n/2 matches each, then draws the first round.
  int Draw() override;
  // Finishes the match; in the last round its sides get their places, before it the winner
  // and the loser move into the upper and the lower half of the block.
  void MatchFinished(Spiel* match) override;
  // The last round is complete: every place is decided.
  void RoundFinished(Runde* round) override;
  // Takes a finished match back, together with everything it decided in later rounds.
  void ResetMatch(Spiel* match) override;

 protected:
  // Refuses rounds that do not form a complete tree of the plan's size.
  Check ValidatePlan() const override;
  void SetWithdrawalPlace(Meldung* entry, int a, int m) override;

 private:
  // Where match m of round r sends its sides in round r + 1: the winner's match; the loser's
  // match lies half a block further down.
  struct Next {
    int winnerMatch;
    int loserMatch;
    bool home;
  };
  Next NextMatches(int r, int m) const;
  // Matches per block in round r.
  int BlockSize(int r) const { return treeSize >> (r + 1); }
};

}  // namespace zelta
