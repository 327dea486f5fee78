// What the match list does to a match through its cells: typing a court number into the court
// cell of a ready match starts it, Delete takes a running match off its court.
#pragma once

#include <string>

#include "app/check.h"

namespace zelta {

class Diszi;
class Document;
class Spiel;

// Whether the match list shows the match among the ready ones, the rows that have a court cell:
// a ready match of a running discipline, as its plan collects it.
bool HasCourtCell(const Spiel& match);

// Digits the court cell takes: 1 while the discipline's last court is below 10, 2 below 100,
// else 3.
int CourtCellDigits(const Diszi& d);

// The court cell's store. kMsgNotReady when the match has no court cell; kMsgTooManyDigits for a
// text the cell's mask cannot hold (more than its digits, or other characters than digits and
// blanks); kMsgNumberBetween with the discipline's court range when the number lies outside it (a
// discipline whose range is 0 to 0 takes any number). Otherwise the match runs on that court from
// now (an empty text is court 0: running without a court), with `refereeForms` 2 its referee form
// is spooled, and the tournament is modified.
Check TypeCourt(Document& doc, Spiel& match, const std::string& text);

// Delete on a match of the match list: kMsgNotRunning unless the match is running; otherwise it
// waits again without a court (its players are freed when it had one) and the tournament is
// modified.
Check TakeOffCourt(Document& doc, Spiel& match);

}  // namespace zelta
