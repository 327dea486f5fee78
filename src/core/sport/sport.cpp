/*
 * Each sport is a constructor that hands a table of constants to the base class, plus overrides
 * where its set scores or seed places follow their own rule. Callers get the objects from
 * SportartFor and work through the virtual methods, so a sport without an override accepts any set
 * score. The checks return a message id or 0 and change nothing. Sport indexes tie the tables at
 * the end to SportIndex() in the classes, so their order must agree.
 */
#include "sport/sport.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "app/text_ids.h"
#include "app/texts.h"

namespace zelta {

namespace {

// One side has exactly p points and the other fewer.
bool PlainWin(int p, int a, int b) {
  // The order of the sides does not matter: for p = 13 both 13:12 and 12:13 pass, while 13:13 and
  // 14:12 fail.
  return (a == p && b < p) || (b == p && a < p);
}

// One side has `win` points and the other between lo and hi.
bool WinWith(int win, int lo, int hi, int a, int b) {
  return (a == win && b >= lo && b <= hi) || (b == win && a >= lo && a <= hi);
}

}  // namespace

// The constructors below fill Data by position, so a member moved or inserted there shifts the
// values of every sport.
Sportart::Sportart(Data d)
    : pointsChoices_(std::move(d.pointsChoices)),
      teamSport_(d.teamSport),
      drawsAllowed_(d.drawsAllowed),
      maxPlayersPerEntry_(d.maxPlayersPerEntry),
      maxSetsToWin_(d.maxSetsToWin),
      pointsPerWin_(d.pointsPerWin),
      refereeLine_(d.refereeLine),
      signatureLine_(d.signatureLine),
      courtPicture_(d.courtPicture),
      titleId_(d.titleId),
      placeTermId_(d.placeTermId),
      defaults_(d.defaults) {}

bool Sportart::HasPointsChoice(int points) const {
  return std::find(pointsChoices_.begin(), pointsChoices_.end(), points) != pointsChoices_.end();
}

int Sportart::SeedPosition(int seed, int treeSize) const {
  return StandardSeedPosition(seed, treeSize);
}

// Seeds from 5 up are placed beside a stronger partner. In a tree of 16, seeds 1 to 8 land on 1,
// 16, 12, 5, 7, 10, 14 and 3, so that seed 8 can meet seed 1 and seed 5 can meet seed 4 in the
// second round.
int Sportart::StandardSeedPosition(int i, int n) const {
  if (i == 1) return 1;
  if (i == 2) return n;
  if (i == 3) return (n / 4) * 3;
  if (i == 4) return n / 4 + 1;
  int b = 8;
  while (b < i)
    b *= 2;
  // b is the smallest power of two, at least 8, that is not below i. The partner's number adds up
  // with i to b + 1 and is always smaller than i, which ends the recursion.
  const int m = b - i + 1;
  const int c = SeedPosition(m, n);
  // Moves away from the partner towards the middle of the tree. With n = 16, seed 5 has partner 4
  // on place 5 and goes to 5 + 16 / 8 = 7. A tree smaller than b would make the step 0 and put
  // both on one place.
  return c > n / 2 ? c - n / b : c + n / b;
}

int Sportart::CheckSetScore(int, int, int) const {
  return 0;
}

// Sport table: points choices, team sport, draws, max players, max sets, points per win,
// referee line, signature line, court picture, title id, place term id, discipline defaults.
SportartBadminton::SportartBadminton()
    : Sportart({{9, 11, 15, 21, 3, 99},
                false,
                false,
                2,
                3,
                1,
                true,
                false,
                103,
                kTextBadminton,
                kTextCourt,
                {1, 0, 0, 2, 15}}) {}

// The plain win is tested first and holds for every points choice; the switch adds the scores of
// an extended set. Choices without a case, such as 9, therefore accept the plain win alone.
int SportartBadminton::CheckSetScore(int p, int a, int b) const {
  if (PlainWin(p, a, b)) return 0;
  switch (p) {
    case 11:
      return WinWith(12, 9, 11, a, b) ? 0 : kMsgIllegalResult;
    case 15:
      // For 15 points an extended set ends at 17 or 18: 17:14 and 18:13 pass, 17:13 does not.
      return (WinWith(17, 14, 16, a, b) || WinWith(18, 13, 17, a, b)) ? 0 : kMsgIllegalResult;
    case 21:
      return (WinWith(23, 20, 22, a, b) || WinWith(24, 19, 23, a, b)) ? 0 : kMsgIllegalResult;
    default:
      return kMsgIllegalResult;
  }
}

SportartDart::SportartDart()
    : Sportart({{1, 99},
                false,
                false,
                1,
                1,
                1,
                false,
                true,
                111,
                kTextDart,
                kTextBoard,
                {1, 3, 1, 1, 1}}) {}

// The one sport with draws and with three points per win. It keeps the base CheckSetScore, so a
// level score such as 1:1 is accepted.
SportartFussball::SportartFussball()
    : Sportart({{99},
                true,
                true,
                1,
                1,
                3,
                true,
                false,
                108,
                kTextSoccer,
                kTextPlayground,
                {1, 0, 0, 1, 99}}) {}

SportartPetanque::SportartPetanque()
    : Sportart({{11, 13, 15, 99},
                false,
                false,
                3,
                1,
                1,
                false,
                true,
                104,
                kTextPetanque,
                kTextLane,
                {2, 3, 3, 1, 13}}) {}

int SportartPetanque::CheckSetScore(int p, int a, int b) const {
  return PlainWin(p, a, b) ? 0 : kMsgIllegalResult;
}

SportartSquash::SportartSquash()
    : Sportart({{10, 15, 3, 99},
                false,
                false,
                2,
                3,
                1,
                true,
                false,
                105,
                kTextSquash,
                kTextSquashCourt,
                {1, 0, 1, 3, 10}}) {}

int SportartSquash::CheckSetScore(int p, int a, int b) const {
  // The choice 10 stands for a set won at 9, or at 10 when the loser has 8 or 9: 9:8 and 10:8
  // pass, 10:7 does not.
  if (p == 10) return (WinWith(9, 0, 8, a, b) || WinWith(10, 8, 9, a, b)) ? 0 : kMsgIllegalResult;
  if (p == 15) return (a <= 18 && b <= 18) ? 0 : kMsgIllegalResult;
  return kMsgIllegalResult;
}

SportartTennis::SportartTennis()
    : Sportart({{6, 3, 99},
                false,
                false,
                2,
                3,
                1,
                true,
                false,
                106,
                kTextTennis,
                kTextTennisCourt,
                {1, 0, 1, 2, 6}}) {}

// The points per set are ignored: 6:4, 7:5 and 7:6 pass whatever the choice, 6:5 does not.
int SportartTennis::CheckSetScore(int, int a, int b) const {
  return (WinWith(6, 0, 4, a, b) || WinWith(7, 5, 6, a, b)) ? 0 : kMsgIllegalResult;
}

namespace {
// Table tennis and volleyball: p against at most p - 2, or two points apart.
int TwoPointRule(int p, int a, int b) {
  // For p = 21 this takes 21:0 up to 21:19. A 21:20 falls through and fails below, because the gap
  // is one; 24:22 passes there.
  if ((a == p && b <= p - 2) || (b == p && a <= p - 2)) return 0;
  return std::abs(a - b) == 2 ? 0 : kMsgIllegalResult;
}
}  // namespace

SportartTischtennis::SportartTischtennis()
    : Sportart({{21, 3, 99},
                false,
                false,
                2,
                3,
                1,
                true,
                false,
                107,
                kTextTableTennis,
                kTextTableTennisTable,
                {1, 0, 1, 2, 21}}) {}

// Replaces the standard rule completely. Seeds 3 and 4 sit on both sides of the middle, and later
// seeds come in pairs around the borders between sections.
int SportartTischtennis::SeedPosition(int i, int n) const {
  if (i == 1) return 1;
  if (i == 2) return n;
  if (i == 3) return n / 2;
  if (i == 4) return n / 2 + 1;
  int c = 8;
  while (c < i)
    c *= 2;
  const int h = c / 2;
  // n / h is the section length, and the odd factor picks every second border. The odd seed takes
  // the last place before the border, the even seed the first place after it. With n = 16 and h =
  // 4, seeds 5 and 6 get 4 and 5, seeds 7 and 8 get 12 and 13.
  return (2 * ((i - h - 1) / 2) + 1) * (n / h) - (i % 2) + 1;
}

int SportartTischtennis::CheckSetScore(int p, int a, int b) const {
  return TwoPointRule(p, a, b);
}

SportartVolleyball::SportartVolleyball()
    : Sportart({{15, 3, 99},
                true,
                false,
                1,
                3,
                1,
                true,
                false,
                109,
                kTextVolleyball,
                kTextCourt,
                {1, 0, 0, 3, 15}}) {}

int SportartVolleyball::CheckSetScore(int p, int a, int b) const {
  return TwoPointRule(p, a, b);
}

// The objects are built on the first call, and later calls return the same pointers.
const Sportart* SportartFor(int index) {
  static const SportartBadminton badminton;
  static const SportartDart dart;
  static const SportartFussball fussball;
  static const SportartPetanque petanque;
  static const SportartSquash squash;
  static const SportartTennis tennis;
  static const SportartTischtennis tischtennis;
  static const SportartVolleyball volleyball;
  // The position in this array is the sport index and has to match each class's SportIndex().
  static const Sportart* const all[kSportCount] = {&badminton, &dart,   &fussball,    &petanque,
                                                   &squash,    &tennis, &tischtennis, &volleyball};
  return (index >= 0 && index < kSportCount) ? all[index] : nullptr;
}

// Uses the same order as SportartFor, but fixed names that do not depend on the language.
std::string SportName(int index) {
  static const char* const names[kSportCount] = {
      "BADMINTON", "DART", "SOCCER", "PETANQUE", "SQUASH", "TENNIS", "TABLETENNIS", "VOLLEYBALL"};
  return (index >= 0 && index < kSportCount) ? names[index] : std::string();
}

std::string SportTitle(int index, int languageIndex) {
  const Sportart* s = SportartFor(index);
  return s ? LocalizedText(s->titleId(), languageIndex) : std::string();
}

// A term id of 0, the base class default, means the sport has no word for its place and gives an
// empty text.
std::string PlaceKind(const Sportart& sport, int languageIndex) {
  return sport.placeTermId() ? LocalizedText(sport.placeTermId(), languageIndex) : std::string();
}

}  // namespace zelta
