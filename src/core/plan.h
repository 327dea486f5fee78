// The tournament system of a running discipline. Each system derives its plan from Plan and
// overrides what it does differently; the discipline and the views only talk to this interface.
#pragma once

#include <memory>

namespace zelta {

class ArchiveReader;
class ArchiveWriter;
class Diszi;
class Meldung;

class Plan {
 public:
  explicit Plan(Diszi& discipline) : discipline(discipline) {}
  virtual ~Plan() = default;
  Plan(const Plan&) = delete;
  Plan& operator=(const Plan&) = delete;

  // The run-time class name written to the tournament file.
  virtual const char* ClassName() const = 0;
  // The plan's own fields, written right after its discipline's entries.
  virtual void Store(ArchiveWriter& ar) const = 0;
  virtual void Load(ArchiveReader& ar) = 0;

  // Places the entries; nonzero on success.
  virtual int Draw() { return 0; }
  // A late entry; nonzero when the plan accepted it.
  virtual int AddEntry(Meldung*) { return 0; }
  // A withdrawal from the running discipline.
  virtual void RemoveEntry(Meldung*) {}
  // Places of an elimination tree; 0 for the other systems.
  virtual int TreeSize() const { return 0; }
  // Rounds the plan holds, and taking back the last of them (the Swiss ladder lets the
  // number of rounds be lowered while it runs).
  virtual int RoundCount() const { return 0; }
  virtual void DeleteLastRound() {}

  Diszi& discipline;
};

// The plan a discipline of its system (and elimination mode) starts and loads with; none
// for a system this program does not play.
std::unique_ptr<Plan> MakePlan(Diszi& discipline);

}  // namespace zelta
