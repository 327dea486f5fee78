/*
 * Draws the model's navigation tree as widget items and carries user input back to it. The model
 * holds the nodes, their expansion and the selection; Render throws the items away and makes them
 * again after a rebuild, a selection by code or a command. Announce then compares the selection
 * with what was last shown and calls onShowView if needed. In the other direction, item signals
 * write expansion and selection into the model. Requests the model raises while a command runs
 * wait as flags until Finish has drawn the outcome.
 */
#include "window/tree_view.h"

#include <QEvent>
#include <QFile>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>

#include "app/command_table.h"
#include "model/document.h"
#include "model/turnier_app.h"

namespace zelta {

namespace {

bool SameView(const TreeViewChoice& a, const TreeViewChoice& b) {
  return a.kind == b.kind && a.target.discipline == b.target.discipline &&
         a.target.index == b.target.index && a.target.object == b.target.object;
}

// Language 1 reads from the de folder and any other from en: language 0 with picture 3 gives
// :/pictures/tree/en/3.svg.
QString PicturePath(int language, int picture) {
  return QStringLiteral(":/pictures/tree/%1/%2.svg")
      .arg(language == 1 ? QStringLiteral("de") : QStringLiteral("en"))
      .arg(picture);
}

}  // namespace

TreeView::TreeView(Document& doc, QWidget* parent) : QTreeWidget(parent), model_(doc) {
  setObjectName(QStringLiteral("navigationTree"));
  setHeaderHidden(true);
  setColumnCount(1);
  setRootIsDecorated(true);
  setExpandsOnDoubleClick(false);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);

  // Both requests are only noted here, because the items still show the old tree at that moment;
  // Finish carries them out after Render.
  model_.activateGrid = [this] { pendingActivate_ = true; };
  model_.saveAfterStart = [this] { pendingSave_ = true; };
  // Looks up the view's own confirmStart at each call, so it may be set after construction; while
  // it is empty the answer is false.
  model_.confirmStart = [this](const DisziInfo& info) {
    return confirmStart && confirmStart(info);
  };

  // Expansion is kept in the node because the items do not outlive the next Render.
  connect(this, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* item) {
    if (TreeNode* node = NodeOf(item)) node->expanded = true;
  });
  connect(this, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem* item) {
    if (TreeNode* node = NodeOf(item)) node->expanded = false;
  });
  connect(this, &QTreeWidget::currentItemChanged, this,
          [this](QTreeWidgetItem* current, QTreeWidgetItem*) { CurrentChanged(current); });
}

QTreeWidgetItem* TreeView::ItemOf(const TreeNode* node) const {
  const auto it = items_.find(node);
  return it == items_.end() ? nullptr : it->second;
}

// The item carries its node's address as an integer. That address is good only while the model
// keeps the node, so Render must follow any model change that replaces nodes.
TreeNode* TreeView::NodeOf(const QTreeWidgetItem* item) const {
  if (!item) return nullptr;
  return reinterpret_cast<TreeNode*>(item->data(0, Qt::UserRole).value<quintptr>());
}

QIcon TreeView::IconOf(const TreeNode& node) {
  const int language = model_.doc().app.languageIndex() == 1 ? 1 : 0;
  if (!iconsLoaded_[language]) {
    // Pictures come in pairs: the normal one and the one shown while selected. A picture
    // that is not among the resources is simply left out.
    for (int pair = 0; pair < 7; ++pair) {
      QIcon icon;
      const QString normal = PicturePath(language, 2 * pair);
      const QString selected = PicturePath(language, 2 * pair + 1);
      if (QFile::exists(normal)) icon.addFile(normal, {}, QIcon::Normal);
      if (QFile::exists(selected)) icon.addFile(selected, {}, QIcon::Selected);
      icons_[language][pair] = icon;
    }
    iconsLoaded_[language] = true;
  }
  // Pictures 4 and 5 both give pair 2; picture 14 gives pair 7, which is out of range and yields
  // an empty icon.
  const int pair = node.picture / 2;
  return pair >= 0 && pair < 7 ? icons_[language][pair] : QIcon();
}

QTreeWidgetItem* TreeView::RenderNode(const TreeNode& node, QTreeWidgetItem* parent) {
  auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(this);
  item->setText(0, QString::fromStdString(node.text));
  item->setIcon(0, IconOf(node));
  item->setData(0, Qt::UserRole, QVariant::fromValue(reinterpret_cast<quintptr>(&node)));
  items_[&node] = item;
  for (const auto& child : node.children)
    RenderNode(*child, item);
  return item;
}

void TreeView::Render() {
  // Clearing, expanding and selecting would otherwise emit the signals connected in the
  // constructor, and their handlers would write into the model while it is being drawn.
  const QSignalBlocker blocker(this);
  clear();
  items_.clear();
  const TreeNode* root = model_.rootItem();
  if (!root) return;
  RenderNode(*root, nullptr);
  // Expand parents before their children so that every item is expanded under a shown one.
  const std::function<void(const TreeNode&)> expand = [&](const TreeNode& node) {
    if (node.expanded) ItemOf(&node)->setExpanded(true);
    for (const auto& child : node.children)
      expand(*child);
  };
  expand(*root);
  if (QTreeWidgetItem* item = ItemOf(model_.selected())) {
    setCurrentItem(item);
    scrollToItem(item);
  }
}

// Remembers the node's key and view rather than its address, so a rebuilt node can still count as
// the one already shown. The first call gets through even with nothing selected, because
// announced_ is still false.
void TreeView::Announce(bool force) {
  const TreeNode* node = model_.selected();
  const NavigationTree::NodeKey key =
      node ? NavigationTree::KeyOf(*node) : NavigationTree::NodeKey{};
  const TreeViewChoice view = model_.ViewOf(node);
  if (!force && announced_ && key == shownKey_ && SameView(view, shownView_)) return;
  announced_ = true;
  shownKey_ = key;
  shownView_ = view;
  if (onShowView) onShowView(view.kind, view.target);
}

void TreeView::CurrentChanged(QTreeWidgetItem* current) {
  TreeNode* node = NodeOf(current);
  if (!node || node == model_.selected()) return;
  model_.Select(node);
  Announce(true);
}

void TreeView::BuildTree() {
  model_.BuildTree();
  Render();
  Announce(true);
}

void TreeView::RelabelTree() {
  model_.RelabelTree();
  Render();
}

void TreeView::Sync() {
  model_.Sync();
  Render();
  Announce(false);
}

void TreeView::ShowSelection() {
  Announce(true);
}

void TreeView::SelectNode(TreeNode* node) {
  if (!node) return;
  model_.ExpandAndSelect(node);
  // ExpandAndSelect changes the model alone. Render blocks the signals, so CurrentChanged does not
  // run and the new selection has to be announced here.
  Render();
  Announce(false);
}

bool TreeView::CanCommand(int commandId) const {
  // The id is mapped to its English form first, so the German id of Start is caught as well.
  if (EnglishCommandId(commandId) == Cmd::ItemStart && !confirmStart) return false;
  return model_.CanCommand(commandId);
}

void TreeView::RunCommand(int commandId) {
  if (!CanCommand(commandId)) return;
  pendingActivate_ = false;
  pendingSave_ = false;
  Finish(model_.RunCommand(commandId));
}

void TreeView::StartDiscipline(Diszi& d) {
  pendingActivate_ = false;
  pendingSave_ = false;
  Finish(model_.StartDiscipline(d));
}

// A result that tests false means the command went through, hence the negation: success forces the
// announcement, while a refusal announces only a real difference.
void TreeView::Finish(const Check& result) {
  Render();
  // A command that went through has changed what the selection shows (Delete shows the
  // selection again even when it stayed).
  Announce(!result);
  // Saving and moving to the table come after Announce, so the window already knows which view
  // belongs to the selection.
  if (pendingSave_ && onSaveDocument) onSaveDocument();
  if (pendingActivate_ && onActivateGrid) onActivateGrid();
  pendingActivate_ = false;
  pendingSave_ = false;
}

// Tab is caught here because QWidget::event uses it for focus changes before keyPressEvent is
// reached. It is consumed even when onActivateGrid is empty.
bool TreeView::event(QEvent* e) {
  // Tab would move the focus along the chain; here it goes to the table.
  if (e->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(e);
    if (key->key() == Qt::Key_Tab &&
        !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
      if (onActivateGrid) onActivateGrid();
      return true;
    }
  }
  return QTreeWidget::event(e);
}

void TreeView::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
    // Toggling emits itemExpanded or itemCollapsed, which records the new state in the node.
    QTreeWidgetItem* item = currentItem();
    // The tournament node stays open.
    if (item && item->parent()) item->setExpanded(!item->isExpanded());
    e->accept();
    return;
  }
  QTreeWidget::keyPressEvent(e);
}

void TreeView::mouseDoubleClickEvent(QMouseEvent* e) {
  // Nodes have nothing to edit, and a double click does not expand either.
  e->accept();
}

}  // namespace zelta
