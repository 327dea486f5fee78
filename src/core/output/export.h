// output/: what leaves the program — text and HTML exports, certificates, the printed page.
//
// Text and HTML exports of a sheet, written for other programs: UTF-8 without a byte-order
// mark. The text export is tab-separated with CR LF line ends; the HTML export is one table
// with the sheet's title as heading, and escapes the characters HTML treats specially.
#pragma once

#include <string>
#include <vector>

#include "app/check.h"
#include "io/fs.h"
#include "views/sheet.h"

namespace zelta {

// What the exports and the printed footer say about the program's maker. Empty by default:
// an empty maker name leaves the address block out of the HTML export.
struct ExportSettings {
  std::string pageTitle = "Quilmo";  // the HTML page's TITLE
  std::string footerMakerLine;       // printed footer, right of line 1
  std::string footerHomePage;        // printed footer, right of line 3
  std::string makerName;
  std::string makerUrl;
  std::string authorName;
  std::string authorUrl;
  std::string street;
  std::string town;  // postal code and town
  std::string email;
};

class TurnierApp;

// The export settings of the profile's [EXPORT] section (keys PageTitle, FooterMaker,
// FooterHomePage, MakerName, MakerUrl, AuthorName, AuthorUrl, Street, Town, EMail). The footer
// lines default to the program's texts kTextFooterMaker and kTextFooterHomePage, the rest to the
// neutral defaults above.
ExportSettings ReadExportSettings(const TurnierApp& app);

// A cell's text as the export writes it: every line break (LF, CR or CR LF) as one blank;
// a cell inside a covered range other than its top-left one is empty.
std::string ExportCellText(const Sheet& sheet, int row, int col);

// Rows 0..rowCount, columns 0..colCount, hidden ones included; cells separated by a tab,
// CR LF before every row but the first, and after the last unless the table is a single empty
// cell (which gives nothing).
std::string ExportText(const Sheet& sheet);

struct HtmlExport {
  std::string html;
  bool anyText = false;  // at least one written cell had text
};

// The cells of the given ranges (clipped to the sheet; the rows of all ranges top to bottom,
// in each the columns of all ranges left to right).
HtmlExport ExportHtml(const Sheet& sheet, const std::vector<CellRange>& ranges,
                      const ExportSettings& settings);
// The whole sheet, header row and column included.
HtmlExport ExportHtml(const Sheet& sheet, const ExportSettings& settings);

// The two save commands after their file dialog: write the export to `path` (an existing file is
// replaced whole). A file that cannot be written gives kMsgCannotOpenFile with the path.
Check SaveSheetAsText(const Sheet& sheet, const std::string& path,
                      FileSystem& fs = RealFileSystem());
Check SaveSheetAsHtml(const Sheet& sheet, const ExportSettings& settings, const std::string& path,
                      FileSystem& fs = RealFileSystem());

// &, <, > and " as character references.
std::string HtmlEscape(const std::string& text);

}  // namespace zelta
