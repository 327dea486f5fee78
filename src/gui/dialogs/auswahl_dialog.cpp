#include "dialogs/auswahl_dialog.h"

#include <algorithm>

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QScrollBar>
#include <QVBoxLayout>

namespace zelta {

AuswahlDialog::AuswahlDialog(const QString& title, const QStringList& names, int languageIndex,
                             QWidget* parent)
    : CheckedDialog(languageIndex, parent),
      title_(new QLabel(title, this)),
      list_(new QListWidget(this)) {
  setObjectName(QStringLiteral("AuswahlDialog"));
  title_->setObjectName(QStringLiteral("title"));
  title_->setAlignment(Qt::AlignCenter);
  title_->setWordWrap(true);  // a long question keeps the dialog on the screen
  list_->setObjectName(QStringLiteral("list"));
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  // Two records may share a name (two players called "Meier"): the row decides, not the text.
  list_->addItems(names);
  if (list_->count() > 0) list_->setCurrentRow(0);
  connect(list_, &QListWidget::itemDoubleClicked, this, &AuswahlDialog::accept);
  // Wide enough for its longest name, up to a width that still fits a small screen.
  constexpr int kWidestList = 640;
  const int wanted = list_->sizeHintForColumn(0) + 2 * list_->frameWidth() +
                     list_->verticalScrollBar()->sizeHint().width() + 8;
  list_->setMinimumWidth(std::min(wanted, kWidestList));

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(title_);
  layout->addWidget(list_);
  layout->addWidget(MakeButtons());
}

void AuswahlDialog::Preselect(int row) {
  if (row >= 0 && row < list_->count()) list_->setCurrentRow(row);
}

void AuswahlDialog::accept() {
  const int row = list_->currentRow();
  if (row >= 0 && row < list_->count() && list_->currentItem()->isSelected()) {
    chosen_ = row;
  } else {
    chosen_.reset();
  }
  CheckedDialog::accept();
}

}  // namespace zelta
