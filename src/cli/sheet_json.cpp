/*
 * Turns a sheet into a JSON tree. SheetToJson lists the hidden rows and columns, then goes over
 * the grid row by row and hands each cell to CellToJson, which asks ControlToJson and RecordToJson
 * for the cell's control and record. Those two return null when there is nothing to tell, and the
 * cell then leaves the key out.
 */
#include "sheet_json.h"

#include <cstdio>

#include "model/document.h"
#include "model/plan.h"
#include "model/records.h"
#include "views/sheet.h"

namespace zelta::cli {

namespace {

// The mask keeps the low 24 bits, so the text is "#", six digits and the terminator, just what the
// buffer holds: 0x010000FF gives "#0000FF", where without the mask it would be cut to "#10000F".
std::string Colour(std::uint32_t rgb) {
  char text[8];
  std::snprintf(text, sizeof text, "#%06X", static_cast<unsigned>(rgb & 0xFFFFFF));
  return text;
}

const char* AlignName(Align a) {
  switch (a) {
    case Align::Left:
      return "left";
    case Align::Center:
      return "center";
    case Align::Right:
      return "right";
  }
  return "left";
}

Json ControlToJson(const CellControl& c) {
  Json j;
  switch (c.kind) {
    case CellControl::Kind::Edit:
      j["kind"] = "edit";
      break;
    case CellControl::Kind::DropDown:
      j["kind"] = "dropDown";
      break;
    case CellControl::Kind::Spin:
      j["kind"] = "spin";
      break;
    case CellControl::Kind::Masked:
      j["kind"] = "masked";
      break;
    case CellControl::Kind::None:
      return nullptr;
  }
  j["number"] = c.number;
  if (c.kind == CellControl::Kind::DropDown) j["choices"] = c.choices;
  if (c.kind == CellControl::Kind::Spin) {
    j["minimum"] = c.minimum;
    j["maximum"] = c.maximum;
  }
  if (c.kind == CellControl::Kind::Masked) j["mask"] = c.mask;
  return j;
}

// Searches the plans of the disciplines in list order and stops at the first that holds the match.
// If none does, only "kind" is written.
Json MatchToJson(const Spiel* match, const Document& doc) {
  Json j;
  j["kind"] = "match";
  for (const Diszi* d : doc.DisziListe) {
    int round = 0;
    int index = 0;
    if (d->plan && d->plan->FindRound(match, &round, &index)) {
      j["discipline"] = d->name;
      j["round"] = round;
      j["match"] = index;
      break;
    }
  }
  return j;
}

Json RecordToJson(const RecordRef& r, const Document& doc) {
  Json j;
  switch (r.kind()) {
    case RecordRef::Kind::None:
      return nullptr;
    case RecordRef::Kind::Match:
      return MatchToJson(r.match(), doc);
    case RecordRef::Kind::Entry:
      j["kind"] = "entry";
      if (r.entry()->discipline) j["discipline"] = r.entry()->discipline->name;
      j["name"] = r.entry()->name;
      j["startNumber"] = r.entry()->startNumber;
      break;
    case RecordRef::Kind::Player:
      j["kind"] = "player";
      j["name"] = r.player()->name;
      break;
    case RecordRef::Kind::Club:
      j["kind"] = "club";
      j["name"] = r.club()->name;
      break;
    case RecordRef::Kind::Discipline:
      j["kind"] = "discipline";
      j["name"] = r.discipline()->name;
      break;
  }
  return j;
}

Json CellToJson(const Sheet& sheet, int row, int col, const Document& doc) {
  const Cell& c = sheet.At(row, col);
  // A default cell is the yardstick for alignment and background, so changing a default in Cell
  // changes which cells carry those keys.
  const Cell plain;
  Json j;
  j["text"] = c.text;
  if (c.bold) j["bold"] = true;
  if (c.underline) j["underline"] = true;
  if (c.align != plain.align) j["align"] = AlignName(c.align);
  if (c.background != plain.background) j["background"] = Colour(c.background);
  if (c.borders.top || c.borders.bottom || c.borders.left || c.borders.right) {
    Json b = Json::array();
    if (c.borders.top) b.push_back("top");
    if (c.borders.bottom) b.push_back("bottom");
    if (c.borders.left) b.push_back("left");
    if (c.borders.right) b.push_back("right");
    j["borders"] = b;
  }
  if (!c.enabled) j["enabled"] = false;
  if (c.readOnly) j["readOnly"] = true;
  // Only the top left cell of a range carries "covered": a range over rows 2 to 3 and columns 1 to
  // 4 is written at row 2, column 1 as bottom 3, right 4.
  if (const CellRange* range = sheet.CoveringRange(row, col);
      range && range->top == row && range->left == col) {
    j["covered"] = {{"bottom", range->bottom}, {"right", range->right}};
  }
  if (Json control = ControlToJson(c.control); !control.is_null()) j["control"] = control;
  if (Json record = RecordToJson(c.record, doc); !record.is_null()) j["record"] = record;
  return j;
}

}  // namespace

Json SheetToJson(const Sheet& sheet, const Document& doc) {
  Json j;
  j["title"] = sheet.title;
  j["rowCount"] = sheet.rowCount();
  j["colCount"] = sheet.colCount();
  Json hiddenRows = Json::array();
  // The bounds are inclusive here and below: a rowCount of 3 gives rows 0 to 3, four in all.
  for (int r = 0; r <= sheet.rowCount(); ++r)
    if (sheet.RowHidden(r)) hiddenRows.push_back(r);
  Json hiddenCols = Json::array();
  for (int c = 0; c <= sheet.colCount(); ++c)
    if (sheet.ColHidden(c)) hiddenCols.push_back(c);
  j["hiddenRows"] = hiddenRows;
  j["hiddenCols"] = hiddenCols;
  Json rows = Json::array();
  // Hidden rows and columns are written too, so a cell's position in the arrays equals its row and
  // column in the sheet.
  for (int r = 0; r <= sheet.rowCount(); ++r) {
    Json row = Json::array();
    for (int c = 0; c <= sheet.colCount(); ++c)
      row.push_back(CellToJson(sheet, r, c, doc));
    rows.push_back(row);
  }
  j["rows"] = rows;
  return j;
}

}  // namespace zelta::cli
