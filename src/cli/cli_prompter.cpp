/*
 * Answers the core's questions from a queue filled at construction. Next takes one answer off the
 * front for each question, before anything checks whether it fits. A missing or unfit answer
 * leaves as an exception, which RunCli turns into an exit code. An accepted "cancel" sets
 * cancelled_, and nothing here clears it again.
 */
#include "cli_prompter.h"

#include <charconv>

namespace zelta::cli {

CliPrompter::CliPrompter(std::ostream& out, std::vector<std::string> answers)
    : out_(out), answers_(answers.begin(), answers.end()) {}

void CliPrompter::Message(const std::string& text) {
  out_ << "message: " << text << '\n';
  out_.flush();
}

std::string CliPrompter::Next(const std::string& question) {
  if (answers_.empty()) throw NeedsAnswer(question);
  std::string a = std::move(answers_.front());
  answers_.pop_front();
  return a;
}

Answer CliPrompter::Ask(const std::string& text, bool withCancel) {
  const std::string a = Next(text);
  if (a == "yes") return Answer::Yes;
  if (a == "no") return Answer::No;
  // Where cancel is not offered, "cancel" falls through to the throw and cancelled_ stays false.
  if (a == "cancel" && withCancel) {
    cancelled_ = true;
    return Answer::Cancel;
  }
  throw UnfitAnswer("answer \"" + a + "\" does not fit the question \"" + text + "\" (expected " +
                    (withCancel ? "yes, no or cancel" : "yes or no") + ")");
}

std::optional<int> CliPrompter::NumberAnswer(const std::string& question, int minimum,
                                             int maximum) {
  const std::string a = Next(question);
  if (a == "cancel") {
    cancelled_ = true;
    return std::nullopt;
  }
  int value = 0;
  const char* end = a.data() + a.size();
  const auto [ptr, ec] = std::from_chars(a.data(), end, value);
  // from_chars stops at the first character it cannot use, so "3x" parses as 3 and only ptr != end
  // refuses it. An empty answer fails through ec.
  if (ec != std::errc() || ptr != end || value < minimum || value > maximum) {
    throw UnfitAnswer("answer \"" + a + "\" does not fit the question \"" + question +
                      "\" (expected a number from " + std::to_string(minimum) + " to " +
                      std::to_string(maximum) + " or cancel)");
  }
  return value;
}

std::optional<int> CliPrompter::AskNumber(const std::string& title, int minimum, int maximum,
                                          int /*preset*/) {
  return NumberAnswer(title, minimum, maximum);
}

std::optional<int> CliPrompter::Choose(const std::string& title,
                                       const std::vector<std::string>& items, int /*preselected*/) {
  // Answers count from 1 and the result from 0, so "1" gives 0. An empty list makes the range 1 to
  // 0, which no number fits.
  const std::optional<int> item = NumberAnswer(title, 1, static_cast<int>(items.size()));
  if (!item) return std::nullopt;
  return *item - 1;
}

}  // namespace zelta::cli
