/*
 * Checks that the tables of menu and toolbar commands agree with each other and with the text
 * table, and that the rules for enabling commands follow the content of a tournament. AllCommands
 * collects the entries as pointers, and the first test compares these with the results of
 * FindCommand by address. The other tests look at the toolbar lists, the sport menus and
 * DocumentAllows directly, and none depends on another having run.
 */
#include "app/command_table.h"

#include <gtest/gtest.h>

#include <set>

#include "app/texts.h"
#include "test_support.h"

namespace zelta {
namespace {

// The loops bind by reference because the result points into the lists themselves. Those lists
// must outlive it, and a copied entry would never equal what FindCommand returns. Menu entries
// with id 0 are left out.
std::vector<const MenuItem*> AllCommands() {
  std::vector<const MenuItem*> all;
  for (const Menu& menu : MenuBar()) {
    for (const MenuItem& m : menu.items)
      if (m.id) all.push_back(&m);
    for (const MenuItem& m : menu.sportEnglish)
      all.push_back(&m);
  }
  for (const MenuItem& m : ToolbarCommands())
    all.push_back(&m);
  return all;
}

TEST(CommandTable, EveryCommandHasOneEntryReachableFromBothIdsAndItsPromptInBothLanguages) {
  // One set holds the ids of both languages, so an English id that serves as another command's
  // German id is caught as well.
  std::set<int> ids;
  for (const MenuItem* m : AllCommands()) {
    SCOPED_TRACE(m->id);
    EXPECT_TRUE(ids.insert(m->id).second);
    // A command may use one id for both languages, and inserting it twice would fail.
    if (m->germanId != m->id) {
      EXPECT_TRUE(ids.insert(m->germanId).second);
    }
    EXPECT_EQ(FindCommand(m->id), m);
    EXPECT_EQ(FindCommand(m->germanId), m);
    EXPECT_EQ(EnglishCommandId(m->germanId), m->id);
    // The program's own commands: German id = English id + 1.
    if (m->id >= 33040 && m->id < 34240 && m->station != CommandStation::Application) {
      EXPECT_EQ(m->germanId, m->id + 1);
    }
    if (m->id != Cmd::RecentFile && m->id != Cmd::Toolbar && m->id != Cmd::StatusBar) {
      EXPECT_TRUE(HasText(m->id));
      if (m->germanId != m->id) {
        EXPECT_TRUE(HasText(m->germanId));
      }
    }
  }
  EXPECT_EQ(FindCommand(12345), nullptr);
  // An unknown id passes through unchanged instead of becoming 0.
  EXPECT_EQ(EnglishCommandId(12345), 12345);
}

TEST(CommandTable, ToolbarListsPairTheLanguagesButtonForButton) {
  const auto& en = ToolbarButtons(0);
  const auto& de = ToolbarButtons(1);
  ASSERT_EQ(en.size(), 29u);
  ASSERT_EQ(de.size(), 29u);
  // Six zeros among 29 entries leave 23 buttons. The loop then requires the zeros at the same
  // positions in both lists.
  EXPECT_EQ(std::count(en.begin(), en.end(), 0), 6);
  for (std::size_t i = 0; i < en.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(en[i] == 0, de[i] == 0);
    if (en[i]) {
      ASSERT_NE(FindCommand(en[i]), nullptr);
      EXPECT_EQ(FindCommand(de[i]), FindCommand(en[i]));
      // FindCommand accepts either id, so the check above would also pass with an English id in
      // the German list. This one demands the German id.
      EXPECT_EQ(FindCommand(de[i])->germanId, de[i]);
    }
  }
}

TEST(CommandTable, SportMenusListAllEightSportsInEachLanguagesOrder) {
  const Menu& options = MenuBar()[6];
  ASSERT_EQ(options.sportEnglish.size(), 8u);
  ASSERT_EQ(options.sportGerman.size(), 8u);
  std::set<int> indices;
  for (const MenuItem& m : options.sportGerman)
    indices.insert(m.sportIndex);
  // Eight entries with eight different indices: no sport appears twice.
  EXPECT_EQ(indices.size(), 8u);
  EXPECT_EQ(options.sportGerman[2].germanText, "&Fußball");
  EXPECT_EQ(options.sportGerman[2].id, Cmd::SportSoccer);
  EXPECT_EQ(options.sportEnglish[3].text, "&Soccer");
  EXPECT_EQ(FindCommand(Cmd::SportTableTennis)->sportIndex, 6);
}

TEST(CommandTable, DocumentRulesOnAnEmptyAndAFilledTournament) {
  test::Context ctx;
  const std::vector<EnableRule> rules = {EnableRule::HasDiscipline,
                                         EnableRule::CanStart,
                                         EnableRule::HasStarted,
                                         EnableRule::HasPlaces,
                                         EnableRule::HasClub,
                                         EnableRule::HasPlayer,
                                         EnableRule::HasDisciplineAndClub,
                                         EnableRule::HasEntry,
                                         EnableRule::CanTransfer};
  for (EnableRule r : rules)
    EXPECT_FALSE(DocumentAllows(ctx.doc, r));
  EXPECT_TRUE(DocumentAllows(ctx.doc, EnableRule::Always));
  // Always and NoHandler do not depend on the document, unlike the rules in the list.
  EXPECT_FALSE(DocumentAllows(ctx.doc, EnableRule::NoHandler));

  Verein* club = ctx.AddClub("Club");
  Diszi* d = ctx.AddDiszi("Open");
  EXPECT_TRUE(DocumentAllows(ctx.doc, EnableRule::HasDisciplineAndClub));
  EXPECT_FALSE(DocumentAllows(ctx.doc, EnableRule::HasPlayer));
  ctx.AddEntry(d, {ctx.AddPlayer("Ann", club)});
  EXPECT_TRUE(DocumentAllows(ctx.doc, EnableRule::HasEntry));
  EXPECT_FALSE(DocumentAllows(ctx.doc, EnableRule::CanStart));  // one entry is not enough
  ctx.AddEntry(d, {ctx.AddPlayer("Bob", club)});
  EXPECT_TRUE(DocumentAllows(ctx.doc, EnableRule::CanStart));
  EXPECT_FALSE(DocumentAllows(ctx.doc, EnableRule::HasStarted));
}

}  // namespace
}  // namespace zelta
