/*
 * Tests reading, checking and storing the settings of a discipline, from the typed text to the
 * field. A test builds a Fixture with one discipline, puts system, status or plan directly into
 * the state it needs, then stores a text. It then looks at three things together: the returned
 * refusal, the field, and the modified flag of the document, which may be set only when a value
 * really changed. The Swiss ladder tests add a StubPlan whose counters show whether a round was
 * drawn or deleted.
 */
#include "model/diszi_settings.h"
#include "app/text_ids.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/plan.h"
#include "sport/sport.h"
#include "test_support.h"

namespace zelta {
namespace {

using F = DisziField;

// Sport numbers as Fixture hands them to the test context. Expected limits hang on them: badminton
// takes 1 to 2 players per entry, petanque 1 to 3, and darts shows no such row.
constexpr int kBadminton = 0, kDart = 1, kSoccer = 2, kPetanque = 3;

// A plan that only counts rounds: enough for the number-of-rounds row of a Swiss ladder.
class StubPlan : public Plan {
 public:
  using Plan::Plan;
  const char* ClassName() const override { return "StubPlan"; }
  void Store(ArchiveWriter&) const override {}
  void Load(ArchiveReader&) override {}
  // Counts the call and then runs the base class, so a test sees both that a deletion was
  // requested and what it does to the discipline.
  void DeleteLastRound() override {
    ++deleted;
    Plan::DeleteLastRound();
  }
  // Covers both outcomes a caller has to handle: 1 with a round appended, or 0 with the rounds
  // left as they were. The attempt is counted either way.
  int Draw() override {
    ++draws;
    if (drawSucceeds) rounds.push_back(std::make_unique<Runde>());
    return drawSucceeds ? 1 : 0;
  }

  // Public, so tests can read the counters and set the draw outcome through the reference that
  // GivePlan returns.
  int deleted = 0;
  int draws = 0;
  bool drawSucceeds = true;
};

// The settings a test compares before and after a refused store.
struct Snapshot {
  std::string name;
  int playersPerEntry, sexRule, system, setsToWin, pointsPerSet, firstCourt, lastCourt,
      groupsOrRounds, twoRounds, koMode, rankingMode, status;
  float entryFee;
  // The defaulted comparison covers every member. The float is compared exactly, which is fine
  // here because a refused store must not write it at all.
  bool operator==(const Snapshot&) const = default;
};

// The values are matched by position with the members of Snapshot, so a new setting needs the same
// place in both. One missing at the end of this list would be zero in both snapshots and hide a
// change.
Snapshot Take(const Diszi& d) {
  return {d.name,         d.playersPerEntry, d.sexRule,   d.system,         d.setsToWin,
          d.pointsPerSet, d.firstCourt,      d.lastCourt, d.groupsOrRounds, d.twoRounds,
          d.koMode,       d.rankingMode,     d.status,    d.entryFee};
}

// Gives each test a context of its own with the single discipline "Herren". Many expectations rest
// on its starting values: one player, men, round robin, 2 sets to 15 points, courts 1 to 9, one
// group and no fee.
struct Fixture {
  explicit Fixture(int sport = kBadminton, int language = 0) : ctx(sport, language) {
    d = ctx.AddDiszi("Herren");
  }
  // Takes the text as a user would type it. The document goes along because a store compares names
  // with other disciplines and marks the tournament as modified.
  Check Store(F f, const std::string& text) { return StoreDisziField(ctx.doc, *d, f, text); }
  std::string Text(F f) const { return DisziFieldText(ctx.app, *d, f); }
  // Puts the discipline into the state of a Swiss ladder with the given number of rounds already
  // drawn. Nothing is stored through the checked path, so the modified flag is not touched by a
  // settings store.
  StubPlan& GivePlan(int status, int rounds, int entries) {
    d->system = kSwiss;
    d->status = status;
    // Only the number of entries matters to these tests: it sets the upper bound for the rounds.
    for (int i = 0; i < entries; ++i)
      ctx.AddEntry(d, {});
    auto plan = std::make_unique<StubPlan>(*d, ctx.app);
    for (int i = 0; i < rounds; ++i)
      plan->rounds.push_back(std::make_unique<Runde>());
    // The reference has to be taken before the move, which leaves the local pointer empty. The
    // plan itself stays where it is, so the reference remains usable while the discipline keeps
    // this plan.
    StubPlan& p = *plan;
    d->plan = std::move(plan);
    return p;
  }

  test::Context ctx;
  Diszi* d;
};

TEST(DisziSettings, FieldNames) {
  const std::vector<std::pair<const char*, F>> names = {{"name", F::Name},
                                                        {"playersPerEntry", F::PlayersPerEntry},
                                                        {"sexRule", F::SexRule},
                                                        {"system", F::System},
                                                        {"setsToWin", F::SetsToWin},
                                                        {"pointsPerSet", F::PointsPerSet},
                                                        {"entryFee", F::EntryFee},
                                                        {"firstCourt", F::FirstCourt},
                                                        {"lastCourt", F::LastCourt},
                                                        {"groupsOrRounds", F::GroupsOrRounds},
                                                        {"twoRounds", F::TwoRounds},
                                                        {"koMode", F::KoMode},
                                                        {"rankingMode", F::RankingMode}};
  for (const auto& [name, field] : names)
    EXPECT_EQ(DisziFieldByName(name), field) << name;
  // Names match exactly: a different case, an empty text or an unknown name gives no field instead
  // of a default one.
  EXPECT_EQ(DisziFieldByName("Name"), std::nullopt);
  EXPECT_EQ(DisziFieldByName(""), std::nullopt);
  EXPECT_EQ(DisziFieldByName("state"), std::nullopt);
}

TEST(DisziSettings, RowsShownAndEditableBySportSystemAndStatus) {
  struct Case {
    int sport;
    int system;
    int status;
    F field;
    bool shown;
    bool editable;
  };
  // Shown and editable are separate answers, but no hidden row is editable. Most system rows lock
  // once play starts; the number of rounds of a Swiss ladder does not, since rounds can be added
  // or taken back while running and after the end.
  const Case cases[] = {
      // Rows that depend on the sport's limits.
      {kBadminton, kRoundRobin, kBoarding, F::PlayersPerEntry, true, true},
      {kBadminton, kRoundRobin, kRunning, F::PlayersPerEntry, true, false},
      {kDart, kElimination, kBoarding, F::PlayersPerEntry, false, false},
      {kDart, kElimination, kBoarding, F::SetsToWin, false, false},
      {kDart, kElimination, kBoarding, F::PointsPerSet, true, true},
      {kSoccer, kRoundRobin, kBoarding, F::PointsPerSet, false, false},
      {kSoccer, kRoundRobin, kBoarding, F::SexRule, true, true},
      {kPetanque, kPoule, kBoarding, F::PlayersPerEntry, true, true},
      {kBadminton, kRoundRobin, kBoarding, F::SetsToWin, true, true},
      {kBadminton, kRoundRobin, kRunning, F::SetsToWin, true, false},
      // Always editable rows, also while running and finished.
      {kBadminton, kElimination, kRunning, F::Name, true, true},
      {kBadminton, kElimination, kFinished, F::PointsPerSet, true, true},
      {kBadminton, kElimination, kRunning, F::EntryFee, true, true},
      {kBadminton, kElimination, kRunning, F::FirstCourt, true, true},
      {kBadminton, kElimination, kFinished, F::LastCourt, true, true},
      {kBadminton, kElimination, kRunning, F::SexRule, true, false},
      {kBadminton, kElimination, kRunning, F::System, true, false},
      // System rows.
      {kBadminton, kRoundRobin, kBoarding, F::GroupsOrRounds, true, true},
      {kBadminton, kRoundRobin, kRunning, F::GroupsOrRounds, true, false},
      {kBadminton, kRoundRobin, kBoarding, F::TwoRounds, true, true},
      {kBadminton, kRoundRobin, kRunning, F::TwoRounds, true, false},
      {kBadminton, kRoundRobin, kBoarding, F::KoMode, false, false},
      {kBadminton, kRoundRobin, kBoarding, F::RankingMode, false, false},
      {kBadminton, kElimination, kBoarding, F::KoMode, true, true},
      {kBadminton, kElimination, kRunning, F::KoMode, true, false},
      {kBadminton, kElimination, kBoarding, F::GroupsOrRounds, false, false},
      {kBadminton, kElimination, kBoarding, F::TwoRounds, false, false},
      {kBadminton, kSwiss, kRunning, F::GroupsOrRounds, true, true},
      {kBadminton, kSwiss, kFinished, F::GroupsOrRounds, true, true},
      {kBadminton, kSwiss, kFinished, F::RankingMode, true, true},
      {kBadminton, kSwiss, kBoarding, F::TwoRounds, false, false},
      {kBadminton, kPoule, kBoarding, F::GroupsOrRounds, false, false},
      {kBadminton, kMele, kBoarding, F::GroupsOrRounds, false, false},
      {kBadminton, kRoundSystem, kBoarding, F::GroupsOrRounds, true, true},
      {kBadminton, kRoundSystem, kRunning, F::GroupsOrRounds, true, false},
      {kBadminton, kRoundSystem, kBoarding, F::RankingMode, false, false},
  };
  for (const Case& c : cases) {
    // The sport is fixed when the context is built, while system and status are written directly.
    // Storing the system would be refused for a running discipline.
    Fixture fx(c.sport);
    fx.d->system = c.system;
    fx.d->status = c.status;
    // The cases have no names, so their numbers are joined into a text that identifies the failing
    // one.
    const std::string where = "sport " + std::to_string(c.sport) + " system " +
                              std::to_string(c.system) + " status " + std::to_string(c.status) +
                              " field " + std::to_string(static_cast<int>(c.field));
    EXPECT_EQ(DisziFieldShown(*fx.d, c.field), c.shown) << where;
    EXPECT_EQ(DisziFieldEditable(*fx.d, c.field), c.editable) << where;
  }
}

TEST(DisziSettings, PlayersPerEntryHighlightedOnlyWithoutMixedAndEntries) {
  Fixture fx;
  EXPECT_TRUE(DisziPlayersPerEntryHighlighted(*fx.d));
  // Two players come first because Mixed needs a pair; the state is then one that a user can
  // reach.
  fx.d->playersPerEntry = 2;
  fx.d->sexRule = kMixed;
  EXPECT_FALSE(DisziPlayersPerEntryHighlighted(*fx.d));
  // Mixed is taken away again so that the entry alone has to switch the highlight off.
  fx.d->sexRule = kAnySex;
  fx.ctx.AddEntry(fx.d, {});
  EXPECT_FALSE(DisziPlayersPerEntryHighlighted(*fx.d));
}

TEST(DisziSettings, ChoicesInBothLanguages) {
  using Texts = std::vector<std::string>;
  // Language 0 is English and 1 is German, throughout these tests.
  Fixture en(kBadminton, 0);
  Fixture de(kBadminton, 1);
  // With one player per entry there is no Mixed choice, so "Any" stands third here and fourth once
  // an entry has two players. Its stored code is the same in both lists.
  EXPECT_EQ(DisziFieldChoices(en.ctx.app, *en.d, F::SexRule), (Texts{"Men", "Women", "Any"}));
  en.d->playersPerEntry = 2;
  de.d->playersPerEntry = 2;
  EXPECT_EQ(DisziFieldChoices(en.ctx.app, *en.d, F::SexRule),
            (Texts{"Men", "Women", "Mixed", "Any"}));
  EXPECT_EQ(DisziFieldChoices(de.ctx.app, *de.d, F::SexRule),
            (Texts{"Herren", "Damen", "Mixed", "Beliebig"}));
  // The list leaves out Mele, although a discipline can have that system and its name can be shown
  // in the cell.
  EXPECT_EQ(DisziFieldChoices(en.ctx.app, *en.d, F::System),
            (Texts{"Round-robin system", "Elimination system", "Swiss ladder system",
                   "Poule system", "Round system"}));
  EXPECT_EQ(
      DisziFieldChoices(de.ctx.app, *de.d, F::System),
      (Texts{"Gruppensystem", "KO-System", "Schweizer System", "Poule System", "Rundensystem"}));
  // The numbers come in the order of the table and are not sorted: "3" follows "21". A position in
  // this list therefore says nothing about the value.
  EXPECT_EQ(DisziFieldChoices(en.ctx.app, *en.d, F::PointsPerSet),
            (Texts{"9", "11", "15", "21", "3", "99"}));
  // "Yes" comes first although it is stored as 1 and "No" as 0, so the position is not the code
  // here either.
  EXPECT_EQ(DisziFieldChoices(en.ctx.app, *en.d, F::TwoRounds), (Texts{"Yes", "No"}));
  EXPECT_EQ(DisziFieldChoices(de.ctx.app, *de.d, F::TwoRounds), (Texts{"Ja", "Nein"}));
  EXPECT_EQ(DisziFieldChoices(en.ctx.app, *en.d, F::KoMode),
            (Texts{"Single Elimination", "Double Elimination", "Complete Elimination"}));
  EXPECT_EQ(DisziFieldChoices(de.ctx.app, *de.d, F::RankingMode),
            (Texts{"Ohne BHZ", "BHZ (Buchholzzahl)", "FBHZ (Fein-Buchholzzahl)"}));
  // A row for free text has no choices and returns an empty list.
  EXPECT_TRUE(DisziFieldChoices(en.ctx.app, *en.d, F::EntryFee).empty());

  Fixture petanque(kPetanque);
  EXPECT_EQ(DisziFieldChoices(petanque.ctx.app, *petanque.d, F::PointsPerSet),
            (Texts{"11", "13", "15", "99"}));
}

TEST(DisziSettings, Labels) {
  Fixture en;
  Fixture de(kBadminton, 1);
  EXPECT_EQ(DisziFieldLabel(en.ctx.app, *en.d, F::FirstCourt), "First Court");
  EXPECT_EQ(DisziFieldLabel(de.ctx.app, *de.d, F::LastCourt), "Letztes Spielfeld");
  EXPECT_EQ(DisziFieldLabel(en.ctx.app, *en.d, F::GroupsOrRounds), "Number of Groups");
  // One field holds the number of groups or the number of rounds, and the label follows the
  // system. Both readings are checked on the same discipline.
  en.d->system = kSwiss;
  EXPECT_EQ(DisziFieldLabel(en.ctx.app, *en.d, F::GroupsOrRounds), "Number of rounds");
}

TEST(DisziSettings, SpinBounds) {
  struct Case {
    int sport;
    int system;
    F field;
    // Empty where the row has no spin control: it takes free text or a choice, or the sport or
    // system does not have it.
    std::optional<SpinBounds> bounds;
  };
  // None of these disciplines has a plan, so the Swiss ladder has its fixed range of 1 to 99.
  const Case cases[] = {
      {kBadminton, kRoundRobin, F::PlayersPerEntry, SpinBounds{1, 2}},
      {kPetanque, kRoundRobin, F::PlayersPerEntry, SpinBounds{1, 3}},
      {kDart, kRoundRobin, F::PlayersPerEntry, std::nullopt},
      {kBadminton, kRoundRobin, F::SetsToWin, SpinBounds{1, 3}},
      {kBadminton, kRoundRobin, F::FirstCourt, SpinBounds{0, 9}},
      {kBadminton, kRoundRobin, F::LastCourt, SpinBounds{0, 9}},
      {kBadminton, kRoundRobin, F::GroupsOrRounds, SpinBounds{1, 32767}},
      {kBadminton, kRoundSystem, F::GroupsOrRounds, SpinBounds{1, 32767}},
      {kBadminton, kSwiss, F::GroupsOrRounds, SpinBounds{1, 99}},
      {kBadminton, kPoule, F::GroupsOrRounds, std::nullopt},
      {kBadminton, kRoundRobin, F::PointsPerSet, std::nullopt},
      {kBadminton, kRoundRobin, F::Name, std::nullopt},
  };
  for (const Case& c : cases) {
    Fixture fx(c.sport);
    fx.d->system = c.system;
    const auto b = DisziFieldBounds(fx.ctx.app, *fx.d, c.field);
    // Must be an ASSERT: it ends the test when only one side has bounds, so the expected bounds
    // read below are known to exist.
    ASSERT_EQ(b.has_value(), c.bounds.has_value()) << static_cast<int>(c.field);
    if (b) {
      EXPECT_EQ(b->minimum, c.bounds->minimum) << static_cast<int>(c.field);
      EXPECT_EQ(b->maximum, c.bounds->maximum) << static_cast<int>(c.field);
    }
  }
}

TEST(DisziSettings, SwissRoundBoundsFollowThePlan) {
  struct Case {
    int status;
    int rounds;
    int entries;
    int minimum;
    int maximum;
  };
  // The upper bound is the number of rounds in which everyone can meet everyone once. 8 entries
  // need 7; 7 entries also need 7, because one of them sits out each round.
  const Case cases[] = {
      {kRunning, 3, 8, 2, 7},   // one round may be taken back; even entries: one less
      {kFinished, 3, 8, 3, 7},  // finished: no fewer rounds than played
      {kRunning, 3, 7, 2, 7},   // odd entries
      {kRunning, 1, 4, 1, 3},   // never below 1
      {kFinished, 5, 4, 5, 5},  // too few entries left: the current number stays possible
  };
  for (const Case& c : cases) {
    Fixture fx;
    fx.GivePlan(c.status, c.rounds, c.entries);
    const auto b = DisziFieldBounds(fx.ctx.app, *fx.d, F::GroupsOrRounds);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->minimum, c.minimum) << c.status << " " << c.rounds << " " << c.entries;
    EXPECT_EQ(b->maximum, c.maximum) << c.status << " " << c.rounds << " " << c.entries;
  }
}

TEST(DisziSettings, CellTexts) {
  Fixture en;
  Fixture de(kBadminton, 1);
  // The fee is always shown with two decimals and a point, in German too, so 7.5 becomes "7.50".
  en.d->entryFee = 7.5f;
  EXPECT_EQ(en.Text(F::EntryFee), "7.50");
  de.d->entryFee = 12.0f;
  EXPECT_EQ(de.Text(F::EntryFee), "12.00");  // no locale's decimal comma
  EXPECT_EQ(en.Text(F::Name), "Herren");
  EXPECT_EQ(en.Text(F::SexRule), "Men");
  de.d->sexRule = kAnySex;
  EXPECT_EQ(de.Text(F::SexRule), "Beliebig");
  EXPECT_EQ(en.Text(F::System), "Round-robin system");
  // Set directly, because a store refuses "Mele" as a choice; the cell must still name the system
  // of such a discipline.
  en.d->system = kMele;
  EXPECT_EQ(en.Text(F::System), "Mele");
  EXPECT_EQ(en.Text(F::TwoRounds), "No");
  de.d->twoRounds = 1;
  EXPECT_EQ(de.Text(F::TwoRounds), "Ja");
  // The stored mode 2 shows the third elimination choice.
  de.d->koMode = 2;
  EXPECT_EQ(de.Text(F::KoMode), "Ausspielung aller Plätze");
  en.d->rankingMode = 1;
  EXPECT_EQ(en.Text(F::RankingMode), "BHN (Buchholz number)");
  EXPECT_EQ(en.Text(F::PointsPerSet), "15");
  EXPECT_EQ(en.Text(F::SetsToWin), "2");
  EXPECT_EQ(en.Text(F::LastCourt), "9");
}

TEST(DisziSettings, Name) {
  struct Case {
    std::string typed;
    Check result;
    // Outer spaces are removed before any other check. " Mixed " therefore clashes with "Mixed",
    // four spaces count as no name, and " Herren " is the present name and changes nothing.
    std::string stored;  // the name afterwards
    bool modified;
  };
  const std::string longest(255, 'x');
  // Shows that the limit counts characters, not bytes: each of these letters takes two bytes in
  // UTF-8, and the name is still accepted.
  std::string umlauts;  // 255 characters, 510 bytes
  for (int i = 0; i < 255; ++i)
    umlauts += "ä";
  const Case cases[] = {
      {"  Damen  ", std::nullopt, "Damen", true},
      {"Herren", std::nullopt, "Herren", false},
      {" Herren ", std::nullopt, "Herren", false},
      {"herren", std::nullopt, "herren", true},  // names compare by their bytes
      {"", Refuse(kMsgDisciplineNameMissing), "Herren", false},
      {"    ", Refuse(kMsgDisciplineNameMissing), "Herren", false},
      {"Mixed", Refuse(kMsgDisciplineNameTaken), "Herren", false},
      {" Mixed ", Refuse(kMsgDisciplineNameTaken), "Herren", false},
      {longest, std::nullopt, longest, true},
      {longest + "x", Refuse(kMsgNameTooLong, {"255"}), "Herren", false},
      {umlauts, std::nullopt, umlauts, true},
  };
  for (const Case& c : cases) {
    Fixture fx;
    // The second discipline provides the name that is taken. The discipline's own name does not
    // count as taken, or storing "Herren" again would be refused.
    fx.ctx.AddDiszi("Mixed");
    EXPECT_EQ(fx.Store(F::Name, c.typed), c.result) << c.typed;
    EXPECT_EQ(fx.d->name, c.stored) << c.typed;
    EXPECT_EQ(fx.ctx.doc.modified, c.modified) << c.typed;
  }
}

TEST(DisziSettings, RenamedDisciplineKeepsItsPlace) {
  Fixture fx;
  Diszi* other = fx.ctx.AddDiszi("Mixed");
  // "Zz" sorts behind "Mixed", so a list kept in order of names would swap the two here.
  ASSERT_EQ(fx.Store(F::Name, "Zz"), std::nullopt);
  EXPECT_EQ(fx.ctx.doc.DisziListe[0], fx.d);
  EXPECT_EQ(fx.ctx.doc.DisziListe[1], other);
}

TEST(DisziSettings, SpinValuesOutsideTheirBoundsAreRefused) {
  struct Case {
    F field;
    std::string typed;
    // The bounds named in the refusal. They are the same whether the number is too large, too
    // small, overflowing or no number at all.
    std::vector<std::string> bounds;
  };
  const Case cases[] = {
      {F::PlayersPerEntry, "3", {"1", "2"}},
      {F::PlayersPerEntry, "0", {"1", "2"}},
      {F::PlayersPerEntry, "", {"1", "2"}},
      {F::PlayersPerEntry, "two", {"1", "2"}},
      {F::PlayersPerEntry, "1.5", {"1", "2"}},
      {F::PlayersPerEntry, "+-1", {"1", "2"}},
      {F::PlayersPerEntry, "99999999999999999999999", {"1", "2"}},
      {F::SetsToWin, "4", {"1", "3"}},
      {F::SetsToWin, "-1", {"1", "3"}},
      {F::FirstCourt, "10", {"0", "9"}},
      {F::FirstCourt, "-1", {"0", "9"}},
      {F::LastCourt, "1 0", {"0", "9"}},
      {F::GroupsOrRounds, "0", {"1", "32767"}},
      {F::GroupsOrRounds, "32768", {"1", "32767"}},
  };
  for (const Case& c : cases) {
    Fixture fx;
    // The whole discipline is compared, not only the field under test, because a refused store
    // must not adjust neighbouring settings either.
    const Snapshot before = Take(*fx.d);
    EXPECT_EQ(fx.Store(c.field, c.typed), Refuse(kMsgWholeNumber, c.bounds)) << c.typed;
    EXPECT_EQ(Take(*fx.d), before) << c.typed;
    EXPECT_FALSE(fx.ctx.doc.modified) << c.typed;
  }
}

TEST(DisziSettings, SpinValuesWithinBoundsAreStored) {
  Fixture fx;
  // Outer spaces and a plus sign are accepted, as in the number dialog.
  EXPECT_EQ(fx.Store(F::PlayersPerEntry, " +2 "), std::nullopt);
  EXPECT_EQ(fx.d->playersPerEntry, 2);
  EXPECT_EQ(fx.Store(F::SetsToWin, "3"), std::nullopt);
  EXPECT_EQ(fx.d->setsToWin, 3);
  EXPECT_EQ(fx.Store(F::GroupsOrRounds, "4"), std::nullopt);
  EXPECT_EQ(fx.d->groupsOrRounds, 4);
  EXPECT_TRUE(fx.ctx.doc.modified);

  // A fresh fixture, since the flag of the first one is already set. Storing the values it starts
  // with succeeds without marking the tournament as modified.
  Fixture same;
  EXPECT_EQ(same.Store(F::PlayersPerEntry, "1"), std::nullopt);
  EXPECT_EQ(same.Store(F::SetsToWin, "2"), std::nullopt);
  EXPECT_EQ(same.Store(F::GroupsOrRounds, "1"), std::nullopt);
  EXPECT_FALSE(same.ctx.doc.modified);
}

TEST(DisziSettings, RowsThatCannotBeChangedNowAreRefused) {
  Fixture fx;
  fx.d->status = kRunning;
  const Snapshot before = Take(*fx.d);
  // "3" lies within the bounds, so the running status alone causes the refusal. The message names
  // the row by its label.
  EXPECT_EQ(fx.Store(F::SetsToWin, "3"), Refuse(kMsgCannotChangeNow, {"Sets to win"}));
  EXPECT_EQ(fx.Store(F::System, "Poule system"),
            Refuse(kMsgCannotChangeNow, {"Tournament system"}));
  // A row that the system does not have is refused in the same way as a locked one, and its label
  // can still be looked up.
  EXPECT_EQ(fx.Store(F::KoMode, "0"),
            Refuse(kMsgCannotChangeNow, {"Elimination mode"}));  // no such row
  EXPECT_EQ(Take(*fx.d), before);
  EXPECT_FALSE(fx.ctx.doc.modified);

  // The status is left alone here: darts has no row for players per entry, which is enough for a
  // refusal. The label follows the German setting.
  Fixture dart(kDart, 1);
  EXPECT_EQ(dart.Store(F::PlayersPerEntry, "1"),
            Refuse(kMsgCannotChangeNow, {"Spieler pro Meldung"}));
}

TEST(DisziSettings, SexByTextOrCodeOfTheOfferedChoices) {
  struct Case {
    int players;
    int language;
    std::string typed;
    Check result;
    int sexRule;
  };
  // A typed text may be an offered choice, spelled exactly in the current language, or the stored
  // code of one. Codes keep their meaning when Mixed is not offered: with one player, "3" is still
  // Any and "2" is refused. Reading the number as a list position would turn "2" into Any.
  const Case cases[] = {
      {2, 0, "Mixed", std::nullopt, kMixed},
      {2, 0, "2", std::nullopt, kMixed},
      {2, 0, "3", std::nullopt, kAnySex},
      {2, 0, " Women ", std::nullopt, kWomen},
      {1, 0, "3", std::nullopt, kAnySex},  // codes, as the file stores them
      {1, 0, "Any", std::nullopt, kAnySex},
      {1, 0, "Mixed", Refuse(kMsgNoChoice, {"Mixed"}), kMen},
      {1, 0, "2", Refuse(kMsgNoChoice, {"2"}), kMen},
      {1, 0, "women", Refuse(kMsgNoChoice, {"women"}), kMen},
      {1, 1, "Damen", std::nullopt, kWomen},
      {1, 1, "Women", Refuse(kMsgNoChoice, {"Women"}), kMen},
  };
  for (const Case& c : cases) {
    Fixture fx(kBadminton, c.language);
    fx.d->playersPerEntry = c.players;
    EXPECT_EQ(fx.Store(F::SexRule, c.typed), c.result) << c.typed;
    EXPECT_EQ(fx.d->sexRule, c.sexRule) << c.typed;
    // Men is the starting value, so the document is modified exactly when another rule ends up in
    // the field.
    EXPECT_EQ(fx.ctx.doc.modified, c.sexRule != kMen) << c.typed;
  }
}

TEST(DisziSettings, MixedKeepsTwoPlayersPerEntry) {
  Fixture fx;
  ASSERT_EQ(fx.Store(F::PlayersPerEntry, "2"), std::nullopt);
  ASSERT_EQ(fx.Store(F::SexRule, "Mixed"), std::nullopt);
  // The two stores above set the flag; without clearing it, the checks below could not tell
  // whether their own stores did.
  fx.ctx.doc.modified = false;
  // 1 lies within the bounds of 1 to 2, so the refusal comes from the Mixed rule and not from the
  // range check.
  EXPECT_EQ(fx.Store(F::PlayersPerEntry, "1"), Refuse(kMsgMixedNeedsTwo));
  EXPECT_EQ(fx.d->playersPerEntry, 2);
  // The present value is accepted while Mixed is set and does not count as a change.
  EXPECT_EQ(fx.Store(F::PlayersPerEntry, "2"), std::nullopt);
  EXPECT_FALSE(fx.ctx.doc.modified);
  // Once Mixed is gone, the same "1" is accepted. Going from a mixed pair to single players
  // therefore takes this order of stores.
  ASSERT_EQ(fx.Store(F::SexRule, "Any"), std::nullopt);
  EXPECT_EQ(fx.Store(F::PlayersPerEntry, "1"), std::nullopt);
  EXPECT_EQ(fx.d->playersPerEntry, 1);
}

TEST(DisziSettings, SystemAndModes) {
  struct Case {
    F field;
    std::string typed;
    Check result;
    int value;  // the field afterwards
  };
  // Name and code are both accepted, but only for systems on offer. A refused text leaves the
  // round robin in place.
  const Case cases[] = {
      {F::System, "Swiss ladder system", std::nullopt, kSwiss},
      {F::System, "4", std::nullopt, kRoundSystem},
      {F::System, "Poule system", std::nullopt, kPoule},
      {F::System, "Mele", Refuse(kMsgNoChoice, {"Mele"}), kRoundRobin},
      {F::System, "5", Refuse(kMsgNoChoice, {"5"}), kRoundRobin},
      {F::System, "-1", Refuse(kMsgNoChoice, {"-1"}), kRoundRobin},
  };
  for (const Case& c : cases) {
    Fixture fx;
    EXPECT_EQ(fx.Store(c.field, c.typed), c.result) << c.typed;
    EXPECT_EQ(fx.d->system, c.value) << c.typed;
  }

  Fixture fx;
  // The elimination mode has a row only in this system, so the system must be stored before the
  // mode.
  ASSERT_EQ(fx.Store(F::System, "Elimination system"), std::nullopt);
  EXPECT_EQ(fx.Store(F::KoMode, "Double Elimination"), std::nullopt);
  EXPECT_EQ(fx.d->koMode, 1);
  EXPECT_EQ(fx.Store(F::KoMode, "2"), std::nullopt);
  EXPECT_EQ(fx.d->koMode, 2);
  EXPECT_EQ(fx.Store(F::KoMode, "Triple"), Refuse(kMsgNoChoice, {"Triple"}));
  EXPECT_EQ(fx.d->koMode, 2);
  // The system must be switched before the status is set to running, which locks its row. The
  // ranking mode in turn needs the Swiss ladder to have a row at all.
  ASSERT_EQ(fx.Store(F::System, "Swiss ladder system"), std::nullopt);
  fx.d->status = kRunning;  // the ranking mode stays editable
  EXPECT_EQ(fx.Store(F::RankingMode, "FBHN (Fein-Buchholznumber)"), std::nullopt);
  EXPECT_EQ(fx.d->rankingMode, 2);

  // A system that is not offered can be left for one that is, but not chosen again by its name, as
  // the table above shows.
  Fixture mele;
  mele.d->system = kMele;
  EXPECT_EQ(mele.Store(F::System, "Round-robin system"), std::nullopt);
  EXPECT_EQ(mele.d->system, kRoundRobin);
}

TEST(DisziSettings, SetsAndPointsRefusalsKeepTheOldValues) {
  struct Case {
    F field;
    std::string typed;
    Check result;
    int setsToWin;
    int pointsPerSet;
  };
  // Points must be one of the offered numbers. Text that is no number or overflows therefore gets
  // the refusal for a missing choice, while sets to win, a spin row, names its bounds.
  const Case cases[] = {
      {F::PointsPerSet, "21", std::nullopt, 2, 21},
      {F::PointsPerSet, " 99 ", std::nullopt, 2, 99},
      {F::PointsPerSet, "3", std::nullopt, 2, 3},  // the number, never an index
      {F::PointsPerSet, "0", Refuse(kMsgNoChoice, {"0"}), 2, 15},
      {F::PointsPerSet, "5", Refuse(kMsgNoChoice, {"5"}), 2, 15},
      {F::PointsPerSet, "22", Refuse(kMsgNoChoice, {"22"}), 2, 15},
      {F::PointsPerSet, "abc", Refuse(kMsgNoChoice, {"abc"}), 2, 15},
      {F::PointsPerSet, "99999999999", Refuse(kMsgNoChoice, {"99999999999"}), 2, 15},
      {F::SetsToWin, "1", std::nullopt, 1, 15},
      {F::SetsToWin, "4", Refuse(kMsgWholeNumber, {"1", "3"}), 2, 15},
  };
  for (const Case& c : cases) {
    Fixture fx;
    EXPECT_EQ(fx.Store(c.field, c.typed), c.result) << c.typed;
    EXPECT_EQ(fx.d->setsToWin, c.setsToWin) << c.typed;
    EXPECT_EQ(fx.d->pointsPerSet, c.pointsPerSet) << c.typed;
    // An empty result means accepted. This works as the expected flag because each accepted case
    // stores a value other than the starting 2 and 15.
    EXPECT_EQ(fx.ctx.doc.modified, !c.result) << c.typed;
  }

  // The offered numbers depend on the sport: 15 is a choice in badminton but is refused for darts,
  // and the 99 stored before it stays.
  Fixture dart(kDart);
  EXPECT_EQ(dart.Store(F::PointsPerSet, "99"), std::nullopt);
  EXPECT_EQ(dart.d->pointsPerSet, 99);
  EXPECT_EQ(dart.Store(F::PointsPerSet, "15"), Refuse(kMsgNoChoice, {"15"}));
  EXPECT_EQ(dart.d->pointsPerSet, 99);
}

TEST(DisziSettings, EntryFee) {
  struct Case {
    std::string typed;
    Check result;
    std::string shown;
  };
  // One point or one comma may separate the decimals, with digits needed on at least one side.
  // Exponents, units and a second separator are refused as no number. Sixty nines are a valid
  // number but exceed the range of a float, about 3.4e38, and get a refusal of their own.
  const Case cases[] = {
      {"7.5", std::nullopt, "7.50"},
      {"7,50", std::nullopt, "7.50"},
      {" 12 ", std::nullopt, "12.00"},
      {".5", std::nullopt, "0.50"},
      {"3.", std::nullopt, "3.00"},
      {"+2,25", std::nullopt, "2.25"},
      {"0", std::nullopt, "0.00"},
      {"-0", std::nullopt, "0.00"},
      {"abc", Refuse(kMsgNoNumber), "0.00"},
      {"", Refuse(kMsgNoNumber), "0.00"},
      {"7.5.0", Refuse(kMsgNoNumber), "0.00"},
      {"7,5.0", Refuse(kMsgNoNumber), "0.00"},
      {"1e3", Refuse(kMsgNoNumber), "0.00"},
      {"7.5 EUR", Refuse(kMsgNoNumber), "0.00"},
      {"-", Refuse(kMsgNoNumber), "0.00"},
      {".", Refuse(kMsgNoNumber), "0.00"},
      {"nan", Refuse(kMsgNoNumber), "0.00"},
      {"-1", Refuse(kMsgNegativeFee), "0.00"},
      {std::string(60, '9'), Refuse(kMsgCannotStore), "0.00"},
  };
  for (const Case& c : cases) {
    Fixture fx;
    EXPECT_EQ(fx.Store(F::EntryFee, c.typed), c.result) << c.typed;
    EXPECT_EQ(fx.Text(F::EntryFee), c.shown) << c.typed;
    // The fee starts at 0, so this also covers "0" and "-0": both are accepted and neither counts
    // as a change.
    EXPECT_EQ(fx.ctx.doc.modified, fx.d->entryFee != 0.0f) << c.typed;
  }

  Fixture fx;
  fx.d->entryFee = 7.5f;
  // The comparison uses the value and not the text, so "7,5" equals the stored 7.5 and leaves the
  // flag alone.
  EXPECT_EQ(fx.Store(F::EntryFee, "7,5"), std::nullopt);
  EXPECT_FALSE(fx.ctx.doc.modified);
  // The minus sign must not survive: a stored negative zero would be shown as "-0.00". Going from
  // 7.5 to zero is a real change.
  EXPECT_EQ(fx.Store(F::EntryFee, "-0,00"), std::nullopt);
  EXPECT_EQ(fx.Text(F::EntryFee), "0.00");
  EXPECT_TRUE(fx.ctx.doc.modified);
}

TEST(DisziSettings, CourtRangeStaysOrdered) {
  struct Case {
    int first, last;  // before
    F field;
    std::string typed;
    int storedFirst, storedLast;
  };
  // A court within the bounds is accepted even when it would turn the range around; it then stops
  // at the other end. With courts 1 to 3, a first court of 5 becomes 3. With 4 to 9, a last court
  // of 2 becomes 4. The end that was not typed never moves.
  const Case cases[] = {
      {1, 9, F::FirstCourt, "0", 0, 9}, {1, 9, F::FirstCourt, "4", 4, 9},
      {1, 3, F::FirstCourt, "5", 3, 3},  // not beyond the last court
      {4, 9, F::LastCourt, "2", 4, 4},   // not before the first court
      {4, 9, F::LastCourt, "0", 4, 4},  {0, 9, F::LastCourt, "0", 0, 0},
      {1, 9, F::LastCourt, "9", 1, 9},
  };
  for (const Case& c : cases) {
    Fixture fx;
    fx.d->firstCourt = c.first;
    fx.d->lastCourt = c.last;
    EXPECT_EQ(fx.Store(c.field, c.typed), std::nullopt) << c.typed;
    EXPECT_EQ(fx.d->firstCourt, c.storedFirst) << c.typed;
    EXPECT_EQ(fx.d->lastCourt, c.storedLast) << c.typed;
    EXPECT_EQ(fx.ctx.doc.modified, c.first != c.storedFirst || c.last != c.storedLast) << c.typed;
  }

  // The upper bound is the number of courts, here 4. The last court keeps its 9 although that is
  // now out of range, so lowering the count does not rewrite the discipline.
  Fixture few;
  few.ctx.app.SetCourtCount(4);
  EXPECT_EQ(few.Store(F::LastCourt, "5"), Refuse(kMsgWholeNumber, {"0", "4"}));
  EXPECT_EQ(few.d->lastCourt, 9);
}

TEST(DisziSettings, TwoRounds) {
  struct Case {
    int language;
    std::string typed;
    Check result;
    int twoRounds;
  };
  // "1" is the stored code for yes, not a position in the list, where it would mean "No".
  const Case cases[] = {
      {0, "Yes", std::nullopt, 1},
      {0, "1", std::nullopt, 1},
      {0, "2", Refuse(kMsgNoChoice, {"2"}), 0},
      {0, "No", std::nullopt, 0},
      {1, "Ja", std::nullopt, 1},
      {1, "Yes", Refuse(kMsgNoChoice, {"Yes"}), 0},
      {0, "maybe", Refuse(kMsgNoChoice, {"maybe"}), 0},
  };
  for (const Case& c : cases) {
    Fixture fx(kBadminton, c.language);
    EXPECT_EQ(fx.Store(F::TwoRounds, c.typed), c.result) << c.typed;
    EXPECT_EQ(fx.d->twoRounds, c.twoRounds) << c.typed;
  }
  // The table starts from 0, where "No" changes nothing, so the way back from 1 to 0 is tested
  // here.
  Fixture fx;
  fx.d->twoRounds = 1;
  EXPECT_EQ(fx.Store(F::TwoRounds, "No"), std::nullopt);
  EXPECT_EQ(fx.d->twoRounds, 0);
  EXPECT_TRUE(fx.ctx.doc.modified);
}

TEST(DisziSettings, GroupsOrRoundsOutsideASwissPlan) {
  Fixture fx;
  // Called directly, the setter runs without the bounds check of StoreDisziField. Numbers below 1
  // are ignored, yet the result is the same as for success, so only the field and the flag show
  // it.
  EXPECT_EQ(SetGroupsOrRounds(fx.ctx.doc, *fx.d, 0), std::nullopt);
  EXPECT_EQ(SetGroupsOrRounds(fx.ctx.doc, *fx.d, -3), std::nullopt);
  EXPECT_EQ(fx.d->groupsOrRounds, 1);
  EXPECT_FALSE(fx.ctx.doc.modified);
  EXPECT_EQ(SetGroupsOrRounds(fx.ctx.doc, *fx.d, 6), std::nullopt);
  EXPECT_EQ(fx.d->groupsOrRounds, 6);
  EXPECT_TRUE(fx.ctx.doc.modified);

  // Without a plan there is no round to draw or delete, so the number is simply stored, even 40
  // with no entries.
  Fixture swiss;  // a Swiss ladder that has not started
  swiss.d->system = kSwiss;
  EXPECT_EQ(SetGroupsOrRounds(swiss.ctx.doc, *swiss.d, 40), std::nullopt);
  EXPECT_EQ(swiss.d->groupsOrRounds, 40);
}

TEST(DisziSettings, RunningSwissTakesBackTheLastRoundWhenConfirmed) {
  Fixture fx;
  StubPlan& plan = fx.GivePlan(kRunning, 3, 8);
  fx.d->groupsOrRounds = 5;
  // The answer must be queued before the call, because the question is asked while the setter
  // runs.
  fx.ctx.prompter.replies = {Answer::Yes};
  // Three rounds are drawn and two are wanted, so round 3 has to go. The new number then equals
  // the rounds left, and the ladder is finished; the planned 5 plays no part in this.
  EXPECT_EQ(SetGroupsOrRounds(fx.ctx.doc, *fx.d, 2), std::nullopt);
  EXPECT_EQ(fx.ctx.prompter.questions,
            std::vector<std::string>{"Do you really want to delete  Round 3 ?"});
  EXPECT_EQ(fx.d->groupsOrRounds, 2);
  EXPECT_EQ(fx.d->status, kFinished);
  EXPECT_EQ(plan.deleted, 1);
  EXPECT_EQ(plan.draws, 0);
  EXPECT_TRUE(fx.ctx.doc.modified);
}

TEST(DisziSettings, RunningSwissKeepsItsRoundsWhenDeclined) {
  Fixture fx(kBadminton, 1);
  StubPlan& plan = fx.GivePlan(kRunning, 3, 8);
  fx.d->groupsOrRounds = 5;
  fx.ctx.prompter.replies = {Answer::No};
  // Goes through the typed path, where 2 is within the bounds of 2 to 7 and so reaches the
  // question. A declined question returns a cancelled result, which is told apart from success,
  // and nothing may have changed.
  EXPECT_TRUE(IsCancelled(StoreDisziField(fx.ctx.doc, *fx.d, F::GroupsOrRounds, "2")));
  EXPECT_EQ(fx.ctx.prompter.questions,
            std::vector<std::string>{"Soll Runde 3 wirklich gelöscht werden ?"});
  EXPECT_EQ(fx.d->groupsOrRounds, 5);
  EXPECT_EQ(fx.d->status, kRunning);
  EXPECT_EQ(plan.deleted, 0);
  EXPECT_FALSE(fx.ctx.doc.modified);
}

TEST(DisziSettings, RunningSwissTakesBackAtMostOneRoundFromTheTable) {
  Fixture fx;
  StubPlan& plan = fx.GivePlan(kRunning, 3, 8);
  fx.d->groupsOrRounds = 5;
  // The lower bound is one less than the 3 rounds drawn, so "1" is refused before any question is
  // asked. The upper bound of 7 comes from the 8 entries.
  EXPECT_EQ(fx.Store(F::GroupsOrRounds, "1"), Refuse(kMsgWholeNumber, {"2", "7"}));
  // Equal to the rounds already drawn: the plan stays as it is, and the ladder remains running
  // although no further round is planned.
  EXPECT_EQ(fx.Store(F::GroupsOrRounds, "3"), std::nullopt);  // no round is lost
  EXPECT_TRUE(fx.ctx.prompter.questions.empty());
  EXPECT_EQ(fx.d->groupsOrRounds, 3);
  EXPECT_EQ(fx.d->status, kRunning);
  EXPECT_EQ(plan.deleted, 0);
}

TEST(DisziSettings, FinishedSwissResumesWhenTheNextRoundIsDrawn) {
  struct Case {
    int n;
    bool drawSucceeds;
    int draws;
    int status;
    int groupsOrRounds;
  };
  // All cases start from a finished ladder with 3 rounds. Asking for 6 draws a single round, so
  // the number wanted can be ahead of the rounds drawn.
  const Case cases[] = {
      {4, true, 1, kRunning, 4},    // one more round: drawn, running again
      {6, true, 1, kRunning, 6},    // more rounds are drawn one at a time later
      {4, false, 1, kFinished, 3},  // the draw failed: nothing changes
      {3, true, 0, kFinished, 3},   // not more rounds
      {2, true, 0, kFinished, 3},   // a finished ladder is not shortened
  };
  for (const Case& c : cases) {
    Fixture fx;
    StubPlan& plan = fx.GivePlan(kFinished, 3, 8);
    fx.d->groupsOrRounds = 3;
    plan.drawSucceeds = c.drawSucceeds;
    // The result is empty even when the draw fails or the request is ignored, so the counters, the
    // status and the number of rounds have to tell the cases apart.
    EXPECT_EQ(SetGroupsOrRounds(fx.ctx.doc, *fx.d, c.n), std::nullopt) << c.n;
    EXPECT_EQ(plan.draws, c.draws) << c.n;
    EXPECT_EQ(plan.deleted, 0) << c.n;
    EXPECT_EQ(fx.d->status, c.status) << c.n;
    EXPECT_EQ(fx.d->groupsOrRounds, c.groupsOrRounds) << c.n;
    // The number of rounds changes only in the cases where a draw succeeded, so it also tells
    // whether the tournament counts as modified.
    EXPECT_EQ(fx.ctx.doc.modified, c.groupsOrRounds != 3) << c.n;
    EXPECT_TRUE(fx.ctx.prompter.questions.empty()) << c.n;
  }
}

TEST(DisziSettings, UnchangedValuesLeaveTheTournamentUnmodified) {
  Fixture fx;
  fx.d->entryFee = 5.0f;
  // The values the discipline already has, typed as text, as a code ("0" for the system) or as a
  // formatted fee. The elimination and ranking modes are left out because a round robin has no
  // such rows and would refuse them. One fixture serves all rows, since none of them may change
  // anything.
  const std::vector<std::pair<F, std::string>> same = {
      {F::Name, "Herren"}, {F::PlayersPerEntry, "1"}, {F::SexRule, "Men"},   {F::System, "0"},
      {F::SetsToWin, "2"}, {F::PointsPerSet, "15"},   {F::EntryFee, "5.00"}, {F::FirstCourt, "1"},
      {F::LastCourt, "9"}, {F::GroupsOrRounds, "1"},  {F::TwoRounds, "No"},
  };
  for (const auto& [field, text] : same) {
    EXPECT_EQ(fx.Store(field, text), std::nullopt) << text;
    EXPECT_FALSE(fx.ctx.doc.modified) << text;
  }
}

}  // namespace
}  // namespace zelta
