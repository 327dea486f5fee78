/*
 * Lays out a discipline's title and its label and value rows above OK and Cancel, and reduces the
 * answer to a bool. CheckInput is not overridden, so OK closes the dialog without a check.
 */
#include "dialogs/diszi_info_dialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "model/turnier_app.h"

namespace zelta {

DisziInfoDialog::DisziInfoDialog(const TurnierApp& app, const DisziInfo& info, QWidget* parent)
    : CheckedDialog(app.languageIndex(), parent),
      title_(new QLabel(QString::fromStdString(info.title), this)) {
  setObjectName(QStringLiteral("DisziInfoDialog"));
  title_->setObjectName(QStringLiteral("title"));
  title_->setAlignment(Qt::AlignCenter);

  auto* form = new QFormLayout;
  for (const auto& [label, value] : info.rows) {
    // labels_ has not grown yet, so its size is the row's index from zero: the first row gets
    // "label0" and "value0".
    const QString n = QString::number(labels_.size());
    auto* l = new QLabel(QString::fromStdString(label), this);
    auto* v = new QLabel(QString::fromStdString(value), this);
    l->setObjectName(QStringLiteral("label") + n);
    v->setObjectName(QStringLiteral("value") + n);
    v->setTextInteractionFlags(Qt::TextSelectableByMouse);
    form->addRow(l, v);
    labels_.append(l);
    values_.append(v);
  }

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(title_);
  layout->addLayout(form);
  layout->addWidget(MakeButtons());
}

bool ConfirmStart(QWidget* parent, const TurnierApp& app, const DisziInfo& info) {
  DisziInfoDialog dialog(app, info, parent);
  // Cancel, Escape and closing the window all give Rejected and so count as no.
  return RunDialog(dialog) == QDialog::Accepted;
}

}  // namespace zelta
