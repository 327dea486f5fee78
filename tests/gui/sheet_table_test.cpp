// The table widget over a view's sheet: what it shows, and typing into cells through the
// editor the cell names, with refusals keeping the editor and its text.
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include "discipline_start.h"
#include "diszi_settings.h"
#include "gui_test_support.h"
#include "sheet_table.h"
#include "views/grid_diszi.h"
#include "views/grid_main.h"
#include "views/grid_spiel.h"

namespace zelta::guitest {

namespace {

// Opens the editor of (row, col) and gives it back.
QWidget* OpenEditor(SheetTable& table, int row, int col) {
  // Editors closed before are deleted later; they must not be found again.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  const QModelIndex index = table.model()->index(row, col);
  table.setCurrentIndex(index);
  table.edit(index);
  return table.findChild<QWidget*>(QStringLiteral("cellEditor"));
}

void Type(QWidget* editor, const QString& text) {
  if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
    edit->selectAll();
    edit->insert(text);
  }
}

}  // namespace

class SheetTableTest : public QObject {
  Q_OBJECT

 private slots:
  void showsTheSheetWithItsSpansAndHiddenColumns() {
    Session s;
    s.doc.name = "Cup";
    GridMain view(s.doc);
    view.Refill();
    SheetTable table;
    table.SetView(&view);
    const Sheet& sheet = view.sheet();
    QCOMPARE(table.model()->rowCount(), sheet.rowCount() + 1);
    QCOMPARE(table.model()->columnCount(), sheet.colCount() + 1);
    QCOMPARE(table.model()->index(1, 2).data().toString(), QStringLiteral("Cup"));
    for (int c = 0; c <= sheet.colCount(); ++c)
      QCOMPARE(table.isColumnHidden(c), sheet.ColHidden(c));
    for (const CellRange& r : sheet.covered())
      QCOMPARE(table.columnSpan(r.top, r.left), r.right - r.left + 1);
  }

  void typingTheNameStoresItThroughTheView() {
    Session s;
    GridMain view(s.doc);
    view.Refill();
    SheetTable table;
    QStringList refusals;
    table.sheetDelegate()->showRefusal = [&](const QString& text) { refusals << text; };
    table.SetView(&view);
    table.show();
    QVERIFY(QTest::qWaitForWindowExposed(&table));

    QWidget* editor = OpenEditor(table, 1, 2);
    QVERIFY(editor);
    Type(editor, QStringLiteral("Stadtmeisterschaft"));
    QTest::keyClick(editor, Qt::Key_Return);
    QCOMPARE(s.doc.name, std::string("Stadtmeisterschaft"));
    QVERIFY(refusals.isEmpty());
    QCoreApplication::processEvents();
    QCOMPARE(table.model()->index(1, 2).data().toString(), QStringLiteral("Stadtmeisterschaft"));
  }

  void aRefusedValueShowsItsMessageAndKeepsTheEditorWithTheText() {
    Session s;
    s.AddDiszi("Herren");
    Diszi* d = s.AddDiszi("Damen");
    GridDiszi view(s.doc);
    view.ShowDiszi(d, 0);
    SheetTable table;
    QStringList refusals;
    table.sheetDelegate()->showRefusal = [&](const QString& text) { refusals << text; };
    table.SetView(&view);
    table.show();
    QVERIFY(QTest::qWaitForWindowExposed(&table));

    // The name of the other discipline is taken.
    const int nameRow = view.RowOf(DisziField::Name);
    QWidget* editor = OpenEditor(table, nameRow, 2);
    QVERIFY(editor);
    Type(editor, QStringLiteral("Herren"));
    QTest::keyClick(editor, Qt::Key_Return);
    QCOMPARE(refusals.size(), 1);
    QCOMPARE(d->name, std::string("Damen"));
    QWidget* still = table.findChild<QWidget*>(QStringLiteral("cellEditor"));
    QVERIFY(still);
    QCOMPARE(qobject_cast<QLineEdit*>(still)->text(), QStringLiteral("Herren"));

    // Another name is stored.
    Type(still, QStringLiteral("Mixed"));
    QTest::keyClick(still, Qt::Key_Return);
    QCOMPARE(d->name, std::string("Mixed"));
    QCOMPARE(refusals.size(), 1);
  }

  void aCourtAndADecidingSetTypedIntoTheMatchList() {
    Session s;
    s.app.SetCourtNumbering(2);  // the leader types the courts
    Verein* club = s.AddClub("Club");
    Diszi* d = s.AddDiszi("Open");
    d->system = kElimination;
    d->lastCourt = 5;
    d->SetSetsToWin(1);
    d->SetPointsPerSet(21);
    for (const char* name : {"Ann", "Bea", "Cid", "Dan"}) {
      auto* m = new Meldung(d);
      m->LinkPlayer(s.AddPlayer(name, club));
      m->EntryName();
      d->entries.AddTail(m);
    }
    d->entries.Renumber();
    DisziInfo info;
    QVERIFY(!PrepareStart(s.doc, *d, &info));
    QVERIFY(!StartDraw(s.doc, *d));

    GridSpiel view(s.doc);
    view.ShowDiszi(d, 0);
    QCOMPARE(view.readyCount(), 2);
    SheetTable table;
    QStringList refusals;
    table.sheetDelegate()->showRefusal = [&](const QString& text) { refusals << text; };
    table.SetView(&view);
    table.show();
    QVERIFY(QTest::qWaitForWindowExposed(&table));

    // The court of the first ready match: it starts, the list is refilled.
    const int readyRow = view.readyHeaderRow() + 1;
    Spiel* match = view.MatchAt(readyRow);
    QWidget* editor = OpenEditor(table, readyRow, GridSpiel::courtCol);
    QVERIFY(editor);
    Type(editor, QStringLiteral("3"));
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    QCOMPARE(view.runningCount(), 1);
    QCOMPARE(view.MatchAt(1), match);
    // Down from the running match skips the "Ready" header: the next ready match's court.
    table.setFocus();
    table.setCurrentIndex(table.model()->index(1, GridSpiel::courtCol));
    QTest::keyClick(&table, Qt::Key_Down);
    const auto [row, col] = view.NextCell(1, GridSpiel::courtCol, GridSpiel::Key::Down);
    QCOMPARE(table.currentIndex().row(), row);
    QCOMPARE(table.currentIndex().column(), col);
    QVERIFY(row != view.readyHeaderRow());
    // The table follows the view's current cell after the refill.
    QCOMPARE(table.currentIndex().row(), view.currentRow());
    QCOMPARE(table.currentIndex().column(), view.currentCol());

    // One set decides (one set to win): the match finishes and leaves the running rows.
    editor = OpenEditor(table, 1, GridSpiel::kFirstSetCol);
    QVERIFY(editor);
    Type(editor, QStringLiteral("21:10"));
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    QVERIFY2(refusals.isEmpty(), qPrintable(refusals.join(" / ")));
    QCOMPARE(match->state, static_cast<int>(kMatchFinished));
    QCOMPARE(view.runningCount(), 0);
    QCOMPARE(table.currentIndex().row(), view.currentRow());
  }

  // A bracket: the right borders of two cells above each other and the underline of the cell
  // right of them meet on the grid lines without a gap, as one line.
  void borderLinesOfNeighbouringCellsMeetAsOneLine() {
    Session s;
    GridView view(s.doc);
    Sheet& sheet = view.sheet();
    sheet.SetSize(3, 3);
    sheet.At(1, 1).borders.right = true;
    sheet.At(2, 1).borders.right = true;
    sheet.At(1, 2).borders.bottom = true;
    SheetTable table;
    table.SetView(&view);
    table.resize(400, 300);
    table.show();
    QVERIFY(QTest::qWaitForWindowExposed(&table));

    const QImage image = table.viewport()->grab().toImage();
    const QRgb ink = table.palette().color(QPalette::Text).rgb();
    const int x = table.columnViewportPosition(2) - 1;  // between columns 1 and 2
    const int y = table.rowViewportPosition(2) - 1;     // between rows 1 and 2
    for (int row = table.rowViewportPosition(1); row < table.rowViewportPosition(3) - 1; ++row)
      QVERIFY2(image.pixel(x, row) == ink, qPrintable(QStringLiteral("gap at y %1").arg(row)));
    for (int col = x; col < table.columnViewportPosition(3) - 1; ++col)
      QVERIFY2(image.pixel(col, y) == ink, qPrintable(QStringLiteral("gap at x %1").arg(col)));
    // Only there: the cell below the underline has none of its own.
    QVERIFY(image.pixel(x + 3, table.rowViewportPosition(3) - 1) != ink);
  }
};

static Registered<SheetTableTest> registered;

}  // namespace zelta::guitest

#include "sheet_table_test.moc"
