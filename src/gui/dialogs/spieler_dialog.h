// The player dialog: name, club, sex and remark of a new or an existing player.
#pragma once

#include <functional>
#include <optional>

#include "dialogs/dialog_support.h"
#include "model/record_commands.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace zelta {

class Document;

class SpielerDialog : public CheckedDialog {
  Q_OBJECT

 public:
  // Opens with `values`; the club list holds the tournament's clubs in list order, the
  // values' club selected (nothing when it has none). `number` is shown beside the name's
  // label; none shows nothing (a player being changed).
  SpielerDialog(const Document& doc, const PlayerValues& values, std::optional<int> number,
                QWidget* parent = nullptr);

  // Called with the typed values when OK is pressed (NewPlayer or ChangePlayer); its refusal
  // is shown and the dialog stays open with the values as typed.
  std::function<Check(const PlayerValues&)> commit;

  // The selected club item gives the club, none when nothing is selected.
  PlayerValues values() const;

  // Object names "name", "club", "male", "female", "remark", "number".
  QLineEdit* nameField() const { return name_; }
  QComboBox* clubList() const { return club_; }
  QRadioButton* maleButton() const { return male_; }
  QRadioButton* femaleButton() const { return female_; }
  QLineEdit* remarkField() const { return remark_; }
  QLabel* numberText() const { return number_; }

 protected:
  Check CheckInput() override;
  void Refused(const Refusal& refusal) override;

 private:
  QLineEdit* name_;
  QComboBox* club_;
  QRadioButton* male_;
  QRadioButton* female_;
  QLineEdit* remark_;
  QLabel* number_;
};

// New player: the dialog again and again, each player added when its values pass, until the
// user cancels. The first opens at `proposedClub` (none: no club selected); each next one at
// the club and sex of the player added before. `added` runs after each player. Gives the
// number of players added.
int NewPlayers(QWidget* parent, Document& doc, Verein* proposedClub,
               const std::function<void(Spieler&)>& added = {});

// Change player: the dialog on `player` without a number; true when OK stored the values.
bool ChangePlayerValues(QWidget* parent, Document& doc, Spieler& player);

}  // namespace zelta
