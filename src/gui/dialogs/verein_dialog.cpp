/*
 * Shows the club card, one row per text field, and adds clubs by opening it again and again. On
 * OK, CheckInput passes the typed values to the commit callback; a refusal keeps the card open and
 * returns the user to the name. NewClubs sets commit to NewClub before each run and gets the
 * created record through a pointer.
 */
#include "dialogs/verein_dialog.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "app/text_ids.h"
#include "dialogs/access_keys.h"
#include "model/document.h"
#include "model/turnier_app.h"

namespace zelta {

namespace {

QString Q(const std::string& s) {
  return QString::fromStdString(s);
}

std::string S(const QLineEdit* field) {
  return field->text().toStdString();
}

}  // namespace

VereinDialog::VereinDialog(const TurnierApp& app, const ClubValues& values, int number,
                           QWidget* parent)
    : CheckedDialog(app.languageIndex(), parent),
      name_(new QLineEdit(Q(values.name), this)),
      contact_(new QLineEdit(Q(values.contact), this)),
      street_(new QLineEdit(Q(values.street), this)),
      city_(new QLineEdit(Q(values.city), this)),
      phone_(new QLineEdit(Q(values.phone), this)),
      fax_(new QLineEdit(Q(values.fax), this)),
      remark_(new QLineEdit(Q(values.remark), this)),
      number_(new QLabel(QString::number(number), this)) {
  setObjectName(QStringLiteral("VereinDialog"));
  number_->setObjectName(QStringLiteral("number"));

  struct Row {
    int label;
    QLineEdit* field;
    const char* name;
  };
  // The order of the table is the order of the rows. The name must stay first, because the number
  // label is put into row 0 beside it.
  const Row rows[] = {{kTextName, name_, "name"},       {kTextContactPerson, contact_, "contact"},
                      {kTextStreet, street_, "street"}, {kTextCity, city_, "city"},
                      {kTextPhone, phone_, "phone"},    {kTextFax, fax_, "fax"},
                      {kTextRemark, remark_, "remark"}};
  AccessKeys keys;
  auto* grid = new QGridLayout;
  int r = 0;
  for (const Row& row : rows) {
    auto* label = new QLabel(keys.Mark(Q(app.Text(row.label))), this);
    label->setBuddy(row.field);
    row.field->setObjectName(QLatin1String(row.name));
    // Wide enough for a street or a club's full name.
    row.field->setMinimumWidth(row.field->fontMetrics().averageCharWidth() * 36);
    grid->addWidget(label, r, 0);
    // Column 1 stays free in every row for the number, which only the first row fills.
    grid->addWidget(row.field, r, 2);
    ++r;
  }
  grid->addWidget(number_, 0, 1);
  grid->setColumnStretch(2, 1);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addWidget(MakeButtons());
  layout->setSizeConstraint(QLayout::SetFixedSize);

  name_->setFocus();
  name_->selectAll();
}

ClubValues VereinDialog::values() const {
  // Filled by position, so the order must match the members of ClubValues. All of them come from
  // text edits, and two swapped entries would still compile.
  return {S(name_), S(contact_), S(street_), S(city_), S(phone_), S(fax_), S(remark_)};
}

Check VereinDialog::CheckInput() {
  // With no commit set, any input passes and the dialog closes.
  return commit ? commit(values()) : std::nullopt;
}

void VereinDialog::Refused(const Refusal&) {
  // Every refusal of the card is about the name.
  name_->setFocus();
  name_->selectAll();
}

int NewClubs(QWidget* parent, Document& doc, const std::function<void(Verein&)>& added) {
  int count = 0;
  for (;;) {
    // Counted anew in each round: with 7 clubs in the list the card shows 8. The proposal is also
    // made afresh, and nothing typed for the previous club is passed to it.
    const int number = doc.VereinListe.count() + 1;
    VereinDialog dialog(doc.app, NewClubProposal(doc), number, parent);
    Verein* club = nullptr;
    dialog.commit = [&doc, &club](const ClubValues& v) { return NewClub(doc, v, &club); };
    // A null club means that NewClub created none, which ends the loop like Cancel. Clubs added in
    // earlier rounds stay and are counted in the result.
    if (RunDialog(dialog) != QDialog::Accepted || !club) return count;
    ++count;
    if (added) added(*club);
  }
}

}  // namespace zelta
