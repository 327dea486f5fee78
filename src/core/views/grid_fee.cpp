/*
 * Works out what each club owes in two passes. FillFees first collects the paid items per club, by
 * discipline or by player, because the sheet must be sized before it is filled; the second pass
 * writes the rows and adds up the sums. clubRows runs parallel to VereinListe, so the same index
 * gives a club's name and its items. A club without paid items still gets its row, with 0.00.
 */
#include "views/grid_fee.h"

#include <cstdio>
#include <string>
#include <vector>

#include "app/text_ids.h"
#include "model/document.h"
#include "model/turnier_app.h"

namespace zelta {

namespace {

std::string Money(float amount) {
  // The longest finite float needs 44 bytes in this format, so the buffer cannot overflow.
  // Rounding affects only the text; the sums add the unrounded amounts.
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(amount));
  return buf;
}

// One item row under a club: a discipline or a player.
struct FeeRow {
  std::string name;
  float amount;
  std::string disciplines;  // by player only
};

}  // namespace

float FeeShare(const Diszi& discipline) {
  // Guards the division. A fee of 15 for a pair gives 7.50 per player.
  if (discipline.playersPerEntry <= 0) return 0.0f;
  return discipline.entryFee / static_cast<float>(discipline.playersPerEntry);
}

GridFee::GridFee(Document& doc, GridClass cls)
    : GridView(doc, cls, true, PrintOrientation::Portrait) {}

GridDisziFee::GridDisziFee(Document& doc) : GridFee(doc, GridClass::GridDisziFee) {}

GridSpielerFee::GridSpielerFee(Document& doc) : GridFee(doc, GridClass::GridSpielerFee) {}

void GridFee::FillFees(bool byPlayer) {
  // Sums are single precision and added in the order the rows are built, so the lists agree
  // with what clubs compute by hand from the printed rows.
  std::vector<std::vector<FeeRow>> clubRows;
  for (const Verein* club : doc_.VereinListe) {
    std::vector<FeeRow>& rows = clubRows.emplace_back();
    if (!byPlayer) {
      for (const Diszi* d : doc_.DisziListe) {
        const float share = FeeShare(*d);
        // Written as a negated comparison so that a NaN share is skipped along with zero and
        // negative ones.
        if (!(share > 0.0f)) continue;
        float amount = 0.0f;
        // Counts players, not entries: a pair from one club adds two shares to it, a mixed pair
        // one share to each player's club.
        for (const Meldung* e : d->entries)
          for (const Spieler* p : e->players())
            if (p->club == club) amount += share;
        if (amount > 0.0f) rows.push_back({d->name, amount, {}});
      }
    } else {
      for (const Spieler* p : doc_.SpielerListe) {
        if (p->club != club) continue;
        float amount = 0.0f;
        std::string disciplines;
        for (const Meldung* e : p->entries) {
          if (!e->discipline) continue;
          const float share = FeeShare(*e->discipline);
          if (!(share > 0.0f)) continue;
          amount += share;
          if (!disciplines.empty()) disciplines += ", ";
          disciplines += e->discipline->name;
        }
        if (amount > 0.0f) rows.push_back({p->name, amount, std::move(disciplines)});
      }
    }
  }

  // One blank row under the header, a row per club plus its items, and a blank row between clubs.
  // Clubs with 2 and 3 items need 1 + 3 + 4 + 1 = 9 rows.
  int rowCount = 1;
  for (const auto& rows : clubRows)
    rowCount += 1 + static_cast<int>(rows.size());
  rowCount += clubRows.empty() ? 0 : static_cast<int>(clubRows.size()) - 1;
  const int lastCol = byPlayer ? 3 : 2;

  StartFill(app().Text(kTextEntryFees), rowCount, lastCol);
  sheet_.SetAllEnabled(false);
  sheet_.SetText(0, 1, app().Text(kTextSum));
  if (byPlayer) sheet_.SetText(0, 3, app().Text(kTextDisciplines));
  sheet_.Cover({1, 1, 1, lastCol});

  float total = 0.0f;
  int row = 1;
  for (std::size_t i = 0; i < clubRows.size(); ++i) {
    // Braced initializers are evaluated from left to right, so both row values are the incremented
    // one.
    if (i > 0) sheet_.Cover({++row, 1, row, lastCol});
    const int clubRow = ++row;
    for (int c = 0; c <= lastCol; ++c)
      sheet_.At(clubRow, c).background = kFeeClubRowBackground;
    sheet_.SetText(clubRow, 1, doc_.VereinListe[i]->name);

    float sum = 0.0f;
    int number = 0;
    for (const FeeRow& r : clubRows[i]) {
      ++row;
      Cell& numberCell = sheet_.At(row, 0);
      numberCell.text = std::to_string(++number);
      numberCell.align = Align::Right;
      sheet_.SetText(row, 1, r.name);
      Cell& amount = sheet_.At(row, 2);
      amount.text = Money(r.amount);
      amount.align = Align::Right;
      if (byPlayer) sheet_.SetText(row, 3, r.disciplines);
      sum += r.amount;
    }
    Cell& sumCell = sheet_.At(clubRow, 2);
    sumCell.text = Money(sum);
    sumCell.align = Align::Right;
    total += sum;
  }
  Cell& totalCell = sheet_.At(0, 2);
  totalCell.text = Money(total);
  totalCell.align = Align::Right;

  RestoreColumnWidths();
  DisableRow0Toggle();
}

}  // namespace zelta
