// app/: what every part stands on — texts and their ids, the command table, the profile and
// settings, the ports to the desktop program or zelta-cli, the random generator.
//
// The ways out of the core: user questions, the clock, the random generator, the settings profile.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zelta {

enum class Answer { Yes, No, Cancel };

// Everything the core asks or tells the user. The GUI answers with dialogs, the CLI with
// --answer, tests with a scripted fake.
class Prompter {
 public:
  virtual ~Prompter() = default;
  // An information box with an OK button.
  virtual void Message(const std::string& text) = 0;
  // A question with Yes and No (withCancel: Yes, No and Cancel).
  virtual Answer Ask(const std::string& text, bool withCancel) = 0;
  // The number dialog: an integer within [minimum, maximum], preset first; none on Cancel.
  virtual std::optional<int> AskNumber(const std::string& title, int minimum, int maximum,
                                       int preset) = 0;
  // The selection dialog: the 0-based index of the chosen item (item `preselected` is
  // selected when the dialog opens); none on Cancel.
  virtual std::optional<int> Choose(const std::string& title, const std::vector<std::string>& items,
                                    int preselected) = 0;
  // Long work (the search for a Swiss round) asks this now and then; false ends it early with
  // the best it has found, as its time limit would. `what` says what is being done. WorkDone
  // follows the work. Without a window there is nobody to ask.
  virtual bool KeepWorking(const std::string& what) {
    (void)what;
    return true;
  }
  virtual void WorkDone() {}
};

// Seconds since 1 January 1970.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual std::int64_t Now() const = 0;
};

class SystemClock : public Clock {
 public:
  std::int64_t Now() const override;
};

// The settings profile (ZELTA.INI): sections of keys with text values.
class Profile {
 public:
  virtual ~Profile() = default;
  // The integer value of the key, read the way the platform's profile functions do (leading
  // blanks, an optional sign and decimal digits; anything else reads as 0); the default when
  // the key is missing.
  virtual int ReadInt(const std::string& section, const std::string& key, int def) const;
  // ReadInt for a setting with a range: a value outside lowest..highest (a profile edited by
  // hand or damaged) reads as the default.
  int ReadIntIn(const std::string& section, const std::string& key, int def, int lowest,
                int highest) const {
    const int v = ReadInt(section, key, def);
    return v < lowest || v > highest ? def : v;
  }
  virtual std::string ReadText(const std::string& section, const std::string& key,
                               const std::string& def) const = 0;
  // Writes at once; false when the profile could not be written.
  virtual bool WriteText(const std::string& section, const std::string& key,
                         const std::string& value) = 0;
  virtual bool HasKey(const std::string& section, const std::string& key) const = 0;
};

// Parses an integer the way the profile functions do (see Profile::ReadInt).
int ParseProfileInt(const std::string& text);

}  // namespace zelta
