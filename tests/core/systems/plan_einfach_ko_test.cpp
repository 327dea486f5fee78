/*
 * Drives a single-elimination discipline through its whole life: start checks, draw, results,
 * corrections, late entries, withdrawals and storage in a file. The Field fixture sets up a
 * document with one discipline; its Start runs PrepareStart and then StartDraw, which builds the
 * plan that the other helpers read. Results go in through EnterSet or CorrectResult, and the tests
 * then look at the match slots, places, player flags and discipline status that follow. The last
 * part plays 200 random disciplines and rebuilds the expected tree after each step to compare it
 * with the plan.
 */
#include "systems/plan_einfach_ko.h"
#include "app/text_ids.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "file/tournament_file.h"
#include "model/plan.h"
#include "model/records.h"
#include "play/results.h"
#include "sport/sport.h"
#include "systems/discipline_start.h"
#include "test_support.h"

namespace zelta {
namespace {

using test::Context;

// Sport indexes handed to Context. The level-result tests depend on soccer being a sport that
// allows draws.
constexpr int kBadminton = 0;
constexpr int kDart = 1;
constexpr int kSoccer = 2;
constexpr int kTableTennis = 6;

// A single-elimination discipline with one-player entries, each of its own club.
struct Field {
  // The numbering decides how matches begin: with 0 a match runs on court 0 as soon as both sides
  // are known, with the default 2 it waits for StartStop. One set to win and no point limit let a
  // single "21:10" decide a match.
  explicit Field(int sport = kBadminton, int numbering = 2) : c(sport) {
    c.app.SetCourtNumbering(numbering);
    d = c.AddDiszi("Singles");
    d->system = kElimination;
    d->koMode = 0;
    d->setsToWin = 1;
    d->pointsPerSet = kPointsUnlimited;
  }

  // A seed of 0 leaves the entry unseeded.
  Meldung* Add(const std::string& name, int seed = 0) {
    Meldung* e = c.AddEntry(d, {c.AddPlayer(name, c.AddClub("Club " + name))});
    e->seed = seed;
    return e;
  }
  // Names are distinct within one call only; a second call on the same field would start again at
  // P100.
  std::vector<Meldung*> AddMany(int n) {
    std::vector<Meldung*> v;
    for (int i = 0; i < n; ++i)
      v.push_back(Add("P" + std::to_string(100 + i)));
    return v;
  }
  // Uses EXPECT because ASSERT cannot stand in a function that returns a value. After a refused
  // start d->plan is empty and plan() would dereference null, so call this only on a field that
  // can start.
  PlanKo& Start() {
    EXPECT_EQ(PrepareStart(c.doc, *d, nullptr), std::nullopt);
    EXPECT_EQ(StartDraw(c.doc, *d), std::nullopt);
    return plan();
  }
  // The cast is unchecked: it needs a discipline already started in an elimination mode.
  PlanKo& plan() const { return static_cast<PlanKo&>(*d->plan); }
  // Round and match both count from 0, so M(0, 0) is the first match of the first round.
  Spiel* M(int r, int m) const {
    return d->plan->round(static_cast<std::size_t>(r))->match(static_cast<std::size_t>(m));
  }
  // Position p counts from 1 through the first round, two positions to a match. Position 5 gives
  // match (5 - 1) / 2 = 2 and, as 4 is even, its home side; position 6 is the guest of the same
  // match.
  Meldung* At(int p) const {
    Spiel* m = M(0, (p - 1) / 2);
    return (p - 1) % 2 == 0 ? m->home : m->guest;
  }
  // Plays a match through the result cell: one set for the side that is to win.
  void Win(Spiel* m, bool homeWins) {
    // A waiting match only stores its sets and is not decided by them, so it has to be started
    // first. Court 0 keeps its players free.
    if (m->state == kWaiting) m->StartStop(0, c.clock.now);
    // A failed ASSERT leaves only this helper, not the calling test.
    ASSERT_EQ(EnterSet(c.doc, *m, 0, homeWins ? "21:10" : "10:21"), std::nullopt);
    ASSERT_EQ(m->state, kMatchFinished);
  }

  Context c;
  Diszi* d;
};

std::vector<std::size_t> RoundSizes(const Plan& plan) {
  std::vector<std::size_t> sizes;
  for (int r = 0; r < plan.RoundCount(); ++r)
    sizes.push_back(plan.round(static_cast<std::size_t>(r))->size());
  return sizes;
}

// The first round has half as many matches as the next power of two from the entry count: 17
// entries need a tree of 32 and so 16 matches, most of them against a bye.
TEST(SingleElimination, DrawBuildsHalvingRounds) {
  const std::pair<int, std::vector<std::size_t>> cases[] = {
      {2, {1}}, {3, {2, 1}}, {5, {4, 2, 1}}, {16, {8, 4, 2, 1}}, {17, {16, 8, 4, 2, 1}}};
  for (const auto& [entries, sizes] : cases) {
    Field f;
    f.AddMany(entries);
    EXPECT_EQ(RoundSizes(f.Start()), sizes) << entries;
    EXPECT_EQ(f.d->status, kRunning);
  }
}

// Five entries in a tree of 8 leave three byes, which go to the three seeds. Numbering 0 makes
// matches start without a court, so the effects of the draw can be seen at once.
TEST(SingleElimination, FiveEntriesPlayTheByesAtTheDraw) {
  Field f(kBadminton, 0);
  Meldung* s1 = f.Add("S1", 1);
  Meldung* s2 = f.Add("S2", 2);
  Meldung* s3 = f.Add("S3", 3);
  f.AddMany(2);
  f.Start();
  for (int m : {0, 2, 3})
    EXPECT_EQ(f.M(0, m)->state, kMatchFinished) << m;
  // The two unseeded entries share the one first-round match without a bye, so it is the only one
  // that has to be played.
  EXPECT_EQ(f.M(0, 1)->state, kMatchRunning);
  EXPECT_EQ(f.M(1, 0)->home, s1);
  EXPECT_EQ(f.M(1, 0)->guest, nullptr);
  // Both bye winners of the lower half meet at once, without a court.
  Spiel* meeting = f.M(1, 1);
  EXPECT_EQ(meeting->home, s3);
  EXPECT_EQ(meeting->guest, s2);
  EXPECT_EQ(meeting->state, kMatchRunning);
  EXPECT_EQ(meeting->court, 0);
  // A match without a court does not occupy its players, even while it runs.
  EXPECT_EQ(s2->players()[0]->free, 1);
  MatchLists lists;
  f.plan().CollectMatches(true, lists);
  // Running matches are listed as busy even on court 0, the first round before the second.
  EXPECT_EQ(lists.BelegtListe, (std::vector<Spiel*>{f.M(0, 1), meeting}));
  // Moving on past a bye gives no place; an entry gets one when it is out or has won the final.
  EXPECT_EQ(s1->place + s2->place + s3->place, 0);
}

// With 16 entries the losers of the rounds get 16/2+1 = 9, 16/4+1 = 5, 16/8+1 = 3 and 16/16+1 = 2.
// The discipline has to stay running until the final is decided.
TEST(SingleElimination, LosersGetThePlaceOfTheirRound) {
  Field f;
  auto entries = f.AddMany(16);
  f.Start();
  const int placeOfRound[] = {9, 5, 3, 2};
  for (int r = 0; r < 4; ++r) {
    EXPECT_EQ(f.d->status, kRunning);
    for (std::size_t m = 0; m < f.d->plan->round(static_cast<std::size_t>(r))->size(); ++m) {
      Spiel* match = f.M(r, static_cast<int>(m));
      Meldung* loser = match->guest;
      f.Win(match, true);
      EXPECT_EQ(loser->place, placeOfRound[r]) << "round " << r;
    }
  }
  EXPECT_EQ(f.d->status, kFinished);
  std::map<int, int> count;
  for (Meldung* e : entries)
    ++count[e->place];
  // The shared places add up to the field: 1 + 1 + 2 + 4 + 8 = 16 entries.
  EXPECT_EQ(count, (std::map<int, int>{{1, 1}, {2, 1}, {3, 2}, {5, 4}, {9, 8}}));
}

TEST(SingleElimination, WithdrawalPlaceIsTheLoserPlaceOfTheRound) {
  // The using declarations make the constructor and SetWithdrawalPlace callable from the test.
  struct Exposed : PlanEinfachKo {
    using PlanEinfachKo::PlanEinfachKo;
    using PlanEinfachKo::SetWithdrawalPlace;
  };
  Field f;
  f.AddMany(16);
  // Built directly, without a draw, so the places can follow only from the tree size and the round
  // passed in.
  Exposed plan(*f.d, f.c.app);
  Meldung e;
  // The first number of each pair is the round counted from 0, the second the place expected for
  // it.
  for (auto [a, place] : {std::pair{0, 9}, {1, 5}, {2, 3}, {3, 2}}) {
    plan.SetWithdrawalPlace(&e, a, 0);
    EXPECT_EQ(e.place, place) << a;
  }
}

// 8 entries: A beats B and C beats D in the first round, then A beats C.
struct Corrected : Field {
  // Leaves the second-round match of A and C waiting; a test that needs it running or played does
  // that itself. The pointers are taken before any result, so a and b stay fixed whatever a
  // correction later moves.
  Corrected() {
    AddMany(8);
    Start();
    a = M(0, 0)->home;
    b = M(0, 0)->guest;
    cc = M(0, 1)->home;
    Win(M(0, 0), true);
    Win(M(0, 1), true);
  }
  // CorrectResult takes all five sets at once, with 0:0 for a set that was not played.
  void Correct(Spiel* m, int home, int guest) {
    const int v[5][2] = {{home, guest}, {0, 0}, {0, 0}, {0, 0}, {0, 0}};
    ASSERT_EQ(CorrectResult(c.doc, *m, v), std::nullopt);
  }
  Meldung *a, *b, *cc;
};

// The change has to run through the whole path of the old winner. B takes A's slot in the second
// round, inherits the 21:10 over C there and so also replaces A in the final.
TEST(SingleElimination, CorrectionMovesTheNewWinnerIntoTheOldWinnersSlot) {
  Corrected f;
  Spiel* second = f.M(1, 0);
  f.Win(second, true);  // A beats C
  ASSERT_EQ(f.M(2, 0)->home, f.a);
  // Clears the mark left by the start and the earlier results, so that the check below sees the
  // correction alone.
  f.c.doc.SetModified(false);
  f.Correct(f.M(0, 0), 12, 21);  // B won after all
  EXPECT_TRUE(f.c.doc.modified);
  EXPECT_EQ(second->home, f.b);
  // The finished second-round match keeps its result, now for B.
  EXPECT_EQ(second->state, kMatchFinished);
  EXPECT_EQ(second->sets[0][0], 21);
  EXPECT_EQ(f.M(2, 0)->home, f.b);
  // A is now a first-round loser, 8/2+1 = 5. C still lost in the second round and keeps 8/4+1 = 3,
  // while B loses its old place because it is back in the tournament.
  EXPECT_EQ(f.a->place, 5);
  EXPECT_EQ(f.cc->place, 3);
  EXPECT_EQ(f.b->place, 0);
}

// As 21:19 still makes A the winner, neither the next round nor a place may move.
TEST(SingleElimination, CorrectionWithTheSameWinnerChangesOnlyTheResult) {
  Corrected f;
  f.Correct(f.M(0, 0), 21, 19);
  EXPECT_EQ(f.M(0, 0)->sets[0][1], 19);
  EXPECT_EQ(f.M(1, 0)->home, f.a);
  EXPECT_EQ(f.b->place, 5);
  EXPECT_EQ(f.a->place, 0);
}

// A pairing that changes while it is being played cannot go on. The match goes back to waiting,
// gives up court 5 and frees A, and is ready again because B and C are both known.
TEST(SingleElimination, CorrectionTakesARunningNextMatchOffItsCourt) {
  Corrected f;
  Spiel* second = f.M(1, 0);
  second->StartStop(5, f.c.clock.now);
  ASSERT_EQ(f.a->players()[0]->free, 0);
  f.Correct(f.M(0, 0), 12, 21);
  EXPECT_EQ(second->home, f.b);
  EXPECT_EQ(second->state, kWaiting);
  EXPECT_EQ(second->court, 0);
  EXPECT_EQ(f.a->players()[0]->free, 1);
  EXPECT_TRUE(second->IsReady());
}

// A bye that was already played as a win must be undone when a real opponent takes its slot,
// together with everything that S3 reached through it.
TEST(SingleElimination, LateEntryTakesBackTheByePath) {
  Field f(kBadminton, 0);
  Meldung* s1 = f.Add("S1", 1);
  Meldung* s2 = f.Add("S2", 2);
  Meldung* s3 = f.Add("S3", 3);
  f.AddMany(2);
  f.Start();
  // S3 and S2 both came through byes, so their match runs already. Its loser S2 gets 8/4+1 = 3, a
  // place that the late entry has to cancel.
  f.Win(f.M(1, 1), true);  // S3 beats S2 and waits in the final
  ASSERT_EQ(f.M(2, 0)->guest, s3);
  ASSERT_EQ(s2->place, 3);

  // The entry belongs to the test until the plan accepts it; only after AddEntry returns 1 does it
  // join d->entries.
  auto* late = new Meldung(f.d);
  late->LinkPlayer(f.c.AddPlayer("Late", f.c.AddClub("Club Late")));
  late->EntryName();
  // With three byes open the plan asks for a position. Position 5 is the home side of first-round
  // match 2, where S3 is the guest.
  f.c.prompter.replies = {std::optional<int>(5)};  // the bye opposite S3
  ASSERT_EQ(f.plan().AddEntry(late), 1);
  f.d->entries.Add(late);

  Spiel* first = f.M(0, 2);
  EXPECT_EQ(first->home, late);
  EXPECT_EQ(first->guest, s3);
  EXPECT_EQ(first->state, kMatchRunning);  // no court numbers: it starts at once
  Spiel* second = f.M(1, 1);
  // Only the slot fed by S3's match is emptied. S2 came through its own bye in match 3, which
  // still stands, so it stays and waits.
  EXPECT_EQ(second->home, nullptr);
  EXPECT_EQ(second->guest, s2);
  EXPECT_EQ(second->state, kWaiting);
  EXPECT_EQ(second->sets[0][0], 0);
  EXPECT_EQ(f.M(2, 0)->guest, nullptr);
  EXPECT_EQ(s2->place, 0);
  EXPECT_EQ(f.M(1, 0)->home, s1);  // the other half is untouched

  f.Win(first, false);  // S3 comes back and meets S2 again
  EXPECT_EQ(second->home, s3);
  EXPECT_EQ(second->state, kMatchRunning);
  EXPECT_EQ(late->place, 5);
}

// A withdrawal from an open final gives place 2 at once but cannot end the discipline, because the
// other finalist is not known yet. When that entry arrives, the final is decided without being
// played.
TEST(SingleElimination, WithdrawnFinalistLosesTheFinalWhenTheOpponentArrives) {
  Field f;
  f.AddMany(4);
  f.Start();
  Meldung* a = f.M(0, 0)->home;
  f.Win(f.M(0, 0), true);
  f.plan().RemoveEntry(a);
  EXPECT_EQ(a->withdrawn, 1);
  EXPECT_EQ(a->place, 2);
  EXPECT_EQ(f.d->status, kRunning);
  Meldung* c = f.M(0, 1)->guest;
  f.Win(f.M(0, 1), false);
  EXPECT_EQ(f.M(1, 0)->state, kMatchFinished);
  EXPECT_EQ(c->place, 1);
  EXPECT_EQ(a->place, 2);
  EXPECT_EQ(f.d->status, kFinished);
}

// Seven entries in a tree of 8 give one bye. Together with a decided match, a half-typed set and a
// withdrawal they put many kinds of match state into one file.
TEST(SingleElimination, RunningDisciplineSurvivesTheFileByteForByte) {
  Field f(kTableTennis, 1);
  f.d->firstCourt = 2;
  f.d->lastCourt = 4;
  f.Add("S1", 1);
  f.AddMany(6);
  f.Start();
  f.Win(f.M(0, 1), false);
  f.M(0, 2)->sets[0][0] = 11;  // a set typed into a match that still runs
  f.plan().RemoveEntry(f.M(1, 0)->guest);
  // Moves the clock so that the next result falls at a later time than the first ones.
  f.c.clock.now += 600;
  f.Win(f.M(0, 3), true);

  std::string bytes;
  ASSERT_FALSE(StoreTournament(f.c.doc, bytes).has_value());
  Context back(kTableTennis);
  ASSERT_FALSE(ReadTournament(back.doc, bytes, "cup.zlt").has_value());
  Diszi* d = back.doc.DisziListe[0];
  ASSERT_TRUE(d->plan);
  EXPECT_STREQ(d->plan->ClassName(), "PlanEinfachKo");
  EXPECT_EQ(RoundSizes(*d->plan), RoundSizes(*f.d->plan));
  EXPECT_EQ(d->plan->round(1)->match(0)->home->name, f.M(1, 0)->home->name);
  EXPECT_TRUE(d->plan->round(0)->match(0)->guest->isBye);
  // Storing the reloaded document again compares everything the writer puts out, without naming
  // single fields: a stored value lost or altered on reading shows up as different bytes.
  std::string again;
  ASSERT_FALSE(StoreTournament(back.doc, again).has_value());
  EXPECT_EQ(again, bytes);
}

// A stored tree must have the rounds its size gives (n/2, n/4, ..., 1 matches), or moving a
// winner on would reach a round or match that is not there.
TEST(SingleElimination, StoredTreeOfTheWrongShapeIsRefused) {
  // Six entries give rounds of 4, 2 and 1 matches. The changes turn these into 4, 2, then 4, 2, 1,
  // 1, and then 4, 1, 1.
  const struct {
    const char* what;
    void (*change)(PlanKo&);
  } cases[] = {
      {"without its final", [](PlanKo& p) { p.rounds.pop_back(); }},
      {"a round too many", [](PlanKo& p) { p.rounds.push_back(std::make_unique<Runde>(1)); }},
      {"a match too few in round 1", [](PlanKo& p) { p.rounds[1]->matches.pop_back(); }},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    Field f;
    f.AddMany(6);
    f.Start();
    k.change(f.plan());
    std::string bytes;
    // Storing does not check the shape, so the damaged tree reaches the file and the refusal has
    // to come from reading.
    ASSERT_FALSE(StoreTournament(f.c.doc, bytes).has_value());
    Context back;
    const FileError e = ReadTournament(back.doc, bytes, "cup.zlt");
    ASSERT_TRUE(e.has_value());
    EXPECT_NE(e->find("for rounds of"), std::string::npos) << *e;
    // A refused file must not leave a half-read discipline behind.
    EXPECT_TRUE(back.doc.DisziListe.empty());
  }
}

// --- The start ---

TEST(DisciplineStart, RefusalsChangeNothing) {
  // PrepareStart and StartDraw have to give the same refusal, since StartDraw can be called
  // without the other. A refusal may touch neither the discipline nor the modified mark.
  struct Case {
    const char* what;
    int system, koMode, entries, status;
    Check expected;
  };
  const Case cases[] = {
      {"one entry", kElimination, 0, 1, kBoarding, Refuse(kMsgTooFewEntries)},
      {"running", kElimination, 0, 4, kRunning, Refuse(kMsgAlreadyRunning, {"Singles"})},
      {"finished", kRoundRobin, 0, 4, kFinished, Refuse(kMsgAlreadyRunning, {"Singles"})},
      {"double elimination of two", kElimination, 1, 2, kBoarding, Refuse(kMsgDoubleKoTooSmall)},
      {"unknown system", 5, 0, 4, kBoarding, Refuse(kMsgCannotStart)},
  };
  for (const Case& k : cases) {
    Field f;
    f.d->system = k.system;
    f.d->koMode = k.koMode;
    // A value that fitting would lower for the round-robin case, so a change made before the
    // refusal would show.
    f.d->groupsOrRounds = 9;
    f.d->status = k.status;
    f.AddMany(k.entries);
    DisziInfo info;
    EXPECT_EQ(PrepareStart(f.c.doc, *f.d, &info), k.expected) << k.what;
    EXPECT_EQ(StartDraw(f.c.doc, *f.d), k.expected) << k.what;
    EXPECT_EQ(f.d->groupsOrRounds, 9) << k.what;
    EXPECT_EQ(f.d->status, k.status) << k.what;
    EXPECT_FALSE(f.d->plan) << k.what;
    EXPECT_FALSE(f.c.doc.modified) << k.what;
  }
  // Three entries are the smallest field for double elimination; the table above has two refused.
  Field three;
  three.d->koMode = 1;
  three.AddMany(3);
  EXPECT_EQ(PrepareStart(three.c.doc, *three.d, nullptr), std::nullopt);
}

// The expected values cap round-robin groups at half the entries, so 5 entries allow 2. Poule and
// Mele get one pool for every three entries whatever was set before: 9 give 3, 8 give 2. The round
// system stops at a full round robin, 5 rounds for 6 entries but 7 for 7, since with an odd number
// one sits out each round. Swiss and elimination keep their number.
TEST(DisciplineStart, GroupsPoolsAndRoundsAreFittedToTheEntries) {
  struct Case {
    int system, entries, before, after;
  };
  const Case cases[] = {
      {kRoundRobin, 5, 4, 2},  {kRoundRobin, 5, 2, 2},  {kRoundRobin, 9, 1, 1},
      {kPoule, 9, 1, 3},       {kPoule, 8, 5, 2},       {kMele, 9, 1, 3},
      {kRoundSystem, 6, 9, 5}, {kRoundSystem, 7, 9, 7}, {kRoundSystem, 7, 3, 3},
      {kSwiss, 4, 9, 9},       {kElimination, 4, 9, 9},
  };
  for (const Case& k : cases) {
    Field f;
    f.d->system = k.system;
    f.d->groupsOrRounds = k.before;
    f.AddMany(k.entries);
    EXPECT_EQ(PrepareStart(f.c.doc, *f.d, nullptr), std::nullopt);
    EXPECT_EQ(f.d->groupsOrRounds, k.after) << k.system << "/" << k.entries;
    // Only a number that really changed may mark the document as modified.
    EXPECT_EQ(f.c.doc.modified, k.before != k.after) << k.system << "/" << k.entries;
  }
}

// The rows depend on both sport and system: soccer has no set rows, darts shows only the points,
// and a last row for groups or rounds appears only where the system has it.
TEST(DisciplineStart, SummaryRows) {
  using Rows = std::vector<std::pair<std::string, std::string>>;
  struct Case {
    int sport, system, language;
    std::string title;
    Rows rows;
  };
  const Case cases[] = {
      {kBadminton,
       kElimination,
       0,
       "Are all data correct ?",
       {{"Name", "Singles"},
        {"Draw mode", "Elimination system"},
        {"Entries", "3"},
        {"Seeded", "1"},
        {"Sets to win", "1"},
        {"Points per set", "99"}}},
      {kSoccer,
       kRoundRobin,
       0,
       "Are all data correct ?",
       {{"Name", "Singles"},
        {"Draw mode", "Round-robin system"},
        {"Entries", "3"},
        {"Seeded", "1"},
        {"Number of Groups", "1"}}},
      {kDart,
       kSwiss,
       0,
       "Are all data correct ?",
       {{"Name", "Singles"},
        {"Draw mode", "Swiss ladder system"},
        {"Entries", "3"},
        {"Seeded", "1"},
        {"Points per set", "99"},
        {"Number of rounds", "2"}}},
      {kBadminton,
       kPoule,
       1,
       "Sind alle Daten korrekt ?",
       {{"Name", "Singles"},
        {"Auslosungsmodus", "Poule System"},
        {"Meldungen", "3"},
        {"Gesetzt", "1"},
        {"Gewinnsätze", "1"},
        {"Punkte pro Satz", "99"}}},
  };
  for (const Case& k : cases) {
    Field f(k.sport);
    f.c.app.SetLanguage(k.language);
    f.d->system = k.system;
    // Three entries allow one round-robin group, so the 2 set here must show as 1 there: the
    // summary is made after fitting. Swiss still shows 2.
    f.d->groupsOrRounds = 2;
    f.Add("A", 1);
    f.AddMany(2);
    DisziInfo info;
    ASSERT_EQ(PrepareStart(f.c.doc, *f.d, &info), std::nullopt);
    EXPECT_EQ(info.title, k.title);
    EXPECT_EQ(info.rows, k.rows) << k.sport << "/" << k.system;
  }
}

// With nothing to fit, PrepareStart leaves the document unmodified; the draw is what marks it.
TEST(DisciplineStart, StartDrawRunsTheDiscipline) {
  Field f;
  f.AddMany(7);
  ASSERT_EQ(PrepareStart(f.c.doc, *f.d, nullptr), std::nullopt);
  EXPECT_FALSE(f.c.doc.modified);
  ASSERT_EQ(StartDraw(f.c.doc, *f.d), std::nullopt);
  EXPECT_EQ(f.d->status, kRunning);
  ASSERT_TRUE(f.d->plan);
  EXPECT_STREQ(f.d->plan->ClassName(), "PlanEinfachKo");
  EXPECT_TRUE(f.c.doc.modified);
  EXPECT_TRUE(f.d->AcceptsEntries());  // 7 entries in a tree of 8
  // The eighth entry goes straight into the list, not into the tree. That is enough to stop
  // further entries, as the list is now as long as the tree.
  f.d->entries.Add(new Meldung(f.d));
  EXPECT_FALSE(f.d->AcceptsEntries());
  EXPECT_EQ(StartDraw(f.c.doc, *f.d), Refuse(kMsgAlreadyRunning, {"Singles"}));
}

// PrepareStart lets this mode pass and only StartDraw refuses it, so a caller has to look at both
// results.
TEST(DisciplineStart, SystemWithoutPlanIsRefusedAndStaysBoarding) {
  Field f;
  f.d->koMode = 7;  // no elimination mode of that number
  f.AddMany(4);
  ASSERT_EQ(PrepareStart(f.c.doc, *f.d, nullptr), std::nullopt);
  EXPECT_EQ(StartDraw(f.c.doc, *f.d), Refuse(kMsgCannotStart));
  EXPECT_EQ(f.d->status, kBoarding);
  EXPECT_FALSE(f.d->plan);
}

// --- Results typed into the match list and corrected in the tree ---

struct Badminton : Field {
  // Best of three up to 15 points, with the first match already running on court 1. The modified
  // mark is cleared last, so that a test sees only what its own results change.
  Badminton() : Field(kBadminton, 2) {
    d->setsToWin = 2;
    d->pointsPerSet = 15;
    AddMany(4);
    Start();
    m = M(0, 0);
    m->StartStop(1, c.clock.now);
    c.doc.SetModified(false);
  }
  Spiel* m;
};

TEST(ResultEntry, RunningMatchIsDecidedWhenASideReachesTheSetsToWin) {
  Badminton f;
  ASSERT_EQ(EnterSet(f.c.doc, *f.m, 0, "15:10"), std::nullopt);
  EXPECT_EQ(f.m->state, kMatchRunning);
  EXPECT_TRUE(f.c.doc.modified);
  ASSERT_EQ(EnterSet(f.c.doc, *f.m, 1, "13:15"), std::nullopt);
  EXPECT_EQ(f.m->state, kMatchRunning);
  // A blank in front of a one-digit score is accepted.
  ASSERT_EQ(EnterSet(f.c.doc, *f.m, 2, "15: 9"), std::nullopt);
  EXPECT_EQ(f.m->state, kMatchFinished);
  EXPECT_EQ(f.M(1, 0)->home, f.m->home);
  // A first-round loser in a tree of 4 gets 4/2+1 = 3.
  EXPECT_EQ(f.m->guest->place, 3);
  EXPECT_EQ(f.m->home->players()[0]->free, 1);
}

// Sets typed out of order: the match runs on while an earlier set is empty, and a set that
// would stand after the deciding one is refused.
TEST(ResultEntry, ARunningMatchFinishesOnlyWithAPossibleResult) {
  Badminton f;
  ASSERT_EQ(EnterSet(f.c.doc, *f.m, 2, "15:10"), std::nullopt);
  // Home now has the two sets it needs, but no valid result can begin with an empty set.
  ASSERT_EQ(EnterSet(f.c.doc, *f.m, 1, "15:10"), std::nullopt);
  EXPECT_EQ(f.m->state, kMatchRunning);  // set 1 is still empty
  EXPECT_EQ(f.m->sets[1][0], 15);
  EXPECT_EQ(f.m->sets[2][0], 15);

  // 15:10 in set 1 would make it 3:0.
  EXPECT_EQ(EnterSet(f.c.doc, *f.m, 0, "15:10"), Refuse(kMsgIllegalResult));
  EXPECT_EQ(f.m->sets[0][0], 0);
  EXPECT_EQ(f.m->state, kMatchRunning);

  // Read in order the sets are now guest, home, home: a 2:1 in which the last set decides.
  ASSERT_EQ(EnterSet(f.c.doc, *f.m, 0, "10:15"), std::nullopt);
  EXPECT_EQ(f.m->state, kMatchFinished);
  EXPECT_EQ(f.m->Winner(f.d->sport()), f.m->home);
  EXPECT_EQ(f.M(1, 0)->home, f.m->home);
}

// The result dialog of a finished best-of-three match takes only a result the match can have
// ended with.
TEST(ResultEntry, ACorrectionMustBeAFinishedResult) {
  // Each case starts from a finished 15:5, 15:5. Two won sets end the match, so a third after 2:0
  // is as impossible as stopping at 1:0.
  struct Case {
    const char* what;
    std::vector<std::pair<int, int>> sets;
    Check expected;
  };
  const Case cases[] = {
      {"3:0", {{15, 10}, {15, 10}, {15, 10}}, Refuse(kMsgIllegalResult)},
      {"1:0", {{15, 10}}, Refuse(kMsgIllegalResult)},
      {"1:1", {{3, 15}, {15, 3}}, Refuse(kMsgNoRemis)},
      {"set 1 empty", {{0, 0}, {15, 10}, {15, 10}}, Refuse(kMsgIllegalResult)},
      {"2:1 for the guest", {{15, 10}, {10, 15}, {3, 15}}, std::nullopt},
      {"2:0", {{15, 10}, {15, 12}}, std::nullopt},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Badminton f;
    ASSERT_EQ(EnterSet(f.c.doc, *f.m, 0, "15:5"), std::nullopt);
    ASSERT_EQ(EnterSet(f.c.doc, *f.m, 1, "15:5"), std::nullopt);
    ASSERT_EQ(f.m->state, kMatchFinished);
    int v[5][2] = {};
    for (std::size_t i = 0; i < k.sets.size(); ++i) {
      v[i][0] = k.sets[i].first;
      v[i][1] = k.sets[i].second;
    }
    EXPECT_EQ(CorrectResult(f.c.doc, *f.m, v), k.expected);
    for (int i = 0; i < 5; ++i) {
      // Check holds a value when the correction was refused. Then the old 15:5 must stand in the
      // first two sets and 0:0 in the rest; otherwise all five sets must equal the new ones.
      EXPECT_EQ(f.m->sets[i][0], k.expected ? (i < 2 ? 15 : 0) : v[i][0]) << i;
      EXPECT_EQ(f.m->sets[i][1], k.expected ? (i < 2 ? 5 : 0) : v[i][1]) << i;
    }
    EXPECT_EQ(f.m->state, kMatchFinished);
  }
}

// Covers text that is no score, a level set, more than 15 points and a set outside the three of
// this match. Set indexes count from 0, but the message names sets 1 to 3.
TEST(ResultEntry, RefusedSetsChangeNothing) {
  struct Case {
    int index;
    std::string text;
    Check expected;
  };
  const Case cases[] = {
      {0, "ab", Refuse(kMsgIllegalResult)},
      {0, "", Refuse(kMsgIllegalResult)},
      {0, "15:15", Refuse(kMsgNoRemis)},
      {0, "16:10", Refuse(kMsgIllegalResult)},
      {3, "15:10", Refuse(kMsgWholeNumber, {"1", "3"})},
      {-1, "15:10", Refuse(kMsgWholeNumber, {"1", "3"})},
  };
  for (const Case& k : cases) {
    Badminton f;
    // Put in directly, past EnterSet, so that the document stays unmodified and an overwritten set
    // would be noticed.
    f.m->sets[0][0] = 15;
    f.m->sets[0][1] = 3;
    EXPECT_EQ(EnterSet(f.c.doc, *f.m, k.index, k.text), k.expected) << "'" << k.text << "'";
    EXPECT_EQ(f.m->sets[0][1], 3);
    EXPECT_EQ(f.m->state, kMatchRunning);
    EXPECT_FALSE(f.c.doc.modified);
  }
}

// The sets would make it 2:0, yet a match that was never started is not decided by them.
TEST(ResultEntry, WaitingMatchOnlyKeepsTheSet) {
  Badminton f;
  Spiel* waiting = f.M(0, 1);
  ASSERT_EQ(EnterSet(f.c.doc, *waiting, 0, "15:10"), std::nullopt);
  ASSERT_EQ(EnterSet(f.c.doc, *waiting, 1, "15:10"), std::nullopt);
  EXPECT_EQ(waiting->state, kWaiting);
  EXPECT_EQ(waiting->sets[1][0], 15);
}

TEST(ResultEntry, LevelResultNeverDecidesAnEliminationMatch) {
  // Soccer allows draws: a 0:0 counts as level for both sides and would reach the one set
  // to win without a winner.
  Field f(kSoccer, 0);
  f.AddMany(2);
  f.Start();
  Spiel* final = f.M(0, 0);
  ASSERT_EQ(final->state, kMatchRunning);
  EXPECT_EQ(EnterSet(f.c.doc, *final, 0, " 0: 0"), Refuse(kMsgNoRemis));
  EXPECT_EQ(EnterSet(f.c.doc, *final, 0, " 2: 2"), Refuse(kMsgNoRemis));
  EXPECT_EQ(final->state, kMatchRunning);
  EXPECT_EQ(f.d->status, kRunning);
  ASSERT_EQ(EnterSet(f.c.doc, *final, 0, " 2: 1"), std::nullopt);
  // With two entries the first match is the final, so its result also ends the discipline.
  EXPECT_EQ(f.d->status, kFinished);
  // Nor can a correction take the winner away.
  const int level[5][2] = {};
  EXPECT_EQ(CorrectResult(f.c.doc, *final, level), Refuse(kMsgNoRemis));
  EXPECT_EQ(final->sets[0][0], 2);
}

// EnterSet on a finished match acts as a correction: 21:15 keeps A in the next round, 15:21 puts B
// there and gives A the first-round place 5.
TEST(ResultEntry, ChangedSetOfAFinishedMatchMovesANewWinnerOn) {
  Corrected f;
  Spiel* first = f.M(0, 0);
  ASSERT_EQ(EnterSet(f.c.doc, *first, 0, "21:15"), std::nullopt);
  EXPECT_EQ(f.M(1, 0)->home, f.a);
  ASSERT_EQ(EnterSet(f.c.doc, *first, 0, "15:21"), std::nullopt);
  EXPECT_EQ(f.M(1, 0)->home, f.b);
  EXPECT_EQ(f.a->place, 5);
  EXPECT_EQ(f.b->place, 0);
}

TEST(ResultEntry, CorrectResultRefusals) {
  Field f;
  f.AddMany(3);  // the entry at position 1 meets the bye
  f.Start();
  const int v[5][2] = {{21, 3}, {}, {}, {}, {}};
  EXPECT_EQ(CorrectResult(f.c.doc, *f.M(0, 0), v), Refuse(kMsgNotCorrectable));  // against the bye
  EXPECT_EQ(CorrectResult(f.c.doc, *f.M(0, 1), v), Refuse(kMsgNotCorrectable));  // not finished
  // From here on the match itself can be corrected, so the refusals below are due to the values.
  f.Win(f.M(0, 1), true);
  const int bad[5][2] = {{21, 21}, {}, {}, {}, {}};
  EXPECT_EQ(CorrectResult(f.c.doc, *f.M(0, 1), bad), Refuse(kMsgNoRemis));
  // The fifth set is beyond what a one-set match can use, but its 120 is still checked against the
  // range 0 to 99.
  const int range[5][2] = {{21, 3}, {}, {}, {}, {0, 120}};
  EXPECT_EQ(CorrectResult(f.c.doc, *f.M(0, 1), range), Refuse(kMsgWholeNumber, {"0", "99"}));
  EXPECT_EQ(f.M(0, 1)->sets[0][0], 21);
  EXPECT_EQ(f.M(0, 1)->sets[0][1], 10);
}

// --- Whole disciplines played at random ---

class Rng {
 public:
  explicit Rng(std::uint32_t seed) : g_(seed) {}
  // Gives 0 to n - 1, so n must be at least 1. The C++ standard fixes the numbers of mt19937 but
  // not those of the distribution, so a seed repeats the same field only with the same standard
  // library.
  int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(g_); }
  int Below(std::size_t n) { return Below(static_cast<int>(n)); }
  bool Chance(int percent) { return Below(100) < percent; }

 private:
  std::mt19937 g_;
};

// The entries still in after round r come first, and the losers share the next place. In a tree of
// 16 round 1 leaves 4 winners, so its losers are 16/4+1 = 5th.
int LoserPlace(const PlanKo& plan, int r) {
  return plan.treeSize / (1 << (r + 1)) + 1;
}

// The tree as the rules make it: every slot holds the winner of the match that feeds it,
// every place is the one the tree gives, only players of matches on a court are busy and
// every side is an entry of the discipline or the bye.
void ExpectConsistentTree(const Diszi& d, const PlanKo& plan) {
  // Works the expected state out from the match results alone, round by round, and only then
  // compares it with what the entries and players hold.
  const Sportart& sport = d.sport();
  const int rounds = plan.RoundCount();
  std::map<const Meldung*, int> place;  // what the tree gives
  for (int r = 0; r < rounds; ++r) {
    const Runde* round = plan.round(static_cast<std::size_t>(r));
    ASSERT_EQ(round->size(), static_cast<std::size_t>(plan.treeSize >> (r + 1)));
    for (std::size_t k = 0; k < round->size(); ++k) {
      const Spiel* m = round->match(k);
      for (const Meldung* side : {m->home, m->guest})
        if (side) {
          ASSERT_TRUE(side->isBye || d.entries.Contains(side)) << "stale side";
        }
      if (r > 0) {
        for (int s = 0; s < 2; ++s) {
          // Match k takes its home side from match 2k of the round before and its guest from 2k +
          // 1, so match 1 is fed by 2 and 3. While a feeder is undecided its slot must be empty.
          const Spiel* feeder = plan.round(static_cast<std::size_t>(r - 1))->match(2 * k + s);
          const Meldung* expected =
              feeder->state == kMatchFinished ? feeder->Winner(sport) : nullptr;
          EXPECT_EQ(s == 0 ? m->home : m->guest, expected) << "round " << r << " match " << k;
        }
      }
      if (m->state == kWaiting) {
        // Nothing typed here yet: sets of an earlier pairing were dropped with it.
        EXPECT_EQ(m->PointTotals(), (Spiel::Pair{0, 0})) << "round " << r << " match " << k;
      }
      if (m->state != kMatchFinished) continue;
      ASSERT_TRUE(m->HasBothSides());
      const Meldung* winner = m->Winner(sport);
      ASSERT_NE(winner, nullptr);
      // A beaten bye lands in this map too, but does no harm: the comparison below looks up only
      // entries of the discipline.
      place[m->Other(winner)] = r + 1 == rounds ? 2 : LoserPlace(plan, r);
      if (r + 1 == rounds) place[winner] = 1;
    }
  }
  EXPECT_EQ(d.status == kFinished,
            plan.round(static_cast<std::size_t>(rounds - 1))->match(0)->state == kMatchFinished);
  for (const Meldung* e : d.entries) {
    auto it = place.find(e);
    if (it != place.end()) {
      EXPECT_EQ(e->place, it->second) << e->name;
    } else if (!e->withdrawn) {
      // Withdrawn entries are left out because they may hold a place before their next match is
      // decided, like a finalist who withdraws while the other half still plays.
      EXPECT_EQ(e->place, 0) << e->name;
    }
  }
  // Players are busy exactly while a match of theirs runs on a court.
  std::map<const Spieler*, int> busy;
  for (int r = 0; r < rounds; ++r)
    for (const auto& m : plan.round(static_cast<std::size_t>(r))->matches)
      if (m->state == kMatchRunning) {
        ASSERT_TRUE(m->HasBothSides()) << "a match runs with a side missing";
        // Without a court the players count as free, so such a match adds nothing here.
        if (m->court == 0) continue;
        for (const Meldung* side : {m->home, m->guest})
          for (const Spieler* p : side->players())
            ++busy[p];
      }
  for (const Meldung* e : d.entries)
    for (const Spieler* p : e->players()) {
      // Looking up a player who is not in the map adds him with 0, which means not busy.
      EXPECT_LE(busy[p], 1);
      EXPECT_EQ(p->free, busy[p] ? 0 : 1) << p->name;
    }
}

struct RandomField {
  // Everything random comes from the one seed, so the field number in a failure trace is enough to
  // play the same field again.
  explicit RandomField(std::uint32_t seed) : rng(seed), f(kSports[rng.Below(3)]) {
    f.c.app.SetCourtNumbering(rng.Below(3));
    f.c.random.Seed(seed);
    f.d->setsToWin = 1 + rng.Below(f.c.app.sport().maxSetsToWin());
    f.d->lastCourt = 1 + rng.Below(8);
    // At most four clubs for up to 64 entries, so here many entries share a club, unlike in
    // Field::Add.
    const int clubs = 1 + rng.Below(4);
    std::vector<Verein*> clubList;
    for (int i = 0; i < clubs; ++i)
      clubList.push_back(f.c.AddClub("Club " + std::to_string(i)));
    const int entries = 2 + rng.Below(63);
    for (int i = 0; i < entries; ++i) {
      Spieler* p = f.c.AddPlayer("P" + std::to_string(i), clubList[rng.Below(clubs)]);
      Meldung* e = f.c.AddEntry(f.d, {p});
      // Seeds are drawn independently, so several entries can hold the same one and there can be
      // gaps.
      if (rng.Chance(25)) e->seed = 1 + rng.Below(entries);
    }
  }

  PlanKo& plan() { return f.plan(); }

  // Takes a plain function pointer, so the condition passed in cannot capture anything. The
  // matches stay owned by the plan.
  std::vector<Spiel*> Matches(bool (*keep)(const Spiel&)) {
    std::vector<Spiel*> v;
    for (int r = 0; r < plan().RoundCount(); ++r)
      for (const auto& m : plan().round(static_cast<std::size_t>(r))->matches)
        if (keep(*m)) v.push_back(m.get());
    return v;
  }

  void LateEntry() {
    // Sorts the first-round positions into those held by a bye, which a late entry may take, and
    // those already filled.
    std::vector<int> byes, others;
    for (int p = 1; p <= plan().treeSize; ++p)
      (f.At(p)->isBye ? byes : others).push_back(p);
    auto* e = new Meldung(f.d);
    e->LinkPlayer(f.c.AddPlayer("L" + std::to_string(++late), f.c.doc.VereinListe[0]));
    e->EntryName();
    bool cancel = false;
    // With a single bye there is no choice and the plan does not ask. Otherwise the first scripted
    // reply may be a filled position, which it must turn down and ask again.
    if (byes.size() > 1) {
      if (!others.empty() && rng.Chance(30))
        f.c.prompter.replies.push_back(std::optional<int>(others[rng.Below(others.size())]));
      cancel = rng.Chance(10);
      // An empty reply stands for a cancelled question, after which the entry must not be
      // accepted.
      f.c.prompter.replies.push_back(cancel ? std::optional<int>()
                                            : std::optional<int>(byes[rng.Below(byes.size())]));
    }
    const int accepted = plan().AddEntry(e);
    // Left-over replies would mean that the plan asked less often than expected, and they would
    // also answer a later question.
    EXPECT_TRUE(f.c.prompter.replies.empty());
    EXPECT_EQ(accepted, cancel ? 0 : 1);
    if (accepted) {
      f.d->entries.Add(e);
    } else {
      // The plan has not taken a refused entry, so it still belongs to this method.
      delete e;
    }
  }

  void Withdraw() {
    // Includes entries that have already lost, so withdrawing after being knocked out is covered
    // as well.
    std::vector<Meldung*> active;
    for (Meldung* e : f.d->entries)
      if (!e->withdrawn) active.push_back(e);
    if (!active.empty()) plan().RemoveEntry(active[rng.Below(active.size())]);
  }

  // The tree view's correction: mostly the other side wins, sometimes only the score changes.
  void Correct() {
    // Matches against a bye are left out because CorrectResult refuses them.
    auto played = Matches([](const Spiel& m) {
      return m.state == kMatchFinished && !m.home->isBye && !m.guest->isBye;
    });
    if (played.empty()) return;
    Spiel* m = played[rng.Below(played.size())];
    // The comparison with != acts as a switch: in 70 of 100 cases it turns the old winner round,
    // otherwise the same side wins with a new score.
    const bool homeWins = (m->Winner(f.d->sport()) == m->home) != rng.Chance(70);
    int v[5][2] = {};
    for (int s = 0; s < f.d->setsToWin; ++s) {
      // A straight win in exactly the sets needed, the loser getting 15, 14, 13 and so on. One set
      // more would be refused as impossible.
      v[s][0] = homeWins ? 21 : 15 - s;
      v[s][1] = homeWins ? 15 - s : 21;
    }
    EXPECT_EQ(CorrectResult(f.c.doc, *m, v), std::nullopt);
  }

  // Starts a ready match or goes on with a running one, and types sets until it is decided
  // (or, now and then, leaves it after one set).
  void Play() {
    MatchLists lists;
    plan().CollectMatches(true, lists);
    // In this system an entry has at most one open match, so no ready match can be blocked by a
    // busy player.
    ASSERT_TRUE(lists.BlockiertListe.empty());
    std::vector<Spiel*> open = lists.BelegtListe;
    open.insert(open.end(), lists.BereitListe.begin(), lists.BereitListe.end());
    ASSERT_FALSE(open.empty()) << "nothing to play in a running discipline";
    Spiel* m = open[rng.Below(open.size())];
    if (m->state == kWaiting) {
      // Court 0 when courts are not numbered, otherwise one from 1 to 9.
      m->StartStop(f.c.app.courtNumbering() == 0 ? 0 : 1 + rng.Below(9), f.c.clock.now);
      if (rng.Chance(25)) return;  // it runs for a while
    }
    // The longest possible match: three sets to win give 2 * 3 - 1 = 5 sets.
    const int setCount = 2 * f.d->setsToWin - 1;
    while (m->state == kMatchRunning) {
      int i = 0;
      // Finds the first empty set, so sets are typed in order even when an earlier step left the
      // match half played.
      while (i < setCount && (m->sets[i][0] || m->sets[i][1]))
        ++i;
      ASSERT_LT(i, setCount);
      if (rng.Chance(10)) {
        // A level set never decides a match that needs a winner; 0:0 only counts as level
        // where the sport allows draws.
        const bool zero = rng.Chance(50);
        // 7:7 is refused in every sport here. A 0:0 is refused only where draws are allowed;
        // elsewhere it is accepted and just leaves the set empty.
        const bool refused = !zero || f.d->sport().drawsAllowed();
        EXPECT_EQ(EnterSet(f.c.doc, *m, i, zero ? " 0: 0" : " 7: 7"),
                  refused ? Refuse(kMsgNoRemis) : std::nullopt);
        ASSERT_EQ(m->state, kMatchRunning);
        ASSERT_EQ(m->sets[i][0] + m->sets[i][1], 0);
      }
      ASSERT_EQ(EnterSet(f.c.doc, *m, i, rng.Chance(50) ? "21:17" : "17:21"), std::nullopt);
      if (rng.Chance(15)) break;
    }
  }

  static constexpr int kSports[] = {kBadminton, kSoccer, kTableTennis};
  // Must stay declared before f: members are initialised in this order, and the sport of f is
  // drawn from rng.
  Rng rng;
  Field f;
  int late = 0;
};

TEST(SingleElimination, RandomFieldsPlayToTheirEnd) {
  for (std::uint32_t seed = 1; seed <= 200; ++seed) {
    SCOPED_TRACE("field " + std::to_string(seed));
    RandomField field(seed);
    Field& f = field.f;
    PlanKo& plan = f.Start();
    ASSERT_EQ(f.d->status, kRunning);
    for (int step = 0; f.d->status != kFinished; ++step) {
      // Stops a discipline that no longer gets nearer its end, instead of looping for ever.
      ASSERT_LT(step, 2000);
      f.c.clock.now += 60;
      const int action = field.rng.Below(100);
      // Of 100 steps about 5 are late entries, 3 withdrawals, 6 corrections and the rest play.
      // When no entry can be accepted, those 5 fall through to a withdrawal.
      if (action < 5 && f.d->AcceptsEntries()) {
        field.LateEntry();
      } else if (action < 8) {
        field.Withdraw();
      } else if (action < 14) {
        field.Correct();
      } else {
        field.Play();
      }
      ExpectConsistentTree(*f.d, plan);
      // An ASSERT in a helper leaves only that helper, so the test has to look for failures
      // itself; later steps on a broken tree would only hide the first cause.
      if (testing::Test::HasFatalFailure() || testing::Test::HasNonfatalFailure()) return;
    }
    std::map<int, int> places;
    for (const Meldung* e : f.d->entries) {
      EXPECT_GT(e->place, 0) << e->name;
      ++places[e->place];
    }
    EXPECT_LE(places[1], 1);
    EXPECT_LE(places[2], 1);
    // A round has one loser per match, but byes are not entries, so fewer may hold the place: five
    // entries in a tree of 8 have one loser in four first-round matches. The final is covered by
    // the check on place 2.
    for (int r = 0; r + 1 < plan.RoundCount(); ++r)
      EXPECT_LE(places[LoserPlace(plan, r)], plan.treeSize >> (r + 1));

    // A correction after the end keeps the tree whole and the discipline finished.
    field.Correct();
    ExpectConsistentTree(*f.d, plan);
    EXPECT_EQ(f.d->status, kFinished);

    std::string bytes, again;
    ASSERT_FALSE(StoreTournament(f.c.doc, bytes).has_value());
    // Read back under the same sport as the field was played in, so that the two files can be
    // equal.
    Context back(f.c.app.sportIndex());
    ASSERT_FALSE(ReadTournament(back.doc, bytes, "field.zlt").has_value());
    ASSERT_FALSE(StoreTournament(back.doc, again).has_value());
    EXPECT_EQ(again, bytes);
    if (testing::Test::HasFailure()) return;
  }
}

}  // namespace
}  // namespace zelta
