#include "app/texts.h"

#include <algorithm>

namespace zelta {

namespace {

const TextEntry* Find(int id) {
  const TextEntry* begin = kTextTable;
  const TextEntry* end = kTextTable + kTextTableSize;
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
  return e ? std::string(e->text) : std::string();
}

bool HasText(int id) {
  return Find(id) != nullptr;
}

std::string TrimSpaces(const std::string& s) {
  const auto first = s.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  const auto last = s.find_last_not_of(' ');
  return s.substr(first, last - first + 1);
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
