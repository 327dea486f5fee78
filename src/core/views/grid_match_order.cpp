/*
 * Edits a match order on a working copy, one spin cell per round. The form holds the texts, limits
 * and values; StoreCell changes the form alone, and Accept hands all its values to StoreMatchOrder
 * in one go. Until then the order itself is untouched, so dropping the view drops the typed
 * numbers.
 */
#include "views/grid_match_order.h"

#include <vector>

#include "app/text_ids.h"
#include "model/dialog_input.h"
#include "model/document.h"
#include "model/turnier_app.h"

namespace zelta {

namespace {

constexpr int kOpponentColumn = 1;

}  // namespace

// The form must exist before FillGrid runs, since FillGrid starts by taking the values out of it.
GridSpielreihenfolge::GridSpielreihenfolge(Document& doc, Spielreihenfolge& order)
    : GridView(doc), order_(order), form_(MatchOrderFormFor(doc.app, order)) {
  FillGrid();
}

void GridSpielreihenfolge::FillGrid() {
  // The typed values stay across a refill; only the texts follow the language.
  std::vector<int> values = std::move(form_.values);
  form_ = MatchOrderFormFor(app(), order_);
  // Kept values are put back only if the number of rounds still matches; otherwise the fresh ones
  // from the order stand.
  if (values.size() == form_.values.size()) form_.values = std::move(values);
  const int rounds = static_cast<int>(form_.values.size());
  StartFill(form_.title, rounds, 1);
  sheet_.SetText(0, 0, form_.corner);
  sheet_.SetText(0, kOpponentColumn, form_.column);
  for (int r = 1; r <= rounds; ++r) {
    Cell& header = sheet_.At(r, 0);
    header.text = std::to_string(r);
    header.align = Align::Right;
    Cell& cell = sheet_.At(r, kOpponentColumn);
    cell.text = std::to_string(form_.values[static_cast<std::size_t>(r - 1)]);
    cell.align = Align::Right;
    cell.background = kEditCellBackground;
    cell.control = CellControl::Spin(0, form_.minimum, form_.maximum);
  }
  SetCurrentCell(1, kOpponentColumn);
}

Check GridSpielreihenfolge::StoreCell(int row, int col, const std::string& text) {
  const int rounds = static_cast<int>(form_.values.size());
  if (row < 1 || row > rounds || col != kOpponentColumn) return GridView::StoreCell(row, col, text);
  int value = 0;
  // Refused text returns before the form changes, so the earlier number remains for this round.
  if (Check refused = ReadNumber(text, form_.minimum, form_.maximum, value)) return refused;
  // Round 1 is index 0.
  form_.values[static_cast<std::size_t>(row - 1)] = value;
  sheet_.At(row, col).text = std::to_string(value);
  return std::nullopt;
}

Check GridSpielreihenfolge::Accept() {
  return StoreMatchOrder(order_, form_.values);
}

}  // namespace zelta
