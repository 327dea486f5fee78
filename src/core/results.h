// Entering and correcting results: the result cell of the match list and of the Swiss view,
// and the result dialog of the tree, group and pool views.
#pragma once

#include <string>

#include "check.h"

namespace zelta {

class Document;
class Spiel;

// Types one set (index 0..4) into a match's result cell: the text is parsed and validated;
// a running match that reaches the sets to win is decided and its sides move on; a finished
// match's set is changed in place; a waiting match only keeps the set.
Check EnterSet(Document& doc, Spiel& match, int setIndex, const std::string& text);

// The result dialog on a finished match: the ten values are checked; when the winner changes,
// the places of both sides are cleared and the plan moves the new winner on.
Check CorrectResult(Document& doc, Spiel& match, const int values[5][2]);

}  // namespace zelta
