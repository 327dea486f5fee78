// Tables in CSV form, as spreadsheet programs write them: UTF-8 (with or without a byte order
// mark) or Windows-1252, cells separated by commas, semicolons or tabs, a cell in double quotes
// holding separators, line breaks and doubled quotes.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zelta {

struct CsvRow {
  int line = 0;  // the line of the file the row starts on, from 1
  std::vector<std::string> cells;
};

struct CsvTable {
  char separator = ',';
  bool windows1252 = false;  // the bytes were not UTF-8 and were read as Windows-1252
  std::vector<CsvRow> rows;  // the rows with some text; blank lines are left out
};

// Reads the bytes into `table` (cells in UTF-8). The separator is the one of comma, semicolon
// and tab that occurs most often outside quotes in the first line with text (comma when none
// does). Gives the line where a quoted cell begins that is never closed.
std::optional<int> ReadCsv(std::string_view bytes, CsvTable& table);

}  // namespace zelta
