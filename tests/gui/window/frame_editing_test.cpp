// The main window while the leader works in its tables: a result whose message box runs while
// the plan draws its next round under the open editor, the Delete key, the toolbar following
// the current cell however it was reached, the selection dialogs opening at the record shown,
// the shown view following every command, and the save reminder waiting for a busy user.
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include "gui_test_support.h"
#include "model/plan.h"
#include "model/record_commands.h"
#include "model/records.h"
#include "play/results.h"
#include "systems/discipline_start.h"
#include "views/grid_lists.h"
#include "views/grid_spiel.h"
#include "window/sheet_table.h"
#include "window/split_frame.h"
#include "window/tree_view.h"

namespace zelta::guitest {

namespace {

constexpr int kDeleteItem = Cmd::ItemDelete;  // Edit › Delete item

void Start(Session& s, Diszi& d) {
  DisziInfo info;
  QVERIFY(!PrepareStart(s.doc, d, &info));
  QVERIFY(!StartDraw(s.doc, d));
}

// The line editor of a result or text cell.
QLineEdit* OpenLineEditor(SheetTable& table, int row, int col) {
  return qobject_cast<QLineEdit*>(OpenEditor(table, row, col));
}

void TypeAndReturn(QLineEdit* editor, const QString& text) {
  editor->selectAll();
  editor->insert(text);
  QTest::keyClick(editor, Qt::Key_Return);
}

// A timer's tick now, as if its time had come.
void Fire(QTimer* timer) {
  QVERIFY(QMetaObject::invokeMethod(timer, "timeout"));
}

struct Window {
  explicit Window(Session& s) : frame(s.doc, s.prompter) {
    frame.resize(1000, 700);
    frame.show();
    frame.activateWindow();
  }
  void ShowMatches(Diszi* d) {
    NavigationTree& m = frame.tree()->model();
    frame.tree()->SelectNode(m.FindChild(m.matchesItem, TreeActionKind::Spiel, d));
    frame.ActivatePane(1);
  }
  QAction* DeleteButton() const {
    return frame.findChild<QAction*>(QStringLiteral("button%1").arg(kDeleteItem));
  }
  SplitFrame frame;
};

}  // namespace

class FrameEditingTest : public QObject {
  Q_OBJECT

 private slots:
  // The deciding set of a Swiss round's last match: the round's message box runs its own event
  // loop, the next round is drawn, and the editor that was typed into must not be used after
  // the table dropped it.
  void lastResultOfASwissRoundDrawsTheNextRound() {
    Session s;
    Diszi* d = s.AddStartable("Swiss", 4, kSwiss);
    d->groupsOrRounds = 3;
    Start(s, *d);
    Spiel* first = d->plan->rounds[0]->matches[0].get();
    QVERIFY(!EnterSet(s.doc, *first, 0, "15:10"));
    QVERIFY(!EnterSet(s.doc, *first, 1, "15:10"));

    Window w(s);
    QVERIFY(QTest::qWaitForWindowActive(&w.frame));
    w.ShowMatches(d);
    SheetTable* table = w.frame.table();
    QVERIFY(table);
    auto* list = dynamic_cast<GridSpiel*>(w.frame.currentGridView());
    QVERIFY(list);
    QCOMPARE(list->runningCount(), 1);

    QLineEdit* editor = OpenLineEditor(*table, 1, GridSpiel::kFirstSetCol);
    QVERIFY(editor);
    TypeAndReturn(editor, QStringLiteral("15:10"));
    Settle();
    editor = OpenLineEditor(*w.frame.table(), 1, GridSpiel::kFirstSetCol + 1);
    QVERIFY(editor);
    s.prompter.realBoxes = true;
    TypeAndReturn(editor, QStringLiteral("15:11"));
    s.prompter.realBoxes = false;
    Settle();

    QCOMPARE(d->plan->rounds.size(), std::size_t{2});
    // The keyboard stays in the table, where Delete and typing go on.
    QCOMPARE(w.frame.focusWidget(), static_cast<QWidget*>(w.frame.table()));
    QCOMPARE(w.frame.activePane(), 1);
    QVERIFY(!s.prompter.messages.empty());
    QVERIFY(QString::fromStdString(s.prompter.messages.front()).startsWith("The round 1"));
    list = dynamic_cast<GridSpiel*>(w.frame.currentGridView());
    QVERIFY(list);
    QCOMPARE(list->runningCount(), 2);
    QCOMPARE(w.frame.table()->model()->rowCount(), list->sheet().rowCount() + 1);
    // The program goes on: the next round's first set is typed as before.
    editor = OpenLineEditor(*w.frame.table(), 1, GridSpiel::kFirstSetCol);
    QVERIFY(editor);
    TypeAndReturn(editor, QStringLiteral("15:12"));
    Settle();
    QCOMPARE(list->MatchAt(1)->sets[0][0], 15);
  }

  // The minute timer neither resets the table under an open editor nor reads matches that a
  // new round replaced.
  void minuteTickWaitsForTheEditorAndFollowsThePlans() {
    Session s;
    Diszi* d = s.AddStartable("Swiss", 4, kSwiss);
    Start(s, *d);
    Window w(s);
    QVERIFY(QTest::qWaitForWindowExposed(&w.frame));
    w.ShowMatches(d);
    auto* minute = w.frame.findChild<QTimer*>(QStringLiteral("minuteTimer"));
    QVERIFY(minute);
    QLineEdit* editor = OpenLineEditor(*w.frame.table(), 1, GridSpiel::kFirstSetCol);
    QVERIFY(editor);
    editor->insert(QStringLiteral("15:1"));
    Fire(minute);
    Settle();
    QVERIFY(w.frame.table()->IsEditing());
    QCOMPARE(editor->text(), QStringLiteral("15:1"));
    QTest::keyClick(editor, Qt::Key_Escape);
    Settle();

    // A match finished behind the list's back: the next tick shows the list as it is.
    Spiel* m = w.frame.table()->view()->ItemAt(1, GridSpiel::kFirstSetCol).match();
    QVERIFY(m);
    QVERIFY(!EnterSet(s.doc, *m, 0, "15:10"));
    QVERIFY(!EnterSet(s.doc, *m, 1, "15:10"));
    Fire(minute);
    Settle();
    auto* list = dynamic_cast<GridSpiel*>(w.frame.currentGridView());
    QCOMPARE(list->runningCount(), 1);
    QVERIFY(list->MatchAt(1) != m);
  }

  void deleteKeyTakesARunningMatchOffCourt() {
    Session s;
    Diszi* d = s.AddStartable("Swiss", 4, kSwiss);
    Start(s, *d);
    Window w(s);
    QVERIFY(QTest::qWaitForWindowExposed(&w.frame));
    w.ShowMatches(d);
    SheetTable* table = w.frame.table();
    table->setFocus();
    table->setCurrentIndex(table->model()->index(1, GridSpiel::courtCol));
    Spiel* m = table->view()->SelectedItem().match();
    QVERIFY(m && m->state == kMatchRunning);
    QVERIFY(w.frame.IsCommandEnabled(kDeleteItem));
    QTest::keyClick(table, Qt::Key_Delete);
    Settle();
    QCOMPARE(m->state, static_cast<int>(kWaiting));
    QVERIFY(s.prompter.messages.empty());
  }

  // The toolbar's Delete item button sees the current cell the same way whether the mouse or
  // the keyboard put it there.
  void deleteButtonFollowsTheCurrentCell_data() {
    QTest::addColumn<bool>("byMouse");
    QTest::newRow("mouse") << true;
    QTest::newRow("keyboard") << false;
  }
  void deleteButtonFollowsTheCurrentCell() {
    QFETCH(bool, byMouse);
    Session s;
    s.app.SetCourtNumbering(2);  // the leader gives the courts: matches wait in the list
    Diszi* d = s.AddStartable("Elim", 4, kElimination);
    Start(s, *d);
    Window w(s);
    QVERIFY(QTest::qWaitForWindowExposed(&w.frame));
    w.ShowMatches(d);
    auto* list = dynamic_cast<GridSpiel*>(w.frame.currentGridView());
    QVERIFY(list);
    QCOMPARE(list->readyCount(), 2);
    // The first ready match goes on court 1.
    QVERIFY(!list->StoreCell(2, GridSpiel::courtCol, "1"));
    w.frame.AfterChange();
    QCOMPARE(list->runningCount(), 1);
    SheetTable* table = w.frame.table();
    table->setFocus();
    const int readyRow = list->readyHeaderRow() + 1;
    table->setCurrentIndex(table->model()->index(readyRow, GridSpiel::courtCol));
    QVERIFY(!w.DeleteButton()->isEnabled());

    if (byMouse) {
      const QRect cell = table->visualRect(table->model()->index(1, GridSpiel::courtCol));
      QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
    } else {
      QTest::keyClick(table, Qt::Key_Up);
      QTest::keyClick(table, Qt::Key_Up);
    }
    Settle();
    QCOMPARE(list->currentRow(), 1);
    QVERIFY(w.DeleteButton()->isEnabled());
  }

  // The club card deletes its club; the menus' selection dialogs open at the record shown.
  void clubCardDeletesItsClubAndMenusOpenAtTheRecordShown() {
    Session s;
    Verein* a = s.AddClub("Alpha");
    Verein* b = s.AddClub("Beta");
    s.AddPlayer("Meier", b);
    Window w(s);
    QVERIFY(QTest::qWaitForWindowExposed(&w.frame));
    NavigationTree& m = w.frame.tree()->model();
    w.frame.tree()->SelectNode(m.FindChild(m.clubsItem, TreeActionKind::Verein, b));
    QVERIFY(dynamic_cast<GridClub*>(w.frame.currentGridView()));
    w.frame.ActivatePane(1);

    // Clubs › Delete… offers the list at "Beta" (Cancel).
    s.prompter.numbers = {std::nullopt};
    w.frame.RunCommand(Cmd::DeleteClub);
    QCOMPARE(s.prompter.lastPreselected, 1);

    QVERIFY(w.frame.IsCommandEnabled(kDeleteItem));
    QVERIFY(w.DeleteButton()->isEnabled());
    s.prompter.answers = {Answer::Yes};
    QTest::keyClick(w.frame.table(), Qt::Key_D, Qt::ControlModifier);
    Settle();
    QCOMPARE(s.doc.VereinListe.size(), std::size_t{1});
    QCOMPARE(s.doc.VereinListe.head(), a);
    QCOMPARE(s.doc.SpielerListe.size(), std::size_t{0});
  }

  // After a command the view shows the tournament as it is now: the club card counts the
  // players left after one was deleted through the menu.
  void viewShowsTheDataAfterEachCommand() {
    Session s;
    Verein* club = s.AddClub("Alpha");
    s.AddPlayer("Meier", club);
    Spieler* schulz = s.AddPlayer("Schulz", club);
    Window w(s);
    QVERIFY(QTest::qWaitForWindowExposed(&w.frame));
    NavigationTree& m = w.frame.tree()->model();
    w.frame.tree()->SelectNode(m.FindChild(m.clubsItem, TreeActionKind::Verein, club));
    GridView* card = w.frame.currentGridView();
    QVERIFY(dynamic_cast<GridClub*>(card));
    const Sheet& sheet = card->sheet();
    const auto count = [&] { return sheet.At(sheet.rowCount(), 2).text; };
    QCOMPARE(count(), std::string("2"));

    s.prompter.numbers = {1};  // Schulz
    s.prompter.answers = {Answer::Yes};
    w.frame.RunCommand(Cmd::DeletePlayer);
    QVERIFY(!s.doc.SpielerListe.Contains(schulz));
    QCOMPARE(w.frame.currentGridView(), card);
    QCOMPARE(count(), std::string("1"));
  }

  void saveReminderWaitsForAnOpenEditor() {
    Session s;
    s.doc.name = "Cup";
    Window w(s);
    QVERIFY(QTest::qWaitForWindowExposed(&w.frame));
    s.doc.SetModified();
    w.frame.tree()->SelectNode(w.frame.tree()->model().rootItem());
    w.frame.ActivatePane(1);
    QLineEdit* editor = OpenLineEditor(*w.frame.table(), 1, 2);
    QVERIFY(editor);
    editor->insert(QStringLiteral("Stadt"));

    auto* retry = w.frame.findChild<QTimer*>(QStringLiteral("saveReminderRetry"));
    QVERIFY(retry);
    w.frame.SaveReminder();
    QVERIFY(s.prompter.questions.empty());
    QVERIFY(retry->isActive());
    QCOMPARE(editor->text(), QStringLiteral("Stadt"));

    QTest::keyClick(editor, Qt::Key_Escape);
    Settle();
    s.prompter.answers = {Answer::No};
    Fire(retry);
    QCOMPARE(s.prompter.questions.size(), std::size_t{1});
  }
};

static Registered<FrameEditingTest> registered;

}  // namespace zelta::guitest

#include "frame_editing_test.moc"
