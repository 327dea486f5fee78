// The round-robin groups: every entry of a group meets every other, in the stored match order;
// a finished group gives its entries the places 1..N of its ranking.
#pragma once

#include "systems/plan_mit_gruppen.h"

namespace zelta {

class RundeGruppe : public RundeMitMeldung {
 public:
  using RundeMitMeldung::RundeMitMeldung;

  const char* ClassName() const override { return "RundeGruppe"; }
  // One round robin with the lower number at home; with two rounds a second one follows with
  // the higher number at home.
  void GenerateMatches(Plan& plan) override;
  // Appends the matches of one round robin of the group's entries in the match order.
  void CreateCycle(Plan& plan, bool homeLower);
};

class PlanGruppe : public PlanMitGruppen {
 public:
  // Makes one empty group for each of the discipline's groups (at least one); a plan read from
  // a file gets its groups from there instead.
  PlanGruppe(Diszi& discipline, TurnierApp& app);

  const char* ClassName() const override { return "PlanGruppe"; }
  std::unique_ptr<Runde> NewRound(const std::string& className) const override;

  // Running matches of every group; then the ready and blocked ones round by round, only the
  // earliest round with any of them per group unless `all`.
  void CollectMatches(bool all, MatchLists& lists) override;
  // Completes the group when this was its last match, and the discipline with its last group.
  void MatchFinished(Spiel* match) override;
  // The entries get the places 1..N in the order of the group's ranking.
  void RoundFinished(Runde* group) override;
  // A corrected result in a complete group places the group anew.
  void ResultChanged(Spiel* match) override;
  // Asks for the group; the new entry meets everyone already in it. 0 on Cancel.
  int AddEntry(Meldung* entry) override;
  // The entry leaves its group with all its matches and is deleted.
  void RemoveEntry(Meldung* entry) override;
};

}  // namespace zelta
