/*
 * Builds the player form from a set of values, reads it back as a new set, and runs it for adding
 * and changing players. The form stores nothing itself: on OK, CheckInput hands the typed values
 * to the commit callback, and a refusal from there ends in Refused, which places the focus. The
 * callers therefore set commit before they run the dialog, NewPlayers to NewPlayer and
 * ChangePlayerValues to ChangePlayer.
 */
#include "dialogs/spieler_dialog.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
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

}  // namespace

SpielerDialog::SpielerDialog(const Document& doc, const PlayerValues& values,
                             std::optional<int> number, QWidget* parent)
    : CheckedDialog(doc.app.languageIndex(), parent),
      name_(new QLineEdit(Q(values.name), this)),
      club_(new QComboBox(this)),
      male_(new QRadioButton(this)),
      female_(new QRadioButton(this)),
      remark_(new QLineEdit(Q(values.remark), this)),
      number_(new QLabel(number ? QString::number(*number) : QString(), this)) {
  const TurnierApp& app = doc.app;
  setObjectName(QStringLiteral("SpielerDialog"));
  name_->setObjectName(QStringLiteral("name"));
  club_->setObjectName(QStringLiteral("club"));
  male_->setObjectName(QStringLiteral("male"));
  female_->setObjectName(QStringLiteral("female"));
  remark_->setObjectName(QStringLiteral("remark"));
  number_->setObjectName(QStringLiteral("number"));

  // The item data carries the club's address, so values() gets back the record itself and two
  // clubs of the same name stay distinct. The list does not own the clubs; they must outlive the
  // dialog.
  for (Verein* v : doc.VereinListe)
    club_->addItem(Q(v->name), QVariant::fromValue(static_cast<void*>(v)));
  club_->setCurrentIndex(club_->findData(QVariant::fromValue(static_cast<void*>(values.club))));
  // A filled QComboBox selects its first item by itself, so a player without a club needs the
  // selection cleared; values() reads index -1 as no club.
  if (!values.club) club_->setCurrentIndex(-1);
  // As wide as the longest club name, so that no name is cut off.
  club_->setSizeAdjustPolicy(QComboBox::AdjustToContents);

  // The ids follow the sex codes, 0 male and 1 female. Any other code checks male below, so one
  // button is checked from the start and values() can judge by the female button alone.
  auto* sexes = new QButtonGroup(this);
  sexes->addButton(male_, 0);
  sexes->addButton(female_, 1);
  (values.sex == 1 ? female_ : male_)->setChecked(true);

  // The radio buttons' letters are their own access keys.
  AccessKeys keys(QStringLiteral("mf"));
  male_->setText(QStringLiteral("&M"));
  female_->setText(QStringLiteral("&F"));
  auto label = [&](int textId, QWidget* buddy) {
    auto* l = new QLabel(keys.Mark(Q(app.Text(textId))), this);
    l->setBuddy(buddy);
    return l;
  };

  auto* grid = new QGridLayout;
  grid->addWidget(label(kTextName, name_), 0, 0);
  grid->addWidget(number_, 0, 1);
  grid->addWidget(name_, 0, 2);
  grid->addWidget(label(kTextClub, club_), 1, 0);
  grid->addWidget(club_, 1, 2);
  auto* sexRow = new QHBoxLayout;
  sexRow->addWidget(male_);
  sexRow->addWidget(female_);
  sexRow->addStretch();
  // The label's key leads to the button checked at opening; the buddy does not follow a later
  // change.
  grid->addWidget(label(kTextSex, male_->isChecked() ? male_ : female_), 2, 0);
  grid->addLayout(sexRow, 2, 2);
  grid->addWidget(label(kTextRemark, remark_), 3, 0);
  grid->addWidget(remark_, 3, 2);
  grid->setColumnStretch(2, 1);
  name_->setMinimumWidth(name_->fontMetrics().averageCharWidth() * 36);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addWidget(MakeButtons());
  // The user cannot resize the dialog, so the minimum width of the name field above is what gives
  // the edits their room.
  layout->setSizeConstraint(QLayout::SetFixedSize);

  name_->setFocus();
  name_->selectAll();
}

PlayerValues SpielerDialog::values() const {
  PlayerValues v;
  v.name = name_->text().toStdString();
  if (club_->currentIndex() >= 0)
    v.club = static_cast<Verein*>(club_->currentData().value<void*>());
  v.sex = female_->isChecked() ? 1 : 0;
  v.remark = remark_->text().toStdString();
  return v;
}

// An empty result lets the dialog close, so without a commit any input would pass.
Check SpielerDialog::CheckInput() {
  return commit ? commit(values()) : std::nullopt;
}

// Only a missing club leads to the club list; any other refusal goes to the name, selected for
// overtyping.
void SpielerDialog::Refused(const Refusal& refusal) {
  if (refusal.id == kMsgClubNameMissing) {
    club_->setFocus();
    return;
  }
  name_->setFocus();
  name_->selectAll();
}

int NewPlayers(QWidget* parent, Document& doc, Verein* proposedClub,
               const std::function<void(Spieler&)>& added) {
  int count = 0;
  Verein* club = proposedClub;
  int sex = 0;
  for (;;) {
    // The number is counted anew in each round: with 12 players in the list the dialog shows 13.
    SpielerDialog dialog(doc, NewPlayerProposal(doc, club, sex), doc.SpielerListe.count() + 1,
                         parent);
    Spieler* player = nullptr;
    // NewPlayer reports the created record through this pointer. It is declared afresh in each
    // round, so a null after the dialog means that nothing was added and the loop ends.
    dialog.commit = [&doc, &player](const PlayerValues& v) { return NewPlayer(doc, v, &player); };
    if (RunDialog(dialog) != QDialog::Accepted || !player) return count;
    ++count;
    // Taken from the stored player, so a club or sex the user changed becomes the proposal of the
    // next round.
    club = player->club;
    sex = player->sex;
    if (added) added(*player);
  }
}

bool ChangePlayerValues(QWidget* parent, Document& doc, Spieler& player) {
  // The dialog starts from these copies; the record is reached only through commit.
  const PlayerValues current{player.name, player.club, player.sex, player.remark};
  SpielerDialog dialog(doc, current, std::nullopt, parent);
  dialog.commit = [&doc, &player](const PlayerValues& v) { return ChangePlayer(doc, player, v); };
  return RunDialog(dialog) == QDialog::Accepted;
}

}  // namespace zelta
