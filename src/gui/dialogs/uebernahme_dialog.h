// The transfer dialog: the placed entries of a range of places copied from one discipline into
// a boarding one.
#pragma once

#include <QComboBox>
#include <QLineEdit>
#include <memory>

#include "dialogs/dialog_support.h"

namespace zelta {

class Document;
struct TransferValues;

class UebernahmeDialog : public CheckedDialog {
  Q_OBJECT

 public:
  // The lists open at the disciplines of `last` when they are offered (the choice of the last
  // confirmed transfer).
  UebernahmeDialog(Document& doc, const TransferValues& last, QWidget* parent = nullptr);
  ~UebernahmeDialog() override;

  // Object names "source", "low", "high", "target".
  QComboBox* sourceBox() const { return source_; }
  QComboBox* targetBox() const { return target_; }
  QLineEdit* lowField() const { return low_; }
  QLineEdit* highField() const { return high_; }
  // What was transferred with OK.
  const TransferValues& values() const { return *values_; }
  int transferred() const { return count_; }

 protected:
  Check CheckInput() override;
  void Refused(const Refusal& refusal) override;

 private:
  Document& doc_;
  QComboBox* source_;
  QLineEdit* low_;
  QLineEdit* high_;
  QComboBox* target_;
  QLineEdit* faultField_;  // the range edit read last
  std::unique_ptr<TransferValues> values_;
  int count_ = 0;
};

// Transfer entries: the dialog until a transfer is done or Cancel; `last` keeps the chosen
// disciplines for the next time. True when the transfer ran.
bool RunTransfer(QWidget* parent, Document& doc, TransferValues& last);

}  // namespace zelta
