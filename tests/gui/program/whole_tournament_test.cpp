// A whole tournament in the desktop program alone, as its leader runs it: clubs, players, a
// discipline and its entries made through the menus and their dialogs, the start, every result
// typed into the match list, winner sheets written and the draw printed; then the saved file is
// read back by zelta-cli and every place is set.
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>

#include "app/command_table.h"
#include "app/text_ids.h"
#include "dialogs/meldung_dialog.h"
#include "dialogs/spieler_dialog.h"
#include "dialogs/urkunden_dialog.h"
#include "dialogs/verein_dialog.h"
#include "gui_test_support.h"
#include "model/diszi_settings.h"
#include "model/records.h"
#include "print/print_folder.h"
#include "views/grid_diszi.h"
#include "views/grid_spiel.h"
#include "window/sheet_table.h"
#include "window/split_frame.h"
#include "window/tree_view.h"

namespace zelta::guitest {

namespace {

const QStringList kClubs = {"TV Nord", "SC Süd"};
const QStringList kPlayers = {"Anna Alt",  "Bernd Bauer", "Clara Conrad", "Dieter Dorn",
                              "Eva Engel", "Frank Fuchs", "Greta Graf",   "Hugo Hahn"};

// Types into the cell's editor and presses Return, as a user does after a click on the cell.
void TypeIntoCell(SplitFrame& frame, int row, int col, const QString& text) {
  QWidget* editor = OpenEditor(*frame.table(), row, col);
  QVERIFY2(editor, qPrintable(QStringLiteral("no editor at %1, %2").arg(row).arg(col)));
  if (auto* line = qobject_cast<QLineEdit*>(editor)) {
    line->selectAll();
    line->insert(text);
  } else if (auto* box = qobject_cast<QComboBox*>(editor)) {
    const int i = box->findText(text);
    QVERIFY2(i >= 0, qPrintable(text));
    box->setCurrentIndex(i);
  }
  QTest::keyClick(editor, Qt::Key_Return);
  Settle();
}

// What the dialogs refused, in the words they showed.
QStringList& DialogRefusals() {
  static QStringList refusals;
  return refusals;
}

// Presses OK as a user would: a refused check shows its message, leaves the dialog open and
// gives Rejected.
int PressOk(QDialog& d) {
  if (auto* checked = qobject_cast<CheckedDialog*>(&d))
    checked->showMessage = [](const QString& text) { DialogRefusals() << text; };
  d.accept();
  return d.result() == QDialog::Accepted ? QDialog::Accepted : QDialog::Rejected;
}

int Cancel(QDialog& d) {
  d.reject();
  return QDialog::Rejected;
}

QString CliPath() {
  return QStringLiteral(ZELTA_CLI_PATH);
}

}  // namespace

class WholeTournamentTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void aTournamentFromTheFirstClubToTheCertificates() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    struct PrintsToFolder {
      explicit PrintsToFolder(const QString& folder) { SetPrintFolder(folder); }
      ~PrintsToFolder() { SetPrintFolder({}); }
    } printing(dir.filePath(QStringLiteral("printed")));
    QVERIFY(QDir().mkpath(PrintFolder()));
    DialogRefusals().clear();
    Session s;
    SplitFrame frame(s.doc, s.prompter);
    frame.resize(1100, 750);
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    const QString file = dir.filePath(QStringLiteral("cup.zlt"));
    const QString sheets = dir.filePath(QStringLiteral("winners.txt"));
    frame.askSaveFile = [&](const QString&, const QString&) {
      return std::optional<std::string>(QFile::encodeName(file).toStdString());
    };
    frame.askAppendFile = [&](const QString&, const QString&) {
      return std::optional<std::string>(QFile::encodeName(sheets).toStdString());
    };
    // What the program told the user, for the messages of failed checks.
    const auto told = [&s] {
      QStringList texts = DialogRefusals();
      for (const std::string& m : s.prompter.messages)
        texts << QString::fromStdString(m);
      return texts.join(QStringLiteral(" / "));
    };

    // Clubs › New: a card per club until Cancel.
    {
      ScopedDialogRunner play([](QDialog& d, int n) {
        if (n >= kClubs.size()) return Cancel(d);
        dynamic_cast<VereinDialog&>(d).nameField()->setText(kClubs[n]);
        return PressOk(d);
      });
      frame.RunCommand(Cmd::NewClub);
      QCOMPARE(play.shown, 3);
    }
    // Players › New: eight players, four of each club, women and men.
    {
      ScopedDialogRunner play([](QDialog& d, int n) {
        if (n >= kPlayers.size()) return Cancel(d);
        auto& dialog = dynamic_cast<SpielerDialog&>(d);
        dialog.nameField()->setText(kPlayers[n]);
        dialog.clubList()->setCurrentIndex(dialog.clubList()->findText(kClubs[n % 2]));
        (n % 2 == 0 ? dialog.femaleButton() : dialog.maleButton())->setChecked(true);
        return PressOk(d);
      });
      frame.RunCommand(Cmd::NewPlayer);
      QVERIFY2(play.shown == 9, qPrintable(told()));
    }
    QCOMPARE(s.doc.SpielerListe.count(), 8);

    // Disciplines › New shows the new discipline's settings, typed into in place: its name and
    // the elimination system, open to women and men.
    frame.RunCommand(Cmd::NewDiscipline);
    auto* settings = dynamic_cast<GridDiszi*>(frame.currentGridView());
    QVERIFY(settings);
    frame.ActivatePane(1);
    TypeIntoCell(frame, settings->RowOf(DisziField::Name), 2, QStringLiteral("Open"));
    settings = dynamic_cast<GridDiszi*>(frame.currentGridView());
    QVERIFY(settings);
    TypeIntoCell(frame, settings->RowOf(DisziField::System), 2,
                 QString::fromStdString(s.app.Text(kTextEliminationSystem)));
    settings = dynamic_cast<GridDiszi*>(frame.currentGridView());
    QVERIFY(settings);
    TypeIntoCell(frame, settings->RowOf(DisziField::SexRule), 2,
                 QString::fromStdString(s.app.Text(kTextAnySex)));
    QVERIFY2(s.prompter.messages.empty(), qPrintable(told()));
    QCOMPARE(s.doc.DisziListe.count(), 1);
    Diszi* open = s.doc.DisziListe.head();
    QCOMPARE(open->name, std::string("Open"));
    QCOMPARE(open->system, int{kElimination});
    QCOMPARE(open->sexRule, int{kAnySex});

    // Entries › New: the dialog comes again after each entry, until Cancel.
    {
      ScopedDialogRunner play([](QDialog& d, int n) {
        if (n >= kPlayers.size()) return Cancel(d);
        auto& dialog = dynamic_cast<MeldungDialog&>(d);
        // The player list offers the players of the sex chosen.
        (n % 2 == 0 ? dialog.femaleButton(0) : dialog.maleButton(0))->setChecked(true);
        QComboBox* player = dialog.playerBox(0);
        const int i = player->findText(kPlayers[n]);
        if (i < 0) return Cancel(d);
        player->setCurrentIndex(i);
        return PressOk(d);
      });
      frame.RunCommand(Cmd::NewEntry);
      QVERIFY2(play.shown == 9, qPrintable(told()));
    }
    QCOMPARE(open->entries.count(), 8);

    // Disciplines › Start, confirmed in its dialog; every question is answered Yes.
    {
      ScopedDialogRunner play([](QDialog& d, int) { return PressOk(d); });
      s.prompter.numbers = {0};
      s.prompter.answers = {Answer::Yes, Answer::Yes, Answer::Yes};
      QVERIFY(frame.IsCommandEnabled(Cmd::StartDiscipline));
      frame.RunCommand(Cmd::StartDiscipline);
      QVERIFY(play.shown >= 1);
    }
    QVERIFY2(open->plan, qPrintable(told()));

    // Every match through the match list: a court for a ready match, then the home side wins
    // its sets.
    NavigationTree& tree = frame.tree()->model();
    int played = 0;
    for (int guard = 0; guard < 40; ++guard) {
      frame.tree()->SelectNode(tree.FindChild(tree.matchesItem, TreeActionKind::Spiel, open));
      frame.ActivatePane(1);
      auto* list = dynamic_cast<GridSpiel*>(frame.currentGridView());
      QVERIFY(list);
      if (list->runningCount() > 0) {
        const Spiel* match = list->MatchAt(1);
        for (int set = 0; set < open->setsToWin; ++set)
          TypeIntoCell(frame, 1, GridSpiel::kFirstSetCol + set,
                       QStringLiteral("%1:%2").arg(open->pointsPerSet).arg(played % 3 + set));
        QVERIFY2(match->state == kMatchFinished, qPrintable(told()));
        ++played;
      } else if (list->readyCount() > 0) {
        TypeIntoCell(frame, list->readyHeaderRow() + 1, GridSpiel::courtCol, QStringLiteral("1"));
      } else {
        break;
      }
    }
    QVERIFY2(played == 7,
             qPrintable(QStringLiteral("%1 played; told: %2").arg(played).arg(told())));

    // Disciplines › Winner Sheets: places 1 to 3 of the discipline, appended to a text file.
    {
      ScopedDialogRunner play([](QDialog& d, int) {
        auto& dialog = dynamic_cast<UrkundenDialog&>(d);
        dialog.discipline()->setCurrentIndex(dialog.discipline()->findText(QStringLiteral("Open")));
        dialog.fromRank()->setText(QStringLiteral("1"));
        dialog.toRank()->setText(QStringLiteral("3"));
        return PressOk(d);
      });
      frame.RunCommand(Cmd::WinnerSheets);
      QCOMPARE(play.shown, 1);
    }
    QFile written(sheets);
    QVERIFY(written.open(QIODevice::ReadOnly));
    const QString certificates = QString::fromUtf8(written.readAll());
    QVERIFY2(certificates.contains(QStringLiteral("Open")), qPrintable(certificates));

    // Disciplines › Print: the draw, into the print folder.
    s.prompter.numbers = {0};
    frame.RunCommand(Cmd::PrintDisciplines);
    const QStringList printed =
        QDir(PrintFolder()).entryList({QStringLiteral("*.pdf")}, QDir::Files);
    QCOMPARE(printed.size(), 1);
    QFile pdf(QDir(PrintFolder()).filePath(printed[0]));
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    QVERIFY(pdf.read(5) == "%PDF-");

    // File › Save As, then the file as zelta-cli reads it: every entry has its place.
    frame.RunCommand(Cmd::FileSaveAs);
    QVERIFY(QFile::exists(file));
    QProcess cli;
    cli.start(CliPath(), {QStringLiteral("dump"), file, QStringLiteral("--ini"),
                          dir.filePath(QStringLiteral("cli.ini"))});
    QVERIFY(cli.waitForFinished(30000));
    QCOMPARE(cli.exitCode(), 0);
    QJsonParseError error;
    const QJsonDocument dump = QJsonDocument::fromJson(cli.readAllStandardOutput(), &error);
    QVERIFY2(error.error == QJsonParseError::NoError, qPrintable(error.errorString()));
    const QJsonArray disciplines = dump[QStringLiteral("disciplines")].toArray();
    QCOMPARE(disciplines.size(), 1);
    const QJsonArray entries = disciplines[0][QStringLiteral("entries")].toArray();
    QCOMPARE(entries.size(), 8);
    QList<int> places;
    for (const QJsonValue& e : entries)
      places << e[QStringLiteral("place")].toInt();
    std::sort(places.begin(), places.end());
    QCOMPARE(places, (QList<int>{1, 2, 3, 3, 5, 5, 5, 5}));
    // The winner sheets name the first three places of the same ranking.
    const QStringList lines = certificates.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 5);  // a header line, then places 1, 2, 3 and 3
    QVERIFY2(lines[1].startsWith(QStringLiteral("Open#1#")), qPrintable(certificates));
  }
};

namespace {
const Registered<WholeTournamentTest> registered;
}

}  // namespace zelta::guitest

#include "whole_tournament_test.moc"
