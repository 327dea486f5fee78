/*
 * Checks the ranking table for several tournament systems, from the message shown when nothing is
 * ranked to the full Swiss standings. Field builds a discipline with numbered entries, Start draws
 * its plan, and Play decides matches so that the expected order is known beforehand. A GridRang is
 * then filled by ShowDiszi and its rows are compared as lists of texts. Settings and seeds go in
 * before Start, and Start comes before Play.
 */
#include "views/grid_rang.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "model/plan.h"
#include "model/records.h"
#include "systems/plan_gruppe.h"
#include "systems/plan_pool.h"
#include "systems/plan_schweiz.h"
#include "systems/systems.h"
#include "test_support.h"

namespace zelta {
namespace {

using test::Context;

// A discipline of entries E1..En (each from a club of its own) in the given system.
struct Field {
  // One set to 21 decides a match, so Play needs to fill only the first set. A test that wants
  // other settings changes them on d before calling Start.
  Field(int system, int n, int sport = 0) : c(sport) {
    c.app.SetCourtNumbering(0);
    d = c.AddDiszi("Open");
    d->system = system;
    d->setsToWin = 1;
    d->pointsPerSet = 21;
    for (int i = 1; i <= n; ++i) {
      const std::string name = "E" + std::to_string(i);
      e.push_back(c.AddEntry(d, {c.AddPlayer(name, c.AddClub("Club " + name))}));
    }
  }
  // The plan is made from the discipline as it stands at this moment. A failed ASSERT leaves only
  // this helper, so the status would stay unset while the calling test ran on.
  void Start(int groupsOrRounds) {
    d->groupsOrRounds = groupsOrRounds;
    d->plan = MakePlan(*d, c.app);
    ASSERT_EQ(d->plan->Draw(), 1);
    d->status = kRunning;
  }
  // Decides a match for the entry added first, 21:(10 + its margin).
  void Play(Spiel* m, int loserPoints = 10) {
    // The lower entry number wins on whichever side it stands. With E4 at home against E1 the test
    // 4 < 1 is false, so the guest's side gets 21 and the home side gets loserPoints.
    const bool homeFirst = Number(m->home) < Number(m->guest);
    m->sets[0][homeFirst ? 0 : 1] = 21;
    m->sets[0][homeFirst ? 1 : 0] = loserPoints;
    d->plan->MatchFinished(m);
  }
  int Number(const Meldung* x) const {
    for (std::size_t i = 0; i < e.size(); ++i)
      if (e[i] == x) return static_cast<int>(i) + 1;
    // An entry that is not in the list, or a null one, ranks behind all listed entries and so
    // loses to them in Play.
    return 1000;
  }
  std::vector<std::string> Row(const GridRang& view, int row) const {
    std::vector<std::string> texts;
    // The loop includes colCount itself, since column 0 is not counted in it: a colCount of 2
    // gives three texts.
    for (int col = 0; col <= view.sheet().colCount(); ++col)
      texts.push_back(view.sheet().Text(row, col));
    return texts;
  }

  Context c;
  Diszi* d = nullptr;
  // Kept in the order of adding, so e[2] is E3.
  std::vector<Meldung*> e;
};

using Texts = std::vector<std::string>;

TEST(GridRang, NothingToShow) {
  {
    Field f(kElimination, 4);  // not started
    GridRang view(f.c.doc);
    view.ShowDiszi(f.d, 0);
    EXPECT_EQ(view.title(), "Ranking Open");
    EXPECT_EQ(view.sheet().rowCount(), 1);
    EXPECT_EQ(view.sheet().colCount(), 1);
    EXPECT_EQ(view.sheet().Text(1, 1), "No rankings available");
    EXPECT_TRUE(view.printFrame());
    EXPECT_EQ(view.printOrientation(), PrintOrientation::Portrait);
  }
  {
    Field f(kElimination, 4, 0);
    f.c.app.SetLanguage(1);
    f.Start(1);  // started, no place given yet
    GridRang view(f.c.doc);
    view.ShowDiszi(f.d, 0);
    EXPECT_EQ(view.title(), "Rangliste Open");
    EXPECT_EQ(view.sheet().Text(1, 1), "Noch keine Rangliste verfügbar");
  }
  {
    Field f(kRoundRobin, 4);  // no group finished
    f.Start(2);
    GridRang view(f.c.doc);
    view.ShowDiszi(f.d, 0);
    EXPECT_EQ(view.sheet().Text(1, 1), "No rankings available");
  }
  {
    Field f(kMele, 4);  // the Mele ranks nothing and shows nothing
    f.Start(1);
    GridRang view(f.c.doc);
    view.ShowDiszi(f.d, 0);
    // Unlike the cases above there is not even a message row, and reading a cell of the empty
    // table still gives an empty text.
    EXPECT_EQ(view.sheet().rowCount(), 0);
    EXPECT_EQ(view.sheet().colCount(), 0);
    EXPECT_EQ(view.sheet().Text(0, 0), "");
  }
}

TEST(GridRang, EliminationListsThePlacesGiven) {
  Field f(kElimination, 4);
  f.Start(1);
  // Places are set by hand, without any match. Two of the four entries have one, so two rows are
  // expected, ordered by place and not by entry number.
  f.e[2]->place = 1;
  f.e[0]->place = 2;
  GridRang view(f.c.doc);
  view.ShowDiszi(f.d, 0);
  ASSERT_EQ(view.sheet().rowCount(), 2);
  EXPECT_EQ(f.Row(view, 0), (Texts{"", "Name", "Club"}));
  EXPECT_EQ(f.Row(view, 1), (Texts{"1.", "E3", "Club E3"}));
  EXPECT_EQ(f.Row(view, 2), (Texts{"2.", "E1", "Club E1"}));
  EXPECT_TRUE(view.sheet().At(1, 1).bold);
  EXPECT_EQ(view.sheet().ItemAt(1, 1).entry(), f.e[2]);
}

// Finished groups only, one block each, separated by an empty row; in a team sport without the
// club column.
TEST(GridRang, GroupsShowABlockPerFinishedGroup) {
  // Sport 0 is expected with the club column, sport 2 without it.
  for (const int sport : {0, 2}) {
    SCOPED_TRACE("sport " + std::to_string(sport));
    Field f(kRoundRobin, 5, sport);
    f.Start(2);
    auto* plan = dynamic_cast<PlanGruppe*>(f.d->plan.get());
    // Since Play favours the lower number in every match, sorting a group by number gives its
    // expected ranking.
    const auto playGroup = [&](std::size_t g) {
      for (const auto& m : plan->Group(g)->matches)
        f.Play(m.get());
    };
    // The second group finishes first, which shows that a block keeps its group's own number: the
    // heading reads "Group 2" although it is the only block.
    playGroup(1);
    const bool clubs = sport == 0;
    GridRang view(f.c.doc);
    view.ShowDiszi(f.d, 0);
    const auto& second = plan->Group(1)->entries;
    const auto byNumber = [&](std::vector<Meldung*> entries) {
      std::sort(entries.begin(), entries.end(),
                [&](const Meldung* a, const Meldung* b) { return f.Number(a) < f.Number(b); });
      return entries;
    };
    const auto row = [&](int position, const Meldung* x) {
      Texts t = {std::to_string(position) + ".", x->name};
      if (clubs) t.push_back(x->ClubList(false));
      return t;
    };
    std::vector<Meldung*> order = byNumber(second);
    ASSERT_EQ(view.sheet().rowCount(), static_cast<int>(second.size()));
    EXPECT_EQ(f.Row(view, 0), clubs ? (Texts{"", "Group 2", "Club"}) : (Texts{"", "Group 2"}));
    for (std::size_t k = 0; k < order.size(); ++k)
      EXPECT_EQ(f.Row(view, static_cast<int>(k) + 1), row(static_cast<int>(k) + 1, order[k]));

    playGroup(0);
    // The view was filled while the first group was still open, so it must be filled again to show
    // the new block.
    view.Refill();
    const auto& first = plan->Group(0)->entries;
    const int n1 = static_cast<int>(first.size());
    // The 2 stands for the empty row and the second heading; the first heading is row 0 and not
    // counted. Groups of 3 and 2 would give 3 + 2 + 2 = 7 rows, with the empty row at 4, the
    // heading at 5 and "1." at 6.
    ASSERT_EQ(view.sheet().rowCount(), n1 + 2 + static_cast<int>(second.size()));
    EXPECT_EQ(f.Row(view, 0)[1], "Group 1");
    order = byNumber(first);
    for (int k = 0; k < n1; ++k)
      EXPECT_EQ(f.Row(view, k + 1), row(k + 1, order[static_cast<std::size_t>(k)]));
    EXPECT_EQ(f.Row(view, n1 + 1), clubs ? (Texts{"", "", ""}) : (Texts{"", ""}));
    EXPECT_EQ(f.Row(view, n1 + 2)[1], "Group 2");
    EXPECT_EQ(f.Row(view, n1 + 3)[0], "1.");
  }
}

TEST(GridRang, PoolsShowThePlacesTheirBracketsGave) {
  Field f(kPoule, 4);
  f.Start(1);
  auto* plan = dynamic_cast<PlanPool*>(f.d->plan.get());
  RundePool* pool = plan->pool(0);
  // The first two matches must come first, because they supply the sides of the next two.
  f.Play(pool->match(0));
  f.Play(pool->match(1));
  f.Play(pool->match(2));  // place 1
  f.Play(pool->match(3));  // place 4
  GridRang view(f.c.doc);
  view.ShowDiszi(f.d, 0);
  // Places 2 and 3 are still open as the last match of the pool is not played, so "4." follows
  // directly on "1.".
  ASSERT_EQ(view.sheet().rowCount(), 2);
  EXPECT_EQ(f.Row(view, 0), (Texts{"", "Group 1", "Club"}));
  const Meldung* first = pool->match(2)->Winner(f.d->sport());
  const Meldung* fourth = pool->match(3)->Other(pool->match(3)->Winner(f.d->sport()));
  EXPECT_EQ(f.Row(view, 1), (Texts{"1.", first->name, first->ClubList(false)}));
  EXPECT_EQ(f.Row(view, 2), (Texts{"4.", fourth->name, fourth->ClubList(false)}));
}

// After round 1 of four entries (E1 beats E4 21:10, E2 beats E3 21:15) the full standings.
TEST(GridRang, SwissColumnsFollowTheRankingModeAndTheSport) {
  struct Case {
    // Each mode adds a column to the one before, and the other columns move right. E1's only
    // opponent, E4, has score 0, which agrees with the BHN of 0.
    int mode;
    Texts header;
    Texts first;
  } cases[] = {
      {0,
       {"", "Name", "Club", "Score", "Match", "Game", "Points"},
       {"1.", "E1", "Club E1", "1", "1:0", "1:0", "21:10"}},
      {1,
       {"", "Name", "Club", "Score", "BHN", "Match", "Game", "Points"},
       {"1.", "E1", "Club E1", "1", "0", "1:0", "1:0", "21:10"}},
      {2,
       {"", "Name", "Club", "Score", "BHN", "fBHN", "Match", "Game", "Points"},
       {"1.", "E1", "Club E1", "1", "0", "1", "1:0", "1:0", "21:10"}},
  };
  Field f(kSwiss, 4);
  for (int i = 0; i < 4; ++i)
    f.e[static_cast<std::size_t>(i)]->seed = i + 1;  // round 1: E1-E4, E2-E3
  f.Start(3);
  RundeSchweiz* r1 = dynamic_cast<PlanSchweiz*>(f.d->plan.get())->SwissRound(0);
  // The margins separate entries with equal scores: E1 with 21:10 stands before E2 with 21:15, and
  // E3 with 15:21 before E4 with 10:21.
  f.Play(r1->match(0), 10);
  f.Play(r1->match(1), 15);
  GridRang view(f.c.doc);
  for (const Case& c : cases) {
    SCOPED_TRACE("mode " + std::to_string(c.mode));
    // The mode changes on the running discipline without a new draw; the same view takes it up at
    // the next ShowDiszi.
    f.d->rankingMode = c.mode;
    view.ShowDiszi(f.d, 0);
    ASSERT_EQ(view.sheet().rowCount(), 4);
    EXPECT_EQ(f.Row(view, 0), c.header);
    EXPECT_EQ(f.Row(view, 1), c.first);
    EXPECT_EQ(f.Row(view, 2)[1], "E2");
    EXPECT_EQ(f.Row(view, 3)[1], "E3");
    EXPECT_EQ(f.Row(view, 4)[0], "4.");
    // Points is the last column in every mode, so back() finds it whatever stands before it.
    EXPECT_EQ(f.Row(view, 4).back(), "10:21");
  }
  EXPECT_EQ(f.e[3]->place, 4);  // showing the standings writes the ranks
}

// A bye counts as a won match with the sets to win and the bye points; a withdrawn entry shows
// the rounds it took part in. Soccer: no club column, no match and game columns.
TEST(GridRang, SwissByesAndWithdrawals) {
  Field f(kSwiss, 5, 2);
  f.d->pointsPerSet = 99;
  // The answer has to be queued before Start, because the draw asks about the bye that five
  // entries make necessary.
  f.c.prompter.replies.push_back(Answer::Yes);  // the proposed bye
  f.Start(3);
  auto* plan = dynamic_cast<PlanSchweiz*>(f.d->plan.get());
  RundeSchweiz* r1 = plan->SwissRound(0);
  ASSERT_EQ(r1->byes.size(), 1u);
  Meldung* bye = r1->byes[0];
  for (const auto& m : r1->matches)
    f.Play(m.get(), 3);
  // Finishing the last match of round 1 has added round 2 without another call to Draw here.
  ASSERT_EQ(plan->RoundCount(), 2);
  Meldung* gone = r1->match(0)->guest;
  // The remark expected below is this round number with a minus sign, "-3".
  gone->withdrawalRound = 3;

  GridRang view(f.c.doc);
  view.ShowDiszi(f.d, 0);
  EXPECT_EQ(f.Row(view, 0), (Texts{"", "Name", "Score", "Points", "Bye", "Remark"}));
  // The two entries are looked up by name, as the test does not fix at which rank they stand.
  for (int row = 1; row <= view.sheet().rowCount(); ++row) {
    const Texts t = f.Row(view, row);
    if (t[1] == bye->name) {
      EXPECT_EQ(t[2], "3");  // soccer: three points a win
      EXPECT_EQ(t[3], "2:0");
      EXPECT_EQ(t[4], "1");
      EXPECT_EQ(t[5], "");
    } else if (t[1] == gone->name) {
      EXPECT_EQ(t[4], "");
      EXPECT_EQ(t[5], "-3");
    }
  }
}

}  // namespace
}  // namespace zelta
