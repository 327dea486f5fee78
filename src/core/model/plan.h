// The tournament system of a running discipline. A plan holds rounds, a round holds matches.
// Each system derives its plan from Plan and overrides what it does differently; the
// discipline, the match list and the views only talk to this interface.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/check.h"
#include "model/spiel.h"

namespace zelta {

class ArchiveReader;
class ArchiveWriter;
class Diszi;
class Meldung;
class TurnierApp;

// A round: an ordered list of matches it owns.
class Runde {
 public:
  // A round of n new matches without sides.
  explicit Runde(int n = 0);
  virtual ~Runde() = default;
  Runde(const Runde&) = delete;
  Runde& operator=(const Runde&) = delete;

  virtual const char* ClassName() const { return "Runde"; }
  // The stored form: 8 reserved words, then the matches as an object list.
  virtual void Store(ArchiveWriter& ar) const;
  virtual void Load(ArchiveReader& ar, const Diszi& d, Meldung* bye);
  // Whether the round, read from a file or built from given values, can be played in
  // discipline `d`: every match in a known state, and what the round's class demands of its
  // entries and matches. The refusal's message (kMsgBadValue and the like) names the value.
  virtual Check Validate(const Diszi& d) const;

  // The entries that sit out this round with a bye (the Swiss ladder and round system keep
  // such a list); none for rounds without one. The rankings read it without knowing the
  // round's class.
  virtual const std::vector<Meldung*>* Byes() const { return nullptr; }

  Spiel* match(std::size_t i) const { return matches[i].get(); }
  std::size_t size() const { return matches.size(); }
  int IndexOf(const Spiel* m) const;

  std::vector<std::unique_ptr<Spiel>> matches;
};

// The running, ready and blocked matches the match list shows, filled by the plans.
struct MatchLists {
  std::vector<Spiel*> BelegtListe;     // running
  std::vector<Spiel*> BereitListe;     // ready
  std::vector<Spiel*> BlockiertListe;  // blocked: a player is on another court
  void Clear() {
    BelegtListe.clear();
    BereitListe.clear();
    BlockiertListe.clear();
  }
};

// What makes a plan impossible: the message with its values, and the round it lies in (-1 for
// the plan as a whole).
struct PlanFault {
  Refusal reason;
  int round = -1;
};

class Plan {
 public:
  Plan(Diszi& discipline, TurnierApp& app) : discipline(discipline), app(app) {}
  virtual ~Plan() = default;
  Plan(const Plan&) = delete;
  Plan& operator=(const Plan&) = delete;

  // The run-time class name written to the tournament file.
  virtual const char* ClassName() const = 0;
  // The plan's fields, written right after its discipline's entries: the discipline's number,
  // 8 reserved words and the rounds; subclasses append their own.
  virtual void Store(ArchiveWriter& ar) const;
  // Reads what Store wrote; the values read are checked with Validate afterwards.
  virtual void Load(ArchiveReader& ar);
  // Whether the plan as it stands (read from a file, or built round by round from given values)
  // can be played: every round first, in order, then the plan's own shape (tree size, number
  // and size of rounds, the current round). The first fault found, or none.
  std::optional<PlanFault> Validate() const;

  // A new round object of a stored class name; none for a class the plan does not hold.
  virtual std::unique_ptr<Runde> NewRound(const std::string& className) const;

  // Places the entries and starts the play; nonzero on success.
  virtual int Draw() { return 0; }
  // Adds the running, ready and blocked matches (all rounds, or up to the first round that
  // has ready or blocked ones).
  virtual void CollectMatches(bool all, MatchLists& lists);
  // A finished match's set was changed in place.
  virtual void ResultChanged(Spiel*) {}
  // A match was decided: finish it and move its sides on.
  virtual void MatchFinished(Spiel* match);
  virtual void RoundFinished(Runde*) {}
  // A late entry; nonzero when the plan took it.
  virtual int AddEntry(Meldung*) { return 0; }
  // A withdrawal from the running discipline.
  virtual void RemoveEntry(Meldung*) {}
  // Takes a finished match back: places of its sides cleared, waiting, no sets, no court.
  virtual void ResetMatch(Spiel* match);

  // Places of an elimination tree; 0 for the other systems.
  virtual int TreeSize() const { return 0; }
  // Rounds the plan holds, and taking back the last of them (the Swiss ladder lets the number
  // of rounds be lowered while it runs).
  int RoundCount() const { return static_cast<int>(rounds.size()); }
  virtual void DeleteLastRound();

  // Puts an entry (or the bye, or none) on a side; a running match that loses a side is taken
  // off its court first.
  void SetSide(Spiel* match, bool home, Meldung* entry);
  // Brings a match whose sides changed into play: started at once without court numbers,
  // decided at once against a bye or a withdrawn side.
  void UpdateMatch(Spiel* match);
  // RoundFinished when every match of the round is finished.
  bool CheckRoundFinished(Runde* round);
  // Starts the round's waiting matches as the court-numbering setting says.
  void AssignCourts(Runde* round);
  // With "print all after the draw": a referee form for every match of `count` rounds from
  // round `first` on (in their order), then the waiting forms are printed.
  void PrintFormsOfDraw(std::size_t first = 0, std::size_t count = SIZE_MAX);
  // Every active player of the discipline's entries: last end = now.
  void StampPlayers();
  // The round holding the match, and the index of that round (-1 when none holds it).
  Runde* FindRound(const Spiel* match, int* roundIndex = nullptr, int* matchIndex = nullptr) const;
  Runde* round(std::size_t i) const { return rounds[i].get(); }
  // The number (from 1) of the group or pool holding the match; 0 in the other systems.
  int GroupNumber(const Spiel* match) const;
  Meldung* Bye() const;
  std::int64_t Now() const;

  Diszi& discipline;
  TurnierApp& app;
  std::vector<std::unique_ptr<Runde>> rounds;
  int searchDeadline = 0;  // used by the Swiss pairing search; not stored

 protected:
  // The plan's own part of Validate, run once every round passed.
  virtual Check ValidatePlan() const { return std::nullopt; }
};

// A round's list of entries (the entries of a group or pool, the byes of a Swiss round), stored
// after the round's matches: 8 reserved words, then references to entries written before.
void StoreEntryList(ArchiveWriter& ar, const std::vector<Meldung*>& entries);
std::vector<Meldung*> LoadEntryList(ArchiveReader& ar);
// Such a list is valid when each is an entry of the discipline and occurs once; `what` names
// the list in the message.
Check CheckEntryList(const std::vector<Meldung*>& entries, const Diszi& d, const char* what,
                     const char* roundClass);

// Whether the system needs a winner in every match (elimination, poule, Mele).
bool NeedsWinner(const Diszi& d);

}  // namespace zelta
