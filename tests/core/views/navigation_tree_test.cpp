/*
 * Tests the navigation tree without a window: which nodes a tournament gets, which view and target
 * a node stands for, and what New, Delete and Start do to records and nodes. The usual path is to
 * fill the test document, call BuildTree, select a node and run a command; records put straight
 * into the document reach the tree through BuildTree or Sync. Callbacks and a prompter with queued
 * replies take the place of dialogs, so a test can count confirmations, questions and messages.
 */
#include "views/navigation_tree.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/text_ids.h"
#include "model/plan.h"
#include "model/records.h"
#include "sport/sport.h"
#include "systems/plan_schweiz.h"
#include "test_support.h"

namespace zelta {
namespace {

using test::Context;

// Takes the direct children only and keeps their order, so a comparison with the result checks
// labels, order and number at once.
std::vector<std::string> Texts(const TreeNode* node) {
  std::vector<std::string> out;
  for (const auto& c : node->children)
    out.push_back(c->text);
  return out;
}

// Gives the first direct child with this text, or null. The parent matters because one name occurs
// in several branches: a club is listed under both Clubs and Players, a discipline under
// Disciplines and Entries.
TreeNode* Child(const TreeNode* parent, const std::string& text) {
  for (const auto& c : parent->children)
    if (c->text == text) return c.get();
  return nullptr;
}

// A tournament with clubs, players and disciplines, and a tree over it whose start
// confirmation says yes.
struct TreeFixture {
  explicit TreeFixture(int sport = 0, int language = 0) : c(sport, language), tree(c.doc) {
    // The callback captures this, so the fixture must stay where it was built. It reads
    // confirmAnswer at the time of the call, which lets a test change the answer between two
    // starts.
    tree.confirmStart = [this](const DisziInfo& info) {
      confirmed.push_back(info);
      return confirmAnswer;
    };
  }

  // A discipline of the system with n entries of single players, each from a club of its own.
  Diszi* AddStartable(const std::string& name, int system, int n, int koMode = 0,
                      int groupsOrRounds = 1) {
    // With the name "Men" and n = 2 this makes "Player Men 1" of "Club Men 1" and "Player Men 2"
    // of "Club Men 2". The tree is not told, so BuildTree has to follow before the discipline can
    // be started through it.
    Diszi* d = c.AddDiszi(name);
    d->system = system;
    d->koMode = koMode;
    d->groupsOrRounds = groupsOrRounds;
    for (int i = 0; i < n; ++i) {
      const std::string id = name + " " + std::to_string(i + 1);
      Verein* club = c.AddClub("Club " + id);
      c.AddEntry(d, {c.AddPlayer("Player " + id, club)});
    }
    return d;
  }

  // Starts the discipline through the tree's Start on its node under Disciplines.
  Check Start(Diszi* d) {
    // Relies on the discipline already having its node, so BuildTree must have run since it was
    // added. The result is empty when the start went through, and otherwise holds the refusal or
    // the cancellation.
    tree.Select(tree.FindChild(tree.disciplinesItem, TreeActionKind::Diszi, d));
    return tree.RunCommand(Cmd::ItemStart);
  }

  // Gives null as long as the discipline has not started, because only started ones are listed
  // under Matches.
  TreeNode* MatchesNode(Diszi* d) const {
    return tree.FindChild(tree.matchesItem, TreeActionKind::Spiel, d);
  }

  // Declared before the tree, which is constructed from this context's document and must be
  // destroyed before it.
  Context c;
  NavigationTree tree;
  // Grows by one each time the confirmation is asked, whether the answer is yes or no, so its size
  // tells whether a start got that far.
  std::vector<DisziInfo> confirmed;
  bool confirmAnswer = true;
};

// ---- Layout ----

TEST(NavigationTree, FreshTournamentShowsTheSportTitleAndTheFixedNodes) {
  struct Case {
    int sport;
    int language;
    std::vector<std::string> top;
  };
  // Sports 2 and 7 name the fourth node after teams, 0 and 6 after players. The second child of
  // the entry fees keeps the word for player in all four cases.
  const std::vector<Case> cases = {
      {0, 0, {"Matches", "Disciplines", "Clubs", "Players", "Entries", "Entry fees"}},
      {2, 0, {"Matches", "Disciplines", "Clubs", "Teams", "Entries", "Entry fees"}},
      {7,
       1,
       {"Spielplan", "Disziplinen", "Vereine", "Mannschaften", "Meldungen", "Startgeldlisten"}},
      {6, 1, {"Spielplan", "Disziplinen", "Vereine", "Spieler", "Meldungen", "Startgeldlisten"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.sport);
    TreeFixture f(k.sport, k.language);
    f.tree.BuildTree();
    const TreeNode* root = f.tree.rootItem();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->text, SportTitle(k.sport, k.language));
    EXPECT_EQ(Texts(root), k.top);
    EXPECT_EQ(Texts(f.tree.feesItem),
              (k.language == 0 ? std::vector<std::string>{"Disciplines", "Player"}
                               : std::vector<std::string>{"Disziplinen", "Spieler"}));
    EXPECT_TRUE(root->expanded);
    EXPECT_EQ(f.tree.selected(), root);
    EXPECT_EQ(f.tree.ShowSelection().kind, ViewKind::Options);

    // Pictures: 0/1 on the top, then the pairs of the fixed nodes in order.
    EXPECT_EQ(root->picture, 0);
    EXPECT_EQ(root->selectedPicture, 1);
    // The pairs start at 2: Matches (i = 0) has pictures 2 and 3, Entry fees (i = 5) has 12 and
    // 13.
    for (int i = 0; i < 6; ++i) {
      EXPECT_EQ(root->children[static_cast<std::size_t>(i)]->picture, 2 + 2 * i);
      EXPECT_EQ(root->children[static_cast<std::size_t>(i)]->selectedPicture, 3 + 2 * i);
    }
    // Without a discipline every node but the top shows the empty view.
    for (const auto& n : root->children)
      EXPECT_EQ(f.tree.ViewOf(n.get()).kind, ViewKind::Empty) << n->text;
    for (const auto& n : f.tree.feesItem->children)
      EXPECT_EQ(f.tree.ViewOf(n.get()).kind, ViewKind::Empty) << n->text;
  }
}

TEST(NavigationTree, NamedTournamentAndRecordsWithTheirViews) {
  TreeFixture f;
  // Once the document has a name, the top node shows it in place of the sport title.
  f.c.doc.name = "Spring Cup";
  Verein* a = f.c.AddClub("Alpha");
  Verein* b = f.c.AddClub("Beta");
  // Left without entries on purpose: its node under Disciplines still opens the settings, while
  // its node under Entries gives the empty view.
  Diszi* empty = f.c.AddDiszi("Doubles");
  Diszi* singles = f.c.AddDiszi("Singles");
  f.c.AddEntry(singles, {f.c.AddPlayer("Ann", a)});
  f.tree.BuildTree();

  EXPECT_EQ(f.tree.rootItem()->text, "Spring Cup");
  EXPECT_EQ(Texts(f.tree.clubsItem), (std::vector<std::string>{"Alpha", "Beta"}));
  EXPECT_EQ(Texts(f.tree.playersItem), (std::vector<std::string>{"Alpha", "Beta"}));
  EXPECT_EQ(Texts(f.tree.disciplinesItem), (std::vector<std::string>{"Doubles", "Singles"}));
  EXPECT_EQ(Texts(f.tree.entriesItem), (std::vector<std::string>{"Doubles", "Singles"}));
  EXPECT_TRUE(f.tree.matchesItem->children.empty());  // nothing has started
  for (const auto& n : f.tree.clubsItem->children)
    EXPECT_EQ(n->picture, 0);

  struct Case {
    const TreeNode* node;
    ViewKind kind;
    Diszi* discipline;
    int index;
    Verein* club;
  };
  // Matches and both fee lists cover all disciplines at once; their target is this pseudo-record,
  // not null.
  Diszi* all = &f.c.app.AlleDisziplinen();
  // Beta has no player of its own, yet its node under Players opens the players view, because Ann
  // of Alpha is in the document. An entries view, in contrast, needs an entry in its own
  // discipline.
  const std::vector<Case> cases = {
      {f.tree.matchesItem, ViewKind::Matches, all, 0, nullptr},
      {f.tree.disciplinesItem, ViewKind::Empty, nullptr, 0, nullptr},
      {Child(f.tree.disciplinesItem, "Doubles"), ViewKind::DisciplineSettings, empty, 0, nullptr},
      {Child(f.tree.clubsItem, "Beta"), ViewKind::Club, nullptr, 0, b},
      {Child(f.tree.playersItem, "Beta"), ViewKind::Players, nullptr, 0, b},
      {Child(f.tree.entriesItem, "Doubles"), ViewKind::Empty, nullptr, 0, nullptr},
      {Child(f.tree.entriesItem, "Singles"), ViewKind::Entries, singles, 0, nullptr},
      {f.tree.feesItem->children[0].get(), ViewKind::FeesDisciplines, all, 0, nullptr},
      {f.tree.feesItem->children[1].get(), ViewKind::FeesPlayers, all, 0, nullptr},
  };
  for (const Case& k : cases) {
    ASSERT_NE(k.node, nullptr);
    SCOPED_TRACE(k.node->text);
    const TreeViewChoice v = f.tree.ViewOf(k.node);
    EXPECT_EQ(v.kind, k.kind);
    EXPECT_EQ(v.target.discipline, k.discipline);
    EXPECT_EQ(v.target.index, k.index);
    EXPECT_EQ(v.target.object.club(), k.club);
  }
}

// The counterpart to Beta above: here the document holds no player at all, and the same kind of
// node falls back to the empty view.
TEST(NavigationTree, PlayersOfAClubShowTheEmptyViewWhileNobodyPlays) {
  TreeFixture f;
  f.c.AddClub("Alpha");
  f.tree.BuildTree();
  EXPECT_EQ(f.tree.ViewOf(Child(f.tree.playersItem, "Alpha")).kind, ViewKind::Empty);
}

// ---- Starting and the plan nodes ----

TEST(NavigationTree, StartAddsThePlanNodesOfEachSystem) {
  struct Case {
    int system;
    int koMode;
    int entries;
    int groupsOrRounds;
    std::vector<std::string> children;
    ViewKind secondKind;  // the view of the second child
    // Counted from 0 within its kind of view, so "Group 2" has index 1. In the complete
    // elimination "Round 1" also has 1, because the draw before it takes 0. A ranking has 0
    // wherever it stands.
    int secondIndex;
  };
  // The number asked for is not always the number of nodes. The round system is asked for 9 rounds
  // but 6 entries give 5, after which everyone has met everyone. Swiss is set to 3 rounds and
  // starts with the first one only. The pools come from the 8 entries, not from the 1 in the
  // fourth field.
  const std::vector<Case> cases = {
      {kRoundRobin, 0, 8, 2, {"Group 1", "Group 2", "Ranking"}, ViewKind::Group, 1},
      {kElimination, 0, 8, 1, {"Draw", "Ranking"}, ViewKind::Ranking, 0},
      {kElimination, 1, 8, 1, {"Draw", "Ranking"}, ViewKind::Ranking, 0},
      {kElimination,
       2,
       8,
       1,
       {"Draw", "Round 1", "Round 2", "Round 3", "Ranking"},
       ViewKind::Tree,
       1},
      {kSwiss, 0, 8, 3, {"Round 1", "Ranking"}, ViewKind::Ranking, 0},
      {kRoundSystem,
       0,
       6,
       9,
       {"Round 1", "Round 2", "Round 3", "Round 4", "Round 5", "Ranking"},
       ViewKind::Round,
       1},
      {kPoule, 0, 8, 1, {"Poule 1", "Poule 2", "Ranking"}, ViewKind::Pool, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "system " << k.system << " mode " << k.koMode);
    TreeFixture f;
    // Stays in boarding and sorts before "Men", so the checks below would notice a node made for a
    // discipline that has not started.
    Diszi* other = f.c.AddDiszi("A boarding");
    Diszi* d = f.AddStartable("Men", k.system, k.entries, k.koMode, k.groupsOrRounds);
    f.tree.BuildTree();

    ASSERT_EQ(f.Start(d), std::nullopt);
    ASSERT_EQ(f.confirmed.size(), 1u);
    // The first row handed to the confirmation carries the discipline's name as its value.
    EXPECT_EQ(f.confirmed[0].rows.front().second, "Men");
    EXPECT_NE(d->status, kBoarding);

    // Only the started discipline is listed under Matches.
    ASSERT_EQ(f.tree.matchesItem->children.size(), 1u);
    EXPECT_EQ(f.MatchesNode(other), nullptr);
    TreeNode* node = f.MatchesNode(d);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->text, "Men");
    EXPECT_EQ(Texts(node), k.children);
    for (const auto& child : node->children) {
      EXPECT_EQ(child->picture, 0);
      EXPECT_EQ(child->selectedPicture, 1);
    }
    // The new node is selected and shows the discipline's match list.
    EXPECT_TRUE(f.tree.matchesItem->expanded);
    EXPECT_EQ(f.tree.selected(), node);
    const TreeViewChoice shown = f.tree.ShowSelection();
    EXPECT_EQ(shown.kind, ViewKind::Matches);
    EXPECT_EQ(shown.target.discipline, d);

    const TreeViewChoice second = f.tree.ViewOf(node->children[1].get());
    EXPECT_EQ(second.kind, k.secondKind);
    EXPECT_EQ(second.target.discipline, d);
    EXPECT_EQ(second.target.index, k.secondIndex);
    EXPECT_EQ(f.tree.ViewOf(node->children.back().get()).kind, ViewKind::Ranking);

    // A rebuild gives the same plan nodes, as a loaded tournament gets them.
    f.tree.BuildTree();
    // The node is looked up afresh here; the pointer from before the rebuild is not used again.
    ASSERT_NE(f.MatchesNode(d), nullptr);
    EXPECT_EQ(Texts(f.MatchesNode(d)), k.children);
  }
}

TEST(NavigationTree, StartThatIsNotConfirmedOrRefusedAddsNothing) {
  TreeFixture f;
  Diszi* d = f.AddStartable("Men", kElimination, 4);
  f.tree.BuildTree();
  f.confirmAnswer = false;
  EXPECT_TRUE(IsCancelled(f.Start(d)));
  EXPECT_EQ(d->status, kBoarding);
  EXPECT_TRUE(f.tree.matchesItem->children.empty());
  // A start the user turned down is silent. The refusal further down, which comes from the start's
  // own checks, shows exactly one message.
  EXPECT_TRUE(f.c.prompter.messages.empty());

  // A double elimination of two entries is refused by the start's own checks, with a message.
  Diszi* two = f.AddStartable("Two", kElimination, 2, 1);
  f.tree.BuildTree();
  f.confirmAnswer = true;
  ASSERT_TRUE(f.Start(two).has_value());
  EXPECT_EQ(two->status, kBoarding);
  EXPECT_EQ(f.c.prompter.messages.size(), 1u);
  EXPECT_TRUE(f.tree.matchesItem->children.empty());
}

// The menu's Start reaches any discipline, whatever node is selected, and says why one
// cannot start; the tree's Start is not even enabled for those.
TEST(NavigationTree, StartOfAChosenDisciplineExplainsARefusal) {
  TreeFixture f;
  Diszi* one = f.AddStartable("Doubles", kElimination, 1);
  Diszi* men = f.AddStartable("Men", kElimination, 4);
  f.tree.BuildTree();
  f.tree.Select(f.tree.clubsItem);

  EXPECT_TRUE(f.tree.StartDiscipline(*one).has_value());
  EXPECT_EQ(one->status, kBoarding);
  EXPECT_TRUE(f.tree.matchesItem->children.empty());
  // A refused start leaves the selection alone, whereas the successful one below moves it to the
  // new node under Matches.
  EXPECT_EQ(f.tree.selected(), f.tree.clubsItem);

  EXPECT_EQ(f.tree.StartDiscipline(*men), std::nullopt);
  EXPECT_EQ(men->status, kRunning);
  EXPECT_EQ(f.tree.selected(), f.MatchesNode(men));
  EXPECT_EQ(f.tree.StartDiscipline(*men)->id, kMsgAlreadyRunning);
  EXPECT_EQ(f.c.prompter.messages,
            (std::vector<std::string>{f.c.app.Text(kMsgTooFewEntries),
                                      f.c.app.Format(kMsgAlreadyRunning, {"Men"})}));
  // Three calls so far but one confirmation: too few entries and an already running discipline are
  // both found out before the user is asked.
  EXPECT_EQ(f.confirmed.size(), 1u);

  // A missing confirmation callback counts as a no: the start is cancelled and the discipline
  // stays in boarding.
  f.tree.confirmStart = nullptr;
  Diszi* women = f.AddStartable("Women", kElimination, 4);
  f.tree.BuildTree();
  EXPECT_TRUE(IsCancelled(f.tree.StartDiscipline(*women)));
  EXPECT_EQ(women->status, kBoarding);
}

TEST(NavigationTree, SavesAfterASuccessfulStartOnly) {
  TreeFixture f;
  int saves = 0;
  // Counts the calls. The first start below is turned down and must leave 0; the second goes
  // through and must call this exactly once.
  f.tree.saveAfterStart = [&saves] { ++saves; };
  Diszi* d = f.AddStartable("Men", kElimination, 4);
  f.tree.BuildTree();
  f.confirmAnswer = false;
  f.Start(d);
  EXPECT_EQ(saves, 0);
  f.confirmAnswer = true;
  f.Start(d);
  EXPECT_EQ(saves, 1);
}

TEST(NavigationTree, LanguageSwitchRelabelsTheFixedTextsOnly) {
  TreeFixture f;
  // The elimination discipline comes first under Matches: its relabelling must not end the
  // relabelling of the disciplines after it.
  Diszi* ko = f.AddStartable("A Elimination", kElimination, 4);
  // The disciplines from here on bring the numbered labels into the test, Group, Round and Poule,
  // whose number has to survive the change of language.
  Diszi* groups = f.AddStartable("B Groups", kRoundRobin, 4, 0, 2);
  Diszi* complete = f.AddStartable("C Complete", kElimination, 4, 2);
  Diszi* swiss = f.AddStartable("D Swiss", kSwiss, 4, 0, 3);
  Diszi* pools = f.AddStartable("E Pools", kPoule, 8);
  f.c.AddClub("Zeta");
  f.tree.BuildTree();
  for (Diszi* d : {ko, groups, complete, swiss, pools})
    ASSERT_EQ(f.Start(d), std::nullopt) << d->name;

  f.c.app.SetLanguage(1);
  // Has to come after SetLanguage, because the new labels are taken from the language in force at
  // this moment.
  f.tree.RelabelTree();

  const TreeNode* root = f.tree.rootItem();
  EXPECT_EQ(root->text, SportTitle(0, 1));
  EXPECT_EQ(Texts(root), (std::vector<std::string>{"Spielplan", "Disziplinen", "Vereine", "Spieler",
                                                   "Meldungen", "Startgeldlisten"}));
  EXPECT_EQ(Texts(f.tree.feesItem), (std::vector<std::string>{"Disziplinen", "Spieler"}));
  EXPECT_EQ(Texts(f.MatchesNode(ko)), (std::vector<std::string>{"Turnierplan", "Rangliste"}));
  EXPECT_EQ(Texts(f.MatchesNode(groups)),
            (std::vector<std::string>{"Gruppe 1", "Gruppe 2", "Rangliste"}));
  // Four entries make two rounds, so this discipline has the draw, two round nodes and the ranking
  // to relabel.
  EXPECT_EQ(Texts(f.MatchesNode(complete)),
            (std::vector<std::string>{"Turnierplan", "Runde 1", "Runde 2", "Rangliste"}));
  EXPECT_EQ(Texts(f.MatchesNode(swiss)), (std::vector<std::string>{"Runde 1", "Rangliste"}));
  EXPECT_EQ(Texts(f.MatchesNode(pools)),
            (std::vector<std::string>{"Poule 1", "Poule 2", "Rangliste"}));
  // Names stay.
  EXPECT_EQ(f.MatchesNode(ko)->text, "A Elimination");
  EXPECT_NE(Child(f.tree.clubsItem, "Zeta"), nullptr);
  EXPECT_NE(Child(f.tree.entriesItem, "D Swiss"), nullptr);

  // A named tournament keeps its name.
  f.c.doc.name = "Cup";
  // The name was set after the tree was built, so a rebuild is needed to bring it to the top node.
  // This rebuild still happens in German; the switch back that follows must change "Spielplan" to
  // "Matches" and leave "Cup" alone.
  f.tree.BuildTree();
  f.c.app.SetLanguage(0);
  f.tree.RelabelTree();
  EXPECT_EQ(f.tree.rootItem()->text, "Cup");
  EXPECT_EQ(f.tree.matchesItem->text, "Matches");
}

// Plays every open match of the Swiss discipline's current round, the home side winning.
void PlaySwissRound(Diszi* d) {
  // The cast is valid only for a started discipline whose system is kSwiss; nothing here checks
  // that.
  auto* plan = static_cast<PlanSchweiz*>(d->plan.get());
  RundeSchweiz* round = plan->CurrentRound();
  // A failed ASSERT leaves only this helper, not the test that called it, which is why the callers
  // check RoundCount themselves after playing a round.
  ASSERT_NE(round, nullptr);
  // The open matches are collected before any is finished, because finishing the last one makes
  // the plan add its next round; the loop that finishes them then does not depend on the round
  // while it changes.
  std::vector<Spiel*> open;
  for (const auto& m : round->matches)
    if (m->state != kMatchFinished) open.push_back(m.get());
  for (Spiel* m : open) {
    // Fills just as many sets as are needed to win, each 21:10 for the home side, and only then
    // reports the match as finished.
    for (int s = 0; s < d->setsToWin; ++s) {
      m->sets[s][0] = 21;
      m->sets[s][1] = 10;
    }
    plan->MatchFinished(m);
  }
}

TEST(NavigationTree, SwissRoundNodeGoesBeforeRanking) {
  TreeFixture f;
  Diszi* d = f.AddStartable("Swiss", kSwiss, 4, 0, 3);
  f.tree.BuildTree();
  ASSERT_EQ(f.Start(d), std::nullopt);
  PlaySwissRound(d);
  // The plan has its second round now, but the tree still shows only Round 1 until AddRoundNode is
  // called.
  ASSERT_EQ(d->plan->RoundCount(), 2);

  f.tree.AddRoundNode(*d);
  TreeNode* node = f.MatchesNode(d);
  EXPECT_EQ(Texts(node), (std::vector<std::string>{"Round 1", "Round 2", "Ranking"}));
  const TreeViewChoice v = f.tree.ViewOf(node->children[1].get());
  EXPECT_EQ(v.kind, ViewKind::Round);
  // Round 2 has index 1, the same numbering the nodes get when a discipline starts.
  EXPECT_EQ(v.target.index, 1);
  // A second call for the same round adds nothing.
  f.tree.AddRoundNode(*d);
  EXPECT_EQ(node->children.size(), 3u);

  // Sync finds the next round by itself.
  PlaySwissRound(d);
  ASSERT_EQ(d->plan->RoundCount(), 3);
  // Stands in for AddRoundNode here: Sync compares the tree with the document and adds the node
  // for round 3 without being told which discipline has changed.
  f.tree.Sync();
  EXPECT_EQ(Texts(f.MatchesNode(d)),
            (std::vector<std::string>{"Round 1", "Round 2", "Round 3", "Ranking"}));
}

// ---- Commands ----

TEST(NavigationTree, EnablingRulesPerNode) {
  TreeFixture f;
  // Both players of this club are entered in a discipline, and that rules out deleting it. Idle
  // has no players at all and can go.
  Verein* busy = f.c.AddClub("Busy");
  f.c.AddClub("Idle");
  // Two entries are enough for Start to be offered; "Short" below has none and shows the opposite.
  Diszi* ready = f.c.AddDiszi("Ready");
  f.c.AddEntry(ready, {f.c.AddPlayer("Ann", busy)});
  f.c.AddEntry(ready, {f.c.AddPlayer("Bob", busy)});
  f.c.AddDiszi("Short");  // no entries
  Diszi* running = f.AddStartable("Running", kRoundSystem, 4, 0, 3);
  // The handlers do nothing but have to be set, because New is enabled on a node only while the
  // handler for its kind exists. New on Disciplines needs none.
  f.tree.newClub = [] {};
  f.tree.newPlayer = [](Verein&) {};
  f.tree.newEntry = [](Diszi&) {};
  f.tree.BuildTree();
  ASSERT_EQ(f.Start(running), std::nullopt);

  struct Case {
    TreeNode* node;
    bool newOk, deleteOk, startOk;
  };
  // The nodes are taken after the start, since the ones under Matches do not exist before. A
  // discipline can be started from its node under Disciplines or under Entries, but deleted only
  // from the first, and that also while it is running.
  const std::vector<Case> cases = {
      {f.tree.rootItem(), false, false, false},
      {f.tree.matchesItem, false, false, false},
      {f.tree.disciplinesItem, true, false, false},
      {Child(f.tree.disciplinesItem, "Ready"), false, true, true},
      {Child(f.tree.disciplinesItem, "Short"), false, true, false},
      {Child(f.tree.disciplinesItem, "Running"), false, true, false},
      {f.tree.clubsItem, true, false, false},
      {Child(f.tree.clubsItem, "Busy"), false, false, false},
      {Child(f.tree.clubsItem, "Idle"), false, true, false},
      {f.tree.playersItem, false, false, false},
      {Child(f.tree.playersItem, "Idle"), true, false, false},
      {f.tree.entriesItem, false, false, false},
      {Child(f.tree.entriesItem, "Ready"), true, false, true},
      {Child(f.tree.entriesItem, "Short"), true, false, false},
      // A running round system takes no more entries.
      {Child(f.tree.entriesItem, "Running"), false, false, false},
      {f.MatchesNode(running), false, false, false},
      {f.MatchesNode(running)->children[0].get(), false, false, false},
      {f.tree.feesItem, false, false, false},
      {f.tree.feesItem->children[0].get(), false, false, false},
  };
  for (const Case& k : cases) {
    ASSERT_NE(k.node, nullptr);
    SCOPED_TRACE(k.node->text);
    f.tree.Select(k.node);
    // The German id of a command is the English one plus 1; both must be enabled or disabled
    // together, or the menus of the two languages would differ.
    for (int german : {0, 1}) {
      EXPECT_EQ(f.tree.CanCommand(Cmd::ItemNew + german), k.newOk);
      // Edit is expected to be disabled on every node in the table, so there is no column for it.
      EXPECT_FALSE(f.tree.CanCommand(Cmd::ItemEdit + german));
      EXPECT_EQ(f.tree.CanCommand(Cmd::ItemDelete + german), k.deleteOk);
      EXPECT_EQ(f.tree.CanCommand(Cmd::ItemStart + german), k.startOk);
    }
  }

  // The dialogs that are not there yet leave their New disabled, and Start waits for its
  // confirmation.
  f.tree.newClub = nullptr;
  f.tree.newPlayer = nullptr;
  f.tree.newEntry = nullptr;
  f.tree.confirmStart = nullptr;
  for (TreeNode* n :
       {f.tree.clubsItem, Child(f.tree.playersItem, "Idle"), Child(f.tree.entriesItem, "Ready")}) {
    f.tree.Select(n);
    EXPECT_FALSE(f.tree.CanCommand(Cmd::ItemNew)) << n->text;
    EXPECT_FALSE(f.tree.CanCommand(Cmd::ItemStart)) << n->text;
  }
  // The node selected last belongs to "Ready", which could be started while the confirmation was
  // set. Running the command although it is disabled must end as cancelled and leave the
  // discipline in boarding.
  EXPECT_EQ(f.tree.RunCommand(Cmd::ItemStart), Cancelled());
  EXPECT_EQ(ready->status, kBoarding);
}

TEST(NavigationTree, NewRunsTheNodesHandler) {
  TreeFixture f;
  Verein* club = f.c.AddClub("Alpha");
  Diszi* d = f.c.AddDiszi("Singles");
  std::vector<std::string> calls;
  // The three handlers only write down what they were called with, so one comparison checks which
  // of them ran, in which order and for which record.
  f.tree.newClub = [&] { calls.push_back("club"); };
  f.tree.newPlayer = [&](Verein& v) { calls.push_back("player " + v.name); };
  f.tree.newEntry = [&](Diszi& x) { calls.push_back("entry " + x.name); };
  int activated = 0;
  f.tree.activateGrid = [&] { ++activated; };
  f.tree.BuildTree();

  f.tree.Select(f.tree.clubsItem);
  EXPECT_EQ(f.tree.RunCommand(Cmd::ItemNew), std::nullopt);
  // A club's node under Players has the kind Spieler and carries the club; a discipline's node
  // under Entries has the kind Meldung. With the kinds used under Clubs or Disciplines these
  // lookups would find nothing.
  f.tree.Select(f.tree.FindChild(f.tree.playersItem, TreeActionKind::Spieler, club));
  // Uses the German id, so the list of calls also shows that both ids reach the same handler.
  f.tree.RunCommand(GermanCommandId(Cmd::ItemNew));
  f.tree.Select(f.tree.FindChild(f.tree.entriesItem, TreeActionKind::Meldung, d));
  f.tree.RunCommand(Cmd::ItemNew);
  EXPECT_EQ(calls, (std::vector<std::string>{"club", "player Alpha", "entry Singles"}));
  // The three handlers leave the grid alone; only the new discipline below, which opens its
  // settings at once, activates it.
  EXPECT_EQ(activated, 0);

  // New discipline: named by the count, listed, selected with its settings shown.
  f.tree.Select(f.tree.disciplinesItem);
  // Closed and marked unmodified first, so that the open node and the modified flag seen
  // afterwards can only come from the command.
  f.tree.disciplinesItem->expanded = false;
  f.c.doc.SetModified(false);
  ASSERT_EQ(f.tree.RunCommand(Cmd::ItemNew), std::nullopt);
  ASSERT_EQ(f.c.doc.DisziListe.count(), 2);
  // One discipline exists, so the new one gets the number 2.
  Diszi* added = f.c.doc.DisziListe.FindByName("Discipline 2");
  ASSERT_NE(added, nullptr);
  EXPECT_TRUE(f.c.doc.modified);
  EXPECT_TRUE(f.tree.disciplinesItem->expanded);
  EXPECT_EQ(f.tree.selected(), Child(f.tree.disciplinesItem, "Discipline 2"));
  EXPECT_NE(Child(f.tree.entriesItem, "Discipline 2"), nullptr);
  EXPECT_EQ(f.tree.ShowSelection().kind, ViewKind::DisciplineSettings);
  EXPECT_EQ(f.tree.ShowSelection().target.discipline, added);
  EXPECT_EQ(activated, 1);
}

TEST(NavigationTree, DeleteDisciplineAsksAndRemovesEveryNode) {
  TreeFixture f;
  Diszi* first = f.AddStartable("First", kRoundRobin, 4, 0, 2);
  Diszi* second = f.c.AddDiszi("Second");
  f.tree.BuildTree();
  ASSERT_EQ(f.Start(first), std::nullopt);
  // An arbitrary value other than 0, to show that the counter survives the first deletion and is
  // reset only when the last discipline goes.
  f.c.doc.entryCounter = 7;

  TreeNode* node = f.tree.FindChild(f.tree.disciplinesItem, TreeActionKind::Diszi, first);
  f.tree.Select(node);
  // Replies are queued before the command runs, because the question is asked and answered inside
  // RunCommand.
  f.c.prompter.replies.push_back(Answer::No);
  EXPECT_TRUE(IsCancelled(f.tree.RunCommand(Cmd::ItemDelete)));
  ASSERT_EQ(f.c.prompter.questions.size(), 1u);
  EXPECT_EQ(f.c.prompter.questions[0], "Do you really want to delete  First ?");
  EXPECT_EQ(f.c.doc.DisziListe.count(), 2);
  EXPECT_EQ(f.tree.FindNodes(first).size(), 6u);  // 2 groups, ranking and three nodes
  EXPECT_EQ(f.tree.selected(), node);

  f.c.prompter.replies.push_back(Answer::Yes);
  EXPECT_EQ(f.tree.RunCommand(Cmd::ItemDelete), std::nullopt);
  EXPECT_EQ(f.c.doc.DisziListe.count(), 1);
  EXPECT_TRUE(f.tree.matchesItem->children.empty());
  EXPECT_EQ(Texts(f.tree.disciplinesItem), std::vector<std::string>{"Second"});
  EXPECT_EQ(Texts(f.tree.entriesItem), std::vector<std::string>{"Second"});
  // The selection moved on to the next discipline.
  EXPECT_EQ(f.tree.SelectedAction()->discipline, second);
  EXPECT_EQ(f.c.doc.entryCounter, 7);

  // The last one: the selection falls back to Disciplines, the entry counter starts again.
  f.c.prompter.replies.push_back(Answer::Yes);
  // Nothing is selected by hand in between: the command acts on "Second", to which the first
  // deletion moved the selection.
  EXPECT_EQ(f.tree.RunCommand(Cmd::ItemDelete), std::nullopt);
  EXPECT_EQ(f.tree.selected(), f.tree.disciplinesItem);
  EXPECT_EQ(f.c.doc.entryCounter, 0);
  EXPECT_EQ(f.tree.ShowSelection().kind, ViewKind::Empty);
}

TEST(NavigationTree, DeleteClubRemovesItsNodesUnderClubsAndPlayers) {
  TreeFixture f;
  Verein* gone = f.c.AddClub("Gone");
  f.c.AddClub("Stays");
  // Ann is not entered in any discipline. That is the difference from the club "Busy" above: this
  // club may be deleted, and its player goes with it.
  f.c.AddPlayer("Ann", gone);
  f.tree.BuildTree();
  f.tree.Select(f.tree.FindChild(f.tree.clubsItem, TreeActionKind::Verein, gone));
  f.c.prompter.replies.push_back(Answer::Yes);
  EXPECT_EQ(f.tree.RunCommand(Cmd::ItemDelete), std::nullopt);
  EXPECT_EQ(f.c.doc.VereinListe.count(), 1);
  EXPECT_TRUE(f.c.doc.SpielerListe.empty());
  EXPECT_EQ(Texts(f.tree.clubsItem), std::vector<std::string>{"Stays"});
  EXPECT_EQ(Texts(f.tree.playersItem), std::vector<std::string>{"Stays"});
}

// ---- Finding, removing, syncing ----

TEST(NavigationTree, FindNodesPutsChildrenBeforeTheirNodeAndStopsAtAHundred) {
  TreeFixture f;
  Diszi* d = f.AddStartable("Groups", kRoundRobin, 4, 0, 2);
  Verein* club = f.c.doc.VereinListe[0];
  f.tree.BuildTree();
  ASSERT_EQ(f.Start(d), std::nullopt);

  TreeNode* matches = f.MatchesNode(d);
  // The order the search must give: the three children of the node under Matches, then that node,
  // then the ones under Disciplines and Entries. Removing in this order never reaches a child
  // after its parent.
  const std::vector<TreeNode*> expected = {
      matches->children[0].get(),
      matches->children[1].get(),
      matches->children[2].get(),
      matches,
      f.tree.FindChild(f.tree.disciplinesItem, TreeActionKind::Diszi, d),
      f.tree.FindChild(f.tree.entriesItem, TreeActionKind::Meldung, d),
  };
  EXPECT_EQ(f.tree.FindNodes(d), expected);
  // With a start node the search stays within that branch and includes the start node itself, so
  // the first four of the six remain.
  EXPECT_EQ(f.tree.FindNodes(d, matches),
            std::vector<TreeNode*>(expected.begin(), expected.begin() + 4));
  EXPECT_EQ(f.tree.FindNodes(club),
            (std::vector<TreeNode*>{
                f.tree.FindChild(f.tree.clubsItem, TreeActionKind::Verein, club),
                f.tree.FindChild(f.tree.playersItem, TreeActionKind::Spieler, club)}));

  // A node is tied to its record by its action, not by its text, so the copies labelled "x" are
  // found as nodes of d.
  TreeAction a;
  a.kind = TreeActionKind::Diszi;
  a.discipline = d;
  for (int i = 0; i < 150; ++i)
    f.tree.InsertNode("x", 0, 1, f.tree.disciplinesItem, a);
  // There are 156 by now, the 6 from before and 150 copies, but one search returns 100 at most.
  EXPECT_EQ(f.tree.FindNodes(d).size(), 100u);
  // Removal goes on until every node is gone, also past the first hundred.
  f.tree.RemoveNodes(d);
  // One call removed as many nodes as one search can return: 156 less 100 leaves 56.
  EXPECT_EQ(f.tree.FindNodes(d).size(), 56u);
  // Repeating the call until the search comes back empty is what clears a record with more than a
  // hundred nodes; here one more call does it.
  while (!f.tree.FindNodes(d).empty())
    f.tree.RemoveNodes(d);
  EXPECT_TRUE(f.tree.matchesItem->children.empty());
}

TEST(NavigationTree, SyncKeepsSelectionAndExpansion) {
  TreeFixture f;
  Verein* b = f.c.AddClub("Beta");
  Diszi* d = f.c.AddDiszi("Singles");
  f.tree.BuildTree();
  f.tree.clubsItem->expanded = true;
  f.tree.Select(f.tree.FindChild(f.tree.clubsItem, TreeActionKind::Verein, b));

  // Changes made by the menus, without the tree.
  f.c.AddClub("Alpha");
  d->name = "Doubles";
  f.tree.Sync();
  EXPECT_EQ(Texts(f.tree.clubsItem), (std::vector<std::string>{"Alpha", "Beta"}));
  EXPECT_TRUE(f.tree.clubsItem->expanded);
  EXPECT_FALSE(f.tree.playersItem->expanded);
  EXPECT_TRUE(f.tree.rootItem()->expanded);
  EXPECT_EQ(f.tree.selected(), Child(f.tree.clubsItem, "Beta"));
  EXPECT_EQ(Texts(f.tree.disciplinesItem), std::vector<std::string>{"Doubles"});

  // A selection whose record went falls back to the nearest node that is still there.
  f.tree.Select(f.tree.FindChild(f.tree.entriesItem, TreeActionKind::Meldung, d));
  // Closed to show that Sync keeps the top node as the user left it, unlike BuildTree, which
  // leaves a new tree open.
  f.tree.rootItem()->expanded = false;
  // The nodes still refer to the deleted discipline at this point, so Sync has to come before
  // anything else uses them.
  f.c.doc.DisziListe.Delete(d);
  f.tree.Sync();
  // The nearest node left is the parent of the one that went, not another discipline.
  EXPECT_EQ(f.tree.selected(), f.tree.entriesItem);
  EXPECT_FALSE(f.tree.rootItem()->expanded);
}

// ---- Printing through the tree ----

std::vector<std::string> NodeTexts(const std::vector<TreeNode*>& nodes) {
  std::vector<std::string> out;
  for (const TreeNode* n : nodes)
    out.push_back(n->text);
  return out;
}

TEST(NavigationTree, PrintNodesAreThePlanPartsListsAndCardsThatExist) {
  struct Case {
    int system;
    int koMode;
    int entries;
    int groupsOrRounds;
    std::vector<std::string> printed;
  };
  // A complete elimination prints its whole draw only; ranking and match list never print.
  for (const Case& k : std::vector<Case>{
           {kRoundRobin, 0, 8, 2, {"Group 1", "Group 2"}},
           {kElimination, 1, 8, 1, {"Draw"}},
           {kElimination, 2, 8, 1, {"Draw"}},
           {kPoule, 0, 8, 1, {"Poule 1", "Poule 2"}},
           {kSwiss, 0, 8, 3, {"Round 1"}},
       }) {
    SCOPED_TRACE(testing::Message() << "system " << k.system << " mode " << k.koMode);
    TreeFixture f;
    Diszi* d = f.AddStartable("Men", k.system, k.entries, k.koMode, k.groupsOrRounds);
    f.tree.BuildTree();
    // Before the start there is no node under Matches whose children could be printed, and the
    // result is an empty list, not an error.
    EXPECT_TRUE(f.tree.PlanPrintNodes(*d).empty());  // not started
    ASSERT_EQ(f.Start(d), std::nullopt);
    EXPECT_EQ(NodeTexts(f.tree.PlanPrintNodes(*d)), k.printed);
    for (const TreeNode* n : f.tree.PlanPrintNodes(*d))
      EXPECT_EQ(n->parent, f.MatchesNode(d));
  }

  TreeFixture f;
  Diszi* empty = f.c.AddDiszi("Empty");
  Diszi* d = f.AddStartable("Women", kElimination, 2);
  Verein* lonely = f.c.AddClub("Lonely");
  f.tree.BuildTree();
  // No entries means no node to print, so a caller has to be ready for null here and for the
  // players of a club.
  EXPECT_EQ(f.tree.EntriesPrintNode(*empty), nullptr);
  ASSERT_NE(f.tree.EntriesPrintNode(*d), nullptr);
  EXPECT_EQ(f.tree.EntriesPrintNode(*d)->parent, f.tree.entriesItem);
  EXPECT_EQ(f.tree.ClubPlayersPrintNode(*lonely), nullptr);  // a club without players
  // Takes the club of the first player in the list, so it is certain to have at least one player
  // whichever club that is.
  Verein* club = f.c.doc.SpielerListe.head()->club;
  ASSERT_NE(f.tree.ClubPlayersPrintNode(*club), nullptr);
  EXPECT_EQ(f.tree.ClubPlayersPrintNode(*club)->parent, f.tree.playersItem);
  // The club's own sheet can be printed without any players, while the list of its players, asked
  // for above, gives null.
  ASSERT_NE(f.tree.ClubPrintNode(*lonely), nullptr);
  EXPECT_EQ(f.tree.ClubPrintNode(*lonely)->parent, f.tree.clubsItem);
}

}  // namespace
}  // namespace zelta
