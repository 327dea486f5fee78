// The answer of an operation that the program's own rules may refuse.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace zelta {

// A refusal: the numbered message the user sees and the values of its %1, %2.
struct Refusal {
  int id = 0;
  std::vector<std::string> args;

  bool operator==(const Refusal&) const = default;
};

// None when the operation went through.
using Check = std::optional<Refusal>;

// The id of a refusal that is no message: the user answered a question with No or Cancel and
// so ended the operation. Nothing is shown for it.
inline constexpr int kCancelled = -1;

inline bool IsCancelled(const Check& c) {
  return c && c->id == kCancelled;
}

inline Check Refuse(int id, std::vector<std::string> args = {}) {
  return Refusal{id, std::move(args)};
}

inline Check Cancelled() {
  return Refusal{kCancelled, {}};
}

}  // namespace zelta
