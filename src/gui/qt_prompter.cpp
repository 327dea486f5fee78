/*
 * Shows the core's messages and questions with Qt's ready-made message and input dialogs, all
 * under one caption. Ask turns the button pressed into an Answer, while AskNumber and Choose
 * return an empty optional when the user cancels. Choose returns a position in the given items,
 * not their text.
 */
#include "qt_prompter.h"

#include <QInputDialog>
#include <QListView>
#include <QMessageBox>
#include <QStringList>

namespace zelta {

QString QtPrompter::Caption() {
  return QStringLiteral("ZELTA");
}

void QtPrompter::Message(const std::string& text) {
  QMessageBox::information(parent_, Caption(), QString::fromStdString(text));
}

void QtPrompter::Warning(const std::string& text) {
  QMessageBox::warning(parent_, Caption(), QString::fromStdString(text));
}

Answer QtPrompter::Ask(const std::string& text, bool withCancel) {
  QMessageBox::StandardButtons buttons = QMessageBox::Yes | QMessageBox::No;
  if (withCancel) buttons |= QMessageBox::Cancel;
  const QMessageBox::StandardButton b = QMessageBox::question(
      parent_, Caption(), QString::fromStdString(text), buttons, QMessageBox::Yes);
  // Yes is also the default button, so Enter alone gives this answer.
  if (b == QMessageBox::Yes) return Answer::Yes;
  // Closing the box counts as the most cautious answer it offers.
  if (b == QMessageBox::No || !withCancel) return Answer::No;
  return Answer::Cancel;
}

std::optional<int> QtPrompter::AskNumber(const std::string& title, int minimum, int maximum,
                                         int preset) {
  bool ok = false;
  const int value = QInputDialog::getInt(parent_, Caption(), QString::fromStdString(title), preset,
                                         minimum, maximum, 1, &ok);
  // The flag has to decide, since getInt returns a number after a cancel too.
  if (!ok) return std::nullopt;
  return value;
}

std::optional<int> QtPrompter::Choose(const std::string& title,
                                      const std::vector<std::string>& items) {
  // An empty list returns before names.first() below, which needs at least one item.
  if (items.empty()) return std::nullopt;
  QStringList names;
  names.reserve(static_cast<qsizetype>(items.size()));
  for (const std::string& item : items)
    names.append(QString::fromStdString(item));

  QInputDialog dialog(parent_);
  dialog.setWindowTitle(Caption());
  dialog.setLabelText(QString::fromStdString(title));
  // Shows the items in a list view, whose current row is read after the dialog closes.
  dialog.setOption(QInputDialog::UseListViewForComboBoxItems);
  dialog.setComboBoxEditable(false);
  dialog.setComboBoxItems(names);
  dialog.setTextValue(names.first());
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;

  // Two records may share a name (two players called "Meier"), so the chosen row decides,
  // not the chosen text.
  if (const auto* list = dialog.findChild<QListView*>()) {
    // The row equals the index in items because names was filled in the same order. With "Meier"
    // at 0 and 1, choosing the second gives 1, where a search by text would give 0.
    const int row = list->currentIndex().row();
    if (row >= 0 && row < names.size()) return row;
  }
  // Used when no list view or no valid row is found; of equal names this takes the first.
  const qsizetype row = names.indexOf(dialog.textValue());
  if (row < 0) return std::nullopt;
  return static_cast<int>(row);
}

}  // namespace zelta
