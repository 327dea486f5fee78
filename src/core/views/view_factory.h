#pragma once

// Which table a tree node or a zelta-cli view asks for, and the view that shows it.

#include <memory>
#include <optional>
#include <string_view>

#include "views/grid_view.h"

namespace zelta {

class Diszi;
class Document;

enum class ViewKind {
  Empty,               // a plain empty table (the tree's nodes without a table of their own)
  Options,             // GridMain
  DisciplineSettings,  // GridDiszi of a discipline
  Club,                // GridClub of a club
  Players,             // GridSpieler of a club, or of all clubs
  Entries,             // GridMeldung of a discipline
  Matches,             // GridSpiel of a discipline, or of all disciplines
  Tree,                // the elimination tree of a discipline by its mode; index: complete
                       // elimination's round (0 all rounds)
  Group,               // GridGruppe, index = group from 0
  Pool,                // GridPool, index = pool from 0
  Round,               // GridSchweiz, index = round from 0
  Ranking,             // GridRang of a discipline
  FeesDisciplines,     // GridDisziFee
  FeesPlayers,         // GridSpielerFee
  Courts,              // the court status table
  SeedTable,           // the seed and bye table, index = number of entries
};

// What a view shows besides its kind.
struct ViewTarget {
  Diszi* discipline = nullptr;
  int index = 0;
  RecordRef object;
};

// A new view of the kind sharing `state`, pointed at its target and filled.
std::unique_ptr<GridView> MakeView(Document& doc, GridState& state, ViewKind kind,
                                   const ViewTarget& target = {});

// The zelta-cli names of the kinds ("options", "tree", "fees-players", ...).
std::optional<ViewKind> ViewKindByName(std::string_view name);
std::string_view ViewKindName(ViewKind kind);
// Whether the kind needs a discipline to show anything.
bool ViewNeedsDiscipline(ViewKind kind);

}  // namespace zelta
