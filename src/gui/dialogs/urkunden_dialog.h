// The certificate dialog: the discipline and the range of places whose certificate lines the
// Winner Sheets command appends to a file.
#pragma once

#include <optional>
#include <vector>

#include "dialogs/dialog_support.h"
#include "output/certificates.h"

class QComboBox;
class QLabel;
class QLineEdit;

namespace zelta {

class Diszi;
class Document;
class TurnierApp;

class UrkundenDialog : public CheckedDialog {
  Q_OBJECT

 public:
  // The disciplines with places of `doc`, the first one chosen, places 1 to 3.
  UrkundenDialog(const TurnierApp& app, const Document& doc, QWidget* parent = nullptr);

  // The values taken with OK.
  const CertificateValues& values() const { return values_; }

  QLabel* title() const { return title_; }
  // An empty first item, then the disciplines (object name "discipline").
  QComboBox* discipline() const { return discipline_; }
  QLineEdit* fromRank() const { return from_; }
  QLineEdit* toRank() const { return to_; }

 protected:
  // A discipline must be chosen, and the places must be whole numbers with the last not below
  // the first.
  Check CheckInput() override;
  void Refused(const Refusal&) override;

 private:
  const TurnierApp& app_;
  std::vector<Diszi*> disciplines_;
  QLabel* title_;
  QComboBox* discipline_;
  QLineEdit* from_;
  QLineEdit* to_;
  QWidget* fault_ = nullptr;  // the field the last refusal was about
  CertificateValues values_;
};

// Shows the dialog for `doc` and gives the values confirmed; none after Cancel.
std::optional<CertificateValues> AskCertificates(QWidget* parent, Document& doc);

}  // namespace zelta
