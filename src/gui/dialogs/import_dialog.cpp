/*
 * Presents a finished import report for confirmation: the lines from ImportReportLines in a list,
 * then a question. Changes() decides both the question's wording and whether there is a Cancel
 * button. The dialog imports nothing itself; its result only tells whether OK was pressed.
 */
#include "dialogs/import_dialog.h"

#include <QBrush>
#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/text_ids.h"
#include "file/registration_import.h"
#include "model/turnier_app.h"

namespace zelta {

ImportDialog::ImportDialog(const TurnierApp& app, const QString& fileName,
                           const ImportReport& report, QWidget* parent)
    : CheckedDialog(app.languageIndex(), parent),
      report_(new QListWidget(this)),
      question_(new QLabel(this)) {
  setObjectName(QStringLiteral("ImportDialog"));
  auto* title = new QLabel(
      QString::fromStdString(app.Format(kTextImportTitle, {fileName.toStdString()})), this);
  title->setObjectName(QStringLiteral("title"));
  title->setWordWrap(true);

  report_->setObjectName(QStringLiteral("report"));
  report_->setSelectionMode(QAbstractItemView::NoSelection);
  report_->setFocusPolicy(Qt::StrongFocus);  // the keys scroll a long report
  const std::vector<std::string> lines = ImportReportLines(app, report);
  // Line i belongs to note i as long as there are notes, hence the bounds check before a note is
  // read. With three notes and four lines, index 3 has no note and is only made bold.
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // Passing the list as parent appends the item and makes the list its owner.
    auto* item = new QListWidgetItem(QString::fromStdString(lines[i]), report_);
    // The refused rows stand out; the totals close the list in bold.
    if (i < report.notes.size() && report.notes[i].refused)
      item->setForeground(QBrush(QColor(0xB0, 0x00, 0x20)));
    if (i + 1 == lines.size()) {
      QFont bold = item->font();
      bold.setBold(true);
      item->setFont(bold);
    }
  }
  report_->setMinimumSize(560, 320);
  // An empty list has no last item to scroll to.
  if (report_->count() > 0) report_->scrollToItem(report_->item(report_->count() - 1));

  question_->setObjectName(QStringLiteral("question"));
  question_->setWordWrap(true);
  question_->setText(
      QString::fromStdString(app.Text(report.Changes() ? kTextImportConfirm : kTextImportNothing)));

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(title);
  layout->addWidget(report_, 1);
  layout->addWidget(question_);
  // Even without a Cancel button, Escape rejects the dialog.
  QDialogButtonBox* buttons = MakeButtons(report.Changes());
  // Return confirms while the keys scroll the report.
  if (QPushButton* ok = buttons->button(QDialogButtonBox::Ok)) ok->setDefault(true);
  layout->addWidget(buttons);
}

}  // namespace zelta
