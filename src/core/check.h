// The answer of an operation that the program's own rules may refuse.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace zelta {

class TurnierApp;

// A refusal: the numbered message the user sees and the values of its %1, %2.
struct Refusal {
  int id = 0;
  std::vector<std::string> args;

  bool operator==(const Refusal&) const = default;
};

// None when the operation went through.
using Check = std::optional<Refusal>;

inline Check Refuse(int id, std::vector<std::string> args = {}) {
  return Refusal{id, std::move(args)};
}

// The message text of a refusal in the program's current language.
std::string RefusalText(const TurnierApp& app, const Refusal& r);

}  // namespace zelta
