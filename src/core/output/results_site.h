// The results site: the tournament as static HTML pages in a folder, for a web server or a
// projector in the hall. An index of the disciplines with their state, a page per discipline
// with its draw or tables, match list and ranking, and a page of the courts with their running
// matches. The tables are the sheets the desktop program shows, with their cell borders, so a
// draw shows its bracket lines as on the screen. Every page reloads itself now and then.
#pragma once

#include <string>

#include "app/check.h"
#include "io/fs.h"
#include "views/sheet.h"

namespace zelta {

class Document;

// The files of the site: the stylesheet, the courts page and the index; a discipline's page is
// named by its place in the list of disciplines (DisciplinePageName(0) is "d-1.html"), never by
// its name, which may hold any character.
inline constexpr const char* kSiteStylesheet = "zelta.css";
inline constexpr const char* kSiteIndex = "index.html";
inline constexpr const char* kSiteCourts = "courts.html";
std::string DisciplinePageName(int position);

// Seconds between two loads of a page in the browser.
inline constexpr int kSiteRefreshSeconds = 30;

// The sheet as an HTML table: hidden rows and columns left out, a covered range as one cell
// spanning its shown rows and columns, each cell's border sides, alignment, bold, underline and
// background as classes and styles. A framed sheet (the printed tables with grid lines) gets its
// grid lines and shaded header cells; an unframed one (draws, match lists) only its own borders.
std::string SheetToHtmlTable(const Sheet& sheet, bool framed);

// The stylesheet the pages link to.
const std::string& SiteStylesheet();

// Writes the site into `dir` (made when missing), each file atomically, the stylesheet and the
// pages first and the index last, so a reader never gets a half-written file. The pages carry
// the time of the app's clock and its language. Pages of disciplines that no longer exist are
// removed; no other file of the folder is touched. A folder that cannot be made or written gives
// kMsgSiteCannotWrite with the folder and the cause; the files written before stay complete.
Check PublishSite(Document& doc, const std::string& dir, FileSystem& fs = RealFileSystem());

}  // namespace zelta
