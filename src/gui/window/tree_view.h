// The navigation tree in the left pane: a tree widget that renders the core's NavigationTree,
// tells the main window what the right pane must show and answers New, Edit, Delete and Start
// while it is the active pane.
#pragma once

#include <QIcon>
#include <QTreeWidget>
#include <array>
#include <functional>
#include <unordered_map>

#include "views/navigation_tree.h"

namespace zelta {

class Document;

class TreeView : public QTreeWidget {
  Q_OBJECT

 public:
  explicit TreeView(Document& doc, QWidget* parent = nullptr);

  NavigationTree& model() { return model_; }

  // Every node anew from the tournament; the top node is selected and its view shown.
  void BuildTree();
  // The fixed texts and the pictures in the current language.
  void RelabelTree();
  // Rebuilds after a change made elsewhere, keeping the selection and the expanded nodes; the
  // view is shown again when the selection or what it shows has changed.
  void Sync();
  // Shows the selected node's view (onShowView), whether or not it changed.
  void ShowSelection();
  // Expands the node's parents and selects it (the Change commands of the menus, after a
  // Sync that added the record's node); the view is shown when the selection changed.
  void SelectNode(TreeNode* node);

  // What the right pane must show; called on every change of the selection.
  std::function<void(ViewKind, const ViewTarget&)> onShowView;
  // Tab, and the end of New discipline: the table becomes the active pane at its first row.
  std::function<void()> onActivateGrid;
  // The start's summary for the leader; without it Start is disabled.
  std::function<bool(const DisziInfo&)> confirmStart;
  // A discipline was started: the tournament is saved at once.
  std::function<void()> onSaveDocument;

  // Cmd::ItemNew, ItemEdit, ItemDelete and ItemStart, or their German ids.
  bool CanCommand(int commandId) const;
  void RunCommand(int commandId);
  // The menu's Start of a chosen discipline; on success its plan's node is selected.
  void StartDiscipline(Diszi& d);

  // The widget item of a node and the other way round; none when there is none.
  QTreeWidgetItem* ItemOf(const TreeNode* node) const;
  TreeNode* NodeOf(const QTreeWidgetItem* item) const;

 protected:
  bool event(QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;

 private:
  // The widget's items anew from the model, with its expansion and selection.
  void Render();
  QTreeWidgetItem* RenderNode(const TreeNode& node, QTreeWidgetItem* parent);
  QIcon IconOf(const TreeNode& node);
  // Tells the main window what to show when the selection or its view changed (always with
  // `force`).
  void Announce(bool force);
  void CurrentChanged(QTreeWidgetItem* current);
  // After a command of the model: the widget shows the outcome, then the window is told.
  void Finish(const Check& result);

  NavigationTree model_;
  std::unordered_map<const TreeNode*, QTreeWidgetItem*> items_;
  // What was shown last.
  bool announced_ = false;
  NavigationTree::NodeKey shownKey_;
  TreeViewChoice shownView_;
  // Requests of the model, carried out once the widget shows the outcome.
  bool pendingActivate_ = false;
  bool pendingSave_ = false;
  // Icons by language and picture pair (normal picture / 2).
  std::array<std::array<QIcon, 7>, 2> icons_;
  std::array<bool, 2> iconsLoaded_ = {false, false};
};

}  // namespace zelta
