// A table view's sheet as JSON, the form `view --format json` prints.
#pragma once

#include "json_text.h"

namespace zelta {
class Document;
class Sheet;
}  // namespace zelta

namespace zelta::cli {

// {"title", "rowCount", "colCount", "hiddenRows", "hiddenCols", "rows": [[cell, ...], ...]}
// with rows 0..rowCount and columns 0..colCount. A cell always has "text"; "bold",
// "underline", "align", "background", "borders", "enabled", "readOnly", "covered" (the range
// it heads), "control" and "record" appear when they differ from a plain cell. Records are named
// as zelta-cli names them: by name, matches by discipline, round and match index.
Json SheetToJson(const Sheet& sheet, const Document& doc);

}  // namespace zelta::cli
