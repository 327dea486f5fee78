// A match between two sides of a discipline, and the rules for its results.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "app/check.h"

namespace zelta {

class ArchiveReader;
class ArchiveWriter;
class Diszi;
class Meldung;
class Sportart;

enum MatchState { kWaiting = 0, kMatchRunning = 1, kMatchFinished = 2 };

inline constexpr int kNoGroup = 32767;  // group number not computed yet

class Spiel {
 public:
  Spiel(Meldung* home = nullptr, Meldung* guest = nullptr) : home(home), guest(guest) {}
  // A running match sets the players of both sides free when it goes.
  ~Spiel();
  Spiel(const Spiel&) = delete;
  Spiel& operator=(const Spiel&) = delete;

  int sets[5][2] = {};  // (home, guest) points of sets 1..5; 0:0 = not played
  int state = kWaiting;
  Meldung* home;
  Meldung* guest;
  int court = 0;
  std::int64_t startTime = 0;
  mutable int groupCache = kNoGroup;  // not stored

  // Starts a waiting match on `court` at `now` (players busy when court > 0), or stops a
  // started one (players freed when it had a court).
  void StartStop(int court, std::int64_t now);
  // Decides a match with a bye, a missing or a withdrawn side, finishes it, frees its players
  // when it ran on a court and stamps their last end.
  void Finish(std::int64_t now);
  // Waiting, both sides present, every player free.
  bool IsReady() const;
  bool HasBothSides() const { return home && guest; }

  struct Pair {
    int home;
    int guest;
    bool operator==(const Pair&) const = default;
  };
  Pair CountSets(const Sportart& sport) const;
  Pair MatchPoints(const Sportart& sport) const;
  Pair WinPoints(const Diszi& d) const;
  // The side with more sets; none when level.
  Meldung* Winner(const Sportart& sport) const;
  // The other side of `side` (the home side when `side` is not the guest).
  Meldung* Other(const Meldung* side) const { return side == guest ? home : guest; }
  Pair PointTotals() const;
  // The result from the home side's and from the guest side's view ("21:15 15:21").
  std::pair<std::string, std::string> ResultText(bool lineBreaks) const;
  int WaitingMinutes(std::int64_t now) const;
  // The discipline of the home side, else of the guest side.
  Diszi* MatchDiscipline() const;
  void SetPlayersFree(int free);
  bool Involves(const Meldung* entry) const { return home == entry || guest == entry; }

  // Whether the match can be: its state is one of the three.
  Check Validate() const;

  // The stored form; side references are numbers of the discipline's entries.
  void Store(ArchiveWriter& ar) const;
  void Load(ArchiveReader& ar, const Diszi& discipline, Meldung* bye);
};

// 0 when the set score is acceptable for the discipline, else kMsgIllegalResult or kMsgNoRemis.
int ValidateSet(const Diszi& d, int home, int guest);

// A set as typed: two whole numbers around one colon, blanks allowed around either number and
// leading zeros too ("15:3", " 8 : 15", "15:03"). False for anything else ("15:", "1 5:3",
// "15-3") and for numbers too large for an int.
bool ParseSetText(const std::string& text, int& home, int& guest);

// How far the sets of a match decide it. Finished: one side has won setsToWin sets, no set is
// typed after the deciding one and none before it is empty; a level result only where the
// sport allows draws and the system takes them. Open: no decision yet, or a set before the
// decision is still empty; more sets may follow. Impossible: no further set can make it a
// result (a set after the deciding one, a level decision where none may stand).
enum class ResultState { Open, Finished, Impossible };
struct ResultJudgement {
  ResultState state;
  // The message for a result that must be finished but is not: kMsgNoRemis when the sides stand
  // level, else kMsgIllegalResult. 0 for a finished result.
  int message;
};
ResultJudgement JudgeResult(const Diszi& d, const int sets[5][2]);

// The result dialog's check of the ten values (each 0..99): the sets the discipline plays are
// validated in order, the first failure refused with its message; then the sets must make a
// finished result (JudgeResult). The caller copies the values on success.
Check CheckResult(const Diszi& d, const int values[5][2]);

}  // namespace zelta
