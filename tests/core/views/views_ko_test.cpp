#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "app/text_ids.h"
#include "model/plan.h"
#include "model/records.h"
#include "play/results.h"
#include "sport/sport.h"
#include "systems/discipline_start.h"
#include "systems/plan_ko.h"
#include "test_support.h"
#include "views/bracket_lines.h"
#include "views/grid_ko.h"
#include "views/grid_seed_table.h"

namespace zelta {

namespace {

using test::BracketLines;
using test::CellPos;
using test::Context;

constexpr int kBadminton = 0;

// An elimination discipline of `koMode` without court numbers (matches start at once). Entry
// Si has seed i, which fixes the draw; each player has a club of its own unless `oneClub`.
struct Field {
  explicit Field(int koMode, int sport = kBadminton) : c(sport) {
    c.app.SetCourtNumbering(0);
    c.random.Seed(4711);
    d = c.AddDiszi("Singles");
    d->system = kElimination;
    d->koMode = koMode;
    d->setsToWin = 1;
    d->pointsPerSet = kPointsUnlimited;
  }

  void Enter(int count, bool oneClub = false) {
    Verein* shared = oneClub ? c.AddClub("TV Nord") : nullptr;
    for (int i = 1; i <= count; ++i) {
      const std::string name = "S" + std::to_string(i);
      Meldung* e = c.AddEntry(d, {c.AddPlayer(name, shared ? shared : c.AddClub("Club " + name))});
      e->seed = i;
      entries.push_back(e);
    }
  }
  void Start() {
    ASSERT_EQ(PrepareStart(c.doc, *d, nullptr), std::nullopt);
    ASSERT_EQ(StartDraw(c.doc, *d), std::nullopt);
  }
  PlanKo& plan() const { return static_cast<PlanKo&>(*d->plan); }
  Spiel* M(int r, int m) const {
    return d->plan->round(static_cast<std::size_t>(r))->match(static_cast<std::size_t>(m));
  }
  Meldung* S(int i) const { return entries[static_cast<std::size_t>(i - 1)]; }
  void Win(Spiel* m, bool homeWins) {
    if (m->state == kWaiting) m->StartStop(0, c.clock.now);
    ASSERT_EQ(EnterSet(c.doc, *m, 0, homeWins ? "21:10" : "10:21"), std::nullopt);
    ASSERT_EQ(m->state, kMatchFinished);
  }
  // Plays up to `count` of the matches open with both sides, round by round; home and guest
  // win in turn. Returns how many were played.
  int Play(int count) {
    int played = 0;
    for (bool more = true; more && played < count;) {
      more = false;
      for (int r = 0; r < d->plan->RoundCount() && played < count; ++r)
        for (std::size_t m = 0; m < d->plan->round(static_cast<std::size_t>(r))->size(); ++m) {
          Spiel* match = M(r, static_cast<int>(m));
          if (!match->HasBothSides() || match->state == kMatchFinished) continue;
          Win(match, played % 2 == 0);
          more = true;
          if (++played == count) break;
        }
    }
    return played;
  }
  // Plays every match that is open with both sides until none is left; the home side wins.
  void PlayOut() {
    for (bool played = true; played;) {
      played = false;
      for (int r = 0; r < d->plan->RoundCount(); ++r)
        for (std::size_t m = 0; m < d->plan->round(static_cast<std::size_t>(r))->size(); ++m) {
          Spiel* match = M(r, static_cast<int>(m));
          if (match->HasBothSides() && match->state != kMatchFinished) {
            Win(match, true);
            played = true;
          }
        }
    }
  }

  Context c;
  Diszi* d;
  std::vector<Meldung*> entries;
};

// Where a side of a match is drawn.
struct SideCell {
  int round, match;
  bool home;
  int row, col;
};

void ExpectSides(const Field& f, const Sheet& sheet, const std::vector<SideCell>& cells) {
  for (const SideCell& s : cells) {
    SCOPED_TRACE("round " + std::to_string(s.round) + " match " + std::to_string(s.match) +
                 (s.home ? " home" : " guest"));
    const Spiel* m = f.M(s.round, s.match);
    const Meldung* side = s.home ? m->home : m->guest;
    ASSERT_NE(side, nullptr);
    const Cell& cell = sheet.At(s.row, s.col);
    EXPECT_EQ(cell.text, side->PlayerLines());
    EXPECT_TRUE(cell.bold);
    EXPECT_TRUE(cell.borders.bottom);
  }
}

TEST(GridEinfachKo, FourEntryTreeAsLaidOut) {
  Field f(0);
  f.Enter(4);
  f.Start();
  // Positions 1..4 hold seeds 1 4 3 2.
  ASSERT_EQ(f.M(0, 0)->home, f.S(1));
  ASSERT_EQ(f.M(0, 1)->guest, f.S(2));
  f.Win(f.M(0, 0), false);  // S4 beats S1
  f.Win(f.M(0, 1), true);   // S3 beats S2
  f.Win(f.M(1, 0), false);  // S3 beats S4 in the final
  GridEinfachKo view(f.c.doc);
  view.ShowDiszi(f.d, 0);
  const Sheet& s = view.sheet();

  EXPECT_EQ(s.title, "Singles");
  EXPECT_EQ(s.rowCount(), 9);
  EXPECT_EQ(s.colCount(), 4);
  EXPECT_FALSE(view.printFrame());
  EXPECT_EQ(view.printOrientation(), PrintOrientation::Landscape);
  EXPECT_TRUE(view.CanToggleColumn(4));  // the layouts restore widths, which enables toggles

  ExpectSides(f, s,
              {{0, 0, true, 2, 2},
               {0, 0, false, 4, 2},
               {0, 1, true, 6, 2},
               {0, 1, false, 8, 2},
               {1, 0, true, 3, 3},
               {1, 0, false, 7, 3}});
  // Seeds in column 0 and clubs in column 1 beside the first round.
  const std::pair<int, const char*> seeds[] = {{2, "1"}, {4, "4"}, {6, "3"}, {8, "2"}};
  for (auto [row, seed] : seeds) {
    EXPECT_EQ(s.Text(row, 0), seed) << row;
    EXPECT_EQ(s.Text(row, 1), std::string("Club S") + seed) << row;
  }
  EXPECT_EQ(s.Text(0, 1), "Club");
  // Brackets on the right border of the rows between the sides.
  for (int row = 1; row <= 9; ++row) {
    EXPECT_EQ(s.At(row, 2).borders.right, row == 3 || row == 4 || row == 7 || row == 8) << row;
    EXPECT_EQ(s.At(row, 3).borders.right, row >= 4 && row <= 7) << row;
  }
  // First-round results from the winner's view, carrying their matches; champion and final.
  EXPECT_EQ(s.Text(4, 3), "21:10");
  EXPECT_EQ(s.ItemAt(4, 3).match(), f.M(0, 0));
  EXPECT_TRUE(s.At(4, 3).readOnly);
  EXPECT_EQ(s.Text(8, 3), "21:10");
  EXPECT_EQ(s.ItemAt(8, 3).match(), f.M(0, 1));
  // The champion right of the final's bracket, in the last column, with the final's result.
  EXPECT_EQ(s.Text(5, 4), "S3");
  EXPECT_TRUE(s.At(5, 4).bold);
  EXPECT_TRUE(s.At(5, 4).borders.bottom);
  EXPECT_EQ(s.Text(6, 4), "21:10");
  EXPECT_EQ(s.ItemAt(6, 4).match(), f.M(1, 0));
  EXPECT_EQ(s.Text(5, 3), "");  // inside the final's bracket: no line across it
  EXPECT_FALSE(s.At(5, 3).borders.bottom);
  EXPECT_EQ(s.Text(6, 3), "");
  // Sides carry no record: only results can be corrected.
  EXPECT_TRUE(s.ItemAt(2, 2).empty());
}

TEST(GridEinfachKo, OpenTreeShowsWithdrawnSideInParenthesesUntilDecided) {
  Field f(0);
  f.Enter(4);
  f.Start();
  f.Win(f.M(0, 0), true);  // S1 is in the final
  f.plan().RemoveEntry(f.S(1));
  ASSERT_TRUE(f.S(1)->withdrawn);
  GridEinfachKo view(f.c.doc);
  view.ShowDiszi(f.d, 0);
  EXPECT_EQ(view.sheet().Text(2, 2), "S1");  // the finished first-round match
  EXPECT_EQ(view.sheet().Text(3, 3), "(S1)");
  EXPECT_EQ(view.sheet().Text(5, 4), "");  // no champion yet
  EXPECT_TRUE(view.sheet().At(5, 4).borders.bottom);

  f.Win(f.M(0, 1), true);  // S3 arrives and wins the final at once
  view.Refill();
  EXPECT_EQ(view.sheet().Text(3, 3), "S1");
  EXPECT_EQ(view.sheet().Text(5, 4), "S3");
  EXPECT_EQ(view.sheet().Text(6, 4), "1:0");  // from the winner's view
}

TEST(GridEinfachKo, ByeResultsCarryNoMatchAndOneClubGivesNoClubColumn) {
  Field f(0);
  f.Enter(3, true);
  f.Start();
  GridEinfachKo view(f.c.doc);
  view.ShowDiszi(f.d, 0);
  const Sheet& s = view.sheet();
  EXPECT_EQ(s.Text(4, 2), "Bye");  // opposite seed 1
  EXPECT_EQ(s.Text(4, 3), "1:0");
  EXPECT_TRUE(s.ItemAt(4, 3).empty());
  EXPECT_FALSE(s.At(4, 3).readOnly);
  EXPECT_EQ(s.Text(3, 3), "S1");  // already in the final
  view.SetCurrentCell(4, 3);
  EXPECT_FALSE(view.CanEditItem());
  for (int row = 0; row <= s.rowCount(); ++row)
    EXPECT_EQ(s.Text(row, 1), "") << row;
}

// The bye is named in the language of the moment, also in a draw made before the switch.
TEST(GridEinfachKo, TheByeFollowsTheLanguage) {
  Field f(0);
  f.Enter(3, true);
  f.Start();
  GridEinfachKo view(f.c.doc);
  for (auto [language, bye] : {std::pair{1, "Freilos"}, std::pair{0, "Bye"}}) {
    f.c.app.SetLanguage(language);
    view.ShowDiszi(f.d, 0);
    EXPECT_EQ(view.sheet().Text(4, 2), bye);
  }
}

TEST(GridEinfachKo, TwoEntryTreeShowsTheChampionBesideTheFinal) {
  Field f(0);
  f.Enter(2);
  f.Start();
  f.Win(f.M(0, 0), false);
  GridEinfachKo view(f.c.doc);
  view.ShowDiszi(f.d, 0);
  const Sheet& s = view.sheet();
  EXPECT_EQ(s.rowCount(), 5);
  EXPECT_EQ(s.colCount(), 3);
  EXPECT_EQ(s.Text(2, 2), "S1");
  EXPECT_EQ(s.Text(4, 2), "S2");
  EXPECT_EQ(s.Text(3, 3), "S2");  // champion
  EXPECT_EQ(s.Text(3, 2), "");
  EXPECT_EQ(s.Text(4, 3), "21:10");
  EXPECT_EQ(s.ItemAt(4, 3).match(), f.M(0, 0));
}

TEST(GridKo, CorrectionThroughTheTreeMovesTheNewWinnerAndRefills) {
  Field f(0);
  f.Enter(4);
  f.Start();
  f.Win(f.M(0, 0), false);  // S4 beats S1
  f.Win(f.M(0, 1), true);   // S3 beats S2
  f.Win(f.M(1, 0), false);  // S3 beats S4
  GridEinfachKo view(f.c.doc);
  view.ShowDiszi(f.d, 0);

  const int level[5][2] = {{21, 21}};
  const int homeWins[5][2] = {{21, 12}};
  view.SetCurrentCell(2, 2);  // a side: nothing to correct
  EXPECT_FALSE(view.CanEditItem());
  EXPECT_EQ(view.CorrectItem(homeWins), Refuse(kMsgSelectFinishedResult));

  view.SetCurrentCell(4, 3);
  ASSERT_TRUE(view.CanEditItem());
  EXPECT_EQ(view.CorrectItem(level), Refuse(kMsgNoRemis));
  EXPECT_EQ(view.sheet().Text(4, 3), "21:10");
  EXPECT_EQ(f.M(1, 0)->home, f.S(4));

  f.c.doc.SetModified(false);
  ASSERT_EQ(view.CorrectItem(homeWins), std::nullopt);
  EXPECT_TRUE(f.c.doc.modified);
  const Sheet& s = view.sheet();
  EXPECT_EQ(s.Text(4, 3), "21:12");
  EXPECT_EQ(s.Text(3, 3), "S1");  // in the old winner's slot of the final
  EXPECT_EQ(s.Text(5, 4), "S3");  // the final keeps its result
  EXPECT_EQ(f.S(1)->place, 2);
  EXPECT_EQ(f.S(4)->place, 3);
  EXPECT_EQ(view.currentRow(), 0);  // the refill starts at the corner again
}

TEST(GridKo, ViewsDrawOnlyAStartedTreeOfTheirSystem) {
  Field f(1);
  f.Enter(4);
  GridDoppelKo idle(f.c.doc);
  idle.ShowDiszi(f.d, 0);
  EXPECT_EQ(idle.sheet().rowCount(), 0);
  EXPECT_EQ(idle.sheet().title, "Singles");
  f.Start();
  GridEinfachKo other(f.c.doc);
  other.ShowDiszi(f.d, 0);
  EXPECT_EQ(other.sheet().rowCount(), 9);
  EXPECT_EQ(other.sheet().colCount(), 1);
  GridKo base(f.c.doc);
  base.ShowDiszi(f.d, 0);
  EXPECT_EQ(base.sheet().colCount(), 1);
  EXPECT_FALSE(base.CanToggleRow0());  // the base view keeps its toggles off
  EXPECT_EQ(base.printOrientation(), PrintOrientation::Portrait);
}

TEST(GridDoppelKo, EightEntryTreeAsLaidOut) {
  Field f(1);
  f.Enter(8);
  f.Start();
  f.PlayOut();
  ASSERT_EQ(f.d->status, kFinished);
  GridDoppelKo view(f.c.doc);
  view.ShowDiszi(f.d, 0);
  const Sheet& s = view.sheet();
  EXPECT_EQ(s.rowCount(), 20);
  EXPECT_EQ(s.colCount(), 12);
  EXPECT_EQ(view.printOrientation(), PrintOrientation::Landscape);

  std::vector<SideCell> cells;
  const auto add = [&](int r, int col, std::vector<std::pair<int, int>> rows) {
    for (std::size_t m = 0; m < rows.size(); ++m) {
      cells.push_back({r, static_cast<int>(m), true, rows[m].first, col});
      cells.push_back({r, static_cast<int>(m), false, rows[m].second, col});
    }
  };
  add(0, 8, {{2, 4}, {6, 8}, {10, 12}, {14, 16}});  // winners' bracket
  add(1, 9, {{3, 7}, {11, 15}});
  add(4, 10, {{5, 13}});
  add(2, 7, {{3, 7}, {11, 15}});  // losers' bracket, right to left
  add(3, 6, {{5, 7}, {13, 15}});
  add(5, 5, {{6, 14}});
  add(6, 4, {{10, 14}});
  add(7, 11, {{9, 18}});  // the final
  ExpectSides(f, s, cells);

  for (int row = 2; row <= 16; row += 2)
    EXPECT_FALSE(s.Text(row, 0).empty()) << row;  // every first-round side is seeded
  // Round 0: lines on both borders; the losers' bracket has its lines on the left.
  EXPECT_TRUE(s.At(3, 8).borders.left && s.At(3, 8).borders.right);
  EXPECT_TRUE(s.At(4, 8).borders.left && s.At(4, 8).borders.right);
  EXPECT_FALSE(s.At(3, 9).borders.left);
  for (int row = 4; row <= 7; ++row)
    EXPECT_TRUE(s.At(row, 7).borders.left) << row;
  // Results: winners' one column to the right, losers' one to the left.
  EXPECT_EQ(s.ItemAt(4, 9).match(), f.M(0, 0));
  EXPECT_EQ(s.ItemAt(6, 6).match(), f.M(2, 0));
  EXPECT_EQ(s.ItemAt(7, 5).match(), f.M(3, 0));
  EXPECT_EQ(s.ItemAt(11, 4).match(), f.M(5, 0));
  EXPECT_EQ(s.ItemAt(10, 11).match(), f.M(4, 0));
  // The losers' final's result is moved to the foot of the final; its way there is drawn.
  EXPECT_TRUE(s.ItemAt(13, 3).empty());
  EXPECT_EQ(s.Text(13, 3), "");
  EXPECT_EQ(s.ItemAt(19, 11).match(), f.M(6, 0));
  EXPECT_TRUE(s.At(12, 3).borders.bottom);
  for (int row = 13; row <= 18; ++row)
    EXPECT_TRUE(s.At(row, 3).borders.left) << row;
  for (int col = 3; col <= 10; ++col)
    EXPECT_TRUE(s.At(18, col).borders.bottom) << col;
  for (int row = 10; row <= 18; ++row)
    EXPECT_TRUE(s.At(row, 11).borders.right) << row;
  // Champion and the final's result in the last column, right of the final's bracket.
  EXPECT_EQ(s.Text(15, 12), f.M(7, 0)->home->PlayerLines());
  EXPECT_TRUE(s.At(15, 12).bold);
  EXPECT_TRUE(s.At(15, 12).borders.bottom);
  EXPECT_EQ(s.ItemAt(16, 12).match(), f.M(7, 0));
  EXPECT_EQ(s.Text(16, 12), "21:10");
  EXPECT_FALSE(s.At(15, 11).borders.bottom);
}

TEST(GridDoppelKo, ThreeEntriesDrawTheByeThroughTheLosersBracket) {
  Field f(1);
  f.Enter(3);
  f.Start();
  GridDoppelKo view(f.c.doc);
  view.ShowDiszi(f.d, 0);
  const Sheet& s = view.sheet();
  // n = 4: five rounds, winners' bracket from column 6, the final in column 8.
  EXPECT_EQ(s.rowCount(), 12);
  EXPECT_EQ(s.colCount(), 9);
  EXPECT_EQ(s.Text(2, 6), "S1");
  EXPECT_EQ(s.Text(4, 6), "Bye");
  EXPECT_EQ(s.Text(3, 7), "S1");        // winners' final
  EXPECT_EQ(s.Text(3, 5), "Bye");       // the bye lost and dropped
  EXPECT_TRUE(s.ItemAt(4, 7).empty());  // a result against the bye
  EXPECT_EQ(s.Text(4, 7), "1:0");
}

TEST(GridAlleKo, AllRoundsSideBySideWithPlaceRanges) {
  Field f(2);
  f.Enter(8);
  f.Start();
  f.Win(f.M(0, 0), false);  // S8 beats S1
  f.PlayOut();
  ASSERT_EQ(f.d->status, kFinished);
  GridAlleKo view(f.c.doc);
  view.ShowDiszi(f.d, 0);
  const Sheet& s = view.sheet();
  EXPECT_EQ(s.title, "Singles");
  EXPECT_EQ(s.rowCount(), 17);
  EXPECT_EQ(s.colCount(), 7);
  EXPECT_EQ(view.printOrientation(), PrintOrientation::Portrait);

  // Each round's header over its own column; the club column keeps its own.
  const std::pair<int, const char*> headers[] = {
      {1, "Club"}, {2, "Round 1"}, {3, ""}, {4, "Round 2"}, {5, ""}, {6, "Round 3"}, {7, ""}};
  for (const auto& [col, text] : headers) {
    EXPECT_EQ(s.Text(0, col), text) << col;
    EXPECT_EQ(s.CoveringRange(0, col), nullptr) << col;
  }
  std::vector<SideCell> cells;
  for (int r = 0; r < 3; ++r)
    for (int m = 0; m < 4; ++m) {
      cells.push_back({r, m, true, 2 + 4 * m, 2 + 2 * r});
      cells.push_back({r, m, false, 4 + 4 * m, 2 + 2 * r});
    }
  ExpectSides(f, s, cells);
  // Results between the sides from the home side's view.
  EXPECT_EQ(s.Text(3, 2), "10:21");
  EXPECT_EQ(s.ItemAt(3, 2).match(), f.M(0, 0));
  EXPECT_TRUE(s.At(3, 2).borders.right && s.At(4, 2).borders.right);
  EXPECT_FALSE(s.At(2, 2).borders.right);
  const std::tuple<int, int, const char*> labels[] = {
      {3, 3, "1-4"}, {11, 3, "5-8"}, {3, 5, "1-2"}, {7, 5, "3-4"}, {11, 5, "5-6"}, {15, 5, "7-8"}};
  for (const auto& [row, col, text] : labels)
    EXPECT_EQ(s.Text(row, col), text) << row << "," << col;
  EXPECT_EQ(s.Text(2, 0), "1");
  EXPECT_EQ(s.Text(4, 0), "8");
  EXPECT_EQ(s.Text(2, 1), "Club S1");
}

TEST(GridAlleKo, OneRoundPerShownIndex) {
  Field f(2);
  f.Enter(8);
  f.Start();
  f.PlayOut();
  GridAlleKo view(f.c.doc);
  view.ShowDiszi(f.d, 2);
  const Sheet& s = view.sheet();
  EXPECT_EQ(s.title, "Singles  Round 2");
  EXPECT_EQ(s.rowCount(), 17);
  EXPECT_EQ(s.colCount(), 3);
  EXPECT_TRUE(s.covered().empty());
  EXPECT_EQ(s.Text(0, 1), "");
  EXPECT_EQ(s.Text(0, 2), "Round 2");
  EXPECT_EQ(s.Text(3, 1), "1-4");
  EXPECT_EQ(s.Text(11, 1), "5-8");
  EXPECT_EQ(s.Text(2, 0), "");  // seeds only beside the first round
  EXPECT_EQ(s.Text(2, 2), f.M(1, 0)->home->PlayerLines());
  EXPECT_EQ(s.Text(16, 2), f.M(1, 3)->guest->PlayerLines());

  view.ShowDiszi(f.d, 1);
  EXPECT_EQ(view.sheet().title, "Singles  Round 1");
  EXPECT_EQ(view.sheet().Text(2, 0), "1");
  EXPECT_EQ(view.sheet().Text(0, 1), "Club");
  EXPECT_EQ(view.sheet().Text(0, 2), "Round 1");

  view.ShowDiszi(f.d, 4);  // no such round
  EXPECT_EQ(view.sheet().colCount(), 3);
  for (int row = 0; row <= view.sheet().rowCount(); ++row)
    EXPECT_EQ(view.sheet().Text(row, 2), "") << row;
}

TEST(GridAlleKo, GermanHeadersAndTitle) {
  Field f(2);
  f.c.app.SetLanguage(1);
  f.Enter(4);
  f.Start();
  GridAlleKo view(f.c.doc);
  view.ShowDiszi(f.d, 1);
  EXPECT_EQ(view.sheet().title, "Singles  Runde 1");
  EXPECT_EQ(view.sheet().Text(0, 1), "Verein");
  EXPECT_EQ(view.sheet().Text(0, 2), "Runde 1");
}

// Over full trees of several sizes: every side of every match and the champion have a bold
// cell of their own inside the sheet, and every result exactly one cell carrying its match.
TEST(GridKo, EverySideAndResultOfAPlayedTreeHasACellOfItsOwn) {
  for (int koMode : {0, 1, 2})
    for (int entries : {4, 8, 16, 32}) {
      SCOPED_TRACE("mode " + std::to_string(koMode) + ", " + std::to_string(entries));
      Field f(koMode);
      f.Enter(entries);
      f.Start();
      f.PlayOut();
      ASSERT_EQ(f.d->status, kFinished);
      std::unique_ptr<GridKo> view;
      if (koMode == 0) view = std::make_unique<GridEinfachKo>(f.c.doc);
      if (koMode == 1) view = std::make_unique<GridDoppelKo>(f.c.doc);
      if (koMode == 2) view = std::make_unique<GridAlleKo>(f.c.doc);
      view->ShowDiszi(f.d, 0);
      const Sheet& s = view->sheet();
      int bold = 0;
      std::map<const Spiel*, int> results;
      for (int row = 1; row <= s.rowCount(); ++row)
        for (int col = 2; col <= s.colCount(); ++col) {
          bold += s.At(row, col).bold;
          if (const Spiel* m = s.ItemAt(row, col).match()) ++results[m];
        }
      int matches = 0;
      for (int r = 0; r < f.d->plan->RoundCount(); ++r)
        for (std::size_t m = 0; m < f.d->plan->round(static_cast<std::size_t>(r))->size(); ++m) {
          ++matches;
          EXPECT_EQ(results[f.M(r, static_cast<int>(m))], 1) << r << "/" << m;
        }
      EXPECT_EQ(bold, 2 * matches + (koMode == 2 ? 0 : 1));
    }
}

std::unique_ptr<GridKo> TreeView(int koMode, Document& doc) {
  if (koMode == 1) return std::make_unique<GridDoppelKo>(doc);
  if (koMode == 2) return std::make_unique<GridAlleKo>(doc);
  return std::make_unique<GridEinfachKo>(doc);
}

// The border lines of two sheets are the same cell by cell.
void ExpectSameLines(const Sheet& a, const Sheet& b) {
  ASSERT_EQ(a.rowCount(), b.rowCount());
  ASSERT_EQ(a.colCount(), b.colCount());
  for (int row = 0; row <= a.rowCount(); ++row)
    for (int col = 0; col <= a.colCount(); ++col) {
      const Borders &x = a.At(row, col).borders, &y = b.At(row, col).borders;
      EXPECT_TRUE(x.top == y.top && x.bottom == y.bottom && x.left == y.left && x.right == y.right)
          << row << "," << col;
    }
}

// The first match in a round after `round` that has `entry` on a side: where it plays next.
const Spiel* NextMatchOf(const Field& f, const Meldung* entry, int round, bool* home) {
  for (int r = round + 1; r < f.d->plan->RoundCount(); ++r)
    for (const auto& m : f.d->plan->round(static_cast<std::size_t>(r))->matches)
      if (m->home == entry || m->guest == entry) {
        *home = m->home == entry;
        return m.get();
      }
  return nullptr;
}

// Reads a tree whose shown matches are all decided the way a reader follows its lines: the two
// sides of every match are joined; a first-round side (in complete elimination every side) meets
// no line but the one that joins it to its partner; the winner's line of every match leads to
// its slot in the match it plays next and the final's to the champion in the last column; the
// losers of the double elimination's first round lead into the losers' bracket; every header
// stands over the column it names.
void ExpectBracketLines(const Field& f, const GridKo& view, int koMode, int firstRound,
                        int lastRound) {
  const Sheet& s = view.sheet();
  std::map<const Spiel*, CellPos> home, guest;
  std::map<const Spiel*, int> round;
  for (int r = firstRound; r <= lastRound; ++r)
    for (const auto& m : f.d->plan->round(static_cast<std::size_t>(r))->matches)
      round[m.get()] = r;
  std::vector<CellPos> slots;
  for (const GridKo::SideCell& side : view.sideCells()) {
    ASSERT_TRUE(round.contains(side.match));
    const Meldung* e = side.home ? side.match->home : side.match->guest;
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(s.Text(side.row, side.col), e->PlayerLines()) << side.row << "," << side.col;
    EXPECT_TRUE((side.home ? home : guest).emplace(side.match, CellPos{side.row, side.col}).second);
    slots.push_back({side.row, side.col});
  }
  EXPECT_EQ(home.size(), round.size());
  EXPECT_EQ(guest.size(), round.size());
  const CellPos champion{view.championRow(), view.championCol()};
  if (koMode != 2) slots.push_back(champion);
  const BracketLines lines(s, slots);

  std::map<const Spiel*, std::set<int>> bracket;
  for (const auto& [m, r] : round) {
    bracket[m] = lines.Joining(home[m], guest[m]);
    EXPECT_FALSE(bracket[m].empty()) << "the sides of round " << r << " are not joined";
  }
  const Sportart& sport = f.d->sport();
  for (const auto& [m, r] : round) {
    SCOPED_TRACE("round " + std::to_string(r) + " at row " + std::to_string(home[m].row) +
                 ", column " + std::to_string(home[m].col));
    if (r == 0 || koMode == 2) {
      for (const CellPos side : {home[m], guest[m]})
        for (int piece : lines.Touching(side)) {
          EXPECT_TRUE(bracket[m].contains(piece))
              << "the side at row " << side.row << " meets a line that leads elsewhere";
          for (const auto& [other, pieces] : bracket) {
            if (other != m && pieces.contains(piece)) {
              ADD_FAILURE() << "the side at row " << side.row << " meets the match of round "
                            << round[other] << " at row " << home[other].row;
            }
          }
        }
    }
    if (koMode == 2) continue;
    const Meldung* winner = m->Winner(sport);
    ASSERT_NE(winner, nullptr);
    const Meldung* loser = winner == m->home ? m->guest : m->home;
    bool toHome = false;
    if (const Spiel* next = NextMatchOf(f, winner, r, &toHome)) {
      if (!winner->isBye) {
        EXPECT_TRUE(lines.Meets(toHome ? home[next] : guest[next], bracket[m]))
            << "the winner's line does not lead to round " << round[next];
      }
    } else {
      EXPECT_EQ(champion.col, s.colCount()) << "the champion is not in the winner column";
      EXPECT_EQ(s.Text(champion.row, champion.col), winner->PlayerLines());
      EXPECT_TRUE(lines.Meets(champion, bracket[m])) << "the final does not reach the champion";
    }
    if (koMode == 1 && r == 0 && !loser->isBye) {
      const Spiel* next = NextMatchOf(f, loser, r, &toHome);
      ASSERT_NE(next, nullptr);
      EXPECT_TRUE(lines.Meets(toHome ? home[next] : guest[next], bracket[m]))
          << "the loser's line does not lead to round " << round[next];
    }
  }

  for (const CellRange& range : s.covered()) {
    EXPECT_GT(range.top, 0) << "a header covers columns " << range.left << " to " << range.right;
  }
  std::map<int, std::set<int>> roundColumns;
  for (const GridKo::SideCell& side : view.sideCells())
    roundColumns[round[side.match]].insert(side.col);
  const std::string roundText = f.c.app.Text(kTextRound) + " ";
  for (int col = 0; col <= s.colCount(); ++col) {
    const std::string& text = s.Text(0, col);
    if (text.empty()) continue;
    SCOPED_TRACE("header " + text + " in column " + std::to_string(col));
    if (text == f.c.app.Text(kTextClub)) {
      for (const GridKo::SideCell& side : view.sideCells()) {
        if (round[side.match] != 0) continue;
        const Meldung* e = side.home ? side.match->home : side.match->guest;
        EXPECT_EQ(s.Text(side.row, col), e->ClubList(true));
      }
    } else {
      ASSERT_TRUE(text.starts_with(roundText));
      EXPECT_EQ(roundColumns[std::stoi(text.substr(roundText.size())) - 1], std::set<int>{col});
    }
  }
  if (koMode != 2) return;
  for (const auto& [r, columns] : roundColumns) {
    EXPECT_EQ(s.Text(0, *columns.begin()), roundText + std::to_string(r + 1));
  }
}

// Every tree from 2 to 64 entries in every mode (a double elimination starts from 3), drawn at
// the start, half played and played to its end; complete elimination also one round at a time.
TEST(GridKo, BracketLinesJoinEveryMatchAndLeadOnToTheNextSlot) {
  for (int koMode : {0, 1, 2})
    for (int entries = koMode == 1 ? 3 : 2; entries <= 64; ++entries) {
      SCOPED_TRACE("mode " + std::to_string(koMode) + ", " + std::to_string(entries) + " entries");
      Field f(koMode);
      f.Enter(entries);
      f.Start();
      if (HasFatalFailure()) return;
      std::unique_ptr<GridKo> view = TreeView(koMode, f.c.doc);
      view->ShowDiszi(f.d, 0);
      const Sheet drawn = view->sheet();
      f.Play(entries / 2);
      view->Refill();
      const Sheet halfPlayed = view->sheet();
      f.Play(1 << 20);
      ASSERT_EQ(f.d->status, kFinished);
      view->Refill();
      ExpectSameLines(drawn, view->sheet());
      ExpectSameLines(halfPlayed, view->sheet());
      const int rounds = f.d->plan->RoundCount();
      ExpectBracketLines(f, *view, koMode, 0, rounds - 1);
      if (koMode == 2)
        for (int k = 1; k <= rounds; ++k) {
          SCOPED_TRACE("round " + std::to_string(k) + " alone");
          view->ShowDiszi(f.d, k);
          ExpectBracketLines(f, *view, koMode, k - 1, k - 1);
        }
      if (HasFailure()) return;
    }
}

TEST(GridSetzFreilos, TableOfFiveEntriesIsTheEightTree) {
  Context c;
  GridSetzFreilos view(c.doc);
  ASSERT_EQ(view.ShowEntries(5), std::nullopt);
  const Sheet& s = view.sheet();
  EXPECT_EQ(s.title, "Seed and bye positions for 8-KO-Tree");
  EXPECT_EQ(s.rowCount(), 8);
  EXPECT_EQ(s.colCount(), 2);
  EXPECT_EQ(s.Text(0, 1), "Seed");
  EXPECT_EQ(s.Text(0, 2), "Bye");
  const char* seeds[] = {"1", "8", "4", "5", "6", "3", "7", "2"};
  const char* byes[] = {"", "1", "", "", "3", "", "2", ""};
  for (int p = 1; p <= 8; ++p) {
    EXPECT_EQ(s.Text(p, 0), std::to_string(p));
    EXPECT_EQ(s.Text(p, 1), seeds[p - 1]) << p;
    EXPECT_EQ(s.Text(p, 2), byes[p - 1]) << p;
  }
}

TEST(GridSetzFreilos, SizesFollowTheNumberOfEntries) {
  const std::pair<int, int> sizes[] = {{4, 4}, {5, 8}, {16, 16}, {17, 32}, {16384, 16384}};
  for (auto [entries, n] : sizes)
    EXPECT_EQ(GridSetzFreilos::TreeSizeFor(entries), n) << entries;
  Context c(6);  // table tennis: seeds 3 and 4 of a 16-tree at positions 8 and 9
  GridSetzFreilos view(c.doc);
  ASSERT_EQ(view.ShowEntries(16), std::nullopt);
  EXPECT_EQ(view.sheet().Text(8, 1), "3");
  EXPECT_EQ(view.sheet().Text(9, 1), "4");
  for (int entries : {3, 16385, -1}) {
    EXPECT_EQ(view.ShowEntries(entries), Refuse(kMsgEntryCountRange, {"4", "16384"})) << entries;
    EXPECT_EQ(view.sheet().rowCount(), 16);  // the shown table stays
  }
  view.ShowDiszi(nullptr, 2);
  EXPECT_EQ(view.sheet().rowCount(), 0);
  EXPECT_FALSE(view.table());
}

TEST(GridSetzFreilos, AcceptChecksTheEditedCellsRowByRow) {
  Context c;
  GridSetzFreilos view(c.doc);
  ASSERT_EQ(view.ShowEntries(8), std::nullopt);
  EXPECT_EQ(view.StoreCell(3, 1, "x"), Refuse(kMsgNoNumber));
  EXPECT_EQ(view.StoreCell(3, 3, "1"), Refuse(kMsgCellReadOnly));
  EXPECT_EQ(view.sheet().Text(3, 1), "4");

  struct Case {
    int row, col;
    const char* text;
    Check expected;
  } cases[] = {
      {6, 1, "9", Refuse(kMsgIllegalSeed, {"6"})},  // seed above n
      {3, 2, "-1", Refuse(kMsgIllegalBye, {"3"})},  // bye below 0
      {4, 2, "1", Refuse(kMsgIllegalBye, {"2"})},   // bye 1 again: the row of its first occurrence
      {4, 1, " 4 ", std::nullopt},                  // repeated seeds are not checked
  };
  for (const Case& k : cases) {
    GridSetzFreilos fresh(c.doc);
    ASSERT_EQ(fresh.ShowEntries(8), std::nullopt);
    ASSERT_EQ(fresh.StoreCell(k.row, k.col, k.text), std::nullopt) << k.text;
    EXPECT_EQ(fresh.Accept(), k.expected) << k.row << "," << k.col << " " << k.text;
  }

  ASSERT_EQ(view.StoreCell(2, 2, ""), std::nullopt);
  ASSERT_EQ(view.StoreCell(1, 2, "+1"), std::nullopt);
  EXPECT_EQ(view.sheet().Text(1, 2), "1");
  ASSERT_EQ(view.Accept(), std::nullopt);
  EXPECT_EQ(view.table()->byeAt[0], 1);
  EXPECT_EQ(view.table()->byeAt[1], 0);
}

}  // namespace
}  // namespace zelta
