// What one run of zelta-cli works with: the settings profile, the clock, the random generator,
// the prompter and the started program.
#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

#include "app/ini_profile.h"
#include "app/ports.h"
#include "app/random.h"
#include "cli_prompter.h"
#include "model/turnier_app.h"
#include "options.h"

namespace zelta::cli {

// The user's profile, except that --lang sets the language for this run only: the profile's
// LANGUAGE reads as the chosen language and is never written because of --lang.
class SessionProfile : public Profile {
 public:
  SessionProfile(Profile& base, std::optional<int> languageIndex);

  std::string ReadText(const std::string& section, const std::string& key,
                       const std::string& def) const override;
  bool WriteText(const std::string& section, const std::string& key,
                 const std::string& value) override;
  bool HasKey(const std::string& section, const std::string& key) const override;

 private:
  bool Overridden(const std::string& section, const std::string& key) const;

  Profile& base_;
  std::optional<std::string> language_;  // the language name the profile would hold
};

// The real clock, or the fixed time of --now.
class CliClock : public Clock {
 public:
  explicit CliClock(std::optional<std::int64_t> fixed) : fixed_(fixed) {}
  std::int64_t Now() const override;

 private:
  std::optional<std::int64_t> fixed_;
};

// The program started as the desktop program starts, then seeded with --seed when given.
// `messages` takes the program's information messages (stdout for the commands that write
// files, stderr for those whose stdout carries data); `err` the report of unused answers.
class Session {
 public:
  Session(const Options& options, std::ostream& messages, std::ostream& err);
  // Names the --answer values that no question took ("zelta-cli: 1 answer not used: yes"),
  // once a command went through.
  void ReportUnusedAnswers();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  IniProfile ini;
  SessionProfile profile;
  CliPrompter prompter;
  CliClock clock;
  Random random;
  TurnierApp app;

 private:
  std::ostream& err_;
};

// A file error as the user reads it: the reason names the file even where the program's own
// message does not ("Illegal file type").
std::string FileErrorText(const TurnierApp& app, const std::string& path,
                          const std::string& reason);

}  // namespace zelta::cli
