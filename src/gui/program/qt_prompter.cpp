/*
 * Shows the core's messages and questions as modal Qt boxes and turns their results into plain
 * answers, with an empty optional for a cancelled number or selection. Long work is reported by
 * repeated KeepWorking calls and closed by one WorkDone call; the two share the timer working_ and
 * the box progress_. The timer's validity marks that work is running and that the wait cursor is
 * set.
 */
#include "program/qt_prompter.h"

#include <QApplication>
#include <QMessageBox>
#include <QStringList>

#include "app/text_ids.h"
#include "app/texts.h"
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
  // Without a program set, index 0 makes the texts English.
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
  // With nothing to choose from, no dialog opens and the result is the same as for a cancel.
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

bool QtPrompter::KeepWorking(const std::string& what) {
  constexpr qint64 kQuietMs = 1000;  // work shorter than this shows the wait cursor only
  // Only the first call of a job gets in here. Override cursors stack in Qt, so setting one on
  // each call would leave some behind after WorkDone.
  if (!working_.isValid()) {
    working_.start();
    QApplication::setOverrideCursor(Qt::WaitCursor);
  }
  // Calls at 0, 400 and 1200 ms give no box for the first two and open it on the third. The box
  // can appear only during a call, so work that reports rarely shows it later than after a second.
  if (!progress_ && working_.elapsed() >= kQuietMs) {
    // Modal, so that nothing else in the window runs while the work is half done.
    progress_ = std::make_unique<QProgressDialog>(parent_);
    progress_->setObjectName(QStringLiteral("workProgress"));
    progress_->setWindowTitle(Caption());
    progress_->setWindowModality(Qt::ApplicationModal);
    // An empty range makes the bar a busy indicator, as the amount of work is not known.
    progress_->setRange(0, 0);
    progress_->setMinimumDuration(0);
    progress_->setCancelButtonText(
        QString::fromStdString(LocalizedText(kTextCancel, languageIndex())));
    progress_->setAutoReset(false);
    progress_->setAutoClose(false);
    progress_->show();
  }
  if (!progress_) return true;
  progress_->setLabelText(QString::fromStdString(what));
  // The working code does not return to the event loop, so the box is drawn and its Cancel click
  // received here.
  QApplication::processEvents();
  return !progress_->wasCanceled();
}

void QtPrompter::WorkDone() {
  progress_.reset();
  // The test pairs the restore with the cursor set in KeepWorking, so a call without reported work
  // changes nothing.
  if (working_.isValid()) {
    QApplication::restoreOverrideCursor();
    working_.invalidate();
  }
}

}  // namespace zelta
