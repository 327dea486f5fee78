// What the main window does as a desktop program: the tree pane keeps the width the user gave
// it, also across a restart; a recent file that is gone leaves the list; the menus show the
// keys; Qt's own dialogs speak the program's language.
#include <QAction>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QSet>
#include <QSplitter>
#include <QSplitterHandle>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <memory>

#include "app/command_table.h"
#include "file/tournament_file.h"
#include "gui_test_support.h"
#include "program/qt_translations.h"
#include "window/sheet_table.h"
#include "window/split_frame.h"
#include "window/tree_view.h"

namespace zelta::guitest {

namespace {

QSplitter* Splitter(SplitFrame& frame) {
  return frame.findChild<QSplitter*>(QStringLiteral("splitter"));
}

int TreeWidth(SplitFrame& frame) {
  return Splitter(frame)->sizes().value(0);
}

// Drags the splitter's handle by `dx` pixels, as the user does with the mouse.
void DragSplitter(SplitFrame& frame, int dx) {
  QSplitterHandle* handle = Splitter(frame)->handle(1);
  const QPoint start(handle->width() / 2, handle->height() / 2);
  QTest::mousePress(handle, Qt::LeftButton, {}, start);
  QTest::mouseMove(handle, start + QPoint(dx / 2, 0));
  QTest::mouseMove(handle, start + QPoint(dx, 0));
  QTest::mouseRelease(handle, Qt::LeftButton, {}, start + QPoint(dx, 0));
}

// Every item of the menu bar, submenus included.
QList<QAction*> MenuItems(const QMenuBar* bar) {
  QList<QAction*> items;
  std::function<void(const QMenu*)> add = [&](const QMenu* menu) {
    for (QAction* a : menu->actions()) {
      if (a->menu())
        add(a->menu());
      else if (!a->isSeparator())
        items << a;
    }
  };
  for (QAction* a : bar->actions())
    if (a->menu()) add(a->menu());
  return items;
}

// A key as the menus write it: "Strg" in German, the keypad's plus and minus as plain ones.
QString ShownKey(QString key) {
  key.replace(QStringLiteral("Strg+"), QStringLiteral("Ctrl+"));
  key.replace(QStringLiteral("Num+"), QString());
  return key;
}

// The Cancel button Qt labels itself, and a message box's No.
QString QtCancel() {
  QDialogButtonBox box(QDialogButtonBox::Cancel);
  return box.button(QDialogButtonBox::Cancel)->text();
}
QString QtNo() {
  QMessageBox box;
  box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
  return box.button(QMessageBox::No)->text().remove('&');
}

// Chooses a language in the options table, as the user does.
void ChooseLanguage(SplitFrame& frame, const QString& name) {
  SheetTable* table = frame.table();
  QVERIFY(table);
  const QModelIndex index = table->model()->index(2, 2);
  table->setCurrentIndex(index);
  table->edit(index);
  auto* box = table->findChild<QComboBox*>(QStringLiteral("cellEditor"));
  QVERIFY(box);
  box->setCurrentIndex(box->findText(name));
  QTest::keyClick(box, Qt::Key_Return);
  QCoreApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void Show(SplitFrame& frame) {
  frame.show();
  QVERIFY(QTest::qWaitForWindowExposed(&frame));
  QCoreApplication::processEvents();
}

}  // namespace

class SplitFrameDesktopTest : public QObject {
  Q_OBJECT

 private slots:
  // The tree lost a pixel on every change of selection, and crept again once widened.
  void theTreePaneKeepsItsWidth() {
    Session s;
    for (const char* name : {"Singles", "Doubles", "Mixed"})
      s.AddStartable(name, 4);
    auto frame = std::make_unique<SplitFrame>(s.doc, s.prompter);
    Show(*frame);
    const int start = TreeWidth(*frame);

    TreeView* tree = frame->tree();
    tree->setFocus();
    auto pressDown = [&](int times) {
      for (int i = 0; i < times; ++i) {
        QTest::keyClick(tree, i % 4 == 0 ? Qt::Key_Right : Qt::Key_Down);  // expand on the way
        QCoreApplication::processEvents();
      }
    };
    pressDown(12);
    QCOMPARE(TreeWidth(*frame), start);
    QCOMPARE(start, 150);  // the width a tree starts with

    DragSplitter(*frame, 80);
    const int widened = TreeWidth(*frame);
    QVERIFY2(widened > 200, qPrintable(QString::number(widened)));
    pressDown(12);
    QCOMPARE(TreeWidth(*frame), widened);
    // A larger window gives its room to the table.
    frame->resize(frame->width() + 200, frame->height());
    QCoreApplication::processEvents();
    QCOMPARE(TreeWidth(*frame), widened);

    // The profile keeps it for the next window.
    frame.reset();
    QCOMPARE(s.profile.values["PARAMETER/TREEWIDTH"], std::to_string(widened));
    frame = std::make_unique<SplitFrame>(s.doc, s.prompter);
    Show(*frame);
    QCOMPARE(TreeWidth(*frame), widened);
  }

  void anUnusableStoredWidthGivesAUsableTree_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("width");
    QTest::newRow("too narrow") << "3" << 100;
    QTest::newRow("negative") << "-400" << 100;
    QTest::newRow("not a number") << "wide" << 100;
  }

  void anUnusableStoredWidthGivesAUsableTree() {
    QFETCH(QString, stored);
    QFETCH(int, width);
    Session s;
    s.profile.values["PARAMETER/TREEWIDTH"] = stored.toStdString();
    SplitFrame frame(s.doc, s.prompter);
    Show(frame);
    QCOMPARE(TreeWidth(frame), width);
  }

  // Ctrl+N, Ctrl+E and Ctrl+D worked but no menu showed them.
  void everyKeyShowsInTheMenus() {
    for (int language : {0, 1}) {
      Session s(0, language);
      SplitFrame frame(s.doc, s.prompter);
      const QList<QAction*> items = MenuItems(frame.menuBar());
      QSet<int> shown;  // the English ids whose key an item shows
      for (QAction* item : items) {
        const int id = EnglishCommandId(item->data().toInt());
        const QString text = item->text();
        const QString key = text.contains('\t') ? ShownKey(text.section('\t', 1)) : QString();
        for (const Accelerator& a : Accelerators()) {
          if (a.id != id) continue;
          // The first key of a command is the one its item shows.
          QCOMPARE(key, ShownKey(QString::fromUtf8(a.key.data(), a.key.size())));
          shown << id;
          break;
        }
        if (language == 1 && !key.isEmpty()) QVERIFY2(!text.contains("Ctrl"), qPrintable(text));
      }
      for (const Accelerator& a : Accelerators())
        QVERIFY2(shown.contains(a.id), qPrintable(QString::fromUtf8(a.key.data(), a.key.size())));
    }
  }

  void qtsOwnDialogsSpeakTheProgramsLanguage() {
    if (!QFile::exists(QtTranslationsPath() + QStringLiteral("/qtbase_de.qm")))
      QSKIP("Qt's German translations are not installed (qt6-translations-l10n)");
    Session s;
    SplitFrame frame(s.doc, s.prompter);
    Show(frame);
    QCOMPARE(QtCancel(), QStringLiteral("Cancel"));

    ChooseLanguage(frame, QStringLiteral("Deutsch"));
    QCOMPARE(s.app.languageIndex(), 1);
    QCOMPARE(QtCancel(), QStringLiteral("Abbrechen"));
    QCOMPARE(QtNo(), QStringLiteral("Nein"));

    ChooseLanguage(frame, QStringLiteral("English"));
    QCOMPARE(s.app.languageIndex(), 0);
    QCOMPARE(QtCancel(), QStringLiteral("Cancel"));
    QCOMPARE(QtNo(), QStringLiteral("No"));

    // A German window opens with German dialogs.
    Session german(0, 1);
    auto second = std::make_unique<SplitFrame>(german.doc, german.prompter);
    QCOMPARE(QtCancel(), QStringLiteral("Abbrechen"));
    second.reset();

    // Without the translation files the program runs on in English.
    QTemporaryDir empty;
    QVERIFY(!UseQtTranslations(1, empty.path()));
    QCOMPARE(QtCancel(), QStringLiteral("Cancel"));
    QVERIFY(UseQtTranslations(0));
  }

  void aRecentFileThatIsGoneLeavesTheList() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    auto path = [&](const char* name) {
      return QFileInfo(dir.filePath(QString::fromLatin1(name))).absoluteFilePath();
    };
    Session s;
    s.doc.name = "Pokal";
    QVERIFY(!SaveDocument(s.doc, QFile::encodeName(path("kept.zlt")).toStdString()));
    QFile damaged(path("damaged.zlt"));
    QVERIFY(damaged.open(QIODevice::WriteOnly));
    damaged.write("not a tournament");
    damaged.close();
    s.profile.values["RECENT FILE LIST/FILE1"] = path("gone.zlt").toStdString();
    s.profile.values["RECENT FILE LIST/FILE2"] = path("damaged.zlt").toStdString();
    s.profile.values["RECENT FILE LIST/FILE3"] = path("kept.zlt").toStdString();
    s.doc.name.clear();
    s.doc.path.clear();
    s.doc.SetModified(false);
    SplitFrame frame(s.doc, s.prompter);
    QCOMPARE(frame.recentFiles().size(), 3);

    frame.findChild<QAction*>(QStringLiteral("recentFile1"))->trigger();
    QCOMPARE(s.prompter.messages.size(), std::size_t{1});  // the user is told why
    const QStringList left{path("damaged.zlt"), path("kept.zlt")};
    QCOMPARE(frame.recentFiles(), left);
    QCOMPARE(QString::fromStdString(s.profile.values["RECENT FILE LIST/FILE1"]), left[0]);
    QCOMPARE(QString::fromStdString(s.profile.values["RECENT FILE LIST/FILE2"]), left[1]);
    QCOMPARE(s.profile.values["RECENT FILE LIST/FILE3"], std::string());
    // The menu shows the list as it is now.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!frame.findChild<QAction*>(QStringLiteral("recentFile3")));
    QCOMPARE(frame.findChild<QAction*>(QStringLiteral("recentFile1"))->text(),
             QStringLiteral("&1 ") + left[0]);

    // A damaged file is there to be repaired or replaced: it stays.
    frame.findChild<QAction*>(QStringLiteral("recentFile1"))->trigger();
    QCOMPARE(s.prompter.messages.size(), std::size_t{2});
    QCOMPARE(frame.recentFiles(), left);

    frame.findChild<QAction*>(QStringLiteral("recentFile2"))->trigger();
    QCOMPARE(s.doc.name, std::string("Pokal"));
    QCOMPARE(frame.recentFiles(), (QStringList{left[1], left[0]}));
  }
};

static Registered<SplitFrameDesktopTest> registered;

}  // namespace zelta::guitest

#include "split_frame_desktop_test.moc"
