/*
 * Lays running, ready and blocked matches out in one sheet and turns entries in its cells into
 * starts and set results. FillGrid collects the three lists from the plans, works out the columns
 * and section rows from them, and has FillMatchRow write each match and note it in rowMatch_. The
 * lists, rowMatch_ and the header rows must agree with the sheet, so a start, a finish or a
 * removal from court ends in a refill. The match pointers belong to the plans, which is why
 * RefreshMinutes compares fresh lists before it follows them.
 */
#include "views/grid_spiel.h"

#include <algorithm>

#include "app/text_ids.h"
#include "model/document.h"
#include "model/records.h"
#include "model/turnier_app.h"
#include "play/match_list_ops.h"
#include "play/results.h"
#include "views/courts.h"

namespace zelta {

namespace {

constexpr std::uint32_t kSectionHeader = 0xC0C0C0;  // the look of the grid's own header row
constexpr int kCourtWidth = 30;
constexpr int kSetWidth = 50;

// The section decides what FillMatchRow opens: the result cells of a running match, the court cell
// of a ready one, nothing in a blocked one.
enum Section { kRunningSection, kReadySection, kBlockedSection };

// Round-robin and the pool systems play in groups: their matches name their group.
bool PlaysInGroups(const Diszi& d) {
  return d.system == kRoundRobin || d.system == kPoule || d.system == kMele;
}

std::string SideName(const TurnierApp& app, const Meldung* side) {
  return side ? side->name : app.Text(kTextBye);
}

std::string DisziText(const Spiel& m) {
  const Diszi* d = m.MatchDiscipline();
  if (!d) return {};
  std::string text = d->name;
  // The group number is added only when the plan has more than one group to tell apart.
  if (PlaysInGroups(*d) && d->plan && d->plan->RoundCount() > 1)
    text += " (" + std::to_string(d->plan->GroupNumber(&m)) + ")";
  return text;
}

// A set the match holds, as its result cell shows it; empty while not played.
std::string SetText(const Spiel& m, int set) {
  const int home = m.sets[set][0];
  const int guest = m.sets[set][1];
  if (home == 0 && guest == 0) return {};
  return std::to_string(home) + ":" + std::to_string(guest);
}

}  // namespace

GridSpiel::GridSpiel(Document& doc)
    : GridView(doc, GridClass::GridSpiel, false, PrintOrientation::Portrait) {}

bool GridSpiel::ShowsAll() const {
  return !shownDiszi || shownDiszi == &app().AlleDisziplinen();
}

Spiel* GridSpiel::MatchAt(int row) const {
  if (row < 0 || row >= static_cast<int>(rowMatch_.size())) return nullptr;
  return rowMatch_[row];
}

std::string GridSpiel::MinutesText(const Spiel& m) const {
  return std::to_string(m.WaitingMinutes(app().clock.Now()));
}

void GridSpiel::FillGrid() {
  TurnierApp& a = app();
  const Diszi& shown = ShowsAll() ? a.AlleDisziplinen() : *shownDiszi;
  const std::string title = a.Text(kTextGames) + " " + shown.name;

  // Everything is reset before the early return below, so an empty list leaves counts of 0, no row
  // matches and header rows of -1.
  lists_.Clear();
  rowMatch_.clear();
  readyHeaderRow_ = blockedHeaderRow_ = -1;
  CollectShown(lists_);

  const int running = runningCount();
  const int ready = readyCount();
  const int blocked = blockedCount();
  if (running + ready + blocked == 0) {
    StartFill(title, 0, 0);
    sheet_.SetText(0, 0, a.Text(kMsgNoMatchReady));
    return;
  }

  // Starts at 0, so with nothing running there are no set columns and the time stands in column 4.
  // Running matches with 2 and 3 sets to win need 3 and 5 columns; the larger wins, which puts the
  // time in column 9 and the discipline in column 10.
  int sets = 0;  // the most set columns a running match needs
  for (const Spiel* m : lists_.BelegtListe)
    if (const Diszi* d = m->MatchDiscipline()) sets = std::max(sets, 2 * d->setsToWin - 1);
  sets = std::clamp(sets, 0, 5);
  timeCol_ = kFirstSetCol + sets;
  disziCol_ = timeCol_ + 1;
  // A single discipline that plays in groups keeps this column, because it carries the group
  // number.
  disziColShown_ = ShowsAll() || PlaysInGroups(shown);

  // The two extra rows are the ready and blocked headers; the running section uses row 0 as its
  // header. With 2 running, 3 ready and 1 blocked match there are 8 rows, with the headers in rows
  // 3 and 7.
  const int rowCount = running + ready + blocked + 2;
  StartFill(title, rowCount, disziColShown_ ? disziCol_ : timeCol_);
  // One more than the row count because row 0 is included. It must be sized before FillMatchRow
  // writes into it by row; header rows keep null.
  rowMatch_.assign(static_cast<std::size_t>(rowCount) + 1, nullptr);

  // `withTime` is false for the blocked section, whose rows show no waiting minutes.
  auto sectionHeader = [&](int row, int textId, bool withTime) {
    for (int c = 0; c <= sheet_.colCount(); ++c) {
      Cell& cell = sheet_.At(row, c);
      cell.bold = true;
      cell.readOnly = true;
      cell.background = kSectionHeader;
    }
    sheet_.SetText(row, 0, a.Text(textId));
    sheet_.Cover({row, 0, row, guestCol});
    if (withTime) sheet_.SetText(row, timeCol_, a.Text(kTextTime));
    if (disziColShown_) sheet_.SetText(row, disziCol_, a.Text(kTextDiscipline));
  };

  sheet_.SetText(0, 0, a.Text(kTextRunning));
  sheet_.Cover({0, 0, 0, guestCol});
  if (sets > 1)
    for (int i = 1; i <= sets; ++i)
      sheet_.SetText(0, kFirstSetCol + i - 1, std::to_string(i));
  sheet_.SetText(0, timeCol_, a.Text(kTextTime));
  if (disziColShown_) sheet_.SetText(0, disziCol_, a.Text(kTextDiscipline));

  int row = 1;
  for (Spiel* m : lists_.BelegtListe) {
    FillMatchRow(row, m, kRunningSection, row, sets);
    ++row;
  }
  readyHeaderRow_ = row;
  sectionHeader(row++, kTextReady, true);
  int number = 1;
  for (Spiel* m : lists_.BereitListe)
    FillMatchRow(row++, m, kReadySection, number++, sets);
  blockedHeaderRow_ = row;
  sectionHeader(row++, kTextBlocked, false);
  number = 1;
  for (Spiel* m : lists_.BlockiertListe)
    FillMatchRow(row++, m, kBlockedSection, number++, sets);

  // These are defaults, set before RestoreColumnWidths so that restored widths take precedence.
  sheet_.SetColWidth(courtCol, kCourtWidth);
  for (int c = kFirstSetCol; c < timeCol_; ++c)
    sheet_.SetColWidth(c, kSetWidth);
  RestoreColumnWidths();
  // The set columns of the shown discipline stay wide enough for a result.
  const int lastSetCol = std::min(kFirstSetCol + 2 * shown.setsToWin - 2, timeCol_ - 1);
  // With 2 sets to win these are columns 4 to 6, cut short before the time column when fewer set
  // columns exist.
  for (int c = kFirstSetCol; c <= lastSetCol; ++c)
    if (!sheet_.ColHidden(c) && sheet_.ColWidth(c) < kSetWidth) sheet_.SetColWidth(c, kSetWidth);
}

// First makes the row's cells read-only, then opens those its section allows. `row` is the place
// in the sheet, `number` the count within the section.
void GridSpiel::FillMatchRow(int row, Spiel* m, int section, int number, int setColumns) {
  const TurnierApp& a = app();
  rowMatch_[row] = m;
  sheet_.SetText(row, 0, std::to_string(number));
  for (int col : {homeCol, guestCol}) {
    Cell& name = sheet_.At(row, col);
    name.text = SideName(a, col == homeCol ? m->home : m->guest);
    name.bold = true;
    name.readOnly = true;
  }
  for (int c = kFirstSetCol; c < kFirstSetCol + setColumns; ++c)
    sheet_.At(row, c).readOnly = true;
  if (disziColShown_) {
    sheet_.SetText(row, disziCol_, DisziText(*m));
    sheet_.At(row, disziCol_).readOnly = true;
  }
  sheet_.At(row, timeCol_).readOnly = true;
  Cell& court = sheet_.At(row, courtCol);
  court.readOnly = true;
  // Returning here leaves a blocked row without record or control, so StoreCell finds no match to
  // act on.
  if (section == kBlockedSection) return;

  sheet_.SetText(row, timeCol_, MinutesText(*m));
  const Diszi* d = m->MatchDiscipline();
  if (section == kReadySection) {
    // The court mask depends on the discipline, so without one the cell stays locked.
    if (!d) return;
    court.readOnly = false;
    court.background = kEditCellBackground;
    court.control = CellControl::Masked(kControlCourt, std::string(CourtCellDigits(*d), '#'));
    court.record = RecordRef(m);
    return;
  }

  court.record = RecordRef(m);
  if (m->court > 0) court.text = std::to_string(m->court);
  if (!d) return;
  const std::string mask = d->pointsPerSet > 9 ? "##:##" : "#:#";
  // The columns are laid out for the longest running match, so a shorter one opens only its own: 1
  // set to win beside a match with 3 opens one of five.
  const int own = std::min(2 * d->setsToWin - 1, setColumns);
  for (int i = 0; i < own; ++i) {
    Cell& set = sheet_.At(row, kFirstSetCol + i);
    set.readOnly = false;
    set.background = kEditCellBackground;
    set.control = CellControl::Masked(kControlResult, mask);
    set.record = RecordRef(m);
    set.text = SetText(*m, i);
  }
}

// Adds to `lists`, so the caller must pass empty ones. Disciplines that are not running or have no
// plan contribute nothing.
void GridSpiel::CollectShown(MatchLists& lists) const {
  if (ShowsAll()) {
    for (Diszi* d : doc_.DisziListe)
      if (d->status == kRunning && d->plan) d->plan->CollectMatches(false, lists);
  } else if (shownDiszi->status == kRunning && shownDiszi->plan) {
    shownDiszi->plan->CollectMatches(true, lists);
  }
}

void GridSpiel::RefreshMinutes() {
  // The rows' matches are only read while the plans still list them as shown; a list that
  // changed since the fill (a new round drawn, a match taken off) is filled anew.
  MatchLists now;
  CollectShown(now);
  // The comparison uses order as well as content, so matches that merely changed places also lead
  // to a refill.
  if (now.BelegtListe != lists_.BelegtListe || now.BereitListe != lists_.BereitListe ||
      now.BlockiertListe != lists_.BlockiertListe) {
    const int row = currentRow(), col = currentCol();
    Refill();
    SetCurrentCell(std::min(row, sheet_.rowCount()), col);
    return;
  }
  for (int row = 1; row < static_cast<int>(rowMatch_.size()); ++row) {
    // Blocked rows show no minutes, so the loop ends at their header; the ready header is passed
    // over because its match is null.
    if (row >= blockedHeaderRow_) break;
    if (const Spiel* m = rowMatch_[row]) sheet_.SetText(row, timeCol_, MinutesText(*m));
  }
}

bool GridSpiel::CanDeleteItem() const {
  const Spiel* m = SelectedItem().match();
  return m && m->state == kMatchRunning;
}

void GridSpiel::DeleteItem() {
  Spiel* m = SelectedItem().match();
  if (!m || m->state != kMatchRunning) return;
  // A refusal is shown to the user and leaves the list as it is.
  if (Check c = TakeOffCourt(doc_, *m)) {
    app().prompter.Message(RefusalText(app(), *c));
    return;
  }
  const int row = currentRow();
  Refill();
  SetCurrentCell(std::min(row, sheet_.rowCount()), courtCol);
}

Check GridSpiel::StoreCell(int row, int col, const std::string& text) {
  if (!sheet_.IsValid(row, col)) return GridView::StoreCell(row, col, text);
  // This reference is not to be used after AfterStart or AfterFinish, as their refill rebuilds the
  // sheet; `m` is copied out for that reason.
  const Cell& cell = sheet_.At(row, col);
  Spiel* m = cell.record.match();
  if (!m) return GridView::StoreCell(row, col, text);

  if (cell.control.number == kControlCourt) {
    if (Check c = StoreCourtCell(doc_, cell.record, text)) return c;
    // The list is rebuilt only if the entry left the match running; otherwise the sheet stays as
    // it is.
    if (m->state == kMatchRunning) AfterStart(row, m);
    return std::nullopt;
  }
  if (cell.control.number == kControlResult) {
    // A list not filled again since the match stopped must not change a finished result.
    if (m->state != kMatchRunning) return Refuse(kMsgOnlyRunningResults);
    const int set = col - kFirstSetCol;
    if (Check c = EnterSet(doc_, *m, set, text)) return c;
    if (m->state == kMatchFinished) {
      AfterFinish(row, m);
    } else {
      // While the match goes on only this cell is rewritten, in the form the match now holds, and
      // it stays current.
      sheet_.At(row, col).text = SetText(*m, set);
      SetCurrentCell(row, col);
    }
    return std::nullopt;
  }
  return GridView::StoreCell(row, col, text);
}

// Notes the match to go on with before the refill moves the rows: the one below the started match,
// or none if that was the last ready one. With 2 running and 3 ready, a start in row 4 notes the
// match in row 5. After the refill `noted` is only compared, not followed.
void GridSpiel::AfterStart(int row, Spiel* started) {
  Spiel* noted = MatchAt(row);
  if (noted == started) noted = MatchAt(row + 1);
  Refill();
  if (sheet_.rowCount() < 1) return;
  const int lastReady = readyHeaderRow_ + readyCount();
  int target = 0;
  for (int r = 1; noted && r <= lastReady; ++r)
    if (MatchAt(r) == noted) {
      target = r;
      break;
    }
  // The noted match may have become blocked through the start. Then the last ready row is taken,
  // or the last running row when none is ready.
  if (target == 0) target = readyCount() > 0 ? lastReady : runningCount();
  SetCurrentCell(std::clamp(target, 1, sheet_.rowCount()), courtCol);
}

void GridSpiel::AfterFinish(int row, Spiel* finished) {
  Spiel* noted = MatchAt(row);
  if (noted == finished) noted = MatchAt(row + 1);
  // The row below may be a header or a match not running; only a running match is worth returning
  // to. Its state is read before the refill, while the old rows still apply.
  if (noted && noted->state != kMatchRunning) noted = nullptr;
  Refill();
  if (sheet_.rowCount() < 1) return;
  int target = 0;
  for (int r = 1; noted && r <= runningCount(); ++r)
    if (MatchAt(r) == noted) {
      target = r;
      break;
    }
  // With nothing running the ready header moves up to row 1, so row 2 is the first below it.
  if (target == 0) target = runningCount() > 0 ? runningCount() : 2;
  SetCurrentCell(std::clamp(target, 1, sheet_.rowCount()), kFirstSetCol);
}

std::pair<int, int> GridSpiel::NextCell(int row, int col, Key key) const {
  const int step = key == Key::Up ? -1 : 1;
  int target = row + step;
  // With the ready header in row 3, Down from row 2 leads to row 4 and Up from row 4 to row 2.
  // When nothing runs the header is row 1, so Up from row 2 reaches 0 and the cell stays.
  if (target == readyHeaderRow_) target += step;
  if (target < 1 || target > sheet_.rowCount()) return {row, col};
  return {target, target <= runningCount() ? kFirstSetCol : courtCol};
}

}  // namespace zelta
