/*
 * Turns a view kind and its target into a view that is ready to show. MakeView has NewView pick
 * the class, gives the new view the caller's state and then points it at a record or at a
 * discipline with an index. The discipline matters in the first step too, since its mode decides
 * which class shows an elimination tree. A separate table translates kinds to names and back.
 */
#include "views/view_factory.h"

#include <array>
#include <utility>

#include "model/document.h"
#include "model/records.h"
#include "views/courts.h"
#include "views/grid_diszi.h"
#include "views/grid_fee.h"
#include "views/grid_gruppe.h"
#include "views/grid_ko.h"
#include "views/grid_lists.h"
#include "views/grid_main.h"
#include "views/grid_pool.h"
#include "views/grid_rang.h"
#include "views/grid_schweiz.h"
#include "views/grid_seed_table.h"
#include "views/grid_spiel.h"

namespace zelta {

namespace {

// A table built by a function of the tournament rather than by a view class of its own.
class SheetView : public GridView {
 public:
  SheetView(Document& doc, Sheet (*build)(const Document&)) : GridView(doc), build_(build) {}
  void FillGrid() override {
    // Builds the whole sheet anew on each fill, replacing any cell changes made since the last
    // one.
    sheet_ = build_(doc_);
    EnableHideToggles(true);
  }

 private:
  Sheet (*build_)(const Document&);
};

// Both name lookups search this table, so a kind without a row here has no name and cannot be
// found by one.
constexpr std::array<std::pair<ViewKind, std::string_view>, 16> kNames = {{
    {ViewKind::Empty, "empty"},
    {ViewKind::Options, "options"},
    {ViewKind::DisciplineSettings, "discipline"},
    {ViewKind::Club, "club"},
    {ViewKind::Players, "players"},
    {ViewKind::Entries, "entries"},
    {ViewKind::Matches, "matches"},
    {ViewKind::Tree, "tree"},
    {ViewKind::Group, "group"},
    {ViewKind::Pool, "pool"},
    {ViewKind::Round, "round"},
    {ViewKind::Ranking, "ranking"},
    {ViewKind::FeesDisciplines, "fees-disciplines"},
    {ViewKind::FeesPlayers, "fees-players"},
    {ViewKind::Courts, "courts"},
    {ViewKind::SeedTable, "seed-table"},
}};

std::unique_ptr<GridView> NewTreeView(Document& doc, const Diszi* d) {
  // Without a discipline the mode counts as 0, which like any value but 1 and 2 gives
  // GridEinfachKo.
  switch (d ? d->koMode : 0) {
    case 1:
      return std::make_unique<GridDoppelKo>(doc);
    case 2:
      return std::make_unique<GridAlleKo>(doc);
    default:
      return std::make_unique<GridEinfachKo>(doc);
  }
}

std::unique_ptr<GridView> NewView(Document& doc, ViewKind kind, const Diszi* d) {
  switch (kind) {
    case ViewKind::Empty:
      return std::make_unique<GridView>(doc);
    case ViewKind::Options:
      return std::make_unique<GridMain>(doc);
    case ViewKind::DisciplineSettings:
      return std::make_unique<GridDiszi>(doc);
    case ViewKind::Club:
      return std::make_unique<GridClub>(doc);
    case ViewKind::Players:
      return std::make_unique<GridSpieler>(doc);
    case ViewKind::Entries:
      return std::make_unique<GridMeldung>(doc);
    case ViewKind::Matches:
      return std::make_unique<GridSpiel>(doc);
    case ViewKind::Tree:
      return NewTreeView(doc, d);
    case ViewKind::Group:
      return std::make_unique<GridGruppe>(doc);
    case ViewKind::Pool:
      return std::make_unique<GridPool>(doc);
    case ViewKind::Round:
      return std::make_unique<GridSchweiz>(doc);
    case ViewKind::Ranking:
      return std::make_unique<GridRang>(doc);
    case ViewKind::FeesDisciplines:
      return std::make_unique<GridDisziFee>(doc);
    case ViewKind::FeesPlayers:
      return std::make_unique<GridSpielerFee>(doc);
    case ViewKind::Courts:
      return std::make_unique<SheetView>(doc, &CourtStatusSheet);
    case ViewKind::SeedTable:
      return std::make_unique<GridSetzFreilos>(doc);
  }
  // Reached just for a value outside the enumeration; MakeView uses the result unchecked, so it
  // must not be null.
  return std::make_unique<GridView>(doc);
}

}  // namespace

std::unique_ptr<GridView> MakeView(Document& doc, GridState& state, ViewKind kind,
                                   const ViewTarget& target) {
  std::unique_ptr<GridView> view = NewView(doc, kind, target.discipline);
  view->ShareState(state);
  // A record takes precedence: when one is set, the index is not used and the discipline has
  // served only to choose the class.
  if (target.object) {
    view->ShowObject(target.object);
  } else {
    view->ShowDiszi(target.discipline, target.index);
  }
  return view;
}

std::optional<ViewKind> ViewKindByName(std::string_view name) {
  // The match is exact and case-sensitive: "tree" finds ViewKind::Tree, "Tree" finds nothing.
  for (const auto& [kind, n] : kNames)
    if (n == name) return kind;
  return std::nullopt;
}

std::string_view ViewKindName(ViewKind kind) {
  for (const auto& [k, n] : kNames)
    if (k == kind) return n;
  return {};
}

bool ViewNeedsDiscipline(ViewKind kind) {
  switch (kind) {
    case ViewKind::DisciplineSettings:
    case ViewKind::Entries:
    case ViewKind::Tree:
    case ViewKind::Group:
    case ViewKind::Pool:
    case ViewKind::Round:
    case ViewKind::Ranking:
      return true;
    // Matches and SeedTable land here: the first can list all disciplines, the second takes a
    // number of entries as its index.
    default:
      return false;
  }
}

}  // namespace zelta
