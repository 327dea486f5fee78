// Test doubles of the ports, a fresh program per test, and the registry of the test classes
// that main runs under one QApplication.
#pragma once

#include <QObject>
#include <QWidget>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/ini_profile.h"
#include "app/ports.h"
#include "app/random.h"
#include "dialogs/dialog_support.h"
#include "model/document.h"
#include "model/records.h"
#include "model/turnier_app.h"

namespace zelta {
class SheetTable;
}

namespace zelta::guitest {

// Records everything the core shows or asks; questions are answered from the queues, with
// No and Cancel once a queue is empty.
class RecordingPrompter : public Prompter {
 public:
  std::vector<std::string> messages;
  std::vector<std::string> questions;
  std::deque<Answer> answers;
  std::deque<std::optional<int>> numbers;  // for AskNumber and Choose

  // With `realBoxes`, a message also opens a real modal message box, which runs its own event
  // loop until a timer confirms it, as a user would.
  bool realBoxes = false;
  void Message(const std::string& text) override;
  Answer Ask(const std::string& text, bool withCancel) override;
  std::optional<int> AskNumber(const std::string& title, int minimum, int maximum,
                               int preset) override;
  std::optional<int> Choose(const std::string& title, const std::vector<std::string>& items,
                            int preselected) override;
  int lastPreselected = -1;  // the item the last selection dialog opened at
};

class FixedClock : public Clock {
 public:
  std::int64_t Now() const override { return 1765000000; }
};

// A started program with an empty tournament; the profile names the sport and language.
struct Session {
  explicit Session(int sport = 0, int language = 0);
  MemoryProfile profile;
  RecordingPrompter prompter;
  FixedClock clock;
  Random random;
  TurnierApp app;
  Document doc;

  Verein* AddClub(const std::string& name);
  Spieler* AddPlayer(const std::string& name, Verein* club);
  Diszi* AddDiszi(const std::string& name);
  // A discipline of `system` with n single players of a club of its own, ready to start.
  Diszi* AddStartable(const std::string& name, int n, int system = kElimination);
};

// Plays the user on every dialog the code shows while it lives: `play` gets the dialog and how
// many were shown before it, and answers the dialog's result. The previous runner comes back at
// the end.
class ScopedDialogRunner {
 public:
  explicit ScopedDialogRunner(std::function<int(QDialog&, int)> play);
  ~ScopedDialogRunner();
  ScopedDialogRunner(const ScopedDialogRunner&) = delete;
  ScopedDialogRunner& operator=(const ScopedDialogRunner&) = delete;
  int shown = 0;

 private:
  DialogRunner previous_;
};

// Lets queued calls and deferred deletions run, as the program's event loop would.
void Settle();

// Opens the editor of a table's cell (row, col) as a click on it does, and gives it back.
QWidget* OpenEditor(SheetTable& table, int row, int col);

using TestFactory = std::function<std::unique_ptr<QObject>()>;
std::vector<TestFactory>& Registry();

template <class T>
struct Registered {
  Registered() {
    Registry().push_back([] { return std::make_unique<T>(); });
  }
};

}  // namespace zelta::guitest
