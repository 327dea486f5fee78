#pragma once

// The playing places as the tournament leader sees them: the court cell of a ready match in
// the match list, and the table of every court with the ones in use marked.

#include <string>

#include "app/check.h"
#include "views/sheet.h"

namespace zelta {

class Document;

// The court cell's store (control 10): a cell that carries no match of a discipline takes any
// text without storing it; otherwise the typed court starts the match as TypeCourt does, and
// a court outside the discipline's range is refused with kMsgNumberBetween.
Check StoreCourtCell(Document& doc, RecordRef item, const std::string& text);

// The court status table: one row per court 1..courtCount, "Busy" on light yellow for a court
// with one running match, "<n> x Busy" on orange for more, empty for a free court. Only
// running disciplines are counted, and only matches on courts 1..courtCount. Read-only; the
// state at the moment it is built.
Sheet CourtStatusSheet(const Document& doc);

}  // namespace zelta
