/*
 * Draws one group as a cross table and lets a finished result be corrected in it. FillGrid ranks
 * the group, sizes the sheet from the number of entries, writes one row per entry and then places
 * the matches by the positions of their two sides. Result cells carry their match as a record;
 * EditableMatch reads it back from the current cell, and CorrectItem stores the new values and
 * fills the table again.
 */
#include "views/grid_gruppe.h"

#include <algorithm>

#include "app/text_ids.h"
#include "model/document.h"
#include "model/records.h"
#include "model/spiel.h"
#include "model/turnier_app.h"
#include "play/results.h"
#include "systems/plan_gruppe.h"
#include "systems/rangliste.h"

namespace zelta {

namespace {

constexpr std::uint32_t kDiagonalGrey = 0xC0C0C0;
constexpr int kOpponentWidth = 50;

// Positions count from 1, so that 0 can mean the entry is not in the group.
int PositionOf(const RundeMitMeldung& group, const Meldung* entry) {
  const auto it = std::find(group.entries.begin(), group.entries.end(), entry);
  return it == group.entries.end() ? 0 : static_cast<int>(it - group.entries.begin()) + 1;
}

// ":" once per set a match of the discipline can have, one per line.
std::string RunningFrame(int setsToWin) {
  std::string frame = ":";
  for (int i = 1; i < 2 * setsToWin - 1; ++i)
    frame += "\n:";
  return frame;
}

// The ranking supplies wins and the difference, so the losses are derived: 3 won with a difference
// of 1 gives "3:2".
std::string WonLost(int won, int difference) {
  return std::to_string(won) + ":" + std::to_string(won - difference);
}

}  // namespace

GridGruppe::GridGruppe(Document& doc)
    : GridView(doc, GridClass::GridGruppe, true, PrintOrientation::Landscape) {}

RundeMitMeldung* GridGruppe::ShownGroup() const {
  // The system is tested before the plan is cast, and a missing plan casts to null, so callers get
  // either a valid group or nullptr.
  if (!shownDiszi || shownDiszi->system != kRoundRobin) return nullptr;
  auto* plan = dynamic_cast<PlanMitGruppen*>(shownDiszi->plan.get());
  if (!plan || shownIndex < 0 || static_cast<std::size_t>(shownIndex) >= plan->GroupCount())
    return nullptr;
  return plan->Group(static_cast<std::size_t>(shownIndex));
}

void GridGruppe::FillGrid() {
  const TurnierApp& a = app();
  RundeMitMeldung* group = ShownGroup();
  const std::string groupTitle = a.Text(kTextGroup) + " " + std::to_string(shownIndex + 1);
  if (!group) {
    matchCol_ = gameCol_ = pointsCol_ = rankCol_ = 0;
    StartFill(shownDiszi ? shownDiszi->name + "  " + groupTitle : "", 0, 0);
    RestoreColumnWidths();
    return;
  }
  Diszi& d = *shownDiszi;
  // Must be built before the rows are written: the rank column below reads the places that this
  // constructor stores in the entries.
  const Rangliste ranking(*d.plan, shownIndex);  // also writes the shared ranks as places

  const int n = static_cast<int>(group->entries.size());
  const int s = std::clamp(d.setsToWin, 1, 3);
  const bool complete = group->Complete();
  // Opponent j stands in column 2 + j. With four entries the opponents take columns 3 to 6, the
  // sums 7 to 9 and the rank 10. Until the group is complete the sheet ends at the points column,
  // so rankCol_ must not be used to reach a cell.
  matchCol_ = n + 3;
  gameCol_ = n + 4;
  pointsCol_ = n + 5;
  rankCol_ = n + 6;
  StartFill(d.name + "  " + groupTitle, n, complete ? rankCol_ : pointsCol_);

  sheet_.SetText(0, kNameCol, groupTitle);
  for (int j = 1; j <= n; ++j) {
    sheet_.SetText(0, kClubCol + j, std::to_string(j));
    sheet_.At(0, kClubCol + j).align = Align::Center;
  }
  sheet_.SetText(0, matchCol_, a.Text(kTextMatch));
  sheet_.SetText(0, gameCol_, a.Text(kTextGame));
  sheet_.SetText(0, pointsCol_, a.Text(kTextPoints));
  if (complete) sheet_.SetText(0, rankCol_, a.Text(kTextRank));

  for (int i = 1; i <= n; ++i) {
    Meldung* e = group->entries[static_cast<std::size_t>(i - 1)];
    sheet_.SetText(i, 0, std::to_string(i));
    Cell& name = sheet_.At(i, kNameCol);
    name.text = e->PlayerLines();
    name.bold = true;
    name.record = RecordRef(e);
    sheet_.SetText(i, kClubCol, e->ClubList(true));

    Cell& diagonal = sheet_.At(i, kClubCol + i);
    diagonal.background = kDiagonalGrey;
    // As many lines as a running match's frame: with two sets to win, two line breaks make three
    // lines.
    diagonal.text = std::string(static_cast<std::size_t>(2 * s - 2), '\n');

    // The odd criteria hold what was won and the even one before each holds the difference, for
    // matches, games and points in turn.
    sheet_.SetText(i, matchCol_, WonLost(ranking.criterion(1, e), ranking.criterion(0, e)));
    sheet_.SetText(i, gameCol_, WonLost(ranking.criterion(3, e), ranking.criterion(2, e)));
    sheet_.SetText(i, pointsCol_, WonLost(ranking.criterion(5, e), ranking.criterion(4, e)));
    for (int col : {matchCol_, gameCol_, pointsCol_})
      sheet_.At(i, col).align = Align::Center;
    if (complete) {
      Cell& rank = sheet_.At(i, rankCol_);
      rank.text = std::to_string(e->place);
      rank.bold = true;
      rank.align = Align::Center;
    }
  }

  // With two rounds each match stands only in its home row: the return matches fill the other
  // half of the table.
  const bool bothRows = d.twoRounds == 0;
  int k = 0;
  for (const auto& owned : group->matches) {
    Spiel* m = owned.get();
    // Counted before the skip below, so the number shown stays the match's place in the group's
    // order.
    ++k;
    const int home = PositionOf(*group, m->home);
    const int guest = PositionOf(*group, m->guest);
    if (home == 0 || guest == 0 || home == guest) continue;
    const auto [homeView, guestView] = m->ResultText(true);
    for (const bool homeRow : {true, false}) {
      if (!homeRow && !bothRows) continue;
      // Home 1 against guest 3 goes to row 1, column 5, and mirrored to row 3, column 3. With two
      // rounds the mirrored cell belongs to the return match.
      Cell& cell = sheet_.At(homeRow ? home : guest, kClubCol + (homeRow ? guest : home));
      cell.align = Align::Center;
      switch (m->state) {
        case kWaiting:
          if (homeRow) cell.text = std::to_string(k) + ".";
          break;
        case kMatchRunning:
          cell.text = RunningFrame(s);
          break;
        default:
          cell.text = homeRow ? homeView : guestView;
          cell.readOnly = true;
          cell.record = RecordRef(m);
          break;
      }
    }
  }

  RestoreColumnWidths();
  for (int j = 1; j <= n; ++j) {
    const int col = kClubCol + j;
    // Only columns still without a width after the restore get the default; restored widths and
    // hidden columns stay as they are.
    if (sheet_.ColWidth(col) == 0 && !sheet_.ColHidden(col))
      sheet_.SetColWidth(col, kOpponentWidth);
  }
}

Spiel* GridGruppe::EditableMatch() const {
  Spiel* m = SelectedItem().match();
  return m && m->state == kMatchFinished ? m : nullptr;
}

bool GridGruppe::CanEditItem() const {
  return EditableMatch() != nullptr;
}

Check GridGruppe::CorrectItem(const int values[5][2]) {
  Spiel* m = EditableMatch();
  if (!m) return Refuse(kMsgSelectFinishedInTable);
  if (Check refused = CorrectResult(doc_, *m, values)) return refused;
  // Read before the sheet is cut to zero rows, so the position can be set again once the table is
  // refilled.
  const int row = currentRow(), col = currentCol();
  sheet_.SetSize(0, sheet_.colCount());
  FillGrid();
  SetCurrentCell(row, col);
  return std::nullopt;
}

}  // namespace zelta
