/*
 * Fills the sheet with one round and passes results typed or corrected there on to the match.
 * ShownRound and MatchAt look the round and match up afresh from the shown discipline, index and
 * row on each call. A set cell takes input only once OpenForEntry has given it the result control:
 * FillGrid does this for open matches, EditItem for the current cell of a finished one. StoreCell
 * looks for that control. After a stored set or a correction the whole sheet is filled again and
 * the same cell made current.
 */
#include "views/grid_schweiz.h"

#include <algorithm>

#include "app/text_ids.h"
#include "model/document.h"
#include "model/records.h"
#include "model/spiel.h"
#include "model/turnier_app.h"
#include "play/results.h"
#include "sport/sport.h"
#include "systems/plan_schweiz.h"

namespace zelta {

namespace {

// Fills up with blanks to `width`: 7 in width 2 gives " 7" with `right` set and "7 " without. A
// number that is already wider comes back uncut.
std::string Padded(int value, std::size_t width, bool right) {
  std::string text = std::to_string(value);
  if (text.size() < width) {
    const std::string blanks(width - text.size(), ' ');
    text = right ? blanks + text : text + blanks;
  }
  return text;
}

}  // namespace

GridSchweiz::GridSchweiz(Document& doc)
    : GridView(doc, GridClass::GridSchweiz, false, PrintOrientation::Portrait) {}

RundeSchweiz* GridSchweiz::ShownRound() const {
  if (!shownDiszi) return nullptr;
  if (shownDiszi->system != kSwiss && shownDiszi->system != kRoundSystem) return nullptr;
  // The cast also yields null for a discipline that has no plan yet, so the next line covers both
  // cases. The index is range-checked there before it is cast to an unsigned type.
  auto* plan = dynamic_cast<PlanSchweiz*>(shownDiszi->plan.get());
  if (!plan || shownIndex < 0 || shownIndex >= plan->RoundCount()) return nullptr;
  return plan->SwissRound(static_cast<std::size_t>(shownIndex));
}

int GridSchweiz::SetCount() const {
  // The most sets a match can take: 2 sets to win give 3 columns, 3 give 5. The upper limit of 5
  // matches the sets CorrectItem takes, and without a discipline there is one column.
  return shownDiszi ? std::clamp(2 * shownDiszi->setsToWin - 1, 1, 5) : 1;
}

std::string GridSchweiz::ResultMask() const {
  return shownDiszi && shownDiszi->pointsPerSet > 9 ? "##:##" : "#:#";
}

// The width must follow the same rule as ResultMask so that digits fall on the mask's places: 7
// and 5 give " 7:5 " for "##:##" and "7:5" for "#:#".
std::string GridSchweiz::PresetText(int home, int guest) const {
  const std::size_t width = shownDiszi && shownDiszi->pointsPerSet > 9 ? 2 : 1;
  return Padded(home, width, true) + ":" + Padded(guest, width, false);
}

Spiel* GridSchweiz::MatchAt(int row) const {
  const RundeSchweiz* round = ShownRound();
  if (!round || row < 1 || static_cast<std::size_t>(row) > round->size()) return nullptr;
  return round->match(static_cast<std::size_t>(row - 1));
}

// The column is also checked against the sheet as last filled, because SetCount reads the
// discipline's present settings.
bool GridSchweiz::IsSetCell(int row, int col) const {
  return MatchAt(row) && col >= kFirstSetCol && col < kFirstSetCol + SetCount() &&
         col <= sheet_.colCount();
}

void GridSchweiz::OpenForEntry(Cell& cell, const Spiel& match, int setIndex) const {
  const int home = match.sets[setIndex][0], guest = match.sets[setIndex][1];
  // StoreCell recognises an open cell by this control number; without it the text goes to the base
  // class.
  cell.control = CellControl::Masked(kResultControl, ResultMask());
  cell.readOnly = false;
  cell.background = kEditCellBackground;
  // An unplayed set starts empty.
  cell.text = home == 0 && guest == 0 ? "" : PresetText(home, guest);
}

void GridSchweiz::FillGrid() {
  const TurnierApp& a = app();
  const std::string roundTitle = a.Text(kTextRound) + " " + std::to_string(shownIndex + 1);
  RundeSchweiz* round = ShownRound();
  if (!round) {
    StartFill(shownDiszi ? shownDiszi->name + "  " + roundTitle : "", 0, 0);
    RestoreColumnWidths();
    return;
  }
  Diszi& d = *shownDiszi;
  const int setCount = SetCount();
  const int matchRows = static_cast<int>(round->size());
  // Bye rows follow the match rows. The header column 0 is not counted, so a discipline with 3 set
  // columns has 5 columns.
  StartFill(d.name + "  " + roundTitle, matchRows + static_cast<int>(round->byes.size()),
            kGuestCol + setCount);
  if (setCount > 1)
    for (int i = 0; i < setCount; ++i)
      sheet_.SetText(0, kFirstSetCol + i, std::to_string(i + 1));
  for (int i = 0; i < setCount; ++i)
    sheet_.At(0, kFirstSetCol + i).align = Align::Center;

  const bool draws = d.sport().drawsAllowed();
  // A missing side and a bye entry look alike: the bye text, not bold and without a record.
  const auto side = [&](int row, int col, Meldung* entry) {
    Cell& cell = sheet_.At(row, col);
    if (!entry || entry->isBye) {
      cell.text = a.Text(kTextBye);
      return;
    }
    cell.text = entry->name;
    cell.bold = true;
    cell.record = RecordRef(entry);
  };

  for (int row = 1; row <= matchRows; ++row) {
    Spiel* m = round->match(static_cast<std::size_t>(row - 1));
    sheet_.SetText(row, 0, std::to_string(row));
    side(row, kHomeCol, m->home);
    side(row, kGuestCol, m->guest);
    // HasBothSides has to stand before the isBye tests, which dereference both sides.
    const bool open =
        m->state != kMatchFinished && m->HasBothSides() && !m->home->isBye && !m->guest->isBye;
    for (int i = 0; i < setCount; ++i) {
      Cell& cell = sheet_.At(row, kFirstSetCol + i);
      cell.align = Align::Center;
      cell.record = RecordRef(m);
      if (open) {
        OpenForEntry(cell, *m, i);
        continue;
      }
      cell.readOnly = true;
      // A match that is neither open nor finished, such as one still waiting for a side, keeps
      // blank, locked set cells.
      if (m->state != kMatchFinished) continue;
      const int home = m->sets[i][0], guest = m->sets[i][1];
      // In a finished match 0:0 normally means a set that was not needed, as the third after a
      // 2:0, and stays blank. Where the sport allows draws it can be a real result and is shown.
      if (home != 0 || guest != 0 || draws)
        cell.text = std::to_string(home) + ":" + std::to_string(guest);
    }
  }

  const Diszi::Shown bye = d.PointsShown();
  const std::string byeScore = std::to_string(bye.first) + ":" + std::to_string(bye.second);
  int row = matchRows;
  for (Meldung* entry : round->byes) {
    ++row;
    side(row, kHomeCol, entry);
    sheet_.SetText(row, kGuestCol, a.FreilosMeldung().name);
    for (int i = 0; i < setCount; ++i) {
      Cell& cell = sheet_.At(row, kFirstSetCol + i);
      cell.align = Align::Center;
      cell.readOnly = true;
      // A bye is scored only for the sets needed to win: with 2 sets to win the first two of three
      // columns are filled.
      if (i < d.setsToWin) cell.text = byeScore;
    }
  }

  RestoreColumnWidths();
  for (int i = 0; i < setCount; ++i) {
    const int col = kFirstSetCol + i;
    // Runs after the widths are restored, so only columns still at 0 get the default; hidden
    // columns stay hidden.
    if (sheet_.ColWidth(col) == 0 && !sheet_.ColHidden(col)) sheet_.SetColWidth(col, kSetWidth);
  }
}

bool GridSchweiz::CanEditItem() const {
  const int row = currentRow(), col = currentCol();
  if (!IsSetCell(row, col)) return false;
  const Spiel* m = MatchAt(row);
  // IsSetCell has already made sure that the row has a match, so `m` is not null here.
  return m->state == kMatchFinished && m->HasBothSides() && !m->home->isBye && !m->guest->isBye;
}

bool GridSchweiz::CorrectsByDialog() const {
  return CanEditItem() && SetCount() > 1;
}

Check GridSchweiz::CorrectItem(const int values[5][2]) {
  if (!CanEditItem()) return Refuse(kMsgSelectFinishedResult);
  // The position is noted before the refill so it can be set again afterwards. A refused
  // correction returns before the sheet is touched.
  const int row = currentRow(), col = currentCol();
  if (Check refused = CorrectResult(doc_, *MatchAt(row), values)) return refused;
  FillGrid();
  SetCurrentCell(row, col);
  return std::nullopt;
}

void GridSchweiz::EditItem() {
  if (!CanEditItem()) return;
  const int col = currentCol();
  // Only the cell changes here; the match keeps its result until StoreCell passes the new text to
  // EnterSet.
  OpenForEntry(sheet_.At(currentRow(), col), *MatchAt(currentRow()), col - kFirstSetCol);
}

Check GridSchweiz::StoreCell(int row, int col, const std::string& text) {
  if (!IsSetCell(row, col)) return GridView::StoreCell(row, col, text);
  const Cell& cell = sheet_.At(row, col);
  // This test keeps a finished match's set cells closed until EditItem has opened one, even though
  // IsSetCell accepts them.
  if (cell.control.kind != CellControl::Kind::Masked || cell.control.number != kResultControl)
    return GridView::StoreCell(row, col, text);
  if (Check refused = EnterSet(doc_, *MatchAt(row), col - kFirstSetCol, text)) return refused;
  FillGrid();
  SetCurrentCell(row, col);
  return std::nullopt;
}

}  // namespace zelta
