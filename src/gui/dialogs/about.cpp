/*
 * Shows the program's version, the current sport and two further texts in a dialog with one OK
 * button. The constructor copies what it needs out of the application object and keeps no
 * reference to it. ShowAbout creates the dialog and hands it to RunDialog.
 */
#include "dialogs/about.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/text_ids.h"
#include "dialogs/dialog_support.h"
#include "model/turnier_app.h"
#include "program/pictures.h"
#include "sport/sport.h"

namespace zelta {

namespace {

QString AppText(const TurnierApp& app, int id) {
  return QString::fromStdString(app.Text(id));
}

}  // namespace

AboutDialog::AboutDialog(const TurnierApp& app, QWidget* parent)
    : QDialog(parent),
      version_(new QLabel(AppText(app, kTextVersion), this)),
      sport_(new QLineEdit(QString::fromStdString(SportName(app.sportIndex())), this)) {
  setObjectName(QStringLiteral("AboutDialog"));
  setWindowTitle(QStringLiteral("ZELTA"));
  version_->setObjectName(QStringLiteral("version"));
  sport_->setObjectName(QStringLiteral("sport"));
  // The line edit serves as a display: it takes neither typing nor keyboard focus.
  sport_->setReadOnly(true);
  sport_->setFocusPolicy(Qt::NoFocus);

  auto* icon = new QLabel(this);
  icon->setObjectName(QStringLiteral("icon"));
  icon->setPixmap(ProgramIcon().pixmap(48, 48));
  icon->setAlignment(Qt::AlignTop);
  auto* copyright = new QLabel(AppText(app, kTextCopyright), this);
  copyright->setObjectName(QStringLiteral("copyright"));
  auto* contact = new QLabel(AppText(app, kTextContact), this);
  contact->setObjectName(QStringLiteral("contact"));

  auto* buttons = new QDialogButtonBox(this);
  buttons->setObjectName(QStringLiteral("buttons"));
  QPushButton* ok = buttons->addButton(QDialogButtonBox::Ok);
  // Replaces the label Qt supplies with the one from the text table; the button keeps its accept
  // role, so accepted still fires.
  ok->setText(AppText(app, kTextOk));
  ok->setDefault(true);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

  auto* grid = new QGridLayout;
  // Spans four rows, so the icon stands beside the texts in rows 0 to 3.
  grid->addWidget(icon, 0, 0, 4, 1);
  grid->addWidget(version_, 0, 1);
  grid->addWidget(sport_, 1, 1);
  grid->addWidget(copyright, 2, 1);
  grid->addWidget(contact, 3, 1);
  grid->setHorizontalSpacing(16);
  auto* layout = new QVBoxLayout(this);
  // The grid was made without a parent; adding it here gives it to the dialog's layout.
  layout->addLayout(grid);
  layout->addWidget(buttons);
}

void ShowAbout(QWidget* parent, const TurnierApp& app) {
  AboutDialog dialog(app, parent);
  RunDialog(dialog);
}

}  // namespace zelta
