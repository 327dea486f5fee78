/*
 * Shows the manual from the program's resources in a text browser with buttons for contents, back
 * and close. ShowHelp looks for an open window, makes one if there is none, sets the page and then
 * brings the window forward. The window deletes itself after closing, so a pointer kept to it must
 * be one that notices the deletion.
 */
#include "dialogs/help.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "app/text_ids.h"
#include "app/texts.h"
#include "program/pictures.h"

namespace zelta {

namespace {

QString LocalText(int id, int languageIndex) {
  return QString::fromStdString(LocalizedText(id, languageIndex));
}

// The fragment names an anchor in the page: "using-help" gives qrc:/help/manual.html#using-help,
// and an empty one gives the page alone.
QUrl ManualUrl(const QString& fragment = {}) {
  QUrl url(QStringLiteral("qrc") + ManualPath());
  if (!fragment.isEmpty()) url.setFragment(fragment);
  return url;
}

}  // namespace

QString ManualPath() {
  return QStringLiteral(":/help/manual.html");
}

HelpWindow::HelpWindow(int languageIndex, QWidget* parent)
    : QWidget(parent, Qt::Window), browser_(new QTextBrowser(this)) {
  setObjectName(QStringLiteral("HelpWindow"));
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(LocalText(kTextHelpTitle, languageIndex));
  setWindowIcon(ProgramIcon());
  browser_->setObjectName(QStringLiteral("browser"));
  browser_->setOpenExternalLinks(true);

  auto button = [&](int textId, const char* name) {
    auto* b = new QPushButton(LocalText(textId, languageIndex), this);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
  };
  QPushButton* contents = button(kTextContents, "contents");
  QPushButton* back = button(kTextBack, "back");
  QPushButton* close = button(kTextClose, "close");
  // There is no page to go back to yet; from here on the browser's backwardAvailable signal
  // switches the button.
  back->setEnabled(false);
  connect(contents, &QPushButton::clicked, this, &HelpWindow::ShowContents);
  connect(back, &QPushButton::clicked, browser_, &QTextBrowser::backward);
  connect(browser_, &QTextBrowser::backwardAvailable, back, &QPushButton::setEnabled);
  connect(close, &QPushButton::clicked, this, &QWidget::close);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(contents);
  buttons->addWidget(back);
  buttons->addStretch(1);
  buttons->addWidget(close);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(buttons);
  layout->addWidget(browser_);
  resize(720, 640);
}

void HelpWindow::ShowContents() {
  browser_->setSource(ManualUrl());
  browser_->verticalScrollBar()->setValue(0);
}

void HelpWindow::ShowUsingHelp() {
  browser_->setSource(ManualUrl(QStringLiteral("using-help")));
}

HelpWindow* ShowHelp(QWidget* parent, bool usingHelp, int languageIndex) {
  // One help window per main window; without a parent, one for the program.
  static QPointer<HelpWindow> orphan;
  // Only direct children of the parent are searched, so the help of another main window is not
  // taken for this one's. The QPointer turns null when its window is deleted, so the next call
  // makes a new one.
  HelpWindow* window = parent
                           ? parent->findChild<HelpWindow*>(QString(), Qt::FindDirectChildrenOnly)
                           : orphan.data();
  // The language counts only here: a window that is already open keeps the one it was made with.
  if (!window) {
    window = new HelpWindow(languageIndex, parent);
    if (!parent) orphan = window;
  }
  if (usingHelp) {
    window->ShowUsingHelp();
  } else {
    window->ShowContents();
  }
  window->show();
  // show() does nothing for a window that is already visible, so raising and activating it are
  // separate steps.
  window->raise();
  window->activateWindow();
  return window;
}

}  // namespace zelta
