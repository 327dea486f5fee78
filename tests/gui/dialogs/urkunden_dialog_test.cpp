// The certificate command: its dialog filled and refused as a user would, the file chosen, and
// the lines appended to it.
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

#include "app/command_table.h"
#include "dialogs/urkunden_dialog.h"
#include "gui_test_support.h"
#include "model/plan.h"
#include "model/records.h"
#include "model/spiel.h"
#include "play/results.h"
#include "systems/discipline_start.h"
#include "window/split_frame.h"

namespace zelta::guitest {

namespace {

// Plays the user on every certificate dialog shown while it lives, keeping its messages.
struct Runner : ScopedDialogRunner {
  // The messages member is constructed after the base that receives this lambda, which works
  // because the lambda first runs when a dialog is shown. A dialog of another kind is answered
  // with Rejected without reaching `play`, though the base still counts it in `shown`.
  explicit Runner(std::function<void(UrkundenDialog&)> play)
      : ScopedDialogRunner([this, play](QDialog& d, int) {
          auto* dialog = qobject_cast<UrkundenDialog*>(&d);
          if (!dialog) return static_cast<int>(QDialog::Rejected);
          dialog->showMessage = [this](const QString& text) { messages << text; };
          play(*dialog);
          return dialog->result();
        }) {}
  QStringList messages;
};

// The result is reset first so that an Accepted left by an earlier press can't pass for this one.
// A refused accept() leaves Rejected standing, and the function returns false.
bool PressOk(QDialog& d) {
  d.setResult(QDialog::Rejected);
  d.accept();
  return d.result() == QDialog::Accepted;
}

// A session whose doubles discipline "Mixed" is played to its end: Anna/Ben beat Cleo/Dan.
struct Played {
  explicit Played(int language = 0) : s(0, language), frame(s.doc, s.prompter) {
    s.app.SetCourtNumbering(0);
    Verein* north = s.AddClub("North");
    Verein* south = s.AddClub("South");
    s.AddDiszi("Open");  // without places: not offered
    d = s.AddDiszi("Mixed");
    d->playersPerEntry = 2;
    // One set decides a match, so the single EnterSet in Play finishes the discipline.
    d->SetSetsToWin(1);
    d->SetPointsPerSet(21);
    // Each pair joins a player of North to one of South, which the certificate lines later show as
    // NorthSouth and SouthNorth.
    for (const auto& [a, b] : {std::pair{"Anna", "Ben"}, std::pair{"Cleo", "Dan"}}) {
      auto* e = new Meldung(d);
      e->LinkPlayer(s.AddPlayer(a, north));
      e->LinkPlayer(s.AddPlayer(b, south));
      e->EntryName();
      d->entries.Add(e);
    }
  }
  bool Play() {
    DisziInfo info;
    // PrepareStart and StartDraw return something that tests true on failure, and the short
    // circuit keeps the draw from running after a failed preparation.
    if (PrepareStart(s.doc, *d, &info) || StartDraw(s.doc, *d)) return false;
    Spiel* final = d->plan->round(0)->match(0);
    // The draw may put either entry at home, and the score is written from the home side: Anna/Ben
    // win by 21:10 at home and by 10:21 away.
    const bool annaHome = final->home == d->entries[0];
    return !EnterSet(s.doc, *final, 0, annaHome ? "21:10" : "10:21");
  }
  Session s;
  SplitFrame frame;
  Diszi* d;
};

QString Read(const QString& path) {
  QFile file(path);
  // Opened without text mode, so line ends are compared as written; a file that can't be opened
  // reads as an empty string.
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(file.readAll());
}

}  // namespace

class UrkundenDialogTest : public QObject {
  Q_OBJECT

 private slots:
  void dialogOffersThePlacedDisciplinesAndRefusesWhatIsNoRange() {
    for (int language : {0, 1}) {
      Played p(language);
      QVERIFY(!p.frame.IsCommandEnabled(Cmd::WinnerSheets));
      QVERIFY(p.Play());
      QVERIFY(p.frame.IsCommandEnabled(Cmd::WinnerSheets));
      int asked = 0;
      // An empty optional plays a cancelled file choice. The counter shows that the file is asked
      // for once, after the accepted dialog and not after the three refusals.
      p.frame.askAppendFile = [&](const QString&, const QString&) {
        ++asked;
        return std::optional<std::string>();
      };
      Runner r([&](UrkundenDialog& u) {
        QCOMPARE(u.title()->text(),
                 language ? QStringLiteral("Urkunden") : QStringLiteral("Certificates"));
        QCOMPARE(u.discipline()->count(), 2);
        QCOMPARE(u.discipline()->itemText(0), QString());
        QCOMPARE(u.discipline()->currentText(), QStringLiteral("Mixed"));
        QCOMPARE(u.fromRank()->text(), QStringLiteral("1"));
        QCOMPARE(u.toRank()->text(), QStringLiteral("3"));
        u.discipline()->setCurrentIndex(0);
        QVERIFY(!PressOk(u));
        u.discipline()->setCurrentIndex(1);
        // The lower limit of the second field is the first rank: with 2 typed there, 1 is refused
        // and the message names 2 to 32767. A first rank of 0 is then refused by its own limit of
        // 1.
        u.fromRank()->setText(QStringLiteral("2"));
        u.toRank()->setText(QStringLiteral("1"));
        QVERIFY(!PressOk(u));
        // The dialog kept what was typed and points at the fault.
        QCOMPARE(u.fromRank()->text(), QStringLiteral("2"));
        QCOMPARE(u.toRank()->text(), QStringLiteral("1"));
        u.fromRank()->setText(QStringLiteral("0"));
        QVERIFY(!PressOk(u));
        u.fromRank()->setText(QStringLiteral("1"));
        u.toRank()->setText(QStringLiteral("2"));
        PressOk(u);
      });
      p.frame.RunCommand(Cmd::WinnerSheets);
      QCOMPARE(r.shown, 1);
      QCOMPARE(asked, 1);  // then the file was cancelled: nothing written, nothing said
      const QStringList expected =
          language ? QStringList{"Bitte Disziplin auswählen",
                                 "Bitte eine ganze Zahl von 2 bis 32767 eingeben",
                                 "Bitte eine ganze Zahl von 1 bis 32767 eingeben"}
                   : QStringList{"Please select Discipline",
                                 "Please enter a whole number from 2 to 32767",
                                 "Please enter a whole number from 1 to 32767"};
      QCOMPARE(r.messages, expected);
      QVERIFY(p.s.prompter.messages.empty());
    }
  }

  void certificatesAreAppendedToTheChosenFile() {
    Played p;
    QVERIFY(p.Play());
    // Setting up and playing the match may leave the document modified; clearing the flag lets the
    // later check speak for the certificate command alone.
    p.s.doc.SetModified(false);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("winners.txt"));
    QString filter;
    p.frame.askAppendFile = [&](const QString& f, const QString& suffix) {
      filter = f;
      return suffix == QStringLiteral("txt") ? std::optional<std::string>(path.toStdString())
                                             : std::nullopt;
    };
    Runner r([](UrkundenDialog& u) {
      u.toRank()->setText(QStringLiteral("2"));
      PressOk(u);
    });
    p.frame.RunCommand(Cmd::WinnerSheets);
    QVERIFY(filter.contains(QStringLiteral("*.txt")));
    // Two players per place give two lines each, with the line's own player first and the clubs in
    // the same order, joined without a separator.
    const QString once =
        "Discipline#Rank#Name#Club\n"
        "Mixed#1#Anna / Ben#NorthSouth\nMixed#1#Ben / Anna#SouthNorth\n"
        "Mixed#2#Cleo / Dan#NorthSouth\nMixed#2#Dan / Cleo#SouthNorth\n";
    QCOMPARE(Read(path), once);
    // Again into the same file: the lines are appended, without a second header.
    p.frame.RunCommand(Cmd::WinnerSheets);
    // section drops the text before the first line break, so the header goes and the four lines
    // with their final break remain.
    QCOMPARE(Read(path), once + once.section('\n', 1));
    QCOMPARE(r.shown, 2);
    QVERIFY(!p.s.doc.modified);
    QVERIFY(p.s.prompter.messages.empty());

    // A file that cannot be written is named in the message.
    const QString blocked = dir.filePath(QStringLiteral("missing/winners.txt"));
    p.frame.askAppendFile = [&](const QString&, const QString&) {
      return std::optional<std::string>(blocked.toStdString());
    };
    p.frame.RunCommand(Cmd::WinnerSheets);
    QCOMPARE(p.s.prompter.messages.size(), std::size_t{1});
    QVERIFY(QString::fromStdString(p.s.prompter.messages[0]).contains(blocked));
  }
};

static Registered<UrkundenDialogTest> registered;

}  // namespace zelta::guitest

#include "urkunden_dialog_test.moc"
