// The result dialog: the set scores of a finished match, corrected by the leader.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <functional>
#include <optional>

#include "dialogs/dialog_support.h"

class QGroupBox;

namespace zelta {

class Document;
class Spiel;
class TurnierApp;

// Set 1 home, set 1 guest, ..., set 5 guest, as the views' CorrectItem takes them.
struct ResultValues {
  int sets[5][2] = {};
};

// Takes the values over, for example into a view's CorrectItem; a refusal keeps the dialog open.
using ResultCommit = std::function<Check(const ResultValues&)>;

class ErgebnisDialog : public CheckedDialog {
  Q_OBJECT

 public:
  // The dialog for `match`, which must have a discipline: the sides' names and the match's
  // sets, showing as many sets as a match of the discipline can last.
  ErgebnisDialog(const TurnierApp& app, const Spiel& match, QWidget* parent = nullptr);

  // Called with the checked values when OK is pressed; its refusal is shown like the dialog's
  // own and the dialog stays open.
  ResultCommit commit;

  // The values taken with OK.
  const ResultValues& values() const { return values_; }

  // The field of set `set` (0..4), home (side 0) or guest (side 1); object names "home1",
  // "guest1", ..., "guest5".
  QLineEdit* field(int set, int side) const { return fields_[set][side]; }
  // The group box of a set (object names "set1" .. "set5"); hidden for sets the match cannot
  // have.
  QGroupBox* setBox(int set) const { return boxes_[set]; }
  QLabel* title() const { return title_; }
  QLabel* homeName() const { return home_; }
  QLabel* guestName() const { return guest_; }

 protected:
  Check CheckInput() override;

 private:
  const Spiel& match_;
  QLabel* title_;
  QLabel* home_;
  QLabel* guest_;
  QGroupBox* boxes_[5];
  QLineEdit* fields_[5][2];
  ResultValues values_;
};

// Shows the result dialog for `match` (a match of a discipline of `doc`) and gives the values
// the leader confirmed; none after Cancel. With `commit`, the values are handed to it before
// the dialog closes, and a refusal keeps it open with the values as typed.
std::optional<ResultValues> AskResult(QWidget* parent, Document& doc, const Spiel& match,
                                      ResultCommit commit = {});

}  // namespace zelta
