// Speed of the Swiss ladder's pairings: a later round of large fields, and round 1 of a field
// from a few clubs.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/ini_profile.h"
#include "bench_support.h"
#include "model/document.h"
#include "model/plan.h"
#include "model/records.h"
#include "model/turnier_app.h"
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

}  // namespace
}  // namespace zelta
