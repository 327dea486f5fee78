/*
 * Shows the ranking of a discipline in a layout chosen by its system: blocks for groups and pools,
 * a plain list for elimination, and a table of criteria for the Swiss and round systems. The order
 * of the rows comes from Rangliste, while the printed numbers are mostly the places stored in the
 * entries. Rows are gathered before the sheet is started, because StartFill needs their number and
 * an empty result shows a message instead. PutEntry writes the columns the layouts share.
 */
#include "views/grid_rang.h"

#include <algorithm>

#include "app/text_ids.h"
#include "model/document.h"
#include "model/records.h"
#include "model/turnier_app.h"
#include "sport/sport.h"
#include "systems/plan_mit_gruppen.h"
#include "systems/rangliste.h"

namespace zelta {

namespace {

constexpr int kNameCol = 1;
constexpr int kClubCol = 2;

// Gets the lost count from the difference, which is won minus lost: 5 won with a difference of 2
// gives 5 - 2 = 3 lost, shown as "5:3".
std::string WonLost(int won, int difference) {
  return std::to_string(won) + ":" + std::to_string(won - difference);
}

struct Block {
  int number;  // group or pool, from 1
  std::vector<Meldung*> entries;
};

}  // namespace

GridRang::GridRang(Document& doc)
    : GridView(doc, GridClass::GridRang, true, PrintOrientation::Portrait) {}

// Decides on the club column for all layouts, so the sheet width, the headers and PutEntry must
// all ask it.
bool GridRang::ShowClubs() const {
  return !app().sport().teamSport();
}

void GridRang::FillGrid() {
  Diszi* d = shownDiszi;
  // Tested before the plan, so this system gets its title over an empty table whether or not a
  // plan exists, and not the message that there are no rankings.
  if (d && d->system == kMele) {
    StartFill(app().Text(kTextRanking) + " " + d->name, 0, 0);
    RestoreColumnWidths();
    return;
  }
  if (!d || !d->plan) {
    NothingToShow();
    return;
  }
  switch (d->system) {
    case kRoundRobin:
      FillBlocks(false);
      break;
    case kPoule:
      FillBlocks(true);
      break;
    case kElimination:
      FillElimination();
      break;
    case kSwiss:
    case kRoundSystem:
      FillSwiss();
      break;
    default:
      NothingToShow();
      break;
  }
}

// Also reached without a discipline, hence the test before its name is read. One cell holds the
// message.
void GridRang::NothingToShow() {
  StartFill(app().Text(kTextRanking) + " " + (shownDiszi ? shownDiszi->name : std::string()), 1, 1);
  sheet_.SetText(1, 1, app().Text(kMsgNoRankings));
  RestoreColumnWidths();
}

// The row and the printed position are separate, because blocks further down start at a later row
// and places need not follow the row count. The entry must not be null.
void GridRang::PutEntry(int row, int position, Meldung* entry) {
  sheet_.SetText(row, 0, std::to_string(position) + ".");
  sheet_.At(row, 0).align = Align::Right;
  Cell& name = sheet_.At(row, kNameCol);
  name.text = entry->name;
  name.bold = true;
  name.record = RecordRef(entry);
  if (ShowClubs()) sheet_.SetText(row, kClubCol, entry->ClubList(false));
}

// Groups show their finished tables by position in the ranking, pools the places their
// brackets gave. The first block's header is the grid's header row.
void GridRang::FillBlocks(bool pools) {
  Diszi& d = *shownDiszi;
  const auto* plan = dynamic_cast<const PlanMitGruppen*>(d.plan.get());
  std::vector<Block> blocks;
  // If the plan is not one with groups, the cast gives null, the loop does not run and the message
  // for no rankings appears.
  for (std::size_t i = 0; plan && i < plan->GroupCount(); ++i) {
    // Groups that are still being played are left out. Pools are not held to this, so they appear
    // as soon as their ranking has entries.
    if (!pools && !plan->Group(i)->Complete()) continue;
    const Rangliste ranking(*plan, static_cast<int>(i));
    if (ranking.count == 0) continue;
    // The number is stored because blocks can be skipped: with groups 1 and 3 complete, the second
    // block is still headed with 3.
    Block block{static_cast<int>(i) + 1, {}};
    for (int p = 1; p <= ranking.count; ++p)
      block.entries.push_back(ranking.EntryAt(p));
    blocks.push_back(std::move(block));
  }
  if (blocks.empty()) {
    NothingToShow();
    return;
  }
  // Each block adds its entries plus an empty row and a header row, but the first has its header
  // in row 0 and no gap before it, so two are taken off. Two groups of four give -2 + 6 + 6 = 10
  // rows: entries in 1 to 4, a gap in 5, the header in 6 and entries in 7 to 10.
  int rows = -2;
  for (const Block& b : blocks)
    rows += static_cast<int>(b.entries.size()) + 2;
  StartFill(app().Text(kTextRanking) + " " + d.name, rows, ShowClubs() ? kClubCol : kNameCol);

  int row = 0;
  for (const Block& b : blocks) {
    if (row > 0) row += 2;  // an empty row, then the block's header row
    sheet_.SetText(row, kNameCol, app().Text(kTextGroup) + " " + std::to_string(b.number));
    if (ShowClubs()) sheet_.SetText(row, kClubCol, app().Text(kTextClub));
    for (std::size_t k = 0; k < b.entries.size(); ++k) {
      Meldung* e = b.entries[k];
      // The row is advanced before writing, so the first entry lands directly under its block's
      // header.
      PutEntry(++row, pools ? e->place : static_cast<int>(k) + 1, e);
    }
  }
  RestoreColumnWidths();
}

void GridRang::FillElimination() {
  Diszi& d = *shownDiszi;
  const Rangliste ranking(*d.plan);
  if (ranking.count == 0) {
    NothingToShow();
    return;
  }
  StartFill(app().Text(kTextRanking) + " " + d.name, ranking.count,
            ShowClubs() ? kClubCol : kNameCol);
  sheet_.SetText(0, kNameCol, app().Text(kTextName));
  if (ShowClubs()) sheet_.SetText(0, kClubCol, app().Text(kTextClub));
  for (int p = 1; p <= ranking.count; ++p) {
    Meldung* e = ranking.EntryAt(p);
    // The row follows the ranking order, while the number shown is the entry's own place.
    PutEntry(p, e->place, e);
  }
  RestoreColumnWidths();
}

void GridRang::FillSwiss() {
  Diszi& d = *shownDiszi;
  const Plan& plan = *d.plan;
  const Rangliste ranking(plan, 0, Rangliste::kFull);  // writes the ranks to the places
  std::vector<Meldung*> ranked;
  // Has to come after the ranking was built, since that sets the places tested here. Entries
  // without a place are left out.
  for (int p = 1; p <= ranking.count; ++p)
    if (Meldung* e = ranking.EntryAt(p); e && e->place > 0) ranked.push_back(e);
  if (ranked.empty()) {
    NothingToShow();
    return;
  }

  // Byes and withdrawals are looked for beforehand, because their columns exist only if at least
  // one row may need them.
  bool anyBye = false;
  for (const auto& r : plan.rounds)
    if (const auto* byes = r->Byes(); byes && !byes->empty()) anyBye = true;
  bool anyWithdrawn = false;
  for (const Meldung* e : d.entries)
    if (e->withdrawalRound != kNoNumber) anyWithdrawn = true;

  // Columns left to right; -1 where the discipline has none.
  int col = ShowClubs() ? kClubCol : kNameCol;
  // The columns are numbered by counting up, so the order of these lines is the order on the
  // sheet. With clubs, ranking mode 2, a sport played in sets, byes and withdrawals, the score
  // gets 3, the next two criteria 4 and 5, match and game 6 and 7, points 8, byes 9 and remarks
  // 10. At the end col is the last column and so the sheet's width.
  const int scoreCol = ++col;
  const int bhnCol = d.rankingMode == 1 || d.rankingMode == 2 ? ++col : -1;
  const int fbhnCol = d.rankingMode == 2 ? ++col : -1;
  const bool sets = d.sport().maxSetsToWin() > 1;
  const int matchCol = sets ? ++col : -1;
  const int gameCol = sets ? ++col : -1;
  const int pointsCol = ++col;
  const int byeCol = anyBye ? ++col : -1;
  const int remarkCol = anyWithdrawn ? ++col : -1;

  StartFill(app().Text(kTextRanking) + " " + d.name, static_cast<int>(ranked.size()), col);
  const auto header = [&](int c, int id) {
    // An absent column is -1 and is skipped, so the calls below need no conditions of their own.
    if (c > 0) sheet_.SetText(0, c, app().Text(id));
  };
  header(kNameCol, kTextName);
  if (ShowClubs()) header(kClubCol, kTextClub);
  header(scoreCol, kTextScore);
  header(bhnCol, kTextBhn);
  header(fbhnCol, kTextFbhn);
  header(matchCol, kTextMatch);
  header(gameCol, kTextGame);
  header(pointsCol, kTextPoints);
  header(byeCol, kTextBye);
  header(remarkCol, kTextRemark);

  int row = 0;
  for (Meldung* e : ranked) {
    PutEntry(++row, e->place, e);
    const auto put = [&](int c, std::string text) {
      if (c < 0) return;
      sheet_.SetText(row, c, std::move(text));
      sheet_.At(row, c).align = Align::Center;
    };
    // The first argument is the number of the criterion. In the three pairs below, the higher
    // number is the count won and the one before it the difference, the order WonLost expects.
    put(scoreCol, std::to_string(ranking.criterion(0, e)));
    put(bhnCol, std::to_string(ranking.criterion(3, e)));
    put(fbhnCol, std::to_string(ranking.criterion(4, e)));
    put(matchCol, WonLost(ranking.criterion(6, e), ranking.criterion(5, e)));
    put(gameCol, WonLost(ranking.criterion(8, e), ranking.criterion(7, e)));
    put(pointsCol, WonLost(ranking.criterion(10, e), ranking.criterion(9, e)));
    if (byeCol > 0) {
      std::string rounds;
      // Collects the rounds in which the entry had a bye, counted from 1: indexes 1 and 4 give "2,
      // 5".
      for (std::size_t r = 0; r < plan.rounds.size(); ++r) {
        const auto* byes = plan.round(r)->Byes();
        if (!byes || std::find(byes->begin(), byes->end(), e) == byes->end()) continue;
        rounds += (rounds.empty() ? "" : ", ") + std::to_string(r + 1);
      }
      put(byeCol, rounds);
    }
    // A withdrawal round of 3 is shown as "-3"; entries still taking part keep an empty cell.
    if (remarkCol > 0 && e->withdrawalRound != kNoNumber)
      put(remarkCol, "-" + std::to_string(e->withdrawalRound));
  }
  RestoreColumnWidths();
}

}  // namespace zelta
