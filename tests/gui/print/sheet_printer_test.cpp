// Printing a view: real PDF output, the page count the plan promises, the orientation each view
// class asks for, the footer's placeholders, and the two dialogs driven without blocking.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QLayout>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include "app/text_ids.h"
#include "gui_test_support.h"
#include "print/print_folder.h"
#include "print/sheet_printer.h"
#include "systems/discipline_start.h"
#include "views/grid_ko.h"
#include "views/grid_lists.h"
#include "window/sheet_table.h"

namespace zelta::guitest {

namespace {

// Can be called again on the same printer to send the next job to another file; the printer's
// other settings, such as its orientation, carry over.
void ToPdf(QPrinter& printer, const QString& path) {
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(path);
}

// A file that cannot be opened reads as empty, which the helpers below turn into zero pages, no
// landscape and no title.
QByteArray ReadAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The page objects of a PDF (not the page tree, "/Type /Pages").
int PdfPageCount(const QByteArray& pdf) {
  // The lookahead rejects a letter after "Page", so "/Type /Pages" is not counted while "/Type
  // /Page" before a space, slash or line end is.
  static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?![a-zA-Z])"));
  int n = 0;
  // Latin-1 maps each byte to one character, so binary streams inside the PDF cannot upset the
  // conversion.
  auto it = page.globalMatch(QString::fromLatin1(pdf));
  while (it.hasNext()) {
    it.next();
    ++n;
  }
  return n;
}

// The first page's media box is wider than high.
bool PdfIsLandscape(const QByteArray& pdf) {
  // Expects a box that starts at 0 0, so the two captured numbers are the width and the height. A
  // box of 842 by 595 is landscape; without a match the answer is false.
  static const QRegularExpression box(
      QStringLiteral("/MediaBox\\s*\\[\\s*0\\s+0\\s+([0-9.]+)\\s+([0-9.]+)"));
  const auto m = box.match(QString::fromLatin1(pdf));
  return m.hasMatch() && m.captured(1).toDouble() > m.captured(2).toDouble();
}

// The document title of a PDF's information dictionary: a literal string, in UTF-16 when it
// starts with the byte-order mark.
QString PdfTitle(const QByteArray& pdf) {
  int i = pdf.indexOf("/Title");
  if (i < 0) return {};
  i = pdf.indexOf('(', i);
  if (i < 0) return {};
  QByteArray bytes;
  // Counts parentheses opened inside the string, which a PDF may leave unescaped when they
  // balance. In "(a(b)c)" the inner pair takes the depth to 1 and back to 0, and the next closing
  // one ends the title.
  int depth = 0;
  for (++i; i < pdf.size(); ++i) {
    const char c = pdf[i];
    // Takes the byte after a backslash as it stands, so an escaped parenthesis neither changes the
    // depth nor ends the string. UTF-16 text needs this too, since half of a character can equal
    // such a byte.
    if (c == '\\' && i + 1 < pdf.size()) {
      bytes.append(pdf[++i]);
      continue;
    }
    if (c == '(') ++depth;
    if (c == ')' && depth-- == 0) break;
    bytes.append(c);
  }
  // Joins big-endian byte pairs after the two-byte mark: 00 and FC become U+00FC, "ü". Without the
  // unsigned casts a byte from 80 up would be sign-extended and spoil the upper half. A single
  // byte left at the end is dropped.
  if (bytes.startsWith("\xfe\xff")) {
    QString text;
    for (int k = 2; k + 1 < bytes.size(); k += 2)
      text.append(QChar(static_cast<char16_t>((static_cast<unsigned char>(bytes[k]) << 8) |
                                              static_cast<unsigned char>(bytes[k + 1]))));
    return text;
  }
  return QString::fromLatin1(bytes);
}

// Numbering from 1000 gives names of equal length, so sorting them as text keeps their numeric
// order.
void AddPlayers(Session& s, int count) {
  Verein* club = s.AddClub("Kickers");
  for (int i = 0; i < count; ++i)
    s.AddPlayer("Player " + std::to_string(1000 + i), club);
}

// A started single-elimination discipline of eight.
Diszi* StartedKo(Session& s) {
  // Returns null if the start fails, and the caller has to check it: QVERIFY contains a plain
  // return, so it cannot be used in a function that returns a value.
  Verein* club = s.AddClub("Club");
  Diszi* d = s.AddDiszi("Open");
  d->system = kElimination;
  for (int i = 0; i < 8; ++i) {
    auto* m = new Meldung(d);
    m->LinkPlayer(s.AddPlayer("Entrant " + std::to_string(i + 1), club));
    m->EntryName();
    d->entries.AddTail(m);
  }
  // Numbers the entries once all eight are in the list and before the start procedure works with
  // them.
  d->entries.Renumber();
  DisziInfo info;
  // Both calls return something true on an error. The preparation runs first, and if it fails the
  // draw is never started.
  if (PrepareStart(s.doc, *d, &info) || StartDraw(s.doc, *d)) return nullptr;
  return d;
}

}  // namespace

// Qt Test runs each private slot as a test, and each test has its own Session. The usual path is
// to fill the document, let a view build its sheet from it with Refill or ShowDiszi, and then plan
// or print that view. The dialog runners, the print options and the print folder are shared by the
// whole program, so tests that change them put them back.
class SheetPrinterTest : public QObject {
  Q_OBJECT

 private slots:
  void aViewPrintsToANonEmptyPdf() {
    Session s;
    AddPlayers(s, 5);
    GridSpieler view(s.doc);
    view.Refill();
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("players.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    ToPdf(printer, path);
    PrintView(printer, view, s.doc);
    const QByteArray pdf = ReadAll(path);
    QVERIFY(pdf.startsWith("%PDF"));
    QCOMPARE(PdfPageCount(pdf), 1);
  }

  void aLongListGivesTheManyPagesItsPlanCounts() {
    Session s;
    AddPlayers(s, 200);
    GridSpieler view(s.doc);
    view.Refill();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("long.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    ToPdf(printer, path);
    // Planned on the printer that prints afterwards, already switched to PDF, so resolution and
    // page size are the same for the plan and for the file.
    const PrintPlan plan = PlanPrint(printer, view, s.doc);
    QVERIFY(plan.pages.size() >= 3);
    // Every body row printed once, the header row on every page.
    int bodyRows = 0;
    for (const PrintPage& page : plan.pages) {
      // Row 0 is the sheet's header and must lead every page. It is left out of the sum, so a page
      // holding rows 0 to 50 adds 50.
      QCOMPARE(page.rows.front(), 0);
      bodyRows += static_cast<int>(page.rows.size()) - 1;
    }
    QCOMPARE(bodyRows, 200);
    PrintView(printer, view, s.doc);
    QCOMPARE(PdfPageCount(ReadAll(path)), static_cast<int>(plan.pages.size()));
  }

  void eachViewPrintsInItsOwnOrientation() {
    Session s;
    Diszi* d = StartedKo(s);
    QVERIFY(d);
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);

    GridEinfachKo tree(s.doc);
    tree.ShowDiszi(d, 0);
    ToPdf(printer, dir.filePath(QStringLiteral("tree.pdf")));
    PrintView(printer, tree, s.doc);
    // PrintView leaves the orientation it chose set on the printer, which is what the second half
    // of this test builds on.
    QCOMPARE(printer.pageLayout().orientation(), QPageLayout::Landscape);
    const QByteArray treePdf = ReadAll(dir.filePath(QStringLiteral("tree.pdf")));
    QVERIFY(PdfPageCount(treePdf) >= 1);
    QVERIFY(PdfIsLandscape(treePdf));

    // The same printer, set to landscape by the tree, prints the list upright again.
    GridSpieler players(s.doc);
    players.Refill();
    ToPdf(printer, dir.filePath(QStringLiteral("players.pdf")));
    PrintView(printer, players, s.doc);
    QCOMPARE(printer.pageLayout().orientation(), QPageLayout::Portrait);
    QVERIFY(!PdfIsLandscape(ReadAll(dir.filePath(QStringLiteral("players.pdf")))));
  }

  void theFooterShowsTheClocksTimeAndThePage() {
    Session s;
    s.doc.name = "Spring Cup";
    GridSpieler view(s.doc);
    view.Refill();
    QPrinter printer(QPrinter::HighResolution);
    const PrintPlan plan = PlanPrint(printer, view, s.doc);
    // The page number is an argument, so page 2 can be resolved although this empty list has no
    // such page. Footer lines count from 0, and the number stands in the centre of the last one.
    const auto footer = ResolveFooter(plan.layout, 2, LocalTime(s.clock.Now()));
    // Reads the session's clock, as the footer does, and not the system time, so both sides show
    // the same minute.
    const QString expected =
        QDateTime::fromSecsSinceEpoch(s.clock.Now()).toString(QStringLiteral("dd.MM.yyyy  HH:mm"));
    QCOMPARE(QString::fromStdString(footer[0].centre), expected);
    QCOMPARE(footer[2].centre, std::string("2"));
    QCOMPARE(footer[2].left, std::string("Spring Cup"));
    QCOMPARE(footer[0].right, s.app.Text(kTextFooterMaker));
    QCOMPARE(QString::fromStdString(plan.layout.title), QString::fromStdString(view.title()));
    // The table lies between the header and the footer.
    QVERIFY(plan.headerArea.bottom() < plan.tableArea.top());
    QVERIFY(plan.tableArea.bottom() <= plan.footerArea.top());
  }

  // Printed club names were cut where the list took the widths a shorter list had on screen.
  void printedColumnsFitTheirLongestText() {
    Session s;
    Verein* sv = s.AddClub("SV");
    s.AddPlayer("Ann", sv);
    GridState shared;  // the widths the lists remember, as the main window's views share them
    {
      GridSpieler shortList(s.doc);
      shortList.ShareState(shared);
      // Shows only the club "SV" with its one player, so the widths that get remembered are too
      // narrow for the rows added later.
      shortList.ShowObject(sv);
      SheetTable table;
      table.SetView(&shortList);
      table.WriteBackWidths();  // as the main window does before the view goes
    }
    Verein* post = s.AddClub("Post SV Lübeck von 1921 e.V.");
    s.AddPlayer("Müller-Lüdenscheidt, Hans-Joachim", post);
    GridSpieler view(s.doc);
    view.ShareState(shared);
    view.Refill();

    QPrinter printer(QPrinter::HighResolution);
    const PrintPlan plan = PlanPrint(printer, view, s.doc);
    // Three page units on either side of the text, converted to the printer's pixels: at 600 dpi
    // this is 3600 divided by kPageUnitsPerInch.
    const double padding = 2 * 3.0 * printer.resolution() / kPageUnitsPerInch;
    const Sheet& sheet = view.sheet();
    // Both bounds are inclusive because index 0 is the header, which makes the last index equal to
    // the count.
    for (int r = 0; r <= sheet.rowCount(); ++r) {
      for (int c = 0; c <= sheet.colCount(); ++c) {
        const Cell& cell = sheet.At(r, c);
        QFont font = QApplication::font();
        // Each cell is measured in its own weight, since bold text is wider, and against the
        // printer, so that the result is in the same pixels as the planned widths.
        font.setPointSize(view.state().fontSize());
        font.setBold(cell.bold);
        const double text =
            QFontMetricsF(font, &printer).horizontalAdvance(QString::fromStdString(cell.text));
        QVERIFY2(plan.colWidths[static_cast<std::size_t>(c)] >= text + padding, cell.text.c_str());
      }
    }
  }

  // Without printer margins (a PDF, a page set up without margins) the footer stood at the
  // paper's edge. Its cells stay inside the page, each line on one baseline, and the PDF carries
  // the view's title.
  void theFooterStaysInsideThePageAndThePdfIsTitled() {
    Session s;
    s.doc.name = "Stadtmeisterschaft Lübeck 2025";
    AddPlayers(s, 3);
    GridSpieler view(s.doc);
    view.Refill();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("footer.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    ToPdf(printer, path);

    // With 0 the least paper margin has to keep the content off the edge; with 10 the printer's
    // own margin is the larger one and decides.
    for (const double margin : {0.0, 10.0}) {  // millimetres
      printer.setPageMargins(QMarginsF(margin, margin, margin, margin), QPageLayout::Millimeter);
      const PrintPlan plan = PlanPrint(printer, view, s.doc);
      const int dpi = printer.resolution();
      const QRect paint = printer.pageLayout().paintRectPixels(dpi);
      // The plan counts from the corner of the printable area, so the paper is shifted to match.
      // With a margin of 100 pixels its corner lies at -100, -100.
      const QRectF paper =
          QRectF(printer.pageLayout().fullRectPixels(dpi)).translated(-paint.topLeft());
      const double least = static_cast<double>(kLeastPaperMargin) * dpi / kPageUnitsPerInch;
      const QRectF inside = paper.adjusted(least, least, -least, -least);
      // Shrinks the page area by one pixel on each side to allow for rounding between millimetres,
      // page units and pixels.
      QVERIFY(inside.contains(plan.pageArea.adjusted(1, 1, -1, -1)));
      QVERIFY(QRectF(0, 0, paint.width(), paint.height()).contains(plan.pageArea));
      // The 10 mm margin already exceeds the least one, so nothing more may be taken from the
      // printable width.
      if (margin > 0) QCOMPARE(plan.pageArea.width(), static_cast<double>(paint.width()));
      QVERIFY(plan.pageArea.contains(plan.tableArea));
      QVERIFY(plan.pageArea.contains(plan.footerArea));

      const auto lines = ResolveFooter(plan.layout, 1, LocalTime(s.clock.Now()));
      QFont font = QApplication::font();
      font.setPointSize(plan.layout.footerFontSize);
      const QFontMetricsF fm(font, &printer);
      for (std::size_t i = 0; i < 3; ++i) {
        if (i > 0) QVERIFY(plan.footerBaselines[i] > plan.footerBaselines[i - 1]);
        for (const QRectF& cell : plan.footerCells[i]) {
          QVERIFY(plan.footerArea.contains(cell));
          // The baseline lies in the cell of every column alike.
          QVERIFY(plan.footerBaselines[i] > cell.top());
          QVERIFY(plan.footerBaselines[i] <= cell.bottom());
        }
        // The outer cells reach the edges of the footer area exactly, so the left and right texts
        // line up with it.
        QCOMPARE(plan.footerCells[i][0].left(), plan.footerArea.left());
        QCOMPARE(plan.footerCells[i][2].right(), plan.footerArea.right());
      }
      // The tournament name, the date and the maker's line fit their cells.
      QVERIFY(fm.horizontalAdvance(QString::fromStdString(lines[2].left)) <=
              plan.footerCells[2][0].width());
      QVERIFY(fm.horizontalAdvance(QString::fromStdString(lines[0].centre)) <=
              plan.footerCells[0][1].width());
      QVERIFY(fm.horizontalAdvance(QString::fromStdString(lines[0].right)) <=
              plan.footerCells[0][2].width());
    }

    PrintView(printer, view, s.doc);
    QCOMPARE(printer.docName(), QString::fromStdString(view.title()));
    QCOMPARE(PdfTitle(ReadAll(path)), QString::fromStdString(view.title()));
  }

  void thePrintDialogPrintsOnAcceptAndNothingOnCancel() {
    Session s;
    AddPlayers(s, 3);
    GridSpieler view(s.doc);
    view.Refill();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("dialog.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    ToPdf(printer, path);
    // PrintDialogs returns a reference to the runners shared by the program, so this has to be a
    // copy for the later assignment to restore them.
    const PrintDialogRunners saved = PrintDialogs();

    // Returning false stands for Cancel. The file must not appear at all, so painting may not
    // begin before the dialog has been accepted.
    PrintDialogs().print = [](QPrintDialog&) { return false; };
    QVERIFY(!PrintWithDialog(nullptr, printer, view, s.doc));
    QVERIFY(!QFile::exists(path));

    QString dialogName;
    QString jobName;  // the dialog offers it as the file name
    PrintDialogs().print = [&](QPrintDialog& dialog) {
      dialogName = dialog.objectName();
      // Read while the dialog is open, which proves that the job name is set before the dialog is
      // run and not only when printing starts.
      jobName = printer.docName();
      printer.setPageOrientation(QPageLayout::Landscape);  // the user's choice
      return true;
    };
    QVERIFY(PrintWithDialog(nullptr, printer, view, s.doc));
    // Restored before the comparisons, because a failing one leaves the method and the runner
    // would keep references to its dead locals.
    PrintDialogs() = saved;
    QCOMPARE(dialogName, QStringLiteral("printDialog"));
    QCOMPARE(jobName, QString::fromStdString(view.title()));
    const QByteArray pdf = ReadAll(path);
    QCOMPARE(PdfPageCount(pdf), 1);
    // The view's own portrait orientation wins over the landscape chosen in the dialog.
    QVERIFY(!PdfIsLandscape(pdf));
  }

  void thePreviewShowsThePlannedPages() {
    Session s;
    AddPlayers(s, 200);
    GridSpieler view(s.doc);
    view.Refill();
    QPrinter printer(QPrinter::HighResolution);
    const int planned = static_cast<int>(PlanPrint(printer, view, s.doc).pages.size());
    const PrintDialogRunners saved = PrintDialogs();
    // Stays at -1 if the runner is not called or finds no preview widget, which no planned page
    // count can equal.
    int shown = -1;
    PrintDialogs().preview = [&](QPrintPreviewDialog& dialog) {
      auto* widget = dialog.findChild<QPrintPreviewWidget*>();
      if (!widget) return;
      // The dialog is never shown here, so the preview is asked for its pages directly; until then
      // there is nothing to count.
      widget->updatePreview();
      shown = widget->pageCount();
    };
    PreviewView(nullptr, printer, view, s.doc);
    PrintDialogs() = saved;
    QCOMPARE(shown, planned);
  }

  // Print Setup shows Qt's page setup with the fit option between the page and the buttons,
  // in the program's language; the option changes only when the dialog is accepted.
  void printSetupCarriesTheFitOption_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("label");
    // The ampersand marks the shortcut letter and is part of the text that the check box returns.
    QTest::newRow("English") << 0 << QStringLiteral("&Fit to page width");
    QTest::newRow("German") << 1 << QStringLiteral("An Seiten&breite anpassen");
  }

  void printSetupCarriesTheFitOption() {
    QFETCH(int, language);
    QFETCH(QString, label);
    Session s(0, language);
    const PrintDialogRunners saved = PrintDialogs();
    QString shown;
    bool wasChecked = false;
    bool inLayout = false;
    // Captured by reference, so one runner plays Cancel or OK depending on the value set before
    // each run.
    bool accept = false;
    PrintDialogs().setup = [&](QPageSetupDialog& dialog) {
      auto* fit = dialog.findChild<QCheckBox*>(QStringLiteral("fitToPageWidth"));
      if (!fit) return false;
      shown = fit->text();
      wasChecked = fit->isChecked();
      // indexOf gives -1 for a widget that the layout does not hold, so a check box that is merely
      // a child of the dialog fails.
      inLayout = dialog.layout() && dialog.layout()->indexOf(fit) >= 0;
      // Unchecks the box in every run, so whether the program's option changes depends on the
      // dialog's result alone.
      fit->setChecked(false);
      return accept;
    };
    RunPrintSetup(nullptr, s.app);
    QCOMPARE(shown, label);
    QVERIFY(wasChecked);  // on by default
    QVERIFY(inLayout);
    QVERIFY(ProgramPrintOptions().fitToPageWidth);  // cancelled
    accept = true;
    RunPrintSetup(nullptr, s.app);
    QVERIFY(!ProgramPrintOptions().fitToPageWidth);
    accept = false;
    RunPrintSetup(nullptr, s.app);
    QVERIFY(!wasChecked);  // the dialog shows the option as it is
    // The option applies to the whole program and would otherwise stay off for the tests that
    // follow.
    ProgramPrintOptions().fitToPageWidth = true;
    PrintDialogs() = saved;
  }

  // With a print folder, Print in the preview writes the folder's next file without asking.
  void thePreviewPrintsIntoThePrintFolder() {
    Session s;
    AddPlayers(s, 3);
    GridSpieler view(s.doc);
    view.Refill();
    QTemporaryDir dir;
    SetPrintFolder(dir.path());
    const PrintDialogRunners saved = PrintDialogs();
    bool printed = false;
    PrintDialogs().preview = [&](QPrintPreviewDialog& dialog) {
      // Looks the label up in Qt's own translations, so the action is found whichever language
      // Qt's dialogs are in.
      const QString printText = QCoreApplication::translate("QPrintPreviewDialog", "Print");
      for (QAction* action : dialog.findChildren<QAction*>())
        if (action->text() == printText) {
          action->trigger();
          printed = true;
          // Stops after the first match, since a second trigger would write another file.
          break;
        }
    };
    PreviewView(nullptr, view, s.doc);
    PrintDialogs() = saved;
    // Cleared before the checks, because a failing one returns early and later tests would then
    // print into a deleted directory.
    SetPrintFolder({});
    QVERIFY(printed);
    // The directory is new and empty, so numbering starts at 0001.
    const QString path = QDir(dir.path()).filePath(QStringLiteral("zelta-0001.pdf"));
    QCOMPARE(PdfPageCount(ReadAll(path)), 1);
    QCOMPARE(PdfTitle(ReadAll(path)), QString::fromStdString(view.title()));
  }
};

namespace {
// Has internal linkage, so other test files can use the same name for their own object.
const Registered<SheetPrinterTest> registered;
}

}  // namespace zelta::guitest

#include "sheet_printer_test.moc"
