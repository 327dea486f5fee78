/*
 * Asks for a discipline and a range of ranks and gives them back as one set of values. The
 * disciplines are fetched once, when the dialog is built, and the combo box lists them in the same
 * order behind an empty item, so box index and vector index differ by one. CheckInput tests the
 * discipline, the first rank and the last rank in that order and records the faulty widget for
 * Refused; it fills values_ only when all three pass.
 */
#include "dialogs/urkunden_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "app/text_ids.h"
#include "model/dialog_input.h"
#include "model/document.h"
#include "model/records.h"
#include "model/turnier_app.h"

namespace zelta {

namespace {

constexpr int kMaxRank = 32767;

QString Q(const std::string& s) {
  return QString::fromStdString(s);
}

// A label whose first letter is its accelerator, which moves to `buddy`.
QLabel* BuddyLabel(const std::string& text, QWidget* buddy, QWidget* parent) {
  QString shown = Q(text);
  // A single & inside the text would mark a second letter; doubled, it is drawn as a plain &. "A &
  // B" becomes "&A && B" with the leading mark.
  shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
  auto* label = new QLabel(QLatin1Char('&') + shown, parent);
  label->setBuddy(buddy);
  return label;
}

}  // namespace

UrkundenDialog::UrkundenDialog(const TurnierApp& app, const Document& doc, QWidget* parent)
    : CheckedDialog(app.languageIndex(), parent),
      app_(app),
      disciplines_(CertificateDisciplines(doc)),
      title_(new QLabel(Q(app.Text(kTextCertificates)), this)),
      discipline_(new QComboBox(this)),
      from_(new QLineEdit(QStringLiteral("1"), this)),
      to_(new QLineEdit(QStringLiteral("3"), this)) {
  setObjectName(QStringLiteral("UrkundenDialog"));
  title_->setObjectName(QStringLiteral("title"));
  title_->setAlignment(Qt::AlignCenter);
  discipline_->setObjectName(QStringLiteral("discipline"));
  from_->setObjectName(QStringLiteral("fromRank"));
  to_->setObjectName(QStringLiteral("toRank"));

  discipline_->addItem(QString());
  for (const Diszi* d : disciplines_)
    discipline_->addItem(Q(d->name));
  // Index 1 is the first discipline; without disciplines only the empty item at 0 is left.
  discipline_->setCurrentIndex(disciplines_.empty() ? 0 : 1);
  discipline_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  const int digits = from_->fontMetrics().horizontalAdvance(QStringLiteral("000000")) + 12;
  from_->setMaximumWidth(digits);
  to_->setMaximumWidth(digits);
  from_->setAlignment(Qt::AlignRight);
  to_->setAlignment(Qt::AlignRight);

  auto* ranks = new QHBoxLayout;
  ranks->addWidget(from_);
  ranks->addWidget(new QLabel(QStringLiteral("-"), this));
  ranks->addWidget(to_);
  ranks->addStretch(1);
  auto* form = new QFormLayout;
  form->addRow(BuddyLabel(app.Text(kTextDiscipline), discipline_, this), discipline_);
  form->addRow(BuddyLabel(app.Text(kTextRanks), from_, this), ranks);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(title_);
  layout->addLayout(form);
  layout->addWidget(MakeButtons());
  setTabOrder(discipline_, from_);
  setTabOrder(from_, to_);
  discipline_->setFocus();
}

Check UrkundenDialog::CheckInput() {
  const int index = discipline_->currentIndex();
  // Refuses the empty item and no selection (-1), and keeps the vector access below in range: with
  // four disciplines, indexes 1 to 4 pass and become 0 to 3.
  if (index < 1 || index > static_cast<int>(disciplines_.size())) {
    fault_ = discipline_;
    return Refuse(kTextPleaseSelect, {app_.Text(kTextDiscipline)});
  }
  int from = 0, to = 0;
  // Must be read first, because its result is the lower limit for the last rank: after 5, a last
  // rank of 3 is refused, while 5 gives a range of one place.
  if (Check refused = ReadNumber(from_->text().toStdString(), 1, kMaxRank, from)) {
    fault_ = from_;
    return refused;
  }
  // The last place names the range it must lie in: from the first place on.
  if (Check refused = ReadNumber(to_->text().toStdString(), from, kMaxRank, to)) {
    fault_ = to_;
    return refused;
  }
  values_ = {disciplines_[static_cast<std::size_t>(index - 1)], from, to};
  return std::nullopt;
}

void UrkundenDialog::Refused(const Refusal&) {
  // Without a recorded field the focus stays where it is. The discipline box only takes the focus;
  // the cast finds the edits, whose text is also selected.
  if (!fault_) return;
  fault_->setFocus();
  if (auto* edit = qobject_cast<QLineEdit*>(fault_)) edit->selectAll();
}

std::optional<CertificateValues> AskCertificates(QWidget* parent, Document& doc) {
  UrkundenDialog dialog(doc.app, doc, parent);
  if (RunDialog(dialog) != QDialog::Accepted) return std::nullopt;
  // values() refers into the local dialog, so the returned optional takes its own copy before the
  // dialog is destroyed.
  return dialog.values();
}

}  // namespace zelta
