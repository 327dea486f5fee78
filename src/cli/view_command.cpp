#include "view_command.h"

#include <memory>
#include <string_view>

#include "app/text_ids.h"
#include "exit_codes.h"
#include "file/tournament_file.h"
#include "model/document.h"
#include "model/records.h"
#include "output/export.h"
#include "session.h"
#include "sheet_json.h"
#include "usage_error.h"
#include "views/grid_seed_table.h"
#include "views/grid_view.h"
#include "views/view_factory.h"

namespace zelta::cli {

namespace {

// A name that names nothing is refused like the program refuses it: exit 1.
struct Unknown {
  int nounId;
  std::string name;
};

template <class T>
T* Resolve(const IndexList<T>& list, const std::string& name, int nounId) {
  T* found = list.FindByName(name);
  if (!found) throw Unknown{nounId, name};
  return found;
}

}  // namespace

int View(const Options& o, std::ostream& out, std::ostream& err) {
  if (o.arguments.size() != 1) throw UsageError{"view takes exactly one tournament file"};
  if (!o.view) throw UsageError{"view needs --view KIND"};
  const std::optional<ViewKind> kind = ViewKindByName(*o.view);
  if (!kind || *kind == ViewKind::Empty) throw UsageError{"unknown view kind \"" + *o.view + "\""};
  if (ViewNeedsDiscipline(*kind) && !o.discipline)
    throw UsageError{"the view " + *o.view + " needs --discipline NAME"};
  if (*kind == ViewKind::Club && !o.club) throw UsageError{"the view club needs --club NAME"};
  if (*kind == ViewKind::SeedTable && !o.index)
    throw UsageError{"the view seed-table needs --index N (the number of entries)"};

  Session session(o, out);
  Document doc(session.app);
  const std::string& path = o.arguments[0];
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
    view = MakeView(doc, gridState, *kind, target);
  } catch (const Unknown& u) {
    err << session.app.Format(kMsgUnknown, {session.app.Text(u.nounId), u.name}) << '\n';
    return kExitRefused;
  }

  if (*kind == ViewKind::SeedTable) {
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
  return kExitOk;
}

}  // namespace zelta::cli
