/*
 * Runs ParseCommandLine over a table of argument lists and checks either the parsed ini path, file
 * and help flag or, for a refused line, that an error text came back.
 */
#include <QTest>

#include "gui_test_support.h"
#include "startup.h"

namespace zelta::guitest {

class StartupTest : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test calls this before the test of the same name and runs that test once per row; QFETCH
  // finds the columns by these names and types.
  void parsesTheCommandLine_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("ini");
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("help");

    struct Case {
      const char* name;
      QStringList arguments;
      bool ok;
      QString ini;
      QString file;
      bool help;
    };
    // The first argument is the program's name and never counts as the file: {"zelta"} alone
    // expects an empty one. Rows with ok false leave the other columns unread.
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
    // A refused line yields an empty optional, so the test must return before options is
    // dereferenced below.
    if (!ok) {
      QVERIFY(!error.isEmpty());
      return;
    }
    QCOMPARE(QString::fromStdString(options->iniPath), ini);
    QCOMPARE(QString::fromStdString(options->file), file);
    QCOMPARE(options->help, help);
  }
};

static Registered<StartupTest> registered;

}  // namespace zelta::guitest

#include "startup_test.moc"
