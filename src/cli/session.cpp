/*
 * Sets up one run: a profile laid over the INI file, a clock, a prompter and the program built on
 * them. Profile reads pass through to the file unless the language was set on the command line;
 * then that one key answers from memory until the program itself writes it.
 */
#include "session.h"

#include <cctype>

#include "app/text_ids.h"
#include "app/texts.h"

namespace zelta::cli {

namespace {

// Only a is turned to capitals, so b must be given in capitals. Both must end together: "Lang"
// does not match LANGUAGE.
bool SameKey(const std::string& a, const char* b) {
  std::size_t i = 0;
  for (; i < a.size() && b[i]; ++i)
    if (std::toupper(static_cast<unsigned char>(a[i])) != b[i]) return false;
  return i == a.size() && !b[i];
}

}  // namespace

SessionProfile::SessionProfile(Profile& base, std::optional<int> languageIndex) : base_(base) {
  // The language names are the texts the program recognises in LANGUAGE.
  if (languageIndex) language_ = LocalizedText(kTextLanguageName, *languageIndex);
}

bool SessionProfile::Overridden(const std::string& section, const std::string& key) const {
  return language_ && SameKey(section, kParameterSection) && SameKey(key, "LANGUAGE");
}

std::string SessionProfile::ReadText(const std::string& section, const std::string& key,
                                     const std::string& def) const {
  if (Overridden(section, key)) return *language_;
  return base_.ReadText(section, key, def);
}

bool SessionProfile::WriteText(const std::string& section, const std::string& key,
                               const std::string& value) {
  // A language chosen by the program itself (the options table) is the user's new setting.
  if (Overridden(section, key)) language_.reset();
  return base_.WriteText(section, key, value);
}

bool SessionProfile::HasKey(const std::string& section, const std::string& key) const {
  return Overridden(section, key) || base_.HasKey(section, key);
}

std::int64_t CliClock::Now() const {
  // Tests for presence, so a fixed time of 0 counts too.
  return fixed_ ? *fixed_ : SystemClock().Now();
}

// profile refers to ini, and app is built from the members before it, so their order of
// declaration must stay.
Session::Session(const Options& options, std::ostream& messages, std::ostream& err)
    : ini(options.iniPath ? *options.iniPath : IniProfile::DefaultPath()),
      profile(ini, options.languageIndex),
      prompter(messages, options.answers),
      clock(options.now),
      app(profile, prompter, clock, random),
      err_(err) {
  app.Start();
  // Seeding after Start makes the run begin from this seed whatever Start did with the generator.
  if (options.seed) random.Seed(*options.seed);
}

void Session::ReportUnusedAnswers() {
  const std::vector<std::string> unused = prompter.unusedAnswers();
  if (unused.empty()) return;
  err_ << "zelta-cli: " << unused.size() << (unused.size() == 1 ? " answer" : " answers")
       << " not used:";
  for (const std::string& a : unused)
    err_ << " " << a;
  err_ << '\n';
}

std::string FileErrorText(const TurnierApp& app, const std::string& path,
                          const std::string& reason) {
  // Keeps the path from appearing twice.
  if (reason.find(path) != std::string::npos) return reason;
  return app.Format(kMsgCannotReadFile, {path, reason});
}

}  // namespace zelta::cli
