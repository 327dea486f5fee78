/*
 * Runs the program object against an in-memory profile, a scripted prompter and a fixed clock, and
 * the profile reader against real files in a temporary folder. Start reads the settings, corrects
 * what is out of range and seeds the generator; from then on each setter writes its value through
 * to the profile at once. Language and sport also reach the pseudo-records for all clubs, all
 * disciplines and the bye, which are renamed or refitted on a change. Choosing a record goes
 * through the prompter only when there is something to choose. The last tests join both halves and
 * settle where the profile file is found.
 */
#include "model/turnier_app.h"
#include "app/text_ids.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/ini_profile.h"
#include "sport/sport.h"
#include "test_support.h"

namespace zelta {
namespace {

using test::Context;
using test::FakePrompter;
using test::FixedClock;
namespace fs = std::filesystem;

// A program on a profile the test fills before the start.
struct Bare {
  MemoryProfile profile;
  FakePrompter prompter;
  FixedClock clock;
  Random random;
  // Declared last because it is built from the four members above and works on them, not on
  // copies: tests read the generator's state and the messages back from those members. It is also
  // destroyed first.
  TurnierApp app{profile, prompter, clock, random};

  // Puts the value straight into the map under section and key, so it has to be called before
  // Start, which reads the settings.
  void Set(const std::string& key, const std::string& value) {
    profile.values["PARAMETER/" + key] = value;
  }
  // Looks up with find, since operator[] would create the key. The marker tells a key that was not
  // written from one with an empty value.
  std::string Get(const std::string& key) const {
    auto it = profile.values.find("PARAMETER/" + key);
    return it == profile.values.end() ? "<missing>" : it->second;
  }
};

TEST(App, EmptyProfileStartsWithTheDefaults) {
  Bare b;
  b.app.Start();
  EXPECT_EQ(b.app.languageIndex(), 0);
  EXPECT_EQ(b.app.sportIndex(), 0);
  EXPECT_EQ(b.app.courtCount(), 9);
  EXPECT_EQ(b.app.courtNumbering(), 0);
  EXPECT_EQ(b.app.refereeForms(), 0);
  EXPECT_EQ(b.app.formsPerPage(), 2);
  EXPECT_EQ(b.app.entryNumbers(), 0);
  EXPECT_EQ(b.app.ReadSaveInterval(), 5);
  // Start writes the sport back even though the profile had none, so the key exists after the
  // first run.
  EXPECT_EQ(b.Get("ZELTA"), "BADMINTON");
  EXPECT_TRUE(b.prompter.messages.empty());
  // The generator is seeded from the clock at start.
  EXPECT_EQ(b.random.state(), static_cast<std::uint32_t>(b.clock.now));
}

TEST(App, StartClampsTheProfileValues) {
  using Getter = int (TurnierApp::*)() const;
  // Three ways of treating a bad value appear here. REFEREE, FORMSPERPAGE and DRAWCOURTS go to the
  // nearest limit, so 7 forms become 3. PLAYERNUMBER turns anything but 0 into 1. FIELDS outside 0
  // to 9999 falls back to the default 9, while "many" reads as 0, which is within range and stays.
  // SAVEINTERVAL gives 60 for -2 as well as for 61.
  struct Case {
    const char* key;
    const char* value;
    Getter getter;
    int expected;
  } cases[] = {
      {"REFEREE", "5", &TurnierApp::refereeForms, 2},
      {"REFEREE", "1", &TurnierApp::refereeForms, 1},
      {"REFEREE", "-2", &TurnierApp::refereeForms, 0},
      {"FORMSPERPAGE", "0", &TurnierApp::formsPerPage, 1},
      {"FORMSPERPAGE", "-4", &TurnierApp::formsPerPage, 1},
      {"FORMSPERPAGE", "7", &TurnierApp::formsPerPage, 3},
      {"FORMSPERPAGE", "3", &TurnierApp::formsPerPage, 3},
      {"DRAWCOURTS", "9", &TurnierApp::courtNumbering, 2},
      {"DRAWCOURTS", "1", &TurnierApp::courtNumbering, 1},
      {"DRAWCOURTS", "-3", &TurnierApp::courtNumbering, 0},
      {"REFEREE", "-1", &TurnierApp::refereeForms, 0},
      {"PLAYERNUMBER", "5", &TurnierApp::entryNumbers, 1},
      {"PLAYERNUMBER", "-1", &TurnierApp::entryNumbers, 1},
      {"PLAYERNUMBER", "0", &TurnierApp::entryNumbers, 0},
      {"FIELDS", "0", &TurnierApp::courtCount, 0},
      {"FIELDS", "250", &TurnierApp::courtCount, 250},
      {"FIELDS", "many", &TurnierApp::courtCount, 0},
      {"FIELDS", "9999", &TurnierApp::courtCount, 9999},
      // Outside what the options table accepts: the default.
      {"FIELDS", "10000", &TurnierApp::courtCount, 9},
      {"FIELDS", "2147483647", &TurnierApp::courtCount, 9},
      {"FIELDS", "-5", &TurnierApp::courtCount, 9},
      {"SAVEINTERVAL", "60", &TurnierApp::ReadSaveInterval, 60},
      {"SAVEINTERVAL", "61", &TurnierApp::ReadSaveInterval, 60},
      {"SAVEINTERVAL", "-2", &TurnierApp::ReadSaveInterval, 60},
  };
  for (const Case& c : cases) {
    Bare b;
    b.Set(c.key, c.value);
    b.app.Start();
    // The inner parentheses are required, because a call binds tighter than the member pointer
    // operator.
    EXPECT_EQ((b.app.*c.getter)(), c.expected) << c.key << "=" << c.value;
  }
}

// Case and trailing blanks count, and anything that is not exactly "Deutsch" means English. Names
// of sections and keys are treated differently: the profile file ignores their case.
TEST(App, LanguageIsRecognisedExactly) {
  struct Case {
    const char* value;
    int language;
  } cases[] = {
      {"Deutsch", 1},  {"English", 0}, {"deutsch", 0}, {"DEUTSCH", 0},
      {"Deutsch ", 0}, {"German", 0},  {"", 0},
  };
  for (const Case& c : cases) {
    Bare b;
    b.Set("LANGUAGE", c.value);
    b.app.Start();
    EXPECT_EQ(b.app.languageIndex(), c.language) << '"' << c.value << '"';
  }
}

// The sport name must match exactly too. An unknown one selects sport 0.
TEST(App, SportOfTheProfileIsSelectedSilently) {
  struct Case {
    const char* value;
    int sport;
  } cases[] = {
      {"TENNIS", 5}, {"TABLETENNIS", 6}, {"VOLLEYBALL", 7}, {"DART", 1},
      {"tennis", 0}, {"CHESS", 0},       {"", 0},
  };
  for (const Case& c : cases) {
    Bare b;
    b.Set("ZELTA", c.value);
    b.app.Start();
    EXPECT_EQ(b.app.sportIndex(), c.sport) << c.value;
    // The profile is put right in the same step: after "CHESS" or "tennis" it holds the name of
    // the sport really in use.
    EXPECT_EQ(b.Get("ZELTA"), SportName(c.sport)) << c.value;
    // Choosing a sport during the start shows no message, unlike SelectSport later on.
    EXPECT_TRUE(b.prompter.messages.empty()) << c.value;
    // The "all disciplines" record carries the defaults of the selected sport.
    EXPECT_EQ(b.app.AlleDisziplinen().pointsPerSet,
              SportartFor(c.sport)->disziDefaults().pointsPerSet);
  }
}

// The message uses the sport's name in the current language, while the profile gets the name from
// SportName, which does not depend on it. A profile written in German can therefore be read after
// a switch to English.
TEST(App, SelectSportAfterStartTellsAndWrites) {
  struct Case {
    int language;
    int sport;
    const char* message;
  } cases[] = {
      {0, 5, "Changed to Tennis"},
      {1, 6, "Sportart nach Tischtennis gewechselt"},
      {1, 2, "Sportart nach Fußball gewechselt"},
  };
  for (const Case& c : cases) {
    // The arguments are sport and language; each case starts from sport 0, so the selection is a
    // real change.
    Context ctx(0, c.language);
    ctx.app.SelectSport(c.sport);
    EXPECT_EQ(ctx.prompter.messages, std::vector<std::string>{c.message});
    EXPECT_EQ(ctx.app.sportIndex(), c.sport);
    EXPECT_EQ(&ctx.app.sport(), SportartFor(c.sport));
    EXPECT_EQ(ctx.profile.values["PARAMETER/ZELTA"], SportName(c.sport));
    // The record for all disciplines must move to the new sport with its defaults, but keep the
    // title of the current language and stay without a number.
    const Diszi& all = ctx.app.AlleDisziplinen();
    EXPECT_EQ(&all.sport(), SportartFor(c.sport));
    EXPECT_EQ(all.setsToWin, SportartFor(c.sport)->disziDefaults().setsToWin);
    EXPECT_EQ(all.number, kNoNumber);
    EXPECT_EQ(all.name, c.language == 0 ? " A l l  Disciplines" : " A l l e  Disziplinen");
  }
}

// Valid indexes run from 0 to 7, so 8 and -1 are the first values beyond either end. Both are
// ignored without a message.
TEST(App, SelectSportOutsideTheTableChangesNothing) {
  Context c(5);
  // The start has already written to the profile, so the count is compared with this value and not
  // with 0.
  const int writes = c.profile.writes;
  for (int index : {8, -1})
    c.app.SelectSport(index);
  EXPECT_EQ(c.app.sportIndex(), 5);
  EXPECT_TRUE(c.prompter.messages.empty());
  EXPECT_EQ(c.profile.writes, writes);
}

// One call makes one write, so a setting survives even if the program does not end properly.
// SetEntryNumbers reduces 7 to 1 before storing, and the profile gets the reduced value as well.
TEST(App, SettersWriteTheProfileAtOnce) {
  using Setter = void (TurnierApp::*)(int);
  using Getter = int (TurnierApp::*)() const;
  struct Case {
    Setter setter;
    Getter getter;
    int value;
    const char* key;
    const char* written;
    int stored;
  } cases[] = {
      {&TurnierApp::SetCourtCount, &TurnierApp::courtCount, 12, "FIELDS", "12", 12},
      {&TurnierApp::SetCourtNumbering, &TurnierApp::courtNumbering, 1, "DRAWCOURTS", "1", 1},
      {&TurnierApp::SetRefereeForms, &TurnierApp::refereeForms, 2, "REFEREE", "2", 2},
      {&TurnierApp::SetFormsPerPage, &TurnierApp::formsPerPage, 3, "FORMSPERPAGE", "3", 3},
      {&TurnierApp::SetEntryNumbers, &TurnierApp::entryNumbers, 7, "PLAYERNUMBER", "1", 1},
      {&TurnierApp::SetEntryNumbers, &TurnierApp::entryNumbers, 0, "PLAYERNUMBER", "0", 0},
  };
  for (const Case& k : cases) {
    Context c;
    const int writes = c.profile.writes;
    (c.app.*k.setter)(k.value);
    EXPECT_EQ(c.profile.writes, writes + 1) << k.key;
    EXPECT_EQ(c.profile.values[std::string("PARAMETER/") + k.key], k.written);
    EXPECT_EQ((c.app.*k.getter)(), k.stored) << k.key;
  }
}

// Switching there and back shows that texts and pseudo-records follow in both directions, with no
// German name left over.
TEST(App, SetLanguageSwitchesTextsAndWritesTheName) {
  Context c;
  c.app.SetLanguage(1);
  EXPECT_EQ(c.app.languageIndex(), 1);
  EXPECT_EQ(c.profile.values["PARAMETER/LANGUAGE"], "Deutsch");
  EXPECT_EQ(c.app.Text(kMsgClubNameMissing), "Name des Vereins fehlt");
  // The pseudo-records are named in the new language.
  EXPECT_EQ(c.app.AlleVereine().name, " A l l e  Vereine");
  EXPECT_EQ(c.app.AlleDisziplinen().name, " A l l e  Disziplinen");
  EXPECT_EQ(c.app.FreilosMeldung().name, "Freilos");
  c.app.SetLanguage(0);
  EXPECT_EQ(c.app.languageIndex(), 0);
  EXPECT_EQ(c.profile.values["PARAMETER/LANGUAGE"], "English");
  EXPECT_EQ(c.app.Text(kMsgClubNameMissing), "Name of the club missing");
  EXPECT_EQ(c.app.FreilosMeldung().name, "Bye");
  EXPECT_EQ(c.app.AlleVereine().name, " A l l  Clubs");
}

// Covers the names given by the start itself, without a call of SetLanguage.
TEST(App, PseudoRecordNamesFollowTheStartLanguage) {
  struct Case {
    int language;
    const char* clubs;
    const char* disciplines;
    const char* bye;
  } cases[] = {
      {0, " A l l  Clubs", " A l l  Disciplines", "Bye"},
      {1, " A l l e  Vereine", " A l l e  Disziplinen", "Freilos"},
  };
  for (const Case& k : cases) {
    Context c(0, k.language);
    EXPECT_EQ(c.app.AlleVereine().name, k.clubs);
    EXPECT_EQ(c.app.AlleDisziplinen().name, k.disciplines);
    EXPECT_EQ(c.app.FreilosMeldung().name, k.bye);
    EXPECT_EQ(c.app.AlleVereine().number, kNoNumber);
    EXPECT_EQ(c.app.FreilosMeldung().number, kNoNumber);
    // The bye belongs to no discipline, so code that is handed an entry has to expect a null
    // discipline and an empty player list.
    EXPECT_EQ(c.app.FreilosMeldung().discipline, nullptr);
    EXPECT_TRUE(c.app.FreilosMeldung().players().empty());
  }
}

// Choosing a record

TEST(ChooseObject, EmptyListChoosesNoneWithoutAsking) {
  // Offering the choice of all clubs does not change this: with no members the answer is null, the
  // same as after a cancelled question. Callers cannot tell the two apart by the result.
  Context c;
  EXPECT_EQ(ChooseObject(c.app, c.doc.VereinListe, kTextClub, &c.app.AlleVereine()), nullptr);
  EXPECT_TRUE(c.prompter.questions.empty());
}

// The one member is returned even when the choice of all is offered, so a caller may get a club
// where it could also have handled the pseudo-record.
TEST(ChooseObject, SingleMemberIsChosenWithoutAsking) {
  Context c;
  Verein* only = c.AddClub("Aachen");
  EXPECT_EQ(ChooseObject(c.app, c.doc.VereinListe, kTextClub), only);
  EXPECT_EQ(ChooseObject(c.app, c.doc.VereinListe, kTextClub, &c.app.AlleVereine()), only);
  EXPECT_TRUE(c.prompter.questions.empty());
}

TEST(ChooseObject, SeveralMembersAskWithTheAllChoiceFirst) {
  Context c;
  Verein* berlin = c.AddClub("Berlin");
  Verein* aachen = c.AddClub("Aachen");
  // The reply is an index into the items shown, not into the list. With the extra first item
  // everything moves down by one, so 2 means Berlin, which has index 1 in the list; without it 0
  // means Aachen. No reply means cancelled and gives null.
  struct Case {
    bool all;
    std::optional<int> reply;
    Verein* chosen;
    std::vector<std::string> items;
  } cases[] = {
      {true, 0, &c.app.AlleVereine(), {" A l l  Clubs", "Aachen", "Berlin"}},
      {true, 2, berlin, {" A l l  Clubs", "Aachen", "Berlin"}},
      {false, 0, aachen, {"Aachen", "Berlin"}},
      {true, std::nullopt, nullptr, {" A l l  Clubs", "Aachen", "Berlin"}},
      {false, std::nullopt, nullptr, {"Aachen", "Berlin"}},
  };
  for (const Case& k : cases) {
    // The context is shared by all rows, so the questions of the previous one have to go. The
    // reply must be waiting before ChooseObject asks.
    c.prompter.questions.clear();
    c.prompter.replies.push_back(k.reply);
    Verein* all = k.all ? &c.app.AlleVereine() : nullptr;
    EXPECT_EQ(ChooseObject(c.app, c.doc.VereinListe, kTextClub, all), k.chosen);
    EXPECT_EQ(c.prompter.questions, std::vector<std::string>{"Please select Club"});
    EXPECT_EQ(c.prompter.lastChoices, k.items);
    // Whatever the answer, the list is as before.
    EXPECT_EQ(c.doc.VereinListe.items(), (std::vector<Verein*>{aachen, berlin}));
  }
}

// The preselected item is also counted in the items shown: Berlin has position 1 after Aachen, and
// 2 when the choice of all stands in front. With no current record, or one that is not in the
// list, it is 0.
TEST(ChooseObject, OpensAtTheRecordTheUserIsLookingAt) {
  Context c;
  Verein* berlin = c.AddClub("Berlin");
  c.AddClub("Aachen");
  Verein stranger(kNoNumber, "Celle");  // not of this tournament: the first item
  const struct {
    Verein* all;
    const Verein* current;
    int preselected;
  } cases[] = {
      {nullptr, berlin, 1},
      {&c.app.AlleVereine(), berlin, 2},
      {nullptr, nullptr, 0},
      {nullptr, &stranger, 0},
  };
  for (const auto& k : cases) {
    // The prompter needs an answer for each question; which one does not matter here, as the
    // result is not looked at.
    c.prompter.replies.push_back(std::optional<int>(0));
    ChooseObject(c.app, c.doc.VereinListe, kTextClub, k.all, k.current);
    EXPECT_EQ(c.prompter.lastPreselected, k.preselected);
  }
}

TEST(ChooseObject, TitleInGerman) {
  Context c(0, 1);
  c.AddDiszi("Herreneinzel");
  c.AddDiszi("Dameneinzel");
  c.prompter.replies.push_back(std::optional<int>(1));
  // The list is sorted by name, so Dameneinzel has index 0 although it was added second, and reply
  // 1 means Herreneinzel.
  EXPECT_EQ(ChooseObject(c.app, c.doc.DisziListe, kTextDiscipline)->name, "Herreneinzel");
  EXPECT_EQ(c.prompter.questions, std::vector<std::string>{"Bitte Disziplin auswählen"});
}

// The profile file

class IniFile : public ::testing::Test {
 protected:
  void SetUp() override {
    // An array and not a pointer to a literal, because mkdtemp writes the name it has chosen over
    // the X's. Each test gets its own folder, so tests running side by side do not meet.
    char pattern[] = "/tmp/zelta-ini-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir = pattern;
  }
  // Can delete the contents only while the folder is writable, so a test that takes the permission
  // away has to give it back.
  void TearDown() override { fs::remove_all(dir); }

  // Binary mode lets \r\n reach the file as given. The stream is a temporary and closes at the end
  // of the statement, so the content is there when a profile opens the file.
  void Write(const std::string& path, const std::string& content) {
    std::ofstream(path, std::ios::binary) << content;
  }
  std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  fs::path dir;
};

// Skips leading blanks and tabs, takes one sign and then digits up to the first other character,
// so "7x" is 7. The digits must follow the sign directly, which makes "- 3" 0. Text without a
// number also gives 0 and cannot be told from a real 0.
TEST(ProfileInt, ParsesLikeTheProfileFunctions) {
  struct Case {
    const char* text;
    int value;
  } cases[] = {
      {"12", 12}, {" 12", 12}, {"\t5", 5}, {"-3", -3}, {"+4", 4},  {"7x", 7},
      {"abc", 0}, {"", 0},     {"- 3", 0}, {"x7", 0},  {"007", 7},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ParseProfileInt(c.text), c.value) << c.text;
}

TEST_F(IniFile, ReadsIntegersAndTextsWithDefaults) {
  const std::string path = (dir / "ZELTA.INI").string();
  Write(path, "[PARAMETER]\nA= 12\nB=-3\nC=abc\nD=7 courts\nLANGUAGE=Deutsch\r\n");
  const IniProfile ini(path);
  EXPECT_EQ(ini.ReadInt("PARAMETER", "A", 99), 12);
  EXPECT_EQ(ini.ReadInt("PARAMETER", "B", 99), -3);
  // The default stands in for a missing key or section, not for a value that cannot be read: C is
  // present, so "abc" gives 0 and not 99.
  EXPECT_EQ(ini.ReadInt("PARAMETER", "C", 99), 0);
  EXPECT_EQ(ini.ReadInt("PARAMETER", "D", 99), 7);
  EXPECT_EQ(ini.ReadInt("PARAMETER", "E", 99), 99);
  EXPECT_EQ(ini.ReadInt("GROUP", "A", 42), 42);
  // The carriage return of a DOS line end is not part of the value. It matters because the
  // language is compared exactly, and "Deutsch" with a trailing \r would mean English.
  EXPECT_EQ(ini.ReadText("PARAMETER", "LANGUAGE", "English"), "Deutsch");
  EXPECT_EQ(ini.ReadText("PARAMETER", "ZELTA", "BADMINTON"), "BADMINTON");
}

TEST_F(IniFile, SectionsAndKeysIgnoreCase) {
  const std::string path = (dir / "ZELTA.INI").string();
  Write(path, "[parameter]\nFields=4\n");
  IniProfile ini(path);
  EXPECT_EQ(ini.ReadInt("PARAMETER", "FIELDS", 9), 4);
  EXPECT_TRUE(ini.HasKey("Parameter", "fields"));
  ASSERT_TRUE(ini.WriteText("PARAMETER", "FIELDS", "5"));
  // The existing key was replaced, not added a second time.
  const IniProfile again(path);
  EXPECT_EQ(again.ReadInt("parameter", "fields", 9), 5);
  const std::string text = Read(path);
  // The digit 4 occurred once in the file, as the old value, so its absence shows the value is
  // gone. Finding "=5" at the same place from the front and from the back shows there is one such
  // line.
  EXPECT_EQ(text.find('4'), std::string::npos) << text;
  EXPECT_EQ(text.find("=5"), text.rfind("=5")) << text;
}

// The file may be edited by hand, so a write has to leave comments, other keys and other sections
// as they are. FIELDS is added to a section that exists, KEY to one that must be created first.
TEST_F(IniFile, WriteKeepsOtherLinesAndSections) {
  const std::string path = (dir / "ZELTA.INI").string();
  Write(path, "; my settings\n[PARAMETER]\nLANGUAGE=Deutsch\n\n[GROUP]\nG4=1 2 3\n");
  IniProfile ini(path);
  ASSERT_TRUE(ini.WriteText("PARAMETER", "FIELDS", "7"));
  ASSERT_TRUE(ini.WriteText("NEW", "KEY", "value"));

  const std::string text = Read(path);
  EXPECT_NE(text.find("; my settings\n"), std::string::npos) << text;
  // The new key joins its own section, ahead of the next one.
  const auto fields = text.find("FIELDS=7");
  ASSERT_NE(fields, std::string::npos) << text;
  EXPECT_LT(text.find("[PARAMETER]"), fields);
  EXPECT_LT(fields, text.find("[GROUP]")) << text;

  // A second object reads the file afresh, so these checks see what is on disk and not what the
  // writer remembers.
  const IniProfile again(path);
  EXPECT_EQ(again.ReadText("PARAMETER", "LANGUAGE", ""), "Deutsch");
  EXPECT_EQ(again.ReadInt("PARAMETER", "FIELDS", 9), 7);
  EXPECT_EQ(again.ReadText("GROUP", "G4", ""), "1 2 3");
  EXPECT_EQ(again.ReadText("NEW", "KEY", ""), "value");
  EXPECT_FALSE(again.HasKey("GROUP", "FIELDS"));
}

// A program that starts and writes back what it read leaves the file alone: a profile on a
// read-only medium or in use by a second call does not matter to it.
TEST_F(IniFile, WritingTheValuesItHoldsLeavesTheFileAlone) {
  // Two things show that nothing is written: the folder refuses new files, and the modification
  // time must stay the same. The second still counts where permissions are not enforced, as for
  // root.
  const std::string path = (dir / "ZELTA.INI").string();
  Write(path, "[PARAMETER]\nZELTA=SQUASH\nFIELDS=4\n");
  const auto before = fs::last_write_time(path);
  fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);  // no new file in it
  IniProfile ini(path);
  EXPECT_TRUE(ini.WriteText("PARAMETER", "FIELDS", "4"));
  // Section and key match in spite of their case, so this is an unchanged value too. It returns
  // true: the profile holds what was asked for, even without a write.
  EXPECT_TRUE(ini.WriteText("parameter", "zelta", "SQUASH"));
  // Given back before the real write below and before TearDown removes the folder.
  fs::permissions(dir, fs::perms::owner_all);
  EXPECT_EQ(fs::last_write_time(path), before);
  // A changed value is written.
  ASSERT_TRUE(ini.WriteText("PARAMETER", "FIELDS", "5"));
  EXPECT_EQ(IniProfile(path).ReadInt("PARAMETER", "FIELDS", 0), 5);
}

// Two folder levels are missing. Opening and asking for a key work without the file; WriteText
// creates the folders and then the file.
TEST_F(IniFile, FirstWriteCreatesTheFolder) {
  const std::string path = (dir / "config" / "zelta" / "ZELTA.INI").string();
  IniProfile ini(path);
  EXPECT_FALSE(ini.HasKey("PARAMETER", "ZELTA"));
  ASSERT_TRUE(ini.WriteText("PARAMETER", "ZELTA", "TENNIS"));
  EXPECT_TRUE(fs::exists(path));
  EXPECT_EQ(IniProfile(path).ReadText("PARAMETER", "ZELTA", ""), "TENNIS");
}

// The same path as with the in-memory profile, now through a file: REFEREE=5 is limited to 2, and
// SQUASH leads to sport 4.
TEST_F(IniFile, ProgramStartsFromTheFileAndWritesBack) {
  const std::string path = (dir / "ZELTA.INI").string();
  Write(path, "[PARAMETER]\nLANGUAGE=Deutsch\nZELTA=SQUASH\nREFEREE=5\nFIELDS=4\n");
  IniProfile ini(path);
  FakePrompter prompter;
  FixedClock clock;
  Random random;
  TurnierApp app(ini, prompter, clock, random);
  app.Start();
  EXPECT_EQ(app.languageIndex(), 1);
  EXPECT_EQ(app.sportIndex(), 4);
  EXPECT_EQ(app.refereeForms(), 2);
  EXPECT_EQ(app.courtCount(), 4);
  app.SetCourtCount(6);
  app.SelectSport(5);
  // Read while the program object still exists, since the setters write at once and not at the
  // end. The language was not touched and must have survived both writes.
  const IniProfile again(path);
  EXPECT_EQ(again.ReadInt("PARAMETER", "FIELDS", 0), 6);
  EXPECT_EQ(again.ReadText("PARAMETER", "ZELTA", ""), "TENNIS");
  EXPECT_EQ(again.ReadText("PARAMETER", "LANGUAGE", ""), "Deutsch");
}

// Sets environment variables for one test and puts the old values back.
class EnvGuard {
 public:
  // Only remembers the values and changes nothing. They are copied into strings because the
  // pointer from getenv may become invalid with the next setenv. An unset variable is kept as
  // nullopt, apart from one that is set but empty.
  explicit EnvGuard(std::vector<std::string> names) {
    for (std::string& n : names) {
      const char* v = getenv(n.c_str());
      saved_.push_back({n, v ? std::optional<std::string>(v) : std::nullopt});
    }
  }
  // Runs however the test is left, so later tests in the same process find the environment as it
  // was.
  ~EnvGuard() {
    for (const auto& [name, value] : saved_)
      Set(name, value);
  }
  // No value removes the variable; the 1 makes setenv replace an existing one. Being static it
  // works on any name, but only names given to a guard are restored.
  static void Set(const std::string& name, const std::optional<std::string>& value) {
    if (value) {
      setenv(name.c_str(), value->c_str(), 1);
    } else {
      unsetenv(name.c_str());
    }
  }

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// ZELTA_INI is the complete path of the file and is used as it stands. XDG_CONFIG_HOME and, after
// it, .config under HOME are folders, to which zelta/ZELTA.INI is added. An empty variable counts
// as unset, so "" falls through to the next choice.
TEST(IniProfilePath, HonoursZeltaIniThenXdgConfigHome) {
  EnvGuard guard({"ZELTA_INI", "XDG_CONFIG_HOME", "HOME"});
  struct Case {
    std::optional<std::string> zeltaIni;
    std::optional<std::string> xdg;
    std::string home;
    std::string path;
  } cases[] = {
      {"/tmp/elsewhere/my.ini", "/tmp/xdg", "/tmp/home", "/tmp/elsewhere/my.ini"},
      {std::nullopt, "/tmp/xdg", "/tmp/home", "/tmp/xdg/zelta/ZELTA.INI"},
      {"", "/tmp/xdg", "/tmp/home", "/tmp/xdg/zelta/ZELTA.INI"},
      {std::nullopt, std::nullopt, "/tmp/home", "/tmp/home/.config/zelta/ZELTA.INI"},
      {std::nullopt, "", "/tmp/home", "/tmp/home/.config/zelta/ZELTA.INI"},
  };
  for (const Case& c : cases) {
    // All three are set in each case, with nullopt removing a variable, so nothing remains from
    // the case before.
    EnvGuard::Set("ZELTA_INI", c.zeltaIni);
    EnvGuard::Set("XDG_CONFIG_HOME", c.xdg);
    EnvGuard::Set("HOME", c.home);
    EXPECT_EQ(IniProfile::DefaultPath(), c.path);
  }
}

}  // namespace
}  // namespace zelta
