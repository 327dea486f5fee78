/*
 * Checks where LayoutRefereeForms puts the texts, lines and boxes of referee forms on one page. A
 * page is cut into equal slots, one per form, and each form has its own top and line pitch, from
 * which the expected positions are worked out. Nothing is drawn: the tests search the returned
 * page for exact texts and compare coordinates, anchors and counts. The forms are variations of
 * one singles form, changed only where a test needs it.
 */
#include "output/referee_form_layout.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace zelta {
namespace {

// Expected positions are computed from these fields, so the tests do not repeat the raw numbers.
constexpr FormPageMetrics kPage{2400, 3300, 20, 40};

// Date and time are fixed texts, so the headings can be compared exactly. The two flags drop the
// referee and the signature line, which also leaves more height for each remaining line.
FormWords Words(bool refereeLine = true, bool signatureLine = true) {
  FormWords w;
  w.placeKind = "Court";
  w.date = "Date";
  w.discipline = "Discipline";
  w.time = "Time";
  w.referee = "Referee";
  w.winner = "Winner";
  w.signatures = "Signatures";
  w.today = "07.03.2025";
  w.now = "09:05";
  w.refereeLine = refereeLine;
  w.signatureLine = signatureLine;
  return w;
}

// The entry name carries a three-digit start number while the player's name does not; the team
// test relies on this difference. Court 0 and group 0 stand for none. With 21 points a set the
// form gets blank scores, so tests for tally boxes lower pointsPerSet.
RefereeForm Singles(int court = 3, int groupNumber = 0) {
  RefereeForm f;
  f.court = court;
  f.groupNumber = groupNumber;
  f.disciplineName = "Men's Singles";
  f.homeName = "007 Ann Lee";
  f.guestName = "012 Bo Berg";
  f.homeClubs = "TSV Nord";
  f.guestClubs = "SC Süd";
  f.playersPerEntry = 1;
  f.setsToWin = 2;
  f.pointsPerSet = 21;
  f.homePlayers[0] = "Ann Lee";
  f.guestPlayers[0] = "Bo Berg";
  return f;
}

// Matches the whole text, spaces included, and returns the first hit or null. The pointer goes
// into page.texts, so the page must outlive it.
const FormText* FindText(const RefereeFormPage& page, const std::string& text) {
  const auto it = std::find_if(page.texts.begin(), page.texts.end(),
                               [&](const FormText& t) { return t.text == text; });
  return it == page.texts.end() ? nullptr : &*it;
}

// Whole texts are compared, so counting "1" does not pick up "11".
int Count(const RefereeFormPage& page, const std::string& text) {
  return static_cast<int>(std::count_if(page.texts.begin(), page.texts.end(),
                                        [&](const FormText& t) { return t.text == text; }));
}

// Dotted lines are the separators between forms; the walls inside tally boxes are lines too, but
// not dotted.
int DottedLines(const RefereeFormPage& page) {
  return static_cast<int>(std::count_if(page.lines.begin(), page.lines.end(),
                                        [](const FormLine& l) { return l.dotted; }));
}

TEST(RefereeFormLayout, SlotsAndDottedSeparatorsFollowFormsPerPage) {
  struct Case {
    int forms;
    int formsPerPage;
    int slots;
    int separators;
  };
  // Two forms of three per page take the upper two thirds, each with a line below; a lone form
  // on a page for two has its separator below it too; the last slot of a page never has one.
  for (const Case c :
       {Case{2, 2, 2, 1}, Case{3, 3, 3, 2}, Case{2, 3, 3, 2}, Case{1, 2, 2, 1}, Case{1, 1, 1, 0}}) {
    SCOPED_TRACE(testing::Message() << c.forms << " of " << c.formsPerPage);
    const std::vector<RefereeForm> forms(static_cast<std::size_t>(c.forms), Singles());
    const RefereeFormPage page = LayoutRefereeForms(forms, c.formsPerPage, kPage, Words());
    EXPECT_EQ(page.slots, c.slots);
    EXPECT_EQ(DottedLines(page), c.separators);
    // The slot height depends on the slots, not on the forms present. For two slots of 3300 it is
    // 1650 and the gap is 49, so the tops lie at 24 and 24 + 1650 = 1674.
    const int S = kPage.height / c.slots;
    const int g = static_cast<int>(S * 0.03);
    ASSERT_EQ(page.formTops.size(), static_cast<std::size_t>(c.forms));
    for (int k = 0; k < c.forms; ++k)
      EXPECT_EQ(page.formTops[static_cast<std::size_t>(k)], g / 2 + k * S);
    for (const FormLine& l : page.lines) {
      if (!l.dotted) continue;
      EXPECT_EQ(l.x1, 0);
      EXPECT_EQ(l.x2, kPage.width);
      EXPECT_EQ(l.y1, l.y2);
      // The remainder removes the form's index, so one check serves each separator: in slot 0 of
      // two the line is at 24 + 1650 - 49 = 1625, and 1625 - 24 = 1601 = S - g.
      EXPECT_EQ((l.y1 - g / 2) % S, S - g);  // at the bottom of its form
    }
  }
}

TEST(RefereeFormLayout, HeadingLinesNameThePlaceDisciplineGroupDateAndTime) {
  const RefereeFormPage page =
      LayoutRefereeForms({Singles(0, 0), Singles(4, 2)}, 2, kPage, Words());
  // Court 0 shows the word and nothing after it; a group number stands in brackets.
  ASSERT_NE(FindText(page, "Court :  "), nullptr);
  ASSERT_NE(FindText(page, "Court :  4"), nullptr);
  EXPECT_NE(FindText(page, "Discipline :  Men's Singles"), nullptr);
  EXPECT_NE(FindText(page, "Discipline :  Men's Singles  (2)"), nullptr);
  // Both forms carry the date, and the search returns the first one.
  const FormText* date = FindText(page, "Date : 07.03.2025");
  ASSERT_NE(date, nullptr);
  EXPECT_EQ(date->x, static_cast<int>(kPage.width * 0.7));
  EXPECT_EQ(Count(page, "Time :  09:05"), 2);
  EXPECT_EQ(Count(page, "Referee :"), 2);
  EXPECT_EQ(Count(page, "Winner :        _______________________"), 2);
  EXPECT_EQ(Count(page, "Signatures :  _______________________   _______________________"), 2);
  // There is one pitch per form. The first heading line stands one pitch below the top of its
  // form, not on it.
  const int p = page.pitches[0];
  EXPECT_EQ(FindText(page, "Court :  ")->y, page.formTops[0] + p);
}

TEST(RefereeFormLayout, SinglesShowFullNamesInBoldOverTheirClubs) {
  const RefereeFormPage page = LayoutRefereeForms({Singles()}, 1, kPage, Words());
  const int x0 = kPage.width / 2;
  const int c = kPage.charWidth;
  const FormText* home = FindText(page, "007 Ann Lee");
  const FormText* guest = FindText(page, "012 Bo Berg");
  const FormText* homeClub = FindText(page, "TSV Nord");
  // All three are checked at once, before any of them is dereferenced.
  ASSERT_TRUE(home && guest && homeClub);
  EXPECT_TRUE(home->bold);
  EXPECT_EQ(home->anchor, FormAnchor::Right);
  // The names face each other across the middle: the home name ends two characters left of it and
  // the guest name starts two characters right of it, whatever their length.
  EXPECT_EQ(home->x, x0 - 2 * c);
  EXPECT_EQ(guest->anchor, FormAnchor::Left);
  EXPECT_EQ(guest->x, x0 + 2 * c);
  EXPECT_FALSE(homeClub->bold);
  EXPECT_EQ(homeClub->y, home->y + page.pitches[0]);
  EXPECT_EQ(Count(page, "-"), 2);
}

// The number in front of the entry's name moves to the first player, without its zeros: "007 Ann
// Lee" turns A1 into "7 A1". A club is printed only in a row where it differs from the row above,
// so A2 shows none and A3 shows "SC Ost".
TEST(RefereeFormLayout, TeamsOfThreeShowClubsWhereTheyChangeAndStartNumbersWithoutZeros) {
  RefereeForm f = Singles();
  f.playersPerEntry = 3;
  f.homePlayers = {"A1", "A2", "A3"};
  f.homePlayerClubs = {"TSV Nord", "TSV Nord", "SC Ost"};
  f.guestName = "Team without number";
  f.guestPlayers = {"B1", "B2", "B3"};
  f.guestPlayerClubs = {"SC Süd", "SC Süd", "SC Süd"};
  const RefereeFormPage page = LayoutRefereeForms({f}, 1, kPage, Words());
  const FormText* first = FindText(page, "7 A1");
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->bold);
  EXPECT_NE(FindText(page, "B1"), nullptr);  // no start number, none shown
  EXPECT_NE(FindText(page, "A3"), nullptr);
  // Exactly one: the joined club text that the form still has from Singles must not be printed as
  // well.
  EXPECT_EQ(Count(page, "TSV Nord"), 1);
  EXPECT_EQ(Count(page, "SC Ost"), 1);
  EXPECT_EQ(Count(page, "SC Süd"), 1);
  const FormText* club = FindText(page, "SC Ost");
  EXPECT_EQ(club->x, static_cast<int>(kPage.width * 0.06));
  // A3 is the third row, two pitches below the first.
  EXPECT_EQ(club->y, first->y + 2 * page.pitches[0]);
  EXPECT_EQ(FindText(page, "SC Süd")->anchor, FormAnchor::Right);
  // The dash stands in the second row only.
  ASSERT_EQ(Count(page, "-"), 1);
  EXPECT_EQ(FindText(page, "-")->y, first->y + page.pitches[0]);
}

TEST(RefereeFormLayout, TallyBoxesForFewPointsBlankScoresOtherwise) {
  RefereeForm tally = Singles();
  tally.pointsPerSet = 11;
  tally.setsToWin = 2;
  const RefereeFormPage boxes = LayoutRefereeForms({tally}, 1, kPage, Words());
  ASSERT_EQ(boxes.boxes.size(), 4u);  // two rows of a home and a guest box
  const int x0 = kPage.width / 2;
  const int c = kPage.charWidth;
  // The box runs from 34 characters to 1 character from the middle, 33 in all, which gives each of
  // the eleven cells three.
  EXPECT_EQ(boxes.boxes[0].left, x0 - 34 * c);
  EXPECT_EQ(boxes.boxes[0].right, x0 - c);
  EXPECT_EQ(boxes.boxes[1].left, x0 + c);
  EXPECT_EQ(boxes.boxes[1].right, x0 + 34 * c);
  EXPECT_EQ(boxes.boxes[0].bottom - boxes.boxes[0].top, kPage.charHeight + 3);
  EXPECT_EQ(boxes.boxes[2].bottom - boxes.boxes[0].bottom, boxes.pitches[0]);
  // Eleven cells per box: ten walls inside each of the four boxes, and each number 1..11 once
  // per box.
  EXPECT_EQ(static_cast<int>(boxes.lines.size()), 4 * 10);
  EXPECT_EQ(Count(boxes, "1"), 4);
  EXPECT_EQ(Count(boxes, "11"), 4);
  EXPECT_EQ(Count(boxes, "12"), 0);

  // Values on both sides of 11 that get no boxes: 1 is too few, 21 and 99 are too many.
  for (const int points : {21, 99, 1}) {
    RefereeForm blank = Singles();
    blank.pointsPerSet = points;
    blank.setsToWin = 2;
    const RefereeFormPage page = LayoutRefereeForms({blank}, 1, kPage, Words());
    EXPECT_TRUE(page.boxes.empty());
    EXPECT_NE(FindText(page, "    :        :        :    "), nullptr) << points;
  }
}

TEST(RefereeFormLayout, LinePitchCountsTheLinesAFormUses) {
  const int F = kPage.height - static_cast<int>(kPage.height * 0.03);
  RefereeForm tally = Singles();
  tally.pointsPerSet = 11;
  tally.setsToWin = 3;
  RefereeForm team = Singles();
  team.playersPerEntry = 3;
  struct Case {
    RefereeForm form;
    bool lines;
    int divisor;
  };
  // The divisor adds one each for the referee and signature lines, the player rows, the score rows
  // and a fixed 7. Singles need two rows, for name and club, so 1 + 1 + 2 + 1 + 7 = 12. Tally
  // boxes take a row for each set to win, which gives 14 here, and a team of three takes three
  // player rows, which gives 13.
  for (const Case& c :
       {Case{Singles(), true, 1 + 1 + 2 + 1 + 7}, Case{Singles(), false, 2 + 1 + 7},
        Case{tally, true, 1 + 1 + 2 + 3 + 7}, Case{team, true, 1 + 1 + 3 + 1 + 7}}) {
    const RefereeFormPage page = LayoutRefereeForms({c.form}, 1, kPage, Words(c.lines, c.lines));
    EXPECT_EQ(page.pitches[0], F / c.divisor);
  }
  // Without referee and signature lines the winner's line is the last text.
  const RefereeFormPage page = LayoutRefereeForms({Singles()}, 1, kPage, Words(false, false));
  EXPECT_EQ(FindText(page, "Referee :"), nullptr);
  // rfind with position 0 can match only at the very start, so this tests for a prefix.
  EXPECT_EQ(page.texts.back().text.rfind("Winner", 0), 0u);
}

// Zero means that there is no number, so "000 Ann" is treated like a name without one.
TEST(RefereeFormLayout, StartNumberAtTheFrontOfAName) {
  EXPECT_EQ(LeadingStartNumber("007 Ann"), 7);
  EXPECT_EQ(LeadingStartNumber("120 Team"), 120);
  EXPECT_EQ(LeadingStartNumber("Ann"), 0);
  EXPECT_EQ(LeadingStartNumber("000 Ann"), 0);
  EXPECT_EQ(LeadingStartNumber(""), 0);
}

}  // namespace
}  // namespace zelta
