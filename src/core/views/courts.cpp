/*
 * Passes a court typed for a match on to be stored, and builds a read-only sheet of how many
 * running matches each court holds. The sheet is counted anew from the document's plans on each
 * call.
 */
#include "views/courts.h"

#include <vector>

#include "app/text_ids.h"
#include "model/document.h"
#include "model/plan.h"
#include "model/records.h"
#include "model/turnier_app.h"
#include "play/match_list_ops.h"
#include "sport/sport.h"

namespace zelta {

namespace {

constexpr std::uint32_t kOneMatch = 0xFFFFA4;     // light yellow
constexpr std::uint32_t kMoreMatches = 0xFFA400;  // orange

}  // namespace

Check StoreCourtCell(Document& doc, RecordRef item, const std::string& text) {
  Spiel* match = item.match();
  if (!match || !match->MatchDiscipline()) return std::nullopt;
  return TypeCourt(doc, *match, text);
}

Sheet CourtStatusSheet(const Document& doc) {
  const TurnierApp& app = doc.app;
  const int courts = std::max(app.courtCount(), 0);
  // Slot 0 stays unused so that a court number is its own index.
  std::vector<int> count(static_cast<std::size_t>(courts) + 1, 0);
  for (const Diszi* d : doc.DisziListe) {
    if (d->status != kRunning || !d->plan) continue;
    // With 4 courts, a running match on court 0 or 5 is skipped; 5 would also index past the
    // vector.
    for (const auto& round : d->plan->rounds)
      for (const auto& m : round->matches)
        if (m->state == kMatchRunning && m->court >= 1 && m->court <= courts) ++count[m->court];
  }

  const std::string place = PlaceKind(app.sport(), app.languageIndex());
  const std::string busy = app.Text(kTextBusy);
  // The arguments are the last row and column, so 4 courts give five rows, the header being row 0.
  Sheet sheet(courts, 1);
  sheet.title = place + " " + app.Text(kTextState);
  sheet.SetText(0, 0, place);
  sheet.SetText(0, 1, app.Text(kTextState));
  for (int i = 1; i <= courts; ++i) {
    Cell& header = sheet.At(i, 0);
    header.text = std::to_string(i);
    header.align = Align::Right;
    Cell& state = sheet.At(i, 1);
    state.align = Align::Center;
    // A count of 0 sets neither text nor colour; 3 gives "3 x " before the busy text.
    if (count[i] == 1) {
      state.text = busy;
      state.background = kOneMatch;
    } else if (count[i] > 1) {
      state.text = std::to_string(count[i]) + " x " + busy;
      state.background = kMoreMatches;
    }
  }
  for (int r = 0; r <= courts; ++r)
    for (int c = 0; c <= 1; ++c)
      sheet.At(r, c).readOnly = true;
  return sheet;
}

}  // namespace zelta
