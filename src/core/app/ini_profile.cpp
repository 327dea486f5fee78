/*
 * Reads an INI file into a list of lines and answers lookups from that list, so the file is read
 * only once, during construction. Load tags each line with its upper-cased section and key while
 * keeping its text, and FindKey searches those tags for the read, test and write calls. WriteText
 * changes the list first and then writes the whole of it back out. The in-memory variant builds
 * its map keys with the same case folding, and integer reads of either kind end in
 * ParseProfileInt.
 */
#include "app/ini_profile.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "io/fs.h"

namespace zelta {

namespace {

std::string Upper(std::string s) {
  // The cast to unsigned char matters because std::toupper is undefined for negative char values,
  // such as non-ASCII bytes.
  for (char& c : s)
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

std::string Trim(const std::string& s) {
  const auto first = s.find_first_not_of(" \t\r");
  if (first == std::string::npos) return {};
  const auto last = s.find_last_not_of(" \t\r");
  return s.substr(first, last - first + 1);
}

}  // namespace

int ParseProfileInt(const std::string& text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
    ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  long long value = 0;
  for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
    value = value * 10 + (text[i] - '0');
    // Clamping inside the loop keeps long digit strings from overflowing long long: 99999999999
    // sticks at 2147483648, which the final clamp turns into 2147483647, or -2147483648 after a
    // minus sign.
    if (value > 2147483647LL) value = 2147483648LL;  // saturate; the sign is applied below
  }
  if (negative) value = -value;
  return static_cast<int>(std::clamp<long long>(value, -2147483647LL - 1, 2147483647LL));
}

int Profile::ReadInt(const std::string& section, const std::string& key, int def) const {
  // Tested first so that a key present with an empty or non-numeric value gives 0 and not def.
  if (!HasKey(section, key)) return def;
  return ParseProfileInt(ReadText(section, key, ""));
}

IniProfile::IniProfile(std::string path) : path_(std::move(path)) {
  Load();
}

std::string IniProfile::DefaultPath() {
  // A variable that is set but empty counts as unset, here and below.
  if (const char* p = std::getenv("ZELTA_INI"); p && *p) return p;
  std::string base;
  if (const char* x = std::getenv("XDG_CONFIG_HOME"); x && *x) {
    base = x;
  } else if (const char* h = std::getenv("HOME"); h && *h) {
    base = std::string(h) + "/.config";
  } else {
    base = ".";
  }
  return base + "/zelta/ZELTA.INI";
}

void IniProfile::Load() {
  lines_.clear();
  std::ifstream in(path_, std::ios::binary);
  // A file that cannot be opened leaves the profile empty, so reads return their defaults.
  if (!in) return;
  std::string text;
  std::string section;
  while (std::getline(in, text)) {
    if (!text.empty() && text.back() == '\r') text.pop_back();
    Line line{text, section, "", ""};
    const std::string t = Trim(text);
    if (t.size() >= 2 && t.front() == '[' && t.back() == ']') {
      section = Upper(Trim(t.substr(1, t.size() - 2)));
      line.section = section;
    } else if (!t.empty() && t[0] != ';') {
      // Only the first '=' splits, so "Key = a=b" gives KEY with value "a=b"; a line without one
      // keeps an empty key and survives as text only.
      const auto eq = t.find('=');
      if (eq != std::string::npos) {
        line.key = Upper(Trim(t.substr(0, eq)));
        line.value = Trim(t.substr(eq + 1));
      }
    }
    lines_.push_back(std::move(line));
  }
}

int IniProfile::FindKey(const std::string& section, const std::string& key) const {
  const std::string s = Upper(section), k = Upper(key);
  // With duplicate keys the first one wins, for reading and for writing.
  for (std::size_t i = 0; i < lines_.size(); ++i)
    if (!lines_[i].key.empty() && lines_[i].section == s && lines_[i].key == k)
      return static_cast<int>(i);
  return -1;
}

std::string IniProfile::ReadText(const std::string& section, const std::string& key,
                                 const std::string& def) const {
  const int i = FindKey(section, key);
  return i < 0 ? def : lines_[i].value;
}

bool IniProfile::HasKey(const std::string& section, const std::string& key) const {
  return FindKey(section, key) >= 0;
}

bool IniProfile::WriteText(const std::string& section, const std::string& key,
                           const std::string& value) {
  const std::string s = Upper(section);
  const int i = FindKey(section, key);
  // A value the profile already holds leaves the file alone: a command that changes no setting
  // never writes it (it may be read-only, or in use by another call).
  if (i >= 0 && lines_[i].value == value) return true;
  if (i >= 0) {
    // Both fields must change together: reads use value, while the file is built from text.
    lines_[i].value = value;
    lines_[i].text = key + "=" + value;
  } else {
    // Append after the last line of the section, or open the section at the end.
    int last = -1;
    // If a section occurs in several blocks, the last block receives the key.
    for (std::size_t j = 0; j < lines_.size(); ++j)
      if (lines_[j].section == s) last = static_cast<int>(j);
    Line line{key + "=" + value, s, Upper(key), value};
    if (last < 0) {
      lines_.push_back({"[" + section + "]", s, "", ""});
      lines_.push_back(std::move(line));
    } else {
      // Skip trailing blank lines of the section so the new key sits with its neighbours.
      while (last >= 0 && Trim(lines_[last].text).empty())
        --last;
      // For lines [A], X=1, blank, [B], a new key of A goes in at index 2, before the blank.
      lines_.insert(lines_.begin() + last + 1, std::move(line));
    }
  }
  std::string out;
  for (const Line& l : lines_)
    out += l.text + "\n";
  const auto slash = path_.find_last_of('/');
  if (slash != std::string::npos) MakeDirectories(path_.substr(0, slash));
  return !WriteFileAtomically(path_, out).has_value();
}

std::string MemoryProfile::ReadText(const std::string& section, const std::string& key,
                                    const std::string& def) const {
  auto it = values.find(Upper(section) + "/" + Upper(key));
  return it == values.end() ? def : it->second;
}

bool MemoryProfile::WriteText(const std::string& section, const std::string& key,
                              const std::string& value) {
  values[Upper(section) + "/" + Upper(key)] = value;
  // Counts each call, even one that stores an unchanged value.
  ++writes;
  return true;
}

bool MemoryProfile::HasKey(const std::string& section, const std::string& key) const {
  return values.count(Upper(section) + "/" + Upper(key)) > 0;
}

}  // namespace zelta
