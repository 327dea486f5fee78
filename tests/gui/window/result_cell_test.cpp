// A finished result is corrected where the leader sees it: a double click or Return on its
// result cell in a tree, group or pool view opens the result dialog, and the corrected result
// is stored.
#include <QTest>

#include "gui_test_support.h"
#include "model/plan.h"
#include "model/records.h"
#include "model/spiel.h"
#include "play/results.h"
#include "systems/discipline_start.h"
#include "views/view_factory.h"
#include "window/sheet_table.h"
#include "window/split_frame.h"

namespace zelta::guitest {

namespace {

struct Case {
  const char* name;
  int system;
  ViewKind kind;
};

// A double click as the mouse gives it: a click, then the double click.
void DoubleClick(SheetTable& table, const QModelIndex& index) {
  const QPoint at = table.visualRect(index).center();
  QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, at);
  QTest::mouseDClick(table.viewport(), Qt::LeftButton, {}, at);
}

// The first cell of the shown view that carries `match` and offers Edit.
QModelIndex ResultCell(SplitFrame& frame, const Spiel* match) {
  GridView* v = frame.currentGridView();
  const Sheet& sheet = v->sheet();
  for (int r = 1; r <= sheet.rowCount(); ++r)
    for (int c = 1; c <= sheet.colCount(); ++c)
      if (v->ItemAt(r, c).match() == match && v->SetCurrentCell(r, c) && v->CanEditItem())
        return frame.table()->model()->index(r, c);
  return {};
}

// A cell of the shown view with a text that offers no Edit: a name, a score, a heading.
QModelIndex OtherCell(SplitFrame& frame) {
  GridView* v = frame.currentGridView();
  const Sheet& sheet = v->sheet();
  for (int r = 1; r <= sheet.rowCount(); ++r)
    for (int c = 1; c <= sheet.colCount(); ++c)
      if (!sheet.Text(r, c).empty() && v->SetCurrentCell(r, c) && v->currentRow() == r &&
          v->currentCol() == c && !v->CanEditItem())
        return frame.table()->model()->index(r, c);
  return {};
}

}  // namespace

class ResultCellTest : public QObject {
  Q_OBJECT

 private slots:
  void doubleClickOrReturnOnAResultCorrectsIt() {
    const Case cases[] = {{"tree", kElimination, ViewKind::Tree},
                          {"group", kRoundRobin, ViewKind::Group},
                          {"pool", kPoule, ViewKind::Pool}};
    for (const Case& k : cases) {
      for (bool byKey : {false, true}) {
        Session s;
        s.app.SetCourtNumbering(0);
        Diszi* d = s.AddStartable(k.name, 4, k.system);
        d->SetSetsToWin(1);
        d->SetPointsPerSet(21);
        d->groupsOrRounds = 1;
        DisziInfo info;
        QVERIFY2(!PrepareStart(s.doc, *d, &info), k.name);
        QVERIFY2(!StartDraw(s.doc, *d), k.name);
        Spiel* m = nullptr;
        for (const auto& round : d->plan->rounds)
          for (const auto& match : round->matches)
            if (!m && match->state == kMatchRunning) m = match.get();
        QVERIFY2(m, k.name);
        QVERIFY(!EnterSet(s.doc, *m, 0, "21:10"));
        QCOMPARE(m->Winner(d->sport()), m->home);

        SplitFrame frame(s.doc, s.prompter);
        int dialogs = 0;
        frame.askResult = [&](const Spiel& match, const auto& commit) {
          ++dialogs;
          if (&match != m) return false;
          const int guestWins[5][2] = {{10, 21}, {}, {}, {}, {}};
          return !commit(guestWins);
        };
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        frame.ReplaceRightPane(k.kind, {d, 0, {}});
        QVERIFY2(frame.table(), k.name);
        frame.ActivatePane(1);

        // Elsewhere in the view nothing opens.
        const QModelIndex name = OtherCell(frame);
        QVERIFY2(name.isValid(), k.name);
        DoubleClick(*frame.table(), name);
        QCoreApplication::processEvents();
        QCOMPARE(dialogs, 0);

        const QModelIndex cell = ResultCell(frame, m);
        QVERIFY2(cell.isValid(), k.name);
        frame.table()->scrollTo(cell);
        if (byKey) {
          frame.table()->setCurrentIndex(cell);
          QTest::keyClick(frame.table(), Qt::Key_Return);
        } else {
          DoubleClick(*frame.table(), cell);
        }
        QCoreApplication::processEvents();
        QVERIFY2(dialogs == 1, k.name);
        QVERIFY2(m->Winner(d->sport()) == m->guest, k.name);
        QCOMPARE(m->sets[0][0], 10);
        QVERIFY(s.doc.modified);
      }
    }
  }
};

static Registered<ResultCellTest> registered;

}  // namespace zelta::guitest

#include "result_cell_test.moc"
