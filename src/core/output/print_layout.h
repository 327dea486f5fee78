#pragma once

// What a printed page of a table view carries, as data: the header with the view's title, the
// footer's three lines with their placeholders, the margins, the frame and orientation, and how
// a sheet is cut into pages. The desktop program measures the cells on its printer and draws
// what this plans; nothing here knows about a printer.

#include <array>
#include <cstdint>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "views/grid_view.h"
#include "views/sheet.h"

namespace zelta {

class Document;

// Margins and distances are in page units: one inch is 96 of them.
inline constexpr int kPageUnitsPerInch = 96;
// The page's margins count from the printer's printable area; where a printer has none (a PDF
// file, a page set up without margins), nothing is printed nearer the paper's edge than this
// (a quarter inch, which every printer can reach when the PDF is printed later).
inline constexpr int kLeastPaperMargin = 24;

struct PageMargins {
  int top = 60;
  int left = 0;
  int bottom = 60;
  int right = 0;
};

// One text of the footer. Texts written by the program carry placeholders; the tournament name
// is printed as it stands, so that a name with a dollar sign is never taken for one.
struct FooterText {
  std::string text;
  bool placeholders = true;
};

struct FooterLine {
  FooterText left;
  FooterText centre;
  FooterText right;
};

struct PrintLayout {
  // The header: the view's title in the centre, bold and underlined, at the table's font size.
  std::string title;
  int titleFontSize = GridState::kStartFontSize;
  bool titleBold = true;
  bool titleUnderline = true;

  std::array<FooterLine, 3> footer;
  int footerFontSize = 8;  // the footer keeps its size when the table's font grows

  PageMargins margins;
  int headerDistance = 28;  // between the header and the table
  int footerDistance = 0;   // between the table and the footer

  bool frame = true;  // grid lines and a frame around the printed cells
  PrintOrientation orientation = PrintOrientation::Portrait;
};

// The page of a view: title, frame and orientation from the view, the footer's right-hand texts
// from the export settings, the tournament name from the document.
PrintLayout MakePrintLayout(const GridView& view, const Document& doc);

// "$p" is the page number, "$d{format}" the time written with the strftime format in the
// braces; the letters count in either case. Anything else, an unclosed brace among it, stays as
// it is.
std::string ResolvePlaceholders(const std::string& text, int page, const std::tm& time);

// The footer of one page with every placeholder resolved.
struct ResolvedFooterLine {
  std::string left;
  std::string centre;
  std::string right;
};
std::array<ResolvedFooterLine, 3> ResolveFooter(const PrintLayout& layout, int page,
                                                const std::tm& time);

// The clock's seconds as the local time of day and date.
std::tm LocalTime(std::int64_t seconds);

// --- column widths -------------------------------------------------------------------------

// Measures one line of a cell's text in the cell's own font (a bold cell is wider), in the
// units the widths are wanted in.
using LineWidth = std::function<int(const Cell& cell, const std::string& line)>;

// The widths columns 0..colCount need so that every text stands on one line, on screen and on
// paper alike: each column's widest line plus `padding`, at least `minimum`, and at least the
// width its view gave it (leastWidths[c]; a set column stays wide enough to type a result into,
// also while it is empty). A text covered over several columns must fit their shown columns
// together: what they lack goes to the last shown column of the range. Texts hidden under a
// covered range do not count.
std::vector<int> FitColumnWidths(const Sheet& sheet, const std::vector<int>& leastWidths,
                                 const LineWidth& lineWidth, int padding, int minimum);

// --- pagination ----------------------------------------------------------------------------

// The sizes of a sheet's rows and columns in the units of the page size (any device unit).
// Index 0 is the header row or column, which every page repeats unless it is hidden.
struct PaginationInput {
  std::vector<int> rowHeights;  // rows 0..rowCount
  std::vector<int> colWidths;   // columns 0..colCount
  std::vector<bool> rowHidden;  // missing entries count as shown
  std::vector<bool> colHidden;
  std::vector<CellRange> covered;  // ranges a page break must not cut through
  int pageWidth = 0;               // the room for the table on one page
  int pageHeight = 0;
};

struct PrintPage {
  int rowBand = 0;        // which band of rows, from 0
  int colBand = 0;        // which band of columns, from 0
  std::vector<int> rows;  // the rows printed on the page, in order, the header row first
  std::vector<int> cols;  // likewise the columns, the header column first
};

// Cuts the rows after the header row into bands that fit the page height below the header row,
// and the columns likewise; pages run down the row bands of the first column band, then of the
// next. Hidden rows and columns are left out. A break never falls inside a covered range unless
// the range alone is larger than a page; a row or column larger than a page gets a page of its
// own. There is always at least one page.
std::vector<PrintPage> Paginate(const PaginationInput& input);

// --- fitting to the page's width ------------------------------------------------------------

// A table is printed enlarged or reduced so that it takes the page's width, within bounds:
// reduced to no less than half its size (a wider table is then cut into column bands as
// always), and enlarged to no more than twice its size, and only while it still fits the
// page's height; a table longer than one page keeps its size, as enlarging it would only spread
// it over more paper.
inline constexpr double kLeastPrintScale = 0.5;
inline constexpr double kMostPrintScale = 2.0;

// The scale for the table of `input` on its page (1 when there is nothing to fit).
double PageWidthScale(const PaginationInput& input);

// The input as the pagination sees it at that scale: the same rows and columns on a page
// whose room is divided by the scale.
PaginationInput Scaled(PaginationInput input, double scale);

// The bands of one direction, exposed for the pagination's own use and its tests: the shown
// indexes 1..sizes.size()-1 in groups that fit `room`, never cutting a span [first, last].
struct Span {
  int first = 0;
  int last = 0;
};
std::vector<std::vector<int>> SplitIntoBands(const std::vector<int>& sizes,
                                             const std::vector<bool>& hidden,
                                             const std::vector<Span>& unbreakable, int room);

}  // namespace zelta
