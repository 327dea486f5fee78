// Fuzz target: the tournament file reader. Any bytes either load a sound tournament that
// stores and reads back to the same bytes and whose every table can be shown, or are refused
// with an empty tournament and the sport as it was.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>

#include "file/tournament_file.h"
#include "fuzz_support.h"
#include "views/navigation_tree.h"
#include "views/view_factory.h"

using namespace zelta;
using namespace zelta::fuzz;

namespace {

// Every node of the tree shows its table, and the table exports; so does the court status.
void ShowEveryTable(Document& doc) {
  NavigationTree tree(doc);
  tree.BuildTree();
  GridState state;
  std::function<void(const TreeNode&)> visit = [&](const TreeNode& node) {
    const TreeViewChoice choice = tree.ViewOf(&node);
    auto view = MakeView(doc, state, choice.kind, choice.target);
    view->ExportText();
    for (const auto& child : node.children)
      visit(*child);
  };
  visit(*tree.rootItem());
  MakeView(doc, state, ViewKind::Courts)->ExportText();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Harness h;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  if (FileError e = ReadTournament(h.doc, bytes, "fuzz.zlt")) {
    Require(IsEmpty(h.doc), "a refused file left records behind: " + *e);
    Require(h.app.sportIndex() == 0, "a refused file changed the sport: " + *e);
    return 0;
  }
  // A file may list the clubs in any order and hold a name twice; the reader takes them so.
  const InvariantScope scope{.nameOrder = false, .uniqueNames = false};
  const std::string unsound = Unsound(h.doc, scope);
  Require(unsound.empty(), "a loaded file is unsound: " + unsound);
  ShowEveryTable(h.doc);
  const std::string fault = RoundTripFault(h.doc, scope);
  Require(fault.empty(), "a loaded file does not store back: " + fault);
  return 0;
}
