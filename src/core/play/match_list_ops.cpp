/*
 * Turns edits of a match's court cell into starting or stopping the match. Both edits refuse
 * before anything changes, then call StartStop with the app's clock and mark the document
 * modified. The plan is asked afresh for its ready matches, so no list is kept here.
 */
#include "play/match_list_ops.h"

#include <algorithm>

#include "app/text_ids.h"
#include "model/document.h"
#include "model/plan.h"
#include "model/records.h"
#include "model/turnier_app.h"

namespace zelta {

namespace {}  // namespace

bool HasCourtCell(const Spiel& match) {
  // TypeCourt relies on these checks when it dereferences the discipline and its plan.
  Diszi* d = match.MatchDiscipline();
  if (!d || !d->plan || d->status != kRunning || !match.IsReady()) return false;
  // The list of one discipline collects all its rounds.
  MatchLists lists;
  d->plan->CollectMatches(true, lists);
  // Compared by address: `match` must be the plan's own object, not a copy.
  return std::find(lists.BereitListe.begin(), lists.BereitListe.end(), &match) !=
         lists.BereitListe.end();
}

int CourtCellDigits(const Diszi& d) {
  if (d.lastCourt < 10) return 1;
  if (d.lastCourt < 100) return 2;
  return 3;
}

Check TypeCourt(Document& doc, Spiel& match, const std::string& text) {
  if (!HasCourtCell(match)) return Refuse(kMsgNotReady);
  Diszi& d = *match.MatchDiscipline();

  // The cell's mask holds digits, with blanks where nothing was typed.
  const int digits = CourtCellDigits(d);
  const bool fits = static_cast<int>(text.size()) <= digits &&
                    std::all_of(text.begin(), text.end(),
                                [](char c) { return c == ' ' || (c >= '0' && c <= '9'); });
  if (!fits) return Refuse(kMsgTooManyDigits, {std::to_string(digits)});

  // The leading digits after the blanks; nothing typed is 0.
  int court = 0;
  // Reading ends at the first blank after a digit, so "1 2" gives 1.
  auto it = std::find_if(text.begin(), text.end(), [](char c) { return c != ' '; });
  for (; it != text.end() && *it >= '0' && *it <= '9'; ++it)
    court = court * 10 + (*it - '0');

  const bool anyCourt = d.firstCourt == 0 && d.lastCourt == 0;
  // With courts 1 to 8, an empty cell reads as 0 and is refused.
  if (!anyCourt && (court < d.firstCourt || court > d.lastCourt))
    return Refuse(kMsgNumberBetween, {std::to_string(d.firstCourt), std::to_string(d.lastCourt)});

  TurnierApp& app = doc.app;
  match.StartStop(court, app.clock.Now());
  if (app.refereeForms() == 2) app.formSpool().AddRefereeForm(*d.plan, match, app.formsPerPage());
  doc.SetModified();
  return std::nullopt;
}

Check TakeOffCourt(Document& doc, Spiel& match) {
  // Without this check, StartStop with court 0 would start a waiting match.
  if (match.state != kMatchRunning) return Refuse(kMsgNotRunning);
  match.StartStop(0, doc.app.clock.Now());
  doc.SetModified();
  return std::nullopt;
}

}  // namespace zelta
