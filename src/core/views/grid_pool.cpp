/*
 * Draws a pool of five matches at fixed places in a sheet and lets finished results be corrected
 * from it. CellsOf holds the geometry that both the lines and the contents follow, so a cell moved
 * there moves in both. FillGrid draws the lines, then the four slots, then the matches with their
 * sides, winners and results. Result cells of matches between two entries carry the match as their
 * record, which is how EditableMatch finds it again for CorrectItem.
 */
#include "views/grid_pool.h"

#include "app/text_ids.h"
#include "model/document.h"
#include "model/records.h"
#include "model/spiel.h"
#include "model/turnier_app.h"
#include "play/results.h"
#include "sport/sport.h"
#include "systems/plan_pool.h"

namespace zelta {

namespace {

constexpr int kSeedCol = 0;
constexpr int kClubCol = 1;
constexpr int kSlotCol = 5;

}  // namespace

GridPool::GridPool(Document& doc)
    : GridView(doc, GridClass::GridPool, false, PrintOrientation::Landscape) {}

// The numbers are row and column pairs for home, guest, winner and result. The first match has its
// sides in rows 2 and 4 of column 5, its winner at row 3, column 6, and its result just below in
// row 4. That winner cell is also the home cell of the winners' match, and the two have to stay
// equal. The default branch serves the barrage.
GridPool::MatchCells GridPool::CellsOf(int position) {
  switch (position) {
    case RundePool::kFirstA:
      return {SlotRow(1), kSlotCol, SlotRow(2), kSlotCol, 3, 6, 4, 6};
    case RundePool::kFirstB:
      return {SlotRow(3), kSlotCol, SlotRow(4), kSlotCol, 7, 6, 8, 6};
    case RundePool::kWinners:
      return {3, 6, 7, 6, 5, 7, 6, 7};
    case RundePool::kLosers:
      return {3, 4, 7, 4, 5, 3, 6, 3};
    default:
      return {10, 6, 12, 6, 11, 7, 12, 7};
  }
}

// Null without a discipline, for a plan of another kind, and for an index outside the plan's
// groups, so FillGrid needs one test for all of these.
RundePool* GridPool::ShownPool() const {
  if (!shownDiszi) return nullptr;
  auto* plan = dynamic_cast<PlanPool*>(shownDiszi->plan.get());
  if (!plan || shownIndex < 0 || static_cast<std::size_t>(shownIndex) >= plan->GroupCount())
    return nullptr;
  return plan->pool(static_cast<std::size_t>(shownIndex));
}

void GridPool::PutSide(int row, int col, const Meldung* side) {
  Cell& cell = sheet_.At(row, col);
  // The underline is set before the null test, so an open place in the bracket still shows its
  // line.
  cell.bold = true;
  cell.borders.bottom = true;
  if (!side) return;
  cell.text = side->PlayerLines();
  // A bye shows its text but carries no record, so it cannot be picked as an entry. The cast is
  // needed because a record refers to a non-const entry.
  if (!side->isBye) cell.record = RecordRef(const_cast<Meldung*>(side));
}

// Each match's sides are joined on the side its winner leaves to; the first round's also on
// the left, where its losers go. The losers' match winner's line runs down and along to the
// barrage. Only borders: every text keeps its cell.
void GridPool::DrawLines() {
  for (int k = 0; k < RundePool::kMatchCount; ++k) {
    const MatchCells at = CellsOf(k);
    // The losers' match points left, all others right; the two first-round matches get both sides.
    const bool right = k != RundePool::kLosers;
    const bool left = k == RundePool::kFirstA || k == RundePool::kFirstB || !right;
    // Starts one row below the home side, whose underline is at the bottom of its row. For sides
    // in rows 2 and 4 the vertical line covers rows 3 and 4 and so ends at the guest's underline.
    for (int row = at.homeRow + 1; row <= at.guestRow; ++row) {
      Borders& b = sheet_.At(row, at.homeCol).borders;
      // Combined with what is already set, so a line drawn for another match is not erased.
      b.right = b.right || right;
      b.left = b.left || left;
    }
  }
  const MatchCells losers = CellsOf(RundePool::kLosers);
  const MatchCells barrage = CellsOf(RundePool::kBarrage);
  // From the losers' winner in row 5 the line runs down column 3 through rows 6 to 12, then along
  // the bottom of row 12 through columns 3 to 5, stopping before the barrage's guest cell in
  // column 6.
  for (int row = losers.winnerRow + 1; row <= barrage.guestRow; ++row)
    sheet_.At(row, losers.winnerCol).borders.left = true;
  for (int col = losers.winnerCol; col < barrage.guestCol; ++col)
    sheet_.At(barrage.guestRow, col).borders.bottom = true;
}

void GridPool::FillGrid() {
  const TurnierApp& a = app();
  const std::string poolTitle = a.Text(kTextGroup) + " " + std::to_string(shownIndex + 1);
  RundePool* pool = ShownPool();
  // The loops below ask for a match at every bracket position, so a pool of another size is shown
  // as an empty table.
  if (!pool || pool->size() != RundePool::kMatchCount) {
    StartFill(shownDiszi ? shownDiszi->name + "  " + poolTitle : "", 0, 0);
    EnableHideToggles(false);
    return;
  }
  StartFill(shownDiszi->name + "  " + poolTitle, kRows, kCols);
  const Sportart& sport = shownDiszi->sport();
  DrawLines();

  for (int slot = 1; slot <= 4; ++slot) {
    const Meldung* e = pool->Slot(slot);
    const int row = SlotRow(slot);
    if (e && e->seed > 0) sheet_.SetText(row, kSeedCol, std::to_string(e->seed));
    if (e && !e->isBye) sheet_.SetText(row, kClubCol, e->ClubList(true));
    PutSide(row, kSlotCol, e);
  }

  for (int k = 0; k < RundePool::kMatchCount; ++k) {
    Spiel* m = pool->match(static_cast<std::size_t>(k));
    const MatchCells at = CellsOf(k);
    // First-round sides were already placed from the slots.
    if (k >= RundePool::kWinners) {
      PutSide(at.homeRow, at.homeCol, m->home);
      PutSide(at.guestRow, at.guestCol, m->guest);
    }
    // The winners of the first round stand as the sides of the winners' match; the others get
    // a cell of their own.
    const bool ownWinnerCell = k >= RundePool::kWinners;
    // Sets the underline even while the match is open; the winner's text follows below once it is
    // finished.
    if (ownWinnerCell) PutSide(at.winnerRow, at.winnerCol, nullptr);
    if (m->state != kMatchFinished) continue;

    Meldung* winner = m->Winner(sport);
    if (ownWinnerCell) {
      Cell& cell = sheet_.At(at.winnerRow, at.winnerCol);
      if (winner && !winner->isBye) {
        cell.text = winner->PlayerLines();
        cell.record = RecordRef(winner);
      } else {
        cell.text = a.Text(kTextBye);
      }
    }
    const auto [homeView, guestView] = m->ResultText(false);
    Cell& result = sheet_.At(at.resultRow, at.resultCol);
    // The result is read from the winner's side. Testing winner first keeps a missing winner from
    // being taken for a missing guest; the home view is then used.
    result.text = winner && winner == m->guest ? guestView : homeView;
    result.align = Align::Center;
    const bool byeTookPart = (m->home && m->home->isBye) || (m->guest && m->guest->isBye);
    // A match with a bye or an empty side shows its result but gets no record, so it cannot be
    // corrected.
    if (!byeTookPart && m->HasBothSides()) {
      result.readOnly = true;
      result.record = RecordRef(m);
    }
  }
  EnableHideToggles(false);
}

Spiel* GridPool::EditableMatch() const {
  Spiel* m = SelectedItem().match();
  return m && m->state == kMatchFinished ? m : nullptr;
}

bool GridPool::CanEditItem() const {
  return EditableMatch() != nullptr;
}

Check GridPool::CorrectItem(const int values[5][2]) {
  Spiel* m = EditableMatch();
  if (!m) return Refuse(kMsgSelectFinishedInTable);
  // The values are checked and stored by CorrectResult; on refusal the table stays as drawn.
  if (Check refused = CorrectResult(doc_, *m, values)) return refused;
  // Remembered before the fill, which starts the sheet anew. The whole bracket is drawn again
  // because a changed winner can alter the sides of later matches.
  const int row = currentRow(), col = currentCol();
  FillGrid();
  SetCurrentCell(row, col);
  return std::nullopt;
}

}  // namespace zelta
