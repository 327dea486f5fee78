/*
 * Holds the sport rules to tables of expected values: the constants of each sport, which set
 * scores are legal, and where seeded entries stand in a draw. Rule objects are fetched by index
 * from SportartFor, except in the test of the base object, which builds its own. The loops name
 * the sport in their failure output, since many cases share one assertion. A new sport or a
 * changed rule needs its expected values here changed along with it.
 */
#include "sport/sport.h"
#include "app/text_ids.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

namespace zelta {
namespace {

// The rows are filled by position, so the field order here and the column order in SportRows must
// change together. Two neighbouring fields of the same type, such as maxPlayers and maxSets, could
// be swapped without a compile error.
struct SportRow {
  int index;
  const char* name;
  const char* titleEn;
  const char* titleDe;
  const char* placeEn;
  const char* placeDe;
  int maxPlayers;
  int maxSets;
  // Compared as a sequence, so the order of the choices counts as well as their values.
  std::vector<int> pointsChoices;
  bool draws;
  bool team;
  int pointsPerWin;
  bool refereeLine;
  bool signatureLine;
  int courtPicture;
  Sportart::DisziDefaults defaults;  // players, sex, system, sets, points
};

// The table is built at the first call and kept for the rest of the run, so the returned reference
// stays valid.
const std::vector<SportRow>& SportRows() {
  // clang-format off
  static const std::vector<SportRow> rows = {
      {0, "BADMINTON", "Badminton", "Badminton", "Court", "Spielfeld", 2, 3,
       {9, 11, 15, 21, 3, 99}, false, false, 1, true, false, 103, {1, 0, 0, 2, 15}},
      {1, "DART", "Dart", "Dart", "Board", "Gerät", 1, 1,
       {1, 99}, false, false, 1, false, true, 111, {1, 3, 1, 1, 1}},
      {2, "SOCCER", "Soccer", "Fußball", "Playground", "Sportplatz", 1, 1,
       {99}, true, true, 3, true, false, 108, {1, 0, 0, 1, 99}},
      {3, "PETANQUE", "Petanque", "Petanque", "Lane", "Bahn", 3, 1,
       {11, 13, 15, 99}, false, false, 1, false, true, 104, {2, 3, 3, 1, 13}},
      {4, "SQUASH", "Squash", "Squash", "Court", "Court", 2, 3,
       {10, 15, 3, 99}, false, false, 1, true, false, 105, {1, 0, 1, 3, 10}},
      {5, "TENNIS", "Tennis", "Tennis", "Court", "Platz", 2, 3,
       {6, 3, 99}, false, false, 1, true, false, 106, {1, 0, 1, 2, 6}},
      {6, "TABLETENNIS", "Tabletennis", "Tischtennis", "Table", "Tisch", 2, 3,
       {21, 3, 99}, false, false, 1, true, false, 107, {1, 0, 1, 2, 21}},
      {7, "VOLLEYBALL", "Volleyball", "Volleyball", "Court", "Spielfeld", 1, 3,
       {15, 3, 99}, false, true, 1, true, false, 109, {1, 0, 0, 3, 15}},
  };
  // clang-format on
  return rows;
}

TEST(Sport, ConstantsOfEverySport) {
  for (const SportRow& r : SportRows()) {
    SCOPED_TRACE(r.name);
    const Sportart* s = SportartFor(r.index);
    // The pointer is used on every line below, so a missing sport has to end the test here.
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->SportIndex(), r.index);
    EXPECT_EQ(SportName(r.index), r.name);
    EXPECT_EQ(SportTitle(r.index, 0), r.titleEn);
    EXPECT_EQ(SportTitle(r.index, 1), r.titleDe);
    EXPECT_EQ(PlaceKind(*s, 0), r.placeEn);
    EXPECT_EQ(PlaceKind(*s, 1), r.placeDe);
    EXPECT_EQ(s->maxPlayersPerEntry(), r.maxPlayers);
    EXPECT_EQ(s->maxSetsToWin(), r.maxSets);
    EXPECT_EQ(std::vector<int>(s->pointsChoices().begin(), s->pointsChoices().end()),
              r.pointsChoices);
    EXPECT_EQ(s->pointsChoiceCount(), static_cast<int>(r.pointsChoices.size()));
    for (int p : r.pointsChoices)
      EXPECT_TRUE(s->HasPointsChoice(p)) << p;
    // Zero is a choice in no sport, so it can't pass for a valid number of points.
    EXPECT_FALSE(s->HasPointsChoice(0));
    EXPECT_EQ(s->drawsAllowed(), r.draws);
    EXPECT_EQ(s->teamSport(), r.team);
    EXPECT_EQ(s->pointsPerWin(), r.pointsPerWin);
    EXPECT_EQ(s->refereeLine(), r.refereeLine);
    EXPECT_EQ(s->signatureLine(), r.signatureLine);
    EXPECT_EQ(s->courtPicture(), r.courtPicture);
    const Sportart::DisziDefaults& d = s->disziDefaults();
    EXPECT_EQ(d.playersPerEntry, r.defaults.playersPerEntry);
    EXPECT_EQ(d.sexRule, r.defaults.sexRule);
    EXPECT_EQ(d.system, r.defaults.system);
    EXPECT_EQ(d.setsToWin, r.defaults.setsToWin);
    EXPECT_EQ(d.pointsPerSet, r.defaults.pointsPerSet);
    // A new discipline must be valid under its own sport's rules.
    EXPECT_TRUE(s->HasPointsChoice(d.pointsPerSet));
    // Together with the next check this guards the table itself: defaults raised above a sport's
    // limits fail here even if the row and the code agree.
    EXPECT_LE(d.setsToWin, s->maxSetsToWin());
    EXPECT_LE(d.playersPerEntry, s->maxPlayersPerEntry());
  }
}

// Compares addresses, not contents: asking twice for a sport must not create a second rule object.
TEST(Sport, SameObjectForTheWholeRun) {
  for (int i = 0; i < kSportCount; ++i)
    EXPECT_EQ(SportartFor(i), SportartFor(i));
}

// 8 is the first index past the last sport. The text functions answer with an empty text, but
// SportartFor gives a null pointer, so a caller with an unchecked index has to test it before use.
TEST(Sport, IndicesOutsideTheTableGiveNothing) {
  for (int index : {-1, 8, 100}) {
    SCOPED_TRACE(index);
    EXPECT_EQ(SportartFor(index), nullptr);
    EXPECT_EQ(SportName(index), "");
    EXPECT_EQ(SportTitle(index, 0), "");
    EXPECT_EQ(SportTitle(index, 1), "");
  }
}

// The plain rule object: no sport, no place word, every score accepted.
struct NoSport : Sportart {};

// Its index 8 lies just behind the last real sport, so it can't be mistaken for one. The score
// 30:1 with 15 points would be illegal in badminton and passes here with 0.
TEST(Sport, BaseRuleObjectIsNoSport) {
  const NoSport none;
  EXPECT_EQ(none.SportIndex(), 8);
  EXPECT_EQ(PlaceKind(none, 0), "");
  EXPECT_EQ(PlaceKind(none, 1), "");
  EXPECT_EQ(none.CheckSetScore(15, 30, 1), 0);
}

// One set score to judge: points is the chosen length of the set, a and b are the points of the
// two sides.
struct ScoreCase {
  int sport;
  int points;
  int a;
  int b;
  bool ok;
};

// The badminton cases sit on both sides of each limit. In a set to 15, 17:14 is legal and 17:13 is
// not, 18:13 is legal and 18:12 is not, and 16 never wins. A set to 9 has no extension, so 10:8 is
// refused. When a limit changes, the legal and the illegal neighbour both have to move.
TEST(Sport, CheckSetScore) {
  const ScoreCase cases[] = {
      // Badminton: p against fewer, or the extension rows of 11, 15 and 21.
      {0, 15, 15, 12, true},
      {0, 15, 15, 14, true},
      {0, 15, 17, 14, true},
      {0, 15, 17, 16, true},
      {0, 15, 18, 17, true},
      {0, 15, 18, 13, true},
      {0, 15, 16, 14, false},
      {0, 15, 19, 17, false},
      {0, 15, 17, 13, false},
      {0, 15, 18, 12, false},
      {0, 15, 15, 15, false},
      {0, 15, 14, 13, false},
      {0, 11, 11, 9, true},
      {0, 11, 12, 9, true},
      {0, 11, 12, 11, true},
      {0, 11, 12, 8, false},
      {0, 11, 13, 11, false},
      {0, 21, 21, 19, true},
      {0, 21, 23, 20, true},
      {0, 21, 23, 22, true},
      {0, 21, 24, 19, true},
      {0, 21, 24, 23, true},
      {0, 21, 22, 20, false},
      {0, 21, 23, 19, false},
      {0, 21, 24, 18, false},
      {0, 21, 25, 23, false},
      {0, 9, 9, 7, true},
      {0, 9, 10, 8, false},
      {0, 3, 3, 1, true},
      {0, 3, 2, 1, false},
      // Dart and soccer accept everything.
      {1, 1, 0, 0, true},
      {1, 1, 5, 3, true},
      {1, 99, 30, 31, true},
      {2, 99, 2, 2, true},
      {2, 99, 7, 0, true},
      // Petanque: exactly p against fewer.
      {3, 13, 13, 12, true},
      {3, 13, 13, 0, true},
      {3, 13, 12, 11, false},
      {3, 13, 14, 12, false},
      {3, 13, 13, 13, false},
      {3, 11, 11, 10, true},
      {3, 11, 13, 10, false},
      // Squash 10: 9 against at most 8, or 10 against 8 or 9; squash 15: both at most 18.
      {4, 10, 9, 8, true},
      {4, 10, 9, 0, true},
      {4, 10, 10, 8, true},
      {4, 10, 10, 9, true},
      {4, 10, 10, 7, false},
      {4, 10, 9, 9, false},
      {4, 10, 11, 9, false},
      {4, 15, 15, 13, true},
      {4, 15, 18, 17, true},
      {4, 15, 19, 17, false},
      {4, 15, 12, 19, false},
      {4, 3, 3, 1, false},
      // Tennis: 6 against at most 4, 7 against 5 or 6.
      {5, 6, 6, 4, true},
      {5, 6, 6, 0, true},
      {5, 6, 7, 5, true},
      {5, 6, 7, 6, true},
      {5, 6, 6, 5, false},
      {5, 6, 8, 6, false},
      {5, 6, 7, 4, false},
      {5, 6, 5, 3, false},
      {5, 6, 6, 6, false},
      // Table tennis and volleyball: p against at most p - 2, or two points apart.
      {6, 21, 21, 19, true},
      {6, 21, 21, 0, true},
      {6, 21, 23, 21, true},
      {6, 21, 5, 3, true},
      {6, 21, 21, 20, false},
      {6, 21, 22, 21, false},
      {6, 21, 22, 19, false},
      {6, 21, 21, 21, false},
      {7, 15, 15, 13, true},
      {7, 15, 15, 0, true},
      {7, 15, 17, 15, true},
      {7, 15, 15, 14, false},
      {7, 15, 16, 13, false},
  };
  for (const ScoreCase& c : cases) {
    // Not checked for null, so the cases may only use indices of existing sports.
    const Sportart* s = SportartFor(c.sport);
    // Every rule is symmetric in the two sides.
    for (const auto& [a, b] : {std::pair{c.a, c.b}, std::pair{c.b, c.a}}) {
      // CheckSetScore returns 0 for a legal score and otherwise the id of the message to show, so
      // a refusal must carry exactly this id.
      EXPECT_EQ(s->CheckSetScore(c.points, a, b), c.ok ? 0 : kMsgIllegalResult)
          << SportName(c.sport) << " " << c.points << " points, " << a << ":" << b;
    }
  }
}

// Seed number at positions 1..n, from SeedPosition.
std::vector<int> SeedRow(const Sportart& sport, int n) {
  // SeedPosition answers where a seed stands; this turns the answer round into who stands where,
  // which is easier to read as a draw. With 4 places seed 4 stands at position 2 and seed 3 at
  // position 3, giving {1, 4, 3, 2}. Places that no seed reaches keep 0.
  std::vector<int> row(n, 0);
  for (int seed = 1; seed <= n; ++seed) {
    const int pos = sport.SeedPosition(seed, n);
    // Checked before the write below, which would otherwise land outside the vector. The remaining
    // seeds are still placed, so one run shows every bad position.
    if (pos < 1 || pos > n) {
      ADD_FAILURE() << "seed " << seed << " of " << n << " at position " << pos;
      continue;
    }
    // Two seeds at one position overwrite each other and leave a 0 elsewhere, so the comparison of
    // the row still notices it.
    row[pos - 1] = seed;
  }
  return row;
}

TEST(Sport, SeedRows) {
  // Each first-round pair adds up to the number of places plus one: with 8 places 1-8, 4-5, 6-3
  // and 7-2 all give 9, so the best seed meets the weakest.
  const std::vector<std::vector<int>> standard = {
      {1, 2},
      {1, 4, 3, 2},
      {1, 8, 4, 5, 6, 3, 7, 2},
      {1, 16, 8, 9, 4, 13, 5, 12, 11, 6, 14, 3, 10, 7, 15, 2},
  };
  // Here the upper half of the seeds keeps the order of the next smaller row, and the lower half
  // fills the gaps in rising order. With 8 places 1, 3, 4, 2 stay in that order and 5, 6, 7, 8 go
  // between them, giving the pairs 1-5, 6-3, 4-7 and 8-2.
  const std::vector<std::vector<int>> tableTennis = {
      {1, 2},
      {1, 3, 4, 2},
      {1, 5, 6, 3, 4, 7, 8, 2},
      {1, 9, 10, 5, 6, 11, 12, 3, 4, 13, 14, 7, 8, 15, 16, 2},
  };
  for (int i = 0; i < kSportCount; ++i) {
    // Only table tennis, index 6, has its own rule; the other sports share the standard one.
    const auto& rows = i == 6 ? tableTennis : standard;
    for (const std::vector<int>& row : rows) {
      const int n = static_cast<int>(row.size());
      EXPECT_EQ(SeedRow(*SportartFor(i), n), row) << SportName(i) << ", " << n << " places";
    }
  }
}

// Sports 0 and 6 stand for the two rules. Larger draws are not spelled out as rows; instead the
// sorted row must be exactly 1..n, which fails if a place is left at 0 or a seed is lost. Sizes
// double from 2 to 16384, so only powers of two are covered.
TEST(Sport, BothSeedRulesArePermutationsUpTo16384) {
  for (int sport : {0, 6}) {
    for (int n = 2; n <= 16384; n *= 2) {
      std::vector<int> row = SeedRow(*SportartFor(sport), n);
      std::sort(row.begin(), row.end());
      std::vector<int> expected(n);
      std::iota(expected.begin(), expected.end(), 1);
      EXPECT_EQ(row, expected) << SportName(sport) << ", " << n << " places";
    }
  }
}

}  // namespace
}  // namespace zelta
