#pragma once

// The people side of the tournament: the card of one club (edited in place), the players of a
// club and the entries of a discipline (whose seeds are set in place before the start).

#include <string>

#include "views/grid_view.h"

namespace zelta {

class Meldung;
class Spieler;
class Verein;

// Control numbers of the cells these views edit.
inline constexpr int kControlClub = 12;
inline constexpr int kControlMeldungSpin = 23;

// The club card: ShowObject(club). Rows 1..7 of column 2 are edited with ControlClub.
class GridClub : public GridView {
 public:
  explicit GridClub(Document& doc);

  void FillGrid() override;
  // ControlClub: row 1 renames the club (refused when empty or taken), rows 2..7 set the
  // address fields. The cell shows the stored (trimmed) text afterwards.
  Check StoreCell(int row, int col, const std::string& text) override;
  // Delete club for the club shown, with its question; a club whose players have entries
  // cannot be deleted. Afterwards the card is empty.
  void DeleteItem() override;
  bool CanDeleteItem() const override;

 private:
  Verein* ShownClub() const;
};

// The players of a club: ShowObject(club); ShowObject(AlleVereine) or no object lists every
// player. Only the row headers (column 0, carrying the player) can become current.
class GridSpieler : public GridView {
 public:
  explicit GridSpieler(Document& doc);

  void FillGrid() override;
  // The Change player dialog belongs to the desktop program; the core has nothing to do.
  bool CanEditItem() const override;
  // Delete player with its question; a refusal is shown, then the list is filled again.
  void DeleteItem() override;
  bool CanDeleteItem() const override;

 private:
  Spieler* SelectedPlayer() const;
};

// The entries of a discipline: ShowDiszi(discipline, 0) (the index is not used). Before the
// start the last column holds the seed cells (ControlMeldungSpin), after it the places.
class GridMeldung : public GridView {
 public:
  explicit GridMeldung(Document& doc);

  void FillGrid() override;
  // The seed cell: the typed number through StoreSeed; an emptied cell means no seed (0).
  Check StoreCell(int row, int col, const std::string& text) override;
  // The Change entry dialog belongs to the desktop program.
  bool CanEditItem() const override;
  // Delete entry with its question; a refusal is shown, then the list is filled again.
  void DeleteItem() override;
  bool CanDeleteItem() const override;

 private:
  Meldung* SelectedEntry() const;
  bool ShownDisziExists() const;
};

}  // namespace zelta
