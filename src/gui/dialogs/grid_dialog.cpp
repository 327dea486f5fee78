#include "dialogs/grid_dialog.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "app/text_ids.h"
#include "model/document.h"
#include "model/turnier_app.h"
#include "play/spielreihenfolge.h"
#include "views/grid_match_order.h"
#include "views/grid_seed_table.h"
#include "views/view_factory.h"
#include "window/sheet_table.h"

namespace zelta {

namespace {

// Rows shown at once before the table scrolls; the seed table of a large tree has thousands.
constexpr int kVisibleRows = 20;
// How often the court window looks at the tournament again.
constexpr int kCourtRefreshMs = 2000;

}  // namespace

GridDialog::GridDialog(GridView& view, int languageIndex, QWidget* parent)
    : CheckedDialog(languageIndex, parent),
      view_(view),
      title_(new QLabel(QString::fromStdString(view.title()), this)),
      table_(new SheetTable(this)) {
  setObjectName(QStringLiteral("GridDialog"));
  title_->setObjectName(QStringLiteral("title"));
  title_->setAlignment(Qt::AlignCenter);
  table_->setObjectName(QStringLiteral("grid"));
  // A refused cell speaks through the dialog, like a refused OK.
  table_->sheetDelegate()->showRefusal = [this](const QString& text) {
    if (showMessage) showMessage(text);
  };
  // The first row is current, not a heading.
  if (view_.currentRow() == 0 && view_.sheet().rowCount() >= 1) view_.SetCurrentCell(1, 1);
  table_->SetView(&view_);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(title_);
  layout->addWidget(table_, 1);
  layout->addWidget(MakeButtons());
  FitTableWidth();
  table_->setFocus();
}

void GridDialog::Refresh() {
  if (table_->IsEditing()) return;  // the user's typing wins; the next refresh catches up
  const int row = view_.currentRow(), col = view_.currentCol();
  view_.Refill();
  view_.SetCurrentCell(std::min(row, view_.sheet().rowCount()), col);
  title_->setText(QString::fromStdString(view_.title()));
  table_->Reload();
  FitTableWidth();
}

void GridDialog::RefreshEvery(int ms) {
  if (!refresh_) {
    refresh_ = new QTimer(this);
    refresh_->setObjectName(QStringLiteral("refreshTimer"));
    connect(refresh_, &QTimer::timeout, this, &GridDialog::Refresh);
  }
  refresh_->start(ms);
}

int GridDialog::TableWidth() const {
  int width = 2 * table_->frameWidth();
  // Room for the scroll bar where the rows are more than the dialog shows at first.
  int rows = 0;
  for (int r = 0; r < table_->model()->rowCount(); ++r)
    if (!table_->isRowHidden(r)) ++rows;
  if (rows > kVisibleRows + 1) width += table_->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  for (int c = 0; c < table_->model()->columnCount(); ++c)
    if (!table_->isColumnHidden(c)) width += table_->columnWidth(c);
  return width;
}

void GridDialog::FitTableWidth() {
  const int width = TableWidth();
  const QWidget* buttons = findChild<QWidget*>(QStringLiteral("buttons"));
  if (width < std::max(title_->sizeHint().width(), buttons ? buttons->sizeHint().width() : 0)) {
    table_->setFixedWidth(width);
    layout()->setAlignment(table_, Qt::AlignHCenter);
  } else {
    table_->setMinimumWidth(0);
    table_->setMaximumWidth(QWIDGETSIZE_MAX);
    layout()->setAlignment(table_, {});
  }
}

QSize GridDialog::sizeHint() const {
  // Wide enough for every column and the title, tall enough for a screenful of rows.
  const int frame = 2 * table_->frameWidth();
  int width = TableWidth();
  int height = frame;
  const int rows = table_->model()->rowCount();
  for (int r = 0, shown = 0; r < rows && shown <= kVisibleRows; ++r) {
    if (table_->isRowHidden(r)) continue;
    height += table_->rowHeight(r);
    ++shown;
  }
  const QWidget* buttons = findChild<QWidget*>(QStringLiteral("buttons"));
  width = std::max({width, title_->sizeHint().width(), buttons ? buttons->sizeHint().width() : 0});
  const QMargins m = layout()->contentsMargins();
  const int spacing = layout()->spacing();
  height += title_->sizeHint().height() + (buttons ? buttons->sizeHint().height() : 0) +
            2 * spacing + m.top() + m.bottom();
  return {width + m.left() + m.right(), height};
}

Check GridDialog::CheckInput() {
  // The refusal of a typed cell was shown by the table; the editor stays open with its text.
  if (table_->IsEditing() && !table_->CommitEditor()) return Cancelled();
  return check ? check() : std::nullopt;
}

void ShowSeedTable(QWidget* parent, Document& doc, GridState& state) {
  TurnierApp& app = doc.app;
  const std::optional<int> entries =
      app.prompter.AskNumber(app.Text(kTextEnterEntryCount), GridSetzFreilos::kMinEntries,
                             GridSetzFreilos::kMaxEntries, 16);
  if (!entries) return;
  std::unique_ptr<GridView> view =
      MakeView(doc, state, ViewKind::SeedTable, {nullptr, *entries, {}});
  auto* table = dynamic_cast<GridSetzFreilos*>(view.get());
  if (!table || !table->table()) return;  // a number the dialog should not have let through
  GridDialog dialog(*view, app.languageIndex(), parent);
  dialog.check = [table] { return table->Accept(); };
  RunDialog(dialog);
}

void EditMatchOrder(QWidget* parent, Document& doc, GridState& state) {
  TurnierApp& app = doc.app;
  const std::optional<int> size = app.prompter.AskNumber(app.Text(kTextEnterEntryCount), 2, 99, 4);
  if (!size || *size < 2 || *size > 99) return;
  Spielreihenfolge order(app.profile, *size);
  GridSpielreihenfolge view(doc, order);
  view.ShareState(state);
  GridDialog dialog(view, app.languageIndex(), parent);
  dialog.check = [&view] { return view.Accept(); };
  RunDialog(dialog);
}

void ShowCourts(QWidget* parent, Document& doc, GridState& state) {
  std::unique_ptr<GridView> view = MakeView(doc, state, ViewKind::Courts);
  GridDialog dialog(*view, doc.app.languageIndex(), parent);
  dialog.RefreshEvery(kCourtRefreshMs);
  RunDialog(dialog);
}

}  // namespace zelta
