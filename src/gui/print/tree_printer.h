// Printing whole draws and lists through the navigation tree: each node is selected, so that
// the right pane shows its view, and that view is printed; afterwards the tree is expanded and
// selected as before.
#pragma once

#include <functional>
#include <vector>

class QProgressDialog;
class QWidget;

namespace zelta {

class Document;
class GridView;
class TreeView;
struct TreeNode;

// A job of more views than this shows its progress and can be cancelled between views.
inline constexpr int kFewViews = 3;

// Prints the views of `nodes` in order, each as its own job. One print dialog serves the whole
// job (none with a print folder). `shownView` gives the view the window shows after a node is
// selected. False when the user cancelled the dialog or the progress.
bool PrintTreeNodes(QWidget* parent, TreeView& tree, const std::function<GridView*()>& shownView,
                    const Document& doc, const std::vector<TreeNode*>& nodes);

// Called after each view printed, with the progress dialog when one is shown; tests cancel
// through it.
std::function<void(QProgressDialog*)>& TreePrintWatcher();

}  // namespace zelta
