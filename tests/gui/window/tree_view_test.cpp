/*
 * Drives a TreeView over a small in-memory tournament and checks that widget items, the
 * NavigationTree model and the callbacks to the main window stay in step. Each test makes its own
 * fixture, fills the session's document and calls BuildTree before it looks up any node. Input
 * then goes in as a current-item change, a key or mouse event, or a command. The fixture's
 * callbacks append to vectors, so the tests can compare both what was requested and in which
 * order. Changes made directly to the document after BuildTree are followed by Sync before their
 * nodes are looked up.
 */
#include <QTest>
#include <functional>
#include <string>
#include <vector>

#include "gui_test_support.h"
#include "model/records.h"
#include "window/tree_view.h"

namespace zelta::guitest {

namespace {

// Every item has the text and the children of its node, in order.
void CompareWithModel(const TreeView& view, const TreeNode& node, const QTreeWidgetItem* item) {
  // A failed check returns only from this call, not from the test that called it. Here that return
  // also keeps a null item from being dereferenced below.
  QVERIFY(item);
  QCOMPARE(item->text(0), QString::fromStdString(node.text));
  // Compares addresses, so an item tied to a different node with equal text still fails.
  QCOMPARE(view.NodeOf(item), &node);
  // Must come before the loop: with equal counts, the same index is valid for both the item's
  // children and the node's.
  QCOMPARE(item->childCount(), static_cast<int>(node.children.size()));
  QCOMPARE(item->isExpanded(), node.expanded);
  for (int i = 0; i < item->childCount(); ++i)
    CompareWithModel(view, *node.children[static_cast<std::size_t>(i)], item->child(i));
}

struct Shown {
  ViewKind kind;
  ViewTarget target;
};

// A tree over a small tournament that records what it asks the main window to do.
struct TreeFixture {
  // The session is declared before the view, so its document exists when the view is constructed
  // and outlives it. The callbacks capture this, so a fixture must stay where it was built.
  TreeFixture() : view(s.doc) {
    view.onShowView = [this](ViewKind kind, const ViewTarget& target) {
      shown.push_back({kind, target});
      calls.push_back("show");
    };
    view.onActivateGrid = [this] { calls.push_back("grid"); };
    view.onSaveDocument = [this] { calls.push_back("save"); };
    // Stands in for the confirmation dialog and agrees at once. It keeps the second field of the
    // first row, which the start test expects to be the discipline's name, so the rows must not be
    // empty.
    view.confirmStart = [this](const DisziInfo& info) {
      confirmed.push_back(info.rows.front().second);
      return true;
    };
  }

  Diszi* AddStartable(const std::string& name, int n) { return s.AddStartable(name, n); }

  QTreeWidgetItem* Item(TreeNode* node) const { return view.ItemOf(node); }

  Session s;
  TreeView view;
  std::vector<Shown> shown;
  std::vector<std::string> calls;
  std::vector<std::string> confirmed;
};

}  // namespace

// Qt Test runs the private slots as test functions. As the class is declared in a .cpp file with
// Q_OBJECT, the moc output has to be included at the end.
class TreeViewTest : public QObject {
  Q_OBJECT

 private slots:
  void itemsMirrorTheModel() {
    TreeFixture f;
    f.s.AddClub("Alpha");
    f.AddStartable("Singles", 4);
    f.view.BuildTree();
    QCOMPARE(f.view.objectName(), QStringLiteral("navigationTree"));
    QCOMPARE(f.view.topLevelItemCount(), 1);
    CompareWithModel(f.view, *f.view.model().rootItem(), f.view.topLevelItem(0));
    QCOMPARE(f.view.currentItem(), f.view.topLevelItem(0));
    // Building the tree selects the top node and requests its view exactly once. Tests that count
    // later requests therefore clear the record first.
    QCOMPARE(f.shown.size(), std::size_t{1});
    QCOMPARE(f.shown[0].kind, ViewKind::Options);

    // The same after a start and a language switch.
    Diszi* d = f.s.doc.DisziListe[0];
    // Selects in the model rather than the widget; the Sync that follows comes before the command
    // that acts on the selection.
    f.view.model().Select(
        f.view.model().FindChild(f.view.model().disciplinesItem, TreeActionKind::Diszi, d));
    f.view.Sync();
    f.view.RunCommand(Cmd::ItemStart);
    f.s.app.SetLanguage(1);
    f.view.RelabelTree();
    CompareWithModel(f.view, *f.view.model().rootItem(), f.view.topLevelItem(0));
    QCOMPARE(f.Item(f.view.model().matchesItem)->text(0), QStringLiteral("Spielplan"));
  }

  void selectionChangeShowsTheNodesView() {
    TreeFixture f;
    Verein* club = f.s.AddClub("Alpha");
    Diszi* d = f.s.AddDiszi("Singles");
    f.view.BuildTree();
    NavigationTree& m = f.view.model();
    // Drops the request made by BuildTree, so the three selections below land at indices 0, 1 and
    // 2.
    f.shown.clear();

    f.view.setCurrentItem(f.Item(m.FindChild(m.disciplinesItem, TreeActionKind::Diszi, d)));
    f.view.setCurrentItem(f.Item(m.FindChild(m.clubsItem, TreeActionKind::Verein, club)));
    f.view.setCurrentItem(f.Item(m.entriesItem));
    QCOMPARE(f.shown.size(), std::size_t{3});
    QCOMPARE(f.shown[0].kind, ViewKind::DisciplineSettings);
    QCOMPARE(f.shown[0].target.discipline, d);
    QCOMPARE(f.shown[1].kind, ViewKind::Club);
    QCOMPARE(f.shown[1].target.object.club(), club);
    QCOMPARE(f.shown[2].kind, ViewKind::Empty);
    // The selection was made on the widget, so this shows that it reached the model too.
    QCOMPARE(m.selected(), m.entriesItem);

    // Sync with nothing changed for the selection shows nothing anew; ShowSelection always does.
    f.view.Sync();
    QCOMPARE(f.shown.size(), std::size_t{3});
    f.view.ShowSelection();
    QCOMPARE(f.shown.size(), std::size_t{4});
  }

  void enterTogglesTabActivatesTheTableDoubleClickDoesNothing() {
    TreeFixture f;
    f.s.AddClub("Alpha");
    f.view.BuildTree();
    f.view.show();
    // Key and mouse events and the item's rectangle need a window that is really on screen.
    QVERIFY(QTest::qWaitForWindowExposed(&f.view));
    NavigationTree& m = f.view.model();
    QTreeWidgetItem* root = f.view.topLevelItem(0);
    QTreeWidgetItem* clubs = f.Item(m.clubsItem);

    // Enter on the top node does nothing.
    QTest::keyClick(&f.view, Qt::Key_Return);
    QVERIFY(root->isExpanded());

    f.view.setCurrentItem(clubs);
    // The clubs item starts collapsed: Return expands it, then the keypad's Enter collapses it
    // again. Widget and model flag are both checked after each key, since either could change
    // without the other.
    QTest::keyClick(&f.view, Qt::Key_Return);
    QVERIFY(clubs->isExpanded());
    QVERIFY(m.clubsItem->expanded);
    QTest::keyClick(&f.view, Qt::Key_Enter);
    QVERIFY(!clubs->isExpanded());
    QVERIFY(!m.clubsItem->expanded);

    f.calls.clear();
    QTest::keyClick(&f.view, Qt::Key_Tab);
    // The record was cleared after the selection, so exact equality also proves that Tab requested
    // no view.
    QCOMPARE(f.calls, std::vector<std::string>{"grid"});
    QCOMPARE(f.view.currentItem(), clubs);

    // The rectangle is in viewport coordinates, which is why the clicks go to the viewport and not
    // to the tree itself.
    const QPoint at = f.view.visualItemRect(clubs).center();
    // A real double click begins with a click on the same item.
    QTest::mouseClick(f.view.viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(f.view.viewport(), Qt::LeftButton, {}, at);
    // A QTreeWidget expands an item with children on a double click by default; this tree must
    // leave it collapsed.
    QVERIFY(!clubs->isExpanded());
    QCOMPARE(f.view.currentItem(), clubs);
  }

  void startThroughTheCommandAsksAndSelectsTheNewNode() {
    TreeFixture f;
    Diszi* d = f.AddStartable("Singles", 4);
    f.view.BuildTree();
    NavigationTree& m = f.view.model();
    f.view.setCurrentItem(f.Item(m.FindChild(m.entriesItem, TreeActionKind::Meldung, d)));
    QVERIFY(f.view.CanCommand(Cmd::ItemStart));
    QVERIFY(!f.view.CanCommand(Cmd::ItemEdit));

    f.calls.clear();
    // The command id is passed through GermanCommandId here, although the fixture's language was
    // not switched; it must still start the discipline.
    f.view.RunCommand(GermanCommandId(Cmd::ItemStart));
    QCOMPARE(f.confirmed, std::vector<std::string>{"Singles"});
    QCOMPARE(d->status, kRunning);
    TreeNode* node = m.FindChild(m.matchesItem, TreeActionKind::Spiel, d);
    QVERIFY(node);
    QCOMPARE(f.view.currentItem(), f.Item(node));
    QVERIFY(f.Item(m.matchesItem)->isExpanded());
    QCOMPARE(f.shown.back().kind, ViewKind::Matches);
    QCOMPARE(f.shown.back().target.discipline, d);
    // One start gives exactly one view request, followed by one save. A second request or the
    // reverse order would fail.
    QCOMPARE(f.calls, (std::vector<std::string>{"show", "save"}));
    // The selection has moved to the node of the running discipline, which cannot be started
    // again.
    QVERIFY(!f.view.CanCommand(Cmd::ItemStart));

    // Without a confirmation dialog nothing can be started.
    Diszi* other = f.AddStartable("Doubles", 2);
    // The new discipline exists only in the document until Sync gives it a node that FindChild can
    // return.
    f.view.Sync();
    f.view.setCurrentItem(f.Item(m.FindChild(m.disciplinesItem, TreeActionKind::Diszi, other)));
    f.view.confirmStart = nullptr;
    QVERIFY(!f.view.CanCommand(Cmd::ItemStart));
    // Runs the command even though CanCommand refused it, to show that RunCommand itself leaves
    // the status alone.
    f.view.RunCommand(Cmd::ItemStart);
    QCOMPARE(other->status, kBoarding);
  }

  void newDisciplineShowsItsSettingsThenActivatesTheTable() {
    TreeFixture f;
    f.view.BuildTree();
    NavigationTree& m = f.view.model();
    f.view.setCurrentItem(f.Item(m.disciplinesItem));
    QVERIFY(f.view.CanCommand(Cmd::ItemNew));
    f.calls.clear();
    f.view.RunCommand(Cmd::ItemNew);
    QCOMPARE(f.s.doc.DisziListe.count(), 1);
    // The settings must be requested before the table is activated. No "save" entry may appear,
    // unlike after a start.
    QCOMPARE(f.calls, (std::vector<std::string>{"show", "grid"}));
    QCOMPARE(f.shown.back().kind, ViewKind::DisciplineSettings);
    QCOMPARE(f.view.currentItem()->text(0), QStringLiteral("Discipline 1"));
    QVERIFY(f.Item(m.disciplinesItem)->isExpanded());
  }

  void syncKeepsSelectionAndExpansionOfTheWidget() {
    TreeFixture f;
    Verein* beta = f.s.AddClub("Beta");
    f.view.BuildTree();
    NavigationTree& m = f.view.model();
    f.Item(m.playersItem)->setExpanded(true);
    // Beta is the only club at this point. Adding Alpha then raises the child count from 1 to 2
    // while Beta is selected.
    f.view.setCurrentItem(f.Item(m.FindChild(m.playersItem, TreeActionKind::Spieler, beta)));
    f.s.AddClub("Alpha");
    f.view.Sync();
    QCOMPARE(f.Item(m.playersItem)->childCount(), 2);
    QVERIFY(f.Item(m.playersItem)->isExpanded());
    QCOMPARE(f.view.currentItem()->text(0), QStringLiteral("Beta"));
    // A club also has a node under clubsItem, so the parent is checked as well as the text.
    QCOMPARE(f.view.currentItem()->parent(), f.Item(m.playersItem));

    // A discipline made by the menu: after the Sync the menu command selects its node.
    Diszi* d = f.s.AddDiszi("Singles");
    f.view.Sync();
    // Cleared after the Sync, so the single request counted below can come only from SelectNode,
    // which also has to expand the parent.
    f.shown.clear();
    f.view.SelectNode(m.FindChild(m.disciplinesItem, TreeActionKind::Diszi, d));
    QVERIFY(f.Item(m.disciplinesItem)->isExpanded());
    QCOMPARE(f.view.currentItem()->text(0), QStringLiteral("Singles"));
    QCOMPARE(f.shown.size(), std::size_t{1});
    QCOMPARE(f.shown[0].kind, ViewKind::DisciplineSettings);
  }
};

// Constructing this static object is the only use of the test class here; no main is defined
// alongside it.
static Registered<TreeViewTest> registered;

}  // namespace zelta::guitest

#include "tree_view_test.moc"
