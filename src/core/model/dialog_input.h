// The checks of what the user types into the number dialog and the result dialog, and of the
// texts typed for records.
#pragma once

#include <string>
#include <string_view>

#include "app/check.h"

namespace zelta {

class Diszi;

// A whole number typed into the number dialog. Blanks around it are ignored; an empty text,
// anything that is not a whole number and a number outside [minimum, maximum] are refused with
// kMsgWholeNumber naming the bounds. `value` is written only on success.
Check ReadNumber(const std::string& text, int minimum, int maximum, int& value);

// A name or text of a record (club card, player, discipline, entry, tournament name): refused
// with kMsgControlCharacters when it holds a tab, a line break or another control character.
Check CheckTypedText(std::string_view text);

// The number of sets a match of the discipline can last, 2 x setsToWin - 1 kept within 1..5:
// the sets the result dialog shows.
int ResultSetCount(const Diszi& d);

// The result dialog's ten fields (set 1 home, set 1 guest, ..., set 5 guest). An empty field
// means 0 (a set not played); anything else must be a whole number from 0 to 99 (kMsgWholeNumber).
// The values are then checked as the discipline plays them (CheckResult). `values` is written only
// on success.
Check ReadResult(const Diszi& d, const std::string texts[5][2], int values[5][2]);

}  // namespace zelta
