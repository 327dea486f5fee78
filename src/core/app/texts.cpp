/*
 * Looks numbered texts up in the static table and prepares strings for display and storage. The
 * lookup functions all end in one binary search, Find, while the control character functions share
 * ControlAt as their only test. Both FormatText overloads hand their arguments to one template
 * that fills the placeholders.
 */
#include "app/texts.h"

#include <algorithm>

namespace zelta {

namespace {

const TextEntry* Find(int id) {
  const TextEntry* begin = kTextTable;
  const TextEntry* end = kTextTable + kTextTableSize;
  // Binary search, so kTextTable must stay sorted by ascending id. lower_bound gives the first
  // entry not below id: with ids 10 and 20, asking for 15 lands on 20, which the comparison below
  // rejects.
  const TextEntry* it =
      std::lower_bound(begin, end, id, [](const TextEntry& e, int v) { return e.id < v; });
  return (it != end && it->id == id) ? it : nullptr;
}

}  // namespace

int LocalizedId(int base, int languageIndex) {
  if (languageIndex == 0) return base;
  if (languageIndex == 1) return base + 1;
  return 0;
}

std::string LocalizedText(int base, int languageIndex) {
  return TextById(LocalizedId(base, languageIndex));
}

std::string TextById(int id) {
  const TextEntry* e = Find(id);
  // An absent id and an entry with empty text both give an empty string; HasText tells them apart.
  return e ? std::string(e->text) : std::string();
}

bool HasText(int id) {
  return Find(id) != nullptr;
}

std::string TrimSpaces(const std::string& s) {
  const auto first = s.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  const auto last = s.find_last_not_of(' ');
  // For "  ab " first is 2 and last is 3, so two characters are taken from position 2.
  return s.substr(first, last - first + 1);
}

namespace {

// The length in bytes of the control character at s[i], 0 for none. In UTF-8 the controls
// U+0080..U+009F are C2 80..C2 9F.
std::size_t ControlAt(std::string_view s, std::size_t i) {
  const auto c = static_cast<unsigned char>(s[i]);
  if (c < 0x20 || c == 0x7F) return 1;
  // C2 also begins printable characters such as C2 A9, so the second byte decides; a C2 at the end
  // of the text counts as no control.
  if (c == 0xC2 && i + 1 < s.size()) {
    const auto next = static_cast<unsigned char>(s[i + 1]);
    if (next >= 0x80 && next <= 0x9F) return 2;
  }
  return 0;
}

}  // namespace

bool HasControlCharacters(std::string_view s) {
  for (std::size_t i = 0; i < s.size(); ++i)
    if (ControlAt(s, i)) return true;
  return false;
}

std::string ControlsToSpaces(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) {
    const std::size_t n = ControlAt(s, i);
    out += n ? ' ' : s[i];
    // A two-byte control is skipped whole, so C2 85 becomes one space, not two.
    i += n ? n : 1;
  }
  return out;
}

namespace {

template <class Arg>
std::string Format(std::string_view pattern, const Arg* argv, std::size_t argc) {
  std::string out;
  out.reserve(pattern.size() + 16);
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    char c = pattern[i];
    if (c == '%' && i + 1 < pattern.size()) {
      char n = pattern[i + 1];
      // Digits beyond argc fall through and are copied as they stand: "%1 of %2" with the single
      // argument "3" gives "3 of %2". One digit is read, so "%10" is argument 1 followed by "0".
      // Inserted arguments are not scanned again.
      if (n >= '1' && n <= '9' && static_cast<std::size_t>(n - '1') < argc) {
        out.append(argv[n - '1']);
        ++i;
        continue;
      }
      if (n == 's' && argc > 0) {
        out.append(argv[0]);
        ++i;
        continue;
      }
      if (n == '%') {
        out.push_back('%');
        ++i;
        continue;
      }
    }
    out.push_back(c);
  }
  return out;
}

}  // namespace

std::string FormatText(std::string_view pattern, std::span<const std::string> args) {
  return Format(pattern, args.data(), args.size());
}

std::string FormatText(std::string_view pattern, std::initializer_list<std::string_view> args) {
  return Format(pattern, args.begin(), args.size());
}

}  // namespace zelta
