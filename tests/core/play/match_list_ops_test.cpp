#include "play/match_list_ops.h"
#include "app/text_ids.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/plan.h"
#include "model/records.h"
#include "systems/systems.h"
#include "test_support.h"

namespace zelta {
namespace {

using test::Context;

// A running complete-elimination discipline of four seeded entries E1..E4 whose matches wait
// for the tournament leader to start them: both matches of round 0 are ready.
struct Field {
  Field() {
    c.app.SetCourtNumbering(2);
    d = c.AddDiszi("Singles");
    d->system = kElimination;
    d->koMode = 2;
    d->firstCourt = 3;
    d->lastCourt = 5;
    for (int i = 1; i <= 4; ++i) {
      const std::string name = "E" + std::to_string(i);
      Spieler* p = c.AddPlayer(name, c.AddClub("Club " + name));
      players.push_back(p);
      c.AddEntry(d, {p})->seed = i;
    }
    d->plan = MakePlan(*d, c.app);
    EXPECT_EQ(d->plan->Draw(), 1);
    d->status = kRunning;
    c.doc.SetModified(false);
  }
  Spiel& M(int r, int m) const {
    return *d->plan->round(static_cast<std::size_t>(r))->match(static_cast<std::size_t>(m));
  }

  Context c;
  Diszi* d = nullptr;
  std::vector<Spieler*> players;
};

TEST(TypeCourt, TheCourtRangeAndTheMaskDecide) {
  const struct {
    int first, last;
    const char* text;
    Check expected;
    int court;  // when started
  } cases[] = {
      {3, 5, "4", std::nullopt, 4},
      {3, 12, " 7", std::nullopt, 7},
      {3, 5, "2", Refuse(kMsgNumberBetween, {"3", "5"}), 0},
      {3, 5, "6", Refuse(kMsgNumberBetween, {"3", "5"}), 0},
      {3, 5, "", Refuse(kMsgNumberBetween, {"3", "5"}), 0},
      {3, 5, "12", Refuse(kMsgTooManyDigits, {"1"}), 0},
      {3, 5, "x", Refuse(kMsgTooManyDigits, {"1"}), 0},
      {3, 12, "12", std::nullopt, 12},
      {3, 12, "123", Refuse(kMsgTooManyDigits, {"2"}), 0},
      {1, 150, "150", std::nullopt, 150},
      // A discipline without a court range takes any number, none included.
      {0, 0, "", std::nullopt, 0},
      {0, 0, "7", std::nullopt, 7},
  };
  for (const auto& tc : cases) {
    SCOPED_TRACE(std::to_string(tc.first) + ".." + std::to_string(tc.last) + " \"" + tc.text +
                 "\"");
    Field f;
    f.d->firstCourt = tc.first;
    f.d->lastCourt = tc.last;
    f.c.clock.now = 1765000600;
    Spiel& m = f.M(0, 0);
    EXPECT_EQ(TypeCourt(f.c.doc, m, tc.text), tc.expected);
    if (tc.expected) {
      EXPECT_EQ(m.state, kWaiting);
      EXPECT_EQ(m.startTime, 0);
      EXPECT_FALSE(f.c.doc.modified);
      continue;
    }
    EXPECT_EQ(m.state, kMatchRunning);
    EXPECT_EQ(m.court, tc.court);
    EXPECT_EQ(m.startTime, 1765000600);
    // Players on a court are busy; without a court they stay free.
    EXPECT_EQ(m.home->players()[0]->free, tc.court > 0 ? 0 : 1);
    EXPECT_EQ(m.guest->players()[0]->free, tc.court > 0 ? 0 : 1);
    EXPECT_TRUE(f.c.doc.modified);
  }
}

TEST(TypeCourt, OnlyAReadyMatchHasACourtCell) {
  Field f;
  // Round 1 has no sides yet.
  EXPECT_FALSE(HasCourtCell(f.M(1, 0)));
  EXPECT_EQ(TypeCourt(f.c.doc, f.M(1, 0), "3"), Refuse(kMsgNotReady));

  // E3 plays in one of the two first matches.
  const bool e3First =
      f.M(0, 0).home->players()[0] == f.players[2] || f.M(0, 0).guest->players()[0] == f.players[2];
  Spiel& withE3 = f.M(0, e3First ? 0 : 1);
  Spiel& withoutE3 = f.M(0, e3First ? 1 : 0);

  ASSERT_EQ(TypeCourt(f.c.doc, withoutE3, "3"), std::nullopt);
  // A running match cannot be started again.
  EXPECT_EQ(TypeCourt(f.c.doc, withoutE3, "4"), Refuse(kMsgNotReady));
  EXPECT_EQ(withoutE3.court, 3);

  // E3 is on a court in another discipline: the match with E3 is blocked.
  Diszi* other = f.c.AddDiszi("Other");
  other->system = kElimination;
  other->koMode = 2;
  f.c.AddEntry(other, {f.players[2]});
  f.c.AddEntry(other, {f.c.AddPlayer("X", f.c.AddClub("Club X"))});
  other->plan = MakePlan(*other, f.c.app);
  ASSERT_EQ(other->plan->Draw(), 1);
  other->status = kRunning;
  Spiel& busy = *other->plan->round(0)->match(0);
  ASSERT_EQ(TypeCourt(f.c.doc, busy, "1"), std::nullopt);
  EXPECT_FALSE(HasCourtCell(withE3));
  EXPECT_EQ(TypeCourt(f.c.doc, withE3, "4"), Refuse(kMsgNotReady));

  // Taken off its court, the other match frees E3 and the match is ready again.
  ASSERT_EQ(TakeOffCourt(f.c.doc, busy), std::nullopt);
  EXPECT_TRUE(HasCourtCell(withE3));
  EXPECT_EQ(TypeCourt(f.c.doc, withE3, "4"), std::nullopt);

  // A finished discipline has no match list.
  Field g;
  g.d->status = kFinished;
  EXPECT_EQ(TypeCourt(g.c.doc, g.M(0, 0), "3"), Refuse(kMsgNotReady));
}

TEST(TypeCourt, RefereeFormOnlyWhenPrintedAtTheStartOfEachMatch) {
  for (int setting : {0, 1, 2}) {
    SCOPED_TRACE(setting);
    Field f;
    f.c.app.SetRefereeForms(setting);
    f.c.app.SetFormsPerPage(3);
    ASSERT_EQ(TypeCourt(f.c.doc, f.M(0, 0), "3"), std::nullopt);
    ASSERT_EQ(f.c.app.formSpool().pendingCount(), setting == 2 ? 1 : 0);
    if (setting == 2) {
      EXPECT_EQ(f.c.app.formSpool().pending()[0].court, 3);
      EXPECT_EQ(f.c.app.formSpool().pending()[0].homeName, f.M(0, 0).home->name);
    }
    // A refused court adds no form.
    EXPECT_EQ(TypeCourt(f.c.doc, f.M(0, 1), "9"), Refuse(kMsgNumberBetween, {"3", "5"}));
    EXPECT_EQ(f.c.app.formSpool().pendingCount(), setting == 2 ? 1 : 0);
  }
}

TEST(TakeOffCourt, ARunningMatchWaitsAgainWithItsPlayersFree) {
  Field f;
  Spiel& m = f.M(0, 0);
  EXPECT_EQ(TakeOffCourt(f.c.doc, m), Refuse(kMsgNotRunning));
  EXPECT_FALSE(f.c.doc.modified);

  ASSERT_EQ(TypeCourt(f.c.doc, m, "5"), std::nullopt);
  m.sets[0][0] = 11;  // a set typed so far stays
  f.c.doc.SetModified(false);
  ASSERT_EQ(TakeOffCourt(f.c.doc, m), std::nullopt);
  EXPECT_EQ(m.state, kWaiting);
  EXPECT_EQ(m.court, 0);
  EXPECT_EQ(m.startTime, 0);
  EXPECT_EQ(m.sets[0][0], 11);
  EXPECT_EQ(m.home->players()[0]->free, 1);
  EXPECT_EQ(m.guest->players()[0]->free, 1);
  EXPECT_TRUE(f.c.doc.modified);
  EXPECT_TRUE(HasCourtCell(m));

  // A finished match is not on a court either.
  m.StartStop(3, f.c.clock.Now());
  m.sets[0][0] = 21;
  f.d->plan->MatchFinished(&m);
  ASSERT_EQ(m.state, kMatchFinished);
  EXPECT_EQ(TakeOffCourt(f.c.doc, m), Refuse(kMsgNotRunning));
  EXPECT_EQ(m.state, kMatchFinished);
}

}  // namespace
}  // namespace zelta
