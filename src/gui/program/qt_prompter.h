// The core's questions and messages as Qt dialogs, all captioned "ZELTA".
#pragma once

#include <QElapsedTimer>
#include <QProgressDialog>
#include <memory>

#include <QPointer>
#include <QWidget>

#include "app/ports.h"

namespace zelta {

class TurnierApp;

class QtPrompter : public Prompter {
 public:
  explicit QtPrompter(QWidget* parent = nullptr) : parent_(parent) {}

  // The window the dialogs are centred on; none until the main window exists.
  void SetParent(QWidget* parent) { parent_ = parent; }
  // The program whose language the number and selection dialogs speak (their buttons and the
  // range message); English until it is set.
  void SetApp(const TurnierApp* app) { app_ = app; }

  void Message(const std::string& text) override;
  Answer Ask(const std::string& text, bool withCancel) override;
  std::optional<int> AskNumber(const std::string& title, int minimum, int maximum,
                               int preset) override;
  std::optional<int> Choose(const std::string& title, const std::vector<std::string>& items,
                            int preselected) override;

  // Long work shows the wait cursor at once and, after a second, a progress box whose Cancel
  // ends the work early.
  bool KeepWorking(const std::string& what) override;
  void WorkDone() override;

  // A warning box, for failures the program reports itself (a file that cannot be opened).
  void Warning(const std::string& text);

  static QString Caption();

 private:
  int languageIndex() const;

  QPointer<QWidget> parent_;
  const TurnierApp* app_ = nullptr;
  QElapsedTimer working_;  // valid while long work runs
  std::unique_ptr<QProgressDialog> progress_;
};

}  // namespace zelta
