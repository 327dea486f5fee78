// The table widget over a view's sheet: what it shows, and typing into cells through the
// editor the cell names, with refusals keeping the editor and its text.
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSpinBox>
#include <QStyle>
#include <QTest>

#include "gui_test_support.h"
#include "model/diszi_settings.h"
#include "systems/discipline_start.h"
#include "views/grid_diszi.h"
#include "views/grid_lists.h"
#include "views/grid_main.h"
#include "views/grid_rang.h"
#include "views/grid_schweiz.h"
#include "views/grid_spiel.h"
#include "window/sheet_table.h"

namespace zelta::guitest {

namespace {

// Every shown text of the table stands on one line: a column is at least as wide as its longest
// text in the cell's own font (a covered text counts against its shown
// columns together), and a row whose texts have no line break is one line high.
void CheckTextsFitOnOneLine(const SheetTable& table) {
  const Sheet& sheet = table.view()->sheet();
  const int margin = table.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &table) + 1;
  for (int r = 0; r <= sheet.rowCount(); ++r) {
    if (table.isRowHidden(r)) continue;
    bool lineBreak = false;
    int lineSpacing = 0;
    for (int c = 0; c <= sheet.colCount(); ++c) {
      if (sheet.IsHiddenByCover(r, c) || table.isColumnHidden(c)) continue;
      const QModelIndex index = table.model()->index(r, c);
      const QString text = index.data().toString();
      const QFontMetrics fm(index.data(Qt::FontRole).value<QFont>());
      lineSpacing = std::max(lineSpacing, fm.lineSpacing());
      if (text.isEmpty()) continue;
      lineBreak = lineBreak || text.contains('\n') || text.contains('\r');
      const CellRange* range = sheet.CoveringRange(r, c);
      int width = 0;
      for (int cc = c; cc <= (range ? range->right : c); ++cc)
        if (!table.isColumnHidden(cc)) width += table.columnWidth(cc);
      int needed = 0;
      for (const QString& line : text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n"))))
        needed = std::max(needed, fm.horizontalAdvance(line) + 2 * margin);
      QVERIFY2(width >= needed, qPrintable(QStringLiteral("\"%1\" (row %2, column %3): %4 < %5")
                                               .arg(text)
                                               .arg(r)
                                               .arg(c)
                                               .arg(width)
                                               .arg(needed)));
    }
    if (!lineBreak)
      QVERIFY2(table.rowHeight(r) < 2 * lineSpacing,
               qPrintable(QStringLiteral("row %1 is %2 high").arg(r).arg(table.rowHeight(r))));
  }
}

// Shows `view` in a table as the main window does, checks that its texts fit, and lets the view
// keep what its class remembers when it goes.
void ShowAndCheck(GridView& view) {
  SheetTable table;
  table.resize(1000, 600);
  table.SetView(&view);
  table.show();
  QVERIFY(QTest::qWaitForWindowExposed(&table));
  QCoreApplication::processEvents();
  CheckTextsFitOnOneLine(table);
  table.WriteBackWidths();
}

void Type(QWidget* editor, const QString& text) {
  if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
    edit->selectAll();
    edit->insert(text);
  }
}

// Types key by key over the editor's whole text, as the user does.
void TypeKeys(QWidget* editor, const QString& text) {
  if (auto* edit = qobject_cast<QLineEdit*>(editor)) edit->selectAll();
  if (auto* spin = qobject_cast<QSpinBox*>(editor)) spin->selectAll();
  QTest::keyClicks(editor, text);
}

QString EditorText(QWidget* editor) {
  return SheetDelegate::EditorText(editor);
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

  // Names wrapped and German headers were cut where a view took the widths the last view of its
  // class had fitted to other texts.
  void fittedColumnsFitTheirLongestTextOnOneLine() {
    Session s;
    Verein* kickers = s.AddClub("SV");
    s.AddPlayer("Ann", kickers);
    {
      GridSpieler shortNames(s.doc);
      shortNames.ShowObject(kickers);
      ShowAndCheck(shortNames);
    }
    Verein* post = s.AddClub("Post SV Lübeck von 1921 e.V.");
    s.AddPlayer("Schulz, Jörg", post);
    s.AddPlayer("Müller-Lüdenscheidt, Hans-Joachim", post);
    {
      GridSpieler longNames(s.doc);
      longNames.Refill();  // every club: the club column holds the long name
      ShowAndCheck(longNames);
    }

    // The match list of every discipline, with its covered section headers.
    Diszi* d = s.AddStartable("HE Gruppen Leistungsklasse", 8, kRoundRobin);
    d->groupsOrRounds = 2;
    DisziInfo info;
    QVERIFY(!PrepareStart(s.doc, *d, &info));
    QVERIFY(!StartDraw(s.doc, *d));
    {
      GridSpiel all(s.doc);
      all.Refill();
      QVERIFY(all.sheet().rowCount() > 2);
      ShowAndCheck(all);
    }
    // A result in a set column the view gave its own width, at a large font.
    {
      GridSpiel all(s.doc);
      all.Refill();
      const Check stored = all.StoreCell(1, GridSpiel::kFirstSetCol, "15:10");
      QVERIFY(!stored);
      QCOMPARE(all.sheet().Text(1, GridSpiel::kFirstSetCol), std::string("15:10"));
      QVERIFY(all.sheet().ColWidth(GridSpiel::kFirstSetCol) > 0);
      for (int i = 0; i < 10; ++i)
        all.state().Enlarge();
      ShowAndCheck(all);
      for (int i = 0; i < 10; ++i)
        all.state().Reduce();
    }

    // A Swiss ranking in English, then in German with its longer headers.
    Diszi* swiss = s.AddStartable("Swiss", 4, kSwiss);
    QVERIFY(!PrepareStart(s.doc, *swiss, &info));
    QVERIFY(!StartDraw(s.doc, *swiss));
    for (int language : {0, 1}) {
      s.app.SetLanguage(language);
      GridRang ranking(s.doc);
      ranking.ShowDiszi(swiss, 0);
      QVERIFY(ranking.sheet().colCount() > 2);
      ShowAndCheck(ranking);
    }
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

  // A table that goes while its editor has the focus (the window closes during typing) takes
  // the editor with it: nothing is stored and nothing waits for the focus.
  void aTableGoesWithItsFocusedEditor() {
    Session s;
    s.doc.name = "Cup";
    GridMain view(s.doc);
    view.Refill();
    QWidget window;
    auto* table = new SheetTable(&window);
    table->SetView(&view);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.activateWindow();
    table->setFocus();
    QWidget* editor = OpenEditor(*table, 1, 2);
    QVERIFY(editor);
    Type(editor, QStringLiteral("Typed"));
    QTRY_COMPARE(QApplication::focusWidget(), editor);
    delete table;
    QCOMPARE(s.doc.name, std::string("Cup"));
  }

  // A set typed as the user types it, without leading zeros, into the masked result cells of
  // the match list and of the Swiss round view.
  void setsTypedWithoutLeadingZerosAreStored() {
    Session s;
    s.app.SetCourtNumbering(0);  // every match runs at once
    Diszi* d = s.AddStartable("Open", 4);
    d->SetSetsToWin(2);
    d->SetPointsPerSet(15);
    DisziInfo info;
    QVERIFY(!PrepareStart(s.doc, *d, &info));
    QVERIFY(!StartDraw(s.doc, *d));

    GridSpiel view(s.doc);
    view.ShowDiszi(d, 0);
    SheetTable table;
    QStringList refusals;
    table.sheetDelegate()->showRefusal = [&](const QString& text) { refusals << text; };
    table.SetView(&view);
    table.show();
    QVERIFY(QTest::qWaitForWindowExposed(&table));

    Spiel* match = view.MatchAt(1);
    QWidget* editor = OpenEditor(table, 1, GridSpiel::kFirstSetCol);
    QVERIFY(editor);
    TypeKeys(editor, QStringLiteral("15:3"));
    QCOMPARE(EditorText(editor), QStringLiteral("15:3"));
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    QVERIFY2(refusals.isEmpty(), qPrintable(refusals.join(" / ")));
    QCOMPARE(match->sets[0][0], 15);
    QCOMPARE(match->sets[0][1], 3);
    QCOMPARE(match->state, static_cast<int>(kMatchRunning));

    // "8:15" in set 2 and "15:3" in set 3 decide it 2:1.
    editor = OpenEditor(table, 1, GridSpiel::kFirstSetCol + 1);
    QVERIFY(editor);
    TypeKeys(editor, QStringLiteral("8:15"));
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    editor = OpenEditor(table, 1, GridSpiel::kFirstSetCol + 2);
    QVERIFY(editor);
    TypeKeys(editor, QStringLiteral("15:3"));
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    QVERIFY2(refusals.isEmpty(), qPrintable(refusals.join(" / ")));
    QCOMPARE(match->sets[1][0], 8);
    QCOMPARE(match->sets[2][1], 3);
    QCOMPARE(match->state, static_cast<int>(kMatchFinished));

    // "15" alone and "1 5:3" stay refused, the editor stays.
    editor = OpenEditor(table, 1, GridSpiel::kFirstSetCol);
    QVERIFY(editor);
    TypeKeys(editor, QStringLiteral("15"));
    QTest::keyClick(editor, Qt::Key_Return);
    QCOMPARE(refusals.size(), 1);
    QVERIFY(table.findChild<QWidget*>(QStringLiteral("cellEditor")));
  }

  // The round view: its open set cells look editable, take a set typed without leading zeros,
  // and a finished match's set is changed in place through the Edit command.
  void theRoundViewTakesSetsInPlace() {
    Session s;
    s.app.SetCourtNumbering(0);
    Diszi* d = s.AddStartable("Swiss", 4, kSwiss);
    d->groupsOrRounds = 3;
    d->SetSetsToWin(1);
    d->SetPointsPerSet(15);
    DisziInfo info;
    QVERIFY(!PrepareStart(s.doc, *d, &info));
    QVERIFY(!StartDraw(s.doc, *d));

    GridSchweiz view(s.doc);
    view.ShowDiszi(d, 0);
    SheetTable table;
    QStringList refusals;
    table.sheetDelegate()->showRefusal = [&](const QString& text) { refusals << text; };
    table.SetView(&view);
    table.show();
    QVERIFY(QTest::qWaitForWindowExposed(&table));

    const int col = GridSchweiz::kFirstSetCol;
    const QColor yellow = QColor::fromRgb(kEditCellBackground);
    QCOMPARE(table.model()->index(1, col).data(Qt::BackgroundRole).value<QColor>(), yellow);
    QVERIFY(table.model()->flags(table.model()->index(1, col)) & Qt::ItemIsEditable);

    Spiel* match = view.MatchAt(1);
    QWidget* editor = OpenEditor(table, 1, col);
    QVERIFY(editor);
    TypeKeys(editor, QStringLiteral("15:3"));
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    QVERIFY2(refusals.isEmpty(), qPrintable(refusals.join(" / ")));
    QCOMPARE(match->state, static_cast<int>(kMatchFinished));
    QCOMPARE(match->sets[0][1], 3);
    // Finished: shown as text, not editable and not yellow until Edit opens it.
    QCOMPARE(table.model()->index(1, col).data().toString(), QStringLiteral("15:3"));
    QVERIFY(!(table.model()->flags(table.model()->index(1, col)) & Qt::ItemIsEditable));
    QVERIFY(table.model()->index(1, col).data(Qt::BackgroundRole).value<QColor>() != yellow);

    view.SetCurrentCell(1, col);
    QVERIFY(view.CanEditItem());
    view.EditItem();
    table.Reload();
    QCOMPARE(table.model()->index(1, col).data(Qt::BackgroundRole).value<QColor>(), yellow);
    editor = OpenEditor(table, 1, col);
    QVERIFY(editor);
    TypeKeys(editor, QStringLiteral("3:15"));
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    QVERIFY2(refusals.isEmpty(), qPrintable(refusals.join(" / ")));
    QCOMPARE(match->sets[0][0], 3);
    QCOMPARE(match->sets[0][1], 15);
    QCOMPARE(match->Winner(d->sport()), match->guest);
    QCOMPARE(match->state, static_cast<int>(kMatchFinished));
  }

  // The seed cell refuses what is no seed with the message zelta-cli gives, and keeps its
  // editor with the text; a seed in range is stored.
  void aSeedOutOfRangeIsRefusedWithItsMessage() {
    Session s;
    Diszi* d = s.AddStartable("Open", 7);
    GridMeldung view(s.doc);
    view.ShowDiszi(d, 0);
    int seedCol = 0;
    for (int c = 1; c <= view.sheet().colCount(); ++c)
      if (view.sheet().Text(0, c) == "Seed") seedCol = c;
    QVERIFY(seedCol > 0);
    SheetTable table;
    QStringList refusals;
    // The message box takes the focus from the editor while it is shown.
    table.sheetDelegate()->showRefusal = [&](const QString& text) {
      refusals << text;
      QDialog box(&table);
      box.setModal(true);
      box.show();
      box.activateWindow();
      QTRY_VERIFY(QApplication::activeWindow() == &box);
    };
    table.SetView(&view);
    table.show();
    QVERIFY(QTest::qWaitForWindowExposed(&table));

    Meldung* entry = view.sheet().At(1, seedCol).record.entry();
    QVERIFY(entry);
    QWidget* editor = OpenEditor(table, 1, seedCol);
    QVERIFY(editor);
    for (const QString& bad : {QStringLiteral("-1"), QStringLiteral("9"), QStringLiteral("x")}) {
      refusals.clear();
      TypeKeys(editor, bad);
      QTest::keyClick(editor, Qt::Key_Return);
      QCOMPARE(refusals, QStringList{QStringLiteral("Please enter a whole number from 0 to 7")});
      QCOMPARE(entry->seed, 0);
      QCOMPARE(table.findChild<QWidget*>(QStringLiteral("cellEditor")), editor);
      QCOMPARE(EditorText(editor), bad);
    }
    refusals.clear();
    TypeKeys(editor, QStringLiteral("7"));
    QTest::keyClick(editor, Qt::Key_Return);
    QVERIFY(refusals.isEmpty());
    QCOMPARE(entry->seed, 7);
  }
};

static Registered<SheetTableTest> registered;

}  // namespace zelta::guitest

#include "sheet_table_test.moc"
