// play/: playing the matches — results typed and corrected, courts, the match order.
//
// Entering and correcting results: the result cell of the match list and of the Swiss view,
// and the result dialog of the tree, group and pool views.
#pragma once

#include <string>

#include "app/check.h"

namespace zelta {

class Document;
class Spiel;

// Types one set (index 0 .. 2 x setsToWin - 2) into a match's result cell: the text is parsed
// (ParseSetText; kMsgIllegalResult when it cannot be read or a side is above 99) and validated
// (ValidateSet's message). The sets must still be able to become a result (JudgeResult): a set
// after the deciding one is refused. A running match whose sets now make a finished result is
// decided and its sides move on; one that is still open keeps running with the set stored (an
// empty earlier set keeps it open). A finished match's set is changed in place only when the
// sets stay a finished result; the new winner moves on when it changed. A waiting match only
// keeps the set. A refused set changes nothing.
Check EnterSet(Document& doc, Spiel& match, int setIndex, const std::string& text);

// The result dialog on a finished match between two entries: the ten values are checked
// (CheckResult: each set, then a finished result); when the winner changes in a system that
// needs one, the places of both sides are cleared and the plan moves the new winner on.
Check CorrectResult(Document& doc, Spiel& match, const int values[5][2]);

}  // namespace zelta
