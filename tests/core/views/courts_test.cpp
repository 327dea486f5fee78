/*
 * Tests how a court typed into a match's cell is stored and how the court status sheet counts the
 * running matches. The helper draws an elimination plan and sets it running; the tests then put
 * matches on courts through StoreCourtCell, which also starts them. The sheet is built from the
 * document afterwards, so it shows the state at that moment.
 */
#include "views/courts.h"
#include "app/text_ids.h"

#include <gtest/gtest.h>

#include <string>

#include "model/plan.h"
#include "model/records.h"
#include "systems/systems.h"
#include "test_support.h"

namespace zelta {
namespace {

using test::Context;

// A running elimination discipline of n entries whose matches wait to be started.
Diszi* StartKo(Context& c, const std::string& name, int n) {
  Diszi* d = c.AddDiszi(name);
  d->system = kElimination;
  for (int i = 1; i <= n; ++i) {
    // Each player gets a name and club of their own, such as A1 in Club A1.
    const std::string p = name + std::to_string(i);
    c.AddEntry(d, {c.AddPlayer(p, c.AddClub("Club " + p))});
  }
  d->plan = MakePlan(*d, c.app);
  // ASSERT_EQ needs a function returning void, so a failed draw is only recorded here and the
  // helper goes on.
  EXPECT_EQ(d->plan->Draw(), 1);
  d->status = kRunning;
  return d;
}

TEST(CourtStatus, CountsRunningMatchesOfRunningDisciplinesPerCourt) {
  Context c;
  c.app.SetCourtNumbering(2);
  c.app.SetCourtCount(4);
  Diszi* a = StartKo(c, "A", 8);
  Diszi* b = StartKo(c, "B", 2);
  Diszi* finished = StartKo(c, "F", 2);
  a->firstCourt = a->lastCourt = 0;  // any court
  b->firstCourt = b->lastCourt = 0;
  finished->firstCourt = finished->lastCourt = 0;
  // ASSERT_EQ leaves only this lambda: after a refused court the test itself continues.
  auto start = [&](Diszi* d, int m, const char* court) {
    Spiel* match = d->plan->round(0)->match(static_cast<std::size_t>(m));
    ASSERT_EQ(StoreCourtCell(c.doc, RecordRef(match), court), std::nullopt);
  };
  start(a, 0, "2");
  start(b, 0, "2");  // two matches on court 2
  start(a, 1, "4");
  start(a, 2, "");   // no court
  start(a, 3, "7");  // beyond the courts: not counted
  start(finished, 0, "1");
  finished->status = kFinished;  // its running match no longer counts

  const Sheet s = CourtStatusSheet(c.doc);
  EXPECT_EQ(s.rowCount(), 4);
  EXPECT_EQ(s.colCount(), 1);
  EXPECT_EQ(s.title, "Court State");
  EXPECT_EQ(s.Text(0, 0), "Court");
  EXPECT_EQ(s.Text(0, 1), "State");
  // Index 0 is a filler, so that index i is both the sheet row and the court. Court 2 holds the
  // first matches of A and B, court 4 one match of A.
  const char* expected[] = {"", "", "2 x Busy", "", "Busy"};
  const std::uint32_t colours[] = {0, 0xFFFFFF, 0xFFA400, 0xFFFFFF, 0xFFFFA4};
  for (int i = 1; i <= 4; ++i) {
    EXPECT_EQ(s.Text(i, 0), std::to_string(i));
    EXPECT_EQ(s.At(i, 0).align, Align::Right);
    EXPECT_EQ(s.At(i, 1).align, Align::Center);
    EXPECT_EQ(s.Text(i, 1), expected[i]) << i;
    EXPECT_EQ(s.At(i, 1).background, colours[i]) << i;
    EXPECT_TRUE(s.At(i, 1).readOnly);
  }
}

TEST(CourtStatus, NoCourtsAndTheSportsWordForAPlace) {
  const struct {
    int sport, language;
    const char* corner;
  } cases[] = {{2, 0, "Playground"}, {2, 1, "Sportplatz"}, {1, 0, "Board"}, {1, 1, "Gerät"}};
  for (const auto& tc : cases) {
    Context c(tc.sport, tc.language);
    c.app.SetCourtCount(0);
    const Sheet s = CourtStatusSheet(c.doc);
    // Without courts only the heading row 0 is left, and rowCount does not count it.
    EXPECT_EQ(s.rowCount(), 0);
    EXPECT_EQ(s.Text(0, 0), tc.corner);
    EXPECT_EQ(s.title, std::string(tc.corner) + " " + (tc.language ? "Status" : "State"));
  }
}

TEST(CourtCell, TheDisciplinesRangeDecides) {
  Context c;
  c.app.SetCourtNumbering(2);
  Diszi* d = StartKo(c, "A", 4);
  d->firstCourt = 3;
  d->lastCourt = 5;
  Spiel* m = d->plan->round(0)->match(0);
  // 2 and 6 lie just outside the range 3 to 5. The empty text, accepted above where both limits
  // are 0, is refused here.
  for (const char* text : {"2", "6", ""})
    EXPECT_EQ(StoreCourtCell(c.doc, RecordRef(m), text), Refuse(kMsgNumberBetween, {"3", "5"}))
        << text;
  // A refused text must leave the match waiting.
  EXPECT_EQ(m->state, kWaiting);
  EXPECT_EQ(StoreCourtCell(c.doc, RecordRef(m), "4"), std::nullopt);
  EXPECT_EQ(m->state, kMatchRunning);
  EXPECT_EQ(m->court, 4);
  // A cell without a match takes the text and stores nothing.
  EXPECT_EQ(StoreCourtCell(c.doc, RecordRef(), "9"), std::nullopt);
  // This match belongs to no plan, so 9 is accepted but must not start it.
  Spiel loose;
  EXPECT_EQ(StoreCourtCell(c.doc, RecordRef(&loose), "9"), std::nullopt);
  EXPECT_EQ(loose.state, kWaiting);
}

}  // namespace
}  // namespace zelta
