// Printing to files: with a print folder set (`zelta --print-to DIR`), every print job of the
// program, referee forms included, becomes the next numbered PDF file in that folder instead of
// going to a printer, and no print dialog is shown.
#pragma once

#include <QString>
#include <memory>

class QPrinter;

namespace zelta {

// An empty folder prints on the printer again.
void SetPrintFolder(const QString& folder);
QString PrintFolder();
bool PrintsToFolder();

// The file of the next job: "zelta-0001.pdf", ... one above the highest number in the folder,
// so that a later run never overwrites the files of an earlier one.
QString NextPrintFile();

// A printer for one job into the next numbered file of the print folder, on the paper size of
// the program's printer.
std::unique_ptr<QPrinter> NextFilePrinter();

}  // namespace zelta
