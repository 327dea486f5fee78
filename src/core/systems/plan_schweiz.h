// The Swiss ladder, where every round is paired from the standings after the round before, and
// the round system, where all rounds are fixed at the start so that together they form a round
// robin. Both play all entries in one field, round by round.
#pragma once

#include <vector>

#include "model/plan.h"

namespace zelta {

// A round of a Swiss ladder or round system: its matches and the entries sitting it out.
class RundeSchweiz : public Runde {
 public:
  using Runde::Runde;

  const char* ClassName() const override { return "RundeSchweiz"; }
  // The round, 8 reserved words and the bye list as references to the discipline's entries.
  void Store(ArchiveWriter& ar) const override;
  void Load(ArchiveReader& ar, const Diszi& d, Meldung* bye) override;
  // Each bye is an entry of the discipline, once.
  Check Validate(const Diszi& d) const override;
  const std::vector<Meldung*>* Byes() const override { return &byes; }

  bool HasBye(const Meldung* entry) const;
  void RemoveBye(const Meldung* entry);
  // The match of the round the entry plays in; none when it has none.
  Spiel* MatchOf(const Meldung* entry) const;

  std::vector<Meldung*> byes;  // not owned: entries of the discipline
};

class PlanSchweiz : public Plan {
 public:
  using Plan::Plan;

  const char* ClassName() const override { return "PlanSchweiz"; }
  void Store(ArchiveWriter& ar) const override;
  void Load(ArchiveReader& ar) override;
  std::unique_ptr<Runde> NewRound(const std::string& className) const override;

  // Pairs a new round: round 1 by seeds and club clash, later rounds from the standings.
  // 1 on success; 0 when no round could be made (the round is not kept).
  int Draw() override;
  // Running matches of every round, then the ready and blocked ones of the current round.
  void CollectMatches(bool all, MatchLists& lists) override;
  // A corrected result: offers to pair the current round again while none of it is finished.
  void ResultChanged(Spiel* match) override;
  void MatchFinished(Spiel* match) override;
  // Counts the byes and the floats, then pairs the next round or finishes the discipline.
  void RoundFinished(Runde* round) override;
  // A late entry: a new draw of the current round, a match against an entry that waits with a
  // bye, or a bye of its own.
  int AddEntry(Meldung* entry) override;
  // A withdrawal: the current round loses the entry (a waiting entry may take its side); the
  // entry keeps its results and the number of rounds it took part in.
  void RemoveEntry(Meldung* entry) override;
  // Takes the open last round back; a discipline that is then finished gets its final places.
  void DeleteLastRound() override;

  // The round being played: the last one while the discipline runs, otherwise none.
  virtual RundeSchweiz* CurrentRound() const;
  RundeSchweiz* SwissRound(std::size_t i) const;

  // Whether the entry takes part in new pairings: not withdrawn, none of its players deleted.
  static bool IsActive(const Meldung* entry);

  int marker = 1;  // a word stored after the rounds; it plays no part

 protected:
  // A running ladder holds at least one round.
  Check ValidatePlan() const override;
  // Appends a new round for the active entries (message kMsgTooFewEntries when fewer than two).
  RundeSchweiz* AppendRound();
  // The play of a newly paired round: courts, referee forms, the players' last end.
  void StartRound(RundeSchweiz* round);
  bool PairFirstRound(RundeSchweiz& round);
  bool PairLaterRound(RundeSchweiz& round);
  // Every place decided: the full standings become the entries' places.
  void SetFinished();
  // The new-draw offer of the current round; true when the round was paired again.
  bool OfferNewDraw();
  // Writes the full standings into the places when the discipline is finished.
  void PlaceByFinalStandings();
  // Whether the search of a pairing has run out of time.
  bool DeadlinePassed() const;
};

class PlanRunde : public PlanSchweiz {
 public:
  using PlanSchweiz::PlanSchweiz;

  const char* ClassName() const override { return "PlanRunde"; }
  void Store(ArchiveWriter& ar) const override;
  void Load(ArchiveReader& ar) override;

  // Round 1 like the Swiss ladder, then every further round by rotation.
  int Draw() override;
  // The round system keeps its rounds; a corrected result changes no pairing.
  // Its rounds are fixed at the start: no new draw, only the standings of a finished field.
  void ResultChanged(Spiel*) override { PlaceByFinalStandings(); }
  // No entry joins a running round system.
  int AddEntry(Meldung*) override { return 0; }
  void MatchFinished(Spiel* match) override;
  // Counts the byes and moves on to the next round, or finishes the discipline.
  void RoundFinished(Runde* round) override;
  // Decides every open match of the entry against it; the entry stays in the plan.
  void RemoveEntry(Meldung* entry) override;
  void DeleteLastRound() override;
  RundeSchweiz* CurrentRound() const override;

  int currentRound = -1;  // index of the round being played; -1 before the start

 protected:
  // The current round is one of the rounds (-1 only while the discipline does not run).
  Check ValidatePlan() const override;
};

}  // namespace zelta
