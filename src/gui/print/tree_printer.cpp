/*
 * Prints a list of tree nodes by selecting each in turn, taking the view the window then shows and
 * sending it to the print folder or the shared printer. The job works on the user's own tree, so
 * PrintTreeNodes notes the expanded flags and the selection first and puts them back at the end,
 * also after a cancel. A refused print dialog and a cancelled progress box both set the same flag,
 * which ends the loop before the next node.
 */
#include "print/tree_printer.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <memory>
#include <unordered_map>

#include "app/text_ids.h"
#include "model/document.h"
#include "model/turnier_app.h"
#include "print/print_folder.h"
#include "print/sheet_printer.h"
#include "views/grid_view.h"
#include "window/tree_view.h"

namespace zelta {

namespace {

// The map is keyed by node address, so it holds only as long as the nodes themselves live.
void RememberExpansion(const TreeNode& node, std::unordered_map<const TreeNode*, bool>& out) {
  out[&node] = node.expanded;
  for (const auto& child : node.children)
    RememberExpansion(*child, out);
}

void RestoreExpansion(TreeNode& node, const std::unordered_map<const TreeNode*, bool>& saved) {
  // A node without an entry, such as one added since the flags were taken, keeps its present
  // state.
  if (const auto it = saved.find(&node); it != saved.end()) node.expanded = it->second;
  for (const auto& child : node.children)
    RestoreExpansion(*child, saved);
}

}  // namespace

std::function<void(QProgressDialog*)>& TreePrintWatcher() {
  static std::function<void(QProgressDialog*)> watcher;
  return watcher;
}

bool PrintTreeNodes(QWidget* parent, TreeView& tree, const std::function<GridView*()>& shownView,
                    const Document& doc, const std::vector<TreeNode*>& nodes) {
  if (nodes.empty()) return true;
  const TurnierApp& app = doc.app;
  const int count = static_cast<int>(nodes.size());
  NavigationTree& model = tree.model();
  std::unordered_map<const TreeNode*, bool> expansion;
  if (model.rootItem()) RememberExpansion(*model.rootItem(), expansion);
  TreeNode* selected = model.selected();

  // One dialog for the whole job: the printer and its settings hold for every view. A page
  // range means nothing across several views, so only a single view offers it.
  bool dialogDone = PrintsToFolder();
  bool cancelled = false;
  std::unique_ptr<QProgressDialog> progress;
  // With kFewViews at 3, a job of three views runs without the box and a job of four shows it.
  if (count > kFewViews) {
    progress = std::make_unique<QProgressDialog>(parent);
    progress->setObjectName(QStringLiteral("printProgress"));
    progress->setWindowTitle(QString::fromStdString(app.Text(kTextFooterMaker)));
    progress->setCancelButtonText(QString::fromStdString(app.Text(kTextCancel)));
    progress->setRange(0, count);
    progress->setWindowModality(Qt::WindowModal);
    progress->setMinimumDuration(0);
    progress->setAutoClose(false);
    // With auto reset on, reaching the last value would clear the mark of a cancel before the loop
    // reads it.
    progress->setAutoReset(false);
  }
  for (int i = 0; i < count && !cancelled; ++i) {
    TreeNode* node = nodes[static_cast<std::size_t>(i)];
    if (progress) {
      progress->setLabelText(QString::fromStdString(app.Format(
          kTextPrintingView, {node->text, std::to_string(i + 1), std::to_string(count)})));
      progress->setValue(i);
    }
    // The selection must come before shownView(), which returns whatever view the window shows at
    // that moment.
    tree.SelectNode(node);
    GridView* view = shownView();
    // A node without a table or rows is skipped and does not use up the dialog: if the first of
    // three nodes is empty, the dialog opens at the second.
    if (view && view->HasRows()) {
      if (PrintsToFolder()) {
        PrintView(*NextFilePrinter(), *view, doc);
      } else if (!dialogDone) {
        dialogDone = true;
        if (count == 1) {
          cancelled = !PrintWithDialog(parent, *view, doc);
        } else {
          QPrinter& printer = ProgramPrinter();
          // The shared printer keeps its settings between jobs; 0, 0 clears a page range left by
          // an earlier single print.
          printer.setFromTo(0, 0);
          QPrintDialog dialog(&printer, parent);
          dialog.setObjectName(QStringLiteral("printDialog"));
          dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
          cancelled = !PrintDialogs().print(dialog);
          if (!cancelled) PrintView(printer, *view, doc);
        }
      } else {
        ProgramPrinter().setFromTo(0, 0);
        PrintView(ProgramPrinter(), *view, doc);
      }
    }
    if (progress) {
      // On a window-modal box setValue also processes events, so a click on Cancel made during the
      // print arrives before wasCanceled() is asked.
      progress->setValue(i + 1);
      if (TreePrintWatcher()) TreePrintWatcher()(progress.get());
      if (progress->wasCanceled()) cancelled = true;
    } else if (TreePrintWatcher()) {
      TreePrintWatcher()(nullptr);
    }
  }
  progress.reset();
  if (model.rootItem()) RestoreExpansion(*model.rootItem(), expansion);
  tree.SelectNode(selected);
  return !cancelled;
}

}  // namespace zelta
