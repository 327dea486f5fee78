/*
 * Lets the user choose two disciplines and a range of ranks, and runs the transfer while the
 * dialog is still open, so that a refusal can be corrected in place. CheckInput reads the range,
 * then the disciplines, calls Transfer and keeps what was run; Refused uses the kind of refusal
 * and faultField_ to find the field to focus. RunTransfer remembers the two disciplines for the
 * next call, whereas the range starts at 1 to 1 each time.
 */
#include "dialogs/uebernahme_dialog.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "app/text_ids.h"
#include "model/dialog_input.h"
#include "model/document.h"
#include "model/entry_commands.h"
#include "model/records.h"
#include "model/turnier_app.h"

namespace zelta {

namespace {

// The range edits take places as the file stores them.
constexpr int kMaxPlace = 32767;

QString Q(const std::string& s) {
  return QString::fromStdString(s);
}

// Expects an empty box. `last` is only compared by address, so null or a discipline that is not
// offered leaves the first item selected; with no disciplines nothing is selected.
void Fill(QComboBox* box, const std::vector<Diszi*>& disciplines, const Diszi* last) {
  int index = disciplines.empty() ? -1 : 0;
  for (Diszi* d : disciplines) {
    // Before the item is added, count() is the index it will get: if `last` is the third
    // discipline, two items are in the box and index becomes 2.
    if (d == last) index = box->count();
    box->addItem(Q(d->name), QVariant::fromValue(reinterpret_cast<quintptr>(d)));
  }
  box->setCurrentIndex(index);
}

// The type read here must be the quintptr that Fill stored, or the variant would not give the
// address back.
Diszi* ChosenDiscipline(const QComboBox* box) {
  const int i = box->currentIndex();
  return i < 0 ? nullptr : reinterpret_cast<Diszi*>(box->itemData(i).value<quintptr>());
}

}  // namespace

UebernahmeDialog::UebernahmeDialog(Document& doc, const TransferValues& last, QWidget* parent)
    : CheckedDialog(doc.app.languageIndex(), parent),
      doc_(doc),
      source_(new QComboBox(this)),
      low_(new QLineEdit(QStringLiteral("1"), this)),
      high_(new QLineEdit(QStringLiteral("1"), this)),
      target_(new QComboBox(this)),
      faultField_(low_),
      values_(std::make_unique<TransferValues>()) {
  const TurnierApp& app = doc.app;
  setObjectName(QStringLiteral("UebernahmeDialog"));
  source_->setObjectName(QStringLiteral("source"));
  low_->setObjectName(QStringLiteral("low"));
  high_->setObjectName(QStringLiteral("high"));
  target_->setObjectName(QStringLiteral("target"));
  Fill(source_, TransferSources(doc), last.source);
  Fill(target_, TransferTargets(doc), last.target);
  const int nameWidth = fontMetrics().horizontalAdvance(QLatin1Char('x')) * 28;
  source_->setMinimumWidth(nameWidth);
  target_->setMinimumWidth(nameWidth);
  // Room for six digits, one more than 32767 has, and 16 pixels for the frame and margins.
  const int numberWidth = low_->fontMetrics().horizontalAdvance(QStringLiteral("000000")) + 16;
  for (QLineEdit* field : {low_, high_}) {
    field->setMaximumWidth(numberWidth);
    field->setAlignment(Qt::AlignRight);
  }

  auto* title = new QLabel(Q(app.Text(kTextTransferOfEntries)), this);
  title->setObjectName(QStringLiteral("title"));
  title->setAlignment(Qt::AlignCenter);
  QFont bold = title->font();
  bold.setBold(true);
  title->setFont(bold);

  const QString discipline = Q(app.Text(kTextDiscipline));
  // The leading & makes the first letter the access key. The two texts are joined without a space,
  // so a gap between them has to come from the texts.
  auto* fromLabel = new QLabel(QStringLiteral("&") + Q(app.Text(kTextFrom)) + discipline, this);
  fromLabel->setBuddy(source_);
  auto* ranksLabel = new QLabel(QStringLiteral("&") + Q(app.Text(kTextRanks)), this);
  ranksLabel->setBuddy(low_);
  auto* toLabel = new QLabel(QStringLiteral("&") + Q(app.Text(kTextTo)) + discipline, this);
  toLabel->setBuddy(target_);

  auto* range = new QHBoxLayout;
  range->addWidget(low_);
  range->addWidget(new QLabel(QStringLiteral(":"), this));
  range->addWidget(high_);
  range->addStretch(1);

  auto* grid = new QGridLayout;
  grid->addWidget(fromLabel, 0, 0);
  grid->addWidget(source_, 0, 1);
  grid->addWidget(ranksLabel, 1, 0);
  grid->addLayout(range, 1, 1);
  grid->addWidget(toLabel, 2, 0);
  grid->addWidget(target_, 2, 1);
  grid->setColumnStretch(1, 1);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(title);
  layout->addLayout(grid);
  layout->addWidget(MakeButtons());
  layout->setSizeConstraint(QLayout::SetFixedSize);
  source_->setFocus();
}

// Defined here because the unique_ptr needs the full TransferValues to delete it, and the header
// only declares that type.
UebernahmeDialog::~UebernahmeDialog() = default;

Check UebernahmeDialog::CheckInput() {
  TransferValues v;
  for (QLineEdit* field : {low_, high_}) {
    // Set before the read, so on a refusal it names the field at fault. The low field comes first
    // and is the one reported when both are wrong. A range of 5 to 3 passes this loop, since each
    // number is checked only against 1 to 32767.
    faultField_ = field;
    if (Check refused =
            ReadNumber(field->text().toStdString(), 1, kMaxPlace, field == low_ ? v.low : v.high))
      return refused;
  }
  // Either discipline may be null here, when its box has no selection; that is passed on to
  // Transfer.
  v.source = ChosenDiscipline(source_);
  v.target = ChosenDiscipline(target_);
  // The dialog keeps the typed range; the transfer clamps its own copy.
  TransferValues run = v;
  // Returning before the assignment below keeps values() at the last transfer that succeeded.
  if (Check refused = Transfer(doc_, run, &count_)) return refused;
  *values_ = run;
  return std::nullopt;
}

// A bad number goes to the edit read last and an empty range to the low edit. Any other refusal
// goes to the source box if nothing is chosen there, else to the target box.
void UebernahmeDialog::Refused(const Refusal& refusal) {
  if (refusal.id == kMsgWholeNumber) {
    faultField_->setFocus();
    faultField_->selectAll();
  } else if (refusal.id == kMsgEmptyPlaceRange) {
    low_->setFocus();
    low_->selectAll();
  } else {
    (ChosenDiscipline(source_) ? target_ : source_)->setFocus();
  }
}

bool RunTransfer(QWidget* parent, Document& doc, TransferValues& last) {
  UebernahmeDialog dialog(doc, last, parent);
  if (RunDialog(dialog) != QDialog::Accepted) return false;
  // Reached only after a transfer, so Cancel leaves `last` unchanged. The range is not carried
  // over.
  last.source = dialog.values().source;
  last.target = dialog.values().target;
  return true;
}

}  // namespace zelta
