/*
 * Turns typed text into checked numbers and refuses record texts with control characters. A Check
 * without a value means accepted. ReadResult sends each filled field through ReadNumber, which
 * parses with WholeNumber, and then hands the whole result to CheckResult.
 */
#include "model/dialog_input.h"

#include <algorithm>
#include <optional>

#include "app/text_ids.h"
#include "app/texts.h"
#include "model/records.h"
#include "model/spiel.h"

namespace zelta {

namespace {

constexpr int kMaxSetPoints = 99;

// An optional sign and decimal digits, nothing else; none when it does not fit an int.
std::optional<int> WholeNumber(const std::string& text) {
  const std::string t = TrimSpaces(text);
  std::size_t i = 0;
  bool negative = false;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) negative = t[i++] == '-';
  if (i == t.size()) return std::nullopt;
  long long v = 0;
  for (; i < t.size(); ++i) {
    if (t[i] < '0' || t[i] > '9') return std::nullopt;
    v = v * 10 + (t[i] - '0');
    // The limit is one above the largest int because the sign is applied later: -2147483648 has to
    // pass, while 2147483648 is refused below. Stopping here also keeps `v` from overflowing on a
    // long row of digits.
    if (v > 2147483648LL) return std::nullopt;
  }
  if (negative) v = -v;
  if (v > 2147483647LL) return std::nullopt;
  return static_cast<int>(v);
}

Check OutOfRange(int minimum, int maximum) {
  return Refuse(kMsgWholeNumber, {std::to_string(minimum), std::to_string(maximum)});
}

}  // namespace

Check ReadNumber(const std::string& text, int minimum, int maximum, int& value) {
  const std::optional<int> v = WholeNumber(text);
  if (!v || *v < minimum || *v > maximum) return OutOfRange(minimum, maximum);
  value = *v;
  return std::nullopt;
}

int ResultSetCount(const Diszi& d) {
  // 3 sets to win give 5; 4 would give 7 and are held at 5, the number of rows in the result
  // arrays.
  return std::clamp(2 * d.setsToWin - 1, 1, 5);
}

Check ReadResult(const Diszi& d, const std::string texts[5][2], int values[5][2]) {
  int read[5][2] = {};
  for (int i = 0; i < 5; ++i) {
    for (int k = 0; k < 2; ++k) {
      if (TrimSpaces(texts[i][k]).empty()) continue;  // a set not played
      if (Check refused = ReadNumber(texts[i][k], 0, kMaxSetPoints, read[i][k])) return refused;
    }
  }
  if (Check refused = CheckResult(d, read)) return refused;
  std::copy_n(&read[0][0], 10, &values[0][0]);
  return std::nullopt;
}

Check CheckTypedText(std::string_view text) {
  if (HasControlCharacters(text)) return Refuse(kMsgControlCharacters);
  return std::nullopt;
}

}  // namespace zelta
