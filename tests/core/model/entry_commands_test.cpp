/*
 * Drives the rules behind the entry dialog, the adding, changing, deleting and seeding of entries,
 * and the transfer between disciplines, without any window. A test fills an in-memory tournament,
 * puts choices or typed text into the slots of an EntryEdit and calls Ok, which gives back nothing
 * on success or the message that refuses the input. A new entry belongs to the caller until
 * AddNewEntry takes it, so those tests run MakeNewEntry, EntryEdit and AddNewEntry in that order.
 * Most checks look at both sides of a link, the entry and its players, and at the modified flag,
 * because a refusal must leave them as they were.
 */
#include "model/entry_commands.h"
#include "app/text_ids.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "model/plan.h"
#include "test_support.h"

namespace zelta {
namespace {

// A running discipline's plan that takes late entries or refuses them, and remembers
// withdrawals.
class LatePlan : public Plan {
 public:
  LatePlan(Diszi& d, TurnierApp& app, bool accepts) : Plan(d, app), accepts(accepts) {}
  const char* ClassName() const override { return "LatePlan"; }
  void Store(ArchiveWriter&) const override {}
  void Load(ArchiveReader&) override {}
  // Records the offer before answering, so a test can prove that the plan was asked even when it
  // refuses. It does not add the entry to the discipline; a third entry seen there after an
  // accepted offer comes from AddNewEntry.
  int AddEntry(Meldung* m) override {
    offered.push_back(m);
    return accepts ? 1 : 0;
  }
  // Sets only the flag and leaves the entry in its discipline, so a test can tell a withdrawal
  // from a real deletion.
  void RemoveEntry(Meldung* m) override {
    removed.push_back(m);
    m->withdrawn = 1;
  }

  bool accepts;
  // Both lists hold plain pointers without owning them; the tests compare the addresses and never
  // read through them.
  std::vector<Meldung*> offered;
  std::vector<Meldung*> removed;
};

// Two clubs, two women and two men, and a doubles discipline.
struct Tournament {
  // The member initialisers below have already filled the document when this body runs. Clearing
  // the flag last means that a modified document found later comes from the steps of the test
  // itself.
  Tournament() {
    doubles->playersPerEntry = 2;
    doubles->sexRule = kAnySex;
    c.doc.SetModified(false);
  }

  // Must stay the first member: members are initialised in the order they are declared, and the
  // initialisers below call it.
  test::Context c;
  Verein* nord = c.AddClub("Nord");
  Verein* sued = c.AddClub("Sued");
  // The last argument is the sex, 1 for a woman and 0 for a man. Each club gets one of each, so
  // tests can vary club and sex independently.
  Spieler* anna = c.AddPlayer("Anna", nord, 1);
  Spieler* berta = c.AddPlayer("Berta", sued, 1);
  Spieler* carl = c.AddPlayer("Carl", nord, 0);
  Spieler* dirk = c.AddPlayer("Dirk", sued, 0);
  Diszi* doubles = c.AddDiszi("Doubles");

  // Keeps the order of the list, so a comparison also catches a player in the wrong place and not
  // just a missing one.
  std::vector<std::string> PlayerNames() const {
    std::vector<std::string> names;
    for (const Spieler* p : c.doc.SpielerListe)
      names.push_back(p->name);
    return names;
  }
  std::vector<std::string> ClubNames() const {
    std::vector<std::string> names;
    for (const Verein* v : c.doc.VereinListe)
      names.push_back(v->name);
    return names;
  }
};

std::vector<std::string> Names(const std::vector<Spieler*>& players) {
  std::vector<std::string> names;
  for (const Spieler* p : players)
    names.push_back(p->name);
  return names;
}

// ---- Opening the dialog ----

TEST(EntryEdit, SlotsStartFromTheEntrysPlayersAndEmptySlotsFromTheFirstClub) {
  Tournament t;
  // One player in a discipline of two leaves the second slot empty, which shows both ways a slot
  // can start.
  Meldung* entry = t.c.AddEntry(t.doubles, {t.berta});
  entry->startNumber = 7;
  EntryEdit edit(t.c.doc, *entry, false);
  // Stops the test here on a wrong size, because the lines below index both slots.
  ASSERT_EQ(edit.slots.size(), 2u);
  EXPECT_EQ(edit.slots[0].player, t.berta);
  EXPECT_EQ(edit.slots[0].club, t.sued);
  EXPECT_EQ(edit.slots[0].sex, 1);
  EXPECT_EQ(edit.slots[1].player, nullptr);
  EXPECT_EQ(edit.slots[1].club, t.nord);
  // An empty slot starts as a man, whatever the sex of the player in the other slot.
  EXPECT_EQ(edit.slots[1].sex, 0);
  EXPECT_EQ(edit.startNumber, 7);
  EXPECT_FALSE(edit.create());
}

TEST(EntryEdit, WithoutClubsTheSlotsHaveNoClub) {
  test::Context c;
  Diszi* d = c.AddDiszi("Singles");
  // A discipline fresh from the helper takes one player per entry, hence the single slot below.
  auto entry = MakeNewEntry(c.doc, *d);
  EntryEdit edit(c.doc, *entry, true);
  ASSERT_EQ(edit.slots.size(), 1u);
  EXPECT_EQ(edit.slots[0].club, nullptr);
  // The slot lacks a player and a club; the missing player is the one reported.
  EXPECT_EQ(edit.Ok(), Refuse(kMsgPlayerNameMissing));
}

TEST(EntryEdit, PlayerChoices) {
  Tournament t;
  Spieler* clara = t.c.AddPlayer("Clara", t.nord, 1);
  t.doubles->sexRule = kWomen;
  Meldung* entry = t.c.AddEntry(t.doubles, {t.anna});

  // A new entry: players already entered are left out, and only the slot's sex is offered.
  auto fresh = MakeNewEntry(t.c.doc, *t.doubles);
  // Opened while Anna already stands in an entry of the discipline, so she is missing from the
  // choices although she is a woman of Nord.
  EntryEdit create(t.c.doc, *fresh, true);
  create.slots[0].sex = 1;
  EXPECT_EQ(Names(create.PlayerChoices(0)), (std::vector<std::string>{"Berta", "Clara"}));
  EXPECT_EQ(Names(create.PlayerChoices(0, t.nord)), (std::vector<std::string>{"Clara"}));
  // This slot still has its starting sex 0, so it offers men even though the discipline is for
  // women. The filter goes by the slot's sex; the rule itself is enforced in Ok.
  EXPECT_EQ(Names(create.PlayerChoices(1)), (std::vector<std::string>{"Carl", "Dirk"}));
  // An index past the last slot gives an empty list instead of reading outside the slots.
  EXPECT_TRUE(create.PlayerChoices(5).empty());

  // Changing the entry: its own player comes first; any sex when the discipline allows it.
  EntryEdit change(t.c.doc, *entry, false);
  EXPECT_EQ(Names(change.PlayerChoices(0)), (std::vector<std::string>{"Anna", "Berta", "Clara"}));
  // Changed while the dialog is open: the next call must read the rule afresh, as the list for the
  // same slot now includes the men.
  t.doubles->sexRule = kAnySex;
  EXPECT_EQ(Names(change.PlayerChoices(0)),
            (std::vector<std::string>{"Anna", "Berta", "Carl", "Clara", "Dirk"}));
  // The club filter still applies when any sex is allowed, leaving one woman and one man of Sued.
  EXPECT_EQ(Names(change.PlayerChoices(1, t.sued)), (std::vector<std::string>{"Berta", "Dirk"}));

  EXPECT_EQ(create.ClubChoices(), (std::vector<Verein*>{t.nord, t.sued}));
  (void)clara;
}

// ---- The checks of OK ----

struct EditCase {
  // Shown by the trace of the loop below, so a failure names its row.
  const char* what;
  bool create;
  int sexRule;
  // Gets the tournament as an argument because the table is built before any tournament exists;
  // players and clubs can be looked up only when the row runs.
  std::function<void(Tournament&, EntryEdit&)> fill;
  // Empty when Ok must succeed. The number in a refusal counts slots from one, so "2" means
  // slots[1].
  Check expected;
};

// In change mode the edited entry is Anna / Carl (in create mode they are free); Berta plays
// in another entry of the discipline in both modes.
const EditCase kEditCases[] = {
    {"a slot without player", true, kAnySex,
     [](Tournament& t, EntryEdit& e) { e.slots[0].player = t.anna; },
     Refuse(kMsgPlayerNameMissing)},
    {"a typed name of spaces only", true, kAnySex,
     [](Tournament& t, EntryEdit& e) {
       // Slot 0 is complete, so the refusal can come only from the blank text in slot 1.
       e.slots[0].player = t.anna;
       e.slots[1].typedPlayer = "   ";
     },
     Refuse(kMsgPlayerNameMissing)},
    {"every player is checked before any club", true, kAnySex,
     [](Tournament& t, EntryEdit& e) {
       // Slot 0 has a player but no club, slot 1 has no player. Checking slot by slot would report
       // the club first; the expected message proves one pass over the players and then one over
       // the clubs.
       e.slots[0].player = t.anna;
       e.slots[0].club = nullptr;
     },
     Refuse(kMsgPlayerNameMissing)},
    {"a slot without club", true, kAnySex,
     [](Tournament& t, EntryEdit& e) {
       e.slots[0].player = t.anna;
       e.slots[1].player = t.carl;
       // Both sources of a club are taken away: no chosen one, and a typed text that is empty once
       // trimmed.
       e.slots[1].club = nullptr;
       e.slots[1].typedClub = "  ";
     },
     Refuse(kMsgClubNameMissing)},
    {"a typed name that is too long", true, kAnySex,
     [](Tournament& t, EntryEdit& e) {
       e.slots[0].player = t.anna;
       // One character more than the 255 allowed.
       e.slots[1].typedPlayer = std::string(256, 'x');
     },
     Refuse(kMsgNameTooLong, {"255"})},
    {"a start number out of range", false, kAnySex,
     [](Tournament&, EntryEdit& e) { e.startNumber = 40000; },
     Refuse(kMsgWholeNumber, {"0", "32767"})},
    {"the sex rule before a typed player of another club", true, kMen,
     [](Tournament& t, EntryEdit& e) {
       e.slots[0].player = t.carl;
       // Two faults at once: Dirk belongs to Sued, and the slot says woman in a men's discipline.
       // Dirk himself is a man, so the refusal shows that the slot's sex is tested before the
       // typed name is matched to him.
       e.slots[1].typedPlayer = "Dirk";
       e.slots[1].club = t.nord;
       e.slots[1].sex = 1;
     },
     Refuse(kMsgIllegalSex, {"2"})},
    {"a typed existing player of another club", true, kAnySex,
     [](Tournament& t, EntryEdit& e) {
       // The name matches a player of Sued while the slot says Nord. He is neither moved to the
       // other club nor doubled by a second Dirk.
       e.slots[0].typedPlayer = "Dirk";
       e.slots[0].club = t.nord;
       e.slots[1].player = t.carl;
     },
     Refuse(kMsgPlayerInOtherClub, {"1"})},
    {"a player of another entry of the discipline", true, kAnySex,
     [](Tournament& t, EntryEdit& e) {
       e.slots[0].player = t.anna;
       e.slots[1].player = t.berta;
     },
     Refuse(kMsgPlayerInDiscipline, {"Berta", "Doubles"})},
    {"a typed player of another entry of the discipline", true, kAnySex,
     [](Tournament& t, EntryEdit& e) {
       e.slots[0].player = t.anna;
       e.slots[1].typedPlayer = "Berta";
       // Her real club is needed here; with Nord, the check for a player of another club would
       // answer first.
       e.slots[1].club = t.sued;
     },
     Refuse(kMsgPlayerInDiscipline, {"Berta", "Doubles"})},
    {"the same player twice", true, kAnySex,
     [](Tournament& t, EntryEdit& e) {
       e.slots[0].player = t.anna;
       // Anna is free in this mode, so nothing but the repetition is wrong, and the later slot is
       // the one blamed.
       e.slots[1].player = t.anna;
     },
     Refuse(kMsgPlayerTwiceInTeam, {"2"})},
    {"a typed new player named like the other slot's", true, kAnySex,
     [](Tournament& t, EntryEdit& e) {
       e.slots[0].typedPlayer = "Neu";
       // The leading space must be trimmed before the comparison, otherwise these would pass as
       // two different new players.
       e.slots[1].typedPlayer = " Neu";
       (void)t;
     },
     Refuse(kMsgPlayerTwiceInTeam, {"2"})},
    {"a complete new entry", true, kAnySex,
     [](Tournament& t, EntryEdit& e) {
       e.slots[0].player = t.anna;
       e.slots[1].player = t.dirk;
     },
     std::nullopt},
    {"change: the entry's own players pass", false, kAnySex, [](Tournament&, EntryEdit&) {},
     std::nullopt},
    {"change: a slot emptied", false, kAnySex,
     [](Tournament&, EntryEdit& e) { e.slots[1].player = nullptr; }, Refuse(kMsgPlayerNameMissing)},
    {"change: the same player twice", false, kAnySex,
     [](Tournament& t, EntryEdit& e) { e.slots[1].player = t.anna; },
     Refuse(kMsgPlayerTwiceInTeam, {"2"})},
    {"change: the sex rule", false, kWomen, [](Tournament&, EntryEdit&) {},
     Refuse(kMsgIllegalSex, {"2"})},
    {"change: a player of another entry of the discipline", false, kAnySex,
     [](Tournament& t, EntryEdit& e) { e.slots[1].player = t.berta; },
     Refuse(kMsgPlayerInDiscipline, {"Berta", "Doubles"})},
};

// Runs each row in a tournament of its own, since an Ok that succeeds changes the entry. Both
// modes share the same checks; they differ in which entry is edited.
TEST(EntryEdit, ChecksInTheirOrder) {
  for (const EditCase& tc : kEditCases) {
    SCOPED_TRACE(tc.what);
    Tournament t;
    t.doubles->sexRule = tc.sexRule;
    // Keeps Berta occupied in both modes, which the rows about another entry of the discipline
    // rely on.
    Meldung* other = t.c.AddEntry(t.doubles, {t.berta});
    Meldung* changed = tc.create ? nullptr : t.c.AddEntry(t.doubles, {t.anna, t.carl});
    std::unique_ptr<Meldung> fresh = MakeNewEntry(t.c.doc, *t.doubles);
    // Binds to the unattached new entry or to the one already in the discipline, so the code below
    // need not know the mode.
    Meldung& entry = tc.create ? *fresh : *changed;
    // Taken before the dialog opens, so that a change made by its constructor would be noticed as
    // well.
    const std::string nameBefore = entry.name;
    const std::vector<Spieler*> playersBefore = entry.players();
    const std::vector<std::string> spielerBefore = t.PlayerNames();

    EntryEdit edit(t.c.doc, entry, tc.create);
    tc.fill(t, edit);
    const Check result = edit.Ok();
    EXPECT_EQ(result, tc.expected);
    // A filled result is a refusal.
    if (result) {
      // A refusal changes neither the entry, its players nor the other entry.
      EXPECT_EQ(entry.players(), playersBefore);
      EXPECT_EQ(entry.name, nameBefore);
      EXPECT_EQ(t.PlayerNames(), spielerBefore);
      EXPECT_EQ(other->players(), std::vector<Spieler*>{t.berta});
      EXPECT_EQ(t.berta->entries.count(), 1);
      // Holds because no refused row types the name of a new club. Such a club is made at once and
      // marks the tournament modified, so a row like that belongs in a test of its own.
      EXPECT_FALSE(t.c.doc.modified);
    }
  }
}

TEST(EntryEdit, SexRules) {
  // A sex of 1 is a woman and 0 a man. The mixed rule wants the woman in the first slot, so 0 and
  // 1 break it in both slots, and the first offender is reported.
  struct Case {
    int rule;
    int sex1;
    int sex2;
    Check expected;
  };
  const Case cases[] = {
      {kMen, 0, 0, std::nullopt},
      {kMen, 0, 1, Refuse(kMsgIllegalSex, {"2"})},
      {kMen, 1, 0, Refuse(kMsgIllegalSex, {"1"})},
      {kWomen, 1, 1, std::nullopt},
      {kWomen, 1, 0, Refuse(kMsgIllegalSex, {"2"})},
      {kMixed, 1, 0, std::nullopt},
      {kMixed, 0, 1, Refuse(kMsgIllegalSex, {"1"})},
      {kMixed, 1, 1, Refuse(kMsgIllegalSex, {"2"})},
      {kAnySex, 0, 1, std::nullopt},
      {kAnySex, 1, 1, std::nullopt},
  };
  for (const Case& tc : cases) {
    SCOPED_TRACE(testing::Message() << "rule " << tc.rule << " sexes " << tc.sex1 << tc.sex2);
    Tournament t;
    t.doubles->sexRule = tc.rule;
    auto entry = MakeNewEntry(t.c.doc, *t.doubles);
    EntryEdit edit(t.c.doc, *entry, true);
    // Both names are new to the tournament, so the sexes can come only from the slots and not from
    // an existing player.
    edit.slots[0].typedPlayer = "Eins";
    edit.slots[0].sex = tc.sex1;
    edit.slots[1].typedPlayer = "Zwei";
    edit.slots[1].sex = tc.sex2;
    EXPECT_EQ(edit.Ok(), tc.expected);
    // True for the rows that expect success. The typed players enter the list only then, so
    // looking them up after a refusal would give a null pointer.
    if (!tc.expected) {
      EXPECT_EQ(t.c.doc.SpielerListe.FindByName("Eins")->sex, tc.sex1);
      EXPECT_EQ(t.c.doc.SpielerListe.FindByName("Zwei")->sex, tc.sex2);
    }
  }
}

// The slot's sex describes a new player. For someone already in the tournament, his own sex
// decides, whether he was picked or typed.
TEST(EntryEdit, ChosenAndTypedExistingPlayersAreCheckedWithTheirOwnSex) {
  Tournament t;
  t.doubles->sexRule = kWomen;
  {
    // The buttons say F, but Carl is a man.
    auto entry = MakeNewEntry(t.c.doc, *t.doubles);
    EntryEdit edit(t.c.doc, *entry, true);
    edit.slots[0].player = t.carl;
    edit.slots[0].sex = 1;
    edit.slots[1].player = t.anna;
    edit.slots[1].sex = 1;
    EXPECT_EQ(edit.Ok(), Refuse(kMsgIllegalSex, {"1"}));
  }
  {
    auto entry = MakeNewEntry(t.c.doc, *t.doubles);
    EntryEdit edit(t.c.doc, *entry, true);
    edit.slots[0].player = t.anna;
    edit.slots[0].sex = 1;
    edit.slots[1].typedPlayer = "Dirk";
    // His own club, so that the attempt gets past the club check and reaches his sex.
    edit.slots[1].club = t.sued;
    edit.slots[1].sex = 1;
    EXPECT_EQ(edit.Ok(), Refuse(kMsgIllegalSex, {"2"}));
    // Matching the typed name to Dirk must not link him to the entry before every check has
    // passed.
    EXPECT_TRUE(t.dirk->entries.empty());
  }
}

// ---- Typed names ----

TEST(EntryEdit, TypedNewClubExistsAtOnceTypedNewPlayerOnlyAfterSuccess) {
  Tournament t;
  auto entry = MakeNewEntry(t.c.doc, *t.doubles);
  EntryEdit edit(t.c.doc, *entry, true);
  // The spaces around both texts check the trimming: the results below are looked up as "Neu" and
  // "Ost".
  edit.slots[0].typedPlayer = "  Neu ";
  edit.slots[0].typedClub = " Ost  ";
  edit.slots[0].sex = 1;
  edit.slots[1].player = t.anna;
  edit.slots[1].typedPlayer = "Anna";  // typed text stands for the chosen player
  edit.slots[1].club = t.nord;
  // Added after the dialog was opened. Ok still finds it, so it looks at the discipline at the
  // time of the call and not at a copy from the start.
  t.c.AddEntry(t.doubles, {t.anna});

  EXPECT_EQ(edit.Ok(), Refuse(kMsgPlayerInDiscipline, {"Anna", "Doubles"}));
  // The club exists although a later check failed; the player does not yet.
  EXPECT_EQ(t.ClubNames(), (std::vector<std::string>{"Nord", "Ost", "Sued"}));
  EXPECT_EQ(t.c.doc.SpielerListe.FindByName("Neu"), nullptr);
  EXPECT_TRUE(t.c.doc.modified);
  // The typed texts were taken into the slot.
  EXPECT_TRUE(edit.slots[0].typedClub.empty());
  EXPECT_TRUE(edit.slots[0].typedPlayer.empty());
  // The slot already points to the new player although the lookup above found none in the
  // tournament: until success he exists for the dialog alone.
  ASSERT_NE(edit.slots[0].player, nullptr);
  EXPECT_EQ(edit.slots[0].player->name, "Neu");

  edit.slots[1].player = t.dirk;
  edit.slots[1].club = t.sued;
  // The same dialog is used again after the refusal, without retyping slot 0: the club and player
  // it made are carried over.
  ASSERT_EQ(edit.Ok(), std::nullopt);
  Spieler* neu = t.c.doc.SpielerListe.FindByName("Neu");
  ASSERT_NE(neu, nullptr);
  EXPECT_EQ(neu->club, t.c.doc.VereinListe.FindByName("Ost"));
  EXPECT_EQ(neu->sex, 1);
  EXPECT_EQ(entry->players(), (std::vector<Spieler*>{neu, t.dirk}));
  // The link must exist on both sides, from the entry to the player and from the player back to
  // the entry.
  EXPECT_EQ(neu->entries.head(), entry.get());
  EXPECT_EQ(entry->name, "Neu / Dirk");
  EXPECT_EQ(t.ClubNames(), (std::vector<std::string>{"Nord", "Ost", "Sued"}));
}

TEST(EntryEdit, RetypingRenamesTheMadeClubAndReplacesTheMadePlayer) {
  Tournament t;
  auto entry = MakeNewEntry(t.c.doc, *t.doubles);
  EntryEdit edit(t.c.doc, *entry, true);
  edit.slots[0].typedPlayer = "Nue";
  // Sorts behind Sued, while its later name Ost belongs between Nord and Sued. A rename that left
  // the club where it stood would fail the order check.
  edit.slots[0].typedClub = "Zost";
  // The same new name in both slots forces a refusal after the club has been made, which sets up
  // the second attempt.
  edit.slots[1].typedPlayer = "Nue";
  EXPECT_EQ(edit.Ok(), Refuse(kMsgPlayerTwiceInTeam, {"2"}));
  EXPECT_EQ(t.ClubNames(), (std::vector<std::string>{"Nord", "Sued", "Zost"}));

  edit.slots[0].typedPlayer = "Neu";
  edit.slots[0].typedClub = "Ost";
  edit.slots[1].player = t.carl;
  ASSERT_EQ(edit.Ok(), std::nullopt);
  // One club, renamed and in its sorted place; only the player of the last attempt is added,
  // none for the slot that chose an existing player at the end.
  EXPECT_EQ(t.ClubNames(), (std::vector<std::string>{"Nord", "Ost", "Sued"}));
  EXPECT_EQ(t.PlayerNames(), (std::vector<std::string>{"Anna", "Berta", "Carl", "Dirk", "Neu"}));
  EXPECT_EQ(entry->name, "Neu / Carl");
}

TEST(EntryEdit, TypedExistingPlayerOfTheSlotsClubIsTaken) {
  Tournament t;
  auto entry = MakeNewEntry(t.c.doc, *t.doubles);
  EntryEdit edit(t.c.doc, *entry, true);
  edit.slots[0].typedPlayer = "Berta";
  // Names an existing club, so it must be found and used; a second Sued would raise the club count
  // below.
  edit.slots[0].typedClub = "Sued";
  // No club is typed here: the slot starts with the first club, Nord, which happens to be Carl's
  // own.
  edit.slots[1].typedPlayer = "Carl";
  ASSERT_EQ(edit.Ok(), std::nullopt);
  EXPECT_EQ(entry->players(), (std::vector<Spieler*>{t.berta, t.carl}));
  EXPECT_EQ(t.c.doc.SpielerListe.count(), 4);
  EXPECT_EQ(t.c.doc.VereinListe.count(), 2);
}

TEST(EntryEdit, TypedPlayerIsCheckedAgainstAClubTypedInTheSameAttempt) {
  Tournament t;
  auto entry = MakeNewEntry(t.c.doc, *t.doubles);
  EntryEdit edit(t.c.doc, *entry, true);
  edit.slots[0].typedPlayer = "Anna";
  // Anna belongs to Nord. The new club has to be settled before her name is checked, otherwise she
  // would be compared with the slot's starting club and pass.
  edit.slots[0].typedClub = "Ost";
  edit.slots[1].player = t.carl;
  EXPECT_EQ(edit.Ok(), Refuse(kMsgPlayerInOtherClub, {"1"}));
  EXPECT_NE(t.c.doc.VereinListe.FindByName("Ost"), nullptr);
  // The name was not taken over, so it stays in the slot for correction.
  EXPECT_EQ(edit.slots[0].typedPlayer, "Anna");
}

TEST(EntryEdit, CancelDiscardsWhatTheDialogMade) {
  // Closing by Cancel and merely leaving the scope must have the same effect, so both paths meet
  // the same checks after the block.
  for (bool byDestructor : {false, true}) {
    SCOPED_TRACE(byDestructor ? "destructor" : "Cancel");
    Tournament t;
    auto entry = MakeNewEntry(t.c.doc, *t.doubles);
    {
      EntryEdit edit(t.c.doc, *entry, true);
      edit.slots[0].typedPlayer = "Neu";
      edit.slots[0].typedClub = "Ost";
      edit.slots[1].typedPlayer = "Neu";
      edit.slots[1].typedClub = "Ost";
      EXPECT_EQ(edit.Ok(), Refuse(kMsgPlayerTwiceInTeam, {"2"}));
      // Two clubs from the start plus one: the second slot finds the Ost made for the first.
      EXPECT_EQ(t.c.doc.VereinListe.count(), 3);
      if (!byDestructor) {
        edit.Cancel();
        // Cancel clears the pointers because the things they pointed to are discarded.
        EXPECT_EQ(edit.slots[0].player, nullptr);
        EXPECT_EQ(edit.slots[0].club, nullptr);
        edit.slots[0].player = t.anna;
        edit.slots[1].player = t.dirk;
        // Both slots now hold valid, free players, so only the earlier Cancel can be the reason
        // for this answer.
        EXPECT_TRUE(IsCancelled(edit.Ok()));
      }
    }
    EXPECT_EQ(t.ClubNames(), (std::vector<std::string>{"Nord", "Sued"}));
    EXPECT_EQ(t.PlayerNames(), (std::vector<std::string>{"Anna", "Berta", "Carl", "Dirk"}));
    EXPECT_TRUE(entry->players().empty());
    // Making the club had set the flag; undoing it also brings back the unmodified state from
    // before the dialog.
    EXPECT_FALSE(t.c.doc.modified);
  }
}

// ---- New and changed entries ----

TEST(NewEntry, StartNumbersFromTheCounter) {
  Tournament t;
  t.c.app.SetEntryNumbers(1);
  t.c.doc.entryCounter = 12;
  t.doubles->playersPerEntry = 1;

  {
    auto entry = MakeNewEntry(t.c.doc, *t.doubles);
    // The counter plus one, 12 + 1. This is a proposal and does not advance the counter.
    EXPECT_EQ(entry->startNumber, 13);
    EntryEdit edit(t.c.doc, *entry, true);
    EXPECT_EQ(edit.startNumber, 13);
    edit.slots[0].player = t.anna;
    edit.Cancel();
  }
  // Cancelling uses up no number, so the next new entry is offered 13 again.
  EXPECT_EQ(t.c.doc.entryCounter, 12);
  EXPECT_TRUE(t.doubles->entries.empty());
  EXPECT_TRUE(t.anna->entries.empty());

  auto entry = MakeNewEntry(t.c.doc, *t.doubles);
  // Kept for the comparison below, because the owning pointer is empty after the move.
  Meldung* raw = entry.get();
  {
    EntryEdit edit(t.c.doc, *entry, true);
    edit.slots[0].player = t.anna;
    ASSERT_EQ(edit.Ok(), std::nullopt);
  }
  ASSERT_EQ(AddNewEntry(t.c.doc, std::move(entry)), std::nullopt);
  // The counter moves on only when the entry has really been added.
  EXPECT_EQ(t.c.doc.entryCounter, 13);
  ASSERT_EQ(t.doubles->entries.count(), 1);
  EXPECT_EQ(t.doubles->entries[0], raw);
  // The start number is padded to three digits in front of the name.
  EXPECT_EQ(raw->name, "013 Anna");
  EXPECT_NE(raw->number, kNoNumber);
  EXPECT_TRUE(t.c.doc.modified);

  t.c.app.SetEntryNumbers(0);
  auto unnumbered = MakeNewEntry(t.c.doc, *t.doubles);
  // With numbering switched off a new entry has no start number, and adding it leaves the counter
  // at 13.
  EXPECT_EQ(unnumbered->startNumber, 0);
  unnumbered->LinkPlayer(t.berta);
  ASSERT_EQ(AddNewEntry(t.c.doc, std::move(unnumbered)), std::nullopt);
  EXPECT_EQ(t.c.doc.entryCounter, 13);
}

TEST(NewEntry, RunningDisciplinesPlanDecides) {
  for (bool accepts : {false, true}) {
    SCOPED_TRACE(accepts ? "accepts" : "refuses");
    Tournament t;
    t.c.app.SetEntryNumbers(1);
    t.doubles->playersPerEntry = 1;
    Meldung* first = t.c.AddEntry(t.doubles, {t.anna});
    t.c.AddEntry(t.doubles, {t.berta});
    auto owned = std::make_unique<LatePlan>(*t.doubles, t.c.app, accepts);
    // The discipline will own the plan; this pointer lets the test read what the plan recorded.
    LatePlan* plan = owned.get();
    t.doubles->plan = std::move(owned);
    t.doubles->status = kRunning;

    auto entry = MakeNewEntry(t.c.doc, *t.doubles);
    Meldung* raw = entry.get();
    EntryEdit edit(t.c.doc, *entry, true);
    edit.slots[0].player = t.carl;
    ASSERT_EQ(edit.Ok(), std::nullopt);
    const Check added = AddNewEntry(t.c.doc, std::move(entry));
    // Asked exactly once, with the very entry that was handed in.
    EXPECT_EQ(plan->offered, std::vector<Meldung*>{raw});
    if (accepts) {
      EXPECT_EQ(added, std::nullopt);
      EXPECT_EQ(t.doubles->entries.count(), 3);
      EXPECT_EQ(t.carl->entries.head(), raw);
      // The two entries from the helper did not count, so the first accepted one takes the counter
      // from 0 to 1.
      EXPECT_EQ(t.c.doc.entryCounter, 1);
    } else {
      // The refusal must undo what Ok had done: Carl was already linked to the entry and has to be
      // free again, and the number stays unused.
      EXPECT_TRUE(IsCancelled(added));
      EXPECT_EQ(t.doubles->entries.count(), 2);
      EXPECT_EQ(t.doubles->entries[0], first);
      EXPECT_TRUE(t.carl->entries.empty());
      EXPECT_EQ(t.anna->entries.count(), 1);
      EXPECT_EQ(t.c.doc.entryCounter, 0);
    }
  }
}

TEST(ChangeEntry, EditsStartNumberAndPlayersAndRenames) {
  Tournament t;
  Spieler* clara = t.c.AddPlayer("Clara", t.nord, 1);
  t.doubles->sexRule = kMixed;
  Meldung* entry = t.c.AddEntry(t.doubles, {t.anna, t.carl});
  entry->startNumber = 7;
  // Setting the start number alone does not touch the stored name; this call rebuilds it.
  entry->EntryName();
  ASSERT_EQ(entry->name, "007 Anna / Carl");

  {
    EntryEdit edit(t.c.doc, *entry, false);
    edit.startNumber = 8;
    edit.slots[1].player = t.dirk;
    ASSERT_EQ(edit.Ok(), std::nullopt);
  }
  EXPECT_EQ(entry->name, "008 Anna / Dirk");
  // Replacing a player must also remove the entry from the old player's own list.
  EXPECT_TRUE(t.carl->entries.empty());
  EXPECT_EQ(t.dirk->entries.head(), entry);

  // A new first player stays first, so the mixed entry still opens with the woman.
  {
    EntryEdit edit(t.c.doc, *entry, false);
    // If the replacement were simply appended, the order would become Dirk, Clara, and the mixed
    // rule would refuse the man in front.
    edit.slots[0].player = clara;
    ASSERT_EQ(edit.Ok(), std::nullopt);
  }
  EXPECT_EQ(entry->players(), (std::vector<Spieler*>{clara, t.dirk}));
  EXPECT_EQ(entry->name, "008 Clara / Dirk");
  EXPECT_TRUE(t.anna->entries.empty());
  EntryEdit again(t.c.doc, *entry, false);
  // An untouched dialog must pass, which also confirms that the stored order still satisfies the
  // mixed rule.
  EXPECT_EQ(again.Ok(), std::nullopt);
}

TEST(ChangeEntry, EntryChangedRenamesEveryEntryOfItsPlayers) {
  Tournament t;
  Diszi* singles = t.c.AddDiszi("Singles");
  Meldung* single = t.c.AddEntry(singles, {t.anna});
  Meldung* pair = t.c.AddEntry(t.doubles, {t.anna, t.berta});
  // Writes the name directly, so both entry names are out of date until EntryChanged runs.
  t.anna->name = "Anne";
  EntryChanged(t.c.doc, *pair);
  // This entry was not passed in and lies in another discipline; it is reached through Anna's own
  // list of entries.
  EXPECT_EQ(single->name, "Anne");
  EXPECT_EQ(pair->name, "Anne / Berta");
  EXPECT_TRUE(t.c.doc.modified);
}

// ---- Delete entry ----

TEST(DeleteEntry, FinishedDisciplineKeepsItsEntriesWithoutAsking) {
  Tournament t;
  Meldung* entry = t.c.AddEntry(t.doubles, {t.anna});
  t.doubles->status = kFinished;
  EXPECT_EQ(CanDeleteEntry(*t.doubles), Refuse(kMsgDisciplineFinished, {"Doubles"}));
  // Success here means that there was nothing to do, not that the entry is gone. The reason is
  // available from CanDeleteEntry.
  EXPECT_EQ(DeleteEntry(t.c.doc, *entry, true), std::nullopt);
  EXPECT_EQ(t.doubles->entries.count(), 1);
  EXPECT_TRUE(t.c.prompter.questions.empty());
  EXPECT_FALSE(t.c.doc.modified);
}

TEST(DeleteEntry, BoardingSeedsMoveUp) {
  Tournament t;
  Meldung* e1 = t.c.AddEntry(t.doubles, {t.anna});
  Meldung* e2 = t.c.AddEntry(t.doubles, {t.berta});
  Meldung* e3 = t.c.AddEntry(t.doubles, {t.carl});
  e1->seed = 1;
  e2->seed = 2;
  e3->seed = 3;
  // Queued before the call, as the question is answered during it.
  t.c.prompter.replies = {Answer::Yes};
  EXPECT_EQ(DeleteEntry(t.c.doc, *e2, true), std::nullopt);
  EXPECT_EQ(t.c.prompter.questions,
            std::vector<std::string>{"Do you really want to delete  Berta ?"});
  EXPECT_EQ(t.doubles->entries.items(), (std::vector<Meldung*>{e1, e3}));
  EXPECT_EQ(e1->seed, 1);
  // Seeds behind the deleted one close the gap, 3 becoming 2, while the seed in front of it stays.
  EXPECT_EQ(e3->seed, 2);
  EXPECT_TRUE(t.berta->entries.empty());
  EXPECT_TRUE(t.c.doc.modified);
}

TEST(DeleteEntry, AnsweringNoChangesNothing) {
  Tournament t;
  Meldung* e1 = t.c.AddEntry(t.doubles, {t.anna});
  e1->seed = 1;
  Meldung* e2 = t.c.AddEntry(t.doubles, {t.berta});
  e2->seed = 2;
  t.c.prompter.replies = {Answer::No};
  // The answer No comes back as cancelled, so the caller can tell it from a completed deletion.
  EXPECT_TRUE(IsCancelled(DeleteEntry(t.c.doc, *e1, true)));
  EXPECT_EQ(t.doubles->entries.count(), 2);
  EXPECT_EQ(e2->seed, 2);
  EXPECT_EQ(t.anna->entries.head(), e1);
  EXPECT_FALSE(t.c.doc.modified);
}

TEST(DeleteEntry, RunningDisciplineWithdrawsThroughItsPlan) {
  Tournament t;
  Meldung* entry = t.c.AddEntry(t.doubles, {t.anna});
  auto owned = std::make_unique<LatePlan>(*t.doubles, t.c.app, true);
  LatePlan* plan = owned.get();
  t.doubles->plan = std::move(owned);
  t.doubles->status = kRunning;
  // No reply is queued, since this call passes false and asks no question.
  EXPECT_EQ(DeleteEntry(t.c.doc, *entry, false), std::nullopt);
  EXPECT_EQ(plan->removed, std::vector<Meldung*>{entry});
  // The entry stays in the running discipline and is only marked as withdrawn through the plan.
  EXPECT_EQ(t.doubles->entries.count(), 1);
  EXPECT_EQ(entry->withdrawn, 1);
  EXPECT_TRUE(t.c.doc.modified);
}

TEST(StoreSeed, AcceptsZeroToTheNumberOfEntries) {
  Tournament t;
  Meldung* entry = t.c.AddEntry(t.doubles, {t.anna});
  t.c.AddEntry(t.doubles, {t.berta});
  // Surrounding spaces are accepted, and 2 is the highest seed allowed with two entries.
  EXPECT_EQ(StoreSeed(t.c.doc, *entry, " 2 "), std::nullopt);
  EXPECT_EQ(entry->seed, 2);
  // One above the limit, one below it, an empty text, a number with trailing text and no number at
  // all; each must leave the stored seed alone.
  for (const char* bad : {"3", "-1", "", "1x", "abc"})
    EXPECT_EQ(StoreSeed(t.c.doc, *entry, bad), Refuse(kMsgWholeNumber, {"0", "2"})) << bad;
  EXPECT_EQ(entry->seed, 2);
}

// ---- Transfer ----

// A finished singles discipline with places 1, 2, 2, 4 and a boarding singles target.
struct TransferTournament : Tournament {
  TransferTournament() {
    Spieler* players[] = {anna, berta, carl, dirk};
    // Two entries share place 2, so place 3 is not given.
    const int places[] = {1, 2, 2, 4};
    for (int i = 0; i < 4; ++i) {
      Meldung* m = c.AddEntry(source, {players[i]});
      m->place = places[i];
      m->startNumber = 10 + i;
      // Needed after the start number is set, as the tests expect names such as "010 Anna".
      m->EntryName();
    }
    source->status = kFinished;
    target->playersPerEntry = 1;
  }
  // This and the constructor body run after the base has cleared the modified flag. Tests expect
  // an unmodified tournament afterwards, so setup added here must not set it.
  Diszi* source = [this] {
    Diszi* d = c.AddDiszi("Final");
    d->playersPerEntry = 1;
    return d;
  }();
  Diszi* target = c.AddDiszi("Next");
};

TEST(Transfer, TiedPlacesAllComeWithTheirPlaceAsSeed) {
  TransferTournament t;
  EXPECT_EQ(TransferSources(t.c.doc), std::vector<Diszi*>{t.source});
  // The finished source is left out; the doubles are listed despite their different size, which
  // Transfer checks itself.
  EXPECT_EQ(TransferTargets(t.c.doc), (std::vector<Diszi*>{t.doubles, t.target}));
  // Places 1 to 2 select three entries because of the tie.
  TransferValues v{t.source, t.target, 1, 2};
  // A value Transfer cannot produce, so the check below proves that the count was written.
  int count = -1;
  ASSERT_EQ(Transfer(t.c.doc, v, &count), std::nullopt);
  EXPECT_EQ(count, 3);
  ASSERT_EQ(t.target->entries.count(), 3);
  std::vector<std::string> names;
  std::vector<int> seeds;
  for (const Meldung* m : t.target->entries) {
    names.push_back(m->name);
    seeds.push_back(m->seed);
    EXPECT_EQ(m->discipline, t.target);
    // The place belongs to the old discipline: it becomes the seed of the copy, whose own place
    // starts at zero.
    EXPECT_EQ(m->place, 0);
  }
  EXPECT_EQ(names, (std::vector<std::string>{"010 Anna", "011 Berta", "012 Carl"}));
  EXPECT_EQ(seeds, (std::vector<int>{1, 2, 2}));
  EXPECT_EQ(t.berta->entries.count(), 2);
  EXPECT_EQ(t.berta->entries[1]->discipline, t.target);
  EXPECT_EQ(t.c.prompter.messages, std::vector<std::string>{"3 entries transferred"});
  EXPECT_TRUE(t.c.doc.modified);
}

TEST(Transfer, RefusalsKeepTheDialogOpen) {
  struct Case {
    const char* what;
    bool source;
    bool target;
    int targetPlayers;
    int low;
    int high;
    Check expected;
  };
  const Case cases[] = {
      {"no source", false, true, 1, 1, 1, Refuse(kMsgChooseBothDisciplines)},
      {"no target", true, false, 1, 1, 1, Refuse(kMsgChooseBothDisciplines)},
      {"players per entry differ", true, true, 2, 1, 1, Refuse(kMsgTransferSizesDiffer)},
      {"upper below lower", true, true, 1, 3, 2, Refuse(kMsgEmptyPlaceRange)},
      {"both clamped, still reversed", true, true, 1, 9, -5, Refuse(kMsgEmptyPlaceRange)},
  };
  for (const Case& tc : cases) {
    SCOPED_TRACE(tc.what);
    TransferTournament t;
    t.target->playersPerEntry = tc.targetPlayers;
    TransferValues v{tc.source ? t.source : nullptr, tc.target ? t.target : nullptr, tc.low,
                     tc.high};
    int count = -1;
    EXPECT_EQ(Transfer(t.c.doc, v, &count), tc.expected);
    // The count is reset to zero on a refusal too, so a caller never reads an old value.
    EXPECT_EQ(count, 0);
    EXPECT_TRUE(t.target->entries.empty());
    EXPECT_TRUE(t.c.prompter.messages.empty());
    EXPECT_FALSE(t.c.doc.modified);
  }
}

TEST(Transfer, RangeIsClampedToTheNumberOfEntries) {
  TransferTournament t;
  TransferValues v{t.source, t.target, -3, 99};
  int count = 0;
  ASSERT_EQ(Transfer(t.c.doc, v, &count), std::nullopt);
  // The corrected bounds are written back into the caller's values: -3 becomes 1, and 99 becomes
  // the four entries of the source.
  EXPECT_EQ(v.low, 1);
  EXPECT_EQ(v.high, 4);
  EXPECT_EQ(count, 4);
  EXPECT_EQ(t.target->entries.count(), 4);
}

TEST(Transfer, PlayersAlreadyInTheTargetAreSkipped) {
  TransferTournament t;
  t.c.AddEntry(t.target, {t.berta});
  // Carl also stands in a second entry of the source on place 1: the copy made for place 1 in
  // this run keeps his place-2 entry out.
  Meldung* twice = t.c.AddEntry(t.source, {t.carl});
  twice->place = 1;
  TransferValues v{t.source, t.target, 1, 2};
  int count = 0;
  ASSERT_EQ(Transfer(t.c.doc, v, &count), std::nullopt);
  // Anna and Carl's entry on place 1 are copied. Berta is in the target already, and Carl's entry
  // on place 2 finds the copy just made.
  EXPECT_EQ(count, 2);
  std::vector<std::string> names;
  for (const Meldung* m : t.target->entries)
    names.push_back(m->name);
  // The Berta here is her earlier entry, recognisable by the missing start number 011.
  EXPECT_EQ(names, (std::vector<std::string>{"010 Anna", "Berta", "Carl"}));
  // Two entries in the source and one copy in the target.
  EXPECT_EQ(t.carl->entries.count(), 3);
  EXPECT_EQ(t.c.prompter.messages, std::vector<std::string>{"2 entries transferred"});
}

TEST(Transfer, NothingTransferredStillTellsAndLeavesTheTournamentUnmodified) {
  TransferTournament t;
  t.c.app.SetLanguage(1);
  t.c.AddEntry(t.target, {t.anna});
  // Place 1 selects Anna alone, and she is already in the target.
  TransferValues v{t.source, t.target, 1, 1};
  int count = -1;
  ASSERT_EQ(Transfer(t.c.doc, v, &count), std::nullopt);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(t.c.prompter.messages, std::vector<std::string>{"0 Meldungen übernommen"});
  EXPECT_FALSE(t.c.doc.modified);
}

TEST(Transfer, IntoItselfDoesNotDisturbTheWalk) {
  TransferTournament t;
  // Makes the discipline open for entries again. Transfer still takes it as a source, so being
  // finished is a condition of the list of sources and not of Transfer.
  t.source->status = kBoarding;
  TransferValues v{t.source, t.source, 1, 4};
  int count = -1;
  ASSERT_EQ(Transfer(t.c.doc, v, &count), std::nullopt);
  // Every player is found in the target, since it is the source itself, so the list being walked
  // does not grow.
  EXPECT_EQ(count, 0);
  EXPECT_EQ(t.source->entries.count(), 4);
}

}  // namespace
}  // namespace zelta
