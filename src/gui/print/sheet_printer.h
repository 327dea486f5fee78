// print/: printing, preview and PDF of the table views.
//
// Printing of a table view: the pages the core plans for the view, measured on the printer and
// drawn with QPainter (cells with their styles, covered cells as one, bracket borders, grid
// lines and frame, page header and footer), the print dialog, the preview and PDF output.
#pragma once

#include <QRectF>
#include <array>
#include <ctime>
#include <functional>
#include <vector>

#include "output/print_layout.h"

class QPrinter;
class QPageSetupDialog;
class QPrintDialog;
class QPrintPreviewDialog;
class QWidget;

namespace zelta {

class Document;
class GridView;
class TurnierApp;

// A view measured on one printer: everything in the printer's device pixels, relative to the
// printable area the painter draws in.
struct PrintPlan {
  PrintLayout layout;
  std::vector<int> rowHeights;  // rows 0..rowCount
  std::vector<int> colWidths;   // columns 0..colCount
  QRectF pageArea;  // inside the printer's margins and the least margin from the paper's edge
  QRectF headerArea;
  QRectF tableArea;
  QRectF footerArea;
  // The footer's three lines of three cells (left, centre, right) and each line's baseline.
  std::array<std::array<QRectF, 3>, 3> footerCells;
  std::array<double, 3> footerBaselines{};
  // The table is drawn at this scale from the corner of tableArea; rowHeights and colWidths
  // are its natural sizes, the pages are cut for the scaled table.
  double scale = 1.0;
  std::vector<PrintPage> pages;
};

// The printing choices the program keeps besides the printer's own, for its lifetime.
struct PrintOptions {
  bool fitToPageWidth = true;  // see PageWidthScale
};
PrintOptions& ProgramPrintOptions();

// Sets the printer's orientation and document name (the PDF's title) from the view and plans
// the pages, fitted to the page's width when the program's print options say so.
PrintPlan PlanPrint(QPrinter& printer, const GridView& view, const Document& doc);

// Prints the view on the printer (a PDF file with QPrinter::PdfFormat): the orientation is the
// view's whatever was chosen before; a page range chosen in the print dialog is kept. The
// footer's time is the program's clock.
void PrintView(QPrinter& printer, const GridView& view, const Document& doc);
// The same with the footer's time given.
void PrintView(QPrinter& printer, const GridView& view, const Document& doc, const std::tm& time);

// The print dialog on the program's printer (it keeps the user's choices from one print to the
// next), then the print. False when the user cancelled. With a print folder the view goes to
// the folder's next file without a dialog.
bool PrintWithDialog(QWidget* parent, const GridView& view, const Document& doc);
bool PrintWithDialog(QWidget* parent, QPrinter& printer, const GridView& view, const Document& doc);
// The print preview of the view on the program's printer; printing from it prints the view.
void PreviewView(QWidget* parent, const GridView& view, const Document& doc);
void PreviewView(QWidget* parent, QPrinter& printer, const GridView& view, const Document& doc);

// The printer the commands share for the lifetime of the program.
QPrinter& ProgramPrinter();

// Print Setup: the page setup of the program's printer with the program's own print options
// below it. The options change only when the dialog is accepted.
void RunPrintSetup(QWidget* parent, const TurnierApp& app);

// How the dialogs are shown. By default they run modal; tests put in functions that set
// the dialog up and accept or close it without blocking.
struct PrintDialogRunners {
  std::function<bool(QPrintDialog&)> print;           // true: print
  std::function<void(QPrintPreviewDialog&)> preview;  // shows the preview until it is closed
  std::function<bool(QPageSetupDialog&)> setup;       // true: accepted
};
PrintDialogRunners& PrintDialogs();

}  // namespace zelta
