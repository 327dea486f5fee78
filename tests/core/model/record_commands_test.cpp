/*
 * Runs the commands for clubs, players and disciplines against an in-memory tournament and
 * compares the outcome with the state left behind. Tests build a fresh Context, fill it through
 * its Add helpers, call a command and then look at the returned Check, the record lists and the
 * document's modified flag. An empty Check means that the command went through, while a filled one
 * holds a refusal or a cancellation. Deletions ask a question first, so the prompter's replies
 * have to be set before the call. The address export is the exception: it is judged by the files
 * found in a temporary folder.
 */
#include "model/record_commands.h"
#include "app/text_ids.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "file_system_fakes.h"
#include "model/diszi_settings.h"
#include "model/document.h"
#include "model/entry_commands.h"
#include "model/options_table.h"
#include "model/plan.h"
#include "test_support.h"

namespace zelta {
namespace {

using test::Context;

// The count is in copies of s, not in bytes: a two-byte character repeated 255 times gives a
// string of 510 bytes, which the name length cases rely on. With n of 0 or less the result is
// empty.
std::string Repeat(const std::string& s, int n) {
  std::string r;
  for (int i = 0; i < n; ++i)
    r += s;
  return r;
}

// Keeps the order of the list, so comparing the result checks the sorting as well as the contents.
// It accepts lists of different record types, as long as their elements are pointers to something
// with a name.
std::vector<std::string> Names(const auto& list) {
  std::vector<std::string> n;
  for (const auto* r : list)
    n.push_back(r->name);
  return n;
}

// A running discipline's plan that withdraws entries the way the systems do: the entry stays.
class WithdrawingPlan : public Plan {
 public:
  using Plan::Plan;
  const char* ClassName() const override { return "PlanGruppe"; }
  void Store(ArchiveWriter&) const override {}
  void Load(ArchiveReader&) override {}
  // Only sets the mark and leaves the entry in the lists of its discipline and its players. A
  // caller that expects the entry to be gone afterwards still finds it, and that is the situation
  // the DeletePlayer test needs.
  void RemoveEntry(Meldung* m) override {
    m->withdrawn = 1;
    ++removed;
  }
  int removed = 0;
};

// ---- Enabling ----

TEST(RecordCommands, EnablingFollowsTheTournamentState) {
  const std::vector<int> all = {Cmd::NewDiscipline,   Cmd::ChangeDiscipline, Cmd::DeleteDiscipline,
                                Cmd::StartDiscipline, Cmd::NewClub,          Cmd::ChangeClub,
                                Cmd::DeleteClub,      Cmd::StandardLetter,   Cmd::NewPlayer,
                                Cmd::ChangePlayer,    Cmd::DeletePlayer,     Cmd::NewEntry,
                                Cmd::ChangeEntry,     Cmd::DeleteEntry,      Cmd::Transfer};
  // These two are expected in every state, even in an empty tournament, so the cases below list
  // only what comes on top of them.
  const std::set<int> always = {Cmd::NewClub, Cmd::NewDiscipline};
  struct Case {
    const char* state;
    // Fills a new Context for its row, so no state is carried over from one case to the next.
    std::function<void(Context&)> build;
    std::set<int> enabled;  // besides New club and New discipline
  } cases[] = {
      {"empty", [](Context&) {}, {}},
      {"one club",
       [](Context& c) { c.AddClub("TV Mitte"); },
       {Cmd::ChangeClub, Cmd::DeleteClub, Cmd::StandardLetter, Cmd::NewPlayer}},
      {"a discipline, no club",
       [](Context& c) { c.AddDiszi("HE"); },
       {Cmd::ChangeDiscipline, Cmd::DeleteDiscipline}},
      {"club, player and a discipline with one entry",
       [](Context& c) {
         Spieler* p = c.AddPlayer("Meier", c.AddClub("TV Mitte"));
         c.AddEntry(c.AddDiszi("HE"), {p});
       },
       {Cmd::ChangeClub, Cmd::DeleteClub, Cmd::StandardLetter, Cmd::NewPlayer, Cmd::ChangePlayer,
        Cmd::DeletePlayer, Cmd::ChangeDiscipline, Cmd::DeleteDiscipline, Cmd::NewEntry,
        Cmd::ChangeEntry, Cmd::DeleteEntry}},
      {"boarding discipline with two entries",
       [](Context& c) {
         // The second entry is the only difference from the case before, and StartDiscipline is
         // the only command it adds: one entry is not enough to start a discipline.
         Verein* v = c.AddClub("TV Mitte");
         Diszi* d = c.AddDiszi("HE");
         c.AddEntry(d, {c.AddPlayer("Meier", v)});
         c.AddEntry(d, {c.AddPlayer("Schulz", v)});
       },
       {Cmd::ChangeClub, Cmd::DeleteClub, Cmd::StandardLetter, Cmd::NewPlayer, Cmd::ChangePlayer,
        Cmd::DeletePlayer, Cmd::ChangeDiscipline, Cmd::DeleteDiscipline, Cmd::StartDiscipline,
        Cmd::NewEntry, Cmd::ChangeEntry, Cmd::DeleteEntry}},
      {"placed entries but nothing boarding",
       [](Context& c) {
         Verein* v = c.AddClub("TV Mitte");
         Diszi* d = c.AddDiszi("HE");
         c.AddEntry(d, {c.AddPlayer("Meier", v)})->place = 1;
         c.AddEntry(d, {c.AddPlayer("Schulz", v)})->place = 2;
         // With its status no longer boarding, the discipline can't be started although it has two
         // entries. Its places alone don't enable Transfer either, because there is no boarding
         // discipline to receive anyone.
         d->status = kFinished;
       },
       {Cmd::ChangeClub, Cmd::DeleteClub, Cmd::StandardLetter, Cmd::NewPlayer, Cmd::ChangePlayer,
        Cmd::DeletePlayer, Cmd::ChangeDiscipline, Cmd::DeleteDiscipline, Cmd::NewEntry,
        Cmd::ChangeEntry, Cmd::DeleteEntry}},
      {"placed entries and an empty boarding discipline",
       [](Context& c) {
         Verein* v = c.AddClub("TV Mitte");
         Diszi* d = c.AddDiszi("HE");
         c.AddEntry(d, {c.AddPlayer("Meier", v)})->place = 1;
         c.AddEntry(d, {c.AddPlayer("Schulz", v)})->place = 2;
         d->status = kFinished;
         // This gives Transfer a target and so enables it. StartDiscipline stays off, because the
         // boarding discipline has no entries and the one with entries is finished.
         c.AddDiszi("HE B");
       },
       {Cmd::ChangeClub, Cmd::DeleteClub, Cmd::StandardLetter, Cmd::NewPlayer, Cmd::ChangePlayer,
        Cmd::DeletePlayer, Cmd::ChangeDiscipline, Cmd::DeleteDiscipline, Cmd::NewEntry,
        Cmd::ChangeEntry, Cmd::DeleteEntry, Cmd::Transfer}},
  };
  for (const Case& k : cases) {
    Context c;
    k.build(c);
    for (const int id : all) {
      // count() gives 0 or 1 for a set, so the expectation is true when the id is in either of the
      // two sets.
      const bool expected = always.count(id) || k.enabled.count(id);
      EXPECT_EQ(RecordCommandEnabled(c.doc, id), expected) << k.state << ", command " << id;
      // Command ids come in pairs, the German one directly after the other. Both have to be
      // enabled in the same states, so the table names just the first of each pair.
      EXPECT_EQ(RecordCommandEnabled(c.doc, id + 1), expected)
          << k.state << ", German command " << id + 1;
    }
  }
}

TEST(RecordCommands, UnknownIdsAreNeverEnabled) {
  Context c;
  for (const int id : {0, -1, 33302, 33409, 33440, 33640, 57603})
    EXPECT_FALSE(RecordCommandEnabled(c.doc, id)) << id;
}

// ---- Clubs ----

TEST(NewClub, ProposesTheNextNumberInTheCurrentLanguage) {
  for (const auto& [language, name] :
       std::vector<std::pair<int, std::string>>{{0, "Club 3"}, {1, "Verein 3"}}) {
    // The first argument selects the sport and the second the language. With two clubs in the list
    // the proposal has to use number 3, in the word of the chosen language.
    Context c(0, language);
    c.AddClub("A");
    c.AddClub("B");
    const ClubValues v = NewClubProposal(c.doc);
    EXPECT_EQ(v.name, name);
    EXPECT_TRUE(v.contact.empty() && v.street.empty() && v.city.empty() && v.phone.empty() &&
                v.fax.empty() && v.remark.empty());
  }
}

TEST(NewClub, ChecksTheName) {
  struct Case {
    std::string name;
    Check expected;
  } cases[] = {
      {"", Refuse(kMsgClubNameMissing)},
      {"    ", Refuse(kMsgClubNameMissing)},
      {"TV Mitte", Refuse(kMsgClubNameTaken)},
      {"  TV Mitte ", Refuse(kMsgClubNameTaken)},  // trimmed before the comparison
      {"TV mitte", std::nullopt},                  // the comparison is case-sensitive
      {"TV Mitte 2", std::nullopt},
      {Repeat("x", 255), std::nullopt},
      {Repeat("x", 256), Refuse(kMsgNameTooLong, {"255"})},
      {Repeat("\xC3\xA4", 255), std::nullopt},  // 255 umlauts are 510 bytes but 255 characters
      {Repeat("\xC3\xA4", 256), Refuse(kMsgNameTooLong, {"255"})},
  };
  for (const Case& k : cases) {
    Context c;
    c.AddClub("TV Mitte");
    Verein* made = nullptr;
    // The made pointer starts as null and has to stay null on a refusal, so a caller can tell from
    // it as well whether a club was created.
    const Check result = NewClub(c.doc, ClubValues{k.name, "", "", "", "", "", ""}, &made);
    EXPECT_EQ(result, k.expected) << '"' << k.name << '"';
    // A Check converts to true when it holds a refusal, so the conditions read the other way round
    // from what one might expect: refused leaves the one club from the set-up, accepted gives two.
    EXPECT_EQ(c.doc.VereinListe.count(), k.expected ? 1 : 2) << k.name;
    EXPECT_EQ(c.doc.modified, !k.expected) << k.name;
    EXPECT_EQ(made != nullptr, !k.expected) << k.name;
  }
}

// Tabs, line breaks, escape sequences and NUL bytes are refused wherever names and texts of
// records are typed; nothing changes.
TEST(TypedTexts, ControlCharactersAreRefusedEverywhere) {
  using Store = std::function<Check(Context&, const std::string&)>;
  // Each function puts the given text into one place and fills what else the command needs with
  // valid values. The control character is then the only reason left for a refusal, whichever
  // check runs first.
  const std::vector<std::pair<const char*, Store>> stores = {
      {"new club",
       [](Context& c, const std::string& t) {
         return NewClub(c.doc, ClubValues{t, "", "", "", "", "", ""});
       }},
      {"club contact",
       [](Context& c, const std::string& t) {
         return NewClub(c.doc, ClubValues{"New", t, "", "", "", "", ""});
       }},
      {"club rename",
       [](Context& c, const std::string& t) {
         return RenameClub(c.doc, *c.doc.VereinListe.head(), t);
       }},
      {"new player",
       [](Context& c, const std::string& t) {
         PlayerValues v;
         v.name = t;
         v.club = c.doc.VereinListe.head();
         return NewPlayer(c.doc, v);
       }},
      {"player remark",
       [](Context& c, const std::string& t) {
         PlayerValues v;
         v.name = "Eva";
         v.club = c.doc.VereinListe.head();
         v.remark = t;
         return NewPlayer(c.doc, v);
       }},
      {"discipline name",
       [](Context& c, const std::string& t) {
         return StoreDisziField(c.doc, *c.doc.DisziListe.head(), DisziField::Name, t);
       }},
      {"tournament name",
       [](Context& c, const std::string& t) { return StoreOption(c.doc, OptionField::Name, t); }},
      {"typed entry player",
       [](Context& c, const std::string& t) {
         Diszi& d = *c.doc.DisziListe.head();
         auto entry = MakeNewEntry(c.doc, d);
         // The entry belongs to this function and is not added to the discipline; Ok() alone has
         // to turn the text down. The typed club is the existing one, so the refusal can only come
         // from the player's name.
         EntryEdit edit(c.doc, *entry, true);
         edit.slots[0].typedPlayer = t;
         edit.slots[0].typedClub = "TV Mitte";
         return edit.Ok();
       }},
  };
  // The NUL text needs its explicit length of 3, since a string built from a plain literal would
  // end at the NUL and hold only "N". The last text ends in the UTF-8 form of U+0085, a control
  // character of two bytes, so a check of single bytes below 0x20 would miss it.
  const std::string texts[] = {"Tab\there", "C\x1b[31mX", std::string("N\0L", 3), "Two\nlines",
                               "C1\xC2\x85"};
  for (const auto& [what, store] : stores) {
    for (const std::string& text : texts) {
      Context c;
      c.AddClub("TV Mitte");
      c.AddDiszi("Singles");
      // Clears the flag after the set-up, so that a flag found set further down can only come from
      // the command under test.
      c.doc.SetModified(false);
      EXPECT_EQ(store(c, text), Refuse(kMsgControlCharacters)) << what;
      EXPECT_FALSE(c.doc.modified) << what;
      // The set-up left one club and no players, so these counts also show that a refused text
      // creates no record on the way.
      EXPECT_EQ(c.doc.VereinListe.count(), 1) << what;
      EXPECT_TRUE(c.doc.SpielerListe.empty()) << what;
    }
  }
}

TEST(NewClub, StoresTheTrimmedNameAndTheTextsInNameOrder) {
  Context c;
  c.AddClub("TV Mitte");
  Verein* made = nullptr;
  // The fields are positional: name, contact, street, city, phone, fax, remark. Every value is
  // different, so two swapped fields would show up in the comparisons below.
  const ClubValues values{"  BC Aachen  ", "Frau Kurz", "Weg 1",    "52062 Aachen",
                          "0241 1",        "0241 2",    "seit 1950"};
  ASSERT_EQ(NewClub(c.doc, values, &made), std::nullopt);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->name, "BC Aachen");
  EXPECT_EQ(made->contact, "Frau Kurz");
  EXPECT_EQ(made->street, "Weg 1");
  EXPECT_EQ(made->city, "52062 Aachen");
  EXPECT_EQ(made->phone, "0241 1");
  EXPECT_EQ(made->fax, "0241 2");
  EXPECT_EQ(made->remark, "seit 1950");
  // The new club sorts first but gets the second number: numbers follow the order of creation, not
  // the position in the list.
  EXPECT_EQ(made->number, 30002);
  EXPECT_EQ(Names(c.doc.VereinListe), (std::vector<std::string>{"BC Aachen", "TV Mitte"}));
}

// The members are initialised in the order of their declaration, and the later ones use the
// earlier ones. The Context therefore has to stay first, and a club has to come before its
// players.
struct ClubFixture {
  Context c;
  Verein* mitte = c.AddClub("TV Mitte");
  Verein* nord = c.AddClub("FC Nord");
  Spieler* meier = c.AddPlayer("Meier", mitte);
  Spieler* schulz = c.AddPlayer("Schulz", mitte);
  Spieler* wolf = c.AddPlayer("Wolf", nord);
  Diszi* he = c.AddDiszi("HE");
};

TEST(DeleteClub, RefusedWhileAPlayerOfTheClubHasEntries) {
  ClubFixture f;
  // Schulz is the second player of the club, so a check that looked only at the first one would
  // let the deletion through.
  f.c.AddEntry(f.he, {f.schulz});
  EXPECT_EQ(DeleteClub(f.c.doc, *f.mitte), Refuse(kMsgClubHasActivePlayers));
  // The refusal has to come before the question; the user is not asked about a deletion that can't
  // happen.
  EXPECT_TRUE(f.c.prompter.questions.empty());
  EXPECT_EQ(f.c.doc.VereinListe.count(), 2);
  EXPECT_EQ(f.c.doc.SpielerListe.count(), 3);
  EXPECT_FALSE(f.c.doc.modified);
}

TEST(DeleteClub, NoKeepsEverything) {
  ClubFixture f;
  f.c.AddEntry(f.he, {f.wolf});  // another club's entries do not matter
  f.c.prompter.replies = {Answer::No};
  // A No comes back as a filled Check of its own kind, so callers can tell it from success and
  // need not show it as a refusal.
  EXPECT_TRUE(IsCancelled(DeleteClub(f.c.doc, *f.mitte)));
  EXPECT_EQ(f.c.prompter.questions,
            std::vector<std::string>{"Do you really want to delete  TV Mitte ?"});
  EXPECT_EQ(f.c.doc.VereinListe.count(), 2);
  EXPECT_EQ(f.c.doc.SpielerListe.count(), 3);
  EXPECT_FALSE(f.c.doc.modified);
}

TEST(DeleteClub, YesDeletesTheClubWithItsPlayers) {
  ClubFixture f;
  f.c.AddEntry(f.he, {f.wolf});
  f.c.prompter.replies = {Answer::Yes};
  EXPECT_EQ(DeleteClub(f.c.doc, *f.mitte), std::nullopt);
  // Meier and Schulz go with their club, while Wolf keeps both its place in the list and its
  // entry.
  EXPECT_EQ(Names(f.c.doc.VereinListe), std::vector<std::string>{"FC Nord"});
  EXPECT_EQ(Names(f.c.doc.SpielerListe), std::vector<std::string>{"Wolf"});
  EXPECT_EQ(f.wolf->entries.count(), 1);
  EXPECT_TRUE(f.c.doc.modified);
}

// ---- Address export ----

class TempDir {
 public:
  TempDir() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "zelta-records-XXXXXX").string();
    // mkdtemp replaces the six X in the buffer it is given, so it needs a writable string and
    // can't work on a temporary or a constant. It returns the same buffer, which is copied into
    // path.
    path = ::mkdtemp(pattern.data());
  }
  ~TempDir() {
    // The overload with an error code reports a failed removal through ec. The other one throws,
    // and an exception leaving a destructor would end the whole test run.
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  std::string path;
};

// Binary mode keeps the line ends as they are in the file. A file that can't be opened gives an
// empty string, so a missing file and an empty one look the same here.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteFile(const std::string& path, const std::string& bytes) {
  // The stream is a temporary and closes at the end of the statement, so the bytes are in the file
  // before the command under test opens it. Existing content is replaced.
  std::ofstream(path, std::ios::binary) << bytes;
}

// The order of a directory listing is not defined, so compare the result with at most one name, or
// sort it first.
std::vector<std::string> FilesIn(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir))
    names.push_back(e.path().filename().string());
  return names;
}

TEST(ExportClubAddresses, WritesTheHeaderAndOneLinePerClubInListOrder) {
  TempDir dir;
  Context c;
  Verein* m = c.AddClub("TV M\xC3\xBCnster");  // TV Münster
  m->contact = "Frau K\xC3\xB6hler";
  // The literal is split because a hex escape takes in every hex digit that follows: without the
  // gap, the "e" would become part of the \x9F escape.
  m->street =
      "Hauptstra\xC3\x9F"
      "e 1";
  m->city = "48143 M\xC3\xBCnster";
  m->phone = "0251 1";
  m->remark = "Halle #2";  // a '#' inside a field is written as it is
  c.AddClub("BC Aachen");
  const std::string path = dir.path + "/clubs.txt";

  ASSERT_EQ(ExportClubAddresses(c.doc, path), std::nullopt);
  // Seven fields make six separators, so a club with only a name ends in six '#'. The missing fax
  // of the second club shows as two '#' in a row between phone and remark.
  EXPECT_EQ(ReadFile(path),
            "Name#Contact person#Street#City, State, ZIP#Phone#Fax#Remark\n"
            "BC Aachen######\n"
            "TV M\xC3\xBCnster#Frau K\xC3\xB6hler#Hauptstra\xC3\x9F"
            "e 1#48143 M\xC3\xBCnster"
            "#0251 1##Halle #2\n");
  // The folder holds just the target file, so the export has left no intermediate file behind.
  EXPECT_EQ(FilesIn(dir.path), std::vector<std::string>{"clubs.txt"});
  EXPECT_FALSE(c.doc.modified);
}

TEST(ExportClubAddresses, WithoutClubsOnlyTheLocalisedHeader) {
  TempDir dir;
  Context c(0, 1);
  const std::string path = dir.path + "/leer.txt";
  // The old text is longer than the new header, so bytes left over from it would show at the end
  // of the file.
  WriteFile(path, "old content that is longer than the header line of the new file\n");
  ASSERT_EQ(ExportClubAddresses(c.doc, path), std::nullopt);
  EXPECT_EQ(ReadFile(path),
            "Name#Ansprechpartner#Stra\xC3\x9F"
            "e#PLZ, Ort#Telefon#Fax#Bemerkung\n");
}

TEST(ExportClubAddresses, AFolderThatDoesNotExistGives50420WithThePath) {
  TempDir dir;
  Context c;
  c.AddClub("TV Mitte");
  const std::string path = dir.path + "/missing/clubs.txt";
  const Check result = ExportClubAddresses(c.doc, path);
  EXPECT_EQ(result, Refuse(kMsgCannotOpenFile, {path}));
  // Stops here if there was no refusal, since the next line dereferences the result.
  ASSERT_TRUE(result);
  EXPECT_EQ(RefusalText(c.app, *result), "File " + path + " could not be opened!");
  // The missing folder is not created either.
  EXPECT_TRUE(FilesIn(dir.path).empty());
}

TEST(ExportClubAddresses, AFailedWriteLeavesTheOldFileUntouched) {
  for (const bool atRename : {false, true}) {
    TempDir dir;
    Context c;
    c.AddClub("TV Mitte");
    const std::string path = dir.path + "/clubs.txt";
    WriteFile(path, "old\n");
    test::Faulty<FileSystem> fs;
    // Fails the first write in one run and the first rename in the other. A failing rename is the
    // later moment, when the new content has been written but has not yet replaced the old file.
    // Both runs must end with the same message, the old bytes and no extra file.
    fs.FailAt(atRename ? test::Step::kRename : test::Step::kWrite, 1, ENOSPC);
    EXPECT_EQ(ExportClubAddresses(c.doc, path, fs), Refuse(kMsgCannotOpenFile, {path})) << atRename;
    EXPECT_EQ(ReadFile(path), "old\n") << atRename;
    EXPECT_EQ(FilesIn(dir.path), std::vector<std::string>{"clubs.txt"}) << atRename;
  }
}

// ---- Players ----

TEST(NewPlayer, ChecksInTheirOrder) {
  // Rows with two faults at once fix the order of the checks. Without name and club the missing
  // name is reported; with a taken name and no club it is the missing club. So the club is checked
  // after an empty name but before a duplicate.
  struct Case {
    const char* what;
    std::string name;
    bool withClub;
    int sex;
    Check expected;
  } cases[] = {
      {"no name and no club", "", false, 0, Refuse(kMsgPlayerNameMissing)},
      {"spaces only", "   ", true, 0, Refuse(kMsgPlayerNameMissing)},
      {"too long", Repeat("y", 256), true, 0, Refuse(kMsgNameTooLong, {"255"})},
      {"taken name without club", "Meier", false, 0, Refuse(kMsgClubNameMissing)},
      {"taken name", "Meier", true, 0, Refuse(kMsgPlayerNameTaken)},
      {"taken name with spaces", "  Meier  ", true, 0, Refuse(kMsgPlayerNameTaken)},
      {"case differs", "meier", true, 0, std::nullopt},
      {"a club's name is no player's", "TV Mitte", true, 1, std::nullopt},
      {"sex out of range", "Schulz", true, 2, Refuse(kMsgNoChoice, {"2"})},
  };
  for (const Case& k : cases) {
    Context c;
    Verein* v = c.AddClub("TV Mitte");
    c.AddPlayer("Meier", v);
    Spieler* made = nullptr;
    const Check result =
        NewPlayer(c.doc, PlayerValues{k.name, k.withClub ? v : nullptr, k.sex, "r"}, &made);
    EXPECT_EQ(result, k.expected) << k.what;
    EXPECT_EQ(c.doc.SpielerListe.count(), k.expected ? 1 : 2) << k.what;
    EXPECT_EQ(c.doc.modified, !k.expected) << k.what;
    if (!k.expected && made) {
      EXPECT_EQ(made->name, TrimSpaces(k.name));
      EXPECT_EQ(made->club, v);
      EXPECT_EQ(made->sex, k.sex);
      EXPECT_EQ(made->remark, "r");
      EXPECT_EQ(made->active, 1);
      // It is the second player and gets 30002 although a club exists too, so players are numbered
      // apart from clubs.
      EXPECT_EQ(made->number, 30002);
    }
  }
}

TEST(NewPlayer, AClubOutsideTheTournamentCountsAsNone) {
  Context c;
  c.AddClub("TV Mitte");
  // The pointer is not null and refers to a club object held by the application, not to one in the
  // tournament's list. The command therefore has to check for membership in that list; a null
  // check would accept it.
  EXPECT_EQ(NewPlayer(c.doc, PlayerValues{"Meier", &c.app.AlleVereine(), 0, ""}),
            Refuse(kMsgClubNameMissing));
  EXPECT_TRUE(c.doc.SpielerListe.empty());
}

TEST(NewPlayer, ProposesTheClubNameOnlyInTeamSports) {
  struct Case {
    int sport;
    bool withClub;
    std::string name;
  } cases[] = {
      {2, true, "FC Nord"},  // soccer
      {7, true, "FC Nord"},  // volleyball
      {2, false, ""},
      {0, true, ""},  // badminton
  };
  for (const Case& k : cases) {
    Context c(k.sport);
    Verein* v = c.AddClub("FC Nord");
    const PlayerValues p = NewPlayerProposal(c.doc, k.withClub ? v : nullptr, 1);
    EXPECT_EQ(p.name, k.name) << k.sport;
    EXPECT_EQ(p.club, k.withClub ? v : nullptr);
    EXPECT_EQ(p.sex, 1);
    // A proposed name has to be accepted unchanged, even though it equals the name of the club:
    // names of players are compared with other players only. Empty proposals are left out, as they
    // would be refused.
    if (!p.name.empty()) {
      EXPECT_EQ(NewPlayer(c.doc, p), std::nullopt) << k.sport;
    }
  }
}

TEST(ChangePlayer, KeepingItsOwnNameIsAccepted) {
  Context c;
  Verein* mitte = c.AddClub("TV Mitte");
  Verein* nord = c.AddClub("FC Nord");
  Spieler* meier = c.AddPlayer("Meier", mitte);
  // After trimming, the name equals the player's own, so the search for duplicates has to leave
  // out the player being changed. The other three values all differ from the old ones.
  ASSERT_EQ(ChangePlayer(c.doc, *meier, PlayerValues{" Meier ", nord, 1, "neu"}), std::nullopt);
  EXPECT_EQ(meier->name, "Meier");
  EXPECT_EQ(meier->club, nord);
  EXPECT_EQ(meier->sex, 1);
  EXPECT_EQ(meier->remark, "neu");
  EXPECT_TRUE(c.doc.modified);
}

TEST(ChangePlayer, RefusalsChangeNothing) {
  struct Case {
    std::string name;
    bool withClub;
    Check expected;
  } cases[] = {
      {"Schulz", true, Refuse(kMsgPlayerNameTaken)},
      {"", true, Refuse(kMsgPlayerNameMissing)},
      {"Maier", false, Refuse(kMsgClubNameMissing)},
  };
  for (const Case& k : cases) {
    Context c;
    Verein* v = c.AddClub("TV Mitte");
    Spieler* meier = c.AddPlayer("Meier", v);
    c.AddPlayer("Schulz", v);
    // Sex and remark differ from the stored values in each row, so a command that stored some
    // fields before it refused would be caught by the comparisons below.
    EXPECT_EQ(ChangePlayer(c.doc, *meier, PlayerValues{k.name, k.withClub ? v : nullptr, 1, "x"}),
              k.expected)
        << k.name;
    EXPECT_EQ(meier->name, "Meier");
    EXPECT_EQ(meier->club, v);
    EXPECT_EQ(meier->sex, 0);
    EXPECT_EQ(meier->remark, "");
    EXPECT_FALSE(c.doc.modified);
  }
}

TEST(ChangePlayer, RenamingRebuildsTheNamesOfAllItsEntries) {
  Context c;
  Verein* v = c.AddClub("TV Mitte");
  Spieler* meier = c.AddPlayer("Meier", v);
  Spieler* schulz = c.AddPlayer("Schulz", v);
  Spieler* wolf = c.AddPlayer("Wolf", v);
  Meldung* doubles = c.AddEntry(c.AddDiszi("HD"), {meier, schulz});
  // EntryName() has to be called after the number is set, because the stored name contains it: 7
  // becomes the prefix "007", followed by the players joined with " / ".
  doubles->startNumber = 7;
  doubles->EntryName();
  Meldung* single = c.AddEntry(c.AddDiszi("HE"), {meier});
  single->startNumber = 42;
  single->EntryName();
  Meldung* other = c.AddEntry(c.AddDiszi("HE B"), {wolf});
  ASSERT_EQ(doubles->name, "007 Meier / Schulz");

  ASSERT_EQ(ChangePlayer(c.doc, *meier, PlayerValues{"Maier", v, 0, ""}), std::nullopt);
  EXPECT_EQ(doubles->name, "007 Maier / Schulz");
  EXPECT_EQ(single->name, "042 Maier");
  // This entry was given no start number, so its name has no prefix, and it doesn't contain the
  // renamed player.
  EXPECT_EQ(other->name, "Wolf");
  // A renamed player keeps its place in the list.
  EXPECT_EQ(Names(c.doc.SpielerListe), (std::vector<std::string>{"Maier", "Schulz", "Wolf"}));
}

struct PlayerFixture {
  Context c;
  Verein* v = c.AddClub("TV Mitte");
  Spieler* meier = c.AddPlayer("Meier", v);
  Spieler* schulz = c.AddPlayer("Schulz", v);
  Diszi* he = c.AddDiszi("HE");
  Diszi* hd = c.AddDiszi("HD");
};

TEST(DeletePlayer, DeletesItsBoardingEntriesAndThePlayer) {
  PlayerFixture f;
  Meldung* single = f.c.AddEntry(f.he, {f.meier});
  single->seed = 1;
  Meldung* other = f.c.AddEntry(f.he, {f.schulz});
  other->seed = 2;
  // Schulz is the partner here, and the entry still goes as a whole when Meier is deleted. Of the
  // two entries Schulz had, the one in the singles is left.
  f.c.AddEntry(f.hd, {f.meier, f.schulz});
  f.c.prompter.replies = {Answer::Yes};

  EXPECT_EQ(DeletePlayer(f.c.doc, *f.meier), std::nullopt);
  EXPECT_EQ(f.c.prompter.questions,
            std::vector<std::string>{"Do you really want to delete  Meier ?"});
  EXPECT_EQ(Names(f.c.doc.SpielerListe), std::vector<std::string>{"Schulz"});
  EXPECT_EQ(Names(f.he->entries), std::vector<std::string>{"Schulz"});
  EXPECT_EQ(other->seed, 1);  // the deleted entry's seed is given up
  EXPECT_TRUE(f.hd->entries.empty());
  EXPECT_EQ(f.schulz->entries.count(), 1);
  EXPECT_TRUE(f.c.doc.modified);
}

TEST(DeletePlayer, NoKeepsThePlayerAndItsEntries) {
  PlayerFixture f;
  f.c.AddEntry(f.he, {f.meier});
  f.c.prompter.replies = {Answer::No};
  EXPECT_TRUE(IsCancelled(DeletePlayer(f.c.doc, *f.meier)));
  EXPECT_EQ(f.c.doc.SpielerListe.count(), 2);
  EXPECT_EQ(f.he->entries.count(), 1);
  // The mark for deleted players must not be set before the question is answered, or a No would
  // leave the player half deleted.
  EXPECT_EQ(f.meier->active, 1);
  EXPECT_FALSE(f.c.doc.modified);
}

TEST(DeletePlayer, AnEntryThatCannotGoKeepsThePlayerMarkedDeleted) {
  // There are two ways for an entry to stay. A finished discipline without a plan keeps it
  // untouched, while a running one hands it to its plan, which marks it as withdrawn.
  for (const int status : {kFinished, kRunning}) {
    PlayerFixture f;
    Meldung* kept = f.c.AddEntry(f.he, {f.meier});
    f.c.AddEntry(f.he, {f.schulz});
    f.c.AddEntry(f.hd, {f.meier});  // boarding: deleted
    // The status changes only after the entries have been added, so they are built while the
    // discipline is still boarding.
    f.he->status = status;
    if (status == kRunning) f.he->plan = std::make_unique<WithdrawingPlan>(*f.he, f.c.app);

    f.c.prompter.replies = {Answer::Yes};
    EXPECT_EQ(DeletePlayer(f.c.doc, *f.meier), std::nullopt) << status;
    // The kept entry still points to the player, so the player object has to stay in the list and
    // is only marked with active 0. Removing it would leave the entry with a dangling pointer.
    EXPECT_EQ(f.meier->active, 0) << status;
    EXPECT_EQ(f.c.doc.SpielerListe.count(), 2) << status;
    EXPECT_EQ(f.meier->entries.items(), std::vector<Meldung*>{kept}) << status;
    EXPECT_TRUE(f.hd->entries.empty()) << status;
    EXPECT_EQ(kept->withdrawn, status == kRunning ? 1 : 0) << status;
    EXPECT_TRUE(f.c.doc.modified);

    // A second delete is refused without a question.
    f.c.doc.SetModified(false);
    // The list of questions grows with every call, so the one from the first deletion has to be
    // cleared before checking that the second asks nothing.
    f.c.prompter.questions.clear();
    const Check again = DeletePlayer(f.c.doc, *f.meier);
    EXPECT_EQ(again, Refuse(kMsgPlayerDeleted, {"Meier"}));
    ASSERT_TRUE(again);
    EXPECT_EQ(RefusalText(f.c.app, *again), "Player Meier has already been deleted");
    EXPECT_TRUE(f.c.prompter.questions.empty());
    EXPECT_FALSE(f.c.doc.modified);
  }
}

// ---- Disciplines ----

TEST(NewDiscipline, NamedByCountWithTheSportsDefaults) {
  Context c(5, 1);  // tennis, German
  c.AddDiszi("HE");
  Diszi* d = NewDiscipline(c.doc);
  ASSERT_NE(d, nullptr);
  // One discipline exists, so the new one is named with number 2. The name starts with D and
  // therefore sorts before HE.
  EXPECT_EQ(d->name, "Disziplin 2");
  EXPECT_EQ(d->number, 30002);
  // Compares addresses: the discipline refers to the application's sport object itself, not to an
  // equal one.
  EXPECT_EQ(&d->sport(), &c.app.sport());
  EXPECT_EQ(d->setsToWin, 2);
  EXPECT_EQ(d->pointsPerSet, 6);
  EXPECT_EQ(d->lastCourt, c.app.courtCount());
  EXPECT_EQ(d->status, kBoarding);
  EXPECT_EQ(Names(c.doc.DisziListe), (std::vector<std::string>{"Disziplin 2", "HE"}));
  EXPECT_TRUE(c.doc.modified);
}

TEST(NewDiscipline, SkipsANumberWhoseNameIsTaken) {
  Context c;
  NewDiscipline(c.doc);
  Diszi* second = NewDiscipline(c.doc);
  // One discipline is left, so the count suggests number 2 for the next. That name still belongs
  // to the second discipline, and the search has to move on to 3.
  c.doc.DisziListe.Delete(c.doc.DisziListe.head());  // "Discipline 1" goes
  EXPECT_EQ(second->name, "Discipline 2");
  EXPECT_EQ(NewDiscipline(c.doc)->name, "Discipline 3");
}

TEST(DeleteDiscipline, DeletesItsEntriesAndResetsTheCounterWhenNoneIsLeft) {
  Context c;
  Verein* v = c.AddClub("TV Mitte");
  Spieler* meier = c.AddPlayer("Meier", v);
  Diszi* he = c.AddDiszi("HE");
  Diszi* hd = c.AddDiszi("HD");
  c.AddEntry(he, {meier});
  c.AddEntry(hd, {meier});
  c.doc.entryCounter = 12;

  c.prompter.replies = {Answer::No};
  EXPECT_TRUE(IsCancelled(DeleteDiscipline(c.doc, *he)));
  EXPECT_EQ(c.doc.DisziListe.count(), 2);
  EXPECT_FALSE(c.doc.modified);

  c.prompter.replies = {Answer::Yes};
  EXPECT_EQ(DeleteDiscipline(c.doc, *he), std::nullopt);
  EXPECT_EQ(c.prompter.questions.back(), "Do you really want to delete  HE ?");
  EXPECT_EQ(Names(c.doc.DisziListe), std::vector<std::string>{"HD"});
  EXPECT_EQ(meier->entries.count(), 1);
  // HD is still there, so the counter keeps its value; it goes back to 0 only with the last
  // discipline.
  EXPECT_EQ(c.doc.entryCounter, 12);
  EXPECT_TRUE(c.doc.modified);

  hd->status = kRunning;
  // This plan would merely mark an entry as withdrawn. Deleting the whole discipline must remove
  // its entries all the same, or the player would keep a pointer to an entry that no longer
  // exists.
  hd->plan = std::make_unique<WithdrawingPlan>(*hd, c.app);
  c.prompter.replies = {Answer::Yes};
  EXPECT_EQ(DeleteDiscipline(c.doc, *hd), std::nullopt);
  EXPECT_TRUE(c.doc.DisziListe.empty());
  EXPECT_TRUE(meier->entries.empty());
  EXPECT_EQ(c.doc.entryCounter, 0);
  EXPECT_EQ(c.doc.SpielerListe.count(), 1);
}

}  // namespace
}  // namespace zelta
