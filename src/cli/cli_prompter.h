// The user's side of the core's questions on the command line: information boxes go to stdout,
// questions take the --answer values in the order they were given.
#pragma once

#include <deque>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/ports.h"

namespace zelta::cli {

// A question came up and no answer was left. The command ends with exit 3 before anything
// is saved.
class NeedsAnswer : public std::runtime_error {
 public:
  explicit NeedsAnswer(const std::string& question)
      : std::runtime_error("needs an answer"), question(question) {}
  std::string question;
};

// The next answer does not fit the question (for example "maybe", or 12 for a list of 3).
// The command ends with exit 2 before anything is saved.
class UnfitAnswer : public std::runtime_error {
 public:
  explicit UnfitAnswer(const std::string& message) : std::runtime_error(message) {}
};

class CliPrompter : public Prompter {
 public:
  CliPrompter(std::ostream& out, std::vector<std::string> answers);

  void Message(const std::string& text) override;
  Answer Ask(const std::string& text, bool withCancel) override;
  std::optional<int> AskNumber(const std::string& title, int minimum, int maximum,
                               int preset) override;
  std::optional<int> Choose(const std::string& title, const std::vector<std::string>& items,
                            int preselected) override;

  // Whether some question was answered with "cancel". An operation that ends because of that
  // answer (or because of a "no" that stops it) exits with 4.
  bool cancelled() const { return cancelled_; }
  // Answers that no question has taken.
  std::vector<std::string> unusedAnswers() const { return {answers_.begin(), answers_.end()}; }

 private:
  std::string Next(const std::string& question);
  // The answer as an integer in [minimum, maximum], or none for "cancel".
  std::optional<int> NumberAnswer(const std::string& question, int minimum, int maximum);

  std::ostream& out_;
  std::deque<std::string> answers_;
  bool cancelled_ = false;
};

}  // namespace zelta::cli
