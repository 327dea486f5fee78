/*
 * Edits the set scores of one match in a fixed grid of five sets by two sides. OK reads the fields
 * through ReadResult and then offers the numbers to the optional commit; either can refuse and
 * keep the dialog open. Values that passed both reach values_, which AskResult hands back once the
 * dialog was accepted.
 */
#include "dialogs/ergebnis_dialog.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/text_ids.h"
#include "model/dialog_input.h"
#include "model/document.h"
#include "model/records.h"
#include "model/spiel.h"
#include "model/turnier_app.h"

namespace zelta {

namespace {

QString SideName(const Meldung* side) {
  return side ? QString::fromStdString(side->name) : QString();
}

}  // namespace

ErgebnisDialog::ErgebnisDialog(const TurnierApp& app, const Spiel& match, QWidget* parent)
    : CheckedDialog(app.languageIndex(), parent),
      match_(match),
      title_(new QLabel(QString::fromStdString(app.Text(kTextEnterResult)), this)),
      home_(new QLabel(SideName(match.home), this)),
      guest_(new QLabel(SideName(match.guest), this)) {
  setObjectName(QStringLiteral("ErgebnisDialog"));
  title_->setObjectName(QStringLiteral("title"));
  title_->setAlignment(Qt::AlignCenter);
  home_->setObjectName(QStringLiteral("homeName"));
  home_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  guest_->setObjectName(QStringLiteral("guestName"));
  guest_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

  auto* names = new QHBoxLayout;
  names->addWidget(home_, 1);
  names->addWidget(new QLabel(QStringLiteral("-"), this));
  names->addWidget(guest_, 1);

  const Diszi* d = match.MatchDiscipline();
  // Boxes past the count are still built and only hidden, so field() and setBox() work for all
  // five sets. With a count of 3, sets 4 and 5 exist unseen.
  const int shown = d ? ResultSetCount(*d) : 5;
  auto* sets = new QHBoxLayout;
  for (int i = 0; i < 5; ++i) {
    const QString n = QString::number(i + 1);
    boxes_[i] = new QGroupBox(n, this);
    boxes_[i]->setObjectName(QStringLiteral("set") + n);
    auto* row = new QHBoxLayout(boxes_[i]);
    for (int k = 0; k < 2; ++k) {
      QLineEdit* f = new QLineEdit(QString::number(match.sets[i][k]), boxes_[i]);
      f->setObjectName((k == 0 ? QStringLiteral("home") : QStringLiteral("guest")) + n);
      f->setAlignment(Qt::AlignCenter);
      f->setMaximumWidth(f->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 12);
      fields_[i][k] = f;
      if (k == 1) row->addWidget(new QLabel(QStringLiteral(":"), boxes_[i]));
      row->addWidget(f);
    }
    boxes_[i]->setVisible(i < shown);
    sets->addWidget(boxes_[i]);
  }
  // The pairs lie one after the other in memory, so ten values are copied in one run, sets[1][0]
  // being the third. Until an OK succeeds, values() gives the match's own scores.
  std::copy_n(&match.sets[0][0], 10, &values_.sets[0][0]);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(title_);
  layout->addLayout(names);
  layout->addLayout(sets);
  layout->addWidget(MakeButtons());
  fields_[0][0]->setFocus();
  fields_[0][0]->selectAll();
}

Check ErgebnisDialog::CheckInput() {
  const Diszi* d = match_.MatchDiscipline();
  // Without a discipline there is nothing to check against: OK closes, commit is not called and
  // values_ keeps the starting scores.
  if (!d) return std::nullopt;
  std::string texts[5][2];
  for (int i = 0; i < 5; ++i)
    for (int k = 0; k < 2; ++k)
      texts[i][k] = fields_[i][k]->text().toStdString();
  // A local copy takes the numbers, so a refusal by ReadResult or commit leaves values_ untouched.
  ResultValues read;
  if (Check refused = ReadResult(*d, texts, read.sets)) return refused;
  if (commit) {
    if (Check refused = commit(read)) return refused;
  }
  values_ = read;
  return std::nullopt;
}

std::optional<ResultValues> AskResult(QWidget* parent, Document& doc, const Spiel& match,
                                      ResultCommit commit) {
  // Turned away before the dialog exists, because CheckInput would accept such a match without
  // reading its fields.
  if (!match.MatchDiscipline()) return std::nullopt;
  ErgebnisDialog dialog(doc.app, match, parent);
  dialog.commit = std::move(commit);
  if (RunDialog(dialog) != QDialog::Accepted) return std::nullopt;
  return dialog.values();
}

}  // namespace zelta
