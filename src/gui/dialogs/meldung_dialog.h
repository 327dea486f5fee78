// The entry dialog in its six forms (one to three players, a new entry or a change) and the
// commands New entry and Change entry that show it.
#pragma once

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <functional>
#include <memory>
#include <vector>

#include "dialogs/dialog_support.h"

class QGroupBox;

namespace zelta {

class Diszi;
class Document;
class EntryEdit;
class Meldung;
class TurnierApp;
class Spieler;
class Verein;

class MeldungDialog : public CheckedDialog {
  Q_OBJECT

 public:
  // The dialog for `entry` of its discipline: `create` lets names be typed and takes the start
  // number from the entry counter; `shownNumber` 0 shows no number.
  MeldungDialog(Document& doc, Meldung& entry, bool create, int shownNumber,
                QWidget* parent = nullptr);

  int slotCount() const { return static_cast<int>(slots_.size()); }
  // Object names "player1", "club1", "male1", "female1", "slot1", ... per slot.
  QComboBox* playerBox(int slot) const { return slots_[slot].player; }
  QComboBox* clubBox(int slot) const { return slots_[slot].club; }
  QRadioButton* maleButton(int slot) const { return slots_[slot].male; }
  QRadioButton* femaleButton(int slot) const { return slots_[slot].female; }
  QGroupBox* slotBox(int slot) const { return slots_[slot].box; }
  QLineEdit* startNumberField() const { return startNumber_; }
  QLabel* disciplineLabel() const { return discipline_; }
  QLabel* numberLabel() const { return number_; }

  ~MeldungDialog() override;

  void reject() override;

 protected:
  Check CheckInput() override;
  void Refused(const Refusal& refusal) override;

 private:
  struct SlotWidgets {
    QGroupBox* box = nullptr;
    QComboBox* player = nullptr;
    QComboBox* club = nullptr;
    QRadioButton* male = nullptr;
    QRadioButton* female = nullptr;
    Verein* filter = nullptr;  // the club the player list was last filled for, if any
  };
  // The slot's club list, `selected` chosen (none: the typed text stays).
  void FillClubs(int slot, Verein* selected);
  // The slot's player list for its sex (and `filter_` club), keeping a chosen player who is
  // still offered; else no selection, the typed text kept.
  void FillPlayers(int slot);
  void ClubChanged(int slot);
  void PlayerChanged(int slot);
  // The record a box has chosen: none when its text is typed.
  template <class T>
  static T* Chosen(const QComboBox* box);
  void ReadSlots();

  std::unique_ptr<EntryEdit> edit_;
  std::vector<Spieler*> current_;  // the entry's players when the dialog opened, per slot
  std::vector<SlotWidgets> slots_;
  QLabel* discipline_;
  QLabel* number_;
  QLineEdit* startNumber_;
  bool filling_ = false;
};

// New entry into `discipline` (which takes new entries): the create dialog again and again
// while the discipline is boarding, one entry in a running one; `taken` runs after each entry
// the discipline took. Ends on Cancel.
void RunNewEntries(QWidget* parent, Document& doc, Diszi& discipline,
                   const std::function<void()>& taken);

// Chooses an entry of the discipline for Change entry: "No team has been entered" when it has
// none, the only one at once, else the selection dialog opened at `current`.
Meldung* ChooseEntry(TurnierApp& app, Diszi& discipline, const Meldung* current);

// Change entry: the change dialog; on OK the names of every entry of its players are rebuilt.
// False on Cancel.
bool RunChangeEntry(QWidget* parent, Document& doc, Meldung& entry);

}  // namespace zelta
