/*
 * Carries a match from waiting through running to finished and interprets its set scores.
 * StartStop and Finish change the state together with the `free` flag of the players, which other
 * matches read in IsReady. CountSets is the basis of Winner and MatchPoints, and WinPoints builds
 * on the latter. Store and Load exchange the sides as entry numbers. The functions at the end
 * judge typed results before they are accepted: CheckResult tests the range, then single sets
 * through ValidateSet, then the whole match through JudgeResult.
 */
#include "model/spiel.h"

#include <algorithm>
#include <cctype>
#include <limits>
#include <string_view>

#include "app/text_ids.h"
#include "app/texts.h"
#include "io/archive.h"
#include "model/plan.h"
#include "model/records.h"
#include "sport/sport.h"

namespace zelta {

namespace {

// Both values share a field with real entry numbers and cannot collide with them, because
// StorableNumber excludes both. An entry still carrying kNoNumber would be stored as an empty
// side.
constexpr int kNoSide = 32767;
constexpr int kByeSide = 32766;

// How a side counts when a match is decided without play: none 0, bye 1, withdrawn 3, entry 4.
int SideRank(const Meldung* side) {
  if (!side) return 0;
  if (side->isBye) return 1;
  return side->withdrawn ? 3 : 4;
}

// The flag sits on the player and is not counted per match: the last call wins, whichever match
// made it.
void SetFree(Meldung* side, int free) {
  if (!side) return;
  for (Spieler* p : side->players())
    p->free = free;
}

std::int64_t LastEnd(const Meldung* side) {
  std::int64_t t = 0;
  if (side)
    for (const Spieler* p : side->players())
      t = std::max(t, p->lastEnd);
  return t;
}

int SideReference(const Meldung* side) {
  if (!side) return kNoSide;
  return side->isBye ? kByeSide : side->number;
}

// A number that no entry of the discipline has also gives nullptr, just like an empty side.
Meldung* ResolveSide(int ref, const Diszi& d, Meldung* bye) {
  if (ref == kNoSide) return nullptr;
  if (ref == kByeSide) return bye;
  return d.entries.FindByNumber(ref);
}

// Blanks, digits, blanks; false for anything else or a value beyond an int.
bool ParseWholeNumber(std::string_view s, int& value) {
  const auto first = s.find_first_not_of(' ');
  if (first == std::string_view::npos) return false;
  s = s.substr(first, s.find_last_not_of(' ') - first + 1);
  long long v = 0;
  for (char c : s) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    v = v * 10 + (c - '0');
    // Checked after each digit, so v cannot overflow however long the text is.
    if (v > std::numeric_limits<int>::max()) return false;
  }
  value = static_cast<int>(v);
  return true;
}

}  // namespace

Spiel::~Spiel() {
  // Only a court makes the players busy; a match running without one leaves them free, and
  // they may be on a court in another match.
  if (state == kMatchRunning && court > 0) SetPlayersFree(1);
}

void Spiel::SetPlayersFree(int free) {
  SetFree(home, free);
  SetFree(guest, free);
}

// Works as a toggle: a waiting match starts, and a match in another state goes back to waiting.
// The set scores are left untouched.
void Spiel::StartStop(int newCourt, std::int64_t now) {
  if (state != kWaiting) {
    if (court > 0) SetPlayersFree(1);
    court = 0;
    state = kWaiting;
    startTime = 0;
  } else {
    court = newCourt;
    state = kMatchRunning;
    startTime = now;
    if (newCourt > 0) SetPlayersFree(0);
  }
}

void Spiel::Finish(std::int64_t now) {
  const int homeRank = SideRank(home);
  const int guestRank = SideRank(guest);
  // Unless both sides are entries that have not withdrawn, typed scores are replaced by a single
  // 1:0 for the higher rank. A bye (1) at home against an entry (4) becomes 0:1; equal ranks, such
  // as two withdrawn sides, go to home.
  if (homeRank < 4 || guestRank < 4) {
    for (auto& set : sets)
      set[0] = set[1] = 0;
    if (guestRank > homeRank) {
      sets[0][1] = 1;
    } else {
      sets[0][0] = 1;
    }
  }
  // Only a match that ran on a court holds its players; a finished match decided again must
  // not free players who meanwhile play elsewhere.
  if (state == kMatchRunning && court > 0) SetPlayersFree(1);
  state = kMatchFinished;
  for (Meldung* side : {home, guest})
    if (side)
      for (Spieler* p : side->players())
        p->lastEnd = now;
}

bool Spiel::IsReady() const {
  if (state != kWaiting || !home || !guest) return false;
  for (const Meldung* side : {home, guest})
    for (const Spieler* p : side->players())
      if (!p->free) return false;
  return true;
}

Spiel::Pair Spiel::CountSets(const Sportart& sport) const {
  Pair c{0, 0};
  // The sport's maximum limits the sets counted, not the discipline's setsToWin: a maximum of 2
  // gives 3 sets. The cap of 5 keeps the index within the stored sets.
  const int n = std::min(2 * sport.maxSetsToWin() - 1, 5);
  // With draws, a won set counts 2 and a level one 1 for each side, unplayed 0:0 sets included:
  // 3:1, 2:2, 0:0 over three sets gives 4:2.
  const int win = sport.drawsAllowed() ? 2 : 1;
  for (int i = 0; i < n; ++i) {
    const int h = sets[i][0], g = sets[i][1];
    if (h > g) {
      c.home += win;
    } else if (g > h) {
      c.guest += win;
    } else if (sport.drawsAllowed()) {
      ++c.home;
      ++c.guest;
    }
  }
  return c;
}

// Reduces the set count to one outcome: 2:0 or 0:2 in sports with draws, 1:0 or 0:1 otherwise. A
// level count gives 1:1 in both kinds.
Spiel::Pair Spiel::MatchPoints(const Sportart& sport) const {
  const Pair c = CountSets(sport);
  if (c.home == c.guest) return {1, 1};
  const int win = sport.drawsAllowed() ? 2 : 1;
  return c.home > c.guest ? Pair{win, 0} : Pair{0, win};
}

// Only the winner's value comes from the discipline; a level match gives each side 1 whatever a
// win is worth.
Spiel::Pair Spiel::WinPoints(const Diszi& d) const {
  const Pair p = MatchPoints(d.sport());
  if (p.home == p.guest) return {1, 1};
  const int win = d.PointsPerWinOf();
  return p.home > p.guest ? Pair{win, 0} : Pair{0, win};
}

Meldung* Spiel::Winner(const Sportart& sport) const {
  const Pair c = CountSets(sport);
  if (c.home == c.guest) return nullptr;
  return c.home > c.guest ? home : guest;
}

Spiel::Pair Spiel::PointTotals() const {
  Pair t{0, 0};
  for (const auto& set : sets) {
    t.home += set[0];
    t.guest += set[1];
  }
  return t;
}

std::pair<std::string, std::string> Spiel::ResultText(bool lineBreaks) const {
  auto set = [&](int i, int a, int b) {
    return std::to_string(sets[i][a]) + ":" + std::to_string(sets[i][b]);
  };
  std::string homeView = set(0, 0, 1), guestView = set(0, 1, 0);
  const char* separator = lineBreaks ? "\n" : " ";
  for (int i = 1; i < 5; ++i) {
    // With scores of zero or more this holds only for 0:0, the first unplayed set. The first set
    // is shown regardless: 11:5, 9:11, 0:0 gives "11:5 9:11" and "5:11 11:9".
    if (sets[i][0] == -sets[i][1]) break;
    homeView += separator + set(i, 0, 1);
    guestView += separator + set(i, 1, 0);
  }
  return {homeView, guestView};
}

int Spiel::WaitingMinutes(std::int64_t now) const {
  // Finish leaves startTime alone, so a finished match still counts from its start. Minutes are
  // cut off, not rounded: 150 seconds give 2.
  if (startTime != 0) return static_cast<int>((now - startTime) / 60);
  const std::int64_t t = std::max(LastEnd(home), LastEnd(guest));
  return static_cast<int>((now - t) / 60);
}

Diszi* Spiel::MatchDiscipline() const {
  // A home side without a discipline falls through to the guest.
  if (home && home->discipline) return home->discipline;
  return guest ? guest->discipline : nullptr;
}

// Field order and widths must match Load exactly, including the reserved block, or whatever
// follows in the file is read from the wrong place.
void Spiel::Store(ArchiveWriter& ar) const {
  ar.NewObject("Spiel");
  ar.Word(static_cast<std::uint16_t>(state));
  ar.Word(static_cast<std::uint16_t>(SideReference(home)));
  ar.Word(static_cast<std::uint16_t>(SideReference(guest)));
  ar.Word(static_cast<std::uint16_t>(court));
  for (const auto& set : sets) {
    ar.Word(static_cast<std::uint16_t>(set[0]));
    ar.Word(static_cast<std::uint16_t>(set[1]));
  }
  ar.DWord(static_cast<std::uint32_t>(startTime));
  ar.Reserved(6);
}

// The entries of `d` must already be present with their numbers, since the sides are looked up by
// number here.
void Spiel::Load(ArchiveReader& ar, const Diszi& d, Meldung* bye) {
  state = ar.Word();  // checked with the round (Runde::Validate)
  home = ResolveSide(ar.Word(), d, bye);
  guest = ResolveSide(ar.Word(), d, bye);
  court = ar.Word();
  for (auto& set : sets) {
    set[0] = ar.Word();
    set[1] = ar.Word();
  }
  startTime = ar.DWord();
  ar.Reserved(6);
  groupCache = kNoGroup;
}

Check Spiel::Validate() const {
  if (state < kWaiting || state > kMatchFinished)
    return Refuse(kMsgBadValue, {std::to_string(state), "state", "Spiel"});
  return std::nullopt;
}

// Returns 0 for an acceptable set, otherwise the id of the message to show. An unplayed 0:0 is
// acceptable.
int ValidateSet(const Diszi& d, int h, int g) {
  if (h < 1 && g < 1) return 0;
  const Sportart& sport = d.sport();
  if (h == g) {
    if (!sport.drawsAllowed()) return kMsgNoRemis;
    if (NeedsWinner(d)) return kMsgNoRemis;
  }
  const int c = d.pointsPerSet;
  if (c == kPointsUnlimited) return 0;
  // Here one side must have exactly c and the other fewer: with c = 3, 3:1 passes, while 3:3 and
  // 4:2 are refused.
  if (c == sport.maxSetsToWin())
    return ((h == c && g < c) || (g == c && h < c)) ? 0 : kMsgIllegalResult;
  return sport.CheckSetScore(c, h, g);
}

// Blanks around the numbers are allowed, as in "11 : 5"; "11:" and "1:2:3" fail. The outputs are
// written only when both halves parse, so a failure leaves them unchanged.
bool ParseSetText(const std::string& text, int& home, int& guest) {
  const std::size_t colon = text.find(':');
  if (colon == std::string::npos) return false;
  const std::string_view t(text);
  int h = 0, g = 0;
  if (!ParseWholeNumber(t.substr(0, colon), h) || !ParseWholeNumber(t.substr(colon + 1), g))
    return false;
  home = h;
  guest = g;
  return true;
}

ResultJudgement JudgeResult(const Diszi& d, const int sets[5][2]) {
  const Sportart& sport = d.sport();
  const bool draws = sport.drawsAllowed();
  // Counted as CountSets counts: where sets may end level, a won set counts 2 and a level one
  // (0:0 included) 1 for each side.
  const int win = draws ? 2 : 1;
  const int toWin = std::max(d.setsToWin, 1);
  // The most sets the match can take: 1, 3 or 5 for setsToWin 1, 2 or 3.
  const int played = std::clamp(2 * d.setsToWin - 1, 1, 5);
  int home = 0, guest = 0;
  bool gap = false, decided = false;
  for (int i = 0; i < 5; ++i) {
    const int h = sets[i][0], g = sets[i][1];
    const bool empty = h == 0 && g == 0;
    // Tested before the gap check, so a score beyond the possible sets makes the result impossible
    // even when an earlier set is still empty.
    if (decided || i >= played) {
      if (!empty) return {ResultState::Impossible, kMsgIllegalResult};
      continue;
    }
    if (empty && !draws) {
      gap = true;
      continue;
    }
    // For example, 11:5, 0:0, 11:7 with setsToWin 2 stays open: home has 1 counted set, and the
    // third is skipped.
    if (gap) continue;  // a set typed after an empty one: not decided while that one is open
    if (h > g) {
      home += win;
    } else if (g > h) {
      guest += win;
    } else if (draws) {
      ++home;
      ++guest;
    }
    decided = home >= toWin || guest >= toWin;
  }
  if (!decided) {
    // The message says "level" when the typed sets give both sides as many won sets.
    int homeSets = 0, guestSets = 0;
    for (int i = 0; i < played; ++i) {
      homeSets += sets[i][0] > sets[i][1] ? 1 : 0;
      guestSets += sets[i][1] > sets[i][0] ? 1 : 0;
    }
    return {ResultState::Open, homeSets == guestSets ? kMsgNoRemis : kMsgIllegalResult};
  }
  // Both sides can reach toWin together only through a level set, for instance 1:1 with setsToWin
  // 1; that stands only if the discipline needs no winner.
  if (home == guest && !(draws && !NeedsWinner(d))) return {ResultState::Impossible, kMsgNoRemis};
  return {ResultState::Finished, 0};
}

Check CheckResult(const Diszi& d, const int values[5][2]) {
  for (int i = 0; i < 5; ++i)
    for (int k = 0; k < 2; ++k)
      if (values[i][k] < 0 || values[i][k] > 99) return Refuse(kMsgWholeNumber, {"0", "99"});
  // Sets beyond this number skip ValidateSet; JudgeResult refuses them below if they are not 0:0.
  const int checked = d.setsToWin >= 3 ? 5 : d.setsToWin >= 2 ? 3 : 1;
  for (int i = 0; i < checked; ++i)
    if (int id = ValidateSet(d, values[i][0], values[i][1])) return Refuse(id);
  if (const ResultJudgement j = JudgeResult(d, values); j.state != ResultState::Finished)
    return Refuse(j.message);
  return std::nullopt;
}

}  // namespace zelta
