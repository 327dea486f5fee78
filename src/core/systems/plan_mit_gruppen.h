// Plans whose rounds are groups of entries (round-robin groups and pools) and the draw they
// share: seeds spread over the groups in a serpentine, club mates kept apart, the matches
// made, the first matches started on courts.
#pragma once

#include <vector>

#include "model/plan.h"

namespace zelta {

// A round with its own list of entries: a group or a pool. The entries belong to the
// discipline; an entry's position in the list (from 1) is its number inside the group.
class RundeMitMeldung : public Runde {
 public:
  using Runde::Runde;

  const char* ClassName() const override { return "RundeMitMeldung"; }
  // The round's matches, 8 reserved words, then the entries as references to the
  // discipline's entries written before.
  void Store(ArchiveWriter& ar) const override;
  void Load(ArchiveReader& ar, const Diszi& d, Meldung* bye) override;
  // Each entry of the list is an entry of the discipline, once.
  Check Validate(const Diszi& d) const override;

  // Creates the matches once the draw has filled the group; nothing here.
  virtual void GenerateMatches(Plan& plan);

  bool Holds(const Meldung* entry) const;
  // Every match of the group is finished.
  bool Complete() const;

  std::vector<Meldung*> entries;
};

class PlanMitGruppen : public Plan {
 public:
  using Plan::Plan;

  int Draw() override { return DrawGroups(); }
  // Distributes the discipline's entries over the groups made empty with the plan, lets each
  // group make its matches, starts them as the court setting says, spools referee forms and
  // stamps the players. Always succeeds.
  int DrawGroups();

  RundeMitMeldung* Group(std::size_t i) const;
  std::size_t GroupCount() const { return rounds.size(); }
  // The group holding the entry (and its index); none when no group holds it.
  RundeMitMeldung* GroupOf(const Meldung* entry, int* index = nullptr) const;
  bool AllGroupsComplete() const;

 protected:
  // No entry is in two groups.
  Check ValidatePlan() const override;

 private:
  void StartGroupMatches();
};

}  // namespace zelta
