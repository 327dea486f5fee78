// dialogs/: every dialog of the desktop program; each collects values and calls the core.
//
// What the program's own dialogs share: the caption, OK and Cancel in the current language, a
// message hook for refused input, and one place through which every modal dialog is shown,
// so that tests can fill and close a dialog instead of waiting for a user.
#pragma once

#include <QDialog>
#include <QString>
#include <functional>

#include "app/check.h"

class QDialogButtonBox;

namespace zelta {

// Shows a dialog modally and returns its result (QDialog::Accepted or Rejected).
using DialogRunner = std::function<int(QDialog&)>;

// Runs `dialog` through the current runner: exec() unless a test put in its own.
int RunDialog(QDialog& dialog);
// Replaces the runner (an empty function restores exec()) and returns the previous one.
DialogRunner SetDialogRunner(DialogRunner runner);

// The text of a refusal in a language (empty for a cancellation).
QString RefusalMessage(int languageIndex, const Refusal& refusal);

// A dialog captioned "ZELTA" whose OK checks the input first: a refused check shows its
// message and the dialog stays open with the values as typed.
class CheckedDialog : public QDialog {
  Q_OBJECT

 public:
  explicit CheckedDialog(int languageIndex, QWidget* parent = nullptr);

  // Shows a refusal to the user: a message box unless a test put in its own.
  std::function<void(const QString&)> showMessage;

  int languageIndex() const { return languageIndex_; }

  void accept() override;

 protected:
  // OK and Cancel labelled in the dialog's language (object name "buttons").
  QDialogButtonBox* MakeButtons(bool withCancel = true);
  // The check behind OK: none lets the dialog close.
  virtual Check CheckInput() { return std::nullopt; }
  // Called after a refusal was shown, to put the focus where the fault is.
  virtual void Refused(const Refusal&) {}

 private:
  int languageIndex_;
};

}  // namespace zelta
