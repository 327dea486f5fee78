// What the fuzz targets share: a started program whose questions are answered from the input,
// the checks every tournament must pass, the sample tournaments of every system, and a reader
// of the fuzzer's bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/ini_profile.h"
#include "app/ports.h"
#include "app/random.h"
#include "invariants.h"
#include "model/document.h"
#include "model/turnier_app.h"

namespace zelta::fuzz {

// Answers every question from a pattern of bits, one bit (or a few) a question, so that the
// input decides Yes or No, the number and the choice.
class PatternPrompter : public Prompter {
 public:
  std::uint32_t pattern = 0xFFFFFFFF;

  void Message(const std::string&) override {}
  Answer Ask(const std::string&, bool withCancel) override;
  std::optional<int> AskNumber(const std::string&, int minimum, int maximum, int preset) override;
  std::optional<int> Choose(const std::string&, const std::vector<std::string>& items,
                            int preselected) override;

 private:
  unsigned Next(unsigned bits);
};

class FixedClock : public Clock {
 public:
  std::int64_t Now() const override { return 1765000000; }
};

// A program started on a profile in memory, with the sport chosen and an empty tournament.
struct Harness {
  explicit Harness(int sport = 0);
  MemoryProfile profile;
  PatternPrompter prompter;
  FixedClock clock;
  Random random;
  TurnierApp app;
  Document doc;
};

// Ends the process with the message when `ok` is false: a fault the fuzzer reports as a crash.
void Require(bool ok, const std::string& what);

// The first fault of the tournament: a broken record invariant, a started discipline without
// its plan, or a plan that would not pass the file's validation. Empty when it is sound.
std::string Unsound(const Document& doc, InvariantScope scope = {});

// Stores the tournament, reads the bytes into a fresh program and stores that again; the fault
// when the store or the read fails, the tournament read is unsound (within `scope`), or the two
// stores differ.
std::string RoundTripFault(Document& doc, InvariantScope scope = {});

// The text with every byte that is no part of a valid UTF-8 character replaced by U+FFFD, as
// the desktop program's editors hand text over (zelta-cli refuses such arguments).
std::string ValidUtf8(std::string_view text);

// Whether the tournament holds nothing (as a failed read must leave it).
bool IsEmpty(const Document& doc);

// The sample tournaments: two clubs, ten players, the singles discipline "Herren" of eight
// entries (two seeded) in the system of `variant`, started, and the doubles discipline "Mixed"
// left boarding.
inline constexpr int kFixtureCount = 7;
const char* FixtureName(int variant);
void BuildFixture(Harness& h, int variant);
// Plays on through the match list's operations: each step starts a ready match on a free court
// or decides a set of a running one. Returns the steps that changed something.
int PlaySteps(Harness& h, int steps);

// Reads the fuzzer's bytes front to back; past the end every read gives 0 or nothing.
class Bytes {
 public:
  Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool empty() const { return pos_ >= size_; }
  std::uint8_t Byte();
  std::uint16_t Word();
  // A length byte, then that many bytes.
  std::string Text();

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
};

}  // namespace zelta::fuzz
