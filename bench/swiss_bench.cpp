// Speed of the Swiss ladder's pairings: a later round of large fields, round 1 of a field from a
// few clubs, and the slowest round-1 and later-round fields found by zelta_swiss_worst.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "app/ini_profile.h"
#include "bench_support.h"
#include "model/document.h"
#include "model/plan.h"
#include "model/records.h"
#include "model/turnier_app.h"
#include "swiss_fields.h"
#include "systems/plan_schweiz.h"
#include "systems/systems.h"

namespace zelta {
namespace {

// A Swiss-ladder discipline of `entries` singles players from `clubs` clubs.
struct Field : bench::Tournament {
  PlanSchweiz* plan = nullptr;

  Field(int entries, int clubs, int rounds)
      : Tournament(clubs, kSwiss, entries, [&](int) { return random.NextRandom() % clubs; }) {
    d->groupsOrRounds = rounds;
    d->plan = MakePlan(*d, app);
    plan = static_cast<PlanSchweiz*>(d->plan.get());
  }

  bool Start() {
    if (!plan->Draw()) return false;
    d->status = kRunning;
    return true;
  }

  // Plays the open round with random two-set wins; the plan pairs the next one.
  void PlayRound() {
    const int round = plan->RoundCount();
    MatchLists lists;
    while (d->status == kRunning && plan->RoundCount() == round) {
      lists.Clear();
      plan->CollectMatches(true, lists);
      if (lists.BelegtListe.empty()) break;
      Spiel* m = lists.BelegtListe.front();
      const bool homeWins = random.NextRandom() % 2 == 0;
      m->sets[0][0] = m->sets[1][0] = homeWins ? 15 : 7;
      m->sets[0][1] = m->sets[1][1] = homeWins ? 7 : 15;
      plan->MatchFinished(m);
    }
  }
};

// Round 9 of a field that played eight rounds with random results: the pairing ranking, the
// leaders, the score groups (and the relaxed search should they fail).
void BM_SwissLaterRound(benchmark::State& state) {
  const int entries = static_cast<int>(state.range(0));
  Field field(entries, 40, 12);
  if (!field.Start()) {
    state.SkipWithError("round 1 was not paired");
    return;
  }
  for (int r = 1; r < 9; ++r)
    field.PlayRound();
  if (field.plan->RoundCount() != 9) {
    state.SkipWithError("round 9 was not reached");
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    field.plan->DeleteLastRound();
    state.ResumeTiming();
    if (!field.plan->Draw()) state.SkipWithError("round 9 was not paired");
  }
}
BENCHMARK(BM_SwissLaterRound)
    ->ArgNames({"entries"})
    ->Arg(64)
    ->Arg(256)
    ->Arg(1024)
    ->Unit(benchmark::kMillisecond);

// Round 1 of 256 entries from 20 clubs (and from one club, where every pairing clashes): seeds
// and the club-clash search.
void BM_SwissFirstRound(benchmark::State& state) {
  const int entries = static_cast<int>(state.range(0));
  const int clubs = static_cast<int>(state.range(1));
  for (auto _ : state) {
    state.PauseTiming();
    auto field = std::make_unique<Field>(entries, clubs, 5);
    for (int i = 0; i < 16; ++i)
      field->d->entries[static_cast<std::size_t>(i * 7)]->seed = i + 1;
    state.ResumeTiming();
    if (!field->plan->Draw()) state.SkipWithError("round 1 was not paired");
    state.PauseTiming();
    field.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_SwissFirstRound)
    ->ArgNames({"entries", "clubs"})
    ->Args({256, 20})
    ->Args({256, 1})
    ->Unit(benchmark::kMillisecond);

// The slowest round-1 fields that zelta_swiss_worst found among random fields of up to 1024
// entries (bench/swiss_fields.h makes each from its seed): the club-clash search alone, with the
// plan's time limit of 5 s. Mostly entries of three players from 7 to 12 clubs, with seeds.
// Fields of three players from only 3 clubs ran into the time limit: the class bound stays below
// the smallest total there, and the assignment is now made pair by pair from the exact cost of
// the rest over the club profiles.
void BM_SwissFirstRoundWorst(benchmark::State& state) {
  const auto in = swissfields::FirstRoundField(static_cast<std::uint64_t>(state.range(0)),
                                               static_cast<int>(state.range(1)));
  for (auto _ : state) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    const swiss::FirstRoundResult r =
        swiss::SearchFirstRound(in, [end] { return std::chrono::steady_clock::now() > end; });
    benchmark::DoNotOptimize(r.total);
  }
}
BENCHMARK(BM_SwissFirstRoundWorst)
    ->ArgNames({"seed", "least"})
    ->Args({1000046, 2})   // 784 entries, 12 clubs, total 522
    ->Args({1000218, 2})   // 973 entries, 9 clubs, total 51
    ->Args({1000258, 2})   // 1008 entries, 10 clubs, total 1199
    ->Args({2000216, 2})   // 935 entries, 11 clubs, total 1431
    ->Args({2000059, 2})   // 749 entries, 7 clubs, total 151
    ->Args({3000370, 2})   // 837 entries, 11 clubs, total 99
    ->Args({3000937, 2})   // 1000 entries, 12 clubs, no seeds, total 1539
    ->Args({1000017, 2})   // 511 entries, 8 clubs: 4.3 s before the class bound
    ->Args({1000003, 2})   // 925 entries, 4 clubs: beyond the time limit before it
    ->Args({2000513, 2})   // 892 entries, 15 seeded: 176 ms before the bound stopped early
    ->Args({2000605, 2})   // 910 entries, 63 seeded: 153 ms before that
    ->Args({2000926, 2})   // 571 entries, 3 clubs: the time limit before the smallest total
    ->Args({9000847, 2})   // 552 entries, 3 clubs, 61 seeded: the same
    ->Args({15000082, 2})  // 529 entries, 3 clubs: the time limit even at the smallest total
    ->Args({1002179, 2})   // 1024 entries, 3 clubs: the same
    ->Args({35000228, 2})  // 1009 entries, 12 clubs, 44 seeded: 14 000 steps once
    ->Args({37000350, 2})  // 963 entries, 12 clubs, no seeds: 13 000 steps once
    // Found among fields of at least 700 entries (the second number, see FirstRoundField):
    ->Args({53000518, 700})  // 972 entries, 12 clubs, 59 seeded, total 221
    ->Args({52000187, 700})  // 975 entries, 11 clubs, 15 seeded: 9700 steps before
    ->Args({54000505, 700})  // 939 entries, 11 clubs, 51 seeded, total 0
    ->Unit(benchmark::kMillisecond);

// The slowest later-round fields that zelta_swiss_worst found among random fields of up to 1024
// entries (the second number: the smallest size of the search, see LaterRoundField): score
// groups, and the relaxed search when they fail, with the plan's time limit of 10 s. All are late
// rounds without leaders where the score groups fail. Before the relaxed search computed the
// cheapest pairing of the entries left, the first two took 8 s and 15 s and the others ran into
// the time limit; before it kept one cheapest pairing from pair to pair (solved again in a few
// augmenting paths for each candidate), 1000011 took 60 ms, 7000249 135 ms and 8000259 154 ms.
void BM_SwissLaterRoundWorst(benchmark::State& state) {
  const auto in = swissfields::LaterRoundField(static_cast<std::uint64_t>(state.range(0)),
                                               static_cast<int>(state.range(1)));
  for (auto _ : state) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    const auto r =
        swissfields::PairLaterRound(in, [end] { return std::chrono::steady_clock::now() > end; });
    benchmark::DoNotOptimize(r.has_value());
  }
}
BENCHMARK(BM_SwissLaterRoundWorst)
    ->ArgNames({"seed", "least"})
    ->Args({1000010, 4})      // 124 entries after 34 rounds
    ->Args({1000005, 4})      // 171 entries after 20 rounds
    ->Args({2000063, 4})      // 257 entries
    ->Args({1000017, 4})      // 379 entries after 40 rounds
    ->Args({1000011, 4})      // 875 entries after 33 rounds
    ->Args({1000020, 4})      // 906 entries after 38 rounds
    ->Args({1000048, 4})      // 908 entries after 37 rounds
    ->Args({7000249, 4})      // 855 entries after 37 rounds
    ->Args({8000259, 4})      // 910 entries after 39 rounds
    ->Args({21000102, 400})   // 951 entries after 28 rounds: slow score groups
    ->Args({41000244, 500})   // 924 entries after 31 rounds
    ->Args({65000232, 500})   // 947 entries after 36 rounds
    ->Args({69000221, 500})   // 938 entries after 34 rounds
    ->Args({86000629, 500})   // 1004 entries after 39 rounds
    ->Args({105000392, 500})  // 905 entries after 39 rounds, the slowest of 4800 more
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zelta
