/*
 * Lays a grid view out on paper and draws it. PlanPrint sets the printer up, measures the cells in
 * the printer's fonts, places title, table and footer, and splits the table into pages; PrintView
 * then draws the wanted pages from that plan. Printing and previewing both end in PrintView, on a
 * given printer, the shared ProgramPrinter or, with a print folder set, a new PDF printer.
 * RunPrintSetup changes the shared printer and the fit option, which later plans read. Plan
 * lengths are in printer pixels; Units converts page units to them.
 */
#include "print/sheet_printer.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFontMetricsF>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <algorithm>
#include <cmath>

#include "model/document.h"
#include "model/turnier_app.h"
#include "print/print_folder.h"
#include "views/grid_view.h"

namespace zelta {

namespace {

QString Q(const std::string& s) {
  return QString::fromStdString(s);
}

// Page units (96 to the inch) in the printer's pixels.
double Units(const QPrinter& printer, int units) {
  // At 600 dpi, 8 units are 8 * 600 / 96 = 50 pixels.
  return units * static_cast<double>(printer.resolution()) / kPageUnitsPerInch;
}

QFont CellFont(int pointSize, bool bold, bool underline) {
  QFont font = QApplication::font();
  font.setPointSize(std::max(1, pointSize));
  font.setBold(bold);
  font.setUnderline(underline);
  return font;
}

Qt::Alignment ToQt(Align a) {
  switch (a) {
    case Align::Center:
      return Qt::AlignHCenter | Qt::AlignVCenter;
    case Align::Right:
      return Qt::AlignRight | Qt::AlignVCenter;
    case Align::Left:
      break;
  }
  return Qt::AlignLeft | Qt::AlignVCenter;
}

QStringList Lines(const std::string& text) {
  QString t = Q(text);
  // Pairs go first; otherwise the next step would turn one pair into two line breaks. An empty
  // text still gives one, empty, line.
  t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return t.split(QLatin1Char('\n'));
}

// Where the page may be printed on, in the painter's coordinates (its origin is the printable
// area's corner): inside the printer's margins, and never nearer the paper's edge than the least
// margin, also where the printer has none (a PDF file, a page set up without margins).
QRectF PaintArea(const QPrinter& printer) {
  const int dpi = printer.resolution();
  const QRect paint = printer.pageLayout().paintRectPixels(dpi);
  // The paper's corner lies up and left of the printable one. With printable margins of 100 pixels
  // the paper starts at -100: a least margin of 150 moves the left edge to 50, while one of 60
  // would give -40, so the edge stays at 0.
  const QRectF paper =
      QRectF(printer.pageLayout().fullRectPixels(dpi)).translated(-paint.topLeft());
  const double least = Units(printer, kLeastPaperMargin);
  return QRectF(0, 0, paint.width(), paint.height())
      .intersected(paper.adjusted(least, least, -least, -least));
}

// In a framed table the header cells get the light shade they have on the screen; the unframed
// ones (trees, match lists) print on plain paper.
QColor Background(const Cell& cell, bool shadeHeader) {
  // White stands for a cell without a colour of its own, so a header cell set to white is shaded
  // too.
  if (cell.background == 0xFFFFFF && shadeHeader) return QColor(0xE8, 0xE8, 0xE8);
  return QColor::fromRgb(cell.background);
}

struct Metrics {
  double padX;
  double padY;
  double minWidth;
};

void Measure(const QPrinter& printer, const GridView& view, PrintPlan& plan, const Metrics& m) {
  const Sheet& sheet = view.sheet();
  const int fontSize = view.state().fontSize();
  auto* device = const_cast<QPrinter*>(&printer);
  const QFontMetricsF plain(CellFont(fontSize, false, false), device);
  const QFontMetricsF bold(CellFont(fontSize, true, false), device);
  // Indexes run from 0 to rowCount() inclusive, hence the extra entry. Each row starts at the
  // height of one plain line and grows from there.
  plan.rowHeights.assign(static_cast<std::size_t>(sheet.rowCount() + 1),
                         static_cast<int>(plain.height() + 2 * m.padY + 0.5));
  for (int r = 0; r <= sheet.rowCount(); ++r) {
    for (int c = 0; c <= sheet.colCount(); ++c) {
      if (sheet.IsHiddenByCover(r, c)) continue;
      const Cell& cell = sheet.At(r, c);
      if (cell.text.empty()) continue;
      const CellRange* range = sheet.CoveringRange(r, c);
      // A cell that spans several rows does not raise its first row, as its text has the height of
      // them all; one that spans columns within a single row counts.
      if (range && range->top != range->bottom) continue;
      const QFontMetricsF& fm = cell.bold ? bold : plain;
      const int h = static_cast<int>(
          static_cast<double>(Lines(cell.text).size()) * fm.lineSpacing() + 2 * m.padY + 0.5);
      auto& rh = plan.rowHeights[static_cast<std::size_t>(r)];
      rh = std::max(rh, h);
    }
  }
  // Every column fits its texts as the printer sets them, and is at least as wide as its view
  // made it on the screen.
  std::vector<int> least;
  for (int c = 0; c <= sheet.colCount(); ++c)
    least.push_back(
        sheet.ColWidth(c) > 0 ? static_cast<int>(Units(printer, sheet.ColWidth(c)) + 0.5) : 0);
  plan.colWidths = FitColumnWidths(
      sheet, least,
      [&](const Cell& cell, const std::string& line) {
        // Measured in the cell's own font and rounded up, so that a fraction of a pixel does not
        // make the column too narrow.
        const QFontMetricsF fm(CellFont(fontSize, cell.bold, cell.underline), device);
        return static_cast<int>(std::ceil(fm.horizontalAdvance(Q(line))));
      },
      static_cast<int>(std::ceil(2 * m.padX)) + 1, static_cast<int>(m.minWidth + 0.5));
}

// The view's orientation, whatever was chosen before, and its title as the name of the print
// job, which is also the PDF's title (and the print dialog's file name).
void SetUpPrinter(QPrinter& printer, const GridView& view) {
  printer.setPageOrientation(view.printOrientation() == PrintOrientation::Landscape
                                 ? QPageLayout::Landscape
                                 : QPageLayout::Portrait);
  printer.setDocName(view.title().empty() ? QStringLiteral("ZELTA") : Q(view.title()));
}

}  // namespace

PrintPlan PlanPrint(QPrinter& printer, const GridView& view, const Document& doc) {
  // Comes first, since turning the page changes the printable area measured below.
  SetUpPrinter(printer, view);
  PrintPlan plan;
  plan.layout = MakePrintLayout(view, doc);
  const PrintLayout& layout = plan.layout;
  // Padding across and down, and the least column width. DrawTable insets texts by the same 3
  // units, so change both together.
  const Metrics m{Units(printer, 3), Units(printer, 1), Units(printer, 8)};
  Measure(printer, view, plan, m);

  const QRectF area = PaintArea(printer);
  plan.pageArea = area;
  const double left = area.left() + Units(printer, layout.margins.left);
  const double right = area.right() - Units(printer, layout.margins.right);
  const double top = area.top() + Units(printer, layout.margins.top);
  const double bottom = area.bottom() - Units(printer, layout.margins.bottom);
  const QFontMetricsF title(CellFont(layout.titleFontSize, true, true), &printer);
  const QFontMetricsF footer(CellFont(layout.footerFontSize, false, false), &printer);
  plan.headerArea = QRectF(left, top, right - left, title.height());
  const double line = footer.lineSpacing();
  plan.footerArea = QRectF(left, bottom - 3 * line, right - left, 3 * line);
  // The footer is a table of three lines of three equal cells; the texts of a line share its
  // baseline.
  const double third = plan.footerArea.width() / 3;
  for (std::size_t i = 0; i < plan.footerCells.size(); ++i) {
    const double y = plan.footerArea.top() + static_cast<double>(i) * line;
    plan.footerBaselines[i] = y + footer.ascent();
    for (std::size_t j = 0; j < 3; ++j)
      plan.footerCells[i][j] =
          QRectF(plan.footerArea.left() + static_cast<double>(j) * third, y, third, line);
  }
  const double tableTop = plan.headerArea.bottom() + Units(printer, layout.headerDistance);
  const double tableBottom = plan.footerArea.top() - Units(printer, layout.footerDistance);
  // Large margins can leave no room; the height then stops at 0 instead of turning negative.
  plan.tableArea = QRectF(left, tableTop, right - left, std::max(0.0, tableBottom - tableTop));

  const Sheet& sheet = view.sheet();
  PaginationInput in;
  in.rowHeights = plan.rowHeights;
  in.colWidths = plan.colWidths;
  // Hidden rows and columns stay in the lists with a flag, so an index means the same row or
  // column in the sheet, the plan and the pages.
  for (int r = 0; r <= sheet.rowCount(); ++r)
    in.rowHidden.push_back(sheet.RowHidden(r));
  for (int c = 0; c <= sheet.colCount(); ++c)
    in.colHidden.push_back(sheet.ColHidden(c));
  in.covered = sheet.covered();
  in.pageWidth = static_cast<int>(plan.tableArea.width());
  in.pageHeight = static_cast<int>(plan.tableArea.height());
  // The scale comes from the natural sizes. Pagination then gets scaled ones, while the plan keeps
  // the natural ones because DrawTable scales the painter: at 0.5 a column of 400 pixels counts as
  // 200 here, but is drawn 400 wide under the halved painter.
  if (ProgramPrintOptions().fitToPageWidth) plan.scale = PageWidthScale(in);
  plan.pages = Paginate(Scaled(std::move(in), plan.scale));
  return plan;
}

namespace {

void DrawHeaderAndFooter(QPainter& p, const QPrinter& printer, const PrintPlan& plan, int page,
                         const std::tm& time) {
  const PrintLayout& layout = plan.layout;
  p.setPen(Qt::black);
  p.setFont(CellFont(layout.titleFontSize, layout.titleBold, layout.titleUnderline));
  p.drawText(plan.headerArea, Qt::AlignHCenter | Qt::AlignTop, Q(layout.title));

  const QFont font = CellFont(layout.footerFontSize, false, false);
  p.setFont(font);
  const QFontMetricsF fm(font, const_cast<QPrinter*>(&printer));
  const auto lines = ResolveFooter(layout, page, time);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::array<const std::string*, 3> texts = {&lines[i].left, &lines[i].centre,
                                                     &lines[i].right};
    for (std::size_t j = 0; j < texts.size(); ++j) {
      const QRectF& cell = plan.footerCells[i][j];
      // Shortened before it is measured, so a long text stays inside its third and is still
      // aligned: 120 wide in a right cell ending at 900, it starts at 780.
      const QString text = fm.elidedText(Q(*texts[j]), Qt::ElideRight, cell.width());
      const double width = fm.horizontalAdvance(text);
      const double x = j == 0   ? cell.left()
                       : j == 1 ? cell.center().x() - width / 2
                                : cell.right() - width;
      p.drawText(QPointF(x, plan.footerBaselines[i]), text);
    }
  }
}

void DrawTable(QPainter& p, const QPrinter& printer, const GridView& view, const PrintPlan& plan,
               const PrintPage& page) {
  const Sheet& sheet = view.sheet();
  const int fontSize = view.state().fontSize();
  // The table is drawn in its natural sizes from the origin, scaled to its place on the page.
  p.save();
  // Moved before scaled: the other way round, the table's offset on the page would shrink too.
  p.translate(plan.tableArea.topLeft());
  p.scale(plan.scale, plan.scale);
  // Where the page's rows and columns lie; -1 for those not on it.
  std::vector<double> x(plan.colWidths.size(), -1), y(plan.rowHeights.size(), -1);
  double pos = 0;
  // Columns 0, 4 and 5 with widths 50, 80 and 80 get the positions 0, 50 and 130, and the table's
  // right edge is 210.
  for (int c : page.cols) {
    x[static_cast<std::size_t>(c)] = pos;
    pos += plan.colWidths[static_cast<std::size_t>(c)];
  }
  const double tableRight = pos;
  pos = 0;
  for (int r : page.rows) {
    y[static_cast<std::size_t>(r)] = pos;
    pos += plan.rowHeights[static_cast<std::size_t>(r)];
  }
  const double tableBottom = pos;
  const auto rowOn = [&](int r) { return y[static_cast<std::size_t>(r)] >= 0; };
  const auto colOn = [&](int c) { return x[static_cast<std::size_t>(c)] >= 0; };

  // Lines keep their printed width at any scale.
  const double line = std::max(1.0, Units(printer, 1)) / plan.scale;
  const double padX = Units(printer, 3);
  // At 600 dpi and scale 0.5 the pen is 12.5 pixels wide here and 6.25 on paper, the same as at
  // full scale.
  const QPen gridPen(QColor(0xA0, 0xA0, 0xA0), line);
  const QPen borderPen(Qt::black, line);

  for (int r : page.rows) {
    for (int c : page.cols) {
      // A covered range is drawn once, from the first of its cells on this page, over all of
      // its rows and columns the page shows.
      const CellRange* range = sheet.CoveringRange(r, c);
      CellRange span{r, c, r, c};
      if (range) {
        // Finds the part of the range on this page. For rows 2 to 5 on a page that shows only 4
        // and 5 of them, the part runs from 4 to 5 and is drawn when the loop reaches row 4.
        int firstRow = -1, lastRow = -1, firstCol = -1, lastCol = -1;
        for (int rr = range->top; rr <= range->bottom; ++rr) {
          if (!rowOn(rr)) continue;
          if (firstRow < 0) firstRow = rr;
          lastRow = rr;
        }
        for (int cc = range->left; cc <= range->right; ++cc) {
          if (!colOn(cc)) continue;
          if (firstCol < 0) firstCol = cc;
          lastCol = cc;
        }
        if (r != firstRow || c != firstCol) continue;
        span = {firstRow, firstCol, lastRow, lastCol};
      }
      const double left = x[static_cast<std::size_t>(span.left)];
      const double top = y[static_cast<std::size_t>(span.top)];
      const QRectF rect(left, top,
                        x[static_cast<std::size_t>(span.right)] +
                            plan.colWidths[static_cast<std::size_t>(span.right)] - left,
                        y[static_cast<std::size_t>(span.bottom)] +
                            plan.rowHeights[static_cast<std::size_t>(span.bottom)] - top);
      // Text, colour and borders are read from the range's top left cell even when that is on
      // another page, so a split range shows its text on each page.
      const int cellRow = range ? range->top : r;
      const int cellCol = range ? range->left : c;
      const Cell& cell = sheet.At(cellRow, cellCol);

      const QColor background =
          Background(cell, plan.layout.frame && (cellRow == 0 || cellCol == 0));
      if (background != Qt::white) p.fillRect(rect, background);
      if (plan.layout.frame) {
        p.setPen(gridPen);
        p.setBrush(Qt::NoBrush);
        p.drawRect(rect);
      }
      if (!cell.text.empty()) {
        p.save();
        // Keeps a text too long for its cell off the neighbours; restore ends the clip before the
        // borders are drawn.
        p.setClipRect(rect);
        p.setPen(Qt::black);
        p.setFont(CellFont(fontSize, cell.bold, cell.underline));
        // No wrapping is asked for, so only the text's own line breaks start new lines, as Measure
        // counted them.
        p.drawText(rect.adjusted(padX, 0, -padX, 0), static_cast<int>(ToQt(cell.align)),
                   Q(cell.text));
        p.restore();
      }
      // The brackets of the trees: each cell's own border sides.
      const Borders& b = cell.borders;
      if (b.top || b.bottom || b.left || b.right) {
        p.setPen(borderPen);
        if (b.top) p.drawLine(rect.topLeft(), rect.topRight());
        if (b.bottom) p.drawLine(rect.bottomLeft(), rect.bottomRight());
        if (b.left) p.drawLine(rect.topLeft(), rect.bottomLeft());
        if (b.right) p.drawLine(rect.topRight(), rect.bottomRight());
      }
    }
  }
  // Drawn after the cells, or their grey grid lines would cover the outer frame.
  if (plan.layout.frame && !page.rows.empty() && !page.cols.empty()) {
    p.setPen(borderPen);
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(0, 0, tableRight, tableBottom));
  }
  p.restore();
}

}  // namespace

void PrintView(QPrinter& printer, const GridView& view, const Document& doc, const std::tm& time) {
  // Planned before the job begins, because planning sets the orientation and the job name, which
  // must stand by then.
  const PrintPlan plan = PlanPrint(printer, view, doc);
  // A page range chosen in the print dialog; 0 means all pages.
  const int count = static_cast<int>(plan.pages.size());
  const int from = printer.fromPage() > 0 ? printer.fromPage() : 1;
  // With 5 pages, a range of 2 to 9 prints 2 to 5. A start at 7, or a plan without pages, puts
  // from above to, and no job is begun.
  const int to = printer.toPage() > 0 ? std::min(printer.toPage(), count) : count;
  QPainter p;
  if (from > to || !p.begin(&printer)) return;
  for (int n = from; n <= to; ++n) {
    if (n > from) printer.newPage();
    const PrintPage& page = plan.pages[static_cast<std::size_t>(n - 1)];
    DrawHeaderAndFooter(p, printer, plan, n, time);
    DrawTable(p, printer, view, plan, page);
  }
  p.end();
}

void PrintView(QPrinter& printer, const GridView& view, const Document& doc) {
  PrintView(printer, view, doc, LocalTime(doc.app.clock.Now()));
}

PrintOptions& ProgramPrintOptions() {
  static PrintOptions options;
  return options;
}

QPrinter& ProgramPrinter() {
  // Made on first use, which must come after the application object. As it is shared, the paper
  // and printer chosen in one dialog hold for later jobs.
  static QPrinter* printer = nullptr;
  if (!printer) {
    printer = new QPrinter(QPrinter::HighResolution);
    // Goes with the application object, before the print system it belongs to.
    qAddPostRoutine([] {
      delete printer;
      printer = nullptr;
    });
  }
  return *printer;
}

PrintDialogRunners& PrintDialogs() {
  // Callers get the table itself and may replace an entry; print and setup must return whether the
  // dialog was accepted, as their callers act on it.
  static PrintDialogRunners runners{
      [](QPrintDialog& dialog) { return dialog.exec() == QDialog::Accepted; },
      [](QPrintPreviewDialog& dialog) { dialog.exec(); },
      [](QPageSetupDialog& dialog) { return dialog.exec() == QDialog::Accepted; },
  };
  return runners;
}

void RunPrintSetup(QWidget* parent, const TurnierApp& app) {
  QPageSetupDialog dialog(&ProgramPrinter(), parent);
  dialog.setObjectName(QStringLiteral("printSetup"));
  // Qt's page setup is its page widget above its buttons; the option goes between them.
  auto* fit = new QCheckBox(Q(app.Text(kTextFitToPageWidth)), &dialog);
  fit->setObjectName(QStringLiteral("fitToPageWidth"));
  fit->setChecked(ProgramPrintOptions().fitToPageWidth);
  if (auto* box = qobject_cast<QBoxLayout*>(dialog.layout()))
    box->insertWidget(std::max(0, box->count() - 1), fit);
  else if (dialog.layout())
    dialog.layout()->addWidget(fit);
  // Read while the dialog still lives, as it owns the check box; Cancel keeps the old option.
  if (PrintDialogs().setup(dialog)) ProgramPrintOptions().fitToPageWidth = fit->isChecked();
}

bool PrintWithDialog(QWidget* parent, QPrinter& printer, const GridView& view,
                     const Document& doc) {
  SetUpPrinter(printer, view);
  // The printer outlives the job; a range left from the last one would limit this one.
  printer.setFromTo(0, 0);
  QPrintDialog dialog(&printer, parent);
  dialog.setObjectName(QStringLiteral("printDialog"));
  dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
  // Planned here just to count the pages, with 1 as the least for a valid range. PrintView plans
  // again, since the dialog may have changed the printer or paper.
  dialog.setMinMax(1,
                   std::max<int>(1, static_cast<int>(PlanPrint(printer, view, doc).pages.size())));
  if (!PrintDialogs().print(dialog)) return false;
  PrintView(printer, view, doc);
  return true;
}

bool PrintWithDialog(QWidget* parent, const GridView& view, const Document& doc) {
  if (PrintsToFolder()) {
    PrintView(*NextFilePrinter(), view, doc);
    return true;
  }
  return PrintWithDialog(parent, ProgramPrinter(), view, doc);
}

void PreviewView(QWidget* parent, QPrinter& printer, const GridView& view, const Document& doc) {
  SetUpPrinter(printer, view);
  // Without this, a page range from an earlier job would also cut the preview.
  printer.setFromTo(0, 0);
  QPrintPreviewDialog dialog(&printer, parent);
  dialog.setObjectName(QStringLiteral("printPreview"));
  // Runs again whenever the preview asks for its pages, so each run plans afresh for the printer's
  // current page. The references hold because the dialog ends with this function.
  QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested,
                   [&view, &doc](QPrinter* target) { PrintView(*target, view, doc); });
  if (PrintsToFolder()) {
    // Printing from the preview goes to the print folder's next file too, without a dialog.
    const QString printText = QCoreApplication::translate("QPrintPreviewDialog", "Print");
    // The print action is found by its label, so the text looked up must come from the same
    // translation the dialog used.
    for (QAction* action : dialog.findChildren<QAction*>()) {
      if (action->text() != printText) continue;
      QObject::disconnect(action, nullptr, &dialog, nullptr);
      QObject::connect(action, &QAction::triggered, &dialog, [&dialog, &view, &doc] {
        PrintView(*NextFilePrinter(), view, doc);
        dialog.accept();
      });
    }
  }
  PrintDialogs().preview(dialog);
}

void PreviewView(QWidget* parent, const GridView& view, const Document& doc) {
  PreviewView(parent, ProgramPrinter(), view, doc);
}

}  // namespace zelta
