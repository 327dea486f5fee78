/*
 * Checks the options against the kind of view, loads the tournament, turns names into records and
 * prints the finished table. View runs these steps in order: a command line that does not fit is
 * thrown as UsageError before the file is opened, and an unknown name or a view the plan lacks
 * ends with kExitRefused. Resolve looks the names up, and MissingPlanView asks a freshly built
 * navigation tree whether the view exists. The table goes to out only after these checks have
 * passed.
 */
#include "view_command.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "app/text_ids.h"
#include "exit_codes.h"
#include "file/tournament_file.h"
#include "model/diszi_settings.h"
#include "model/document.h"
#include "model/plan.h"
#include "model/records.h"
#include "output/export.h"
#include "session.h"
#include "sheet_json.h"
#include "usage_error.h"
#include "views/grid_seed_table.h"
#include "views/grid_view.h"
#include "views/navigation_tree.h"
#include "views/view_factory.h"

namespace zelta::cli {

namespace {

// A name that names nothing is refused like the program refuses it: exit 1.
struct Unknown {
  // Text id of the kind of record, such as kTextClub; its text goes into the message together with
  // the name.
  int nounId;
  std::string name;
};

// Throws instead of returning null, so View can use the result untested. Calls belong inside
// View's try block, which turns Unknown into a message.
template <class T>
T* Resolve(const IndexList<T>& list, const std::string& name, int nounId) {
  T* found = list.FindByName(name);
  if (!found) throw Unknown{nounId, name};
  return found;
}

// The views that belong to a discipline's plan: they exist where the program's tree has their
// node under Matches.
bool IsPlanView(ViewKind kind) {
  return kind == ViewKind::Tree || kind == ViewKind::Group || kind == ViewKind::Pool ||
         kind == ViewKind::Round || kind == ViewKind::Ranking;
}

// Differs from IsPlanView in two kinds: Ranking is left out and so is looked up with index 0, and
// SeedTable is added, whose index is a number of entries.
bool TakesIndex(ViewKind kind) {
  return kind == ViewKind::Tree || kind == ViewKind::Group || kind == ViewKind::Pool ||
         kind == ViewKind::Round || kind == ViewKind::SeedTable;
}

bool TakesDiscipline(ViewKind kind) {
  return ViewNeedsDiscipline(kind) || kind == ViewKind::Matches;
}

// Club cannot do without a club; for Players it is optional and target.object keeps its default
// without one.
bool TakesClub(ViewKind kind) {
  return kind == ViewKind::Club || kind == ViewKind::Players;
}

// Why the plan view of the discipline does not exist; none when it does. The indices the
// discipline has for the kind are those of the tree's nodes.
std::optional<std::string> MissingPlanView(Document& doc, ViewKind kind, Diszi& d, int index) {
  TurnierApp& app = doc.app;
  if (d.status == kBoarding || !d.plan) return app.Format(kMsgNotStarted, {d.name});
  NavigationTree tree(doc);
  tree.BuildTree();
  const TreeNode* node = tree.FindChild(tree.matchesItem, TreeActionKind::Spiel, &d);
  // Stays empty when the discipline has no node, which gets the same answer as a plan without a
  // view of this kind.
  std::vector<int> indices;
  if (node)
    for (const auto& child : node->children) {
      const TreeViewChoice choice = tree.ViewOf(child.get());
      if (choice.kind == kind && choice.target.discipline == &d)
        indices.push_back(choice.target.index);
    }
  const std::string kindName(ViewKindName(kind));
  if (indices.empty())
    return app.Format(kMsgNoSuchView,
                      {d.name, kindName, DisziFieldText(app, d, DisziField::System)});
  if (std::find(indices.begin(), indices.end(), index) != indices.end()) return std::nullopt;
  // The list is not empty here, so both iterators can be dereferenced. Indices 0, 1 and 2 give
  // "0..2", a single 1 gives "1"; gaps between the ends do not show.
  const auto [low, high] = std::minmax_element(indices.begin(), indices.end());
  const std::string range =
      *low == *high ? std::to_string(*low) : std::to_string(*low) + ".." + std::to_string(*high);
  return app.Format(kMsgNoSuchIndex, {d.name, kindName, std::to_string(index), range});
}

}  // namespace

int View(const Options& o, std::ostream& out, std::ostream& err) {
  if (o.arguments.size() != 1) throw UsageError{"view takes exactly one tournament file"};
  if (!o.view) throw UsageError{"view needs --view KIND"};
  const std::optional<ViewKind> kind = ViewKindByName(*o.view);
  // Empty has a ViewKind of its own but nothing to print, so it is refused like an unknown name.
  // From here on *kind can be read.
  if (!kind || *kind == ViewKind::Empty) throw UsageError{"unknown view kind \"" + *o.view + "\""};
  if (ViewNeedsDiscipline(*kind) && !o.discipline)
    throw UsageError{"the view " + *o.view + " needs --discipline NAME"};
  if (*kind == ViewKind::Club && !o.club) throw UsageError{"the view club needs --club NAME"};
  if (*kind == ViewKind::SeedTable && !o.index)
    throw UsageError{"the view seed-table needs --index N (the number of entries)"};
  if (o.index && !TakesIndex(*kind)) throw UsageError{"the view " + *o.view + " takes no --index"};
  if (o.discipline && !TakesDiscipline(*kind))
    throw UsageError{"the view " + *o.view + " takes no --discipline"};
  if (o.club && !TakesClub(*kind)) throw UsageError{"the view " + *o.view + " takes no --club"};

  // Standard output carries the table alone; the program's messages go to stderr.
  Session session(o, err, err);
  // Built on session.app, so the session has to be declared first and outlive the document.
  Document doc(session.app);
  const std::string& path = o.arguments[0];
  // A file that cannot be loaded ends with the usage exit code, not with the one for refusals.
  if (FileError e = LoadDocument(doc, path)) {
    err << FileErrorText(session.app, path, *e) << '\n';
    return kExitUsage;
  }

  ViewTarget target;
  target.index = o.index.value_or(0);
  GridState gridState;
  std::unique_ptr<GridView> view;
  try {
    if (o.discipline) target.discipline = Resolve(doc.DisziListe, *o.discipline, kTextDiscipline);
    if (o.club) target.object = Resolve(doc.VereinListe, *o.club, kTextClub);
  } catch (const Unknown& u) {
    err << session.app.Format(kMsgUnknown, {session.app.Text(u.nounId), u.name}) << '\n';
    return kExitRefused;
  }
  // The discipline is dereferenced here, so each kind in IsPlanView must also be one for which
  // ViewNeedsDiscipline demanded --discipline above.
  if (IsPlanView(*kind)) {
    if (auto missing = MissingPlanView(doc, *kind, *target.discipline, target.index)) {
      err << *missing << '\n';
      return kExitRefused;
    }
  }
  view = MakeView(doc, gridState, *kind, target);

  if (*kind == ViewKind::SeedTable) {
    // The cast holds only while MakeView builds a GridSetzFreilos for SeedTable. The entries must
    // be set before the export below reads the view.
    if (Check refused = static_cast<GridSetzFreilos&>(*view).ShowEntries(target.index)) {
      err << RefusalText(session.app, *refused) << '\n';
      return kExitRefused;
    }
  }

  const std::string format = o.format.value_or("text");
  if (format == "json") {
    out << WriteJson(SheetToJson(view->sheet(), doc));
  } else if (format == "html") {
    out << view->ExportHtml(ReadExportSettings(session.app)).html;
  } else {
    out << view->ExportText();
  }
  // Reached only after a table was written; the early returns above skip it.
  session.ReportUnusedAnswers();
  return kExitOk;
}

}  // namespace zelta::cli
