// The preview of a registration import: what every row would make or why it is refused, and
// the question whether to import.
#pragma once

#include "dialogs/dialog_support.h"

class QLabel;
class QListWidget;

namespace zelta {

class TurnierApp;
struct ImportReport;

class ImportDialog : public CheckedDialog {
  Q_OBJECT

 public:
  // `fileName` names the spreadsheet in the title. OK imports; when the report makes nothing
  // there is nothing to confirm and the one button closes the dialog.
  ImportDialog(const TurnierApp& app, const QString& fileName, const ImportReport& report,
               QWidget* parent = nullptr);

  QListWidget* report() const { return report_; }
  QLabel* question() const { return question_; }

 private:
  QListWidget* report_;
  QLabel* question_;
};

}  // namespace zelta
