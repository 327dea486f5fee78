// The program's dialogs, driven without a user: built, filled and closed by the test.
#include <QDialogButtonBox>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTextBrowser>
#include <functional>
#include <set>

#include "app/text_ids.h"
#include "dialogs/about.h"
#include "dialogs/auswahl_dialog.h"
#include "dialogs/dialog_support.h"
#include "dialogs/diszi_info_dialog.h"
#include "dialogs/ergebnis_dialog.h"
#include "dialogs/help.h"
#include "dialogs/zahl_dialog.h"
#include "gui_test_support.h"
#include "model/records.h"
#include "model/spiel.h"
#include "play/results.h"
#include "program/qt_prompter.h"
#include "systems/discipline_start.h"
#include "window/icon_view.h"

namespace zelta::guitest {

namespace {

// A runner for the test's lifetime whose `play` answers each dialog the code shows.
struct ScopedRunner : ScopedDialogRunner {
  // The int the base runner also passes is dropped, and whatever `play` returns becomes the
  // dialog's answer. The tests' lambdas capture locals by reference, so those locals are declared
  // before the runner and outlive it.
  explicit ScopedRunner(std::function<int(QDialog&)> play)
      : ScopedDialogRunner([play](QDialog& d, int) { return play(d); }) {}
};

// What a CheckedDialog would have shown in a message box.
QStringList& Record(CheckedDialog& dialog, QStringList& into) {
  // The list is captured by reference and must live as long as the dialog can still report
  // something. Without this replacement a refused input would open a message box and wait for a
  // user.
  dialog.showMessage = [&into](const QString& text) { into << text; };
  return into;
}

// Gives an empty string when the dialog has no button box named "buttons" or the box lacks that
// button, so a missing button shows up as a failed text comparison instead of a crash.
QString ButtonText(QDialog& dialog, QDialogButtonBox::StandardButton which) {
  auto* box = dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttons"));
  return box && box->button(which) ? box->button(which)->text() : QString();
}

// Builds an entry for the given players and appends it to the discipline, so entries stand in the
// order of the calls.
Meldung* AddEntry(Diszi* d, std::initializer_list<Spieler*> players) {
  auto* m = new Meldung(d);
  for (Spieler* p : players)
    m->LinkPlayer(p);
  // Called after the players are linked and for its effect alone, as the return value is dropped;
  // the result dialog test later reads `name` from such entries.
  m->EntryName();
  d->entries.Add(m);
  return m;
}

}  // namespace

// Qt Test runs the private slots as separate tests, except `cleanup` and the `_data` function,
// which serve the others. Q_OBJECT in a .cpp file needs the moc include at the end. QCOMPARE and
// QVERIFY leave the enclosing function with a plain return, which a lambda returning int can't do;
// the runners therefore copy what they see into locals that are compared afterwards.
class DialogsTest : public QObject {
  Q_OBJECT

 private slots:
  // --- selection dialog -------------------------------------------------------------------

  void selectionStartsOnTheFirstNameAndAnswersWithTheRow() {
    // Equal names: the row decides which record is meant.
    AuswahlDialog dialog(QStringLiteral("Please select Player"), {"Meier", "Schulz", "Meier"}, 0);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("ZELTA"));
    QCOMPARE(dialog.title()->text(), QStringLiteral("Please select Player"));
    QCOMPARE(dialog.list()->currentRow(), 0);
    QCOMPARE(dialog.list()->count(), 3);
    dialog.list()->setCurrentRow(2);
    dialog.accept();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    // Row 2 is the second "Meier"; an answer looked up by name would have found row 0.
    QCOMPARE(dialog.chosen(), std::optional<int>(2));
  }

  // The dialog opens on row 0, so the answer 1 can only come from the clicks.
  void doubleClickChoosesTheClickedName() {
    AuswahlDialog dialog(QStringLiteral("Please select Club"), {"SC Süd", "TV Nord", "TSV"}, 0);
    dialog.show();
    QListWidget* list = dialog.list();
    // The rectangle is in viewport coordinates, which is why the mouse events go to the viewport
    // and not to the list itself.
    const QRect rect = list->visualItemRect(list->item(1));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, rect.center());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.chosen(), std::optional<int>(1));
  }

  void prompterChoiceThroughTheSelectionDialog() {
    QtPrompter prompter;
    QString title;
    // The dialog exists only while `Choose` runs, so its title has to be copied here. The cast to
    // a reference throws if another kind of dialog appears, which fails the test.
    ScopedRunner pickSecond([&](QDialog& d) {
      auto& dialog = dynamic_cast<AuswahlDialog&>(d);
      title = dialog.title()->text();
      dialog.list()->setCurrentRow(1);
      dialog.accept();
      return dialog.result();
    });
    QCOMPARE(prompter.Choose("Please select Club", {"SC Süd", "TV Nord"}, 0),
             std::optional<int>(1));
    QCOMPARE(title, QStringLiteral("Please select Club"));
    QCOMPARE(prompter.Choose("Please select Club", {}, 0), std::nullopt);
    QCOMPARE(pickSecond.shown, 1);  // an empty list asks nothing
  }

  // The session is in German, and handing its app to the prompter lets the button caption be
  // checked in that language.
  void cancelledSelectionGivesNothing() {
    QtPrompter prompter;
    Session s(0, 1);
    prompter.SetApp(&s.app);
    QString cancelText;
    ScopedRunner cancel([&](QDialog& d) {
      cancelText = ButtonText(d, QDialogButtonBox::Cancel);
      d.reject();
      return d.result();
    });
    QCOMPARE(prompter.Choose("Bitte Verein auswählen", {"SC Süd", "TV Nord"}, 0), std::nullopt);
    QCOMPARE(cancelText, QStringLiteral("Abbrechen"));
  }

  // --- number dialog ----------------------------------------------------------------------

  void numberStartsAtTheMinimumOrThePreset() {
    // No preset is passed to the constructor, so the field opens with the lower bound, 2; SetValue
    // then replaces the text.
    Session s;
    ZahlDialog dialog(s.app, kTextEnterEntryCount, 2, 99);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("ZELTA"));
    QCOMPARE(dialog.title()->text(), QString::fromStdString(s.app.Text(kTextEnterEntryCount)));
    QCOMPARE(dialog.field()->text(), QStringLiteral("2"));
    dialog.SetValue(4);
    QCOMPARE(dialog.field()->text(), QStringLiteral("4"));
    dialog.accept();
    QCOMPARE(dialog.value(), std::optional<int>(4));
  }

  // Supplies the rows for the test of the same name, which runs once for each. The value -1 can
  // serve as the mark for a refusal because it lies outside the accepted range of 2 to 99.
  void numberOutsideTheBoundsKeepsTheDialogOpen_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("expected");  // -1: refused
    QTest::newRow("lowest") << "2" << 2;
    QTest::newRow("highest") << "99" << 99;
    QTest::newRow("blanks around") << " 17 " << 17;
    QTest::newRow("below") << "1" << -1;
    QTest::newRow("above") << "100" << -1;
    QTest::newRow("empty") << "" << -1;
    QTest::newRow("letters") << "zwölf" << -1;
    QTest::newRow("fraction") << "2.5" << -1;
  }

  void numberOutsideTheBoundsKeepsTheDialogOpen() {
    QFETCH(QString, typed);
    QFETCH(int, expected);
    ZahlDialog dialog(QStringLiteral("Group size"), 2, 99, 0);
    QStringList shown;
    Record(dialog, shown);
    dialog.field()->setText(typed);
    dialog.accept();
    if (expected >= 0) {
      QCOMPARE(dialog.result(), int(QDialog::Accepted));
      QCOMPARE(dialog.value(), std::optional<int>(expected));
      QVERIFY(shown.isEmpty());
    } else {
      // A QDialog's result is Rejected until something changes it, so this shows that accept() did
      // not close the dialog. No call to reject() is involved.
      QCOMPARE(dialog.result(), int(QDialog::Rejected));
      QCOMPARE(dialog.value(), std::nullopt);
      QCOMPARE(shown, QStringList{"Please enter a whole number from 2 to 99"});
      QCOMPARE(dialog.field()->text(), typed);  // kept as typed
      // A refusal must not block the dialog for good: the same object takes a valid number on the
      // next try.
      dialog.field()->setText(QStringLiteral("5"));
      dialog.accept();
      QCOMPARE(dialog.result(), int(QDialog::Accepted));
      QCOMPARE(dialog.value(), std::optional<int>(5));
    }
  }

  void prompterNumberThroughTheNumberDialog() {
    Session s(0, 1);
    QtPrompter prompter;
    prompter.SetApp(&s.app);
    QString presetShown;
    QStringList shown;
    ScopedRunner type([&](QDialog& d) {
      auto& dialog = dynamic_cast<ZahlDialog&>(d);
      Record(dialog, shown);
      presetShown = dialog.field()->text();
      dialog.field()->setText(QStringLiteral("1"));  // below the range: refused, stays open
      dialog.accept();
      dialog.field()->setText(QStringLiteral("7"));
      dialog.accept();
      return dialog.result();
    });
    // The preset 4 is seen in the field before typing starts. The first accept() with 1 adds a
    // message and leaves the dialog open, the second with 7 ends it, so exactly one message is
    // expected.
    QCOMPARE(prompter.AskNumber("Gruppengröße", 2, 99, 4), std::optional<int>(7));
    QCOMPARE(presetShown, QStringLiteral("4"));
    // The expected text is built from the app's own message with both bounds filled in, because
    // this session doesn't run in English.
    QCOMPARE(shown,
             QStringList{QString::fromStdString(s.app.Format(kMsgWholeNumber, {"2", "99"}))});
  }

  void cancelledNumberGivesNothing() {
    QtPrompter prompter;
    ScopedRunner cancel([](QDialog& d) {
      d.reject();
      return d.result();
    });
    QCOMPARE(prompter.AskNumber("Group size", 2, 99, 2), std::nullopt);
  }

  // --- start confirmation -----------------------------------------------------------------

  void startSummaryShowsTheRowsAndAnswersOkOrCancel() {
    Session s(0, 1);  // badminton in German
    Diszi* d = s.AddDiszi("HE");
    Verein* club = s.AddClub("TV");
    for (const char* name : {"A", "B", "C"})
      AddEntry(d, {s.AddPlayer(name, club)});
    d->entries.head()->seed = 1;
    DisziInfo info;
    // A false result means there is no objection to the start; the call also fills `info`, whose
    // rows the dialog shows below.
    QVERIFY(!PrepareStart(s.doc, *d, &info));

    QStringList labels, values;
    QString title, ok;
    ScopedRunner confirm([&](QDialog& dialog) {
      auto& summary = dynamic_cast<DisziInfoDialog&>(dialog);
      title = summary.title()->text();
      ok = ButtonText(dialog, QDialogButtonBox::Ok);
      for (QLabel* l : summary.labels())
        labels << l->text();
      for (QLabel* v : summary.values())
        values << v->text();
      dialog.accept();
      return dialog.result();
    });
    QVERIFY(ConfirmStart(nullptr, s.app, info));
    QCOMPARE(title, QStringLiteral("Sind alle Daten korrekt ?"));
    QCOMPARE(ok, QStringLiteral("OK"));
    // The sizes are compared first because the loop uses one index for the labels, the values and
    // the rows.
    QCOMPARE(labels.size(), int(info.rows.size()));
    for (int i = 0; i < labels.size(); ++i) {
      QCOMPARE(labels[i], QString::fromStdString(info.rows[i].first));
      QCOMPARE(values[i], QString::fromStdString(info.rows[i].second));
    }
    // The discipline's name and the number 3, matching the three entries added above, may stand in
    // any row, so the order of the rows is left open here.
    QVERIFY(values.contains(QStringLiteral("HE")));
    QVERIFY(values.contains(QStringLiteral("3")));

    // Takes the place of the accepting runner for a second pass over the same `info`. It is set
    // directly and not through a scoped object, so `cleanup` has to remove it.
    SetDialogRunner([](QDialog& dialog) {
      dialog.reject();
      return dialog.result();
    });
    QVERIFY(!ConfirmStart(nullptr, s.app, info));
  }

  // --- result dialog ----------------------------------------------------------------------

  void resultDialogShowsTheSetsTheMatchCanLast() {
    Session s;
    Diszi* d = s.AddDiszi("HE");
    Verein* club = s.AddClub("TV");
    Meldung* a = AddEntry(d, {s.AddPlayer("Albers", club)});
    Meldung* b = AddEntry(d, {s.AddPlayer("Brandt", club)});
    Spiel match(a, b);
    // The first index is the set, the second the side: 0 for home and 1 for guest.
    match.sets[0][0] = 15;
    match.sets[0][1] = 7;
    // A match to n won sets lasts at most 2n - 1 sets. With n = 2 that makes 3, so boxes 0 to 2
    // are open and boxes 3 and 4 hidden. The value is set before the dialog is built, and each
    // pass builds a new one.
    for (auto [setsToWin, shown] : {std::pair{1, 1}, {2, 3}, {3, 5}}) {
      d->setsToWin = setsToWin;
      ErgebnisDialog dialog(s.app, match);
      QCOMPARE(dialog.windowTitle(), QStringLiteral("ZELTA"));
      QCOMPARE(dialog.title()->text(), QStringLiteral("Please enter the correct result"));
      QCOMPARE(dialog.homeName()->text(), QString::fromStdString(a->name));
      QCOMPARE(dialog.guestName()->text(), QString::fromStdString(b->name));
      QCOMPARE(dialog.field(0, 0)->text(), QStringLiteral("15"));
      QCOMPARE(dialog.field(0, 1)->text(), QStringLiteral("7"));
      // isHidden() is asked because the dialog is never shown: isVisible() would be false for
      // every box.
      for (int i = 0; i < 5; ++i)
        QCOMPARE(dialog.setBox(i)->isHidden(), i >= shown);
    }
  }

  // Elimination, badminton, 2 sets to win, 15 points: the dialog refuses with the core's
  // messages and keeps what was typed; the correction itself refuses a result without winner.
  void resultDialogRefusesInvalidResultsAndTakesAValidOne() {
    Session s;
    Diszi* d = s.AddDiszi("HE");
    d->system = kElimination;
    d->setsToWin = 2;
    d->pointsPerSet = 15;
    Verein* club = s.AddClub("TV");
    Meldung* a = AddEntry(d, {s.AddPlayer("Albers", club)});
    Meldung* b = AddEntry(d, {s.AddPlayer("Brandt", club)});
    Spiel match(a, b);
    match.state = kMatchFinished;
    // The match starts as 15:0, 15:0, which differs from all the results typed below, so a value
    // left over from the start can't pass for an accepted one.
    match.sets[0][0] = match.sets[1][0] = 15;

    QStringList shown;
    int commits = 0;
    QString keptText;
    bool stillOpen = false;
    ScopedRunner play([&](QDialog& dlg) {
      auto& dialog = dynamic_cast<ErgebnisDialog&>(dlg);
      Record(dialog, shown);
      // Fills the sets from the first one on and then tries to accept. Sets that aren't listed
      // keep their text, so each call below names all three.
      auto type = [&](std::initializer_list<std::pair<const char*, const char*>> sets) {
        int i = 0;
        for (auto [h, g] : sets) {
          dialog.field(i, 0)->setText(QString::fromUtf8(h));
          dialog.field(i, 1)->setText(QString::fromUtf8(g));
          ++i;
        }
        dialog.accept();
      };
      type({{"16", "14"}, {"3", "15"}, {"0", "0"}});  // not a badminton set
      type({{"15", "3"}, {"7", "7"}, {"0", "0"}});    // level
      type({{"15", "3"}, {"100", "3"}, {"0", "0"}});  // out of range
      // Each side has one set while two are needed. The blank third set brings the message about a
      // level result and not the one about whole numbers, so a blank field is not refused as a
      // number here.
      type({{"15", "3"}, {"3", "15"}, {"", ""}});     // 1:1 is no finished result
      keptText = dialog.field(1, 1)->text();
      // Must be read before the last call, whose valid result sets the dialog to Accepted.
      stillOpen = dialog.result() == QDialog::Rejected;
      type({{"15", "3"}, {"3", "15"}, {"15", "9"}});
      return dialog.result();
    });
    // The callback gets the values once they pass the dialog's checks and hands them to
    // CorrectResult, which works on the match. AskResult also returns them, so both places are
    // compared below.
    const std::optional<ResultValues> taken =
        AskResult(nullptr, s.doc, match, [&](const ResultValues& r) {
          ++commits;
          return CorrectResult(s.doc, match, r.sets);
        });
    QVERIFY(taken);
    QCOMPARE(shown, (QStringList{"Illegal result", "The result may not be remis",
                                 "Please enter a whole number from 0 to 99",
                                 "The result may not be remis"}));
    QCOMPARE(keptText, QStringLiteral("15"));  // the refused values stay as typed
    QVERIFY(stillOpen);
    QCOMPARE(commits, 1);  // only the values that passed the dialog's own checks
    // The two sets beyond the possible three come back as 0:0.
    const int expected[5][2] = {{15, 3}, {3, 15}, {15, 9}, {0, 0}, {0, 0}};
    for (int i = 0; i < 5; ++i)
      for (int k = 0; k < 2; ++k) {
        QCOMPARE(taken->sets[i][k], expected[i][k]);
        QCOMPARE(match.sets[i][k], expected[i][k]);
      }
    QVERIFY(s.doc.modified);
  }

  void cancelledResultChangesNothing() {
    Session s;
    Diszi* d = s.AddDiszi("HE");
    Verein* club = s.AddClub("TV");
    Spiel match(AddEntry(d, {s.AddPlayer("Albers", club)}),
                AddEntry(d, {s.AddPlayer("Brandt", club)}));
    match.state = kMatchFinished;
    match.sets[0][0] = match.sets[1][0] = 15;
    bool committed = false;
    ScopedRunner cancel([](QDialog& dlg) {
      auto& dialog = dynamic_cast<ErgebnisDialog&>(dlg);
      // Changes the dialog's first set to 15:15 before cancelling; the match must still hold 0 for
      // the guest afterwards.
      dialog.field(0, 1)->setText(QStringLiteral("15"));
      dialog.reject();
      return dialog.result();
    });
    QCOMPARE(AskResult(nullptr, s.doc, match,
                       [&](const ResultValues&) {
                         committed = true;
                         return Check();
                       }),
             std::nullopt);
    QVERIFY(!committed);
    QCOMPARE(match.sets[0][1], 0);
    // A match without a discipline has nothing to check against: no dialog.
    Spiel loose;
    QCOMPARE(AskResult(nullptr, s.doc, loose), std::nullopt);
    // The runner is still installed during the second AskResult, so a dialog for the loose match
    // would have raised this count to 2.
    QCOMPARE(cancel.shown, 1);
  }

  // --- about box, empty pane, help ------------------------------------------------------

  void aboutShowsVersionAndSport() {
    Session s(5);  // tennis
    QString version, sport, caption;
    bool icon = false;
    ScopedRunner look([&](QDialog& dialog) {
      caption = dialog.windowTitle();
      version = dynamic_cast<AboutDialog&>(dialog).version()->text();
      sport = dynamic_cast<AboutDialog&>(dialog).sport()->text();
      auto* picture = dialog.findChild<QLabel*>(QStringLiteral("icon"));
      // The label is checked before its picture, so a missing label fails the test instead of
      // crashing it.
      icon = picture && !picture->pixmap().isNull();
      dialog.accept();
      return dialog.result();
    });
    ShowAbout(nullptr, s.app);
    QCOMPARE(look.shown, 1);
    QCOMPARE(caption, QStringLiteral("ZELTA"));
    QCOMPARE(version, QStringLiteral("ZELTA     (Version 1.3)"));
    QCOMPARE(sport, QStringLiteral("TENNIS"));
    QVERIFY(icon);
  }

  void iconViewCentresTheCurrentSportsPicture() {
    Session s(5);
    IconView view(s.app);
    QCOMPARE(view.focusPolicy(), Qt::NoFocus);
    // With an odd width the halves may not come out even, and the integer division drops the rest:
    // a picture 100 wide would start at 150, not 150.5.
    view.resize(401, 300);
    const QSize size = view.PictureSize();
    QVERIFY(!size.isEmpty());
    QCOMPARE(view.PictureOrigin(), QPoint((401 - size.width()) / 2, (300 - size.height()) / 2));

    const QImage shot = view.grab().toImage();
    // A point near the corner stands for the background. The picture has to leave this margin free
    // at 401 by 300, and its own centre must not be pure white, or the check below fails.
    QCOMPARE(shot.pixelColor(2, 2), QColor(Qt::white));
    const QPoint centre = view.PictureOrigin() + QPoint(size.width() / 2, size.height() / 2);
    QVERIFY(shot.pixelColor(centre) != QColor(Qt::white));

    // Nothing is called on the view itself; the new sport has to show through the app it was built
    // with, and the second grab must differ from the first.
    s.app.SelectSport(1);  // the pane follows the current sport
    QCOMPARE(view.shownSport(), 1);
    QVERIFY(view.grab().toImage() != shot);
  }

  void helpOpensOnceAtContentsOrAtUsingHelp() {
    // The help window is found among the children of `main`, so it is destroyed along with it at
    // the end of the test.
    QWidget main;
    HelpWindow* help = ShowHelp(&main, false);
    QVERIFY(help);
    QVERIFY(help->isVisible());
    QCOMPARE(help->browser()->source().fragment(), QString());
    QVERIFY(help->browser()->toPlainText().contains(QStringLiteral("zelta-cli")));
    QCOMPARE(ShowHelp(&main, true), help);  // the open window is reused
    QCOMPARE(help->browser()->source().fragment(), QStringLiteral("using-help"));
    // Counting the children also catches a second window that was created but not returned.
    QCOMPARE(main.findChildren<HelpWindow*>().size(), 1);
  }

  // Every link inside the manual leads to a section that exists.
  void manualLinksResolve() {
    QFile file(ManualPath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(file.readAll());
    std::set<QString> anchors;
    // All anchors are gathered before any link is checked, since a link may point to a section
    // further down.
    for (const auto& m : QRegularExpression(QStringLiteral("name=\"([^\"]+)\"")).globalMatch(html))
      anchors.insert(m.captured(1));
    int links = 0;
    for (const auto& m :
         QRegularExpression(QStringLiteral("href=\"#([^\"]+)\"")).globalMatch(html)) {
      ++links;
      QVERIFY2(anchors.count(m.captured(1)), qPrintable(m.captured(1)));
    }
    // Without this the test would pass on a manual in which the pattern finds no links, as the
    // loop would then check nothing.
    QVERIFY(links > 0);
    // This is the section the help window jumps to when it is opened with `true`.
    QVERIFY(anchors.count(QStringLiteral("using-help")));
  }

  // Qt Test calls this after each test and each data row, even a failed one. It clears the runner
  // so that none is left holding references to locals of a finished test.
  void cleanup() { SetDialogRunner({}); }
};

// A static object, so its constructor runs at program start, before main; nothing else here refers
// to the test class.
static Registered<DialogsTest> registered;

}  // namespace zelta::guitest

#include "dialogs_test.moc"
