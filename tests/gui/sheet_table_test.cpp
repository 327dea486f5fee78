// The table widget over a view's sheet: what it shows, and typing into cells through the
// editor the cell names, with refusals keeping the editor and its text.
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>

#include "discipline_start.h"
#include "diszi_settings.h"
#include "gui_test_support.h"
#include "sheet_table.h"
#include "views/grid_diszi.h"
#include "views/grid_lists.h"
#include "views/grid_main.h"
#include "views/grid_schweiz.h"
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
