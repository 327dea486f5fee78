// The one table widget of every view: a model over the core's sheet, a delegate that opens the
// editor a cell names and hands the typed text back to the core, and the table that keeps
// spans, hidden rows and columns, widths and the current cell in step with the view.
#pragma once

#include <QAbstractTableModel>
#include <QStyledItemDelegate>
#include <QTableView>
#include <functional>
#include <vector>

#include "views/grid_view.h"

namespace zelta {

class SheetModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  explicit SheetModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}

  // The view whose sheet is shown; it must outlive its use here. Null shows nothing.
  void SetView(GridView* view);
  GridView* view() const { return view_; }
  // The sheet was rebuilt: everything is read again.
  void Reload();

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

  // The cell's own data for the editor.
  const Cell* CellAt(const QModelIndex& index) const;

 private:
  GridView* view_ = nullptr;
};

// Opens the cell's control (line edit, drop-down, spin box, masked edit) and commits through
// the view's StoreCell. A refusal shows its message and keeps the editor open with the text.
class SheetDelegate : public QStyledItemDelegate {
  Q_OBJECT

 public:
  explicit SheetDelegate(QObject* parent = nullptr) : QStyledItemDelegate(parent) {}

  // Shows a refusal; the table sets it to a message box, tests record it.
  std::function<void(const QString&)> showRefusal;
  // Called after a store went through (the table reloads the sheet then).
  std::function<void()> stored;

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const override;
  void setEditorData(QWidget* editor, const QModelIndex& index) const override;
  void setModelData(QWidget* editor, QAbstractItemModel* model,
                    const QModelIndex& index) const override;
  void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const override;

  // The text an editor holds, as the core takes it.
  static QString EditorText(const QWidget* editor);
  // Hands the editor's text to the core and closes it; false when refused (the refusal shown,
  // the editor kept open with its text and the focus).
  bool Finish(QWidget* editor) const;

 protected:
  bool eventFilter(QObject* object, QEvent* event) override;

 private:
  // Hands the editor's text to the core; true when it was stored.
  bool Commit(QWidget* editor) const;

  mutable QPersistentModelIndex editing_;
  mutable bool committing_ = false;
};

class SheetTable : public QTableView {
  Q_OBJECT

 public:
  explicit SheetTable(QWidget* parent = nullptr);
  ~SheetTable() override;

  void SetView(GridView* view);
  GridView* view() const { return model_->view(); }
  // Shows the sheet again after the view refilled it: spans, hidden rows and columns, widths,
  // the font size and the view's current cell.
  void Reload();
  // Writes the columns the user hid back into the sheet, so that the view's class remembers
  // them.
  void WriteBackWidths();

  SheetModel* sheetModel() const { return model_; }
  SheetDelegate* sheetDelegate() const { return delegate_; }
  // Whether a cell editor is open.
  bool IsEditing() const { return state() == EditingState; }
  // Hands the open editor's text to the view, as leaving the cell would (a dialog's OK does it
  // first); false when the view refused it and the editor stays open.
  bool CommitEditor();

  // The user moved the current cell (by mouse or keyboard): the commands that depend on the
  // selected item must look again.
  std::function<void()> onCurrentMoved;
  // Delete was pressed outside an editor.
  std::function<void()> onDeleteKey;

 protected:
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
  void keyPressEvent(QKeyEvent* event) override;
  // Up and Down in the match list follow its own rules (the section header is skipped, a
  // running match is entered in its first set).
  QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
  // Cells first, then the sheet's border lines over the grid.
  void paintEvent(QPaintEvent* event) override;

 private:
  void PaintBorders(const QRect& area);
  // Every column fitted to its texts on one line, in each cell's own font, and at least as wide
  // as its view made it.
  std::vector<int> FittedWidths() const;

  SheetModel* model_;
  SheetDelegate* delegate_;
  bool syncing_ = false;
};

}  // namespace zelta
