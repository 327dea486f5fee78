/*
 * Writes the tournament's results as static HTML pages into a folder, one per discipline plus a
 * courts page, an index and a stylesheet. PublishSite creates a SiteWriter for a single run; its
 * constructor takes one time stamp and builds the navigation tree, which the pages then share.
 * Publish writes the files one after another and stops at the first failure. A view's section gets
 * its view from MakeView and passes the sheet to SheetToHtmlTable, whose class names are the ones
 * SiteStylesheet styles.
 */
#include "output/results_site.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <memory>
#include <vector>

#include "app/text_ids.h"
#include "model/diszi_settings.h"
#include "model/document.h"
#include "model/records.h"
#include "model/turnier_app.h"
#include "output/export.h"
#include "output/print_layout.h"
#include "views/grid_view.h"
#include "views/navigation_tree.h"
#include "views/view_factory.h"

namespace zelta {

// Positions count from 0 and page names from 1. RemoveStalePages takes these names apart again, so
// a change of the pattern must be made there too.
std::string DisciplinePageName(int position) {
  return "d-" + std::to_string(position + 1) + ".html";
}

namespace {

// A cell's text with its line breaks kept as <br>.
std::string CellHtml(const std::string& text) {
  std::string out;
  std::size_t start = 0;
  // The comparison includes the end, so a text ending in a break still gets its last, empty piece
  // and the loop leaves through the break below.
  while (start <= text.size()) {
    std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string::npos) end = text.size();
    // Escaping goes piece by piece, as escaping the finished string would turn the break tags into
    // visible text.
    out += HtmlEscape(text.substr(start, end - start));
    if (end == text.size()) break;
    if (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ++end;
    out += "<br>";
    start = end + 1;
  }
  return out;
}

std::string Colour(std::uint32_t rgb) {
  // Holds "#", six digits and the null; the mask drops higher bits that would need more digits,
  // and 0x1B gives "#00001b".
  char buffer[8];
  std::snprintf(buffer, sizeof buffer, "#%06x", static_cast<unsigned>(rgb & 0xFFFFFF));
  return buffer;
}

}  // namespace

std::string SheetToHtmlTable(const Sheet& sheet, bool framed) {
  std::vector<bool> rowOn(static_cast<std::size_t>(sheet.rowCount() + 1));
  std::vector<bool> colOn(static_cast<std::size_t>(sheet.colCount() + 1));
  for (int r = 0; r <= sheet.rowCount(); ++r)
    rowOn[static_cast<std::size_t>(r)] = !sheet.RowHidden(r);
  for (int c = 0; c <= sheet.colCount(); ++c)
    colOn[static_cast<std::size_t>(c)] = !sheet.ColHidden(c);
  const auto shownRow = [&](int r) { return rowOn[static_cast<std::size_t>(r)]; };
  const auto shownCol = [&](int c) { return colOn[static_cast<std::size_t>(c)]; };

  std::string out = framed ? "<table class=\"sheet framed\">\n" : "<table class=\"sheet\">\n";
  for (int r = 0; r <= sheet.rowCount(); ++r) {
    if (!shownRow(r)) continue;
    out += "<tr>";
    for (int c = 0; c <= sheet.colCount(); ++c) {
      if (!shownCol(c)) continue;
      int rowSpan = 1;
      int colSpan = 1;
      int cellRow = r;
      int cellCol = c;
      if (const CellRange* range = sheet.CoveringRange(r, c)) {
        // The range shows as one cell at its first shown row and column; a range whose
        // rows or columns are all hidden shows nothing.
        int firstRow = -1;
        int firstCol = -1;
        // Spans count shown rows and columns only: a range over rows 2 to 4 with row 3 hidden gets
        // a rowspan of 2, while 3 would stretch it into the row after the range.
        rowSpan = 0;
        colSpan = 0;
        for (int rr = range->top; rr <= range->bottom; ++rr)
          if (shownRow(rr)) {
            if (firstRow < 0) firstRow = rr;
            ++rowSpan;
          }
        for (int cc = range->left; cc <= range->right; ++cc)
          if (shownCol(cc)) {
            if (firstCol < 0) firstCol = cc;
            ++colSpan;
          }
        // The other cells of the range write nothing, as the first one's spans already take their
        // places; a cell written here would push later cells to the right.
        if (r != firstRow || c != firstCol) continue;
        // Text and style come from the range's own corner, even when its row or column is hidden
        // and the cell appears further down or right.
        cellRow = range->top;
        cellCol = range->left;
      }
      const Cell& cell = sheet.At(cellRow, cellCol);
      std::string classes;
      const auto addClass = [&](const char* name) {
        if (!classes.empty()) classes += ' ';
        classes += name;
      };
      if (cell.borders.top) addClass("bt");
      if (cell.borders.bottom) addClass("bb");
      if (cell.borders.left) addClass("bl");
      if (cell.borders.right) addClass("br");
      if (cell.align == Align::Center) addClass("ac");
      if (cell.align == Align::Right) addClass("ar");
      if (cell.bold) addClass("b");
      if (cell.underline) addClass("u");
      const bool header = framed && (cellRow == 0 || cellCol == 0);
      if (header && cell.background == 0xFFFFFF) addClass("h");

      out += "<td";
      if (!classes.empty()) out += " class=\"" + classes + "\"";
      if (colSpan > 1) out += " colspan=\"" + std::to_string(colSpan) + "\"";
      if (rowSpan > 1) out += " rowspan=\"" + std::to_string(rowSpan) + "\"";
      if (cell.background != 0xFFFFFF)
        out += " style=\"background:" + Colour(cell.background) + "\"";
      out += ">";
      out += CellHtml(cell.text);
      out += "</td>";
    }
    out += "</tr>\n";
  }
  out += "</table>\n";
  return out;
}

// Built at the first call and kept until the program ends, so the returned reference stays valid.
// The class names must match those written by SheetToHtmlTable and SiteWriter.
const std::string& SiteStylesheet() {
  static const std::string css =
      R"(/* The results site: dark text on a light page, large enough for a projector, every table
   scrolling sideways on its own on a phone. */
html { font-size: 18px; }
@media (max-width: 600px) { html { font-size: 15px; } }
@media (min-width: 1600px) { html { font-size: 22px; } }
body {
  margin: 0;
  padding: 0 1rem 2rem;
  background: #fdfdfb;
  color: #111;
  font-family: "DejaVu Sans", "Liberation Sans", Arial, Helvetica, sans-serif;
  line-height: 1.35;
}
header {
  border-bottom: 3px solid #1b4f8a;
  margin-bottom: 1rem;
  padding: 0.5rem 0;
}
nav a {
  display: inline-block;
  margin-right: 1.2rem;
  padding: 0.2rem 0;
  color: #1b4f8a;
  font-weight: bold;
  text-decoration: none;
}
nav a:hover, nav a:focus { text-decoration: underline; }
h1 { font-size: 1.8rem; margin: 0.4rem 0 0.2rem; }
h2 { font-size: 1.35rem; margin: 1.4rem 0 0.5rem; color: #1b4f8a; }
.stamp { margin: 0; color: #444; font-size: 0.9rem; }
.note { font-style: italic; }
.scroll { overflow-x: auto; -webkit-overflow-scrolling: touch; max-width: 100%; }
table { border-collapse: collapse; margin: 0 0 0.5rem; }
td, th { padding: 0.15rem 0.5rem; height: 1.4em; white-space: nowrap; vertical-align: middle; }
table.sheet td { border: 1px solid transparent; }
table.sheet.framed td { border: 1px solid #b8b8b8; }
table.sheet td.h { background: #e8e8e8; }
table.sheet td.bt { border-top: 2px solid #111; }
table.sheet td.bb { border-bottom: 2px solid #111; }
table.sheet td.bl { border-left: 2px solid #111; }
table.sheet td.br { border-right: 2px solid #111; }
td.ac { text-align: center; }
td.ar { text-align: right; }
td.b { font-weight: bold; }
td.u { text-decoration: underline; }
table.overview th, table.overview td { border: 1px solid #b8b8b8; text-align: left; }
table.overview th { background: #e8e8e8; }
table.overview td a { color: #1b4f8a; font-weight: bold; }
@media print { nav { display: none; } }
)";
  return css;
}

namespace {

// Holds what the pages of one run share. The document and the file system are kept as references
// and must outlive the writer, while the folder name is copied.
class SiteWriter {
 public:
  SiteWriter(Document& doc, const std::string& dir, FileSystem& fs)
      : doc_(doc), app_(doc.app), dir_(dir), fs_(fs) {
    std::tm time = LocalTime(app_.clock.Now());
    char buffer[64];
    // If the time cannot be written, stamp_ stays empty and Head leaves out its line.
    if (std::strftime(buffer, sizeof buffer, "%d.%m.%Y %H:%M", &time) > 0) stamp_ = buffer;
    // DisciplinePage looks up nodes in this tree, so it must be built before the first page.
    tree_ = std::make_unique<NavigationTree>(doc_);
    tree_->BuildTree();
  }

  // An empty Check means success; a failure ends the run and leaves the files already written in
  // place. The stylesheet goes first and the index last, so on a first run the index does not link
  // to discipline pages still to be written. Old pages are removed only after the new index has
  // stopped naming them.
  Check Publish() {
    if (!MakeDirectories(dir_))
      return Refuse(kMsgSiteCannotWrite, {dir_, "not a folder, and none can be made there"});
    if (Check failed = Write(kSiteStylesheet, SiteStylesheet())) return failed;
    for (int i = 0; i < static_cast<int>(doc_.DisziListe.size()); ++i)
      if (Check failed = Write(DisciplinePageName(i),
                               DisciplinePage(*doc_.DisziListe[static_cast<std::size_t>(i)])))
        return failed;
    if (Check failed = Write(kSiteCourts, CourtsPage())) return failed;
    if (Check failed = Write(kSiteIndex, IndexPage())) return failed;
    RemoveStalePages();
    return std::nullopt;
  }

 private:
  Check Write(const std::string& name, const std::string& bytes) {
    if (FileError e = WriteFileAtomically(dir_ + "/" + name, bytes, fs_))
      return Refuse(kMsgSiteCannotWrite, {dir_, *e});
    return std::nullopt;
  }

  // Pages "d-<n>.html" beyond the disciplines there are now, left by a deleted discipline.
  void RemoveStalePages() {
    std::vector<std::string> names;
    // Without a listing the old pages stay, and publishing still succeeds.
    if (fs_.ListFolder(dir_, names) != 0) return;
    const std::size_t count = doc_.DisziListe.size();
    for (const std::string& name : names) {
      // The shortest name that counts is "d-1.html" with 8 characters; testing the length first
      // also keeps the subtractions from going below zero.
      if (name.size() < 8 || name.compare(0, 2, "d-") != 0 ||
          name.compare(name.size() - 5, 5, ".html") != 0)
        continue;
      const std::string digits = name.substr(2, name.size() - 7);
      // A name with a leading zero, such as "d-01.html", is not one DisciplinePageName writes and
      // is left alone; the limit of six digits keeps stoi within range.
      if (digits.empty() || digits.size() > 6 || digits[0] == '0' ||
          !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        continue;
      // With 3 disciplines "d-3.html" stays and "d-4.html" goes; the result of the removal is not
      // looked at.
      if (static_cast<std::size_t>(std::stoi(digits)) > count) fs_.Remove(dir_ + "/" + name);
    }
  }

  std::string TournamentName() const {
    return doc_.name.empty() ? app_.Text(kTextSiteResults) : doc_.name;
  }

  std::string Head(const std::string& pageTitle) const {
    std::string out = "<!DOCTYPE html>\n<html lang=\"";
    out += app_.languageIndex() == 1 ? "de" : "en";
    out += "\">\n<head>\n";
    out += "<meta charset=\"utf-8\">\n";
    out += "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n";
    out +=
        "<meta http-equiv=\"refresh\" content=\"" + std::to_string(kSiteRefreshSeconds) + "\">\n";
    std::string title = TournamentName();
    if (!pageTitle.empty()) title += " \xE2\x80\x93 " + pageTitle;
    out += "<title>" + HtmlEscape(title) + "</title>\n";
    out += "<link rel=\"stylesheet\" href=\"" + std::string(kSiteStylesheet) + "\">\n";
    out += "</head>\n<body>\n<header>\n<nav>";
    out += "<a href=\"" + std::string(kSiteIndex) + "\">" +
           HtmlEscape(app_.Text(kTextSiteOverview)) + "</a>";
    out += "<a href=\"" + std::string(kSiteCourts) + "\">" +
           HtmlEscape(app_.Text(kTextSiteCourts)) + "</a>";
    out += "</nav>\n";
    out += "<h1>" + HtmlEscape(TournamentName()) + "</h1>\n";
    if (!stamp_.empty())
      out +=
          "<p class=\"stamp\">" + HtmlEscape(app_.Format(kTextSiteWrittenAt, {stamp_})) + "</p>\n";
    out += "</header>\n<main>\n";
    return out;
  }

  static std::string Foot() { return "</main>\n</body>\n</html>\n"; }

  std::string Section(const GridView& view) const {
    std::string out = "<section>\n";
    if (!view.title().empty()) out += "<h2>" + HtmlEscape(view.title()) + "</h2>\n";
    out += "<div class=\"scroll\">\n" + SheetToHtmlTable(view.sheet(), view.printFrame()) +
           "</div>\n</section>\n";
    return out;
  }

  std::string ViewSection(ViewKind kind, const ViewTarget& target) {
    // Each section gets a default state of its own, declared before the view and so destroyed
    // after it. When MakeView gives no view, the section is left out.
    GridState state;
    const std::unique_ptr<GridView> view = MakeView(doc_, state, kind, target);
    return view ? Section(*view) : std::string();
  }

  std::string DisciplinePage(Diszi& d) {
    std::string out = Head(d.name);
    out += "<p><b>" + HtmlEscape(d.name) + "</b> \xC2\xB7 " +
           HtmlEscape(DisziFieldText(app_, d, DisziField::System)) + " \xC2\xB7 " +
           HtmlEscape(d.StatusText(app_.languageIndex())) + "</p>\n";
    // While boarding or without a plan, the page holds only the note and, when there are any, the
    // entries. The early return keeps PlanPrintNodes and the ranking lookup from running for such
    // a discipline.
    if (d.status == kBoarding || !d.plan) {
      out += "<p class=\"note\">" + HtmlEscape(app_.Format(kMsgNotStarted, {d.name})) + "</p>\n";
      ViewTarget target;
      target.discipline = &d;
      if (!d.entries.empty()) out += ViewSection(ViewKind::Entries, target);
      return out + Foot();
    }
    // The draw or tables as the plan's nodes show them, the ranking, then the match list.
    for (const TreeNode* node : tree_->PlanPrintNodes(d)) {
      const TreeViewChoice choice = tree_->ViewOf(node);
      out += ViewSection(choice.kind, choice.target);
    }
    // The ranking node is looked for below the discipline's matches node; when either is missing
    // the ranking is skipped and the page goes on.
    if (const TreeNode* matches = tree_->FindChild(tree_->matchesItem, TreeActionKind::Spiel, &d)) {
      if (const TreeNode* rank = tree_->FindChild(matches, TreeActionKind::Rank, &d)) {
        const TreeViewChoice choice = tree_->ViewOf(rank);
        out += ViewSection(choice.kind, choice.target);
      }
    }
    ViewTarget target;
    target.discipline = &d;
    out += ViewSection(ViewKind::Matches, target);
    return out + Foot();
  }

  std::string CourtsPage() {
    std::string out = Head(app_.Text(kTextSiteCourts));
    // The empty target names no discipline, unlike the one used for the match list on a
    // discipline's page.
    out += ViewSection(ViewKind::Matches, {});
    out += ViewSection(ViewKind::Courts, {});
    return out + Foot();
  }

  std::string IndexPage() const {
    std::string out = Head("");
    out += "<h2>" + HtmlEscape(app_.Text(kTextDisciplines)) + "</h2>\n";
    // Returning here also protects the table heading below, which reads the first discipline for
    // its column label.
    if (doc_.DisziListe.empty()) {
      out += "<p class=\"note\">" + HtmlEscape(app_.Text(kTextSiteNoDisciplines)) + "</p>\n";
      return out + Foot();
    }
    out += "<div class=\"scroll\">\n<table class=\"overview\">\n<tr>";
    out += "<th>" + HtmlEscape(app_.Text(kTextDiscipline)) + "</th>";
    out += "<th>" + HtmlEscape(DisziFieldLabel(app_, *doc_.DisziListe[0], DisziField::System)) +
           "</th>";
    out += "<th>" + HtmlEscape(app_.Text(kTextState)) + "</th>";
    out += "<th>" + HtmlEscape(app_.Text(kTextEntries)) + "</th>";
    out += "</tr>\n";
    // Uses the same positions as Publish, so each link names the file written for that discipline.
    for (int i = 0; i < static_cast<int>(doc_.DisziListe.size()); ++i) {
      const Diszi& d = *doc_.DisziListe[static_cast<std::size_t>(i)];
      out +=
          "<tr><td><a href=\"" + DisciplinePageName(i) + "\">" + HtmlEscape(d.name) + "</a></td>";
      out += "<td>" + HtmlEscape(DisziFieldText(app_, d, DisziField::System)) + "</td>";
      out += "<td>" + HtmlEscape(d.StatusText(app_.languageIndex())) + "</td>";
      out += "<td class=\"ar\">" + std::to_string(d.entries.size()) + "</td></tr>\n";
    }
    out += "</table>\n</div>\n";
    out += "<p><a href=\"" + std::string(kSiteCourts) + "\">" +
           HtmlEscape(app_.Text(kTextSiteRunning)) + "</a></p>\n";
    return out + Foot();
  }

  Document& doc_;
  TurnierApp& app_;
  std::string dir_;
  FileSystem& fs_;
  std::string stamp_;
  std::unique_ptr<NavigationTree> tree_;
};

}  // namespace

Check PublishSite(Document& doc, const std::string& dir, FileSystem& fs) {
  // An empty folder name would make Write form paths such as "/d-1.html" at the root, so it is
  // refused before the tree is built or anything is written.
  if (dir.empty()) return Refuse(kMsgSiteCannotWrite, {dir, "no folder given"});
  return SiteWriter(doc, dir, fs).Publish();
}

}  // namespace zelta
