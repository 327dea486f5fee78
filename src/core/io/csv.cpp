/*
 * Splits CSV bytes into rows of UTF-8 cells, each row with the line it starts on. ReadCsv settles
 * the encoding, has FindSeparator choose the separator, then walks the text once, keeping track of
 * quotes. Success returns nothing, an unclosed quote the line where it began.
 */
#include "io/csv.h"

#include <array>

#include "io/encoding.h"

namespace zelta {

namespace {

// The separator counted outside quotes in the first line that holds more than blanks.
char FindSeparator(std::string_view text) {
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = start;
    bool quoted = false;
    std::array<int, 3> counts{};
    bool any = false;
    for (; end < text.size(); ++end) {
      const char c = text[end];
      if (c == '"') quoted = !quoted;
      if (!quoted && (c == '\n' || c == '\r')) break;
      if (quoted) continue;
      if (c == ',') ++counts[0];
      if (c == ';') ++counts[1];
      if (c == '\t') ++counts[2];
      if (c != ' ') any = true;
    }
    if (any) {
      const std::array<char, 3> separators{',', ';', '\t'};
      std::size_t best = 0;
      // Only a larger count wins, so a tie goes to the earlier separator and a line without any
      // gives the comma. Name;Club;Sex counts 0, 2, 0 and gives the semicolon.
      for (std::size_t i = 1; i < counts.size(); ++i)
        if (counts[i] > counts[best]) best = i;
      return separators[best];
    }
    start = end + 1;
  }
  return ',';
}

bool Blank(const std::vector<std::string>& cells) {
  for (const std::string& cell : cells)
    if (cell.find_first_not_of(" \t") != std::string::npos) return false;
  return true;
}

}  // namespace

std::optional<int> ReadCsv(std::string_view bytes, CsvTable& table) {
  table = CsvTable{};
  std::string text;
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
  // Plain ASCII is valid UTF-8 as well, so it leaves windows1252 unset.
  if (IsValidUtf8(bytes)) {
    text.assign(bytes);
  } else {
    table.windows1252 = true;
    text = Cp1252ToUtf8(bytes);
  }
  table.separator = FindSeparator(text);

  CsvRow row;
  std::string cell;
  int line = 1;
  row.line = 1;
  bool quoted = false;  // inside a quoted part of the cell
  int quoteLine = 0;    // where it began
  const auto endCell = [&] {
    row.cells.push_back(std::move(cell));
    cell.clear();
  };
  const auto endRow = [&] {
    endCell();
    if (!Blank(row.cells)) table.rows.push_back(std::move(row));
    row = CsvRow{};
    // The line counter has already moved past the line end, so this is where the next row begins.
    row.line = line;
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const bool lineEnd = c == '\n' || c == '\r';
    if (lineEnd) {
      // CR LF is one line end.
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      ++line;
    }
    if (quoted) {
      if (c != '"') {
        cell += lineEnd ? '\n' : c;
      } else if (i + 1 < text.size() && text[i + 1] == '"') {
        cell += '"';
        ++i;
      } else {
        quoted = false;
      }
      continue;
    }
    if (c == '"') {
      quoted = true;
      quoteLine = line;
    } else if (c == table.separator) {
      endCell();
    } else if (lineEnd) {
      endRow();
    } else {
      cell += c;
    }
  }
  // Rows finished before the open quote remain in the table.
  if (quoted) return quoteLine;
  // Closes a last line without a line end; after a final line end it yields only a blank row,
  // which is dropped.
  endRow();
  return std::nullopt;
}

}  // namespace zelta
