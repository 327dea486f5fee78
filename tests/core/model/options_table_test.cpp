/*
 * Checks how a text typed for an option is converted, limited and stored. StoreOption either
 * returns nothing and saves the value, or returns the refusal and leaves the profile alone. The
 * tournament's name is the exception among the options tested, as it belongs to the document and
 * marks it modified, while the others go to the application's profile.
 */
#include "model/options_table.h"
#include "app/text_ids.h"

#include <gtest/gtest.h>

#include "test_support.h"

namespace zelta {
namespace {

using test::Context;
using F = OptionField;

TEST(OptionsTable, StoresEachRowAndWritesTheProfile) {
  struct Case {
    F field;
    const char* typed;
    // The key within the PARAMETER section, which the check below puts in front.
    const char* key;  // profile key written, or none
    // The form in which the choice is saved differs: a language is stored by its name even when
    // typed as "1", while the other choices are stored as their number.
    const char* stored;
  } cases[] = {
      {F::Language, "Deutsch", "LANGUAGE", "Deutsch"},
      {F::Language, "1", "LANGUAGE", "Deutsch"},
      {F::Autosave, " 12 ", "SAVEINTERVAL", "12"},
      {F::Autosave, "0", "SAVEINTERVAL", "0"},
      {F::Courts, "14", "FIELDS", "14"},
      {F::CourtNumbering, "automatically by ZELTA", "DRAWCOURTS", "1"},
      {F::CourtNumbering, "0", "DRAWCOURTS", "0"},
      {F::EntryNumbers, "Yes", "PLAYERNUMBER", "1"},
      {F::EntryNumbers, "0", "PLAYERNUMBER", "0"},
      {F::RefereeForms, "Print single at start of a match", "REFEREE", "2"},
      {F::FormsPerPage, "3", "FORMSPERPAGE", "3"},
  };
  for (const Case& k : cases) {
    // A new context for each row, so that a value written by an earlier row cannot satisfy the
    // check.
    Context c;
    EXPECT_EQ(StoreOption(c.doc, k.field, k.typed), std::nullopt) << k.typed;
    EXPECT_EQ(c.profile.values["PARAMETER/" + std::string(k.key)], k.stored) << k.typed;
    EXPECT_FALSE(c.doc.modified) << k.typed;
  }
}

TEST(OptionsTable, RefusesValuesOutsideTheRowAndChangesNothing) {
  struct Case {
    F field;
    const char* typed;
    Check refusal;
  } cases[] = {
      {F::Autosave, "61", Refuse(kMsgWholeNumber, {"0", "60"})},
      {F::Courts, "-1", Refuse(kMsgWholeNumber, {"0", "9999"})},
      {F::Courts, "many", Refuse(kMsgWholeNumber, {"0", "9999"})},
      {F::FormsPerPage, "0", Refuse(kMsgWholeNumber, {"1", "3"})},
      {F::CourtNumbering, "3", Refuse(kMsgNoChoice, {"3"})},
      {F::Language, "Francais", Refuse(kMsgNoChoice, {"Francais"})},
      {F::EntryNumbers, "Ja", Refuse(kMsgNoChoice, {"Ja"})},  // the English table offers Yes and No
  };
  for (const Case& k : cases) {
    Context c;
    // Counted before the call, as a refusal must not write even an unchanged value.
    const int writes = c.profile.writes;
    EXPECT_EQ(StoreOption(c.doc, k.field, k.typed), k.refusal) << k.typed;
    EXPECT_EQ(c.profile.writes, writes) << k.typed;
  }
}

TEST(OptionsTable, NameIsTrimmedAndMarksTheTournamentModified) {
  Context c;
  EXPECT_EQ(StoreOption(c.doc, F::Name, "  Club Cup "), std::nullopt);
  EXPECT_EQ(c.doc.name, "Club Cup");
  EXPECT_TRUE(c.doc.modified);
  // Cleared so that the check below proves the second call sets the flag by itself.
  c.doc.SetModified(false);
  EXPECT_EQ(StoreOption(c.doc, F::Name, "   "), std::nullopt);  // only spaces: no name
  EXPECT_EQ(c.doc.name, "");
  EXPECT_TRUE(c.doc.modified);
}

TEST(OptionsTable, ShownTextsFollowTheLanguage) {
  Context c;
  c.app.SetCourtNumbering(1);
  EXPECT_EQ(OptionText(c.doc, F::CourtNumbering), "automatically by ZELTA");
  EXPECT_EQ(OptionText(c.doc, F::Language), "English");
  // Takes effect at once: the same court numbering that read English above reads German below,
  // without being stored again.
  ASSERT_EQ(StoreOption(c.doc, F::Language, "Deutsch"), std::nullopt);
  EXPECT_EQ(c.app.languageIndex(), 1);
  EXPECT_EQ(OptionText(c.doc, F::Language), "Deutsch");
  EXPECT_EQ(OptionText(c.doc, F::CourtNumbering), "automatisch durch ZELTA");
  EXPECT_EQ(OptionText(c.doc, F::EntryNumbers), "Nein");
  // The names of the languages stay the same in either language, so a user can find the way back.
  EXPECT_EQ(OptionChoices(c.app, F::Language), (std::vector<std::string>{"English", "Deutsch"}));
}

TEST(OptionsTable, SaveIntervalIsClampedToAnHour) {
  Context c;
  // Clamps to 60 and returns the value used, whereas StoreOption refuses 61 for the same setting.
  EXPECT_EQ(StoreSaveInterval(c.app, 90), 60);
  EXPECT_EQ(StoreSaveInterval(c.app, -5), 60);  // taken as unsigned, as the frame does
  EXPECT_EQ(StoreSaveInterval(c.app, 0), 0);
  EXPECT_EQ(c.app.ReadSaveInterval(), 0);
}

}  // namespace
}  // namespace zelta
