// Starting a discipline: the checks, the summary the leader confirms, and the draw.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "app/check.h"

namespace zelta {

class Diszi;
class Document;

// The summary shown before the draw: label and value pairs in the current language.
struct DisziInfo {
  std::string title;
  std::vector<std::pair<std::string, std::string>> rows;
};

// The first half of Start: kMsgAlreadyRunning when the discipline is not boarding,
// kMsgTooFewEntries with fewer than two entries, kMsgDoubleKoTooSmall for a double elimination with
// fewer than three entries and kMsgCannotStart for a system this program cannot start; adjusts the
// number of groups, pools or rounds the system allows (that stays, also when the start is then
// cancelled) and returns the summary to confirm.
Check PrepareStart(Document& doc, Diszi& d, DisziInfo* info);

// The second half, after the leader confirmed: makes the plan of the discipline's system and
// draws it. A draw that fails or is cancelled leaves the discipline boarding (kCancelled);
// on success the discipline runs. Saving afterwards is the caller's business.
Check StartDraw(Document& doc, Diszi& d);

}  // namespace zelta
