// The selection dialog: one record out of a list, by name.
#pragma once

#include <QStringList>
#include <optional>

#include "dialogs/dialog_support.h"

class QLabel;
class QListWidget;

namespace zelta {

class AuswahlDialog : public CheckedDialog {
  Q_OBJECT

 public:
  // `title` is the line above the list ("Please select Club"); `names` are the records' names
  // in list order. The first name is selected when the dialog opens.
  AuswahlDialog(const QString& title, const QStringList& names, int languageIndex,
                QWidget* parent = nullptr);

  // The row chosen with OK or a double click; none after Cancel or when nothing was selected.
  std::optional<int> chosen() const { return chosen_; }

  // Selects row `row` instead of the first (ignored outside the list).
  void Preselect(int row);

  QListWidget* list() const { return list_; }
  QLabel* title() const { return title_; }

  void accept() override;

 private:
  QLabel* title_;
  QListWidget* list_;
  std::optional<int> chosen_;
};

}  // namespace zelta
