// ZELTA.INI as a file of [SECTION] blocks with KEY=value lines, and an in-memory profile for tests.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "app/ports.h"

namespace zelta {

// Sections and keys compare without regard to case, as the platform's profile functions do.
// Every write rewrites the file at once (through a temporary file in the same folder), keeping
// lines it does not know.
class IniProfile : public Profile {
 public:
  explicit IniProfile(std::string path);

  const std::string& path() const { return path_; }
  std::string ReadText(const std::string& section, const std::string& key,
                       const std::string& def) const override;
  bool WriteText(const std::string& section, const std::string& key,
                 const std::string& value) override;
  bool HasKey(const std::string& section, const std::string& key) const override;

  // The profile's location: $ZELTA_INI, else $XDG_CONFIG_HOME/zelta/ZELTA.INI, else
  // ~/.config/zelta/ZELTA.INI.
  static std::string DefaultPath();

 private:
  struct Line {
    std::string text;     // the line as read (for lines we keep untouched)
    std::string section;  // section the line belongs to
    std::string key;      // empty for section headers, comments and blank lines
    std::string value;
  };
  void Load();
  int FindKey(const std::string& section, const std::string& key) const;

  std::string path_;
  std::vector<Line> lines_;
};

// A profile held in memory; tests read what the program wrote.
class MemoryProfile : public Profile {
 public:
  std::string ReadText(const std::string& section, const std::string& key,
                       const std::string& def) const override;
  bool WriteText(const std::string& section, const std::string& key,
                 const std::string& value) override;
  bool HasKey(const std::string& section, const std::string& key) const override;

  std::map<std::string, std::string> values;  // "SECTION/KEY" (upper case) -> value
  int writes = 0;
};

}  // namespace zelta
