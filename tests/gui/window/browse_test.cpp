// Browsing the whole tournament through the main window: every node of the tree shows its
// table (or the empty view) for a tournament with a started discipline of each system, in
// both languages, and the toolbar's grid commands work on each table.
#include <QTest>
#include <QTreeWidgetItemIterator>

#include "gui_test_support.h"
#include "systems/discipline_start.h"
#include "views/grid_view.h"
#include "window/sheet_table.h"
#include "window/split_frame.h"
#include "window/tree_view.h"

namespace zelta::guitest {

namespace {

// Two clubs, eight players, and one discipline of eight singles per system, all started.
void BuildAndStart(Session& s) {
  s.doc.name = "Cup";
  Verein* clubs[] = {s.AddClub("Nord"), s.AddClub("Süd")};
  std::vector<Spieler*> players;
  for (int i = 1; i <= 8; ++i)
    players.push_back(s.AddPlayer("Spieler " + std::to_string(i), clubs[i % 2]));
  struct System {
    const char* name;
    int system;
    int koMode;
    int groupsOrRounds;
  } systems[] = {{"Single", kElimination, 0, 1},   {"Double", kElimination, 1, 1},
                 {"Complete", kElimination, 2, 1}, {"Groups", kRoundRobin, 0, 2},
                 {"Pool", kPoule, 0, 1},           {"Swiss", kSwiss, 0, 3},
                 {"Rounds", kRoundSystem, 0, 3}};
  for (const System& sys : systems) {
    Diszi* d = s.AddDiszi(sys.name);
    d->system = sys.system;
    d->koMode = sys.koMode;
    d->groupsOrRounds = sys.groupsOrRounds;
    d->lastCourt = 20;
    for (Spieler* p : players) {
      auto* m = new Meldung(d);
      m->LinkPlayer(p);
      m->EntryName();
      d->entries.AddTail(m);
    }
    d->entries.Renumber();
    DisziInfo info;
    QVERIFY2(!PrepareStart(s.doc, *d, &info), sys.name);
    QVERIFY2(!StartDraw(s.doc, *d), sys.name);
  }
  s.doc.SetModified(false);
}

}  // namespace

class BrowseTest : public QObject {
  Q_OBJECT

 private slots:
  void everyNodeShowsItsTableInBothLanguages() {
    for (int language : {0, 1}) {
      Session s(0, language);
      BuildAndStart(s);
      s.prompter.answers.clear();
      SplitFrame frame(s.doc, s.prompter);
      frame.show();
      QVERIFY(QTest::qWaitForWindowExposed(&frame));
      TreeView* tree = frame.tree();
      tree->expandAll();
      int tables = 0;
      int nodes = 0;
      for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        ++nodes;
        tree->setCurrentItem(*it);
        QCoreApplication::processEvents();
        QVERIFY(frame.rightPane());
        if (GridView* view = frame.currentGridView()) {
          ++tables;
          QVERIFY(frame.table());
          QCOMPARE(frame.table()->model()->rowCount(), view->sheet().rowCount() + 1);
          // The grid commands answer on every table.
          for (int id : {Cmd::Enlarge, Cmd::Reduce, Cmd::ToggleRow0, Cmd::ToggleColumn0,
                         Cmd::ToggleColumn0 + 10}) {
            if (frame.IsCommandEnabled(id)) frame.RunCommand(id);
          }
          QVERIFY(!view->ExportText().empty() || view->sheet().rowCount() == 0);
        }
      }
      QVERIFY2(nodes > 40, qPrintable(QString::number(nodes)));
      QVERIFY(tables > 30);
      QVERIFY2(s.prompter.messages.empty(),
               s.prompter.messages.empty() ? "" : s.prompter.messages.front().c_str());
      QVERIFY(s.prompter.questions.empty());
      QVERIFY(!s.doc.modified);
    }
  }
};

static Registered<BrowseTest> registered;

}  // namespace zelta::guitest

#include "browse_test.moc"
