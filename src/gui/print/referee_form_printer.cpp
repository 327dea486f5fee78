#include "print/referee_form_printer.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <memory>

#include "model/turnier_app.h"
#include "output/print_layout.h"
#include "print/print_folder.h"
#include "print/sheet_printer.h"

namespace zelta {

namespace {

// The printer's default font: the program's face at a size that reads well at the court.
QFont FormFont(bool bold) {
  QFont font = QApplication::font();
  font.setPointSize(10);
  font.setBold(bold);
  return font;
}

}  // namespace

bool DrawRefereeFormPage(QPrinter& printer, const std::vector<RefereeForm>& forms, int formsPerPage,
                         const FormWords& words) {
  printer.setPageOrientation(QPageLayout::Portrait);
  printer.setFullPage(false);
  printer.setDocName(QString::fromStdString(words.jobName));
  QPainter p;
  if (!p.begin(&printer)) return false;
  const QFont plain = FormFont(false);
  const QFont bold = FormFont(true);
  const QFontMetrics fm(plain, &printer);
  const QFontMetrics fmBold(bold, &printer);
  // The printable area in device units; the PDF writer has no margins of its own, so the page
  // keeps the least margin every printer can reach.
  const QRect area = printer.pageLayout().paintRectPixels(printer.resolution());
  const int least = printer.resolution() * kLeastPaperMargin / kPageUnitsPerInch;
  const bool marginless = printer.pageLayout().margins().isNull();
  const int inset = marginless ? least : 0;
  const FormPageMetrics metrics{area.width() - 2 * inset, area.height() - 2 * inset,
                                fm.averageCharWidth(), fm.height()};
  const RefereeFormPage page = LayoutRefereeForms(forms, formsPerPage, metrics, words);
  p.translate(inset, inset);

  const int thin = std::max(1, printer.resolution() / 150);
  QPen dotted(Qt::black, thin, Qt::DotLine);
  QPen solid(Qt::black, thin);
  for (const FormLine& l : page.lines) {
    p.setPen(l.dotted ? dotted : solid);
    p.drawLine(l.x1, l.y1, l.x2, l.y2);
  }
  p.setPen(solid);
  p.setBrush(Qt::NoBrush);
  for (const FormBox& b : page.boxes)
    p.drawRect(QRect(QPoint(b.left, b.top), QPoint(b.right, b.bottom)));
  for (const FormText& t : page.texts) {
    const QFontMetrics& m = t.bold ? fmBold : fm;
    p.setFont(t.bold ? bold : plain);
    const QString text = QString::fromStdString(t.text);
    const int width = m.horizontalAdvance(text);
    const int x = t.anchor == FormAnchor::Left    ? t.x
                  : t.anchor == FormAnchor::Right ? t.x - width
                                                  : t.x - width / 2;
    // The text's cell ends at y: its baseline lies the font's descent above.
    p.drawText(QPoint(x, t.y - m.descent()), text);
  }
  return p.end();
}

bool PrinterFormSpool::PrintPage(const std::vector<RefereeForm>& forms, int formsPerPage) {
  const FormWords words = MakeFormWords(app_, LocalTime(app_.clock.Now()));
  bool printed = false;
  if (PrintsToFolder()) {
    printed = DrawRefereeFormPage(*NextFilePrinter(), forms, formsPerPage, words);
  } else if (!QPrinterInfo::availablePrinters().isEmpty()) {
    // The printer chosen in Print Setup, with its default page: forms are not a view's page.
    QPrinter printer(QPrinter::HighResolution);
    const QPrinter& chosen = ProgramPrinter();
    if (chosen.outputFormat() == QPrinter::NativeFormat && !chosen.printerName().isEmpty())
      printer.setPrinterName(chosen.printerName());
    printed = DrawRefereeFormPage(printer, forms, formsPerPage, words);
  }
  if (printed) {
    told_ = false;
  } else if (!told_) {
    told_ = true;
    if (onNoPrinter) onNoPrinter();
  }
  return printed;
}

}  // namespace zelta
