// Fuzz target: text typed into the cells of every table. A sample tournament of one system,
// partly played, then a sequence of operations: show a table (a node of the navigation tree,
// or one of the Options menu's editors), type a text or a value of the cell's choices into one
// of its editable cells, confirm an editor, play on. Each store is refused with a message or
// taken; the tournament stays sound after each, and stores and reads back at the end.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "model/turnier_app.h"
#include "play/spielreihenfolge.h"
#include "views/grid_match_order.h"
#include "views/grid_seed_table.h"
#include "views/navigation_tree.h"
#include "views/view_factory.h"

using namespace zelta;
using namespace zelta::fuzz;

namespace {

// The operations, chosen by the low two bits of an operation byte.
enum Op { kShow = 0, kTypeText = 1, kTypeValue = 2, kConfirmOrPlay = 3 };

// The cells an editor may open on: a control, not read-only, and allowed to become current.
std::vector<std::pair<int, int>> EditableCells(const GridView& view) {
  std::vector<std::pair<int, int>> cells;
  const Sheet& sheet = view.sheet();
  for (int r = 0; r <= sheet.rowCount(); ++r)
    for (int c = 0; c <= sheet.colCount(); ++c) {
      const Cell& cell = sheet.At(r, c);
      if (cell.control.kind != CellControl::Kind::None && !cell.readOnly &&
          view.MayBecomeCurrent(r, c))
        cells.emplace_back(r, c);
    }
  return cells;
}

// A value the cell's control offers, or a plausible text for a free cell (a number, a set).
std::string ValueFor(const Cell& cell, std::uint8_t a, std::uint8_t b) {
  const CellControl& control = cell.control;
  switch (control.kind) {
    case CellControl::Kind::DropDown:
      if (!control.choices.empty()) return control.choices[a % control.choices.size()];
      return {};
    case CellControl::Kind::Spin: {
      const long long span = static_cast<long long>(control.maximum) - control.minimum + 1;
      if (span <= 0) return std::to_string(control.minimum);
      return std::to_string(control.minimum + static_cast<long long>(a << 8 | b) % span);
    }
    default:
      if (a % 4 == 0) return std::to_string(b);
      if (a % 4 == 1) return {};
      return std::to_string(a % 32) + ":" + std::to_string(b % 32);
  }
}

class Session {
 public:
  explicit Session(Harness& h) : h_(h), tree_(h.doc) { tree_.BuildTree(); }

  void Show(std::uint8_t which, std::uint8_t size) {
    std::vector<const TreeNode*> nodes;
    std::function<void(const TreeNode&)> collect = [&](const TreeNode& node) {
      nodes.push_back(&node);
      for (const auto& child : node.children)
        collect(*child);
    };
    collect(*tree_.rootItem());
    const std::size_t pick = which % (nodes.size() + 2);
    order_.reset();
    seedTable_ = nullptr;
    matchOrder_ = nullptr;
    key_.reset();
    if (pick == nodes.size()) {
      auto view = MakeView(h_.doc, state_, ViewKind::SeedTable);
      seedTable_ = dynamic_cast<GridSetzFreilos*>(view.get());
      Require(seedTable_ != nullptr, "the seed table is no GridSetzFreilos");
      seedTable_->ShowEntries(GridSetzFreilos::kMinEntries + size % 61);
      view_ = std::move(view);
    } else if (pick == nodes.size() + 1) {
      order_ = std::make_unique<Spielreihenfolge>(h_.app.profile, 2 + size % 16);
      order_->LoadFromIni();
      auto view = std::make_unique<GridSpielreihenfolge>(h_.doc, *order_);
      view->FillGrid();
      matchOrder_ = view.get();
      view_ = std::move(view);
    } else {
      const TreeViewChoice choice = tree_.ViewOf(nodes[pick]);
      view_ = MakeView(h_.doc, state_, choice.kind, choice.target);
      key_ = NavigationTree::KeyOf(*nodes[pick]);
    }
  }

  void Type(std::uint16_t which, const std::function<std::string(const Cell&)>& text) {
    if (!view_) Show(0, 0);
    const auto cells = EditableCells(*view_);
    if (cells.empty()) return;
    const auto [row, col] = cells[which % cells.size()];
    view_->SetCurrentCell(row, col);
    const std::string typed = text(view_->sheet().At(row, col));
    const Check refused = view_->StoreCell(row, col, typed);
    if (refused) {
      // A refusal names its message; the text of every message exists.
      RefusalText(h_.app, *refused);
    } else {
      AfterChange();
    }
    const std::string unsound = Unsound(h_.doc);
    Require(unsound.empty(), "typing \"" + typed + "\" into cell (" + std::to_string(row) + ", " +
                                 std::to_string(col) + ") of \"" + view_->title() +
                                 "\" left the tournament unsound: " + unsound);
  }

  void ConfirmOrPlay() {
    if (seedTable_) {
      seedTable_->Accept();
    } else if (matchOrder_) {
      matchOrder_->Accept();
    } else {
      PlaySteps(h_, 1);
      AfterChange();
    }
    const std::string unsound = Unsound(h_.doc);
    Require(unsound.empty(), "playing on left the tournament unsound: " + unsound);
  }

 private:
  // As the desktop program does after every change: the tree follows the tournament and the
  // table shown is filled again, or the tree's top is shown when its node went away.
  void AfterChange() {
    tree_.Sync();
    if (!view_) return;
    if (key_ && !tree_.FindByKey(*key_)) {
      Show(0, 0);
      return;
    }
    view_->Refill();
  }

  Harness& h_;
  NavigationTree tree_;
  GridState state_;
  std::unique_ptr<GridView> view_;
  std::optional<NavigationTree::NodeKey> key_;
  std::unique_ptr<Spielreihenfolge> order_;
  GridSetzFreilos* seedTable_ = nullptr;
  GridSpielreihenfolge* matchOrder_ = nullptr;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Bytes in(data, size);
  const int variant = in.Byte() % kFixtureCount;
  Harness h(in.Byte() % 8);
  h.prompter.pattern = 0x01010101u * in.Byte();
  BuildFixture(h, variant);
  PlaySteps(h, in.Byte() % 48);
  Require(Unsound(h.doc).empty(), "the sample tournament is unsound");

  Session session(h);
  for (int ops = 0; !in.empty() && ops < 256; ++ops) {
    const std::uint8_t op = in.Byte();
    switch (op & 3) {
      case kShow: {
        const std::uint8_t which = in.Byte();
        session.Show(which, in.Byte());
        break;
      }
      case kTypeText: {
        const std::uint16_t cell = in.Word();
        const std::string text = ValidUtf8(in.Text());
        session.Type(cell, [&](const Cell&) { return text; });
        break;
      }
      case kTypeValue: {
        const std::uint16_t cell = in.Word();
        const std::uint8_t a = in.Byte(), b = in.Byte();
        session.Type(cell, [&](const Cell& c) { return ValueFor(c, a, b); });
        break;
      }
      case kConfirmOrPlay:
        session.ConfirmOrPlay();
        break;
    }
  }
  const std::string fault = RoundTripFault(h.doc);
  Require(fault.empty(), "the tournament typed into does not store back: " + fault);
  return 0;
}
