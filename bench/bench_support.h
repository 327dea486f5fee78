// What every benchmark needs: a program context that answers every question at once.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app.h"
#include "document.h"
#include "ini_profile.h"

namespace zelta::bench {

// Says Yes, takes the smallest number and the first choice.
class SilentPrompter : public Prompter {
 public:
  void Message(const std::string&) override {}
  Answer Ask(const std::string&, bool) override { return Answer::Yes; }
  std::optional<int> AskNumber(const std::string&, int minimum, int, int) override {
    return minimum;
  }
  std::optional<int> Choose(const std::string&, const std::vector<std::string>&) override {
    return 0;
  }
};

class FixedClock : public Clock {
 public:
  std::int64_t Now() const override { return 1765000000; }
};

}  // namespace zelta::bench
