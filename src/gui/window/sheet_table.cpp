#include "window/sheet_table.h"

#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QSpinBox>
#include <QStyle>

#include "app/check.h"
#include "model/turnier_app.h"
#include "output/print_layout.h"
#include "views/grid_spiel.h"

namespace zelta {

namespace {

QString Q(const std::string& s) {
  return QString::fromStdString(s);
}

Qt::Alignment ToQt(Align a) {
  switch (a) {
    case Align::Center:
      return Qt::AlignCenter;
    case Align::Right:
      return Qt::AlignRight | Qt::AlignVCenter;
    case Align::Left:
      break;
  }
  return Qt::AlignLeft | Qt::AlignVCenter;
}

bool IsHeader(const QModelIndex& index) {
  return index.row() == 0 || index.column() == 0;
}

QFont CellFont(const Cell& cell, int pointSize) {
  QFont font = QApplication::font();
  font.setPointSize(pointSize);
  font.setBold(cell.bold);
  font.setUnderline(cell.underline);
  return font;
}

// A spin box that keeps whatever is typed, so that the core checks it and names the range in
// its message instead of the box clamping or dropping the text without a word.
class CellSpinBox : public QSpinBox {
 public:
  using QSpinBox::QSpinBox;

 protected:
  QValidator::State validate(QString& text, int& pos) const override {
    const QValidator::State state = QSpinBox::validate(text, pos);
    return state == QValidator::Invalid ? QValidator::Intermediate : state;
  }
  // Losing the focus to the refusal's message box, the box would put its last value back over
  // the refused text; the text stays for the user to mend.
  void focusOutEvent(QFocusEvent* event) override {
    const QString typed = lineEdit()->text();
    QSpinBox::focusOutEvent(event);
    lineEdit()->setText(typed);
  }
};

}  // namespace

// --- model ---------------------------------------------------------------------------------

void SheetModel::SetView(GridView* view) {
  beginResetModel();
  view_ = view;
  endResetModel();
}

void SheetModel::Reload() {
  beginResetModel();
  endResetModel();
}

int SheetModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() || !view_ ? 0 : view_->sheet().rowCount() + 1;
}

int SheetModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() || !view_ ? 0 : view_->sheet().colCount() + 1;
}

const Cell* SheetModel::CellAt(const QModelIndex& index) const {
  if (!view_ || !index.isValid()) return nullptr;
  const Sheet& sheet = view_->sheet();
  if (!sheet.IsValid(index.row(), index.column())) return nullptr;
  return &sheet.At(index.row(), index.column());
}

QVariant SheetModel::data(const QModelIndex& index, int role) const {
  const Cell* cell = CellAt(index);
  if (!cell) return {};
  switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
      if (view_->sheet().IsHiddenByCover(index.row(), index.column())) return QString();
      return Q(cell->text);
    case Qt::FontRole:
      return CellFont(*cell, view_->state().fontSize());
    case Qt::TextAlignmentRole:
      return QVariant::fromValue(ToQt(cell->align));
    case Qt::BackgroundRole:
      if (cell->background == 0xFFFFFF && IsHeader(index)) return QApplication::palette().button();
      return QColor::fromRgb(cell->background);
    case Qt::ForegroundRole:
      return cell->enabled || IsHeader(index) ? QVariant()
                                              : QVariant(QApplication::palette().text());
    default:
      return {};
  }
}

Qt::ItemFlags SheetModel::flags(const QModelIndex& index) const {
  const Cell* cell = CellAt(index);
  if (!cell || !view_->MayBecomeCurrent(index.row(), index.column())) return Qt::NoItemFlags;
  Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  if (cell->control.kind != CellControl::Kind::None && !cell->readOnly) f |= Qt::ItemIsEditable;
  return f;
}

// --- delegate ------------------------------------------------------------------------------

QWidget* SheetDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                     const QModelIndex& index) const {
  const auto* model = qobject_cast<const SheetModel*>(index.model());
  const Cell* cell = model ? model->CellAt(index) : nullptr;
  if (!cell) return nullptr;
  editing_ = index;
  const CellControl& c = cell->control;
  QWidget* editor = nullptr;
  switch (c.kind) {
    case CellControl::Kind::None:
      return nullptr;
    case CellControl::Kind::DropDown: {
      auto* box = new QComboBox(parent);
      for (const std::string& choice : c.choices)
        box->addItem(Q(choice));
      editor = box;
      break;
    }
    case CellControl::Kind::Spin: {
      auto* spin = new CellSpinBox(parent);
      spin->setRange(c.minimum, c.maximum);
      editor = spin;
      break;
    }
    case CellControl::Kind::Masked: {
      auto* edit = new QLineEdit(parent);
      edit->setInputMask(Q(c.mask));
      editor = edit;
      break;
    }
    case CellControl::Kind::Edit:
      editor = new QLineEdit(parent);
      break;
  }
  editor->setObjectName(QStringLiteral("cellEditor"));
  editor->installEventFilter(const_cast<SheetDelegate*>(this));
  return editor;
}

void SheetDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
  const QString text = index.data(Qt::EditRole).toString();
  if (auto* box = qobject_cast<QComboBox*>(editor)) {
    const int i = box->findText(text);
    box->setCurrentIndex(i >= 0 ? i : 0);
  } else if (auto* spin = qobject_cast<QSpinBox*>(editor)) {
    spin->setValue(text.trimmed().toInt());
  } else if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
    edit->setText(text);
    edit->selectAll();
  }
}

QString SheetDelegate::EditorText(const QWidget* editor) {
  if (auto* box = qobject_cast<const QComboBox*>(editor)) return box->currentText();
  if (auto* spin = qobject_cast<const QSpinBox*>(editor)) return spin->cleanText();
  if (auto* edit = qobject_cast<const QLineEdit*>(editor)) return edit->text();
  return {};
}

// Storing goes through Commit only; the model is read-only for the framework.
void SheetDelegate::setModelData(QWidget*, QAbstractItemModel*, const QModelIndex&) const {}

void SheetDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                         const QModelIndex&) const {
  editor->setGeometry(option.rect);
}

bool SheetDelegate::Commit(QWidget* editor) const {
  if (committing_ || !editing_.isValid()) return true;
  const auto* model = qobject_cast<const SheetModel*>(editing_.model());
  if (!model || !model->view()) return true;
  GridView* view = model->view();
  const QString text = EditorText(editor);
  if (text == editing_.data(Qt::EditRole).toString()) return true;  // nothing typed
  committing_ = true;
  const Check check = view->StoreCell(editing_.row(), editing_.column(), text.toStdString());
  committing_ = false;
  if (check) {
    if (showRefusal) showRefusal(Q(RefusalText(view->app(), *check)));
    return false;
  }
  return true;
}

bool SheetDelegate::eventFilter(QObject* object, QEvent* event) {
  auto* editor = qobject_cast<QWidget*>(object);
  if (!editor) return QStyledItemDelegate::eventFilter(object, event);
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    switch (key->key()) {
      case Qt::Key_Return:
      case Qt::Key_Enter:
      case Qt::Key_Tab:
      case Qt::Key_Backtab: {
        const QPointer<QWidget> alive(editor);
        if (!Commit(editor)) return true;  // refused: the editor stays with its text
        // A message box of the store may have taken the focus, and run its own event loop in
        // which the table was filled again and the editor closed; the leader goes on typing
        // in the table. The editor goes first: it must not store its text again when it
        // loses the focus, now that the table shows other cells.
        auto* table = qobject_cast<QWidget*>(parent());
        const bool focusTaken = !alive || !editor->hasFocus();
        const auto hint = key->key() == Qt::Key_Tab       ? EditNextItem
                          : key->key() == Qt::Key_Backtab ? EditPreviousItem
                                                          : NoHint;
        if (alive) Q_EMIT const_cast<SheetDelegate*>(this)->closeEditor(editor, hint);
        if (table && focusTaken && (hint == NoHint || !alive)) table->setFocus();
        if (stored) stored();
        return true;
      }
      case Qt::Key_Escape:
        Q_EMIT closeEditor(editor, RevertModelCache);
        return true;
      default:
        break;
    }
  } else if (event->type() == QEvent::FocusOut) {
    // A message box took the focus: the store that opened it owns the editor until it returns.
    // A table in a modal dialog is itself under the active modal window.
    const QWidget* modal = QApplication::activeModalWidget();
    if (committing_ || !editor->isActiveWindow() || (modal && modal != editor->window()))
      return false;
    Finish(editor);
    return true;
  }
  return QStyledItemDelegate::eventFilter(object, event);
}

bool SheetDelegate::Finish(QWidget* editor) const {
  const QPointer<QWidget> alive(editor);
  if (!Commit(editor)) {
    if (alive) editor->setFocus();
    return false;
  }
  if (alive) Q_EMIT const_cast<SheetDelegate*>(this)->closeEditor(editor, NoHint);
  if (stored) stored();
  return true;
}

// --- table ---------------------------------------------------------------------------------

SheetTable::SheetTable(QWidget* parent)
    : QTableView(parent), model_(new SheetModel(this)), delegate_(new SheetDelegate(this)) {
  setObjectName(QStringLiteral("sheetTable"));
  setModel(model_);
  setItemDelegate(delegate_);
  horizontalHeader()->hide();
  verticalHeader()->hide();
  verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setSelectionBehavior(QAbstractItemView::SelectItems);
  setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                  QAbstractItemView::AnyKeyPressed);
  delegate_->showRefusal = [this](const QString& text) {
    QMessageBox::information(this, QStringLiteral("ZELTA"), text);
  };
  delegate_->stored = [this] {
    QMetaObject::invokeMethod(
        this, [this] { Reload(); }, Qt::QueuedConnection);
  };
}

SheetTable::~SheetTable() {
  // An editor still open when the table goes (the window closes while typing) goes with it:
  // losing its focus now must neither store into the view nor hand the focus around.
  for (QWidget* editor : viewport()->findChildren<QWidget*>(QStringLiteral("cellEditor")))
    editor->removeEventFilter(delegate_);
}

bool SheetTable::CommitEditor() {
  if (!IsEditing()) return true;
  QWidget* editor = indexWidget(currentIndex());
  return !editor || delegate_->Finish(editor);
}

void SheetTable::SetView(GridView* view) {
  model_->SetView(view);
  Reload();
}

void SheetTable::Reload() {
  syncing_ = true;
  model_->Reload();
  clearSpans();
  GridView* v = view();
  if (v) {
    const Sheet& sheet = v->sheet();
    for (const CellRange& r : sheet.covered())
      setSpan(r.top, r.left, r.bottom - r.top + 1, r.right - r.left + 1);
    for (int row = 0; row <= sheet.rowCount(); ++row)
      setRowHidden(row, sheet.RowHidden(row));
    const std::vector<int> widths = FittedWidths();
    for (int col = 0; col <= sheet.colCount(); ++col) {
      setColumnHidden(col, sheet.ColHidden(col));
      setColumnWidth(col, widths[static_cast<std::size_t>(col)]);
    }
    setCurrentIndex(model_->index(v->currentRow(), v->currentCol()));
  }
  syncing_ = false;
}

std::vector<int> SheetTable::FittedWidths() const {
  const Sheet& sheet = view()->sheet();
  const int fontSize = view()->state().fontSize();
  std::vector<int> least;  // the widths the view gave
  for (int col = 0; col <= sheet.colCount(); ++col)
    least.push_back(sheet.ColWidth(col));
  // The delegate keeps a margin on either side of the text and the grid takes a line; a pixel
  // more on each side absorbs the rounding of the text layout.
  const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
  const int padding = 2 * margin + (showGrid() ? 1 : 0) + 2;
  const QFontMetrics standard(CellFont(Cell{}, fontSize));
  const int minimum = 2 * standard.horizontalAdvance(QLatin1Char('0')) + padding;
  return FitColumnWidths(
      sheet, least,
      [fontSize](const Cell& cell, const std::string& line) {
        return QFontMetrics(CellFont(cell, fontSize)).horizontalAdvance(Q(line));
      },
      padding, minimum);
}

void SheetTable::WriteBackWidths() {
  GridView* v = view();
  if (!v) return;
  // Only what the user chose is kept: the hidden columns. A fitted column stays fitted, so the
  // next view of the class fits its own texts rather than taking these.
  Sheet& sheet = v->sheet();
  for (int col = 0; col <= sheet.colCount(); ++col)
    sheet.SetColHidden(col, isColumnHidden(col));
}

void SheetTable::paintEvent(QPaintEvent* event) {
  QTableView::paintEvent(event);
  PaintBorders(event->rect());
}

// The lines lie on the grid lines themselves and are drawn after them, so that the lines of
// neighbouring cells meet without a gap: a bracket reads as one line.
void SheetTable::PaintBorders(const QRect& area) {
  GridView* v = view();
  if (!v) return;
  const Sheet& sheet = v->sheet();
  QPainter painter(viewport());
  painter.setClipRect(area);
  painter.setPen(QPen(palette().color(QPalette::Text), 0));
  for (int row = 0; row <= sheet.rowCount(); ++row) {
    if (isRowHidden(row)) continue;
    const int top = rowViewportPosition(row) - 1;
    if (top > area.bottom()) break;
    for (int col = 0; col <= sheet.colCount(); ++col) {
      if (isColumnHidden(col) || sheet.IsHiddenByCover(row, col)) continue;
      const Borders& b = sheet.At(row, col).borders;
      if (!b.top && !b.bottom && !b.left && !b.right) continue;
      int lastRow = row, lastCol = col;
      if (const CellRange* range = sheet.CoveringRange(row, col)) {
        lastRow = range->bottom;
        lastCol = range->right;
      }
      const int left = columnViewportPosition(col) - 1;
      const int right = columnViewportPosition(lastCol) + columnWidth(lastCol) - 1;
      const int bottom = rowViewportPosition(lastRow) + rowHeight(lastRow) - 1;
      if (bottom < area.top()) continue;
      if (b.top) painter.drawLine(left, top, right, top);
      if (b.bottom) painter.drawLine(left, bottom, right, bottom);
      if (b.left) painter.drawLine(left, top, left, bottom);
      if (b.right) painter.drawLine(right, top, right, bottom);
    }
  }
}

QModelIndex SheetTable::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
  auto* list = dynamic_cast<GridSpiel*>(view());
  const QModelIndex current = currentIndex();
  if (list && current.isValid() && (action == MoveUp || action == MoveDown)) {
    const auto [row, col] =
        list->NextCell(current.row(), current.column(),
                       action == MoveUp ? GridSpiel::Key::Up : GridSpiel::Key::Down);
    return model_->index(row, col);
  }
  return QTableView::moveCursor(action, modifiers);
}

void SheetTable::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
  QTableView::currentChanged(current, previous);
  if (syncing_ || !current.isValid() || !view()) return;
  view()->SetCurrentCell(current.row(), current.column());
  if (onCurrentMoved) onCurrentMoved();
}

void SheetTable::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::NoModifier && !IsEditing() &&
      onDeleteKey) {
    onDeleteKey();
    return;
  }
  QTableView::keyPressEvent(event);
}

}  // namespace zelta
