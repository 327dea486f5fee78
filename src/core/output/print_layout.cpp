/*
 * Turns a view, its cell texts and its row and column sizes into plain data for printing: a page
 * layout, resolved footers, column widths, page lists and a scale. The functions keep no state
 * between calls, and FitColumnWidths asks the caller's function for text widths. Paginate hands
 * rows and columns separately to SplitIntoBands and crosses the resulting bands into pages.
 * PageWidthScale and Scaled work on the same PaginationInput, so a table is fitted by computing
 * the scale, scaling the input and paginating the result.
 */
#include "output/print_layout.h"

#include <algorithm>
#include <cmath>

#include "model/document.h"
#include "model/turnier_app.h"
#include "output/export.h"

namespace zelta {

PrintLayout MakePrintLayout(const GridView& view, const Document& doc) {
  const ExportSettings settings = ReadExportSettings(doc.app);
  PrintLayout layout;
  layout.title = view.title();
  layout.titleFontSize = view.state().fontSize();
  layout.frame = view.printFrame();
  layout.orientation = view.printOrientation();
  layout.footer[0] = {{"", true}, {"$d{%d.%m.%Y  %H:%M}", true}, {settings.footerMakerLine, true}};
  layout.footer[1] = {{" ", true}, {" ", true}, {" ", true}};
  layout.footer[2] = {{doc.name, false}, {"$p", true}, {settings.footerHomePage, true}};
  return layout;
}

namespace {

std::string FormatTime(const std::string& format, const std::tm& time) {
  if (format.empty()) return {};
  // strftime gives 0 both for a buffer too small and for an empty result; a few doublings
  // settle which, and a format that never fits prints nothing.
  for (std::size_t size = 128; size <= 8192; size *= 2) {
    std::string out(size, '\0');
    const std::size_t n = std::strftime(out.data(), out.size(), format.c_str(), &time);
    if (n > 0) {
      out.resize(n);
      return out;
    }
  }
  return {};
}

}  // namespace

// One pass from left to right; inserted text is not scanned again, so a dollar sign coming out of
// a time format stays. With page 3, "$p of $$P" gives "3 of $3": the first of the two dollars has
// no known letter after it and is copied alone.
std::string ResolvePlaceholders(const std::string& text, int page, const std::tm& time) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '$' && i + 1 < text.size()) {
      const char letter = text[i + 1];
      if (letter == 'p' || letter == 'P') {
        out += std::to_string(page);
        ++i;
        continue;
      }
      if ((letter == 'd' || letter == 'D') && i + 2 < text.size() && text[i + 2] == '{') {
        const std::size_t close = text.find('}', i + 3);
        if (close != std::string::npos) {
          out += FormatTime(text.substr(i + 3, close - (i + 3)), time);
          i = close;
          continue;
        }
      }
    }
    out += text[i];
  }
  return out;
}

std::array<ResolvedFooterLine, 3> ResolveFooter(const PrintLayout& layout, int page,
                                                const std::tm& time) {
  const auto resolve = [&](const FooterText& t) {
    return t.placeholders ? ResolvePlaceholders(t.text, page, time) : t.text;
  };
  std::array<ResolvedFooterLine, 3> out;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const FooterLine& line = layout.footer[i];
    out[i] = {resolve(line.left), resolve(line.centre), resolve(line.right)};
  }
  return out;
}

std::tm LocalTime(std::int64_t seconds) {
  const std::time_t t = static_cast<std::time_t>(seconds);
  std::tm out{};
  localtime_r(&t, &out);
  return out;
}

// --- column widths -------------------------------------------------------------------------

namespace {

// Starts with one empty line, so an empty text still gives one line and a trailing break adds an
// empty one: "A\r\nB\n" gives "A", "B" and "".
std::vector<std::string> TextLines(const std::string& text) {
  std::vector<std::string> lines(1);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      lines.emplace_back();
    } else {
      lines.back() += c;
    }
  }
  return lines;
}

}  // namespace

// Works in two passes: texts standing in one column set that column's width, then texts over
// several columns add only what is still lacking. The second pass must wait, as it needs the
// finished single-column widths of all rows.
std::vector<int> FitColumnWidths(const Sheet& sheet, const std::vector<int>& leastWidths,
                                 const LineWidth& lineWidth, int padding, int minimum) {
  const int cols = sheet.colCount() + 1;
  std::vector<int> widths(static_cast<std::size_t>(cols), minimum);
  for (std::size_t c = 0; c < widths.size() && c < leastWidths.size(); ++c)
    widths[c] = std::max(widths[c], leastWidths[c]);

  struct Wide {
    CellRange range;
    int width;
  };
  std::vector<Wide> wide;  // texts covered over several columns, settled afterwards
  for (int r = 0; r <= sheet.rowCount(); ++r) {
    for (int c = 0; c < cols; ++c) {
      if (sheet.IsHiddenByCover(r, c)) continue;
      const Cell& cell = sheet.At(r, c);
      if (cell.text.empty()) continue;
      int needed = 0;
      for (const std::string& line : TextLines(cell.text))
        needed = std::max(needed, lineWidth(cell, line));
      needed += padding;
      const CellRange* range = sheet.CoveringRange(r, c);
      // A range over several rows of one column is not wide and counts as an ordinary text of that
      // column.
      if (range && range->right > range->left) {
        wide.push_back({*range, needed});
      } else {
        auto& w = widths[static_cast<std::size_t>(c)];
        w = std::max(w, needed);
      }
    }
  }

  // Narrow ranges first, so that a wider one sees what they already added.
  std::stable_sort(wide.begin(), wide.end(), [](const Wide& a, const Wide& b) {
    return a.range.right - a.range.left < b.range.right - b.range.left;
  });
  for (const Wide& w : wide) {
    int have = 0;
    int last = -1;
    for (int c = w.range.left; c <= std::min(w.range.right, cols - 1); ++c) {
      if (sheet.ColHidden(c)) continue;
      have += widths[static_cast<std::size_t>(c)];
      last = c;
    }
    // With shown columns of 40 and 50, a text needing 120 adds 30 to the second, making it 80.
    // last stays -1 when the whole range is hidden, and nothing is widened.
    if (last >= 0 && have < w.width) widths[static_cast<std::size_t>(last)] += w.width - have;
  }
  return widths;
}

// --- pagination ----------------------------------------------------------------------------

std::vector<std::vector<int>> SplitIntoBands(const std::vector<int>& sizes,
                                             const std::vector<bool>& hidden,
                                             const std::vector<Span>& unbreakable, int room) {
  const int n = static_cast<int>(sizes.size());
  const auto shown = [&](int i) {
    return i >= static_cast<int>(hidden.size()) || !hidden[static_cast<std::size_t>(i)];
  };
  const auto size = [&](int i) { return std::max(0, sizes[static_cast<std::size_t>(i)]); };

  // reach[i]: the last index that must stay on the page of index i, from the spans starting
  // there; spans reaching into the header (index 0) bind only their part after it.
  std::vector<int> reach(static_cast<std::size_t>(std::max(n, 1)), 0);
  for (int i = 0; i < n; ++i)
    reach[static_cast<std::size_t>(i)] = i;
  for (const Span& s : unbreakable) {
    // A span 0..3 becomes 1..3, as index 0 is the header and never enters a band.
    const int first = std::max(1, s.first);
    const int last = std::min(n - 1, s.last);
    if (first >= last) continue;
    reach[static_cast<std::size_t>(first)] = std::max(reach[static_cast<std::size_t>(first)], last);
  }

  std::vector<std::vector<int>> bands;
  std::vector<int> band;
  int used = 0;
  const auto close = [&] {
    if (!band.empty()) bands.push_back(std::move(band));
    band.clear();
    used = 0;
  };

  int i = 1;
  while (i < n) {
    // The block from i: everything an unbreakable span starting inside it reaches.
    int end = reach[static_cast<std::size_t>(i)];
    // end may grow while the loop runs, which joins overlapping spans: with 2..4 and 4..6, the
    // block from 2 first ends at 4, then index 4 moves the end to 6.
    for (int j = i; j <= end; ++j)
      end = std::max(end, reach[static_cast<std::size_t>(j)]);
    std::vector<int> block;
    int blockSize = 0;
    for (int j = i; j <= end; ++j) {
      if (!shown(j)) continue;
      block.push_back(j);
      blockSize += size(j);
    }
    // Must advance before the continue below, or a block with all its indexes hidden would repeat
    // for ever.
    i = end + 1;
    if (block.empty()) continue;
    // A block that does not fit the rest of the page moves whole to the next: with room 100 and 70
    // used, a block of 40 opens a new band.
    if (!band.empty() && used + blockSize > room) close();
    if (blockSize <= room) {
      band.insert(band.end(), block.begin(), block.end());
      used += blockSize;
      continue;
    }
    // Larger than a whole page: cut it where it must be cut, one index at a time.
    for (int j : block) {
      // An empty band takes any index, even one larger than the room. What is still open after the
      // cut can take the next block.
      if (!band.empty() && used + size(j) > room) close();
      band.push_back(j);
      used += size(j);
    }
  }
  close();
  // One empty band lets Paginate produce a page even when nothing is shown after the header.
  if (bands.empty()) bands.emplace_back();
  return bands;
}

std::vector<PrintPage> Paginate(const PaginationInput& input) {
  const auto shownAt = [](const std::vector<bool>& hidden, std::size_t i) {
    return i >= hidden.size() || !hidden[i];
  };
  const bool headerRow = !input.rowHeights.empty() && shownAt(input.rowHidden, 0);
  const bool headerCol = !input.colWidths.empty() && shownAt(input.colHidden, 0);
  // The repeated header takes its share of the page: a height of 1000 with a header row of 40
  // leaves 960 for the band.
  const int rowRoom = input.pageHeight - (headerRow ? std::max(0, input.rowHeights[0]) : 0);
  const int colRoom = input.pageWidth - (headerCol ? std::max(0, input.colWidths[0]) : 0);

  std::vector<Span> rowSpans;
  std::vector<Span> colSpans;
  for (const CellRange& r : input.covered) {
    rowSpans.push_back({r.top, r.bottom});
    colSpans.push_back({r.left, r.right});
  }
  const auto rowBands = SplitIntoBands(input.rowHeights, input.rowHidden, rowSpans, rowRoom);
  const auto colBands = SplitIntoBands(input.colWidths, input.colHidden, colSpans, colRoom);

  std::vector<PrintPage> pages;
  for (std::size_t c = 0; c < colBands.size(); ++c) {
    for (std::size_t r = 0; r < rowBands.size(); ++r) {
      PrintPage page;
      page.rowBand = static_cast<int>(r);
      page.colBand = static_cast<int>(c);
      if (headerRow) page.rows.push_back(0);
      page.rows.insert(page.rows.end(), rowBands[r].begin(), rowBands[r].end());
      if (headerCol) page.cols.push_back(0);
      page.cols.insert(page.cols.end(), colBands[c].begin(), colBands[c].end());
      pages.push_back(std::move(page));
    }
  }
  return pages;
}

// --- fitting to the page's width ------------------------------------------------------------

namespace {

// Counts the header and leaves out hidden entries and negative sizes just as the pagination does;
// a scale taken from other totals would not match the pages.
int ShownTotal(const std::vector<int>& sizes, const std::vector<bool>& hidden) {
  int total = 0;
  for (std::size_t i = 0; i < sizes.size(); ++i)
    if (i >= hidden.size() || !hidden[i]) total += std::max(0, sizes[i]);
  return total;
}

}  // namespace

double PageWidthScale(const PaginationInput& input) {
  const int width = ShownTotal(input.colWidths, input.colHidden);
  const int height = ShownTotal(input.rowHeights, input.rowHidden);
  if (width <= 0 || input.pageWidth <= 0) return 1.0;
  const double toWidth = static_cast<double>(input.pageWidth) / width;
  // Reducing looks at the width alone: 1600 on a page of 1000 gives 0.625, while 2500 would give
  // 0.4 and is held at 0.5.
  if (toWidth <= 1.0) return std::max(toWidth, kLeastPrintScale);
  if (height > input.pageHeight) return 1.0;
  const double toHeight =
      height > 0 ? static_cast<double>(input.pageHeight) / height : kMostPrintScale;
  // The tightest limit wins: 500 by 600 on a page of 1000 by 900 allows 2.0 by width but 1.5 by
  // height, so 1.5.
  return std::max(1.0, std::min({toWidth, toHeight, kMostPrintScale}));
}

PaginationInput Scaled(PaginationInput input, double scale) {
  if (scale <= 0) return input;
  // Rounded down, less a hair of rounding, the table just fitted to the page stays on it.
  const auto room = [scale](int size) { return static_cast<int>(std::floor(size / scale + 1e-6)); };
  // At scale 0.5 a width of 1000 becomes 2000. Division can give 1599.9999999 where 1600 is meant;
  // without the small addition the floor would lose a unit and push the last column to another
  // page.
  input.pageWidth = room(input.pageWidth);
  input.pageHeight = room(input.pageHeight);
  return input;
}

}  // namespace zelta
