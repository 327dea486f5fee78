// The number dialog: one whole number within bounds.
#pragma once

#include <optional>

#include "dialogs/dialog_support.h"

class QLabel;
class QLineEdit;

namespace zelta {

class TurnierApp;

class ZahlDialog : public CheckedDialog {
  Q_OBJECT

 public:
  // `title` is the centred line above the field. The field starts at the minimum.
  ZahlDialog(const QString& title, int minimum, int maximum, int languageIndex,
             QWidget* parent = nullptr);
  // The title is the numbered text `titleId` in the program's language.
  ZahlDialog(const TurnierApp& app, int titleId, int minimum, int maximum,
             QWidget* parent = nullptr);

  // Presets the field before the dialog is shown.
  void SetValue(int value);
  // The number taken with OK; none before that or after Cancel.
  std::optional<int> value() const { return value_; }

  int minimum() const { return minimum_; }
  int maximum() const { return maximum_; }
  QLineEdit* field() const { return field_; }
  QLabel* title() const { return title_; }

 protected:
  Check CheckInput() override;
  void Refused(const Refusal&) override;

 private:
  int minimum_;
  int maximum_;
  QLabel* title_;
  QLineEdit* field_;
  std::optional<int> value_;
};

}  // namespace zelta
