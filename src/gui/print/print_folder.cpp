/*
 * Keeps the print folder for the whole program and makes PDF printers that write numbered files
 * into it; an empty folder name means that jobs go to the printer.
 */
#include "print/print_folder.h"

#include <QDir>
#include <QPrinter>
#include <QRegularExpression>
#include <algorithm>

#include "print/sheet_printer.h"

namespace zelta {

namespace {

QString& Folder() {
  static QString folder;
  return folder;
}

}  // namespace

void SetPrintFolder(const QString& folder) {
  Folder() = folder;
}

QString PrintFolder() {
  return Folder();
}

bool PrintsToFolder() {
  return !Folder().isEmpty();
}

QString NextPrintFile() {
  const QDir dir(Folder());
  static const QRegularExpression numbered(QStringLiteral("^zelta-(\\d+)\\.pdf$"));
  int highest = 0;
  for (const QString& name : dir.entryList({QStringLiteral("zelta-*.pdf")}, QDir::Files)) {
    const auto m = numbered.match(name);
    // Files 0001 and 0007 give zelta-0008.pdf: gaps are not filled, and without a match the result
    // is 0001.
    if (m.hasMatch()) highest = std::max(highest, m.captured(1).toInt());
  }
  return dir.filePath(QStringLiteral("zelta-%1.pdf").arg(highest + 1, 4, 10, QLatin1Char('0')));
}

std::unique_ptr<QPrinter> NextFilePrinter() {
  auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  printer->setOutputFormat(QPrinter::PdfFormat);
  printer->setPageSize(ProgramPrinter().pageLayout().pageSize());
  // The number is taken now, so make the printer just before its job.
  printer->setOutputFileName(NextPrintFile());
  return printer;
}

}  // namespace zelta
