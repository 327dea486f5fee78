// Test doubles of the ports and a fresh program context per test.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "app/ini_profile.h"
#include "app/ports.h"
#include "app/random.h"
#include "model/document.h"
#include "model/turnier_app.h"

namespace zelta::test {

// Answers questions from a script and records everything the core showed.
class FakePrompter : public Prompter {
 public:
  // Scripted answers, consumed in order: Answer for Ask, int for AskNumber and Choose
  // (0-based for Choose), std::nullopt for Cancel of a number or selection dialog.
  using Reply = std::variant<Answer, std::optional<int>>;
  std::deque<Reply> replies;

  std::vector<std::string> messages;   // information boxes
  std::vector<std::string> questions;  // Ask, AskNumber and Choose titles

  void Message(const std::string& text) override { messages.push_back(text); }
  Answer Ask(const std::string& text, bool withCancel) override;
  std::optional<int> AskNumber(const std::string& title, int minimum, int maximum,
                               int preset) override;
  std::optional<int> Choose(const std::string& title, const std::vector<std::string>& items,
                            int preselected) override;
  std::vector<std::string> lastChoices;  // the items of the last selection dialog
  int lastPreselected = -1;              // the item it opened at

 private:
  Reply Next(const std::string& what);
};

class FixedClock : public Clock {
 public:
  explicit FixedClock(std::int64_t now = 1765000000) : now(now) {}
  std::int64_t Now() const override { return now; }
  std::int64_t now;
};

// Everything a test needs: the ports, a started program and an empty tournament.
struct Context {
  explicit Context(int sport = 0, int language = 0);
  MemoryProfile profile;
  FakePrompter prompter;
  FixedClock clock;
  Random random;
  TurnierApp app;
  Document doc;

  Verein* AddClub(const std::string& name);
  Spieler* AddPlayer(const std::string& name, Verein* club, int sex = 0);
  Diszi* AddDiszi(const std::string& name);
  Meldung* AddEntry(Diszi* d, std::initializer_list<Spieler*> players);
};

}  // namespace zelta::test
