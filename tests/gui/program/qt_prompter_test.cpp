/*
 * Runs each QtPrompter call against real modal dialogs and checks what the user sees and what the
 * caller gets back. The dialog calls block until the dialog closes, so a DialogDriver must exist
 * before the call: its timer fires inside the dialog's own event loop and plays the user there.
 * The action copies captions, texts and ranges into locals of the test, which are compared once
 * the call has returned. The long-work test needs no driver, because KeepWorking returns at once
 * and the test can look at the progress box itself.
 */
#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "dialogs/zahl_dialog.h"
#include "gui_test_support.h"
#include "program/qt_prompter.h"

namespace zelta::guitest {

namespace {

// Plays the user: as soon as a modal dialog is open, hands it to `act`, once.
class DialogDriver {
 public:
  explicit DialogDriver(std::function<void(QWidget*)> act) : act_(std::move(act)) {
    // Polls every 10 ms, since the dialog opens only after this constructor has returned and the
    // blocking call has begun.
    timer_.setInterval(10);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      QWidget* dialog = QApplication::activeModalWidget();
      if (!dialog) return;
      // Stopping before the action keeps a later tick from handing over a dialog a second time,
      // even if the action runs events itself.
      timer_.stop();
      // Tests check this after the call, so one that returned without opening a modal dialog
      // cannot pass unnoticed.
      ran = true;
      act_(dialog);
    });
    timer_.start();
  }
  bool ran = false;

 private:
  std::function<void(QWidget*)> act_;
  QTimer timer_;
};

void Press(QWidget* dialog, QDialogButtonBox::StandardButton which) {
  auto* box = dialog->findChild<QDialogButtonBox*>();
  QVERIFY(box);
  QVERIFY(box->button(which));
  box->button(which)->click();
}

}  // namespace

class QtPrompterTest : public QObject {
  Q_OBJECT

 private slots:
  void chooseAnswersWithTheChosenRowEvenForEqualNames() {
    QtPrompter prompter;
    QString caption;
    QString label;
    // Starts at -1, which is no valid row, so the later comparison with 0 proves the list really
    // had a current row.
    int preselected = -1;
    DialogDriver driver([&](QWidget* dialog) {
      caption = dialog->windowTitle();
      label = dialog->findChild<QLabel*>(QStringLiteral("title"))->text();
      auto* list = dialog->findChild<QListView*>();
      QVERIFY(list && list->isVisible());
      preselected = list->currentIndex().row();
      // Row 2 is the second "Meier". A lookup by name would find row 0 first, so an answer of 2
      // shows that the row itself is returned.
      list->setCurrentIndex(list->model()->index(2, 0));
      Press(dialog, QDialogButtonBox::Ok);
    });
    const std::optional<int> chosen =
        prompter.Choose("Please select Player", {"Meier", "Schulz", "Meier"}, 0);
    QVERIFY(driver.ran);
    QCOMPARE(caption, QStringLiteral("ZELTA"));
    QCOMPARE(label, QStringLiteral("Please select Player"));
    QCOMPARE(preselected, 0);
    QCOMPARE(chosen, std::optional<int>(2));
  }

  void chooseTakesTheFirstItemWhenConfirmedAtOnce() {
    QtPrompter prompter;
    DialogDriver driver([](QWidget* dialog) { Press(dialog, QDialogButtonBox::Ok); });
    QCOMPARE(prompter.Choose("Please select Club", {"SC Süd", "TV Nord"}, 0),
             std::optional<int>(0));
    QVERIFY(driver.ran);
  }

  void cancelledChoiceGivesNothing() {
    QtPrompter prompter;
    DialogDriver driver([](QWidget* dialog) { Press(dialog, QDialogButtonBox::Cancel); });
    // Row 0 is a valid answer, so a cancelled choice has to be an empty optional and not a number.
    QCOMPARE(prompter.Choose("Please select Club", {"SC Süd", "TV Nord"}, 0), std::nullopt);
    QVERIFY(driver.ran);
  }

  void askNumberStartsAtThePresetAndKeepsTheRange() {
    QtPrompter prompter;
    QString caption;
    QString shown;
    int lowest = 0, highest = 0;
    DialogDriver driver([&](QWidget* widget) {
      auto* dialog = qobject_cast<ZahlDialog*>(widget);
      QVERIFY(dialog);
      caption = dialog->windowTitle();
      // The preset is read before the field is overwritten below; 7 lies inside 2 to 99 and
      // differs from the preset 4, so the result must come from the typed text.
      shown = dialog->field()->text();
      lowest = dialog->minimum();
      highest = dialog->maximum();
      dialog->field()->setText(QStringLiteral("7"));
      Press(dialog, QDialogButtonBox::Ok);
    });
    QCOMPARE(prompter.AskNumber("Group size", 2, 99, 4), std::optional<int>(7));
    QVERIFY(driver.ran);
    QCOMPARE(caption, QStringLiteral("ZELTA"));
    QCOMPARE(shown, QStringLiteral("4"));
    QCOMPARE(lowest, 2);
    QCOMPARE(highest, 99);
  }

  void cancelledNumberGivesNothing() {
    QtPrompter prompter;
    DialogDriver driver([](QWidget* dialog) { Press(dialog, QDialogButtonBox::Cancel); });
    // The preset 2 would itself be a valid answer, so this also shows that cancelling does not
    // fall back to it.
    QCOMPARE(prompter.AskNumber("Group size", 2, 99, 2), std::nullopt);
    QVERIFY(driver.ran);
  }

  // Escape depends on the buttons offered: it counts as No when there is no Cancel button and as
  // Cancel when there is one. Enum values travel as int because QtTest columns need types known to
  // Qt's meta-type system.
  void askMapsTheButtons_data() {
    QTest::addColumn<bool>("withCancel");
    QTest::addColumn<int>("button");  // a QMessageBox::StandardButton, or 0 for Escape
    QTest::addColumn<int>("expected");

    QTest::newRow("yes") << false << int(QMessageBox::Yes) << int(Answer::Yes);
    QTest::newRow("no") << false << int(QMessageBox::No) << int(Answer::No);
    QTest::newRow("escape without cancel") << false << 0 << int(Answer::No);
    QTest::newRow("yes with cancel") << true << int(QMessageBox::Yes) << int(Answer::Yes);
    QTest::newRow("no with cancel") << true << int(QMessageBox::No) << int(Answer::No);
    QTest::newRow("cancel") << true << int(QMessageBox::Cancel) << int(Answer::Cancel);
    QTest::newRow("escape with cancel") << true << 0 << int(Answer::Cancel);
  }

  void askMapsTheButtons() {
    QFETCH(bool, withCancel);
    QFETCH(int, button);
    QFETCH(int, expected);

    QtPrompter prompter;
    QString caption;
    QString text;
    bool hasCancel = false;
    DialogDriver driver([&](QWidget* dialog) {
      auto* box = qobject_cast<QMessageBox*>(dialog);
      QVERIFY(box);
      caption = box->windowTitle();
      text = box->text();
      // button() gives null for a standard button the box does not have, which tells the two
      // layouts apart.
      hasCancel = box->button(QMessageBox::Cancel) != nullptr;
      if (button == 0) {
        QTest::keyClick(box, Qt::Key_Escape);
      } else {
        box->button(static_cast<QMessageBox::StandardButton>(button))->click();
      }
    });
    const Answer answer = prompter.Ask("Save changes to Kreispokal?", withCancel);
    QVERIFY(driver.ran);
    QCOMPARE(caption, QStringLiteral("ZELTA"));
    QCOMPARE(text, QStringLiteral("Save changes to Kreispokal?"));
    QCOMPARE(hasCancel, withCancel);
    QCOMPARE(int(answer), expected);
  }

  void messagesAndWarningsCarryTheCaption() {
    QtPrompter prompter;
    QStringList seen;
    // Both drivers below get this same action; it captures by reference, so both dialogs add to
    // one list in the order they appeared.
    std::function<void(QWidget*)> note = [&](QWidget* dialog) {
      auto* box = qobject_cast<QMessageBox*>(dialog);
      QVERIFY(box);
      seen << box->windowTitle() + "|" + box->text() + "|" + QString::number(box->icon());
      box->button(QMessageBox::Ok)->click();
    };
    {
      // A driver acts only once, so each dialog needs its own, and the scope ends the first before
      // the second starts.
      DialogDriver driver(note);
      prompter.Message("Changed to Tennis");
      QVERIFY(driver.ran);
    }
    {
      DialogDriver driver(note);
      prompter.Warning("File x.zlt could not be read");
      QVERIFY(driver.ran);
    }
    QCOMPARE(seen,
             (QStringList{
                 "ZELTA|Changed to Tennis|" + QString::number(QMessageBox::Information),
                 "ZELTA|File x.zlt could not be read|" + QString::number(QMessageBox::Warning)}));
  }

  // Long work: the wait cursor at once; after a second a modal progress box that names the
  // work, whose Cancel ends it; WorkDone puts everything back.
  void longWorkShowsProgressThatCancels() {
    QtPrompter prompter;
    // True means go on with the work; the call also sets the wait cursor but must not open a box
    // yet.
    QVERIFY(prompter.KeepWorking("Drawing round 2 of Open ..."));
    QVERIFY(QApplication::overrideCursor());
    QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    QVERIFY(!QApplication::activeModalWidget());
    // Passes the one-second mark. The box is looked for only after the next KeepWorking call.
    QTest::qWait(1100);
    QVERIFY(prompter.KeepWorking("Drawing round 2 of Open ..."));
    auto* progress = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget());
    QVERIFY(progress);
    QCOMPARE(progress->windowTitle(), QtPrompter::Caption());
    QCOMPARE(progress->labelText(), QStringLiteral("Drawing round 2 of Open ..."));
    progress->cancel();
    // Cancelling the box does not interrupt anything by itself; the caller learns of it from this
    // false.
    QVERIFY(!prompter.KeepWorking("Drawing round 2 of Open ..."));
    prompter.WorkDone();
    QVERIFY(!QApplication::activeModalWidget());
    // overrideCursor() is null only when every cursor that was set has been taken back, so one
    // left over would show here.
    QVERIFY(!QApplication::overrideCursor());
    // The next work starts quietly again.
    QVERIFY(prompter.KeepWorking("x"));
    // A box here would mean that the time or the cancel of the earlier work still counted.
    QVERIFY(!QApplication::activeModalWidget());
    prompter.WorkDone();
  }
};

static Registered<QtPrompterTest> registered;

}  // namespace zelta::guitest

#include "qt_prompter_test.moc"
