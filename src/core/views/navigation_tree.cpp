/*
 * Builds the tree of nodes that leads to the program's tables, and runs the new, delete and start
 * commands on the selected node. Parents own their children, while selected_ and section pointers
 * such as matchesItem are plain pointers into the tree, so single nodes go through DeleteNode,
 * which moves the selection first. BuildTree creates the sections before the discipline nodes that
 * hang under them. A node's TreeAction holds its kind and record, from which lookups, views and
 * commands work. RunCommand asks CanCommand first, and the handlers rely on its checks.
 */
#include "views/navigation_tree.h"

#include <algorithm>
#include <utility>

#include "app/command_table.h"
#include "app/text_ids.h"
#include "model/document.h"
#include "model/plan.h"
#include "model/record_commands.h"
#include "model/records.h"
#include "model/turnier_app.h"
#include "sport/sport.h"

namespace zelta {

namespace {

// Upper limit for one search: the walk adds nothing more once the result holds this many nodes.
constexpr std::size_t kMaxFound = 100;

TreeAction DisziAction(TreeActionKind kind, Diszi* d, int index = 0) {
  TreeAction a;
  a.kind = kind;
  a.discipline = d;
  a.planIndex = index;
  return a;
}

TreeAction ClubAction(TreeActionKind kind, Verein* club) {
  TreeAction a;
  a.kind = kind;
  a.club = club;
  return a;
}

TreeAction PlainAction(TreeActionKind kind) {
  TreeAction a;
  a.kind = kind;
  return a;
}

// Children first, then the node; stops once `out` is full.
void CollectPostOrder(TreeNode* node, const std::function<bool(const TreeAction&)>& match,
                      std::vector<TreeNode*>& out) {
  for (const auto& child : node->children) {
    if (out.size() >= kMaxFound) return;
    CollectPostOrder(child.get(), match, out);
  }
  // Testing the node after its children puts a parent behind its descendants in the result.
  // RemoveNodes depends on this order, because deleting a parent frees everything below it.
  if (out.size() < kMaxFound && match(node->action)) out.push_back(node);
}

void ForEachNode(TreeNode* node, const std::function<void(TreeNode&)>& f) {
  if (!node) return;
  f(*node);
  for (const auto& child : node->children)
    ForEachNode(child.get(), f);
}

// Walks up the parent pointers from node, so a node contains itself and a null node is contained
// in nothing.
bool Contains(const TreeNode* outer, const TreeNode* node) {
  for (; node; node = node->parent)
    if (node == outer) return true;
  return false;
}

}  // namespace

// The kind must be one that works on a discipline and the pointer must be set. Callers can
// therefore dereference discipline after a true result.
bool TreeAction::RefersToDiscipline() const {
  switch (kind) {
    case TreeActionKind::Spiel:
    case TreeActionKind::Gruppe:
    case TreeActionKind::Ko:
    case TreeActionKind::Pool:
    case TreeActionKind::Schweiz:
    case TreeActionKind::Rank:
    case TreeActionKind::Diszi:
    case TreeActionKind::Meldung:
      return discipline != nullptr;
    default:
      return false;
  }
}

// The top node counts as index 0. The result is -1 only if the parent does not hold this node.
int TreeNode::IndexInParent() const {
  if (!parent) return 0;
  const auto& siblings = parent->children;
  for (std::size_t i = 0; i < siblings.size(); ++i)
    if (siblings[i].get() == this) return static_cast<int>(i);
  return -1;
}

NavigationTree::NavigationTree(Document& doc) : doc_(doc) {}

NavigationTree::~NavigationTree() = default;

TreeNode* NavigationTree::InsertNode(std::string text, int picture, int selectedPicture,
                                     TreeNode* parent, TreeAction action, int position) {
  auto node = std::make_unique<TreeNode>();
  node->text = std::move(text);
  node->picture = picture;
  node->selectedPicture = selectedPicture;
  node->action = action;
  // The raw pointer is taken before the move, since node is empty once the tree owns it.
  TreeNode* raw = node.get();
  if (!parent) {
    // A second top-level node replaces nothing: the tree has one top.
    if (root_) return nullptr;
    root_ = std::move(node);
    return raw;
  }
  raw->parent = parent;
  auto& children = parent->children;
  // A position outside 0..size appends. A position equal to the size passes this test and inserts
  // at the end, which has the same effect.
  if (position < 0 || position > static_cast<int>(children.size())) {
    children.push_back(std::move(node));
  } else {
    children.insert(children.begin() + position, std::move(node));
  }
  return raw;
}

// Pictures come in pairs, the selected one directly after the normal one: picture 4 is shown as 5
// while selected. A textId of 0 leaves the text empty for the caller to fill.
TreeNode* NavigationTree::InsertFixed(TreeRole role, int textId, int picture, TreeNode* parent,
                                      TreeAction action) {
  TreeNode* node = InsertNode(textId ? doc_.app.Text(textId) : std::string(), picture, picture + 1,
                              parent, action);
  node->role = role;
  return node;
}

void NavigationTree::DeleteNode(TreeNode* node) {
  if (!node) return;
  // The selection may sit anywhere inside the branch being removed, so it moves before the nodes
  // are freed. It goes to the next sibling, else the previous one, else the parent; removing the
  // top leaves no selection.
  if (Contains(node, selected_)) {
    TreeNode* next = nullptr;
    if (TreeNode* parent = node->parent) {
      const int i = node->IndexInParent();
      const auto& siblings = parent->children;
      if (i + 1 < static_cast<int>(siblings.size())) {
        next = siblings[static_cast<std::size_t>(i + 1)].get();
      } else if (i > 0) {
        next = siblings[static_cast<std::size_t>(i - 1)].get();
      } else {
        next = parent;
      }
    }
    selected_ = next;
  }
  if (node == root_.get()) {
    // The section nodes are freed with the top, so their pointers are cleared here. Functions such
    // as FindChild and PlanPrintNodes treat a null section as empty.
    matchesItem = disciplinesItem = clubsItem = playersItem = entriesItem = feesItem = nullptr;
    root_.reset();
    return;
  }
  auto& siblings = node->parent->children;
  siblings.erase(std::find_if(siblings.begin(), siblings.end(),
                              [node](const auto& c) { return c.get() == node; }));
}

void NavigationTree::BuildTree() {
  // The old nodes are about to be freed, and InsertNode accepts a new top only while root_ is
  // empty.
  selected_ = nullptr;
  root_.reset();
  TurnierApp& app = doc_.app;

  TreeNode* root = InsertNode({}, 0, 1, nullptr, PlainAction(TreeActionKind::Turnier));
  root->role = TreeRole::Root;
  // Without a document name LabelOf gives the sport title. With a name it returns the node's own
  // text, which is still empty here, so the name is filled in next.
  root->text = LabelOf(*root);
  if (!doc_.name.empty()) root->text = doc_.name;

  matchesItem = InsertFixed(TreeRole::Matches, kTextMatches, 2, root,
                            DisziAction(TreeActionKind::Spiel, &app.AlleDisziplinen()));
  disciplinesItem = InsertFixed(TreeRole::Disciplines, kTextDisciplines, 4, root);
  clubsItem = InsertFixed(TreeRole::Clubs, kTextClubs, 6, root);
  for (Verein* club : doc_.VereinListe)
    InsertNode(club->name, 0, 1, clubsItem, ClubAction(TreeActionKind::Verein, club));
  playersItem = InsertFixed(TreeRole::Players, 0, 8, root);
  // The label depends on whether the sport is a team sport, and LabelOf chooses by role, so it can
  // be asked only after InsertFixed has set the role.
  playersItem->text = LabelOf(*playersItem);
  for (Verein* club : doc_.VereinListe)
    InsertNode(club->name, 0, 1, playersItem, ClubAction(TreeActionKind::Spieler, club));
  entriesItem = InsertFixed(TreeRole::Entries, kTextEntries, 10, root);
  feesItem = InsertFixed(TreeRole::Fees, kTextEntryFees, 12, root);
  InsertNode(app.Text(kTextDisciplines), 0, 1, feesItem, PlainAction(TreeActionKind::FeeDiszi));
  InsertNode(app.Text(kTextPlayer), 0, 1, feesItem, PlainAction(TreeActionKind::FeeSpieler));

  // Runs after all sections exist, because each discipline adds nodes under Disciplines and
  // Entries and, once it has left boarding, under Matches too.
  for (Diszi* d : doc_.DisziListe)
    AddDisziNodes(*d);

  root->expanded = true;
  selected_ = root;
}

void NavigationTree::AddDisziNodes(Diszi& d) {
  if (!root_) return;
  InsertNode(d.name, 0, 1, disciplinesItem, DisziAction(TreeActionKind::Diszi, &d));
  InsertNode(d.name, 0, 1, entriesItem, DisziAction(TreeActionKind::Meldung, &d));
  // Nothing is selected here: a rebuild must not move the selection to each discipline in turn.
  if (d.status != kBoarding) AddPlanNodes(d, false);
}

// Used both when nodes are created and when they are relabelled, so the two give the same words.
// Plan indexes start at 0: group index 0 reads as number 1. Ko differs, since its index 0 is the
// draw and index 1 is already round 1.
std::string NavigationTree::PlanNodeText(const Diszi& d, const TreeAction& a) const {
  const TurnierApp& app = doc_.app;
  const auto numbered = [&](int word, int n) { return app.Text(word) + " " + std::to_string(n); };
  switch (a.kind) {
    case TreeActionKind::Gruppe:
      return numbered(kTextGroup, a.planIndex + 1);
    case TreeActionKind::Ko:
      return a.planIndex == 0 ? app.Text(kTextDraw) : numbered(kTextRound, a.planIndex);
    case TreeActionKind::Pool:
      return numbered(kTextPoule, a.planIndex + 1);
    case TreeActionKind::Schweiz:
      return numbered(kTextRound, a.planIndex + 1);
    case TreeActionKind::Rank:
      return app.Text(kTextRanking);
    default:
      return d.name;
  }
}

// Builds the discipline's whole branch anew: a node under Matches, the children that its system
// calls for, and the ranking last. Because an earlier branch is deleted first, a repeated call
// puts the discipline at the end of Matches.
void NavigationTree::AddPlanNodes(Diszi& d, bool select) {
  if (!root_) return;
  // A discipline has one node under Matches.
  if (TreeNode* old = FindChild(matchesItem, TreeActionKind::Spiel, &d)) DeleteNode(old);

  TreeNode* node = InsertNode(d.name, 0, 1, matchesItem, DisziAction(TreeActionKind::Spiel, &d));
  // A missing plan counts as zero rounds, so a round robin discipline without one gets just the
  // ranking node.
  const int rounds = d.plan ? d.plan->RoundCount() : 0;
  const auto add = [&](TreeActionKind kind, int index) {
    const TreeAction a = DisziAction(kind, &d, index);
    InsertNode(PlanNodeText(d, a), 0, 1, node, a);
  };
  switch (d.system) {
    case kRoundRobin:
      for (int i = 0; i < rounds; ++i)
        add(TreeActionKind::Gruppe, i);
      break;
    case kElimination:
      // The draw is added whatever the number of rounds. With koMode 2 and three rounds the
      // children are the draw, rounds 1 to 3 and the ranking; in other modes just the draw and the
      // ranking.
      add(TreeActionKind::Ko, 0);
      if (d.koMode == 2)
        for (int n = 1; n <= rounds; ++n)
          add(TreeActionKind::Ko, n);
      break;
    case kSwiss:
    case kRoundSystem:
      for (int i = 0; i < rounds; ++i)
        add(TreeActionKind::Schweiz, i);
      break;
    case kPoule:
    case kMele:  // plays with the pool plan, so its pools are shown the same way
      for (int i = 0; i < rounds; ++i)
        add(TreeActionKind::Pool, i);
      break;
    default:
      break;
  }
  add(TreeActionKind::Rank, 0);

  if (select) {
    matchesItem->expanded = true;
    ExpandAndSelect(node);
  }
}

// Adds the node of the newest round without rebuilding the branch, so the existing nodes, their
// expansion and the selection stay. It does nothing for other systems, without a plan, or when the
// discipline has no node under Matches.
void NavigationTree::AddRoundNode(Diszi& d) {
  if (!root_ || !d.plan) return;
  if (d.system != kSwiss && d.system != kRoundSystem) return;
  TreeNode* node = FindChild(matchesItem, TreeActionKind::Spiel, &d);
  if (!node) return;
  const int n = d.plan->RoundCount();
  int have = 0;
  for (const auto& child : node->children)
    if (child->action.kind == TreeActionKind::Schweiz) ++have;
  // Each round gets its node once, directly after the rounds before it.
  if (n < 1 || have >= n) return;
  const TreeAction a = DisziAction(TreeActionKind::Schweiz, &d, n - 1);
  // The count of round nodes serves as the position, which keeps the ranking last. With three
  // rounds and two nodes, index 2 is inserted at position 2, in front of the ranking.
  InsertNode(PlanNodeText(d, a), 0, 1, node, a, have);
}

std::vector<TreeNode*> NavigationTree::Find(const std::function<bool(const TreeAction&)>& match,
                                            TreeNode* start) const {
  std::vector<TreeNode*> out;
  // A null start searches the whole tree; an empty tree gives an empty list.
  if (!start) start = root_.get();
  if (start) CollectPostOrder(start, match, out);
  return out;
}

std::vector<TreeNode*> NavigationTree::FindNodes(const Diszi* d, TreeNode* start) const {
  // The pointer is compared and never followed, so the search also works for a discipline that has
  // just been deleted.
  return Find([d](const TreeAction& a) { return a.RefersToDiscipline() && a.discipline == d; },
              start);
}

std::vector<TreeNode*> NavigationTree::FindNodes(const Verein* club, TreeNode* start) const {
  return Find([club](const TreeAction& a) { return a.RefersToClub() && a.club == club; }, start);
}

void NavigationTree::RemoveNodes(const Diszi* d) {
  // Children come before their node, so no node is deleted twice.
  for (TreeNode* node : FindNodes(d))
    DeleteNode(node);
}

void NavigationTree::RemoveNodes(const Verein* club) {
  for (TreeNode* node : FindNodes(club))
    DeleteNode(node);
}

// Works out the text a node should carry now. Sections are decided by role and come first; fee and
// plan nodes follow from their action. Nodes named after a discipline or club fall through to the
// end and keep their text.
std::string NavigationTree::LabelOf(const TreeNode& node) const {
  const TurnierApp& app = doc_.app;
  switch (node.role) {
    case TreeRole::Root:
      return doc_.name.empty() ? SportTitle(app.sportIndex(), app.languageIndex()) : node.text;
    case TreeRole::Matches:
      return app.Text(kTextMatches);
    case TreeRole::Disciplines:
      return app.Text(kTextDisciplines);
    case TreeRole::Clubs:
      return app.Text(kTextClubs);
    case TreeRole::Players:
      return app.Text(app.sport().teamSport() ? kTextTeams : kTextPlayers);
    case TreeRole::Entries:
      return app.Text(kTextEntries);
    case TreeRole::Fees:
      return app.Text(kTextEntryFees);
    case TreeRole::Record:
      break;
  }
  switch (node.action.kind) {
    case TreeActionKind::FeeDiszi:
      return app.Text(kTextDisciplines);
    case TreeActionKind::FeeSpieler:
      return app.Text(kTextPlayer);
    case TreeActionKind::Gruppe:
    case TreeActionKind::Ko:
    case TreeActionKind::Pool:
    case TreeActionKind::Schweiz:
    case TreeActionKind::Rank:
      if (node.action.discipline) return PlanNodeText(*node.action.discipline, node.action);
      break;
    default:
      break;
  }
  return node.text;
}

void NavigationTree::RelabelTree() {
  // Each plan node's text follows from its own action, so a discipline of one system never
  // keeps the words of another, whatever its position among the children.
  ForEachNode(root_.get(), [this](TreeNode& node) { node.text = LabelOf(node); });
}

// Lists the nodes to print for one discipline in tree order and leaves out the ranking. The list
// is empty while the discipline is still boarding or has no node under Matches.
std::vector<TreeNode*> NavigationTree::PlanPrintNodes(const Diszi& d) const {
  std::vector<TreeNode*> out;
  if (d.status == kBoarding || !matchesItem || matchesItem->children.empty()) return out;
  const TreeNode* node = FindChild(matchesItem, TreeActionKind::Spiel, &d);
  if (!node) return out;
  for (const auto& child : node->children) {
    const TreeActionKind kind = child->action.kind;
    if (kind != TreeActionKind::Gruppe && kind != TreeActionKind::Ko &&
        kind != TreeActionKind::Pool && kind != TreeActionKind::Schweiz)
      continue;
    out.push_back(child.get());
    // The rounds of a complete elimination are parts of its draw, which is printed whole.
    if (d.system == kElimination && d.koMode == 2) break;
  }
  return out;
}

TreeNode* NavigationTree::EntriesPrintNode(const Diszi& d) const {
  if (d.entries.empty() || !entriesItem || entriesItem->children.empty()) return nullptr;
  return FindChild(entriesItem, TreeActionKind::Meldung, &d);
}

// A club without players gives null even though its node exists, so no empty list is printed.
TreeNode* NavigationTree::ClubPlayersPrintNode(const Verein& club) const {
  if (!playersItem || playersItem->children.empty()) return nullptr;
  const bool hasPlayers = std::any_of(doc_.SpielerListe.begin(), doc_.SpielerListe.end(),
                                      [&](const Spieler* p) { return p->club == &club; });
  return hasPlayers ? FindChild(playersItem, TreeActionKind::Spieler, &club) : nullptr;
}

TreeNode* NavigationTree::ClubPrintNode(const Verein& club) const {
  if (!clubsItem || clubsItem->children.empty()) return nullptr;
  return FindChild(clubsItem, TreeActionKind::Verein, &club);
}

// Looks at direct children only. The record is an untyped pointer so that one lookup serves
// disciplines and clubs; the kind is compared first, and a null record matches nothing.
TreeNode* NavigationTree::FindChild(const TreeNode* parent, TreeActionKind kind,
                                    const void* record) const {
  if (!parent || !record) return nullptr;
  for (const auto& child : parent->children) {
    const TreeAction& a = child->action;
    if (a.kind != kind) continue;
    if (a.discipline == record || (a.club && a.club == record)) return child.get();
  }
  return nullptr;
}

void NavigationTree::ExpandAndSelect(TreeNode* node) {
  if (!node) return;
  // Only the ancestors are opened, which is enough to make the node visible; the node itself keeps
  // its state.
  for (TreeNode* p = node->parent; p; p = p->parent)
    p->expanded = true;
  selected_ = node;
}

const TreeAction* NavigationTree::SelectedAction() const {
  if (!selected_ || selected_->action.kind == TreeActionKind::None) return nullptr;
  return &selected_->action;
}

// Translates a node into the view to open and its target. A result left at its defaults means
// there is nothing to show, as for a null node or a list that is still empty.
TreeViewChoice NavigationTree::ViewOf(const TreeNode* node) const {
  TreeViewChoice v;
  if (!node) return v;
  const TreeAction& a = node->action;
  Diszi* all = &doc_.app.AlleDisziplinen();
  const auto diszi = [&](ViewKind kind, Diszi* d, int index) {
    v.kind = kind;
    v.target.discipline = d;
    v.target.index = index;
  };
  const auto object = [&](ViewKind kind, Verein* club) {
    v.kind = kind;
    v.target.object = RecordRef(club);
  };
  switch (a.kind) {
    case TreeActionKind::None:
      break;
    case TreeActionKind::Turnier:
      v.kind = ViewKind::Options;
      break;
    case TreeActionKind::Spiel:
      // The section node and the discipline nodes share this kind; the pointer in the action tells
      // them apart.
      if (!doc_.DisziListe.empty()) diszi(ViewKind::Matches, a.discipline, 0);
      break;
    case TreeActionKind::Gruppe:
      diszi(ViewKind::Group, a.discipline, a.planIndex);
      break;
    case TreeActionKind::Ko:
      diszi(ViewKind::Tree, a.discipline, a.planIndex);
      break;
    case TreeActionKind::Pool:
      diszi(ViewKind::Pool, a.discipline, a.planIndex);
      break;
    case TreeActionKind::Schweiz:
      diszi(ViewKind::Round, a.discipline, a.planIndex);
      break;
    case TreeActionKind::Rank:
      diszi(ViewKind::Ranking, a.discipline, 0);
      break;
    case TreeActionKind::Diszi:
      diszi(ViewKind::DisciplineSettings, a.discipline, 0);
      break;
    case TreeActionKind::Meldung:
      // A discipline without entries gives no view.
      if (a.discipline && !a.discipline->entries.empty()) diszi(ViewKind::Entries, a.discipline, 0);
      break;
    case TreeActionKind::Verein:
      object(ViewKind::Club, a.club);
      break;
    case TreeActionKind::Spieler:
      if (!doc_.SpielerListe.empty()) object(ViewKind::Players, a.club);
      break;
    case TreeActionKind::FeeDiszi:
      if (!doc_.DisziListe.empty()) diszi(ViewKind::FeesDisciplines, all, 0);
      break;
    case TreeActionKind::FeeSpieler:
      if (!doc_.DisziListe.empty()) diszi(ViewKind::FeesPlayers, all, 0);
      break;
  }
  return v;
}

TreeNode* NavigationTree::FindByKey(const NodeKey& key) const {
  TreeNode* found = nullptr;
  ForEachNode(root_.get(), [&](TreeNode& node) {
    // The walk cannot stop early, so the test on found keeps the first match, which is the node
    // nearest the top in tree order.
    if (!found && KeyOf(node) == key) found = &node;
  });
  return found;
}

// Rebuilds the tree from the document while keeping what is open and selected. Every node is
// replaced, so pointers held from before the call are invalid; the state is carried across as
// keys.
void NavigationTree::Sync() {
  if (!root_) {
    BuildTree();
    return;
  }
  std::vector<NodeKey> expanded;
  ForEachNode(root_.get(), [&](TreeNode& node) {
    if (node.expanded) expanded.push_back(KeyOf(node));
  });
  std::vector<NodeKey> selection;  // the selected node, then its ancestors
  for (const TreeNode* n = selected_; n; n = n->parent)
    selection.push_back(KeyOf(*n));

  BuildTree();

  ForEachNode(root_.get(), [&](TreeNode& node) {
    // This also overrides the expansion that BuildTree gives the top node, so a collapsed top
    // stays collapsed.
    node.expanded = std::find(expanded.begin(), expanded.end(), KeyOf(node)) != expanded.end();
  });
  // The first key that still exists wins. If the selected round is gone, its discipline is tried
  // next, then the Matches section; if nothing is found, the top stays selected as BuildTree left
  // it.
  for (const NodeKey& key : selection) {
    if (TreeNode* node = FindByKey(key)) {
      selected_ = node;
      break;
    }
  }
}

// Decides from the selected node alone whether a command is available. The handlers dereference
// records and call callbacks without testing them again, so a condition dropped here must be added
// there.
bool NavigationTree::CanCommand(int commandId) const {
  const TreeNode* node = selected_;
  if (!node) return false;
  const TreeAction& a = node->action;
  switch (EnglishCommandId(commandId)) {
    case Cmd::ItemNew:
      if (node->role == TreeRole::Disciplines) return true;
      // A callback that has not been set makes its command unavailable; calling an empty
      // std::function would throw.
      if (node->role == TreeRole::Clubs) return static_cast<bool>(newClub);
      if (a.kind == TreeActionKind::Meldung)
        return newEntry && a.discipline && a.discipline->AcceptsEntries();
      if (a.kind == TreeActionKind::Spieler) return newPlayer && a.club;
      return false;
    case Cmd::ItemDelete:
      if (a.kind == TreeActionKind::Diszi) return a.discipline != nullptr;
      // A club that still has entries cannot be deleted from the tree.
      if (a.kind == TreeActionKind::Verein) return a.club && !ClubHasEntries(doc_, *a.club);
      return false;
    case Cmd::ItemStart:
      // Starting needs a callback to confirm it, a discipline still in boarding and at least two
      // entries.
      return confirmStart && a.RefersToDiscipline() && a.discipline->status == kBoarding &&
             a.discipline->entries.count() >= 2;
    default:  // Edit: no node has anything to edit
      return false;
  }
}

Check NavigationTree::RunCommand(int commandId) {
  if (!CanCommand(commandId)) return Cancelled();
  Check result;
  switch (EnglishCommandId(commandId)) {
    case Cmd::ItemNew:
      result = NewOnSelection();
      break;
    case Cmd::ItemDelete:
      result = DeleteOnSelection();
      break;
    case Cmd::ItemStart:
      result = StartOnSelection();
      break;
    default:
      return Cancelled();
  }
  // An empty result means success. A cancelled command stays silent, and any other refusal is
  // shown to the user before it is returned.
  if (result && !IsCancelled(result)) doc_.app.prompter.Message(RefusalText(doc_.app, *result));
  return result;
}

// A new discipline gets its nodes here and is selected under Disciplines. For clubs, players and
// entries only the callback runs, and this function adds no node.
Check NavigationTree::NewOnSelection() {
  TreeNode* node = selected_;
  const TreeAction a = node->action;
  if (node->role == TreeRole::Disciplines) {
    Diszi* d = NewDiscipline(doc_);
    if (!d) return Cancelled();  // the user has been told why
    AddDisziNodes(*d);
    disciplinesItem->expanded = true;
    ExpandAndSelect(FindChild(disciplinesItem, TreeActionKind::Diszi, d));
    if (activateGrid) activateGrid();
  } else if (node->role == TreeRole::Clubs) {
    newClub();
  } else if (a.kind == TreeActionKind::Spieler) {
    newPlayer(*a.club);
  } else if (a.kind == TreeActionKind::Meldung) {
    newEntry(*a.discipline);
  }
  return std::nullopt;
}

Check NavigationTree::DeleteOnSelection() {
  // The action is copied because RemoveNodes frees the selected node, and its pointer is still
  // needed during the search.
  const TreeAction a = selected_->action;
  if (a.kind == TreeActionKind::Diszi) {
    if (Check c = DeleteDiscipline(doc_, *a.discipline)) return c;
    // The nodes only compare the pointer of the deleted discipline.
    RemoveNodes(a.discipline);
  } else if (a.kind == TreeActionKind::Verein) {
    // The record goes first: if the deletion is refused, the function returns with the tree
    // unchanged.
    if (Check c = DeleteClub(doc_, *a.club)) return c;
    RemoveNodes(a.club);
  }
  return std::nullopt;
}

Check NavigationTree::StartOnSelection() {
  return StartDrawn(*selected_->action.discipline);
}

// Starts a discipline that need not be selected. It does not pass through RunCommand, so it tests
// confirmStart and reports a refusal itself.
Check NavigationTree::StartDiscipline(Diszi& d) {
  const Check result = confirmStart ? StartDrawn(d) : Cancelled();
  if (result && !IsCancelled(result)) doc_.app.prompter.Message(RefusalText(doc_.app, *result));
  return result;
}

// Prepares, asks for confirmation, draws, and only then changes the tree. A refusal or a cancel on
// the way returns before any node is touched. The caller must make sure that confirmStart is set.
Check NavigationTree::StartDrawn(Diszi& d) {
  DisziInfo info;
  if (Check c = PrepareStart(doc_, d, &info)) return c;
  // PrepareStart may have lowered the number of groups or rounds; the tree shows no setting,
  // so there is nothing to refresh here.
  if (!confirmStart(info)) return Cancelled();
  if (Check c = StartDraw(doc_, d)) return c;
  // The plan nodes are built after the draw because their number comes from the plan. Saving
  // follows as the last step, so it runs only after a successful start.
  AddPlanNodes(d, true);
  if (saveAfterStart) saveAfterStart();
  return std::nullopt;
}

}  // namespace zelta
