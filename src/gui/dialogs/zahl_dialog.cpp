/*
 * Asks for one whole number: the field opens on a preset, CheckInput turns its text into value_
 * when it lies within the bounds, and Refused leads the user back to the field.
 */
#include "dialogs/zahl_dialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "model/dialog_input.h"
#include "model/turnier_app.h"

namespace zelta {

ZahlDialog::ZahlDialog(const QString& title, int minimum, int maximum, int languageIndex,
                       QWidget* parent)
    : CheckedDialog(languageIndex, parent),
      minimum_(minimum),
      maximum_(maximum),
      title_(new QLabel(title, this)),
      field_(new QLineEdit(this)) {
  setObjectName(QStringLiteral("ZahlDialog"));
  title_->setObjectName(QStringLiteral("title"));
  title_->setAlignment(Qt::AlignCenter);
  field_->setObjectName(QStringLiteral("value"));
  // Needs field_, which the initialiser list has already made.
  SetValue(minimum);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(title_);
  layout->addWidget(field_);
  layout->addWidget(MakeButtons());
}

ZahlDialog::ZahlDialog(const TurnierApp& app, int titleId, int minimum, int maximum,
                       QWidget* parent)
    : ZahlDialog(QString::fromStdString(app.Text(titleId)), minimum, maximum, app.languageIndex(),
                 parent) {}

void ZahlDialog::SetValue(int value) {
  field_->setText(QString::number(value));
  field_->selectAll();
}

Check ZahlDialog::CheckInput() {
  int v = 0;
  // Reads into a local, so a refused text leaves value_ as it was, empty if no number was taken
  // before.
  if (Check refused = ReadNumber(field_->text().toStdString(), minimum_, maximum_, v))
    return refused;
  value_ = v;
  return std::nullopt;
}

void ZahlDialog::Refused(const Refusal&) {
  // The refused text stays, selected, so the next key typed replaces it.
  field_->setFocus();
  field_->selectAll();
}

}  // namespace zelta
