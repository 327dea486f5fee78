// The grid dialog as the Options and Window menus open it: the seed and bye table, the match
// order editor and the court window, filled and closed by the test as a user would.
#include <QAbstractSpinBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <functional>

#include "app/command_table.h"
#include "dialogs/grid_dialog.h"
#include "gui_test_support.h"
#include "model/plan.h"
#include "model/records.h"
#include "play/match_list_ops.h"
#include "systems/systems.h"
#include "window/sheet_table.h"
#include "window/split_frame.h"

namespace zelta::guitest {

namespace {

// Plays the user on every dialog shown while it lives.
struct Runner : ScopedDialogRunner {
  explicit Runner(std::function<void(GridDialog&)> play)
      : ScopedDialogRunner([this, play](QDialog& d, int) {
          auto* grid = qobject_cast<GridDialog*>(&d);
          if (!grid) return static_cast<int>(QDialog::Rejected);
          grid->showMessage = [this](const QString& text) { messages << text; };
          grid->show();
          if (!QTest::qWaitForWindowExposed(grid)) return static_cast<int>(QDialog::Rejected);
          play(*grid);
          return grid->result();
        }) {}
  QStringList messages;
};

QString Cell(GridDialog& d, int row, int col) {
  return d.table()->model()->index(row, col).data().toString();
}

// Types `text` into the cell's editor and leaves it with Return.
void Type(GridDialog& d, int row, int col, const QString& text, bool leave = true) {
  // A refused editor is still open on its cell.
  QWidget* editor = d.table()->IsEditing()
                        ? d.table()->indexWidget(d.table()->model()->index(row, col))
                        : OpenEditor(*d.table(), row, col);
  QVERIFY(editor);
  if (auto* spin = qobject_cast<QAbstractSpinBox*>(editor)) {
    QLineEdit* line = spin->findChild<QLineEdit*>();
    QVERIFY(line);
    line->setText(text);
  } else if (auto* line = qobject_cast<QLineEdit*>(editor)) {
    line->setText(text);
  }
  if (leave) QTest::keyClick(editor, Qt::Key_Return);
  QCoreApplication::processEvents();
}

// OK as the user presses it; true when the dialog closed.
bool PressOk(GridDialog& d) {
  d.setResult(QDialog::Rejected);
  d.accept();
  return d.result() == QDialog::Accepted;
}

struct Frame {
  explicit Frame(int language = 0) : s(0, language), frame(s.doc, s.prompter) {}
  Session s;
  SplitFrame frame;
};

// An elimination of n entries whose matches wait for their courts.
Diszi* StartKo(Session& s, const std::string& name, int n) {
  Diszi* d = s.AddStartable(name, n);
  d->firstCourt = d->lastCourt = 0;
  d->plan = MakePlan(*d, s.app);
  if (d->plan->Draw() != 1) return nullptr;
  d->status = kRunning;
  return d;
}

}  // namespace

class GridDialogTest : public QObject {
  Q_OBJECT

 private slots:
  void seedTableOfTheChosenSizeChecksItsCells() {
    for (int language : {0, 1}) {
      Frame f(language);
      f.s.prompter.numbers = {5};
      Runner r([&](GridDialog& d) {
        // 5 entries make an 8-tree: seeds 1 8 4 5 6 3 7 2, byes 1, 2, 3 at positions 2, 7, 5.
        QCOMPARE(d.title()->text(), language
                                        ? QStringLiteral("Setz- und Freilospositionen für "
                                                         "8-er KO-Spielbaum")
                                        : QStringLiteral("Seed and bye positions for 8-KO-Tree"));
        QCOMPARE(d.table()->model()->rowCount(), 9);
        QCOMPARE(Cell(d, 0, 1), language ? QStringLiteral("Setzposition") : QStringLiteral("Seed"));
        QCOMPARE(Cell(d, 0, 2), language ? QStringLiteral("Freilos") : QStringLiteral("Bye"));
        QStringList seeds, byes;
        for (int p = 1; p <= 8; ++p) {
          seeds << Cell(d, p, 1);
          byes << Cell(d, p, 2);
        }
        QCOMPARE(seeds.join(' '), QStringLiteral("1 8 4 5 6 3 7 2"));
        QCOMPARE(byes.join(','), QStringLiteral(",1,,,3,,2,"));
        // Narrower than its title, the table stands centred under it, as wide as its columns.
        d.resize(d.sizeHint());
        d.layout()->activate();
        QVERIFY(d.table()->width() < d.title()->width());
        QVERIFY(qAbs(d.table()->geometry().center().x() - d.title()->geometry().center().x()) <= 1);
        QVERIFY(!d.table()->horizontalScrollBar()->isVisible());

        // A seed outside 0..8, then a bye repeated further down: OK refuses each and stays.
        Type(d, 3, 1, QStringLiteral("9"));
        if (!PressOk(d)) {
          Type(d, 3, 1, QStringLiteral("4"));
          Type(d, 8, 2, QStringLiteral("1"));
          if (!PressOk(d)) {
            Type(d, 8, 2, QString());
            // The last value is still in its editor when OK is pressed: it counts.
            Type(d, 4, 2, QStringLiteral("x"), false);
            if (!PressOk(d)) {
              QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
              QApplication::sendEvent(d.table()->findChild<QWidget*>("cellEditor"), &escape);
              QCoreApplication::processEvents();
              PressOk(d);
            }
          }
        }
      });
      f.frame.RunCommand(Cmd::SeedPositions);
      QCOMPARE(r.shown, 1);
      QCOMPARE(f.s.prompter.questions.front(), language ? std::string("Bitte Gruppengröße eingeben")
                                                        : std::string("Enter number of entries"));
      const QStringList expected =
          language
              ? QStringList{"Ungültige Setz-Position in Zeile 3",
                            "Ungültige Freilos-Position in Zeile 2", "Bitte eine Zahl eingeben"}
              : QStringList{"Illegal Seed in row 3", "Illegal bye position in row 2",
                            "Please enter a number"};
      QCOMPARE(r.messages, expected);
    }
  }

  void seedTableCancelledAtTheNumberShowsNothing() {
    Frame f;
    f.s.prompter.numbers = {std::nullopt};
    Runner r([](GridDialog&) {});
    f.frame.RunCommand(Cmd::SeedPositions);
    QCOMPARE(r.shown, 0);
  }

  void matchOrderIsCheckedAndWrittenOnOk() {
    Frame f;
    f.s.prompter.numbers = {4};
    Runner r([&](GridDialog& d) {
      QCOMPARE(d.title()->text(), QStringLiteral("Matchorder 4-group for entry number 1"));
      QCOMPARE(Cell(d, 0, 0), QStringLiteral("Round"));
      QCOMPARE(Cell(d, 0, 1), QStringLiteral("Opponent"));
      QCOMPARE(Cell(d, 1, 1) + Cell(d, 2, 1) + Cell(d, 3, 1), QStringLiteral("432"));
      QCOMPARE(d.table()->currentIndex(), d.table()->model()->index(1, 1));
      auto* spin = qobject_cast<QSpinBox*>(OpenEditor(*d.table(), 1, 1));
      QVERIFY(spin);
      QCOMPARE(spin->minimum(), 2);
      QCOMPARE(spin->maximum(), 4);
      QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
      QApplication::sendEvent(spin, &escape);

      Type(d, 1, 1, QStringLiteral("7"));  // beyond the size: the cell refuses it
      QVERIFY(d.table()->IsEditing());
      Type(d, 1, 1, QStringLiteral("3"));
      QVERIFY(!PressOk(d));  // 3, 3, 2: round 1's opponent comes again
      QVERIFY(f.s.profile.values["GROUP/ENTRIES"].empty());
      Type(d, 2, 1, QStringLiteral("4"), false);  // still in its editor at OK
      PressOk(d);
    });
    f.frame.RunCommand(Cmd::MatchOrder);
    QCOMPARE(r.shown, 1);
    QCOMPARE(r.messages, (QStringList{"Please enter a whole number from 2 to 4",
                                      "Invalid opponent in round 1"}));
    QCOMPARE(QString::fromStdString(f.s.profile.values["GROUP/ENTRIES"]), QStringLiteral("4"));
    QCOMPARE(QString::fromStdString(f.s.profile.values["GROUP/ROUND1"] +
                                    f.s.profile.values["GROUP/ROUND2"] +
                                    f.s.profile.values["GROUP/ROUND3"]),
             QStringLiteral("342"));
  }

  void matchOrderOfAnOddSizeCancelledWritesNothing() {
    Frame f(1);
    f.s.prompter.numbers = {5};
    const int writes = f.s.profile.writes;
    Runner r([&](GridDialog& d) {
      QCOMPARE(d.title()->text(), QStringLiteral("Spielreihenfolge 5-er Gruppe für Meldung Nr. 1"));
      QCOMPARE(d.table()->model()->rowCount(), 6);
      // The bye is opponent 0.
      QCOMPARE(Cell(d, 1, 1), QStringLiteral("0"));
      Type(d, 1, 1, QStringLiteral("5"));
      Type(d, 2, 1, QStringLiteral("0"));
      d.reject();
    });
    f.frame.RunCommand(Cmd::MatchOrder);
    QCOMPARE(r.shown, 1);
    QVERIFY(r.messages.isEmpty());
    QCOMPARE(f.s.profile.writes, writes);
  }

  void courtWindowListsEveryCourtAndFollowsTheTournament() {
    Frame f;
    f.s.app.SetCourtNumbering(2);  // matches wait for the leader to start them
    f.s.app.SetCourtCount(4);
    Diszi* d = StartKo(f.s, "A", 8);
    QVERIFY(d);
    Spiel* first = d->plan->round(0)->match(0);
    Spiel* second = d->plan->round(0)->match(1);
    QVERIFY(!TypeCourt(f.s.doc, *first, "2"));
    QVERIFY(f.frame.IsCommandEnabled(Cmd::Courts));
    Runner r([&](GridDialog& d) {
      QCOMPARE(d.title()->text(), QStringLiteral("Court State"));
      QCOMPARE(d.table()->model()->rowCount(), 5);
      QCOMPARE(Cell(d, 0, 0), QStringLiteral("Court"));
      QCOMPARE(Cell(d, 2, 1), QStringLiteral("Busy"));
      QCOMPARE(Cell(d, 4, 1), QString());
      for (int row = 1; row <= 4; ++row)
        QCOMPARE(Cell(d, row, 0), QString::number(row));
      // Nothing can be typed into the window.
      QVERIFY(!(d.table()->model()->flags(d.table()->model()->index(2, 1)) & Qt::ItemIsEditable));

      // A match started meanwhile shows at the next refresh.
      auto* timer = d.findChild<QTimer*>(QStringLiteral("refreshTimer"));
      QVERIFY(timer);
      QVERIFY(timer->isActive());
      QVERIFY(!TypeCourt(f.s.doc, *second, "2"));
      QVERIFY(QMetaObject::invokeMethod(timer, "timeout"));
      QCOMPARE(Cell(d, 2, 1), QStringLiteral("2 x Busy"));
      PressOk(d);
    });
    f.frame.RunCommand(Cmd::Courts);
    QCOMPARE(r.shown, 1);
    QVERIFY(r.messages.isEmpty());
  }
};

static Registered<GridDialogTest> registered;

}  // namespace zelta::guitest

#include "grid_dialog_test.moc"
