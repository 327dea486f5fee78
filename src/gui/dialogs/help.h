// The user manual, compiled into the program, in a window of its own.
#pragma once

#include <QWidget>

class QTextBrowser;

namespace zelta {

class HelpWindow : public QWidget {
  Q_OBJECT

 public:
  explicit HelpWindow(int languageIndex, QWidget* parent = nullptr);

  // The manual from its contents, or from the section on using the help.
  void ShowContents();
  void ShowUsingHelp();

  QTextBrowser* browser() const { return browser_; }

 private:
  QTextBrowser* browser_;
};

// The resource that holds the manual.
QString ManualPath();

// Help Index (usingHelp false) and Using Help: opens the help window, or brings the open one to
// the front, at the manual's contents or at its section on the help itself. The window belongs
// to `parent` (it closes with it) and is returned for the caller's use.
HelpWindow* ShowHelp(QWidget* parent, bool usingHelp, int languageIndex = 0);

}  // namespace zelta
