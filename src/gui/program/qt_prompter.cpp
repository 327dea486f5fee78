#include "program/qt_prompter.h"

#include <QMessageBox>
#include <QStringList>

#include "dialogs/auswahl_dialog.h"
#include "dialogs/dialog_support.h"
#include "dialogs/zahl_dialog.h"
#include "model/turnier_app.h"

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
  if (b == QMessageBox::Yes) return Answer::Yes;
  // Closing the box counts as the most cautious answer it offers.
  if (b == QMessageBox::No || !withCancel) return Answer::No;
  return Answer::Cancel;
}

int QtPrompter::languageIndex() const {
  return app_ ? app_->languageIndex() : 0;
}

std::optional<int> QtPrompter::AskNumber(const std::string& title, int minimum, int maximum,
                                         int preset) {
  ZahlDialog dialog(QString::fromStdString(title), minimum, maximum, languageIndex(), parent_);
  dialog.SetValue(preset);
  if (RunDialog(dialog) != QDialog::Accepted) return std::nullopt;
  return dialog.value();
}

std::optional<int> QtPrompter::Choose(const std::string& title,
                                      const std::vector<std::string>& items, int preselected) {
  if (items.empty()) return std::nullopt;
  QStringList names;
  names.reserve(static_cast<qsizetype>(items.size()));
  for (const std::string& item : items)
    names.append(QString::fromStdString(item));
  AuswahlDialog dialog(QString::fromStdString(title), names, languageIndex(), parent_);
  dialog.Preselect(preselected);
  if (RunDialog(dialog) != QDialog::Accepted) return std::nullopt;
  return dialog.chosen();
}

}  // namespace zelta
