// The main window: menus and toolbar of both languages, the enabling rules, the language switch
// through the options table, the save reminder, files, the sport change and a picture of a draw.
#include <QComboBox>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QUrl>
#include <memory>

#include "app/command_table.h"
#include "app/texts.h"
#include "file/tournament_file.h"
#include "gui_test_support.h"
#include "model/records.h"
#include "play/results.h"
#include "sport/sport.h"
#include "systems/discipline_start.h"
#include "systems/plan_schweiz.h"
#include "views/grid_ko.h"
#include "views/grid_main.h"
#include "views/grid_schweiz.h"
#include "views/view_factory.h"
#include "window/sheet_table.h"
#include "window/split_frame.h"
#include "window/tree_view.h"

namespace zelta::guitest {

namespace {

// Drives a real main window over a test session and compares what it shows and stores with values
// written out here. A test fills the session first, opens the window, acts through command ids,
// menu actions or direct calls, and then reads the widgets, the document, the profile map and the
// questions and messages the prompter recorded. Answers to questions are queued before the step
// that asks, and the file and result dialogs are replaced by callbacks, so no test waits for a
// person. The helpers at the top find menus, buttons and tree nodes in whichever language the
// window currently has.
QString Q(const std::string& s) {
  return QString::fromStdString(s);
}

// A session and its main window; the window goes first.
struct Frame {
  // Sets up the session only. The window waits for Open, so a test can still change the profile or
  // the document that the window reads when it is built.
  explicit Frame(int sport = 0, int language = 0) : s(sport, language) {}
  // Must run before the helpers below, which use the window without checking for null. The result
  // is a reference into this struct and ends with the window, for example when a test resets
  // `frame`.
  SplitFrame& Open() {
    frame = std::make_unique<SplitFrame>(s.doc, s.prompter);
    return *frame;
  }

  Diszi* AddStartable(const std::string& name, int n, int system = kElimination) {
    return s.AddStartable(name, n, system);
  }

  // Returns null for an index past the end of the bar and for a title without a menu. A language
  // switch rebuilds the menus, so ask again afterwards instead of keeping the pointer.
  QMenu* MenuAt(int i) const {
    const QList<QAction*> titles = frame->menuBar()->actions();
    return i < titles.size() ? titles[i]->menu() : nullptr;
  }
  // The titles keep their "&", so comparing them also covers the access keys.
  QStringList MenuTitles() const {
    QStringList titles;
    for (QAction* a : frame->menuBar()->actions())
      titles << a->text();
    return titles;
  }
  // Finds a toolbar action by its object name, "button57601" for id 57601. The name carries the id
  // of the window's language: a German window has "button33011" for the same command, and asking
  // for the English id gives null.
  QAction* Button(int id) const {
    return frame->findChild<QAction*>(QStringLiteral("button%1").arg(id));
  }
  // A node without an item in the tree gives an empty string, so a comparison fails with a
  // readable message instead of a crash.
  QString NodeText(TreeNode* node) const {
    QTreeWidgetItem* item = frame->tree()->ItemOf(node);
    return item ? item->text(0) : QString();
  }
  // Lists the direct children in the order shown. A node without an item and a node without
  // children both give an empty list.
  QStringList ChildTexts(TreeNode* node) const {
    QStringList texts;
    QTreeWidgetItem* item = frame->tree()->ItemOf(node);
    for (int i = 0; item && i < item->childCount(); ++i)
      texts << item->child(i)->text(0);
    return texts;
  }

  // Declared before `frame` because members are destroyed in reverse order: the window works on
  // this session's document and prompter and must not outlive them.
  Session s;
  std::unique_ptr<SplitFrame> frame;
};

// One row of a menu as the test expects it: a separator (id 0), a submenu (id -1) or an item.
struct Row {
  QString text;
  int id;
};
using MenuRows = std::vector<Row>;

// Turns a menu into comparable rows. The submenu check comes before the id is read, so a submenu
// is -1 whatever data its action holds. An item without an id would read as 0 like a separator,
// but its text still tells them apart.
MenuRows Rows(const QMenu* menu) {
  MenuRows rows;
  for (QAction* a : menu->actions()) {
    if (a->isSeparator())
      rows.push_back({QString(), 0});
    else if (a->menu())
      rows.push_back({a->text(), -1});
    else
      rows.push_back({a->text(), a->data().toInt()});
  }
  return rows;
}

// Writes rows on one line for a failure message, such as "&New=57600 | &Open...\tCtrl+O=57601 |
// =0", where the bare "=0" is a separator.
QString Describe(const MenuRows& rows) {
  QStringList parts;
  for (const Row& r : rows)
    parts << QStringLiteral("%1=%2").arg(r.text).arg(r.id);
  return parts.join(QStringLiteral(" | "));
}

// The check macros return from this function only, so a caller that must not go on has to ask
// QTest::currentTestFailed() itself.
void CompareRows(const MenuRows& actual, const MenuRows& expected) {
  // The sizes are compared first because the loop indexes both lists with the same counter. The
  // message prints both menus in full, which shows where a row is extra or lacking.
  QVERIFY2(actual.size() == expected.size(),
           qPrintable(Describe(actual) + QStringLiteral("\nexpected\n") + Describe(expected)));
  for (std::size_t i = 0; i < actual.size(); ++i) {
    QCOMPARE(actual[i].text, expected[i].text);
    QCOMPARE(actual[i].id, expected[i].id);
  }
}

struct MenuSpec {
  QString title;
  MenuRows rows;
};

// The whole menu bar of a language; "\t" separates the shortcut text. The ids stand as numbers:
// they are what the menus must send, whatever names the program gives them.
std::vector<MenuSpec> ExpectedMenuBar(int language) {
  const bool de = language == 1;
  // Picks text and id together, so a row cannot mix the languages: for Open, German gives
  // "&Öffnen...\tStrg+O" with 33011 and English "&Open...\tCtrl+O" with 57601. A few commands,
  // such as 59392 and 59393, have one id for both.
  auto r = [de](const char* en, int enId, const char* ge, int geId) {
    return Row{QString::fromUtf8(de ? ge : en), de ? geId : enId};
  };
  const Row sep{QString(), 0};
  // The order is that of the bar, and tests address menus by it: 0 is File, 2 Disciplines, 6
  // Options and 8 the help menu. The sport submenu appears here only as a row with id -1;
  // CheckMenuBar compares its items separately.
  return {
      {de ? "&Datei" : "&File",
       {r("&New", 57600, "&Neu", 33001), r("&Open...\tCtrl+O", 57601, "&Öffnen...\tStrg+O", 33011),
        sep, r("&Save\tCtrl+S", 57603, "&Speichern\tStrg+S", 33021),
        r("Save &As...", 57604, "Speichern &unter...", 33031),
        r("Save as &Text...", 33040, "Speichern als &Text...", 33041),
        r("Save as &HTML...", 33050, "Speichern als &HTML...", 33051),
        r("&Import registrations...", 34250, "Anmeldungen &importieren...", 34251),
        r("P&ublish to folder...", 34260, "In Ordner &veröffentlichen...", 34261), sep,
        r("P&rint Setup...", 57606, "Seite ein&richten...", 33061),
        r("Print Preview...", 57609, "Seitenansic&ht", 33071),
        r("&Print...\tCtrl+P", 57607, "&Drucken...\tStrg+P", 33081),
        r("Print referee forms", 33090, "Schiedsrichterzettel drucken", 33091), sep,
        r("<<Recent File>>", 57616, "<<Recent File>>", 57616), sep,
        r("E&xit", 57665, "E&xit", 33141)}},
      {de ? "&Bearbeiten" : "&Edit",
       {r("Cu&t\tCtrl+X", 57635, "A&usschneiden\tStrg+X", 33201),
        r("&Copy\tCtrl+C", 57634, "&Kopierent\tStrg+C", 33211),
        r("&Paste\tCtrl+V", 57637, "E&infügen\tStrg+V", 33221), sep,
        r("&New\tCtrl+N", 34040, "&Neu\tStrg+N", 34041),
        r("Ed&it\tCtrl+E", 34050, "&Ändern\tStrg+E", 34051),
        r("&Delete\tCtrl+D", 34060, "&Löschen\tStrg+D", 34061), sep,
        r("&Enlarge\tCtrl++", 33230, "&Grösser\tStrg++", 33231),
        r("&Reduce\tCtrl+-", 33240, "&Kleiner\tStrg+-", 33241)}},
      {de ? "Dis&ziplin" : "&Disciplines",
       {r("&New...", 33300, "&Neu...", 33301), r("&Change...", 33310, "&Ändern...", 33311),
        r("&Delete...", 33320, "&Löschen...", 33321), sep, r("&Start", 33330, "&Start", 33331), sep,
        r("&Print...", 33340, "&Drucken...", 33341),
        r("&Winner Sheets...", 33350, "&Urkunden...", 33351)}},
      {de ? "&Verein" : "&Clubs",
       {r("&New...", 33400, "&Neu...", 33401), r("&Change...", 33410, "&Ändern...", 33411),
        r("&Delete...", 33420, "&Löschen...", 33421), sep,
        r("&Print...", 34080, "&Drucken...", 34081),
        r("&Standardletter...", 33430, "&Serienbrief...", 33431)}},
      {de ? "&Spieler" : "&Players",
       {r("&New...", 33500, "&Neu...", 33501), r("&Change...", 33510, "&Ändern...", 33511),
        r("&Delete...", 33520, "&Löschen...", 33521), sep,
        r("&Print...", 34090, "&Drucken", 34091)}},
      {de ? "&Meldung" : "&Entries",
       {r("&New...", 33600, "&Neu...", 33601), r("&Change...", 33610, "&Ändern...", 33611),
        r("&Delete...", 33620, "&Löschen...", 33621), sep,
        r("&Print...", 34100, "&Drucken...", 34101),
        r("&Transfer...", 33630, "&Übernehmen...", 33631)}},
      {de ? "&Optionen" : "&Options",
       {Row{de ? "Sportart" : "Sport", -1}, sep,
        r("&Matchorder\t(RR)", 33780, "Spiel&reihenfolge\t(GRP)", 33781),
        r("&Seed Positions\t(KO)", 33790, "&Setzpositionen\t(KO)", 33791)}},
      {de ? "&Fenster" : "&Window",
       {r("&Courts", 34110, "Spiel&felder", 34111), sep,
        r("&Toolbar", 59392, "&Symbolleiste", 59392),
        r("&Status Bar", 59393, "Status&zeile", 59393)}},
      {"&?",
       {r("&Index\tF1", 57666, "&Inhaltsverzeichnis\tF1", 33901),
        r("&Using Help", 57668, "&Bedienungsanleitung", 33911), sep,
        r("&About...", 57664, "&Info...", 33921)}},
  };
}

// The sport submenu in each language's alphabetical order, with the index each item selects.
struct SportRow {
  const char* text;
  int id;
  // The value Session's app reports as its sport index. It is independent of the place in the
  // menu: Petanque is third in the English list but has index 3, counted from 0.
  int sport;
};
const SportRow kSportsEnglish[] = {
    {"&Badminton", 33700, 0}, {"&Dart", 34240, 1},       {"&Petanque", 33720, 3},
    {"&Soccer", 33710, 2},    {"S&quash", 33730, 4},     {"&Tabletennis", 33740, 6},
    {"T&ennis", 33750, 5},    {"&Volleyball", 33760, 7},
};
// Ids and sport indexes are those of the English list; only texts and places differ. Id 33710 is
// fourth there as Soccer and third here as Fußball.
const SportRow kSportsGerman[] = {
    {"&Badminton", 33700, 0},   {"&Dart", 34240, 1},       {"&Fußball", 33710, 2},
    {"&Petanque", 33720, 3},    {"S&quash", 33730, 4},     {"T&ennis", 33750, 5},
    {"&Tischtennis", 33740, 6}, {"&Volleyball", 33760, 7},
};

// Ids from left to right. A 0 stands for a separator, the same mark toolbarOfEachLanguage records
// while it walks the bar.
const std::vector<int> kToolbarEnglish = {57601, 57603, 0,     57609, 57607, 0,     34040, 34050,
                                          34060, 0,     34070, 0,     34110, 0,     33230, 33240,
                                          0,     34130, 34140, 34150, 34160, 34170, 34180, 34190,
                                          34200, 34210, 34220, 34230, 34120};
// Place for place the same commands as in English, under their German ids: 57601 becomes 33011,
// and the separators stay where they are.
const std::vector<int> kToolbarGerman = {33011, 33021, 0,     33071, 33081, 0,     34041, 34051,
                                         34061, 0,     34071, 0,     34111, 0,     33231, 33241,
                                         0,     34131, 34141, 34151, 34161, 34171, 34181, 34191,
                                         34201, 34211, 34221, 34231, 34121};

// Looks for the first action that has a submenu instead of a text, so it works in both languages.
// It relies on the options menu having no other submenu before the sports, and returns null if
// there is none.
QMenu* SportMenu(QMenu* options) {
  for (QAction* a : options->actions())
    if (a->menu()) return a->menu();
  return nullptr;
}

// Every menu's items against the expected table, and the sport submenu's order and mark.
void CheckMenuBar(Frame& f, int language) {
  const std::vector<MenuSpec> expected = ExpectedMenuBar(language);
  QStringList titles;
  for (const MenuSpec& m : expected)
    titles << m.title;
  // Comparing the titles first also settles the number of menus before they are taken by index.
  QCOMPARE(f.MenuTitles(), titles);
  for (std::size_t i = 0; i < expected.size(); ++i) {
    QMenu* menu = f.MenuAt(static_cast<int>(i));
    QVERIFY(menu);
    CompareRows(Rows(menu), expected[i].rows);
    // A failure inside CompareRows ends only that function. Without this return the loop would go
    // on and report further menus after the first mismatch.
    if (QTest::currentTestFailed()) return;
  }

  QMenu* sports = SportMenu(f.MenuAt(6));
  QVERIFY(sports);
  // The menu is never opened on screen, so the signal is sent by hand to bring the check marks of
  // its items up to date.
  emit f.MenuAt(6)->aboutToShow();
  const auto& order = language == 1 ? kSportsGerman : kSportsEnglish;
  const QList<QAction*> items = sports->actions();
  // Settles the count before the loop indexes both the actions and the expected table up to 7.
  QCOMPARE(items.size(), 8);
  for (int i = 0; i < 8; ++i) {
    QCOMPARE(items[i]->text(), QString::fromUtf8(order[i].text));
    QCOMPARE(items[i]->data().toInt(), order[i].id);
    QVERIFY(items[i]->isEnabled());
    // Demands the mark on the session's sport and its absence on the other seven. With sport 5 in
    // English only the seventh item, Tennis, may be checked.
    QCOMPARE(items[i]->isChecked(), order[i].sport == f.s.app.sportIndex());
  }
}

// The environment variable wins over the folder set at build time. A variable that is set but
// empty counts as not set.
QString ArtifactDir() {
  const QByteArray env = qgetenv("ZELTA_TEST_ARTIFACTS");
  if (!env.isEmpty()) return QString::fromLocal8Bit(env);
  return QStringLiteral(ZELTA_TEST_ARTIFACTS_DIR);
}

// Gives the path in the file system's own encoding, the form the document keeps in `path` and
// SaveDocument takes. QFile::decodeName turns it back where Qt needs a QString.
std::string Path(const QTemporaryDir& dir, const char* name) {
  return QFile::encodeName(dir.filePath(QString::fromLatin1(name))).toStdString();
}

}  // namespace

// Checks the menus, the toolbar and their prompts in both languages. Qt Test runs the private
// slots as tests, and a slot ending in _data fills the rows for the slot of the same name. Each
// test builds its own Frame, so nothing carries over.
class SplitFrameMenuTest : public QObject {
  Q_OBJECT

 private slots:
  // Neither row uses sport 0, so a check mark left on the first sport would be noticed. In both
  // rows the marked sport is the seventh item, though it is a different sport in each.
  void menuBarOfEachLanguage_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<int>("sport");
    QTest::newRow("English, Tennis") << 0 << 5;
    QTest::newRow("German, Table tennis") << 1 << 6;
  }

  void menuBarOfEachLanguage() {
    QFETCH(int, language);
    QFETCH(int, sport);
    Frame f(sport, language);
    f.Open();
    CheckMenuBar(f, language);
    // The title, with its leading space and spaced letters, is the same for both languages and
    // sports.
    QCOMPARE(f.frame->windowTitle(), QStringLiteral(" Z E L T A"));
  }

  // The prompt is the command's text up to "\n", the tool tip what follows it.
  void menuPromptsAreTheCommandsTexts() {
    // Uses German so that a prompt left in English would not match.
    Frame f(0, 1);
    f.Open();
    QAction* open = f.MenuAt(0)->actions().at(1);
    // Confirms that position 1 really is Open before its prompt is compared. If the menu is
    // rearranged, the failure points here and not at the text.
    QCOMPARE(open->data().toInt(), GermanCommandId(Cmd::FileOpen));
    QCOMPARE(open->statusTip(), QStringLiteral("Öffnet ein existierendes Turnier"));
    QAction* about = f.MenuAt(8)->actions().last();
    QCOMPARE(about->statusTip(),
             QStringLiteral("Zeigt Programm-Informationen, Versionsnummer und Copyright an."));
  }

  void toolbarOfEachLanguage_data() {
    QTest::addColumn<int>("language");
    QTest::newRow("English") << 0;
    QTest::newRow("German") << 1;
  }

  void toolbarOfEachLanguage() {
    QFETCH(int, language);
    Frame f(0, language);
    SplitFrame& frame = f.Open();
    auto* bar = frame.findChild<QToolBar*>(QStringLiteral("toolBar"));
    QVERIFY(bar);
    std::vector<int> ids;
    for (QAction* a : bar->actions()) {
      if (a->isSeparator()) {
        // Separators are recorded as 0 and skip the checks below, since they carry no id or text.
        ids.push_back(0);
        continue;
      }
      const int id = a->data().toInt();
      ids.push_back(id);
      // The helper Button finds actions by this name, so other tests depend on the pattern.
      QCOMPARE(a->objectName(), QStringLiteral("button%1").arg(id));
      const QString text = Q(TextById(id));
      QVERIFY2(!text.isEmpty(), qPrintable(QString::number(id)));
      // The command's text is split at the first line break: for the German Open, "Öffnet ein
      // existierendes Turnier" goes to the status bar and "Öffnet Turnier (Strg+O)" to the tool
      // tip.
      QCOMPARE(a->statusTip(), text.section('\n', 0, 0));
      // A text without a line break names no tool tip of its own, so there is nothing to compare.
      if (text.contains('\n')) QCOMPARE(a->toolTip(), text.section('\n', 1));
      QVERIFY(!a->icon().isNull());
    }
    // Compares ids, order and separators at once, after the loop has looked at each button by
    // itself.
    QCOMPARE(ids, language == 1 ? kToolbarGerman : kToolbarEnglish);

    // Spot checks in the menu's language.
    const int open = language == 1 ? GermanCommandId(Cmd::FileOpen) : Cmd::FileOpen;
    // Literal texts are needed here. The loop above takes its expected text from TextById, the
    // program's own source, and so cannot tell whether that text is in the right language.
    QCOMPARE(f.Button(open)->statusTip(), language == 1
                                              ? QStringLiteral("Öffnet ein existierendes Turnier")
                                              : QStringLiteral("Open an existing tournament"));
    QCOMPARE(f.Button(open)->toolTip(), language == 1 ? QStringLiteral("Öffnet Turnier (Strg+O)")
                                                      : QStringLiteral("Open tournament (Ctrl+O)"));
    if (language == 1) {
      QCOMPARE(f.Button(GermanCommandId(Cmd::ItemStart))->statusTip(),
               QStringLiteral("Startet eine Disziplin"));
      QCOMPARE(f.Button(GermanCommandId(Cmd::ItemStart))->toolTip(),
               QStringLiteral("Startet Disziplin"));
    }
  }

  // Switches both bars off and on again, and checks each time that the widget and the command's
  // check mark agree.
  void toolbarAndStatusBarSwitches() {
    Frame f;
    SplitFrame& frame = f.Open();
    QToolBar* bar = frame.findChild<QToolBar*>(QStringLiteral("toolBar"));
    QVERIFY(frame.IsCommandChecked(Cmd::Toolbar));
    QVERIFY(frame.IsCommandChecked(Cmd::StatusBar));
    frame.RunCommand(Cmd::Toolbar);
    // isHidden is used because the window is never shown in this test: isVisible would be false
    // for a bar that is switched on as well.
    QVERIFY(bar->isHidden());
    QVERIFY(!frame.IsCommandChecked(Cmd::Toolbar));
    frame.RunCommand(Cmd::StatusBar);
    QVERIFY(frame.statusBar()->isHidden());
    QVERIFY(!frame.IsCommandChecked(Cmd::StatusBar));
    frame.RunCommand(Cmd::Toolbar);
    frame.RunCommand(Cmd::StatusBar);
    QVERIFY(!bar->isHidden());
    QVERIFY(!frame.statusBar()->isHidden());
    QVERIFY(frame.IsCommandChecked(Cmd::Toolbar));
  }
};

// Checks which commands are available in which state, and that menus, buttons and tree follow a
// change of document, pane, view or language.
class SplitFrameCommandTest : public QObject {
  Q_OBJECT

 private slots:
  void enablingRules() {
    // One command by its English id, with the state expected in a window over an empty session and
    // in one over a filled session.
    struct Case {
      int id;
      bool empty;
      bool filled;
    };
    // Filled: a club, players, a boarding discipline with two entries; the options table is
    // shown, so Print and Preview are enabled. Commands whose dialogs come later stay disabled.
    const Case cases[] = {
        {Cmd::FileNew, true, true},
        {Cmd::FileOpen, true, true},
        {Cmd::FileSave, false, false},
        {Cmd::FileSaveAs, true, true},
        {Cmd::Exit, true, true},
        {Cmd::RecentFile, false, false},
        {Cmd::PrintSetup, true, true},
        {Cmd::Print, true, true},
        {Cmd::PrintPreview, true, true},
        {Cmd::PrintRefereeForms, false, false},
        {Cmd::NewDiscipline, true, true},
        {Cmd::ChangeDiscipline, false, true},
        {Cmd::DeleteDiscipline, false, true},
        {Cmd::StartDiscipline, false, true},
        {Cmd::PrintDisciplines, false, false},
        {Cmd::WinnerSheets, false, false},
        {Cmd::NewClub, true, true},
        {Cmd::ChangeClub, false, true},
        {Cmd::DeleteClub, false, true},
        {Cmd::PrintClubs, false, true},
        {Cmd::StandardLetter, false, true},
        {Cmd::NewPlayer, false, true},
        {Cmd::ChangePlayer, false, true},
        {Cmd::DeletePlayer, false, true},
        {Cmd::PrintPlayers, false, true},
        {Cmd::NewEntry, false, true},
        {Cmd::ChangeEntry, false, true},
        {Cmd::DeleteEntry, false, true},
        {Cmd::PrintEntries, false, true},
        {Cmd::Transfer, false, false},
        {Cmd::SportBadminton, true, true},
        {Cmd::SportVolleyball, true, true},
        {Cmd::MatchOrder, true, true},
        {Cmd::SeedPositions, true, true},
        {Cmd::Courts, true, true},
        {Cmd::Toolbar, true, true},
        {Cmd::StatusBar, true, true},
        {Cmd::HelpIndex, true, true},
        {Cmd::UsingHelp, true, true},
        {Cmd::About, true, true},
    };
    // Two windows live side by side, each with its own session, so each command is compared in
    // both states in one pass.
    Frame empty;
    empty.Open();
    Frame filled;
    // Filled before the window opens, so the window starts with the data in place.
    filled.AddStartable("Singles", 2);
    filled.Open();
    for (const Case& c : cases) {
      // Supplies the German id that belongs to the English one. Null would mean that the table
      // above lists an id the program does not have.
      const MenuItem* item = FindCommand(c.id);
      QVERIFY2(item, qPrintable(QString::number(c.id)));
      // Both windows are English, yet the German id must give the same answer: the rules hold for
      // the command, not for one of its numbers. A command with a single id is simply checked
      // twice.
      for (int id : {item->id, item->germanId}) {
        QVERIFY2(empty.frame->IsCommandEnabled(id) == c.empty,
                 qPrintable(QStringLiteral("empty %1").arg(id)));
        QVERIFY2(filled.frame->IsCommandEnabled(id) == c.filled,
                 qPrintable(QStringLiteral("filled %1").arg(id)));
      }
    }
    // An id that belongs to no command counts as disabled.
    QVERIFY(!empty.frame->IsCommandEnabled(12345));

    // The menu items follow when their menu opens.
    QMenu* disciplines = filled.MenuAt(2);
    // The items take their state when the menu opens, so the signal stands in for opening it.
    emit disciplines->aboutToShow();
    // Separators count as actions: New, Change, Delete and a separator put Start at 4, and the
    // next separator puts Print at 6.
    QVERIFY(disciplines->actions().at(4)->isEnabled());   // Start
    QVERIFY(!disciplines->actions().at(6)->isEnabled());  // Print
  }

  void saveOnlyWhenModified() {
    Frame f(0, 1);
    SplitFrame& frame = f.Open();
    QMenu* file = f.MenuAt(0);
    // Position 3 because New, Open and a separator come first. The next check confirms the id.
    QAction* save = file->actions().at(3);
    QCOMPARE(save->data().toInt(), GermanCommandId(Cmd::FileSave));
    emit file->aboutToShow();
    QVERIFY(!save->isEnabled());
    QVERIFY(!f.Button(GermanCommandId(Cmd::FileSave))->isEnabled());

    // Runs the command itself instead of changing the document directly, so the test covers that
    // the command marks the document modified.
    frame.RunCommand(GermanCommandId(Cmd::NewDiscipline));  // New discipline, in German
    QCOMPARE(f.s.doc.DisziListe.count(), 1);
    QVERIFY(f.s.doc.modified);
    // Sent a second time because the item keeps the state it got at the last opening until the
    // menu opens again.
    emit file->aboutToShow();
    QVERIFY(save->isEnabled());
    QVERIFY(f.Button(GermanCommandId(Cmd::FileSave))->isEnabled());
    // The English id is understood in a German window too.
    QVERIFY(frame.IsCommandEnabled(Cmd::FileSave));
  }

  // New and Start of the toolbar belong to the tree: disabled while the table is active.
  void treeCommandsFollowTheActivePane() {
    Frame f;
    Diszi* d = f.AddStartable("Singles", 2);
    SplitFrame& frame = f.Open();
    NavigationTree& m = frame.tree()->model();
    // The node above all disciplines: a new one can be added here, but there is no single
    // discipline to start. So New is enabled and Start is not.
    frame.tree()->SelectNode(m.disciplinesItem);
    // Pane 0 is the tree and pane 1 the right side with the table.
    frame.ActivatePane(0);
    QVERIFY(f.Button(Cmd::ItemNew)->isEnabled());
    QVERIFY(!f.Button(Cmd::ItemStart)->isEnabled());
    frame.ActivatePane(1);
    QCOMPARE(frame.activePane(), 1);
    QVERIFY(!f.Button(Cmd::ItemNew)->isEnabled());
    // The rule must hold for the German id as well, although this window is English.
    QVERIFY(!frame.IsCommandEnabled(GermanCommandId(Cmd::ItemNew)));

    frame.ActivatePane(0);
    // Looks the node up by its kind and the discipline it stands for, not by its text.
    frame.tree()->SelectNode(m.FindChild(m.disciplinesItem, TreeActionKind::Diszi, d));
    QCOMPARE(frame.activePane(), 0);  // selecting a node keeps the tree active
    QVERIFY(frame.table());
    // On one discipline the two commands change places: New is off, Start is on.
    QVERIFY(!f.Button(Cmd::ItemNew)->isEnabled());
    QVERIFY(f.Button(Cmd::ItemStart)->isEnabled());
    QVERIFY(f.Button(Cmd::ItemDelete)->isEnabled());  // Delete on a discipline node
    // From here the selection stays the same and only the active pane changes, which shows that
    // the pane alone switches Start off and on.
    frame.ActivatePane(1);
    QVERIFY(!f.Button(Cmd::ItemStart)->isEnabled());
    QVERIFY(!frame.IsCommandEnabled(GermanCommandId(Cmd::ItemStart)));
    frame.ActivatePane(0);
    QVERIFY(f.Button(Cmd::ItemStart)->isEnabled());
  }

  // The view decides the exports and the clipboard; the empty view has no table.
  void viewCommandsFollowTheRightPane() {
    Frame f;
    SplitFrame& frame = f.Open();
    QVERIFY(frame.table());  // the options table at start
    // The cast tells the options view from the other grid views; table() alone only says that some
    // table is there.
    QVERIFY(dynamic_cast<GridMain*>(frame.currentGridView()));
    QVERIFY(frame.IsCommandEnabled(Cmd::SaveText));
    QVERIFY(frame.IsCommandEnabled(Cmd::Copy));

    NavigationTree& m = frame.tree()->model();
    frame.tree()->SelectNode(m.entriesItem);
    // This node shows a view without a table, and table() then returns null. Callers have to check
    // it.
    QVERIFY(!frame.table());
    // The right side still has a widget with its usual name; only the table is absent.
    QCOMPARE(frame.rightPane()->objectName(), QStringLiteral("rightPane"));
    QVERIFY(!frame.IsCommandEnabled(Cmd::SaveText));
    QVERIFY(!frame.IsCommandEnabled(Cmd::Copy));
    // Commands that act on table columns go off together with the exports and the clipboard.
    QVERIFY(!frame.IsCommandEnabled(Cmd::ToggleColumn0));
  }

  // The language row of the options table: menus, toolbar and tree switch to German.
  void languageRowSwitchesMenusAndTree() {
    Frame f;
    f.AddStartable("Singles", 2);
    SplitFrame& frame = f.Open();
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    SheetTable* table = frame.table();
    QVERIFY(table);
    QVERIFY(dynamic_cast<GridMain*>(frame.currentGridView()));
    // Counted before the switch and compared afterwards, so menus or actions of the old language
    // that stay behind show up as a difference.
    const auto menus = frame.findChildren<QMenu*>().size();
    const auto actions = frame.findChildren<QAction*>().size();

    // Row 2, column 2 of the model holds the language.
    const QModelIndex index = table->model()->index(2, 2);
    table->setCurrentIndex(index);
    table->edit(index);
    // The editor exists only once edit() has run, and it is found by its object name.
    auto* box = table->findChild<QComboBox*>(QStringLiteral("cellEditor"));
    QVERIFY(box);
    const int german = box->findText(QStringLiteral("Deutsch"));
    // findText gives -1 when the entry is absent, and setting that index would clear the choice
    // instead of selecting German.
    QVERIFY(german >= 0);
    box->setCurrentIndex(german);
    // Return commits the choice; selecting it in the box alone is not relied on.
    QTest::keyClick(box, Qt::Key_Return);
    // Waits with the event loop running, because the rebuild need not be complete when the key
    // press returns.
    QTRY_COMPARE(f.MenuTitles().value(0), QStringLiteral("&Datei"));

    QCOMPARE(f.s.app.languageIndex(), 1);
    // The choice is stored by the language's name, not by its index.
    QCOMPARE(f.s.profile.values["PARAMETER/LANGUAGE"], std::string("Deutsch"));
    CheckMenuBar(f, 1);
    QCOMPARE(f.MenuAt(0)->actions().at(1)->data().toInt(), GermanCommandId(Cmd::FileOpen));
    QVERIFY(f.Button(GermanCommandId(Cmd::FileOpen)));
    QCOMPARE(f.Button(GermanCommandId(Cmd::FileOpen))->statusTip(),
             QStringLiteral("Öffnet ein existierendes Turnier"));
    // The English menus and buttons are gone, not just hidden.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Objects given to deleteLater stay children of the window until their delete event is
    // handled. The line above sends these events; without it the old buttons would still be found
    // and counted.
    QVERIFY(!f.Button(Cmd::FileOpen));
    QCOMPARE(frame.findChildren<QMenu*>().size(), menus);
    QCOMPARE(frame.findChildren<QAction*>().size(), actions);
    QVERIFY(frame.IsCommandEnabled(GermanCommandId(Cmd::FileOpen)));

    NavigationTree& m = frame.tree()->model();
    QCOMPARE(f.NodeText(m.matchesItem), QStringLiteral("Spielplan"));
    QCOMPARE(f.NodeText(m.disciplinesItem), QStringLiteral("Disziplinen"));
    QCOMPARE(f.NodeText(m.clubsItem), QStringLiteral("Vereine"));
    // Only the tree's own labels are translated. The name of a discipline is the user's and stays
    // as it was.
    QCOMPARE(f.ChildTexts(m.disciplinesItem), QStringList{"Singles"});

    // The switches still work in German.
    frame.RunCommand(Cmd::StatusBar);
    QVERIFY(frame.statusBar()->isHidden());
    frame.RunCommand(Cmd::StatusBar);
    QVERIFY(!frame.statusBar()->isHidden());
  }
};

// Checks the timer that reminds the user to save: where its interval comes from, how it is
// limited, and what each answer to its question does. The tests call SaveReminder directly instead
// of waiting for minutes to pass.
class SplitFrameReminderTest : public QObject {
  Q_OBJECT

 private slots:
  // Without a stored value the interval is 5 minutes, and 0 switches the reminder off. A value
  // over the limit becomes 60, and so does a negative one: -3 gives 60, not 0.
  void intervalFromTheProfile_data() {
    QTest::addColumn<QString>("stored");  // empty: no key
    QTest::addColumn<int>("minutes");
    QTest::newRow("missing") << QString() << 5;
    QTest::newRow("12") << QStringLiteral("12") << 12;
    QTest::newRow("75") << QStringLiteral("75") << 60;
    QTest::newRow("0") << QStringLiteral("0") << 0;
    QTest::newRow("negative") << QStringLiteral("-3") << 60;
  }

  void intervalFromTheProfile() {
    QFETCH(QString, stored);
    QFETCH(int, minutes);
    Frame f;
    // Removed first, so the row without a key does not depend on what the session puts into its
    // profile.
    f.s.profile.values.erase("PARAMETER/SAVEINTERVAL");
    if (!stored.isEmpty()) f.s.profile.values["PARAMETER/SAVEINTERVAL"] = stored.toStdString();
    SplitFrame& frame = f.Open();
    QCOMPARE(frame.autoSaveMinutes(), minutes);
    // Opening the window also writes the value in use back: a stored "75" becomes "60", and an
    // absent key becomes "5".
    QCOMPARE(f.s.profile.values["PARAMETER/SAVEINTERVAL"], std::to_string(minutes));
    auto* timer = frame.findChild<QTimer*>(QStringLiteral("saveReminder"));
    QVERIFY(timer);
    QCOMPARE(timer->isActive(), minutes > 0);
    // The timer counts milliseconds, so 12 minutes are 720000. At 0 the interval has no meaning
    // and is not compared.
    if (minutes > 0) QCOMPARE(timer->interval(), minutes * 60000);
  }

  void settingTheIntervalRestartsTheTimer() {
    Frame f;
    SplitFrame& frame = f.Open();
    auto* timer = frame.findChild<QTimer*>(QStringLiteral("saveReminder"));
    // Zero stops the timer but is stored like other values, so the reminder stays off for the next
    // window.
    frame.SetAutoSaveInterval(0);
    QVERIFY(!timer->isActive());
    QCOMPARE(f.s.profile.values["PARAMETER/SAVEINTERVAL"], std::string("0"));
    // The setter applies the same limit as the profile: 75 becomes 60 minutes, and a stopped timer
    // runs again.
    frame.SetAutoSaveInterval(75);
    QVERIFY(timer->isActive());
    QCOMPARE(timer->interval(), 60 * 60000);
    QCOMPARE(f.s.profile.values["PARAMETER/SAVEINTERVAL"], std::string("60"));

    // Through the options table's row and AfterChange.
    auto* view = dynamic_cast<GridMain*>(frame.currentGridView());
    QVERIFY(view);
    // A false result means the cell accepted the value.
    QVERIFY(!view->StoreCell(3, 2, "7"));
    frame.AfterChange();
    QCOMPARE(frame.autoSaveMinutes(), 7);
    QCOMPARE(timer->interval(), 7 * 60000);
  }

  void reminderAsksOnlyWhenModified() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const std::string path = Path(dir, "reminder.zlt");
    Frame f;
    SplitFrame& frame = f.Open();
    int asked = 0;
    // Counts its calls, so the test can tell whether a file name was asked for. With another
    // suffix it acts like a cancelled dialog, and the later checks for a saved file would fail.
    frame.askSaveFile = [&](const QString&, const QString& suffix) -> std::optional<std::string> {
      ++asked;
      if (suffix != QStringLiteral("zlt")) return std::nullopt;
      return path;
    };

    // With nothing modified the reminder returns without a question, so no answer has to be
    // queued.
    frame.SaveReminder();
    QVERIFY(f.s.prompter.questions.empty());

    f.s.AddClub("TV Nord");
    f.s.doc.SetModified();
    // The answer has to be in place before the call, because the question is asked and answered
    // inside it.
    f.s.prompter.answers = {Answer::No};
    frame.SaveReminder();
    QCOMPARE(f.s.prompter.questions.size(), std::size_t{1});
    // A tournament that has no file yet is called "Untitled" in the question.
    QCOMPARE(f.s.prompter.questions[0], std::string("Save changes to Untitled?"));
    // No declines this one reminder: the changes stay marked as unsaved, and no file name is asked
    // for.
    QVERIFY(f.s.doc.modified);
    QCOMPARE(asked, 0);

    // For the reminder, Cancel has the same effect as No.
    f.s.prompter.answers = {Answer::Cancel};
    frame.SaveReminder();
    QVERIFY(f.s.doc.modified);
    QCOMPARE(asked, 0);

    // Yes on a tournament without a file asks for one and saves.
    f.s.prompter.answers = {Answer::Yes};
    frame.SaveReminder();
    QCOMPARE(asked, 1);
    QVERIFY(!f.s.doc.modified);
    // Saving stores the path in the document, which is why the next save needs no dialog.
    QCOMPARE(f.s.doc.path, path);
    QVERIFY(QFileInfo::exists(QFile::decodeName(path.c_str())));

    // Modified again: Yes saves to the same file without asking for a name; the question now
    // names the file.
    f.s.doc.SetModified();
    f.s.prompter.answers = {Answer::Yes};
    frame.SaveReminder();
    QCOMPARE(f.s.prompter.questions.back(), std::string("Save changes to reminder.zlt?"));
    // Still 1: the second save went to the known file. The question shows the file's name without
    // its folder.
    QCOMPARE(asked, 1);
    QVERIFY(!f.s.doc.modified);
  }

  void cancelledFileDialogKeepsTheTournamentModified() {
    Frame f;
    SplitFrame& frame = f.Open();
    // Returning no value is how the callback reports that the user cancelled.
    frame.askSaveFile = [](const QString&, const QString&) { return std::nullopt; };
    f.s.doc.SetModified();
    f.s.prompter.answers = {Answer::Yes};
    frame.SaveReminder();
    QVERIFY(f.s.doc.modified);
    // Cancelling is the user's choice and not an error, so no message appears.
    QVERIFY(f.s.prompter.messages.empty());
  }
};

// Checks saving, opening, the recent list, damaged and dropped files and the change of sport,
// above all what happens to the current tournament when a step is cancelled or fails.
class SplitFrameFileTest : public QObject {
  Q_OBJECT

 private slots:
  void saveNewOpenRoundTrip() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const std::string path = Path(dir, "cup.zlt");
    Frame f;
    SplitFrame& frame = f.Open();
    frame.askSaveFile = [&](const QString&, const QString&) -> std::optional<std::string> {
      // Both callbacks return this path, so what Save As writes is what Open reads.
      return path;
    };
    frame.askOpenFile = [&]() -> std::optional<std::string> { return path; };

    frame.RunCommand(Cmd::NewDiscipline);  // New discipline
    f.s.doc.name = "Stadtpokal";
    f.s.AddClub("TV Nord");
    f.s.AddClub("SC Süd");
    f.s.doc.SetModified();
    // The lines above change the document behind the window's back. This call brings the window up
    // to date, as it does after an edit.
    frame.AfterChange();
    QVERIFY(frame.IsCommandEnabled(Cmd::FileSave));

    frame.RunCommand(Cmd::FileSaveAs);  // Save As
    QVERIFY(!f.s.doc.modified);
    QCOMPARE(f.s.doc.path, path);
    // The list holds absolute paths, so the expected value is made absolute too.
    const QString absolute = QFileInfo(dir.filePath(QStringLiteral("cup.zlt"))).absoluteFilePath();
    QCOMPARE(frame.recentFiles(), QStringList{absolute});
    QCOMPARE(Q(f.s.profile.values["RECENT FILE LIST/FILE1"]), absolute);
    QVERIFY(frame.IsCommandEnabled(Cmd::RecentFile));
    QAction* recent = frame.findChild<QAction*>(QStringLiteral("recentFile1"));
    QVERIFY(recent);
    // The number before the path is the access key of the entry.
    QCOMPARE(recent->text(), QStringLiteral("&1 ") + absolute);

    frame.RunCommand(Cmd::FileNew);  // New
    QVERIFY(f.s.doc.name.empty());
    QCOMPARE(f.s.doc.VereinListe.count(), 0);
    QVERIFY(f.s.doc.path.empty());
    NavigationTree& m = frame.tree()->model();
    // Without a tournament name the root node shows the name of the sport.
    QCOMPARE(f.NodeText(m.rootItem()), QStringLiteral("Badminton"));
    QVERIFY(f.ChildTexts(m.clubsItem).isEmpty());
    // New asked nothing, because the document had just been saved.
    QVERIFY(f.s.prompter.questions.empty());

    frame.RunCommand(Cmd::FileOpen);  // Open
    QCOMPARE(f.s.doc.name, std::string("Stadtpokal"));
    QVERIFY(!f.s.doc.modified);
    QCOMPARE(f.NodeText(m.rootItem()), QStringLiteral("Stadtpokal"));
    // The tree sorts the clubs by name: SC Süd comes first although TV Nord was added first.
    QCOMPARE(f.ChildTexts(m.clubsItem), (QStringList{"SC Süd", "TV Nord"}));
    QCOMPARE(f.ChildTexts(m.disciplinesItem), QStringList{"Discipline 1"});
    QVERIFY(f.s.prompter.messages.empty());

    // The recent file opens again after the save-changes question.
    frame.RunCommand(Cmd::FileNew);
    f.s.AddClub("Neu");
    f.s.doc.SetModified();
    f.s.prompter.answers = {Answer::Cancel};
    // Looked up again rather than kept, because the actions of the list can be replaced when the
    // list changes.
    recent = frame.findChild<QAction*>(QStringLiteral("recentFile1"));
    recent->trigger();
    QCOMPARE(f.s.prompter.questions.size(), std::size_t{1});
    QVERIFY(f.s.doc.name.empty());  // cancelled: the new tournament stays
    QVERIFY(f.s.doc.modified);
    // No discards the changes and goes on with opening, where Cancel stopped before anything was
    // touched.
    f.s.prompter.answers = {Answer::No};
    recent = frame.findChild<QAction*>(QStringLiteral("recentFile1"));
    recent->trigger();
    QCOMPARE(f.s.doc.name, std::string("Stadtpokal"));
    QVERIFY(!f.s.doc.modified);
  }

  void recentListKeepsFourNewestFirst() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    Frame f;
    // Put in before the window opens, so that the list starts with one older entry.
    f.s.profile.values["RECENT FILE LIST/FILE1"] = "/old/one.zlt";
    SplitFrame& frame = f.Open();
    QCOMPARE(frame.recentFiles(), QStringList{"/old/one.zlt"});
    QStringList saved;
    // Traced newest first: after a, b and c the list is c, b, a, one. Saving d pushes out one and
    // leaves d, c, b, a. Saving b again moves it to the front without a second entry: b, d, c, a.
    for (const char* name : {"a.zlt", "b.zlt", "c.zlt", "d.zlt", "b.zlt"}) {
      const std::string path = Path(dir, name);
      // Copies the path, because the window keeps the callback after this pass of the loop and its
      // local string have ended.
      frame.askSaveFile = [path](const QString&, const QString&) { return path; };
      QVERIFY(frame.SaveAs());
    }
    auto abs = [&](const char* n) {
      return QFileInfo(dir.filePath(QString::fromLatin1(n))).absoluteFilePath();
    };
    QCOMPARE(frame.recentFiles(),
             (QStringList{abs("b.zlt"), abs("d.zlt"), abs("c.zlt"), abs("a.zlt")}));
    QCOMPARE(Q(f.s.profile.values["RECENT FILE LIST/FILE4"]), abs("a.zlt"));

    // A new window reads the list back.
    f.frame.reset();
    // The first window is gone by now, so this list can only come from the profile.
    SplitFrame& again = f.Open();
    QCOMPARE(again.recentFiles().size(), 4);
    QCOMPARE(again.recentFiles().first(), abs("b.zlt"));
  }

  void damagedFileLeavesTheTournament() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const std::string good = Path(dir, "good.zlt");
    const std::string bad = Path(dir, "bad.zlt");
    Frame f;
    f.s.doc.name = "Kreisliga";
    f.s.AddClub("TV Nord");
    f.AddStartable("Singles", 3);
    // A false result means success. Saving also gives the document its path, which the checks
    // further down expect to find unchanged.
    QVERIFY(!SaveDocument(f.s.doc, good));
    {
      QFile in(QFile::decodeName(good.c_str()));
      QVERIFY(in.open(QIODevice::ReadOnly));
      const QByteArray bytes = in.readAll();
      QFile out(QFile::decodeName(bad.c_str()));
      QVERIFY(out.open(QIODevice::WriteOnly));
      // Keeps the first half of a valid file, so the start reads well and the damage shows only
      // later. The block closes both files before the window opens the copy.
      out.write(bytes.left(bytes.size() / 2));
    }
    SplitFrame& frame = f.Open();
    // Taken before the failed attempt, to compare the list and the tree with afterwards.
    const QStringList recentBefore = frame.recentFiles();
    NavigationTree& m = frame.tree()->model();
    const QStringList clubsBefore = f.ChildTexts(m.clubsItem);

    frame.askOpenFile = [&]() -> std::optional<std::string> { return bad; };
    frame.RunCommand(Cmd::FileOpen);
    QCOMPARE(f.s.prompter.messages.size(), std::size_t{1});
    QVERIFY(!f.s.prompter.messages[0].empty());
    // A failed load must leave the whole tournament as it was: name, clubs, disciplines, path and
    // tree. A loader that filled the current document while reading would fail here.
    QCOMPARE(f.s.doc.name, std::string("Kreisliga"));
    // Two clubs: TV Nord, and one that came with the startable discipline.
    QCOMPARE(f.s.doc.VereinListe.count(), 2);
    QCOMPARE(f.s.doc.DisziListe.count(), 1);
    QCOMPARE(f.s.doc.path, good);
    QCOMPARE(f.NodeText(m.rootItem()), QStringLiteral("Kreisliga"));
    QCOMPARE(f.ChildTexts(m.clubsItem), clubsBefore);
    // A file that could not be opened does not enter the recent list.
    QCOMPARE(frame.recentFiles(), recentBefore);

    // A missing file likewise.
    frame.askOpenFile = [&]() -> std::optional<std::string> { return Path(dir, "none.zlt"); };
    frame.RunCommand(Cmd::FileOpen);
    QCOMPARE(f.s.prompter.messages.size(), std::size_t{2});
    QCOMPARE(f.s.doc.name, std::string("Kreisliga"));
  }

  void droppedFileIsOpened() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const std::string path = Path(dir, "dropped.zlt");
    {
      // A session of its own writes the file, so the name can reach the window's document only
      // through the drop.
      Session writer;
      writer.doc.name = "Abgelegt";
      QVERIFY(!SaveDocument(writer.doc, path));
    }
    Frame f;
    SplitFrame& frame = f.Open();
    QVERIFY(frame.acceptDrops());
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(QFile::decodeName(path.c_str()))});
    // The application passes drops on only during a real drag, so the window gets them
    // straight.
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    // Cleared first, so that acceptance can only come from the window's own handler.
    enter.setAccepted(false);
    // The handler is protected in the widget classes but public in QObject. The call is virtual,
    // so it still reaches the window's own version.
    static_cast<QObject&>(frame).event(&enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    static_cast<QObject&>(frame).event(&drop);
    QCOMPARE(f.s.prompter.messages, std::vector<std::string>{});
    QCOMPARE(f.s.doc.name, std::string("Abgelegt"));
    QCOMPARE(f.NodeText(frame.tree()->model().rootItem()), QStringLiteral("Abgelegt"));
  }

  void sportChange() {
    Frame f;
    f.s.AddClub("TV Nord");
    SplitFrame& frame = f.Open();

    // The current sport: nothing at all.
    f.s.doc.SetModified();
    // The document is marked modified, so a question would appear if choosing the current sport
    // did anything.
    frame.RunCommand(Cmd::SportBadminton);
    QVERIFY(f.s.prompter.questions.empty());
    QVERIFY(f.s.prompter.messages.empty());
    QCOMPARE(f.s.doc.VereinListe.count(), 1);

    // Modified: the question; Cancel keeps everything.
    f.s.prompter.answers = {Answer::Cancel};
    frame.RunCommand(Cmd::SportTennis);
    QCOMPARE(f.s.prompter.questions.size(), std::size_t{1});
    // The question comes before the change, and Cancel leaves sport and data untouched.
    QCOMPARE(f.s.app.sportIndex(), 0);
    QCOMPARE(f.s.doc.VereinListe.count(), 1);
    QVERIFY(f.s.doc.modified);
    QVERIFY(f.s.prompter.messages.empty());

    // No: an empty tennis tournament.
    f.s.prompter.answers = {Answer::No};
    frame.RunCommand(Cmd::SportTennis);
    QCOMPARE(f.s.prompter.questions.size(), std::size_t{2});
    QCOMPARE(f.s.app.sportIndex(), 5);
    // Comparing the whole list also shows that the cancelled attempt left no message.
    QCOMPARE(f.s.prompter.messages, std::vector<std::string>{"Changed to Tennis"});
    QCOMPARE(f.s.doc.VereinListe.count(), 0);
    // The new tournament is empty and counts as unmodified, so the next change of sport asks
    // nothing.
    QVERIFY(!f.s.doc.modified);
    // The sport is stored under a name in capitals, not by its index.
    QCOMPARE(f.s.profile.values["PARAMETER/ZELTA"], std::string("TENNIS"));
    QCOMPARE(f.NodeText(frame.tree()->model().rootItem()), QStringLiteral("Tennis"));
    QVERIFY(frame.IsCommandChecked(Cmd::SportTennis));
    QVERIFY(!frame.IsCommandChecked(Cmd::SportBadminton));
    QMenu* sports = SportMenu(f.MenuAt(6));
    emit f.MenuAt(6)->aboutToShow();
    for (QAction* a : sports->actions())
      QCOMPARE(a->isChecked(), a->data().toInt() == Cmd::SportTennis);

    // Unmodified: no question, just the message.
    frame.RunCommand(Cmd::SportTableTennis);
    // Still two questions, both from the earlier attempts.
    QCOMPARE(f.s.prompter.questions.size(), std::size_t{2});
    QCOMPARE(f.s.prompter.messages.back(), std::string("Changed to Tabletennis"));
    QCOMPARE(f.s.app.sportIndex(), 6);
  }
};

// Tests that need started disciplines and a window on screen: editing results in a round, and a
// picture of a draw.
class SplitFrameScreenshotTest : public QObject {
  Q_OBJECT

 private slots:
  // Edit on a finished match of a Swiss round: the one set of a match opens in place, a
  // match of several sets opens the result dialog, whose result the round takes.
  void editInTheRoundView() {
    // One set to win covers editing in the cell, two cover the dialog.
    for (int setsToWin : {1, 2}) {
      Frame f;
      f.s.app.SetCourtNumbering(0);
      Diszi* d = f.AddStartable("Swiss", 4, kSwiss);
      d->groupsOrRounds = 3;
      d->SetSetsToWin(setsToWin);
      d->SetPointsPerSet(15);
      DisziInfo info;
      // The preparation has to succeed before the draw is made, and both report success with a
      // false result. Only after the draw is there a plan to take matches from.
      QVERIFY(!PrepareStart(f.s.doc, *d, &info));
      QVERIFY(!StartDraw(f.s.doc, *d));
      auto* plan = dynamic_cast<PlanSchweiz*>(d->plan.get());
      Spiel* m = plan->SwissRound(0)->match(0);
      // The home side wins each set 15:3, so the match is finished after exactly as many sets as
      // are needed to win.
      for (int set = 0; set < setsToWin; ++set)
        QVERIFY(!EnterSet(f.s.doc, *m, set, "15:3"));
      QCOMPARE(m->state, static_cast<int>(kMatchFinished));

      SplitFrame& frame = f.Open();
      int dialogs = 0;
      // Stands in for the result dialog. It hands a new result to `commit`, whose false result
      // means accepted, and returns true only then. For another match it declines, which shows if
      // the wrong row was edited.
      frame.askResult = [&](const Spiel& match, const auto& commit) {
        ++dialogs;
        if (&match != m) return false;
        // The guest wins by two sets to one: 3:15, 15:13, 3:15. The two unused sets stay at zero.
        // The winner changes from home to guest, so the check below cannot pass on the old result.
        const int guestWins[5][2] = {{3, 15}, {15, 13}, {3, 15}, {}, {}};
        return !commit(guestWins);
      };
      frame.show();
      QVERIFY(QTest::qWaitForWindowExposed(&frame));
      frame.ReplaceRightPane(ViewKind::Round, {d, 0, {}});
      QVERIFY(frame.table());
      // Edit acts on the active pane, so the table has to be active before the command runs.
      frame.ActivatePane(1);
      // Row 1 holds the first match of the round; the column is that of its first set.
      frame.table()->setCurrentIndex(frame.table()->model()->index(1, GridSchweiz::kFirstSetCol));
      QVERIFY(frame.IsCommandEnabled(Cmd::ItemEdit));
      frame.RunCommand(Cmd::ItemEdit);
      QCoreApplication::processEvents();
      if (setsToWin == 1) {
        QCOMPARE(dialogs, 0);
        // The open editor shows that the single set is edited in place.
        QWidget* editor = frame.table()->findChild<QWidget*>(QStringLiteral("cellEditor"));
        QVERIFY(editor);
      } else {
        QCOMPARE(dialogs, 1);
        QCOMPARE(m->Winner(d->sport()), m->guest);
        // The third set is two columns after the first. The old result had only two sets, so this
        // text shows that the table took over the new one.
        QCOMPARE(frame.table()->model()->index(1, GridSchweiz::kFirstSetCol + 2).data(),
                 QVariant(QStringLiteral("3:15")));
      }
    }
  }

  void drawOfAStartedElimination() {
    Frame f;
    f.s.doc.name = "Stadtmeisterschaft";
    Diszi* d = f.AddStartable("Herreneinzel", 6);
    DisziInfo info;
    QVERIFY(!PrepareStart(f.s.doc, *d, &info));
    QVERIFY(!StartDraw(f.s.doc, *d));
    QCOMPARE(d->status, static_cast<int>(kRunning));
    SplitFrame& frame = f.Open();
    frame.resize(1000, 700);
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));

    NavigationTree& m = frame.tree()->model();
    TreeNode* node = m.FindChild(m.matchesItem, TreeActionKind::Spiel, d);
    QVERIFY(node);
    // Checked before the first child is taken, because front() on an empty list is undefined.
    QVERIFY(!node->children.empty());
    TreeNode* draw = node->children.front().get();
    QCOMPARE(f.NodeText(draw), QStringLiteral("Draw"));
    frame.tree()->SelectNode(draw);
    // Selecting the node must bring up the view for elimination draws, not just some table.
    QVERIFY(dynamic_cast<GridKo*>(frame.currentGridView()));
    QVERIFY(frame.table());
    QVERIFY(frame.table()->model()->rowCount() > 1);
    QCOMPARE(frame.windowTitle(), QStringLiteral(" Z E L T A"));
    // Lets pending layout and paint events run before the picture is taken.
    QCoreApplication::processEvents();

    const QImage image = frame.grab().toImage();
    QVERIFY(!image.isNull());
    QVERIFY(image.width() > 0 && image.height() > 0);
    const QString folder = ArtifactDir();
    QVERIFY(QDir().mkpath(folder));
    const QString file = QDir(folder).filePath(QStringLiteral("split_frame_draw.png"));
    // A picture from an earlier run would otherwise satisfy the size check even if nothing were
    // written.
    QFile::remove(file);
    QVERIFY(image.save(file, "PNG"));
    QVERIFY(QFileInfo(file).size() > 0);
    // Reads the file back, so the checks below look at what was stored and not at the image in
    // memory.
    const QImage back(file);
    QCOMPARE(back.size(), image.size());
    // More than one colour: something was drawn.
    const QRgb first = back.pixel(0, 0);
    bool varied = false;
    // Samples every seventh pixel in both directions and stops at the first one that differs from
    // the corner. A single differing sample is enough.
    for (int y = 0; y < back.height() && !varied; y += 7)
      for (int x = 0; x < back.width() && !varied; x += 7)
        varied = back.pixel(x, y) != first;
    QVERIFY(varied);
  }
};

// One registration object for each test class above; a new class needs its own here.
static Registered<SplitFrameMenuTest> registeredMenu;
static Registered<SplitFrameCommandTest> registeredCommand;
static Registered<SplitFrameReminderTest> registeredReminder;
static Registered<SplitFrameFileTest> registeredFile;
static Registered<SplitFrameScreenshotTest> registeredScreenshot;

}  // namespace zelta::guitest

#include "split_frame_test.moc"
