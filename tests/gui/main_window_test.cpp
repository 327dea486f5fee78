/*
 * Checks the main window against real tournament files written to temporary directories. Tests
 * build a tournament in a Session, save it with SaveDocument, load it into a second Session
 * through OpenStartFile and compare the window's tree with the expected texts. Where a window is
 * made, its Session is declared first, so the window is destroyed before the document it was
 * given. Damaged and missing files take the same OpenStartFile path, which reports trouble through
 * its return value, while notices to the user collect in the session's prompter.
 */
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include "file/tournament_file.h"
#include "gui_test_support.h"
#include "main_window.h"
#include "sport.h"
#include "startup.h"

namespace zelta::guitest {

namespace {

// Takes only the direct children, in tree order, so comparing the list checks the sorting as well
// as the texts. The item must not be null.
QStringList Children(const QTreeWidgetItem* item, int column = 0) {
  QStringList texts;
  for (int i = 0; i < item->childCount(); ++i)
    texts << item->child(i)->text(column);
  return texts;
}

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

// Encodes the path as the file system expects it. WriteBytes reverses this with decodeName, so
// both name the same file even if the directory has text outside ASCII.
std::string Path(const QTemporaryDir& dir, const char* name) {
  return QFile::encodeName(dir.filePath(QString::fromLatin1(name))).toStdString();
}

// A failed check returns from this helper only, not from the test that called it, though Qt Test
// still records the failure.
void WriteBytes(const std::string& path, const QByteArray& bytes) {
  QFile f(QFile::decodeName(path.c_str()));
  QVERIFY(f.open(QIODevice::WriteOnly));
  QCOMPARE(f.write(bytes), bytes.size());
}

}  // namespace

class MainWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void showsTheLoadedTournament() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const std::string path = Path(dir, "stadt.zlt");
    {
      Session writer;
      BuildTournament(writer);
      const FileError saved = SaveDocument(writer.doc, path);
      // The condition guards the dereference, because the message may be evaluated on success too,
      // when there is no error text.
      QVERIFY2(!saved, saved ? saved->c_str() : "");
    }

    Session s;
    const FileError loaded = OpenStartFile(s.doc, path);
    QVERIFY2(!loaded, loaded ? loaded->c_str() : "");
    QVERIFY(!s.doc.modified);

    MainWindow window(s.doc);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.windowTitle(), QStringLiteral(" Z E L T A"));

    QTreeWidget* tree = window.tree();
    QCOMPARE(tree->topLevelItemCount(), 1);
    const QTreeWidgetItem* root = tree->topLevelItem(0);
    QCOMPARE(root->text(0), QStringLiteral("Stadtmeisterschaft 2025"));
    QCOMPARE(Children(root), (QStringList{"Clubs", "Players", "Disciplines"}));
    // The clubs were added as TV Nord, then SC Süd, so this order comes from sorting, and the
    // umlaut has survived saving and loading.
    QCOMPARE(Children(root->child(0)), (QStringList{"SC Süd", "TV Nord"}));
    QCOMPARE(Children(root->child(1)), (QStringList{"Anna Berg", "Carl Dorn", "Jörg Adler"}));
    QCOMPARE(Children(root->child(2)), QStringList{"Herreneinzel"});
    QCOMPARE(Children(root->child(2), 1), QStringList{"Boarding"});
    QVERIFY(s.prompter.messages.empty());
  }

  void nothingInTheTreeIsEditable() {
    Session s;
    BuildTournament(s);
    MainWindow window(s.doc);
    QTreeWidget* tree = window.tree();
    QCOMPARE(tree->editTriggers(), QAbstractItemView::NoEditTriggers);
    QTreeWidgetItemIterator it(tree);
    int items = 0;
    for (; *it; ++it, ++items) {
      QVERIFY2(!((*it)->flags() & Qt::ItemIsEditable), qPrintable((*it)->text(0)));
      QVERIFY(!((*it)->flags() & Qt::ItemIsDragEnabled));
    }
    // Root, three headings, two clubs, three players and one discipline: 10 items. The count also
    // fails if the iterator visited nothing and the loop checked no item.
    QCOMPARE(items, 1 + 3 + 2 + 3 + 1);
  }

  void populateRebuildsFromTheDocument() {
    Session s(0, 1);
    BuildTournament(s);
    MainWindow window(s.doc);
    s.AddClub("ATSV Ost");
    s.doc.name = "Kreispokal";
    // BuildTournament adds a single discipline, so the head of the list is the one whose status
    // column is checked below.
    s.doc.DisziListe.head()->status = kFinished;
    window.Populate();

    QTreeWidget* tree = window.tree();
    // Still one root after the second fill, so Populate replaces the old items instead of adding
    // another tree beside them.
    QCOMPARE(tree->topLevelItemCount(), 1);
    const QTreeWidgetItem* root = tree->topLevelItem(0);
    QCOMPARE(root->text(0), QStringLiteral("Kreispokal"));
    QCOMPARE(Children(root), (QStringList{"Vereine", "Spieler", "Disziplinen"}));
    QCOMPARE(Children(root->child(0)), (QStringList{"ATSV Ost", "SC Süd", "TV Nord"}));
    QCOMPARE(Children(root->child(2), 1), QStringList{"Beendet"});
  }

  void anUnnamedTournamentShowsItsSport() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const std::string path = Path(dir, "tennis.zlt");
    {
      Session writer(5);
      writer.AddClub("TC Weiß");
      QVERIFY(!SaveDocument(writer.doc, path));
    }

    // Opening a tournament of another sport switches to it and says so through the port.
    Session s(0);
    QVERIFY(!OpenStartFile(s.doc, path));
    QCOMPARE(s.app.sportIndex(), 5);
    QCOMPARE(s.prompter.messages.size(), std::size_t{1});
    QCOMPARE(s.prompter.messages[0], std::string("Changed to Tennis"));

    MainWindow window(s.doc);
    QCOMPARE(window.tree()->topLevelItem(0)->text(0), QStringLiteral("Tennis"));
  }

  void aDamagedFileGivesAnErrorAndAnEmptyTree_data() {
    QTest::addColumn<QByteArray>("bytes");

    QByteArray noise(4096, '\0');
    // The fixed seed produces the same 4096 bytes in every run, so a failure can be repeated.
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
    QTest::newRow("truncated") << whole.left(whole.size() / 2);
  }

  void aDamagedFileGivesAnErrorAndAnEmptyTree() {
    QFETCH(QByteArray, bytes);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const std::string path = Path(dir, "damaged.zlt");
    WriteBytes(path, bytes);

    Session s;
    const FileError error = OpenStartFile(s.doc, path);
    QVERIFY(error && !error->empty());
    QVERIFY(!s.doc.modified);
    QVERIFY(s.doc.name.empty());
    QVERIFY(s.prompter.messages.empty());
    QVERIFY(s.prompter.questions.empty());

    MainWindow window(s.doc);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QTreeWidgetItem* root = window.tree()->topLevelItem(0);
    // The failed load left the name empty, so the root falls back to the sport, as it does for an
    // unnamed tournament.
    QCOMPARE(root->text(0), QStringLiteral("Badminton"));
    QCOMPARE(root->childCount(), 3);
    for (int i = 0; i < 3; ++i)
      QCOMPARE(root->child(i)->childCount(), 0);
  }

  void aMissingFileIsReported() {
    QTemporaryDir dir;
    const std::string path = Path(dir, "nowhere.zlt");
    Session s;
    const FileError error = OpenStartFile(s.doc, path);
    QVERIFY(error);
    QVERIFY2(error->find("nowhere.zlt") != std::string::npos, error->c_str());
  }

  void noFileKeepsTheNewTournament() {
    Session s;
    // Sets the flag first, so the check below shows that OpenStartFile clears it even with no file
    // to read.
    s.doc.SetModified();
    QVERIFY(!OpenStartFile(s.doc, ""));
    QVERIFY(!s.doc.modified);
  }
};

static Registered<MainWindowTest> registered;

}  // namespace zelta::guitest

#include "main_window_test.moc"
