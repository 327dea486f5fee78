// The summary of a discipline that the leader confirms before its draw.
#pragma once

#include <QList>

#include "dialogs/dialog_support.h"
#include "systems/discipline_start.h"

class QLabel;

namespace zelta {

class TurnierApp;

class DisziInfoDialog : public CheckedDialog {
  Q_OBJECT

 public:
  DisziInfoDialog(const TurnierApp& app, const DisziInfo& info, QWidget* parent = nullptr);

  QLabel* title() const { return title_; }
  // The label and value of each row, in order (object names "label<i>" and "value<i>").
  const QList<QLabel*>& labels() const { return labels_; }
  const QList<QLabel*>& values() const { return values_; }

 private:
  QLabel* title_;
  QList<QLabel*> labels_;
  QList<QLabel*> values_;
};

// Shows the summary; true when the leader confirmed the start with OK.
bool ConfirmStart(QWidget* parent, const TurnierApp& app, const DisziInfo& info);

}  // namespace zelta
