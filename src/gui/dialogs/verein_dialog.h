// The club card: a new club's name, contact person, address, phone, fax and remark, with the
// running number the club will get.
#pragma once

#include <functional>

#include "dialogs/dialog_support.h"
#include "model/record_commands.h"

class QLabel;
class QLineEdit;

namespace zelta {

class Document;
class TurnierApp;

class VereinDialog : public CheckedDialog {
  Q_OBJECT

 public:
  // Opens with `values`; `number` is shown beside the name's label.
  VereinDialog(const TurnierApp& app, const ClubValues& values, int number,
               QWidget* parent = nullptr);

  // Called with the typed values when OK is pressed (NewClub); its refusal is shown and the
  // dialog stays open with the values as typed.
  std::function<Check(const ClubValues&)> commit;

  ClubValues values() const;

  // Object names "name", "contact", "street", "city", "phone", "fax", "remark", "number".
  QLineEdit* nameField() const { return name_; }
  QLabel* numberText() const { return number_; }

 protected:
  Check CheckInput() override;
  void Refused(const Refusal&) override;

 private:
  QLineEdit* name_;
  QLineEdit* contact_;
  QLineEdit* street_;
  QLineEdit* city_;
  QLineEdit* phone_;
  QLineEdit* fax_;
  QLineEdit* remark_;
  QLabel* number_;
};

// New club: the card again and again, each club added when its values pass, until the user
// cancels. `added` runs after each club (the window shows it in the tree). Gives the number
// of clubs added.
int NewClubs(QWidget* parent, Document& doc, const std::function<void(Verein&)>& added = {});

}  // namespace zelta
