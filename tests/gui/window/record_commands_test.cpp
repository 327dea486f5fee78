// The club, player and discipline commands of the main window's menus and of the tree's New:
// each opens its dialog, and what the dialog adds appears in the tree at once.
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <memory>
#include <optional>

#include "app/command_table.h"
#include "app/text_ids.h"
#include "app/texts.h"
#include "dialogs/import_dialog.h"
#include "dialogs/spieler_dialog.h"
#include "dialogs/verein_dialog.h"
#include "gui_test_support.h"
#include "model/records.h"
#include "window/split_frame.h"
#include "window/tree_view.h"

namespace zelta::guitest {

namespace {

// `play` gets the dialog and how many were shown before it, and closes it (or leaves it
// Rejected, as after a failed check).
struct Runner : ScopedDialogRunner {
  explicit Runner(std::function<void(QDialog&, int)> play)
      : ScopedDialogRunner([play](QDialog& d, int before) {
          play(d, before);
          return d.result();
        }) {}
};

struct Window {
  explicit Window(int sport = 0, int language = 0) : s(sport, language) {}
  SplitFrame& Open() {
    frame = std::make_unique<SplitFrame>(s.doc, s.prompter);
    return *frame;
  }
  NavigationTree& tree() const { return frame->tree()->model(); }
  QStringList Children(TreeNode* node) const {
    QStringList texts;
    QTreeWidgetItem* item = frame->tree()->ItemOf(node);
    for (int i = 0; item && i < item->childCount(); ++i)
      texts << item->child(i)->text(0);
    return texts;
  }

  Session s;
  std::unique_ptr<SplitFrame> frame;
};

}  // namespace

class RecordCommandsTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // Both languages' ids open the card; each club is in the tree while the next card is open.
  void newClubFromTheMenuShowsEachClubInTheTree_data() {
    QTest::addColumn<int>("language");
    QTest::newRow("English") << 0;
    QTest::newRow("German") << 1;
  }

  void newClubFromTheMenuShowsEachClubInTheTree() {
    QFETCH(int, language);
    Window w(0, language);
    SplitFrame& frame = w.Open();
    const int id = language == 1 ? GermanCommandId(Cmd::NewClub) : Cmd::NewClub;
    QVERIFY(frame.IsCommandEnabled(id));
    QVERIFY(
        !frame.IsCommandEnabled(language == 1 ? GermanCommandId(Cmd::NewPlayer) : Cmd::NewPlayer));
    QStringList clubsSeen;
    Runner play([&](QDialog& d, int n) {
      auto& card = dynamic_cast<VereinDialog&>(d);
      clubsSeen = w.Children(w.tree().clubsItem);
      if (n < 2) {
        card.nameField()->setText(n == 0 ? QStringLiteral("TV Nord") : QStringLiteral("SC Süd"));
        card.accept();
      } else {
        card.reject();
      }
    });
    frame.RunCommand(id);
    QCOMPARE(play.shown, 3);
    QCOMPARE(clubsSeen, (QStringList{"SC Süd", "TV Nord"}));  // before the third card
    QCOMPARE(w.Children(w.tree().playersItem), (QStringList{"SC Süd", "TV Nord"}));
    QVERIFY(
        frame.IsCommandEnabled(language == 1 ? GermanCommandId(Cmd::NewPlayer) : Cmd::NewPlayer));
    QVERIFY(frame.IsCommandEnabled(Cmd::FileSave));
  }

  // New on the Clubs node opens the card; New on a club under Players proposes that club.
  void treeNewOpensTheCardOrThePlayerDialog() {
    Window w;
    w.s.AddClub("SC Süd");
    Verein* nord = w.s.AddClub("TV Nord");
    SplitFrame& frame = w.Open();
    NavigationTree& m = w.tree();
    frame.tree()->SelectNode(m.clubsItem);
    frame.ActivatePane(0);
    QVERIFY(frame.IsCommandEnabled(Cmd::ItemNew));
    QString opened;
    Runner play([&](QDialog& d, int n) {
      opened = d.objectName();
      auto* dialog = dynamic_cast<SpielerDialog*>(&d);
      if (dialog && n == 1) {
        QCOMPARE(dialog->clubList()->currentText(), QStringLiteral("TV Nord"));
        dialog->nameField()->setText(QStringLiteral("Eva Roth"));
        dialog->accept();
      } else {
        d.reject();
      }
    });
    frame.RunCommand(Cmd::ItemNew);
    QCOMPARE(opened, QStringLiteral("VereinDialog"));
    QCOMPARE(play.shown, 1);

    frame.tree()->SelectNode(m.FindChild(m.playersItem, TreeActionKind::Spieler, nord));
    frame.ActivatePane(0);
    QVERIFY(frame.IsCommandEnabled(GermanCommandId(Cmd::ItemNew)));
    frame.RunCommand(GermanCommandId(Cmd::ItemNew));
    QCOMPARE(opened, QStringLiteral("SpielerDialog"));
    QCOMPARE(play.shown, 3);  // the player, then the next one cancelled
    const Spieler* eva = w.s.doc.SpielerListe.FindByName("Eva Roth");
    QVERIFY(eva);
    QCOMPARE(eva->club, nord);
    // The club's player list shows her.
    QVERIFY(frame.table());
    QVERIFY(frame.IsCommandEnabled(Cmd::ChangePlayer));
  }

  // The menu's New player proposes the club the tree stands on, else none.
  void newPlayerFromTheMenuProposesTheSelectedClub() {
    Window w;
    Verein* sued = w.s.AddClub("SC Süd");
    w.s.AddClub("TV Nord");
    SplitFrame& frame = w.Open();
    NavigationTree& m = w.tree();
    QStringList proposed;
    Runner play([&](QDialog& d, int) {
      proposed << dynamic_cast<SpielerDialog&>(d).clubList()->currentText();
      d.reject();
    });
    frame.RunCommand(Cmd::NewPlayer);  // the tournament node is selected
    frame.tree()->SelectNode(m.FindChild(m.clubsItem, TreeActionKind::Verein, sued));
    frame.RunCommand(GermanCommandId(Cmd::NewPlayer));
    QCOMPARE(proposed, (QStringList{QString(), "SC Süd"}));
    QVERIFY(w.s.doc.SpielerListe.empty());
  }

  // Change player chooses the player and opens the dialog on it.
  void changePlayerFromTheMenuOpensItsDialog() {
    Window w;
    Verein* nord = w.s.AddClub("TV Nord");
    Verein* sued = w.s.AddClub("SC Süd");
    w.s.AddPlayer("Anna Berg", nord);
    Spieler* eva = w.s.AddPlayer("Eva Roth", nord);
    SplitFrame& frame = w.Open();
    w.s.prompter.numbers.push_back(1);  // the second of the list: Eva Roth
    Runner play([&](QDialog& d, int) {
      auto& dialog = dynamic_cast<SpielerDialog&>(d);
      QCOMPARE(dialog.nameField()->text(), QStringLiteral("Eva Roth"));
      QCOMPARE(dialog.numberText()->text(), QString());
      dialog.clubList()->setCurrentIndex(dialog.clubList()->findText(QStringLiteral("SC Süd")));
      dialog.femaleButton()->setChecked(true);
      dialog.accept();
    });
    frame.RunCommand(Cmd::ChangePlayer);
    QCOMPARE(play.shown, 1);
    QCOMPARE(eva->club, sued);
    QCOMPARE(eva->sex, 1);
    QVERIFY(w.s.doc.modified);
  }

  // The menu's Start chooses among all disciplines and says why one cannot start.
  void startFromTheMenuExplainsARefusal() {
    Window w;
    Diszi* ready = w.s.AddStartable("Singles", 4);
    Diszi* alone = w.s.AddStartable("Doubles", 1);
    w.s.AddStartable("Mixed", 2);  // keeps Start enabled after Singles has started
    SplitFrame& frame = w.Open();
    frame.askSaveFile = [](const QString&, const QString&) { return std::nullopt; };
    Runner confirm([](QDialog& d, int) { d.accept(); });
    // List order: Doubles, Mixed, Singles.
    w.s.prompter.numbers = {0, 2, 2};
    frame.RunCommand(Cmd::StartDiscipline);
    QCOMPARE(alone->status, kBoarding);
    frame.RunCommand(GermanCommandId(Cmd::StartDiscipline));
    QCOMPARE(ready->status, kRunning);
    // The started discipline's match list is selected under Matches.
    NavigationTree& m = w.tree();
    QCOMPARE(m.selected(), m.FindChild(m.matchesItem, TreeActionKind::Spiel, ready));
    frame.RunCommand(Cmd::StartDiscipline);
    QCOMPARE(w.s.prompter.messages,
             (std::vector<std::string>{w.s.app.Text(kMsgTooFewEntries),
                                       w.s.app.Format(kMsgAlreadyRunning, {"Singles"})}));
  }

  // Standard letter asks for a text file in the menu's language and writes the addresses.
  void standardLetterAsksForATextFile() {
    Window w(0, 1);
    w.s.AddClub("TV Nord")->city = "12345 Nordstadt";
    SplitFrame& frame = w.Open();
    QTemporaryDir dir;
    const std::string path = dir.filePath(QStringLiteral("briefe.txt")).toStdString();
    QString filter, suffix;
    std::optional<std::string> answer;
    frame.askSaveFile = [&](const QString& f, const QString& s) {
      filter = f;
      suffix = s;
      return answer;
    };
    frame.RunCommand(GermanCommandId(Cmd::StandardLetter));  // cancelled
    QCOMPARE(filter, QStringLiteral("Textdateien (*.txt);;Alle Dateien (*)"));
    QCOMPARE(suffix, QStringLiteral("txt"));
    QVERIFY(!QFile::exists(QString::fromStdString(path)));

    answer = path;
    frame.RunCommand(Cmd::StandardLetter);
    QFile file(QString::fromStdString(path));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(),
             QByteArray("Name#Ansprechpartner#Straße#PLZ, Ort#Telefon#Fax#Bemerkung\n"
                        "TV Nord###12345 Nordstadt###\n"));

    answer = dir.filePath(QStringLiteral("missing/briefe.txt")).toStdString();
    frame.RunCommand(Cmd::StandardLetter);
    QCOMPARE(w.s.prompter.messages,
             std::vector<std::string>{"Datei " + *answer + " konnte nicht geöffnet werden!"});
  }

  // File > Import registrations: the preview lists every row in the menu's language; Cancel
  // leaves the tournament, OK makes everything at once and the tree shows it.
  void importRegistrationsPreviewsThenImports_data() {
    QTest::addColumn<int>("language");
    QTest::newRow("English") << 0;
    QTest::newRow("German") << 1;
  }

  void importRegistrationsPreviewsThenImports() {
    QFETCH(int, language);
    Window w(0, language);
    w.s.AddClub("TV Nord");
    w.s.AddDiszi("Herren");
    SplitFrame& frame = w.Open();
    QTemporaryDir dir;
    const QString csv = dir.filePath(QStringLiteral("anmeldungen.csv"));
    QFile file(csv);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(
        "Name;Verein;Geschlecht;Disziplin\n"
        "Carl;SC S\xFC"
        "d;M;Herren\n"
        "Dora;TV Nord;W;Herren\n");
    file.close();
    frame.askImportFile = [&] { return std::optional<std::string>(csv.toStdString()); };
    const int id =
        language == 1 ? GermanCommandId(Cmd::ImportRegistrations) : Cmd::ImportRegistrations;
    QVERIFY(frame.IsCommandEnabled(id));

    QStringList lines;
    QString question;
    bool accept = false;
    Runner play([&](QDialog& d, int) {
      auto& dialog = dynamic_cast<ImportDialog&>(d);
      lines.clear();
      for (int i = 0; i < dialog.report()->count(); ++i)
        lines << dialog.report()->item(i)->text();
      question = dialog.question()->text();
      // Return confirms, wherever the focus is; Escape cancels.
      d.show();
      dialog.report()->setFocus();
      QTest::keyClick(dialog.report(), accept ? Qt::Key_Return : Qt::Key_Escape);
    });
    frame.RunCommand(id);
    const QStringList expected =
        language == 1
            ? QStringList{QStringLiteral("Zeile 2: Neuer Verein SC Süd"),
                          QStringLiteral("Zeile 2: Neuer Spieler Carl (SC Süd)"),
                          QStringLiteral("Zeile 2: Neue Meldung Carl in Herren"),
                          QStringLiteral("Zeile 3 abgelehnt: Spieler Dora hat das falsche "
                                         "Geschlecht"),
                          QStringLiteral("Zeilen: 2, neue Vereine: 1, neue Spieler: 1, neue "
                                         "Meldungen: 1, abgelehnte Zeilen: 1")}
            : QStringList{QStringLiteral("Line 2: New club SC Süd"),
                          QStringLiteral("Line 2: New player Carl (SC Süd)"),
                          QStringLiteral("Line 2: New entry Carl in Herren"),
                          QStringLiteral("Line 3 refused: Player Dora has an illegal sex"),
                          QStringLiteral("Rows: 2, new clubs: 1, new players: 1, new entries: 1, "
                                         "rows refused: 1")};
    QCOMPARE(lines, expected);
    QCOMPARE(question, QString::fromStdString(w.s.app.Text(kTextImportConfirm)));
    QCOMPARE(w.s.doc.SpielerListe.count(), 0);
    QVERIFY(!w.s.doc.modified);

    accept = true;
    frame.RunCommand(id);
    QCOMPARE(w.s.doc.SpielerListe.count(), 1);
    QVERIFY(w.s.doc.modified);
    QVERIFY(w.Children(w.tree().clubsItem).contains(QStringLiteral("SC Süd")));
  }

  // A file that is no table of registrations is refused as a whole, with its reason.
  void importRegistrationsRefusesAFileThatIsNoTable() {
    Window w;
    SplitFrame& frame = w.Open();
    QTemporaryDir dir;
    const QString csv = dir.filePath(QStringLiteral("x.csv"));
    QFile file(csv);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("Vorname Nachname;Team\nA;B\n");
    file.close();
    frame.askImportFile = [&] { return std::optional<std::string>(csv.toStdString()); };
    Runner never([](QDialog&, int) { QFAIL("no preview for a file that is no table"); });
    frame.RunCommand(Cmd::ImportRegistrations);
    QCOMPARE(w.s.prompter.messages, std::vector<std::string>{w.s.app.Text(kMsgImportNoHeader)});
  }

  // File > Publish to folder: the site is written at once and kept in the profile, written again
  // after a change (by the timer) and not without one; a folder that cannot be written is
  // reported once, not after every change; Cancel offers to stop publishing.
  void publishToFolderFollowsTheTournament() {
    Window w;
    w.s.AddDiszi("Herren");
    SplitFrame& frame = w.Open();
    QTemporaryDir dir;
    const std::string site = dir.filePath(QStringLiteral("site")).toStdString();
    const auto exists = [&](const char* name) {
      return QFile::exists(QString::fromStdString(site + "/" + name));
    };
    frame.askPublishFolder = [&] { return std::optional<std::string>(site); };
    QVERIFY(frame.IsCommandEnabled(GermanCommandId(Cmd::PublishSite)));
    frame.RunCommand(GermanCommandId(Cmd::PublishSite));
    QVERIFY(exists("index.html") && exists("d-1.html") && exists("courts.html"));
    QVERIFY(!exists("d-2.html"));
    QCOMPARE(w.s.profile.ReadText("RESULTSSITE", "Folder", ""), site);

    QVERIFY(QFile::remove(QString::fromStdString(site + "/index.html")));
    frame.PublishIfChanged();
    QVERIFY(!exists("index.html"));  // nothing changed, nothing written
    w.s.AddDiszi("Damen");
    w.s.doc.SetModified();
    QTRY_VERIFY_WITH_TIMEOUT(exists("d-2.html") && exists("index.html"), 10000);
    QVERIFY(w.s.prompter.messages.empty());

    QFile blocker(dir.filePath(QStringLiteral("blocker")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const std::string blocked = blocker.fileName().toStdString() + "/site";
    frame.askPublishFolder = [&] { return std::optional<std::string>(blocked); };
    frame.RunCommand(Cmd::PublishSite);
    QCOMPARE(w.s.prompter.messages.size(), std::size_t{1});
    QVERIFY(w.s.prompter.messages[0].find(blocked) != std::string::npos);
    w.s.doc.SetModified();
    frame.PublishIfChanged();
    QCOMPARE(w.s.prompter.messages.size(), std::size_t{1});

    frame.askPublishFolder = [] { return std::optional<std::string>(); };
    w.s.prompter.answers.push_back(Answer::Yes);
    frame.RunCommand(Cmd::PublishSite);
    QCOMPARE(w.s.prompter.questions.back(), w.s.app.Format(kTextSiteStopQuestion, {blocked}));
    QCOMPARE(w.s.profile.ReadText("RESULTSSITE", "Folder", ""), std::string());
    w.s.AddDiszi("Mixed");
    w.s.doc.SetModified();
    frame.PublishIfChanged();
    QVERIFY(!exists("d-3.html"));
    QCOMPARE(w.s.prompter.messages.size(), std::size_t{1});
  }

  void cleanup() { SetDialogRunner({}); }
};

static Registered<RecordCommandsTest> registered;

}  // namespace zelta::guitest

#include "record_commands_test.moc"
