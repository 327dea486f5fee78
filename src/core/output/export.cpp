/*
 * Renders a sheet as tab-separated text or as an HTML page and saves either one. Both formats take
 * their cell text from ExportCellText, so line breaks and covered cells come out alike; HTML then
 * passes that text through HtmlEscape. The save functions build the whole output in memory before
 * they hand it to the atomic file write. Row and column counts serve as the highest valid index
 * here, which is why the loops and ranges include them.
 */
#include "output/export.h"

#include <algorithm>
#include <set>

#include "app/text_ids.h"
#include "app/texts.h"
#include "model/turnier_app.h"

namespace zelta {

// The footer fallbacks are texts in the language current at the time of the call, so settings read
// before a language switch keep the earlier wording.
ExportSettings ReadExportSettings(const TurnierApp& app) {
  constexpr const char* kSection = "EXPORT";
  ExportSettings s;
  const Profile& p = app.profile;
  s.pageTitle = p.ReadText(kSection, "PageTitle", s.pageTitle);
  s.footerMakerLine = p.ReadText(kSection, "FooterMaker", app.Text(kTextFooterMaker));
  s.footerHomePage = p.ReadText(kSection, "FooterHomePage", app.Text(kTextFooterHomePage));
  s.makerName = p.ReadText(kSection, "MakerName", "");
  s.makerUrl = p.ReadText(kSection, "MakerUrl", "");
  s.authorName = p.ReadText(kSection, "AuthorName", "");
  s.authorUrl = p.ReadText(kSection, "AuthorUrl", "");
  s.street = p.ReadText(kSection, "Street", "");
  s.town = p.ReadText(kSection, "Town", "");
  s.email = p.ReadText(kSection, "EMail", "");
  return s;
}

std::string ExportCellText(const Sheet& sheet, int row, int col) {
  if (!sheet.IsValid(row, col) || sheet.IsHiddenByCover(row, col)) return {};
  const std::string& text = sheet.Text(row, col);
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r') {
      // Skips the LF of a CR LF pair so that the pair gives one blank: "A", CR, LF, "B" becomes "A
      // B", while two LFs give two blanks. The length test covers a CR at the very end.
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
      out += ' ';
    } else if (c == '\n') {
      out += ' ';
    } else {
      out += c;
    }
  }
  // A tab or an escape sequence from an older file would break the columns or reach a
  // terminal raw.
  return ControlsToSpaces(out);
}

// With rowCount 2 and colCount 1 this writes three lines of two cells. A covered cell is written
// empty but keeps its tab, so later cells stay in their columns.
std::string ExportText(const Sheet& sheet) {
  std::string out;
  for (int r = 0; r <= sheet.rowCount(); ++r) {
    if (r > 0) out += "\r\n";
    for (int c = 0; c <= sheet.colCount(); ++c) {
      if (c > 0) out += '\t';
      out += ExportCellText(sheet, r, c);
    }
  }
  // Every written line ends with CR LF, also a table of one cell such as "No match is ready
  // to play"; a table with nothing in it gives nothing.
  if (sheet.rowCount() > 0 || sheet.colCount() > 0 || !out.empty()) out += "\r\n";
  return out;
}

// Works through the source characters once, so the & of an inserted reference is not escaped
// again. Escaping the quote lets the result stand inside the quoted HREF values of the address
// block. Bytes of multi-byte UTF-8 characters pass through unchanged.
std::string HtmlEscape(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char c : ControlsToSpaces(text)) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

namespace {

// Only the maker name decides whether the block appears; once it is set, the other fields are
// written even when they are empty.
void AppendAddressBlock(std::string& out, const ExportSettings& s) {
  if (s.makerName.empty()) return;
  out += "<P><A HREF=\"" + HtmlEscape(s.makerUrl) + "\"><B>" + HtmlEscape(s.makerName) +
         "</B></A><BR>\n";
  out += "<A HREF=\"" + HtmlEscape(s.authorUrl) + "\">" + HtmlEscape(s.authorName) + "</A><BR>\n";
  out += HtmlEscape(s.street) + "<BR>\n";
  out += HtmlEscape(s.town) + "<BR>\n";
  out += "E-Mail: <A HREF=\"mailto:" + HtmlEscape(s.email) + "\">" + HtmlEscape(s.email) +
         "</A></P>\n";
}

}  // namespace

// The table is the cross product of all chosen rows and all chosen columns, not just the selected
// cells. Selecting cell (1,1) and cell (3,2) gives rows 1 and 3 with columns 1 and 2, so (1,2) and
// (3,1) appear as well. The sets put rows and columns in ascending order and merge overlapping
// ranges.
HtmlExport ExportHtml(const Sheet& sheet, const std::vector<CellRange>& ranges,
                      const ExportSettings& settings) {
  std::set<int> rows;
  std::set<int> cols;
  for (const CellRange& range : ranges) {
    const int top = std::max(range.top, 0);
    const int bottom = std::min(range.bottom, sheet.rowCount());
    const int left = std::max(range.left, 0);
    const int right = std::min(range.right, sheet.colCount());
    // A range that is empty in one direction after clipping is dropped whole; otherwise its rows
    // would still join the table through the columns of another range.
    if (top > bottom || left > right) continue;
    for (int r = top; r <= bottom; ++r)
      rows.insert(r);
    for (int c = left; c <= right; ++c)
      cols.insert(c);
  }

  HtmlExport result;
  std::string& out = result.html;
  out += "<HTML>\n\n";
  out += "<HEAD>\n";
  out += "  <META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=UTF-8\">\n";
  out += "  <TITLE>" + HtmlEscape(settings.pageTitle) + "</TITLE>\n";
  out += "</HEAD>\n";
  out += "<BODY BGCOLOR=\"#FFFFFF\">\n";
  out += "<H1>" + HtmlEscape(sheet.title) + "</H1>\n\n";
  out += "<TABLE BORDER=1>\n";
  for (int r : rows) {
    out += "<TR>\n";
    for (int c : cols) {
      const std::string text = ExportCellText(sheet, r, c);
      // A covered cell still gets its own empty TD, as the table uses no spans, but it does not
      // take on bold.
      const bool bold = !sheet.IsHiddenByCover(r, c) && sheet.At(r, c).bold;
      // Lets a caller tell a table of empty cells from one with content, since the markup is
      // written either way.
      if (!text.empty()) result.anyText = true;
      out += "  <TD>";
      if (bold) out += "<B>";
      out += HtmlEscape(text);
      if (bold) out += "</B>";
      out += "</TD>\n";
    }
    out += "</TR>\n\n";
  }
  out += "</TABLE>\n\n";
  AppendAddressBlock(out, settings);
  out += "</BODY>\n";
  out += "</HTML>\n";
  return result;
}

HtmlExport ExportHtml(const Sheet& sheet, const ExportSettings& settings) {
  return ExportHtml(sheet, {CellRange{0, 0, sheet.rowCount(), sheet.colCount()}}, settings);
}

Check SaveSheetAsText(const Sheet& sheet, const std::string& path, FileSystem& fs) {
  // WriteFileAtomically yields true on failure, hence the refusal in this branch.
  if (WriteFileAtomically(path, ExportText(sheet), fs)) return Refuse(kMsgCannotOpenFile, {path});
  return std::nullopt;
}

Check SaveSheetAsHtml(const Sheet& sheet, const ExportSettings& settings, const std::string& path,
                      FileSystem& fs) {
  if (WriteFileAtomically(path, ExportHtml(sheet, settings).html, fs))
    return Refuse(kMsgCannotOpenFile, {path});
  return std::nullopt;
}

}  // namespace zelta
