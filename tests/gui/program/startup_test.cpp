/*
 * Checks the steps from program start to an open tournament: parsing the command line, opening the
 * named file, and giving Qt the program's name and icon. The file tests write a file into a
 * temporary folder, through a separate Session or as raw bytes, then open it in a fresh Session
 * and inspect its document, sport and prompter. A FileError converts to true when something went
 * wrong and then holds the text, so a negated call means success. The last test changes
 * application-wide settings and has to put them back.
 */
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include "file/tournament_file.h"
#include "gui_test_support.h"
#include "model/records.h"
#include "program/pictures.h"
#include "program/startup.h"

namespace zelta::guitest {

namespace {

// A small tournament: two clubs, three players, one discipline. The names are added out of
// order and include text outside ASCII, which the file stores in its own code page.
void BuildTournament(Session& s) {
  s.doc.name = "Stadtmeisterschaft 2025";
  Verein* nord = s.AddClub("TV Nord");
  Verein* sued = s.AddClub("SC Süd");
  s.AddPlayer("Jörg Adler", nord);
  s.AddPlayer("Anna Berg", sued);
  s.AddPlayer("Carl Dorn", sued);
  s.AddDiszi("Herreneinzel");
}

// Works for each of the record lists, which share count() and an index giving a pointer to
// something with a name. It keeps the list's order, so comparisons with it check the order too.
template <class List>
std::vector<std::string> Names(const List& list) {
  std::vector<std::string> names;
  for (int i = 0; i < list.count(); ++i)
    names.push_back(list[i]->name);
  return names;
}

std::string Path(const QTemporaryDir& dir, const char* name) {
  // encodeName turns the path into the bytes the file system uses; WriteBytes reverses it with
  // decodeName, so both sides mean the same file.
  return QFile::encodeName(dir.filePath(QString::fromLatin1(name))).toStdString();
}

// The file is closed when f goes out of scope, so the bytes are on disk before the caller opens
// the path.
void WriteBytes(const std::string& path, const QByteArray& bytes) {
  QFile f(QFile::decodeName(path.c_str()));
  QVERIFY(f.open(QIODevice::WriteOnly));
  QCOMPARE(f.write(bytes), bytes.size());
}

}  // namespace

class StartupTest : public QObject {
  Q_OBJECT

 private slots:
  void parsesTheCommandLine_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("ini");
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("help");

    // As in QCoreApplication::arguments(), the first argument is the program's name and not a
    // file. The path for --ini may follow as its own argument or after an equals sign, and the
    // order of option and file does not matter.
    struct Case {
      const char* name;
      QStringList arguments;
      bool ok;
      QString ini;
      QString file;
      bool help;
    };
    const Case cases[] = {
        {"nothing", {"zelta"}, true, "", "", false},
        {"file", {"zelta", "a b.zlt"}, true, "", "a b.zlt", false},
        {"ini and file",
         {"zelta", "--ini", "/tmp/x/ZELTA.INI", "t.zlt"},
         true,
         "/tmp/x/ZELTA.INI",
         "t.zlt",
         false},
        {"file before ini",
         {"zelta", "t.zlt", "--ini=/tmp/Z.INI"},
         true,
         "/tmp/Z.INI",
         "t.zlt",
         false},
        {"help", {"zelta", "--help"}, true, "", "", true},
        {"ini without path", {"zelta", "--ini"}, false, "", "", false},
        {"unknown option", {"zelta", "--bogus", "t.zlt"}, false, "", "", false},
        {"two files", {"zelta", "a.zlt", "b.zlt"}, false, "", "", false},
    };
    for (const Case& c : cases)
      QTest::newRow(c.name) << c.arguments << c.ok << c.ini << c.file << c.help;
  }

  void parsesTheCommandLine() {
    QFETCH(QStringList, arguments);
    QFETCH(bool, ok);
    QFETCH(QString, ini);
    QFETCH(QString, file);
    QFETCH(bool, help);

    QString error;
    const std::optional<StartOptions> options = ParseCommandLine(arguments, error);
    QCOMPARE(options.has_value(), ok);
    // A refused command line gives no options, so the test must leave before the optional is read
    // below.
    if (!ok) {
      QVERIFY(!error.isEmpty());
      return;
    }
    QCOMPARE(QString::fromStdString(options->iniPath), ini);
    QCOMPARE(QString::fromStdString(options->file), file);
    QCOMPARE(options->help, help);
  }

  void opensTheStartFile() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const std::string path = Path(dir, "stadt.zlt");
    {
      // The writer lives only in this scope, so what is checked afterwards can come only from the
      // file.
      Session writer;
      BuildTournament(writer);
      const FileError saved = SaveDocument(writer.doc, path);
      QVERIFY2(!saved, saved ? saved->c_str() : "");
    }

    Session s;
    const FileError loaded = OpenStartFile(s.doc, path);
    QVERIFY2(!loaded, loaded ? loaded->c_str() : "");
    QVERIFY(!s.doc.modified);
    QCOMPARE(s.doc.path, path);
    QCOMPARE(s.doc.name, std::string("Stadtmeisterschaft 2025"));
    // The lists come back sorted by name: "TV Nord" was added first but stands second.
    QCOMPARE(Names(s.doc.VereinListe), (std::vector<std::string>{"SC Süd", "TV Nord"}));
    QCOMPARE(Names(s.doc.SpielerListe),
             (std::vector<std::string>{"Anna Berg", "Carl Dorn", "Jörg Adler"}));
    QCOMPARE(Names(s.doc.DisziListe), std::vector<std::string>{"Herreneinzel"});
    QVERIFY(s.prompter.messages.empty());
  }

  void aFileOfAnotherSportSwitchesToIt() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const std::string path = Path(dir, "tennis.zlt");
    {
      // The file is written under sport 5 and opened in a session at sport 0, so the index can
      // only reach 5 through the file.
      Session writer(5);
      writer.AddClub("TC Weiß");
      QVERIFY(!SaveDocument(writer.doc, path));
    }

    // Opening a tournament of another sport switches to it and says so through the port.
    Session s(0);
    QVERIFY(!OpenStartFile(s.doc, path));
    QCOMPARE(s.app.sportIndex(), 5);
    QCOMPARE(s.prompter.messages, std::vector<std::string>{"Changed to Tennis"});
    QCOMPARE(Names(s.doc.VereinListe), std::vector<std::string>{"TC Weiß"});
  }

  void aDamagedFileGivesAnErrorAndAnEmptyTournament_data() {
    QTest::addColumn<QByteArray>("bytes");

    QByteArray noise(4096, '\0');
    // The fixed seed gives the same 4096 bytes on every run, so a failure can be repeated.
    QRandomGenerator gen(20250101);
    for (char& c : noise)
      c = static_cast<char>(gen.bounded(256));
    QTest::newRow("random bytes") << noise;
    QTest::newRow("empty file") << QByteArray();

    // The front half of a good file.
    QTemporaryDir dir;
    const std::string good = Path(dir, "good.zlt");
    Session writer;
    BuildTournament(writer);
    QVERIFY(!SaveDocument(writer.doc, good));
    QFile f(QFile::decodeName(good.c_str()));
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray whole = f.readAll();
    // Integer division rounds down: a file of 1001 bytes would be cut to its first 500.
    QTest::newRow("truncated") << whole.left(whole.size() / 2);
  }

  void aDamagedFileGivesAnErrorAndAnEmptyTournament() {
    QFETCH(QByteArray, bytes);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const std::string path = Path(dir, "damaged.zlt");
    WriteBytes(path, bytes);

    Session s;
    const FileError error = OpenStartFile(s.doc, path);
    // An error must also carry text, as an empty message would tell the user nothing.
    QVERIFY(error && !error->empty());
    QVERIFY(!s.doc.modified);
    // Nothing read before the damage was noticed may stay behind, which matters most for the
    // truncated file, whose front half is good.
    QVERIFY(s.doc.name.empty());
    QCOMPARE(s.doc.VereinListe.count(), 0);
    QCOMPARE(s.doc.SpielerListe.count(), 0);
    QCOMPARE(s.doc.DisziListe.count(), 0);
    // A damaged file must not switch the sport either, and the failure is reported by the return
    // value alone, with no message or question.
    QCOMPARE(s.app.sportIndex(), 0);
    QVERIFY(s.prompter.messages.empty());
    QVERIFY(s.prompter.questions.empty());
  }

  void aMissingFileIsReported() {
    QTemporaryDir dir;
    const std::string path = Path(dir, "nowhere.zlt");
    Session s;
    const FileError error = OpenStartFile(s.doc, path);
    QVERIFY(error);
    // The message has to name the file, so that the user can tell which path was wrong.
    QVERIFY2(error->find("nowhere.zlt") != std::string::npos, error->c_str());
  }

  void noFileKeepsTheNewTournament() {
    Session s;
    // Marked as modified first, so the check below proves that OpenStartFile clears the mark even
    // when there is no file to read.
    s.doc.SetModified();
    // An empty path stands for no file on the command line and is not an error.
    QVERIFY(!OpenStartFile(s.doc, ""));
    QVERIFY(!s.doc.modified);
    QVERIFY(s.doc.path.empty());
  }

  // The desktop finds the program's menu entry, and with it the name and icon of its windows,
  // by the desktop file name the program gives Qt (Wayland) or by the window class (X11); both
  // must lead to the entry the package installs, whose icon is the one the program's own
  // windows show.
  void identifiesItselfByItsDesktopEntry() {
    // IdentifyProgram changes settings of the whole application, which other tests share, so the
    // old values are kept here.
    const QString name = QCoreApplication::applicationName();
    const QString desktopName = QGuiApplication::desktopFileName();
    const QIcon icon = QGuiApplication::windowIcon();
    IdentifyProgram();
    const QString given = QGuiApplication::desktopFileName();
    const QString windowClass = QCoreApplication::applicationName();  // Qt's X11 WM_CLASS
    const QImage programIcon = ProgramIcon().pixmap(32, 32).toImage();
    // A dialog without an icon of its own reports the application's window icon, so this shows
    // what ordinary windows get.
    const QImage dialogIcon = QDialog().windowIcon().pixmap(32, 32).toImage();
    // Restored before the first check, because a failing QVERIFY or QCOMPARE returns from the test
    // at once.
    QCoreApplication::setApplicationName(name);
    QGuiApplication::setDesktopFileName(desktopName);
    QGuiApplication::setWindowIcon(icon);

    const QFileInfo entry(QStringLiteral(ZELTA_DESKTOP_ENTRY));
    // Qt takes the desktop file name without its suffix, so the suffix is added for the
    // comparison.
    QCOMPARE(given + QStringLiteral(".desktop"), entry.fileName());
    QFile file(entry.filePath());
    QVERIFY2(file.open(QIODevice::ReadOnly | QIODevice::Text), qPrintable(entry.filePath()));
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    // contains() on a string list matches whole lines, so a longer value that merely begins the
    // same way does not pass.
    QVERIFY(lines.contains(QStringLiteral("Icon=") + given));
    QVERIFY(lines.contains(QStringLiteral("Exec=zelta %f")));
    QVERIFY(lines.contains(QStringLiteral("StartupWMClass=") + windowClass));
    // Two null images compare equal, so this check has to come before the comparison.
    QVERIFY(!programIcon.isNull());
    QCOMPARE(dialogIcon, programIcon);
  }
};

static Registered<StartupTest> registered;

}  // namespace zelta::guitest

#include "startup_test.moc"
