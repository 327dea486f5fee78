/*
 * Edits the players, clubs and start number of one entry through an EntryEdit that the dialog
 * owns. Changing a slot's club or sex can refill its player list, and choosing a player sets the
 * sex buttons; filling_ keeps these changes from setting each other off. OK copies the widgets
 * into the edit with ReadSlots and calls its Ok, and a refusal refreshes the club lists and moves
 * the focus. RunNewEntries repeats the dialog for a series of new entries, RunChangeEntry shows it
 * once for an existing one.
 */
#include "dialogs/meldung_dialog.h"

#include <QButtonGroup>
#include <QCompleter>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/text_ids.h"
#include "model/dialog_input.h"
#include "model/document.h"
#include "model/entry_commands.h"
#include "model/records.h"
#include "model/turnier_app.h"

namespace zelta {

namespace {

// Start numbers are stored in 16 bits.
constexpr int kMaxStartNumber = 32767;

QString Q(const std::string& s) {
  return QString::fromStdString(s);
}

// A label's text with its first letter as the access key.
QString WithAccessKey(const QString& text) {
  // Leading signs are skipped, so "(No.)" becomes "(&No.)"; a text without letters or digits comes
  // back unchanged.
  QString result = text;
  for (int i = 0; i < result.size(); ++i) {
    if (result[i].isLetterOrNumber()) {
      result.insert(i, QLatin1Char('&'));
      break;
    }
  }
  return result;
}

// The sex the discipline asks for in a slot that has no player yet.
int ExpectedSex(const Diszi& d, int slot) {
  // Sex 1 belongs to the female button, 0 to the male one. A mixed discipline thus starts with
  // slot 0 female and the others male, a preset the buttons can change.
  if (d.sexRule == kWomen) return 1;
  if (d.sexRule == kMixed && slot == 0) return 1;
  return 0;
}

QVariant Carry(void* record) {
  // The record's address travels as an integer in the item data and Chosen casts it back. The box
  // does not own the record, and the type asked of Chosen must match the list: Spieler for
  // players, Verein for clubs.
  return QVariant::fromValue(reinterpret_cast<quintptr>(record));
}

}  // namespace

template <class T>
T* MeldungDialog::Chosen(const QComboBox* box) {
  // An editable box can keep its index while other text is typed, so a record counts only while
  // its item text equals the text shown. Choosing "Ann" and typing on to "Anne" gives null, which
  // makes it a typed name.
  const int i = box->currentIndex();
  if (i < 0 || box->itemText(i) != box->currentText()) return nullptr;
  return reinterpret_cast<T*>(box->itemData(i).value<quintptr>());
}

MeldungDialog::MeldungDialog(Document& doc, Meldung& entry, bool create, int shownNumber,
                             QWidget* parent)
    : CheckedDialog(doc.app.languageIndex(), parent),
      edit_(std::make_unique<EntryEdit>(doc, entry, create)),
      current_(entry.players()),
      discipline_(new QLabel(entry.discipline ? Q(entry.discipline->name) : QString(), this)),
      number_(new QLabel(shownNumber > 0 ? QString::number(shownNumber) : QString(), this)),
      startNumber_(new QLineEdit(QString::number(edit_->startNumber), this)) {
  const TurnierApp& app = doc.app;
  setObjectName(QStringLiteral("MeldungDialog"));
  discipline_->setObjectName(QStringLiteral("discipline"));
  number_->setObjectName(QStringLiteral("number"));
  number_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  startNumber_->setObjectName(QStringLiteral("startNumber"));
  // A new entry takes its number from the entry counter.
  startNumber_->setEnabled(!create);
  startNumber_->setMaximumWidth(
      startNumber_->fontMetrics().horizontalAdvance(QStringLiteral("000000")) + 16);

  auto* head = new QHBoxLayout;
  head->addWidget(discipline_, 1);
  head->addWidget(number_);
  auto* numberRow = new QHBoxLayout;
  auto* numberLabel = new QLabel(WithAccessKey(Q(app.Text(kTextEntryNumber))), this);
  numberLabel->setBuddy(startNumber_);
  numberRow->addWidget(numberLabel);
  numberRow->addWidget(startNumber_);
  numberRow->addStretch(1);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(head);
  layout->addLayout(numberRow);

  // One element per slot, null where the entry has no player, because FillPlayers indexes current_
  // by slot.
  current_.resize(edit_->slots.size(), nullptr);
  const Diszi* d = entry.discipline;
  const int nameWidth = fontMetrics().horizontalAdvance(QLatin1Char('x')) * 28;
  for (int i = 0; i < static_cast<int>(edit_->slots.size()); ++i) {
    EntrySlot& s = edit_->slots[i];
    // Only an open slot gets the preset; a slot with a player keeps the sex the edit holds for it.
    if (!s.player && d) s.sex = ExpectedSex(*d, i);
    const QString n = QString::number(i + 1);
    SlotWidgets w;
    // The group's access key (Alt+1, 2, 3) leads to the slot's player.
    w.box = new QGroupBox(QStringLiteral(" &%1 ").arg(n), this);
    w.box->setObjectName(QStringLiteral("slot") + n);
    w.player = new QComboBox(w.box);
    w.player->setObjectName(QStringLiteral("player") + n);
    w.club = new QComboBox(w.box);
    w.club->setObjectName(QStringLiteral("club") + n);
    for (QComboBox* box : {w.player, w.club}) {
      // New names can be typed only for a new entry; changing an existing one means choosing from
      // the lists.
      box->setEditable(create);
      box->setMinimumWidth(nameWidth);
      box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
      // An editable combo box brings its own completer and a fixed one has none, so this must
      // follow setEditable.
      if (create) {
        box->setInsertPolicy(QComboBox::NoInsert);
        // Names are told apart exactly, so the completion does not change a typed name's case.
        box->completer()->setCaseSensitivity(Qt::CaseSensitive);
      }
    }
    w.male = new QRadioButton(QStringLiteral("M"), w.box);
    w.male->setObjectName(QStringLiteral("male") + n);
    w.female = new QRadioButton(QStringLiteral("F"), w.box);
    w.female->setObjectName(QStringLiteral("female") + n);
    auto* sexes = new QButtonGroup(w.box);
    sexes->addButton(w.male, 0);
    sexes->addButton(w.female, 1);
    (s.sex == 1 ? w.female : w.male)->setChecked(true);

    auto* grid = new QGridLayout(w.box);
    grid->addWidget(new QLabel(Q(app.Text(kTextName)), w.box), 0, 0);
    grid->addWidget(w.player, 0, 1);
    grid->addWidget(new QLabel(Q(app.Text(kTextClub)), w.box), 1, 0);
    grid->addWidget(w.club, 1, 1);
    auto* sexRow = new QHBoxLayout;
    sexRow->addWidget(w.male);
    sexRow->addWidget(w.female);
    sexRow->addStretch(1);
    grid->addWidget(new QLabel(Q(app.Text(kTextSex)), w.box), 2, 0);
    grid->addLayout(sexRow, 2, 1);
    grid->setColumnStretch(1, 1);
    layout->addWidget(w.box);
    slots_.push_back(w);

    // The handlers are connected after the first sex button was checked, so the preset triggers no
    // refill. They take i by value, as they run long after the loop.
    connect(w.club, &QComboBox::currentIndexChanged, this, [this, i] { ClubChanged(i); });
    connect(w.player, &QComboBox::currentIndexChanged, this, [this, i] { PlayerChanged(i); });
    // A switch between the buttons is reported twice, once for the button going off and once for
    // the one going on; reacting to the second alone fills the list once.
    connect(sexes, &QButtonGroup::idToggled, this, [this, i](int, bool on) {
      if (on && !filling_) FillPlayers(i);
    });
  }
  // FillPlayers takes the slot's player from current_ and its sex from the buttons, so both must
  // be in place by now.
  for (int i = 0; i < slotCount(); ++i) {
    FillClubs(i, edit_->slots[i].club);
    FillPlayers(i);
  }
  layout->addWidget(MakeButtons());
  layout->setSizeConstraint(QLayout::SetFixedSize);
  if (!slots_.empty()) slots_[0].player->setFocus();
}

// Destroying the owned EntryEdit needs its complete type at this point.
MeldungDialog::~MeldungDialog() = default;

void MeldungDialog::FillClubs(int slot, Verein* selected) {
  QComboBox* box = slots_[slot].club;
  // Read before the refill, which would lose it; the text is put back when no club of the new list
  // is selected.
  const QString typed = box->currentText();
  // Clearing, adding and selecting items all can emit currentIndexChanged, which ClubChanged
  // ignores while this is set.
  filling_ = true;
  box->clear();
  int index = -1;
  for (Verein* v : edit_->ClubChoices()) {
    if (v == selected) index = box->count();
    box->addItem(Q(v->name), Carry(v));
  }
  box->setCurrentIndex(index);
  if (index < 0 && box->isEditable()) box->setEditText(typed);
  filling_ = false;
}

void MeldungDialog::FillPlayers(int slot) {
  SlotWidgets& w = slots_[slot];
  // In an editable box this holds whenever no record is chosen, even if the field is blank. It
  // then blocks the fallback to the slot's own player below, so a field the user emptied stays
  // empty.
  const bool typing = w.player->isEditable() && !Chosen<Spieler>(w.player);
  const QString typed = typing ? w.player->currentText() : QString();
  Spieler* chosen = Chosen<Spieler>(w.player);
  // The choices are those of the slot's own player and the sex its buttons show.
  EntrySlot& s = edit_->slots[slot];
  // The entry's own player is put back only for building the list; on OK, ReadSlots replaces it
  // with the one chosen.
  s.player = current_[slot];
  s.sex = w.female->isChecked() ? 1 : 0;
  filling_ = true;
  w.player->clear();
  // A chosen player is found again by address: moved from third to first place, it gives index 0.
  // If the new list lacks it, the index stays -1 and the slot's own player, if any, is taken
  // instead.
  int index = -1;
  for (Spieler* p : edit_->PlayerChoices(slot, w.filter)) {
    if (p == chosen) index = w.player->count();
    w.player->addItem(Q(p->name), Carry(p));
  }
  // The slot's own player stands first and chosen; an empty slot starts with none.
  if (index < 0 && !typing && current_[slot]) index = 0;
  w.player->setCurrentIndex(index);
  if (index < 0 && w.player->isEditable()) w.player->setEditText(typed);
  filling_ = false;
}

void MeldungDialog::ClubChanged(int slot) {
  if (filling_) return;
  SlotWidgets& w = slots_[slot];
  // Only a slot whose player is still open follows its club.
  if (w.player->currentIndex() >= 0 || !w.player->currentText().trimmed().isEmpty()) return;
  Verein* club = Chosen<Verein>(w.club);
  // A typed club that matches no record leaves the list and the filter as they were.
  if (!club) return;
  // The filter outlasts this call, so a later refill by the sex buttons passes the same club.
  w.filter = club;
  FillPlayers(slot);
}

void MeldungDialog::PlayerChanged(int slot) {
  if (filling_) return;
  const Spieler* p = Chosen<Spieler>(slots_[slot].player);
  if (!p) return;
  // The buttons show the chosen player's sex; the list stays as it is.
  filling_ = true;
  (p->sex == 1 ? slots_[slot].female : slots_[slot].male)->setChecked(true);
  filling_ = false;
}

void MeldungDialog::ReadSlots() {
  for (int i = 0; i < slotCount(); ++i) {
    const SlotWidgets& w = slots_[i];
    EntrySlot& s = edit_->slots[i];
    s.player = Chosen<Spieler>(w.player);
    // Text is taken only where no record is chosen, so a slot never carries both. A fixed list
    // without a choice gives neither.
    s.typedPlayer =
        !s.player && w.player->isEditable() ? w.player->currentText().toStdString() : std::string();
    s.club = Chosen<Verein>(w.club);
    s.typedClub =
        !s.club && w.club->isEditable() ? w.club->currentText().toStdString() : std::string();
    s.sex = w.female->isChecked() ? 1 : 0;
  }
}

Check MeldungDialog::CheckInput() {
  // For a new entry the field is disabled, and the edit keeps the start number it already has.
  if (startNumber_->isEnabled()) {
    int number = 0;
    // A refusal here returns before the slots are read, so the edit has not been touched by this
    // OK.
    if (Check refused = ReadNumber(startNumber_->text().toStdString(), 0, kMaxStartNumber, number))
      return refused;
    edit_->startNumber = number;
  }
  ReadSlots();
  const Check result = edit_->Ok();
  if (result) {
    // Clubs typed anew exist from now on: every club list offers them, and the slot that
    // typed one shows it chosen.
    for (int i = 0; i < slotCount(); ++i) {
      Verein* keep = Chosen<Verein>(slots_[i].club);
      const EntrySlot& s = edit_->slots[i];
      // ReadSlots left such a slot with typed text and no club. If the edit now holds a club and
      // no typed text, the text has become a record, and that record is selected in the refilled
      // list.
      if (!keep && s.typedClub.empty() && s.club && slots_[i].club->isEditable() &&
          !slots_[i].club->currentText().trimmed().isEmpty())
        keep = s.club;
      FillClubs(i, keep);
    }
  }
  return result;
}

void MeldungDialog::Refused(const Refusal& refusal) {
  // A disabled field cannot take the focus, so a new entry goes on to the slots.
  if (refusal.id == kMsgWholeNumber && startNumber_->isEnabled()) {
    startNumber_->setFocus();
    startNumber_->selectAll();
    return;
  }
  // The slot messages name the slot by its number.
  int slot = 0;
  if ((refusal.id == kMsgIllegalSex || refusal.id == kMsgPlayerInOtherClub ||
       refusal.id == kMsgPlayerTwiceInTeam) &&
      !refusal.args.empty())
    slot = std::clamp(std::atoi(refusal.args[0].c_str()) - 1, 0, slotCount() - 1);
  // The first slot with neither a chosen club nor typed text gets the focus.
  if (refusal.id == kMsgClubNameMissing) {
    for (int i = 0; i < slotCount(); ++i)
      if (!Chosen<Verein>(slots_[i].club) && slots_[i].club->currentText().trimmed().isEmpty()) {
        slots_[i].club->setFocus();
        return;
      }
  }
  if (refusal.id == kMsgPlayerNameMissing) {
    for (int i = 0; i < slotCount(); ++i)
      if (!Chosen<Spieler>(slots_[i].player) &&
          slots_[i].player->currentText().trimmed().isEmpty()) {
        slot = i;
        break;
      }
  }
  // Refusals not matched above end here with slot 0, the first player.
  if (!slots_.empty()) slots_[slot].player->setFocus();
}

void MeldungDialog::reject() {
  // Cancel, Escape and closing the window all arrive in reject, so the edit's Cancel runs for each
  // of them before the dialog closes.
  edit_->Cancel();
  CheckedDialog::reject();
}

void RunNewEntries(QWidget* parent, Document& doc, Diszi& discipline,
                   const std::function<void()>& taken) {
  for (;;) {
    // Each round has its own entry; when the dialog is cancelled, it is destroyed here without
    // being added.
    std::unique_ptr<Meldung> entry = MakeNewEntry(doc, discipline);
    {
      // The dialog works on the entry by reference, so the block ends its life before the entry is
      // moved away. With 7 entries in the discipline, the number shown is 8.
      MeldungDialog dialog(doc, *entry, true, discipline.entries.count() + 1, parent);
      if (RunDialog(dialog) != QDialog::Accepted) return;
    }
    // A true result from AddNewEntry ends the series without a call to taken.
    if (AddNewEntry(doc, std::move(entry))) return;
    if (taken) taken();
    // A running discipline takes one late entry per command.
    if (discipline.status != kBoarding) return;
  }
}

Meldung* ChooseEntry(TurnierApp& app, Diszi& discipline, const Meldung* current) {
  if (discipline.entries.empty()) {
    app.prompter.Message(app.Text(kMsgNoTeamEntered));
    return nullptr;
  }
  return ChooseObject(app, discipline.entries, kTextEntry, nullptr, current);
}

bool RunChangeEntry(QWidget* parent, Document& doc, Meldung& entry) {
  {
    // The dialog and its edit are gone before EntryChanged runs, and after a cancel EntryChanged
    // is not called at all.
    MeldungDialog dialog(doc, entry, false, 0, parent);
    if (RunDialog(dialog) != QDialog::Accepted) return false;
  }
  EntryChanged(doc, entry);
  return true;
}

}  // namespace zelta
