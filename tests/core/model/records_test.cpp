/*
 * Checks the record model without windows or files: the pointer list that sorts and numbers its
 * members, the links between clubs, players and entries, the rules a discipline takes from its
 * sport, and the random generator with its two shuffles. Bare lists are driven through a small
 * fixture that owns the records, while tests needing linked records build them through Context,
 * whose document then owns them. Most tests walk a table of cases and set up fresh objects per
 * row, so no row depends on the one before. Shuffles are run on a scripted generator, which makes
 * their result and their number of draws exact.
 */
#include "model/records.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "app/random.h"
#include "model/plan.h"
#include "sport/sport.h"
#include "test_support.h"

namespace zelta {
namespace {

using test::Context;

// Records for a bare list; the test owns them, the list only points at them.
class ListFixture {
 public:
  // Puts the record in by name and, if it came with kNoNumber, has the list give it a number. Use
  // Make with AddTail instead when a test must fix position and number itself.
  Verein* Add(const std::string& name, int number = kNoNumber) {
    Verein* v = Make(name, number);
    list.Add(v);
    return v;
  }
  // Creates a record the list does not know yet. Its address stays the same while the vector
  // grows, because the vector moves the unique_ptr and not the record, so the returned pointer
  // holds until the fixture ends.
  Verein* Make(const std::string& name, int number = kNoNumber) {
    owned.push_back(std::make_unique<Verein>(number, name));
    return owned.back().get();
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> n;
    for (const Verein* v : list)
      n.push_back(v->name);
    return n;
  }

  IndexList<Verein> list;

 private:
  // Taking a record out of the list leaves it alive here, which is why tests may still look at it
  // after Remove.
  std::vector<std::unique_ptr<Verein>> owned;
};

// Number and position are independent: Berlin is added first and gets 30001, yet ends up second in
// the list once Aachen has been sorted in ahead of it.
TEST(IndexList, AddSortsByNameAndNumbersInOrderOfAdding) {
  ListFixture f;
  Verein* berlin = f.Add("Berlin");
  Verein* aachen = f.Add("Aachen");
  Verein* celle = f.Add("Celle");
  EXPECT_EQ(f.Names(), (std::vector<std::string>{"Aachen", "Berlin", "Celle"}));
  EXPECT_EQ(berlin->number, 30001);
  EXPECT_EQ(aachen->number, 30002);
  EXPECT_EQ(celle->number, 30003);
}

// Names are compared as raw bytes, not by language rules. 'C' (0x43) precedes 'b' (0x62), a UTF-8
// umlaut starts with 0xC3 and so follows all ASCII letters, and a name that is the beginning of
// another comes first.
TEST(IndexList, OrderIsByBytes) {
  struct Case {
    std::vector<std::string> added;
    std::vector<std::string> order;
  } cases[] = {
      {{"C", "b"}, {"C", "b"}},
      {{"b", "C"}, {"C", "b"}},
      {{"TV mitte", "TV Mitte"}, {"TV Mitte", "TV mitte"}},
      {{"Zeta", "\xC3\x84pfel", "Apfel"}, {"Apfel", "Zeta", "\xC3\x84pfel"}},  // Äpfel last
      {{"\xC3\x84pfel", "zz"}, {"zz", "\xC3\x84pfel"}},
      {{"Ab", "A", "Abc"}, {"A", "Ab", "Abc"}},
  };
  for (const Case& c : cases) {
    ListFixture f;
    for (const std::string& name : c.added)
      f.Add(name);
    EXPECT_EQ(f.Names(), c.order) << c.added.front() << "...";
  }
}

// A new record goes behind those of the same name, not before them. The second and third Mayer
// land ahead of Nolte, although Nolte was in the list earlier.
TEST(IndexList, EqualNamesKeepTheOrderOfAdding) {
  ListFixture f;
  Verein* first = f.Add("Mayer");
  Verein* nolte = f.Add("Nolte");
  Verein* second = f.Add("Mayer");
  Verein* third = f.Add("Mayer");
  EXPECT_EQ(f.list.items(), (std::vector<Verein*>{first, second, third, nolte}));
}

// MaxNumber has a floor of 30000, so small numbers do not count: {1, 2, 5} gives 30000 and the
// next record gets 30001. From 30001 up the largest number counts wherever it stands, and
// kNoNumber is passed over.
TEST(IndexList, NextNumberFollowsTheLargestBelowTheMarker) {
  struct Case {
    std::vector<int> numbers;
    int maxNumber;
  } cases[] = {
      {{}, 30000},
      {{1, 2, 5}, 30000},
      {{30001, 30007}, 30007},
      {{30007, 30001}, 30007},
      {{30005, kNoNumber}, 30005},
      {{40000, 2}, 40000},
  };
  for (const Case& c : cases) {
    ListFixture f;
    // AddTail neither sorts nor numbers, so the list holds just the numbers of the case, kNoNumber
    // included.
    for (int n : c.numbers)
      f.list.AddTail(f.Make("x", n));
    // Read before Add, because the added record itself raises the maximum.
    EXPECT_EQ(f.list.MaxNumber(), c.maxNumber);
    EXPECT_EQ(f.Add("new")->number, c.maxNumber + 1);
  }
}

// Numbers are not reserved for good. 17 lies under the floor, so A gets 30001 and B 30002; with B
// gone the maximum is 30001 again and C gets 30002. A number kept from a removed record may
// therefore lead to a different one later.
TEST(IndexList, AddKeepsAGivenNumberAndHighestNumberIsGivenAgain) {
  ListFixture f;
  EXPECT_EQ(f.Add("Kept", 17)->number, 17);
  f.Add("A");
  Verein* b = f.Add("B");
  ASSERT_EQ(b->number, 30002);
  ASSERT_TRUE(f.list.Remove(b));
  EXPECT_EQ(f.Add("C")->number, 30002);
}

// The count starts behind the largest number already in the list, 30004, even though that record
// stands behind a. So a gets 30005 and c 30006, while b and d keep what they had.
TEST(IndexList, RenumberGivesUnnumberedMembersTheNextNumbersHeadToTail) {
  ListFixture f;
  Verein* a = f.Make("a");
  Verein* b = f.Make("b", 30004);
  Verein* c = f.Make("c");
  Verein* d = f.Make("d", 12);
  for (Verein* v : {a, b, c, d})
    f.list.AddTail(v);
  f.list.Renumber();
  EXPECT_EQ(a->number, 30005);
  EXPECT_EQ(b->number, 30004);
  EXPECT_EQ(c->number, 30006);
  EXPECT_EQ(d->number, 12);
}

// Numbers are 16-bit words in the file and 32766/32767 are reserved: numbering skips them, goes
// on in the gaps once 65535 is taken, and leaves a record unnumbered only in a full list.
TEST(IndexList, NumbersStayWithinWhatTheFileCanHold) {
  // After 32765 the next two numbers are reserved, which leads to 32768. After 65534 comes 65535,
  // then the search for gaps starts at 30001 and not at 0, as the last row shows: 1 and 2 are free
  // there, yet 30001 is given. With 30001 and 30003 taken the gaps are 30002, 30004 and 30005.
  struct Case {
    std::vector<int> numbers;
    std::vector<int> next;  // numbers given to three records added one after the other
  } cases[] = {
      {{32765}, {32768, 32769, 32770}},       {{32766}, {32768, 32769, 32770}},
      {{65534}, {65535, 30001, 30002}},       {{65535, 30001, 30003}, {30002, 30004, 30005}},
      {{65535, 0, 3}, {30001, 30002, 30003}},
  };
  for (const Case& c : cases) {
    ListFixture f;
    for (int n : c.numbers)
      f.list.AddTail(f.Make("x", n));
    std::vector<int> given;
    // Three in a row, since the second and third number must take account of those just given.
    for (int i = 0; i < 3; ++i)
      given.push_back(f.Add("new")->number);
    EXPECT_EQ(given, c.next) << "after " << c.numbers.front();
  }

  // Every number but the two reserved ones in use: the list is full.
  ListFixture f;
  for (int n = 0; n <= kLargestNumber; ++n)
    if (StorableNumber(n)) f.list.AddTail(f.Make("x", n));
  // The index is a position in the list, not a number. The checks below ask for a storable number
  // that leads to the new record, so they do not depend on which number was freed.
  f.list.Remove(f.list[40000]);
  EXPECT_FALSE(f.list.Full());
  const int gap = f.Add("last")->number;
  EXPECT_TRUE(StorableNumber(gap));
  EXPECT_EQ(f.list.FindByNumber(gap)->name, "last");
  EXPECT_TRUE(f.list.Full());
  // A full list still takes the record but leaves it at kNoNumber instead of giving a number
  // twice.
  EXPECT_EQ(f.Add("one too many")->number, kNoNumber);
}

// Wrapping numbering hands out each free number once, however many records wait for one.
TEST(IndexList, RenumberPastTheLargestNumberFillsTheGaps) {
  // The even numbers from 30002 up are taken, except the reserved 32766, which leaves 17767 free
  // ones from 30001 on. With 20000 records waiting, the last 2233 have to find room below 30001.
  ListFixture f;
  for (int n = 30001; n <= kLargestNumber; ++n)
    if (StorableNumber(n) && n % 2 == 0) f.list.AddTail(f.Make("x", n));
  std::vector<Verein*> waiting;
  for (int i = 0; i < 20000; ++i) {
    waiting.push_back(f.Make("w"));
    f.list.AddTail(waiting.back());
  }
  f.list.Renumber();
  std::vector<int> numbers;
  for (const Verein* v : f.list)
    numbers.push_back(v->number);
  // Sorting brings equal numbers next to each other, so adjacent_find reaching the end proves that
  // all are different. This also rules out two records left at kNoNumber.
  std::sort(numbers.begin(), numbers.end());
  EXPECT_EQ(std::adjacent_find(numbers.begin(), numbers.end()), numbers.end());
  EXPECT_TRUE(std::all_of(numbers.begin(), numbers.end(), StorableNumber));
  // 65534 is the largest number in use, so the first waiting record still gets its successor; the
  // second one starts on the gaps.
  EXPECT_EQ(waiting[0]->number, 65535);
  EXPECT_EQ(waiting[1]->number, 30001);
}

// A number given by the caller is not checked against the others, so two records can share 5. The
// lookup then depends on list order: it finds a until a is removed, and b from then on.
TEST(IndexList, FindByNumberAndRemove) {
  ListFixture f;
  Verein* a = f.Add("A", 5);
  Verein* b = f.Add("B", 5);
  Verein* c = f.Add("C");
  EXPECT_EQ(f.list.FindByNumber(5), a);  // the first from the head
  EXPECT_EQ(f.list.FindByNumber(c->number), c);
  EXPECT_EQ(f.list.FindByNumber(6), nullptr);

  EXPECT_TRUE(f.list.Remove(a));
  // Removing a record that is not in the list is harmless and reported by false.
  EXPECT_FALSE(f.list.Remove(a));
  EXPECT_EQ(f.list.FindByNumber(5), b);
  EXPECT_EQ(f.list.items(), (std::vector<Verein*>{b, c}));
  EXPECT_EQ(a->name, "A");  // removed, not deleted
}

// Entries

TEST(Meldung, EntryNameFromStartNumberAndPlayers) {
  // The start number is padded to three digits but not cut, so 7 becomes 007 and 1234 stays. 0
  // means no number and drops the prefix with its blank, whereas a number without players keeps
  // the blank. Players appear in the order they were linked, not by name.
  Context c;
  Verein* club = c.AddClub("TV Nord");
  Spieler* meier = c.AddPlayer("Meier", club);
  Spieler* schulz = c.AddPlayer("Schulz", club);
  struct Case {
    int startNumber;
    std::vector<Spieler*> players;
    std::string name;
  } cases[] = {
      {7, {meier, schulz}, "007 Meier / Schulz"},
      {42, {}, "042 "},
      {123, {meier}, "123 Meier"},
      {1234, {schulz}, "1234 Schulz"},
      {0, {meier, schulz}, "Meier / Schulz"},
      {0, {schulz, meier}, "Schulz / Meier"},
  };
  for (const Case& k : cases) {
    // Lives for one case: its destructor unlinks it from the players, which are shared by all
    // cases.
    Meldung m;
    m.startNumber = k.startNumber;
    for (Spieler* p : k.players)
      m.LinkPlayer(p);
    // Stores the text in name and returns nothing here, so it has to run after the start number
    // and the links are set.
    m.EntryName();
    EXPECT_EQ(m.name, k.name);
  }
}

// Players are listed in the order of linking. Clubs are listed once, at their first appearance:
// Meier and Adam both belong to TV Nord, which is named once and ahead of SC Sued. The flag puts a
// line break between clubs; without it the names follow each other directly.
TEST(Meldung, PlayerLinesAndClubList) {
  Context c;
  Verein* nord = c.AddClub("TV Nord");
  Verein* sued = c.AddClub("SC Sued");
  Diszi* d = c.AddDiszi("Mixed");
  Meldung* trio = c.AddEntry(
      d, {c.AddPlayer("Meier", nord), c.AddPlayer("Schulz", sued), c.AddPlayer("Adam", nord)});
  EXPECT_EQ(trio->PlayerLines(), "Meier\nSchulz\nAdam");
  EXPECT_EQ(trio->ClubList(true), "TV Nord\nSC Sued");
  EXPECT_EQ(trio->ClubList(false), "TV NordSC Sued");

  // With a single club there is nothing to separate, so both forms give the same text.
  Meldung* pair = c.AddEntry(d, {c.AddPlayer("Berg", sued), c.AddPlayer("Wolf", sued)});
  EXPECT_EQ(pair->ClubList(true), "SC Sued");
  EXPECT_EQ(pair->ClubList(false), "SC Sued");

  // The bye has no players, yet its player lines show its name, so a draw sheet has something to
  // print; its club list stays empty.
  const Meldung& bye = c.app.FreilosMeldung();
  EXPECT_EQ(bye.PlayerLines(), "Bye");
  EXPECT_EQ(bye.ClubList(true), "");
}

// A link is held on both sides, in the entry's players and in the player's entries. The test takes
// links apart from each end in turn and looks at the other end, because a pointer left behind
// there would lead to a destroyed record.
TEST(Meldung, LinksAreMadeAndRemovedBothWays) {
  Context c;
  Verein* club = c.AddClub("TV Nord");
  Spieler* meier = c.AddPlayer("Meier", club);
  Spieler* schulz = c.AddPlayer("Schulz", club);
  Diszi* d = c.AddDiszi("Doubles");
  Meldung* m = c.AddEntry(d, {meier, schulz});
  Meldung* other = c.AddEntry(d, {meier});

  EXPECT_EQ(m->players(), (std::vector<Spieler*>{meier, schulz}));
  EXPECT_EQ(meier->entries.items(), (std::vector<Meldung*>{m, other}));
  EXPECT_TRUE(schulz->entries.Contains(m));

  EXPECT_TRUE(m->UnlinkPlayer(schulz));
  // The first call has already cleared both sides, so the repeat finds nothing and says so.
  EXPECT_FALSE(m->UnlinkPlayer(schulz));
  EXPECT_FALSE(m->HasPlayer(schulz));
  EXPECT_TRUE(schulz->entries.empty());

  // Destroying an entry leaves no trace in its players or its discipline.
  delete m;
  // Schulz was unlinked above, so Meier and the discipline were the two that still knew m. Its
  // destructor takes it out of both, with no Remove beforehand.
  EXPECT_EQ(meier->entries.items(), (std::vector<Meldung*>{other}));
  EXPECT_EQ(d->entries.items(), (std::vector<Meldung*>{other}));

  // Destroying a player takes it out of its entries.
  c.doc.SpielerListe.Delete(meier);
  // Meier's pointer is dead now; what can be checked is the entry that survived.
  EXPECT_TRUE(other->players().empty());

  // Destroying the discipline destroys its entries and unlinks them.
  Meldung* last = c.AddEntry(d, {schulz});
  ASSERT_TRUE(schulz->entries.Contains(last));
  // From here d, other and last are gone with the discipline, so the player's own list is what is
  // left to look at.
  c.doc.DisziListe.Delete(d);
  EXPECT_TRUE(schulz->entries.empty());
}

// The clash is the number of player pairs, one from each entry, that share a club. For X/Y against
// X/X the X player matches twice and the Y player not at all, giving 2; X/X against X/X gives 2 *
// 2 = 4. A missing opponent or the bye gives 0.
TEST(Meldung, ClubClashCountsPairsFromTheSameClub) {
  Context c;
  Verein* x = c.AddClub("X");
  Verein* y = c.AddClub("Y");
  Diszi* d = c.AddDiszi("D");
  // Builds an entry with one new player per club. Players are named by the current player count,
  // which keeps the names different, and the discipline takes over the entry made with new and
  // destroys it at the end.
  auto entry = [&](std::initializer_list<Verein*> clubs) {
    Meldung* m = new Meldung(d);
    for (Verein* club : clubs)
      m->LinkPlayer(c.AddPlayer("P" + std::to_string(c.doc.SpielerListe.count()), club));
    d->entries.Add(m);
    return m;
  };
  Meldung* xOnly = entry({x});
  Meldung* yOnly = entry({y});
  Meldung* xy = entry({x, y});
  Meldung* yx = entry({y, x});
  Meldung* xx = entry({x, x});
  struct Case {
    const Meldung* a;
    const Meldung* b;
    int clash;
  } cases[] = {
      {xOnly, entry({x}), 1},
      {xOnly, yOnly, 0},
      {xy, yx, 2},
      {xy, xx, 2},
      {xx, xx, 4},
      {xOnly, xx, 2},
      {xOnly, nullptr, 0},
      {nullptr, xOnly, 0},
      {xOnly, &c.app.FreilosMeldung(), 0},
  };
  for (const Case& k : cases) {
    EXPECT_EQ(ClubClash(k.a, k.b), k.clash);
    // Swapping the two entries must not change the count, so a draw may compare them in either
    // order.
    EXPECT_EQ(ClubClash(k.b, k.a), k.clash);
  }
}

// Disciplines

TEST(Diszi, DefaultsFollowTheSport) {
  // One row per sport index, 0 to 7. The columns are the values a new discipline copies from its
  // sport; what is checked after them is the same for every sport.
  struct Case {
    int sport;
    int players, sex, system, sets, points;
  } cases[] = {
      {0, 1, kMen, kRoundRobin, 2, 15},  {1, 1, kAnySex, kElimination, 1, 1},
      {2, 1, kMen, kRoundRobin, 1, 99},  {3, 2, kAnySex, kPoule, 1, 13},
      {4, 1, kMen, kElimination, 3, 10}, {5, 1, kMen, kElimination, 2, 6},
      {6, 1, kMen, kElimination, 2, 21}, {7, 1, kMen, kRoundRobin, 3, 15},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(SportName(k.sport));
    // The second argument is the number of courts, which becomes lastCourt.
    const Diszi d(*SportartFor(k.sport), 9);
    // Addresses are compared: the discipline refers to the sport's one shared object and has no
    // copy of it.
    EXPECT_EQ(&d.sport(), SportartFor(k.sport));
    EXPECT_EQ(d.playersPerEntry, k.players);
    EXPECT_EQ(d.sexRule, k.sex);
    EXPECT_EQ(d.system, k.system);
    EXPECT_EQ(d.setsToWin, k.sets);
    EXPECT_EQ(d.pointsPerSet, k.points);
    EXPECT_EQ(d.twoRounds, 0);
    EXPECT_EQ(d.groupsOrRounds, 1);
    EXPECT_EQ(d.rankingMode, 0);
    EXPECT_EQ(d.onePointPerMatch, 0);
    EXPECT_EQ(d.koMode, 0);
    EXPECT_FALSE(d.plan);
    EXPECT_EQ(d.status, kBoarding);
    EXPECT_EQ(d.entryFee, 0.0f);
    EXPECT_EQ(d.firstCourt, 1);
    EXPECT_EQ(d.lastCourt, 9);
    EXPECT_EQ(d.number, kNoNumber);
    EXPECT_TRUE(d.entries.empty());
  }
}

// A court count of 0 is a valid program setting, so the constructor raises anything below 1 to
// keep the range from firstCourt to lastCourt from being empty.
TEST(Diszi, LastCourtIsAtLeastOne) {
  struct Case {
    int courts;
    int last;
  } cases[] = {{9, 9}, {1, 1}, {0, 1}, {-3, 1}, {250, 250}};
  for (const Case& k : cases)
    EXPECT_EQ(Diszi(*SportartFor(0), k.courts).lastCourt, k.last) << k.courts;
}

// A value the sport does not offer is ignored without a report, and the old one stays. The limits
// differ by sport: sport 0 takes 3 sets but not 4, sport 1 refuses even 2, and 21 points suit
// sport 0 but not sport 3.
TEST(Diszi, SetSetsToWinAndPointsPerSetKeepTheSportsRules) {
  struct Case {
    int sport;
    bool sets;  // SetSetsToWin, else SetPointsPerSet
    int value;
    bool stored;
  } cases[] = {
      {0, true, 1, true},   {0, true, 3, true},    {0, true, 4, false},   {0, true, 0, false},
      {0, true, -1, false}, {1, true, 2, false},   {4, true, 2, true},    {0, false, 21, true},
      {0, false, 3, true},  {0, false, 99, true},  {0, false, 13, false}, {0, false, 0, false},
      {5, false, 6, true},  {5, false, 15, false}, {3, false, 11, true},  {3, false, 21, false},
      {1, false, 99, true}, {2, false, 3, false},
  };
  for (const Case& k : cases) {
    Diszi d(*SportartFor(k.sport), 9);
    // Taken from the fresh discipline, so it is the sport's default and what a refused value must
    // leave in place.
    const int before = k.sets ? d.setsToWin : d.pointsPerSet;
    if (k.sets) {
      d.SetSetsToWin(k.value);
    } else {
      d.SetPointsPerSet(k.value);
    }
    const int after = k.sets ? d.setsToWin : d.pointsPerSet;
    EXPECT_EQ(after, k.stored ? k.value : before)
        << SportName(k.sport) << (k.sets ? " sets " : " points ") << k.value;
  }
}

// A plan that only knows its tree size.
class TreePlan : public Plan {
 public:
  // Stands in for a real draw, so that a case can state the tree size directly without building a
  // tree.
  TreePlan(Diszi& d, TurnierApp& app, int treeSize) : Plan(d, app), treeSize_(treeSize) {}
  const char* ClassName() const override { return "PlanKo"; }
  // Nothing in these tests goes through an archive, so there is nothing to store or load.
  void Store(ArchiveWriter&) const override {}
  void Load(ArchiveReader&) override {}
  int TreeSize() const override { return treeSize_; }

 private:
  int treeSize_;
};

TEST(Diszi, AcceptsEntriesBySystemAndStatus) {
  // While boarding, entries are accepted in each row, and once finished in none. In between the
  // system decides. A running elimination takes entries while the tree has room, so 7 in a tree of
  // 8 is accepted and 8 is not. Poule and melee refuse at 8 but accept at 5 or 7, the round system
  // refuses, and round robin and Swiss accept.
  struct Case {
    int system;
    int status;
    int entries;
    int treeSize;  // 0: no plan
    bool accepts;
  } cases[] = {
      {kElimination, kBoarding, 0, 0, true},  {kElimination, kBoarding, 9, 0, true},
      {kElimination, kRunning, 7, 8, true},   {kElimination, kRunning, 8, 8, false},
      {kElimination, kFinished, 3, 4, false}, {kPoule, kBoarding, 8, 0, true},
      {kPoule, kRunning, 8, 0, false},        {kPoule, kRunning, 7, 0, true},
      {kPoule, kRunning, 9, 0, true},         {kPoule, kFinished, 4, 0, false},
      {kMele, kRunning, 8, 0, false},         {kMele, kRunning, 5, 0, true},
      {kRoundSystem, kBoarding, 5, 0, true},  {kRoundSystem, kRunning, 5, 0, false},
      {kRoundSystem, kFinished, 5, 0, false}, {kRoundRobin, kBoarding, 2, 0, true},
      {kRoundRobin, kRunning, 8, 0, true},    {kRoundRobin, kFinished, 8, 0, false},
      {kSwiss, kBoarding, 2, 0, true},        {kSwiss, kRunning, 8, 0, true},
      {kSwiss, kFinished, 8, 0, false},
  };
  for (const Case& k : cases) {
    Context c;
    Diszi* d = c.AddDiszi("D");
    for (int i = 0; i < k.entries; ++i)
      c.AddEntry(d, {});
    // Set directly and after the entries are in, so the number of entries is that of the case
    // whatever the status.
    d->system = k.system;
    d->status = k.status;
    // The plan refers to the discipline that owns it. Rows with tree size 0 leave the pointer
    // empty, as a discipline without a draw has it.
    if (k.treeSize > 0) d->plan = std::make_unique<TreePlan>(*d, c.app, k.treeSize);
    EXPECT_EQ(d->AcceptsEntries(), k.accepts)
        << "system " << k.system << ", status " << k.status << ", " << k.entries << " entries";
  }
}

// One placed entry is enough. The place goes to the second entry, so a check that stopped at the
// first would be noticed.
TEST(Diszi, HasPlaces) {
  Context c;
  Diszi* d = c.AddDiszi("D");
  EXPECT_FALSE(d->HasPlaces());
  c.AddEntry(d, {});
  Meldung* m = c.AddEntry(d, {});
  EXPECT_FALSE(d->HasPlaces());
  m->place = 3;
  EXPECT_TRUE(d->HasPlaces());
}

// The argument is the language index, 0 for English and 1 for German. A status outside 0 to 2, on
// either side, gives an empty text and does not read beyond the table.
TEST(Diszi, StatusText) {
  struct Case {
    int status;
    const char* english;
    const char* german;
  } cases[] = {
      {0, "Boarding", "Erfassung von Meldungen"},
      {1, "Running", "Läuft"},
      {2, "Finished", "Beendet"},
      {3, "", ""},
      {-1, "", ""},
  };
  for (const Case& k : cases) {
    Diszi d(*SportartFor(0), 9);
    d.status = k.status;
    EXPECT_EQ(d.StatusText(0), k.english) << k.status;
    EXPECT_EQ(d.StatusText(1), k.german) << k.status;
  }
}

// The second value is normally half the first, rounded up: 21 gives 11 and 15 gives 8, while 98
// gives 49. 99 is an exception and is not shown as points at all: sport 0 shows 1 and 0, sport 2
// shows 2 and 0. A set of 1 point also shows 0 as the second value.
TEST(Diszi, PointsShown) {
  struct Case {
    int sport;
    int points;
    int first;
    int second;
  } cases[] = {
      {0, 21, 21, 11}, {0, 15, 15, 8}, {0, 3, 3, 2},  {0, 2, 2, 1},
      {0, 98, 98, 49}, {0, 99, 1, 0},  {2, 99, 2, 0}, {1, 1, 1, 0},
  };
  for (const Case& k : cases) {
    Diszi d(*SportartFor(k.sport), 9);
    // Written past SetPointsPerSet, so a case may use values whether or not the sport offers them.
    d.pointsPerSet = k.points;
    const Diszi::Shown shown = d.PointsShown();
    EXPECT_EQ(shown.first, k.first) << SportName(k.sport) << " " << k.points;
    EXPECT_EQ(shown.second, k.second) << SportName(k.sport) << " " << k.points;
  }
}

// Sport 2 counts 3 for a win until onePointPerMatch lowers it to 1; sport 0 has 1 without the
// flag.
TEST(Diszi, PointsPerWinOf) {
  Diszi soccer(*SportartFor(2), 9);
  EXPECT_EQ(soccer.PointsPerWinOf(), 3);
  soccer.onePointPerMatch = 1;
  EXPECT_EQ(soccer.PointsPerWinOf(), 1);
  EXPECT_EQ(Diszi(*SportartFor(0), 9).PointsPerWinOf(), 1);
}

// The random generator and the shuffles

TEST(Random, FirstValuesOfSeedsZeroAndOne) {
  // state = state * 214013 + 2531011 (mod 2^32), value = (state >> 16) & 32767, by hand.
  Random zero(0);
  // For seed 0 the first state is 2531011, and 2531011 >> 16 = 38. The seed itself is not handed
  // out; the state is advanced before a value is taken.
  for (int expected : {38, 7719, 21238, 2437, 8855, 11797})
    EXPECT_EQ(zero.NextRandom(), expected);
  Random one(1);
  for (int expected : {41, 18467, 6334, 26500, 19169, 15724})
    EXPECT_EQ(one.NextRandom(), expected);
  // Seeding again starts the same sequence over. After one draw the state is 1 * 214013 + 2531011
  // = 2745024, of which the drawn 41 is just the upper part.
  one.Seed(1);
  EXPECT_EQ(one.NextRandom(), 41);
  EXPECT_EQ(one.state(), 2745024u);
}

TEST(Random, StateWrapsAroundAt32Bits) {
  // Modulo 2^32 this seed equals -1, so the step amounts to 2531011 - 214013. A wider or signed
  // state would leave a different value behind.
  Random r(0xFFFFFFFFu);
  // 0xFFFFFFFF * 214013 + 2531011 = 2316998 (mod 2^32); 2316998 >> 16 = 35.
  EXPECT_EQ(r.NextRandom(), 35);
  EXPECT_EQ(r.state(), 2316998u);
}

// Hands out fixed values and counts what was drawn.
class ScriptedRandom : public Random {
 public:
  // Keeps a queue of the values; they are handed out from the front in the order given.
  explicit ScriptedRandom(std::vector<int> values) : values_(values.begin(), values.end()) {}
  // Overrides the virtual draw, so the shuffles get these values through a plain Random reference.
  // Running out is marked as a failure but still returns 0, which lets the shuffle come to its
  // end.
  int NextRandom() override {
    ++draws;
    if (values_.empty()) {
      ADD_FAILURE() << "more numbers drawn than scripted";
      return 0;
    }
    const int v = values_.front();
    values_.pop_front();
    return v;
  }
  int draws = 0;

 private:
  std::deque<int> values_;
};

// Each draw picks one of the remaining items, and the last remaining item fills the hole. With {1,
// 1, 0}: B goes out and C moves up, leaving A, C; then C goes out, then A.
TEST(Random, ShuffleListFollowsTheDrawnValues) {
  struct Case {
    std::vector<int> values;
    std::vector<std::string> result;
  } cases[] = {
      // r = 0, 0, 0: A goes out, C takes its place, then C, then B.
      {{0, 0, 0}, {"A", "C", "B"}},
      {{1, 1, 0}, {"B", "C", "A"}},
      {{5, 7, 9}, {"C", "B", "A"}},  // values are taken modulo the remaining count
      {{2, 0, 0}, {"C", "A", "B"}},
  };
  for (const Case& k : cases) {
    ScriptedRandom random(k.values);
    std::vector<std::string> list = {"A", "B", "C"};
    ShuffleList(random, list);
    EXPECT_EQ(list, k.result);
    // The last item is drawn for as well, although it has no choice. The count matters because one
    // draw more or less would shift all later values of the same generator.
    EXPECT_EQ(random.draws, 3);
  }
}

// Works in place from the last index down to 1, swapping i with value mod (i + 1). Index 0 needs
// no draw, so three items take two draws, one fewer than ShuffleList.
TEST(Random, ShuffleArrayFollowsTheDrawnValues) {
  struct Case {
    std::vector<int> values;
    std::vector<std::string> result;
  } cases[] = {
      {{0, 0}, {"B", "C", "A"}},  // swap 2 with 0, then 1 with 0
      {{2, 1}, {"A", "B", "C"}},  // r == i: no swap
      {{4, 3}, {"A", "C", "B"}},  // 4 mod 3 = 1: swap 2 with 1; 3 mod 2 = 1: no swap
  };
  for (const Case& k : cases) {
    ScriptedRandom random(k.values);
    std::vector<std::string> a = {"A", "B", "C"};
    ShuffleArray(random, a);
    EXPECT_EQ(a, k.result);
    EXPECT_EQ(random.draws, 2);
  }
}

TEST(Random, ShortListsDrawNothing) {
  // An empty script turns any draw into a failure. For ShuffleList a single item is a special
  // case: it draws for the last item of a longer list, but not here.
  ScriptedRandom random({});
  std::vector<int> empty;
  std::vector<int> one = {7};
  ShuffleList(random, empty);
  ShuffleList(random, one);
  ShuffleArray(random, empty);
  ShuffleArray(random, one);
  EXPECT_EQ(one, std::vector<int>{7});
  EXPECT_EQ(random.draws, 0);
}

TEST(Random, ShufflesArePermutations) {
  for (std::uint32_t seed : {0u, 1u, 1765000000u}) {
    std::vector<int> sorted(20);
    for (int i = 0; i < 20; ++i)
      sorted[i] = i;
    // Both shuffles use this one generator, so the second goes on where the first stopped.
    Random random(seed);
    std::vector<int> list = sorted;
    std::vector<int> array = sorted;
    ShuffleList(random, list);
    ShuffleArray(random, array);
    // The seeds are fixed, so the outcome is the same in each run and this cannot fail by chance.
    EXPECT_NE(list, sorted);
    EXPECT_NE(array, sorted);
    // Sorting undoes the order; equality with the start then shows that nothing was lost or
    // doubled.
    std::sort(list.begin(), list.end());
    std::sort(array.begin(), array.end());
    EXPECT_EQ(list, sorted) << seed;
    EXPECT_EQ(array, sorted) << seed;
  }
}

}  // namespace
}  // namespace zelta
