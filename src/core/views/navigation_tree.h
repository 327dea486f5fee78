// The navigation tree: the tournament as nodes (matches by discipline with each started
// discipline's plan, disciplines, clubs, players by club, entries by discipline, fee lists),
// what the right pane shows for each node, and the New, Edit, Delete and Start commands the
// tree answers while it has the focus. A plain model: the desktop program renders it.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/check.h"
#include "app/command_table.h"
#include "systems/discipline_start.h"
#include "views/view_factory.h"

namespace zelta {

class Diszi;
class Document;
class Verein;

// What a node stands for. The kinds keep the names of the tree actions they replace.
enum class TreeActionKind {
  None,        // no action: Disciplines, Clubs, Players, Entries, Entry fees
  Turnier,     // the tournament node
  Spiel,       // match list of a discipline (or of AlleDisziplinen on Matches)
  Gruppe,      // a group of a round-robin discipline, planIndex from 0
  Ko,          // an elimination tree: 0 the whole draw, n round n of a complete elimination
  Pool,        // a pool, planIndex from 0
  Schweiz,     // a Swiss or round-system round, planIndex from 0
  Rank,        // the ranking of a discipline
  Diszi,       // the settings of a discipline
  Meldung,     // the entries of a discipline
  Verein,      // the club card
  Spieler,     // the players of a club
  FeeDiszi,    // fees by discipline
  FeeSpieler,  // fees by player
};

struct TreeAction {
  TreeActionKind kind = TreeActionKind::None;
  Diszi* discipline = nullptr;  // for the kinds that refer to a discipline
  Verein* club = nullptr;       // for Verein and Spieler
  int planIndex = 0;            // Gruppe, Ko, Pool, Schweiz

  bool RefersToDiscipline() const;
  bool RefersToClub() const { return club != nullptr; }
  bool operator==(const TreeAction&) const = default;
};

// The fixed nodes, which carry no record of their own.
enum class TreeRole { Record, Root, Matches, Disciplines, Clubs, Players, Entries, Fees };

// Pictures: the index into the 14 node pictures, and the one shown while selected.
struct TreeNode {
  std::string text;
  int picture = 0;
  int selectedPicture = 1;
  TreeRole role = TreeRole::Record;
  TreeAction action;
  bool expanded = false;
  TreeNode* parent = nullptr;
  std::vector<std::unique_ptr<TreeNode>> children;

  int IndexInParent() const;
};

// What the right-hand pane shows for a node.
struct TreeViewChoice {
  ViewKind kind = ViewKind::Empty;
  ViewTarget target;
};

class NavigationTree {
 public:
  explicit NavigationTree(Document& doc);
  ~NavigationTree();
  NavigationTree(const NavigationTree&) = delete;
  NavigationTree& operator=(const NavigationTree&) = delete;

  Document& doc() const { return doc_; }

  // The fixed nodes; all none before the first BuildTree.
  TreeNode* rootItem() const { return root_.get(); }
  TreeNode* matchesItem = nullptr;
  TreeNode* disciplinesItem = nullptr;
  TreeNode* clubsItem = nullptr;
  TreeNode* playersItem = nullptr;
  TreeNode* entriesItem = nullptr;
  TreeNode* feesItem = nullptr;

  // Every node anew from the tournament; the tournament node expanded and selected.
  void BuildTree();
  // The fixed texts again in the current language; record names stay as they are.
  void RelabelTree();
  // The discipline's nodes under Disciplines and Entries, and its plan nodes once started.
  void AddDisziNodes(Diszi& d);
  // The discipline's node under Matches with its plan nodes and "Ranking"; with `select`,
  // Matches is expanded and the new node selected.
  void AddPlanNodes(Diszi& d, bool select);
  // The node of the newest round of a Swiss or round-system plan, before "Ranking".
  void AddRoundNode(Diszi& d);
  // The nodes at and below `start` (the top when none) that refer to the discipline or club,
  // children before their node, at most 100.
  std::vector<TreeNode*> FindNodes(const Diszi* d, TreeNode* start = nullptr) const;
  std::vector<TreeNode*> FindNodes(const Verein* club, TreeNode* start = nullptr) const;
  void RemoveNodes(const Diszi* d);
  void RemoveNodes(const Verein* club);
  // Inserts a node under `parent` at `position` (the end when negative or too large).
  TreeNode* InsertNode(std::string text, int picture, int selectedPicture, TreeNode* parent,
                       TreeAction action, int position = -1);
  // Deletes the node with its children. A selection inside it moves to the next sibling, else
  // the previous one, else the parent.
  void DeleteNode(TreeNode* node);

  TreeNode* selected() const { return selected_; }
  void Select(TreeNode* node) { selected_ = node; }
  // Expands the node's ancestors and selects it.
  void ExpandAndSelect(TreeNode* node);
  // The first child of `parent` with the action's kind and record; none when there is none.
  TreeNode* FindChild(const TreeNode* parent, TreeActionKind kind, const void* record) const;
  const TreeAction* SelectedAction() const;

  // The nodes whose views make up what the print commands print, in printing order: the plan
  // nodes of a started discipline (a complete elimination only its whole draw), the entries of
  // a discipline with entries, the players of a club with players, a club's card. Empty (or
  // none) where there is nothing to print.
  std::vector<TreeNode*> PlanPrintNodes(const Diszi& d) const;
  TreeNode* EntriesPrintNode(const Diszi& d) const;
  TreeNode* ClubPlayersPrintNode(const Verein& club) const;
  TreeNode* ClubPrintNode(const Verein& club) const;

  // What the right pane shows for the node (the empty view for none).
  TreeViewChoice ViewOf(const TreeNode* node) const;
  TreeViewChoice ShowSelection() const { return ViewOf(selected_); }

  // Rebuilds from the tournament, keeping the selection and the expanded nodes where they
  // still exist (a vanished selection falls back to its nearest surviving ancestor). The
  // commands of the menus change the tournament without the tree; the program calls this
  // after each of them.
  void Sync();

  // New, Edit, Delete, Start (either language's id).
  bool CanCommand(int commandId) const;
  // Carries out the command on the selected node; refusals are shown through the prompter
  // (and returned). A disabled command does nothing.
  Check RunCommand(int commandId);
  // Start of any discipline (the menu's Start, which chooses it): the checks with their
  // messages (already running, too few entries), the confirmation, the draw, and the plan's
  // nodes selected under Matches. Refusals are shown through the prompter (and returned).
  Check StartDiscipline(Diszi& d);

  // Dialogs that the program supplies. New club on Clubs, New player on a club under
  // Players and New entry on a discipline under Entries stay disabled while theirs is unset.
  std::function<void()> newClub;
  std::function<void(Verein& club)> newPlayer;
  std::function<void(Diszi& discipline)> newEntry;
  // The start's summary for the leader to confirm; Start stays disabled while it is unset.
  std::function<bool(const DisziInfo&)> confirmStart;
  // Called after a successful start (the tournament is saved at once) and after New
  // discipline (the table is made the active pane at its first row).
  std::function<void()> saveAfterStart;
  std::function<void()> activateGrid;

  // How Sync recognises a node again.
  struct NodeKey {
    TreeRole role = TreeRole::Record;
    TreeAction action;
    bool operator==(const NodeKey&) const = default;
  };
  static NodeKey KeyOf(const TreeNode& node) { return {node.role, node.action}; }
  TreeNode* FindByKey(const NodeKey& key) const;

 private:
  std::string LabelOf(const TreeNode& node) const;
  std::string PlanNodeText(const Diszi& d, const TreeAction& a) const;
  TreeNode* InsertFixed(TreeRole role, int textId, int picture, TreeNode* parent,
                        TreeAction action = {});
  std::vector<TreeNode*> Find(const std::function<bool(const TreeAction&)>& match,
                              TreeNode* start) const;
  Check NewOnSelection();
  Check DeleteOnSelection();
  Check StartOnSelection();
  Check StartDrawn(Diszi& d);

  Document& doc_;
  std::unique_ptr<TreeNode> root_;
  TreeNode* selected_ = nullptr;
};

}  // namespace zelta
