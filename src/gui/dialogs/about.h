// The about box: version, current sport, maker.
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;

namespace zelta {

class TurnierApp;

class AboutDialog : public QDialog {
  Q_OBJECT

 public:
  explicit AboutDialog(const TurnierApp& app, QWidget* parent = nullptr);

  QLabel* version() const { return version_; }
  // The upper-case name of the current sport ("TENNIS").
  QLineEdit* sport() const { return sport_; }

 private:
  QLabel* version_;
  QLineEdit* sport_;
};

void ShowAbout(QWidget* parent, const TurnierApp& app);

}  // namespace zelta
