#include "views/grid_spiel.h"
#include "app/text_ids.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/plan.h"
#include "model/records.h"
#include "play/match_list_ops.h"
#include "systems/systems.h"
#include "test_support.h"

namespace zelta {
namespace {

using test::Context;
using Key = GridSpiel::Key;

constexpr std::uint32_t kYellow = 0xFFFFA4;

// A badminton tournament whose matches wait for the leader to start them on a court.
struct Tournament {
  explicit Tournament(int language = 0) : c(0, language) { c.app.SetCourtNumbering(2); }

  // A running discipline of n entries with players of their own (prefix1, prefix2, ...), plus
  // the given extra players as further entries.
  Diszi* Start(const std::string& name, int n, int system = kElimination, int setsToWin = 1,
               std::vector<Spieler*> extra = {}, int groups = 1) {
    Diszi* d = c.AddDiszi(name);
    d->system = system;
    d->setsToWin = setsToWin;
    d->pointsPerSet = 21;
    d->groupsOrRounds = groups;
    for (int i = 1; i <= n; ++i) {
      const std::string p = name + std::to_string(i);
      c.AddEntry(d, {c.AddPlayer(p, c.AddClub("Club " + p))});
    }
    for (Spieler* p : extra)
      c.AddEntry(d, {p});
    d->plan = MakePlan(*d, c.app);
    EXPECT_EQ(d->plan->Draw(), 1);
    d->status = kRunning;
    return d;
  }
  Spiel* M(Diszi* d, int r, int m) const {
    return d->plan->round(static_cast<std::size_t>(r))->match(static_cast<std::size_t>(m));
  }

  Context c;
};

TEST(GridSpiel, NothingToPlayGivesTheSingleMessageCell) {
  for (int language : {0, 1}) {
    Tournament t(language);
    Diszi* boarding = t.c.AddDiszi("Singles");
    GridSpiel list(t.c.doc);
    list.ShowDiszi(boarding, 0);
    EXPECT_EQ(list.sheet().rowCount(), 0);
    EXPECT_EQ(list.sheet().colCount(), 0);
    EXPECT_EQ(list.sheet().Text(0, 0), language == 0
                                           ? "No match is ready to play"
                                           : "Momentan kann kein Spiel durchgeführt werden");
    EXPECT_EQ(list.title(), (language == 0 ? "Games " : "Spiele ") + std::string("Singles"));
    EXPECT_FALSE(list.CanToggleRow0());
    list.ShowDiszi(nullptr, 0);  // every running discipline: there is none
    EXPECT_EQ(list.sheet().rowCount(), 0);
    EXPECT_EQ(list.title(),
              (language == 0 ? "Games " : "Spiele ") + t.c.app.AlleDisziplinen().name);
    list.RefreshMinutes();
    EXPECT_EQ(list.NextCell(0, 0, Key::Down), std::make_pair(0, 0));
  }
}

// A round-robin group of four with two sets to win; E1 and E2 meet on court 3.
TEST(GridSpiel, SectionsOfARunningGroup) {
  Tournament t;
  Diszi* d = t.Start("E", 4, kRoundRobin, 2);
  GridSpiel list(t.c.doc);
  list.ShowDiszi(d, 0);
  ASSERT_EQ(list.readyCount(), 6);
  Spiel* first = nullptr;
  for (int row = 2; row <= 7; ++row) {
    Spiel* m = list.MatchAt(row);
    if (m->home->name == "E1" || m->guest->name == "E1")
      if (m->home->name == "E2" || m->guest->name == "E2") first = m;
  }
  ASSERT_NE(first, nullptr);
  t.c.clock.now += 600;
  int row = 2;
  while (list.MatchAt(row) != first)
    ++row;
  ASSERT_EQ(list.StoreCell(row, GridSpiel::courtCol, "3"), std::nullopt);
  ASSERT_EQ(first->court, 3);

  // One running, one ready (E3 against E4), four blocked: rows 0..8, columns up to the
  // discipline column (three set columns, time 7, discipline 8).
  const Sheet& s = list.sheet();
  EXPECT_EQ(s.rowCount(), 8);
  EXPECT_EQ(s.colCount(), 8);
  EXPECT_EQ(list.timeCol(), 7);
  EXPECT_EQ(list.disziCol(), 8);
  EXPECT_TRUE(list.disziColShown());
  EXPECT_EQ(list.title(), "Games E");

  const std::vector<std::string> header = {"Running", "",  "",     "",          "1",
                                           "2",       "3", "Time", "Discipline"};
  for (int c = 0; c <= 8; ++c)
    EXPECT_EQ(s.Text(0, c), header[c]) << c;
  EXPECT_EQ(*s.CoveringRange(0, 2), (CellRange{0, 0, 0, 3}));

  // The running row.
  EXPECT_EQ(s.Text(1, 0), "1");
  EXPECT_EQ(s.Text(1, 1), "3");
  EXPECT_TRUE(s.At(1, 1).readOnly);
  EXPECT_EQ(s.At(1, 1).background, 0xFFFFFFu);
  EXPECT_EQ(s.ItemAt(1, 1), RecordRef(first));
  EXPECT_EQ(s.Text(1, 2), first->home->name);
  EXPECT_TRUE(s.At(1, 2).bold);
  EXPECT_TRUE(s.At(1, 3).bold);
  for (int c = 4; c <= 6; ++c) {
    const Cell& set = s.At(1, c);
    EXPECT_EQ(set.control.kind, CellControl::Kind::Masked);
    EXPECT_EQ(set.control.number, 11);
    EXPECT_EQ(set.control.mask, "##:##");
    EXPECT_EQ(set.background, kYellow);
    EXPECT_EQ(set.record, RecordRef(first));
    EXPECT_EQ(set.text, "");
  }
  EXPECT_EQ(s.Text(1, 7), "0");
  EXPECT_EQ(s.Text(1, 8), "E");  // a single group is not numbered

  // The ready section.
  EXPECT_EQ(list.readyHeaderRow(), 2);
  EXPECT_EQ(s.Text(2, 0), "Ready");
  EXPECT_EQ(*s.CoveringRange(2, 3), (CellRange{2, 0, 2, 3}));
  EXPECT_EQ(s.Text(2, 7), "Time");
  EXPECT_EQ(s.Text(2, 8), "Discipline");
  Spiel* ready = list.MatchAt(3);
  EXPECT_EQ(ready->home->name + ready->guest->name == "E3E4" ||
                ready->home->name + ready->guest->name == "E4E3",
            true);
  EXPECT_EQ(s.Text(3, 0), "1");
  const Cell& court = s.At(3, 1);
  EXPECT_EQ(court.control.kind, CellControl::Kind::Masked);
  EXPECT_EQ(court.control.number, 10);
  EXPECT_EQ(court.control.mask, "#");
  EXPECT_EQ(court.background, kYellow);
  EXPECT_EQ(court.record, RecordRef(ready));
  EXPECT_EQ(s.At(3, 4).control.kind, CellControl::Kind::None);
  EXPECT_EQ(s.Text(3, 7), "10");  // nobody has played yet: minutes since the draw's stamp

  // The blocked section: numbered, names only.
  EXPECT_EQ(list.blockedHeaderRow(), 4);
  EXPECT_EQ(s.Text(4, 0), "Blocked");
  EXPECT_EQ(s.Text(4, 7), "");
  EXPECT_EQ(s.Text(4, 8), "Discipline");
  for (int r = 5; r <= 8; ++r) {
    EXPECT_EQ(s.Text(r, 0), std::to_string(r - 4));
    EXPECT_EQ(s.At(r, 1).control.kind, CellControl::Kind::None);
    EXPECT_TRUE(s.ItemAt(r, 1).empty());
    EXPECT_EQ(s.Text(r, 7), "");
    EXPECT_FALSE(s.Text(r, 2).empty());
  }
  EXPECT_TRUE(list.CanToggleColumn(8));
}

TEST(GridSpiel, GroupsAreNamedInTheDisciplineColumn) {
  Tournament t;
  Diszi* d = t.Start("RR", 6, kRoundRobin, 1, {}, 2);
  GridSpiel list(t.c.doc);
  list.ShowDiszi(d, 0);
  ASSERT_GT(list.readyCount(), 0);
  for (int row = list.readyHeaderRow() + 1; row < list.blockedHeaderRow(); ++row) {
    const Spiel* m = list.MatchAt(row);
    EXPECT_EQ(list.sheet().Text(row, list.disziCol()),
              "RR (" + std::to_string(d->plan->GroupNumber(m)) + ")");
  }
  EXPECT_EQ(list.sheet().Text(list.readyHeaderRow() + 1, list.disziCol()), "RR (1)");
  EXPECT_EQ(list.sheet().Text(list.blockedHeaderRow() - 1, list.disziCol()), "RR (2)");

  // An elimination discipline shown alone has no discipline column; with no match running
  // there are no set columns.
  Diszi* ko = t.Start("KO", 4);
  list.ShowDiszi(ko, 0);
  EXPECT_FALSE(list.disziColShown());
  EXPECT_EQ(list.timeCol(), 4);
  EXPECT_EQ(list.sheet().colCount(), 4);
  EXPECT_EQ(list.sheet().Text(0, 4), "Time");
}

TEST(GridSpiel, WithoutCourtNumbersPlayableMatchesRunAtOnce) {
  Tournament t;
  t.c.app.SetCourtNumbering(0);
  Diszi* d = t.Start("E", 4);
  GridSpiel list(t.c.doc);
  list.ShowDiszi(d, 0);
  EXPECT_EQ(list.runningCount(), 2);
  EXPECT_EQ(list.readyCount(), 0);
  EXPECT_EQ(list.blockedCount(), 0);
  for (int row : {1, 2}) {
    EXPECT_EQ(list.sheet().Text(row, GridSpiel::courtCol), "");
    EXPECT_EQ(list.sheet().At(row, 4).control.number, 11);
  }
  EXPECT_EQ(list.sheet().rowCount(), 4);  // two running rows, two section headers
}

// A player of a match running on a court is busy elsewhere; one running without a court is not.
TEST(GridSpiel, MatchesOfBusyPlayersAreBlocked) {
  for (int courtOfA : {3, 0}) {
    SCOPED_TRACE(courtOfA);
    Tournament t;
    Diszi* a = t.Start("A", 2);
    Spiel* running = t.M(a, 0, 0);
    Spieler* p = running->home->players()[0];
    Diszi* b = t.Start("B", 1, kElimination, 1, {p});
    if (courtOfA == 0) a->firstCourt = a->lastCourt = 0;

    GridSpiel listA(t.c.doc);
    listA.ShowDiszi(a, 0);
    ASSERT_EQ(listA.StoreCell(2, 1, courtOfA ? "3" : ""), std::nullopt);
    ASSERT_EQ(running->state, kMatchRunning);

    GridSpiel listB(t.c.doc);
    listB.ShowDiszi(b, 0);
    if (courtOfA == 0) {
      EXPECT_EQ(listB.readyCount(), 1);
      continue;
    }
    EXPECT_EQ(listB.readyCount(), 0);
    ASSERT_EQ(listB.blockedCount(), 1);
    // Header rows of empty sections stay: Ready in row 1, Blocked in row 2.
    EXPECT_EQ(listB.sheet().rowCount(), 3);
    EXPECT_EQ(listB.readyHeaderRow(), 1);
    EXPECT_EQ(listB.blockedHeaderRow(), 2);
    EXPECT_EQ(listB.MatchAt(3), t.M(b, 0, 0));

    // Taken off its court, the other match lets this one move to ready on the next fill.
    listA.SetCurrentCell(1, 4);
    ASSERT_TRUE(listA.CanDeleteItem());
    listA.DeleteItem();
    EXPECT_EQ(running->state, kWaiting);
    EXPECT_EQ(listA.currentRow(), 1);  // now the Ready header
    listB.Refill();
    EXPECT_EQ(listB.readyCount(), 1);
    EXPECT_EQ(listB.blockedCount(), 0);
  }
}

TEST(GridSpiel, OnlyRunningMatchesCanBeTakenOffTheirCourt) {
  Tournament t;
  Diszi* d = t.Start("E", 4);
  GridSpiel list(t.c.doc);
  list.ShowDiszi(d, 0);
  list.SetCurrentCell(2, 1);  // a ready court cell
  EXPECT_FALSE(list.CanDeleteItem());
  list.DeleteItem();
  EXPECT_TRUE(t.c.prompter.messages.empty());
  list.SetCurrentCell(2, 2);  // a name cell carries nothing
  EXPECT_FALSE(list.CanDeleteItem());
  ASSERT_EQ(list.StoreCell(2, 1, "1"), std::nullopt);
  list.SetCurrentCell(1, 1);
  EXPECT_EQ(list.runningCount(), 1);
  EXPECT_EQ(list.currentRow(), 1);
  EXPECT_EQ(list.currentCol(), 1);
  EXPECT_EQ(list.SelectedItem().kind(), RecordRef::Kind::Match);
  EXPECT_TRUE(list.CanDeleteItem());
}

TEST(GridSpiel, AllDisciplinesListEachKnockoutUpToItsFirstRoundWithPlay) {
  Tournament t;
  Diszi* ko = t.Start("KO", 8);
  Diszi* other = t.Start("Other", 2, kElimination, 3);
  // The first two matches of KO decided: its second round has a ready match.
  for (int m : {0, 1}) {
    Spiel* match = t.M(ko, 0, m);
    match->sets[0][0] = 21;
    ko->plan->MatchFinished(match);
  }
  ASSERT_TRUE(t.M(ko, 1, 0)->IsReady());

  GridSpiel one(t.c.doc);
  one.ShowDiszi(ko, 0);
  EXPECT_EQ(one.readyCount(), 3);

  GridSpiel all(t.c.doc);
  all.ShowDiszi(&t.c.app.AlleDisziplinen(), 0);
  EXPECT_EQ(all.readyCount(), 3);  // KO's two open first-round matches and Other's final
  for (int row = all.readyHeaderRow() + 1; row < all.blockedHeaderRow(); ++row)
    EXPECT_NE(all.MatchAt(row), t.M(ko, 1, 0));
  EXPECT_TRUE(all.disziColShown());

  // Matches of both running: a list of mixed sets to win.
  ASSERT_EQ(all.StoreCell(all.readyHeaderRow() + 1, 1, "1"), std::nullopt);
  int otherRow = all.readyHeaderRow() + 1;
  while (all.MatchAt(otherRow) != t.M(other, 0, 0))
    ++otherRow;
  ASSERT_EQ(all.StoreCell(otherRow, 1, "2"), std::nullopt);
  ASSERT_EQ(all.runningCount(), 2);
  EXPECT_EQ(all.timeCol(), 9);  // five set columns
  EXPECT_EQ(all.sheet().Text(0, 8), "5");
  for (int row : {1, 2}) {
    const Diszi* d = all.MatchAt(row)->MatchDiscipline();
    const int cells = d == other ? 5 : 1;
    EXPECT_EQ(all.sheet().Text(row, all.disziCol()), d->name);
    for (int c = 4; c <= 8; ++c)
      EXPECT_EQ(all.sheet().At(row, c).control.number, c - 4 < cells ? 11 : 0) << row << c;
  }
  // null shows the same as the pseudo-record.
  GridSpiel byNull(t.c.doc);
  byNull.ShowDiszi(nullptr, 0);
  EXPECT_EQ(ExportText(byNull.sheet()), ExportText(all.sheet()));
}

TEST(GridSpiel, AStartedMatchMovesTheCursorToTheMatchThatFollowed) {
  Tournament t;
  Diszi* d = t.Start("E", 8);
  GridSpiel list(t.c.doc);
  list.ShowDiszi(d, 0);
  ASSERT_EQ(list.readyCount(), 4);  // rows 2..5 after the Ready header in row 1
  Spiel* second = list.MatchAt(3);
  ASSERT_EQ(list.StoreCell(2, 1, "1"), std::nullopt);
  EXPECT_EQ(list.runningCount(), 1);
  EXPECT_EQ(list.MatchAt(3), second);
  EXPECT_EQ(list.currentRow(), 3);
  EXPECT_EQ(list.currentCol(), 1);

  // The last ready match started: no match follows, the cursor goes to the last ready row.
  ASSERT_EQ(list.StoreCell(5, 1, "2"), std::nullopt);
  EXPECT_EQ(list.runningCount(), 2);
  EXPECT_EQ(list.currentRow(), 5);
  EXPECT_EQ(list.currentCol(), 1);

  // A court outside the discipline's range is refused and nothing changes.
  d->firstCourt = 3;
  d->lastCourt = 5;
  list.Refill();
  Spiel* waiting = list.MatchAt(4);
  EXPECT_EQ(list.StoreCell(4, 1, "2"), Refuse(kMsgNumberBetween, {"3", "5"}));
  EXPECT_EQ(waiting->state, kWaiting);
  EXPECT_EQ(list.runningCount(), 2);
  // Cells without a court or result control take nothing.
  EXPECT_EQ(list.StoreCell(4, 2, "x"), Refuse(kMsgCellReadOnly));
  EXPECT_EQ(list.StoreCell(99, 1, "3"), Refuse(kMsgCellReadOnly));

  // Both remaining started: with nothing ready the cursor goes to the last running row.
  ASSERT_EQ(list.StoreCell(4, 1, "3"), std::nullopt);
  ASSERT_EQ(list.StoreCell(5, 1, "4"), std::nullopt);
  EXPECT_EQ(list.readyCount(), 0);
  EXPECT_EQ(list.currentRow(), 4);
  EXPECT_EQ(list.currentCol(), 1);
}

TEST(GridSpiel, TheDecidingSetFinishesTheMatchAndTheCursorFollows) {
  Tournament t;
  Diszi* d = t.Start("E", 4, kElimination, 2);
  GridSpiel list(t.c.doc);
  list.ShowDiszi(d, 0);
  ASSERT_EQ(list.StoreCell(2, 1, "1"), std::nullopt);
  ASSERT_EQ(list.StoreCell(3, 1, "2"), std::nullopt);
  ASSERT_EQ(list.runningCount(), 2);
  Spiel* first = list.MatchAt(1);
  Spiel* second = list.MatchAt(2);

  // Refused sets change nothing.
  EXPECT_EQ(list.StoreCell(1, 4, "21:21"), Refuse(kMsgNoRemis));
  EXPECT_EQ(list.StoreCell(1, 4, "ab"), Refuse(kMsgIllegalResult));
  EXPECT_EQ(first->sets[0][0], 0);

  // A set that does not decide stays in its cell, also after a refill.
  ASSERT_EQ(list.StoreCell(1, 4, "21:15"), std::nullopt);
  EXPECT_EQ(first->state, kMatchRunning);
  EXPECT_EQ(list.sheet().Text(1, 4), "21:15");
  list.Refill();
  EXPECT_EQ(list.sheet().Text(1, 4), "21:15");

  GridSpiel stale(t.c.doc);  // filled while the first match runs
  stale.ShowDiszi(d, 0);

  // The deciding set: the match that followed is now in row 1.
  ASSERT_EQ(list.StoreCell(1, 5, "21:10"), std::nullopt);
  EXPECT_EQ(first->state, kMatchFinished);
  EXPECT_EQ(list.runningCount(), 1);
  EXPECT_EQ(list.MatchAt(1), second);
  EXPECT_EQ(list.currentRow(), 1);
  EXPECT_EQ(list.currentCol(), 4);

  // The last running match decided: nothing runs, the cursor goes to row 2.
  ASSERT_EQ(list.StoreCell(1, 4, "10:21"), std::nullopt);
  ASSERT_EQ(list.StoreCell(1, 5, "10:21"), std::nullopt);
  EXPECT_EQ(second->state, kMatchFinished);
  EXPECT_EQ(list.runningCount(), 0);
  EXPECT_EQ(list.readyCount(), 1);  // the final
  EXPECT_EQ(list.currentRow(), 2);
  EXPECT_EQ(list.currentCol(), 4);

  // A list not filled again since does not change a finished result.
  EXPECT_EQ(stale.StoreCell(1, 5, "10:21"), Refuse(kMsgOnlyRunningResults));
  EXPECT_EQ(first->sets[1][0], 21);
  EXPECT_EQ(first->state, kMatchFinished);
}

TEST(GridSpiel, MinutesOfRunningAndReadyRows) {
  Tournament t;
  Diszi* d = t.Start("E", 4, kRoundRobin);
  GridSpiel list(t.c.doc);
  list.ShowDiszi(d, 0);
  const std::int64_t drawn = t.c.clock.now;
  ASSERT_EQ(list.StoreCell(2, 1, "1"), std::nullopt);
  // One running, one ready, four blocked.
  ASSERT_EQ(list.readyCount(), 1);
  ASSERT_EQ(list.blockedCount(), 4);
  Spiel* m = list.MatchAt(3);
  // The later of the two sides' last ends counts.
  m->home->players()[0]->lastEnd = drawn - 600;
  m->guest->players()[0]->lastEnd = drawn - 300;
  t.c.clock.now = drawn + 150;
  list.RefreshMinutes();
  EXPECT_EQ(list.sheet().Text(1, list.timeCol()), "2");
  EXPECT_EQ(list.sheet().Text(3, list.timeCol()), "7");
  for (int row = 5; row <= 8; ++row)
    EXPECT_EQ(list.sheet().Text(row, list.timeCol()), "");
  EXPECT_EQ(list.sheet().Text(4, list.timeCol()), "");  // the Blocked header has no Time
}

// The minute's refresh reads only matches the plans still list: a list that changed since the
// fill is filled anew, keeping the current row.
TEST(GridSpiel, MinutesOfAListThatChangedSinceTheFillFillItAnew) {
  Tournament t;
  Diszi* d = t.Start("E", 4, kRoundRobin);
  GridSpiel list(t.c.doc);
  list.ShowDiszi(d, 0);
  ASSERT_EQ(list.StoreCell(2, 1, "1"), std::nullopt);
  ASSERT_EQ(list.runningCount(), 1);
  Spiel* running = list.MatchAt(1);
  list.SetCurrentCell(3, 1);
  ASSERT_EQ(TakeOffCourt(t.c.doc, *running), std::nullopt);
  list.RefreshMinutes();
  EXPECT_EQ(list.runningCount(), 0);
  EXPECT_GT(list.readyCount(), 1);
  EXPECT_EQ(list.currentRow(), 3);
}

TEST(GridSpiel, UpAndDownSkipTheReadyHeader) {
  Tournament t;
  Diszi* d = t.Start("E", 8, kElimination, 2);
  GridSpiel list(t.c.doc);
  list.ShowDiszi(d, 0);
  ASSERT_EQ(list.StoreCell(2, 1, "1"), std::nullopt);
  ASSERT_EQ(list.StoreCell(3, 1, "2"), std::nullopt);
  // Rows: 1, 2 running; 3 Ready; 4, 5 ready; 6 Blocked.
  ASSERT_EQ(list.readyHeaderRow(), 3);
  ASSERT_EQ(list.sheet().rowCount(), 6);
  const struct {
    int row, col;
    Key key;
    std::pair<int, int> to;
  } cases[] = {
      {1, 1, Key::Down, {2, 4}}, {2, 4, Key::Down, {4, 1}}, {4, 1, Key::Up, {2, 4}},
      {5, 1, Key::Down, {6, 1}}, {1, 5, Key::Up, {1, 5}},   {6, 1, Key::Down, {6, 1}},
      {4, 1, Key::Down, {5, 1}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(list.NextCell(c.row, c.col, c.key), c.to) << c.row << "," << c.col;
}

TEST(GridSpiel, MasksFollowTheDisciplinesSettings) {
  Tournament t;
  Diszi* d = t.Start("E", 2);
  d->pointsPerSet = 9;
  d->lastCourt = 12;
  GridSpiel list(t.c.doc);
  list.ShowDiszi(d, 0);
  EXPECT_EQ(list.sheet().At(2, 1).control.mask, "##");
  d->lastCourt = 100;
  list.Refill();
  EXPECT_EQ(list.sheet().At(2, 1).control.mask, "###");
  ASSERT_EQ(list.StoreCell(2, 1, "100"), std::nullopt);
  EXPECT_EQ(list.sheet().At(1, 4).control.mask, "#:#");
  EXPECT_EQ(list.sheet().Text(1, 1), "100");
}

}  // namespace
}  // namespace zelta
