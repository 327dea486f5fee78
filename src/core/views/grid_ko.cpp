/*
 * Lays out elimination trees on a grid, where cell borders form the brackets. FillGrid checks the
 * plan, opens the sheet and hands over to the subclass's DrawTreeCells, which resizes the sheet
 * and places the matches through the shared drawing helpers. The layouts share one row scheme for
 * the first round, so the seed and club columns fit each of them. While drawing, the helpers
 * record the side cells and the champion's cell, and finished results carry their match, which
 * CorrectItem later reads from the current cell.
 */
#include "views/grid_ko.h"

#include <algorithm>
#include <string>

#include "app/text_ids.h"
#include "model/document.h"
#include "model/records.h"
#include "model/spiel.h"
#include "model/turnier_app.h"
#include "play/results.h"
#include "systems/plan_alle_ko.h"
#include "systems/plan_doppel_ko.h"
#include "systems/plan_einfach_ko.h"

namespace zelta {

namespace {

// log2 of a power of two.
int Log2(int n) {
  // Rounds down for other values: 8 gives 3, and 5 gives 2.
  int l = 0;
  while ((1 << (l + 1)) <= n)
    ++l;
  return l;
}

}  // namespace

GridKo::GridKo(Document& doc, GridClass cls, PrintOrientation orientation)
    : GridView(doc, cls, false, orientation) {}

void GridKo::FillGrid() {
  // The side cells hold plain match pointers from the previous fill, so they are dropped before
  // anything can return early.
  sideCells_.clear();
  championRow_ = championCol_ = -1;
  Diszi* d = shownDiszi;
  const PlanKo* plan = d ? dynamic_cast<const PlanKo*>(d->plan.get()) : nullptr;
  if (!plan || plan->treeSize < 2 || plan->RoundCount() == 0) {
    StartFill(d ? d->name : std::string(), 0, 0);
    RestoreColumnWidths();
    return;
  }
  StartFill(d->name, 2 * plan->treeSize + 1, 1);
  DrawTreeCells(*plan);
  RestoreColumnWidths();
}

bool GridKo::CanEditItem() const {
  const Spiel* m = SelectedItem().match();
  return m && m->state == kMatchFinished && m->HasBothSides() && !m->home->isBye &&
         !m->guest->isBye;
}

Check GridKo::CorrectItem(const int values[5][2]) {
  // This test also guarantees that the match dereferenced in the next line is not null.
  if (!CanEditItem()) return Refuse(kMsgSelectFinishedResult);
  if (Check refused = CorrectResult(doc_, *SelectedItem().match(), values)) return refused;
  Refill();
  return std::nullopt;
}

// Rounds and matches count from 0. Out-of-range requests give nullptr, which the drawing helpers
// accept, so the layouts can loop over the full tree without checking first.
Spiel* GridKo::MatchAt(const PlanKo& plan, int r, int m) {
  if (r < 0 || r >= plan.RoundCount() || m < 0) return nullptr;
  const Runde* round = plan.round(static_cast<std::size_t>(r));
  if (static_cast<std::size_t>(m) >= round->size()) return nullptr;
  return round->match(static_cast<std::size_t>(m));
}

void GridKo::DrawSide(int row, int col, const Meldung* entry, const Spiel* match) {
  Cell& cell = sheet_.At(row, col);
  if (entry) {
    std::string text = entry->PlayerLines();
    // Parentheses mark a withdrawn entry only while its match is not finished; afterwards the
    // plain name stands beside the result.
    if (entry->withdrawn && !(match && match->state == kMatchFinished)) text = "(" + text + ")";
    cell.text = std::move(text);
    cell.bold = true;
  }
  cell.borders.bottom = true;
}

void GridKo::DrawSides(int homeRow, int guestRow, int col, const Spiel* match) {
  DrawSide(homeRow, col, match ? match->home : nullptr, match);
  DrawSide(guestRow, col, match ? match->guest : nullptr, match);
  // Without a match the two lines are still drawn, but no side cells are recorded, so recorded
  // entries have a non-null match.
  if (!match) return;
  sideCells_.push_back({match, true, homeRow, col});
  sideCells_.push_back({match, false, guestRow, col});
}

void GridKo::DrawResult(int row, int col, Spiel* match, bool winnersView) {
  if (!match || match->state != kMatchFinished || !shownDiszi) return;
  const auto [homeView, guestView] = match->ResultText(false);
  // The guest's text is chosen only when the guest won. A match without a winner falls back to the
  // home side's text.
  const bool guestWon =
      winnersView && match->guest && match->Winner(shownDiszi->sport()) == match->guest;
  Cell& cell = sheet_.At(row, col);
  cell.text = guestWon ? guestView : homeView;
  const bool byeMatch =
      (match->home && match->home->isBye) || (match->guest && match->guest->isBye);
  if (!byeMatch && match->HasBothSides()) {
    cell.readOnly = true;
    cell.record = RecordRef(match);
  }
}

void GridKo::DrawWinner(int row, int col, const Spiel* match) {
  // Recorded even while the final is open, since the place depends only on the layout.
  championRow_ = row;
  championCol_ = col;
  Cell& cell = sheet_.At(row, col);
  if (match && match->state == kMatchFinished && shownDiszi) {
    if (const Meldung* w = match->Winner(shownDiszi->sport())) {
      cell.text = w->PlayerLines();
      cell.bold = true;
    } else {
      cell.text = app().Text(kTextBye);
    }
  }
  cell.borders.bottom = true;
}

void GridKo::DrawSeedColumn(const PlanKo& plan) {
  for (int row = 1; row <= sheet_.rowCount(); ++row)
    sheet_.At(row, 0) = Cell{};
  // Match i of the first round has its sides in rows 4i + 2 and 4i + 4, so match 1 uses rows 6 and
  // 8. The layouts place round 0 in the same rows; a change there has to be made here and in the
  // club column too.
  for (int i = 0; i < plan.treeSize / 2; ++i) {
    const Spiel* m = MatchAt(plan, 0, i);
    if (!m) break;
    if (m->home && m->home->seed > 0) sheet_.SetText(4 * i + 2, 0, std::to_string(m->home->seed));
    if (m->guest && m->guest->seed > 0)
      sheet_.SetText(4 * i + 4, 0, std::to_string(m->guest->seed));
  }
}

void GridKo::DrawClubColumn(const PlanKo& plan) {
  if (doc_.VereinListe.count() < 2 || sheet_.colCount() < 1) return;
  sheet_.SetText(0, 1, app().Text(kTextClub));
  for (int row = 1; row <= sheet_.rowCount(); ++row)
    sheet_.At(row, 1) = Cell{};
  for (int i = 0; i < plan.treeSize / 2; ++i) {
    const Spiel* m = MatchAt(plan, 0, i);
    if (!m) break;
    if (m->home) sheet_.SetText(4 * i + 2, 1, m->home->ClubList(true));
    if (m->guest) sheet_.SetText(4 * i + 4, 1, m->guest->ClubList(true));
  }
}

void GridKo::DrawSingleTree(const PlanKo& plan) {
  const int n = plan.treeSize;
  const int rounds = Log2(n);
  sheet_.SetSize(2 * n + 1, rounds + 2);
  DrawSeedColumn(plan);
  DrawClubColumn(plan);
  for (int r = 0; r < rounds; ++r) {
    const int c = 2 + r;
    const int d = 1 << (r + 1);
    // Each bracket starts on the middle row of the one before it. In round 0, match 0 spans rows 2
    // to 4 and its winner stands in row 3, which is where round 1 starts, spanning rows 3 to 7.
    // The result goes one row below the winner, in the next column.
    const int s = (1 << r) + 1;
    for (int m = 0; m < n >> (r + 1); ++m) {
      const int h = s + 2 * m * d;
      Spiel* match = MatchAt(plan, r, m);
      for (int row = h + 1; row <= h + d; ++row)
        sheet_.At(row, c).borders.right = true;
      DrawResult(h + d / 2 + 1, c + 1, match);
      DrawSides(h, h + d, c, match);
    }
  }
  // The champion stands in the last column on the line that leaves the final's bracket, with
  // the final's result below it, where the rounds put it.
  DrawWinner((1 << rounds) + 1, rounds + 2, MatchAt(plan, rounds - 1, 0));
}

GridEinfachKo::GridEinfachKo(Document& doc)
    : GridKo(doc, GridClass::GridEinfachKo, PrintOrientation::Landscape) {}

void GridEinfachKo::DrawTreeCells(const PlanKo& plan) {
  if (!dynamic_cast<const PlanEinfachKo*>(&plan)) return;
  DrawSingleTree(plan);
}

GridDoppelKo::GridDoppelKo(Document& doc)
    : GridKo(doc, GridClass::GridDoppelKo, PrintOrientation::Landscape) {}

void GridDoppelKo::DrawTreeCells(const PlanKo& plan) {
  if (!dynamic_cast<const PlanDoppelKo*>(&plan)) return;
  const int n = plan.treeSize;
  if (n < 4) {  // two entries: the one match is the final
    DrawSingleTree(plan);
    return;
  }
  const int levels = Log2(n);
  // For n = 8 there are 8 rounds: 0, 1 and 4 in the winners' bracket, 2, 3, 5 and 6 in the losers'
  // bracket, and 7 as the final. The column d is then 8, which puts the winners' rounds in columns
  // 8 to 10 and the final in 11.
  const int R = 3 * levels - 1;  // rounds of the plan
  const int F = R - 1;           // the final
  sheet_.SetSize(2 * n + 4, R + 4);
  DrawSeedColumn(plan);
  DrawClubColumn(plan);

  // Winners' bracket, left to right: rounds 0, 1, 4, 7, ... below the final.
  const int d = (2 * R + 5) / 3 + 1;
  for (int k = 0, r = 0; r < F; ++k, r = 3 * k - 2) {
    const int col = d + k;
    const int s = (1 << k) + 1;
    const int spacing = 1 << (k + 1);
    for (int m = 0; m < n >> (k + 1); ++m) {
      const int h = s + 2 * m * spacing;
      Spiel* match = MatchAt(plan, r, m);
      for (int row = h + 1; row <= h + spacing; ++row) {
        sheet_.At(row, col).borders.right = true;
        if (r == 0) sheet_.At(row, col).borders.left = true;  // its losers leave to the left
      }
      DrawResult(h + spacing / 2 + 1, col + 1, match);
      DrawSides(h, h + spacing, col, match);
    }
  }

  // Losers' bracket, right to left, two rounds of b matches per step.
  const auto drawLosersRound = [&](int r, int b, int c, int s, int p, int step) {
    for (int m = 0; m < b; ++m) {
      const int h = s + m * step;
      Spiel* match = MatchAt(plan, r, m);
      for (int row = h + 1; row <= h + p; ++row)
        sheet_.At(row, c).borders.left = true;
      DrawResult(h + p / 2 + 1, c - 1, match);
      DrawSides(h, h + p, c, match);
    }
  };
  // For n = 8, round 2 starts in column 7 at row 3 with span 4, and round 3 in column 6 at row 5
  // with span 2. Then b halves, and rounds 5 and 6 follow in columns 5 and 4. The loop ends with s
  // on the middle row of the last match, here 12.
  int c = d - 1, s = 3, p = 4;
  for (int i = 2, b = n / 4; i < R; i += 3, b /= 2) {
    drawLosersRound(i, b, c, s, p, 2 * p);
    c -= 1;
    p /= 2;
    s += p;
    drawLosersRound(i + 1, b, c, s, p, 4 * p);
    c -= 1;
    s += p / 2;
    p *= 4;
  }

  // The losers' bracket winner's way down and along to the final.
  sheet_.At(s, 3).borders.bottom = true;
  // The last losers' round has just put its result in this cell. It is cleared before the line
  // runs through it, and the result is drawn again below the final's guest side.
  sheet_.At(s + 1, 3) = Cell{};
  for (int row = s + 1; row <= 2 * n + 2; ++row)
    sheet_.At(row, 3).borders.left = true;
  for (int col = 3; col <= R + 2; ++col)
    sheet_.At(2 * n + 2, col).borders.bottom = true;
  DrawResult(2 * n + 3, R + 3, MatchAt(plan, R - 2, 0));

  Spiel* final = MatchAt(plan, F, 0);
  DrawSides(n + 1, 2 * n + 2, R + 3, final);
  for (int row = n + 2; row <= 2 * n + 2; ++row)
    sheet_.At(row, R + 3).borders.right = true;
  // The champion to the right of the final's bracket, in the last column.
  const int champion = std::min((3 * n + 6) / 2, 2 * n);
  DrawWinner(champion, R + 4, final);
  DrawResult(champion + 1, R + 4, final);
}

GridAlleKo::GridAlleKo(Document& doc)
    : GridKo(doc, GridClass::GridAlleKo, PrintOrientation::Portrait) {}

void GridAlleKo::DrawTreeCells(const PlanKo& plan) {
  if (!dynamic_cast<const PlanAlleKo*>(&plan)) return;
  const int n = plan.treeSize;
  const int rounds = Log2(n);
  const int k = std::max(shownIndex, 0);
  if (k > 0)
    sheet_.title = shownDiszi->name + "  " + app().Text(kTextRound) + " " + std::to_string(k);
  // With eight places the full view puts the rounds in columns 2, 4 and 6, and the place ranges in
  // 3 and 5. A single round needs only column 2 and the column to its left.
  sheet_.SetSize(2 * n + 1, k > 0 ? 3 : 2 * rounds + 1);
  for (int col = 0; col <= sheet_.colCount(); ++col)
    sheet_.At(0, col) = Cell{};
  // Column 1 shows clubs only where round 1 is drawn; in the view of a later round it holds the
  // place ranges.
  if (k <= 1) {
    DrawSeedColumn(plan);
    DrawClubColumn(plan);
  }
  if (k == 0) {
    for (int r = 0; r < rounds; ++r)
      DrawRound(plan, r, 2 + 2 * r);
  } else if (k <= rounds) {
    DrawRound(plan, k - 1, 2);
  }
}

void GridAlleKo::DrawRound(const PlanKo& plan, int r, int a) {
  const int n = plan.treeSize;
  const int k = r + 1;
  // The header stands over the round's own column: the column to its left holds the clubs or
  // the place ranges.
  sheet_.SetText(0, a, app().Text(kTextRound) + " " + std::to_string(k));
  for (int m = 0; m < n / 2; ++m) {
    const int h = 2 + 4 * m;
    Spiel* match = MatchAt(plan, r, m);
    sheet_.At(h + 1, a).borders.right = true;
    sheet_.At(h + 2, a).borders.right = true;
    DrawSides(h, h + 2, a, match);
    DrawResult(h + 1, a, match, false);
  }
  if (k >= 2) {
    // With n = 8, round 2 has blocks of four: "1-4" in row 3 and "5-8" in row 11, each between the
    // two sides of its block's first match. In the last round g is 2, so the loop below always
    // advances.
    const int g = n >> (k - 1);  // places per block
    for (int e = 1; e <= n; e += g)
      sheet_.SetText(3 + 2 * (e - 1), a - 1, std::to_string(e) + "-" + std::to_string(e + g - 1));
  }
}

}  // namespace zelta
