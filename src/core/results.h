// Entering and correcting results: the result cell of the match list and of the Swiss view,
// and the result dialog of the tree, group and pool views.
#pragma once

#include <string>

#include "check.h"

namespace zelta {

class Document;
class Spiel;

// Types one set (index 0 .. 2 x setsToWin - 2) into a match's result cell: the text is parsed
// (50270 when it cannot be read) and validated (ValidateSet's message). A running match that
// reaches the sets to win is decided and its sides move on; a finished match's set is changed
// in place; a waiting match only keeps the set. In a system that needs a winner a result that
// would decide a running match without one is refused with 50280, and a changed set of a
// finished match is handled like a correction (refused without a winner, the new winner moved
// on when it changed). A refused set changes nothing.
Check EnterSet(Document& doc, Spiel& match, int setIndex, const std::string& text);

// The result dialog on a finished match between two entries: the ten values are checked; in a
// system that needs a winner a result without one is refused with 50280, and when the winner
// changes, the places of both sides are cleared and the plan moves the new winner on.
Check CorrectResult(Document& doc, Spiel& match, const int values[5][2]);

}  // namespace zelta
