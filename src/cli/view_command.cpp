#include "view_command.h"

#include <functional>
#include <memory>
#include <string_view>

#include "document.h"
#include "exit_codes.h"
#include "export.h"
#include "file/tournament_file.h"
#include "records.h"
#include "session.h"
#include "sheet_json.h"
#include "usage_error.h"
#include "views/grid_view.h"

namespace zelta::cli {

namespace {

constexpr int kTextUnknown = 60390;  // Unknown %1: %2

// A sheet built by a function rather than a view class (the court status table, the seed table).
class SheetView : public GridView {
 public:
  SheetView(Document& doc, Sheet sheet) : GridView(doc) { sheet_ = std::move(sheet); }
};

// What a view kind needs besides the file.
struct ViewRequest {
  Document& doc;
  const Options& options;
  Diszi* discipline = nullptr;  // --discipline, resolved
  Verein* club = nullptr;       // --club, resolved
  int index = 0;                // --index
};

struct ViewKind {
  std::string_view name;
  bool needsDiscipline;
  std::function<std::unique_ptr<GridView>(ViewRequest&)> make;
};

const std::vector<ViewKind>& ViewKinds();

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
  const ViewKind* kind = nullptr;
  for (const ViewKind& k : ViewKinds())
    if (k.name == *o.view) kind = &k;
  if (!kind) throw UsageError{"unknown view kind \"" + *o.view + "\""};
  if (kind->needsDiscipline && !o.discipline)
    throw UsageError{"the view " + *o.view + " needs --discipline NAME"};

  Session session(o, out);
  Document doc(session.app);
  const std::string& path = o.arguments[0];
  if (FileError e = LoadDocument(doc, path)) {
    err << FileErrorText(session.app, path, *e) << '\n';
    return kExitUsage;
  }

  ViewRequest request{doc, o};
  request.index = o.index.value_or(0);
  std::unique_ptr<GridView> view;
  try {
    if (o.discipline) request.discipline = Resolve(doc.DisziListe, *o.discipline, 40460);
    if (o.club) request.club = Resolve(doc.VereinListe, *o.club, 40500);
    view = kind->make(request);
  } catch (const Unknown& u) {
    err << session.app.Format(kTextUnknown, {session.app.Text(u.nounId), u.name}) << '\n';
    return kExitRefused;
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

namespace {

const std::vector<ViewKind>& ViewKinds() {
  static const std::vector<ViewKind> kinds = {};
  return kinds;
}

}  // namespace

}  // namespace zelta::cli
