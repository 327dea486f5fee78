/*
 * Carries the course that the checked dialogs share. OK runs CheckInput, and a refusal becomes
 * text in the dialog's language, goes to showMessage and then to Refused, while the dialog stays
 * open. Modal display goes through a single replaceable runner, so one swap reaches all callers of
 * RunDialog.
 */
#include "dialogs/dialog_support.h"

#include <QDialogButtonBox>
#include <QMessageBox>
#include <QPushButton>

#include "app/text_ids.h"
#include "app/texts.h"

namespace zelta {

namespace {

// The static inside the function is built on first use, so the runner exists whatever the order in
// which other static objects start.
DialogRunner& Runner() {
  static DialogRunner runner;
  return runner;
}

QString LocalText(int id, int languageIndex) {
  return QString::fromStdString(LocalizedText(id, languageIndex));
}

}  // namespace

int RunDialog(QDialog& dialog) {
  if (Runner()) return Runner()(dialog);
  return dialog.exec();
}

DialogRunner SetDialogRunner(DialogRunner runner) {
  DialogRunner previous = std::move(Runner());
  // A moved-from std::function has an unspecified state, so the slot is given its new value at
  // once.
  Runner() = std::move(runner);
  return previous;
}

QString RefusalMessage(int languageIndex, const Refusal& refusal) {
  if (refusal.id == kCancelled) return {};
  return QString::fromStdString(FormatText(LocalizedText(refusal.id, languageIndex), refusal.args));
}

CheckedDialog::CheckedDialog(int languageIndex, QWidget* parent)
    : QDialog(parent), languageIndex_(languageIndex) {
  setWindowTitle(QStringLiteral("ZELTA"));
  showMessage = [this](const QString& text) {
    QMessageBox::warning(this, QStringLiteral("ZELTA"), text);
  };
}

void CheckedDialog::accept() {
  if (const Check refused = CheckInput()) {
    // A cancellation is not announced, but Refused still hears of it and the dialog stays open.
    if (refused->id != kCancelled && showMessage)
      showMessage(RefusalMessage(languageIndex_, *refused));
    Refused(*refused);
    return;
  }
  QDialog::accept();
}

QDialogButtonBox* CheckedDialog::MakeButtons(bool withCancel) {
  auto* box = new QDialogButtonBox(this);
  box->setObjectName(QStringLiteral("buttons"));
  box->setCenterButtons(true);
  QPushButton* ok = box->addButton(QDialogButtonBox::Ok);
  ok->setText(LocalText(kTextOk, languageIndex_));
  ok->setDefault(true);
  if (withCancel) {
    box->addButton(QDialogButtonBox::Cancel)->setText(LocalText(kTextCancel, languageIndex_));
  }
  connect(box, &QDialogButtonBox::accepted, this, &CheckedDialog::accept);
  connect(box, &QDialogButtonBox::rejected, this, &CheckedDialog::reject);
  return box;
}

}  // namespace zelta
