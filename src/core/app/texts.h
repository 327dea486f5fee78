// Bilingual numbered texts: English under a base id ending in 0, German under base id + 1.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

namespace zelta {

struct TextEntry {
  int id;
  const char* text;
};

extern const TextEntry kTextTable[];
extern const std::size_t kTextTableSize;

// languageIndex: 0 English, 1 German. Any other index gives id 0 (no text).
int LocalizedId(int base, int languageIndex);

// The text of LocalizedId(base, languageIndex); empty when the table has no such id.
std::string LocalizedText(int base, int languageIndex);

// The text stored under exactly this id, whatever the language.
std::string TextById(int id);
bool HasText(int id);

// Spaces trimmed at both ends, as names and typed values are.
std::string TrimSpaces(const std::string& s);

// Control characters (tab, line breaks, escape, NUL, ...: U+0000..U+001F, U+007F..U+009F) have
// no place in names and the texts of records: they would break the columns of the text export
// and reach terminals raw.
bool HasControlCharacters(std::string_view s);
// Each control character replaced by one space (for texts read from older files).
std::string ControlsToSpaces(std::string_view s);

// Fills %1..%9 positionally with the given arguments; "%s" takes the first argument.
// "%%" stands for a single percent sign. Placeholders without an argument stay as they are.
std::string FormatText(std::string_view pattern, std::span<const std::string> args);
std::string FormatText(std::string_view pattern, std::initializer_list<std::string_view> args);

}  // namespace zelta
