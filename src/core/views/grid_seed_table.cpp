/*
 * Builds the seed and bye table for a tree size derived from the number of entries and lets its
 * cells be edited. ShowEntries checks the number and passes it on as the shown index, without a
 * discipline; FillGrid creates the table from the sport and writes it into the sheet. Typed
 * numbers stay in the sheet until Accept has checked them together and moved them into table_.
 * Each fill builds the table anew, so edits and accepted values do not outlast it.
 */
#include "views/grid_seed_table.h"

#include <charconv>
#include <string>
#include <vector>

#include "app/text_ids.h"
#include "model/document.h"
#include "model/turnier_app.h"

namespace zelta {

namespace {

constexpr int kSeedColumn = 1;
constexpr int kByeColumn = 2;

std::string Trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  const auto last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

// An integer cell text; empty reads as 0. None when the text is no integer.
std::optional<int> CellNumber(const std::string& text) {
  const std::string t = Trimmed(text);
  if (t.empty()) return 0;
  const char* begin = t.data();
  // std::from_chars takes no leading plus sign, so it is skipped by hand.
  if (*begin == '+') ++begin;
  int value = 0;
  const auto [end, ec] = std::from_chars(begin, t.data() + t.size(), value);
  // The whole text must be used up: "12a" stops at the letter and gives none, as does a number too
  // large for int.
  if (ec != std::errc() || end != t.data() + t.size() || begin == end) return std::nullopt;
  return value;
}

std::string NumberText(int value) {
  return value == 0 ? std::string() : std::to_string(value);
}

}  // namespace

GridSetzFreilos::GridSetzFreilos(Document& doc) : GridView(doc) {}

// Doubles from 4: 4 entries give 4, 5 give 8 and 16384 give 16384, so the permitted range cannot
// overflow.
int GridSetzFreilos::TreeSizeFor(int entries) {
  int n = 4;
  while (n < entries)
    n *= 2;
  return n;
}

Check GridSetzFreilos::ShowEntries(int entries) {
  if (entries < kMinEntries || entries > kMaxEntries)
    return Refuse(kMsgEntryCountRange, {std::to_string(kMinEntries), std::to_string(kMaxEntries)});
  ShowDiszi(nullptr, entries);
  return std::nullopt;
}

void GridSetzFreilos::FillGrid() {
  if (shownIndex < kMinEntries || shownIndex > kMaxEntries) {
    // Without a table StoreCell falls back to the base class and Accept does nothing.
    table_.reset();
    StartFill(std::string(), 0, 0);
    return;
  }
  const int n = TreeSizeFor(shownIndex);
  table_.emplace(app().sport(), n);
  StartFill(app().Format(kTextSeedTableTitle, {std::to_string(n)}), n, 2);
  sheet_.SetText(0, kSeedColumn, app().Text(kTextSeed));
  sheet_.SetText(0, kByeColumn, app().Text(kTextBye));
  for (int p = 1; p <= n; ++p) {
    sheet_.SetText(p, 0, std::to_string(p));
    // Positions and sheet rows count from 1, the table's vectors from 0.
    const std::size_t i = static_cast<std::size_t>(p - 1);
    for (const auto& [col, value] :
         {std::pair{kSeedColumn, table_->seedAt[i]}, std::pair{kByeColumn, table_->byeAt[i]}}) {
      Cell& cell = sheet_.At(p, col);
      cell.text = NumberText(value);
      cell.align = Align::Right;
      cell.control = CellControl::Edit(0);  // the grid's own edit cell
    }
  }
}

Check GridSetzFreilos::StoreCell(int row, int col, const std::string& text) {
  if (!table_ || row < 1 || row > sheet_.rowCount() || (col != kSeedColumn && col != kByeColumn))
    return GridView::StoreCell(row, col, text);
  const std::optional<int> value = CellNumber(text);
  if (!value) return Refuse(kMsgNoNumber);
  // The text is stored in normal form: " 07 " becomes "7" and "0" an empty cell. Negative or too
  // large numbers still pass here.
  sheet_.At(row, col).text = NumberText(*value);
  return std::nullopt;
}

Check GridSetzFreilos::Accept() {
  if (!table_) return std::nullopt;
  const int n = table_->size;
  std::vector<int> seeds(static_cast<std::size_t>(n)), byes(static_cast<std::size_t>(n));
  for (int p = 1; p <= n; ++p) {
    // A text that is no number cannot come from the cell editor; it counts as out of range.
    const std::size_t i = static_cast<std::size_t>(p - 1);
    seeds[i] = CellNumber(sheet_.Text(p, kSeedColumn)).value_or(-1);
    byes[i] = CellNumber(sheet_.Text(p, kByeColumn)).value_or(-1);
  }
  // Both columns are checked before either is moved, so a refusal leaves the table unchanged and
  // the typed texts in the sheet.
  if (Check refused = CheckSeedTable(n, seeds, byes)) return refused;
  table_->seedAt = std::move(seeds);
  table_->byeAt = std::move(byes);
  return std::nullopt;
}

}  // namespace zelta
