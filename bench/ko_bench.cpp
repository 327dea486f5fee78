// Speed of drawing and playing elimination disciplines to their end.
#include <benchmark/benchmark.h>

#include <string>

#include "app/ini_profile.h"
#include "bench_support.h"
#include "model/document.h"
#include "model/plan.h"
#include "model/records.h"
#include "model/turnier_app.h"
#include "systems/systems.h"

namespace zelta {
namespace {

// A tournament of `entries` singles players from 64 clubs in one elimination discipline; the
// first 16 entries are seeded 1 to 16.
struct Field : bench::Tournament {
  Field(int entries, int koMode)
      : Tournament(64, kElimination, entries, [](int i) { return i % 64; }) {
    d->koMode = koMode;
    for (int i = 0; i < 16 && i < entries; ++i)
      d->entries[static_cast<std::size_t>(i)]->seed = i + 1;
  }

  // Draws the discipline and plays it to its end.
  void Play() {
    d->plan = MakePlan(*d, app);
    d->plan->Draw();
    d->status = kRunning;
    PlayToEnd();
  }
};

void BM_PlayElimination(benchmark::State& state) {
  const int koMode = static_cast<int>(state.range(0));
  const int entries = static_cast<int>(state.range(1));
  for (auto _ : state) {
    state.PauseTiming();
    Field field(entries, koMode);
    state.ResumeTiming();
    field.Play();
    if (field.d->status != kFinished) state.SkipWithError("the discipline did not finish");
  }
}
BENCHMARK(BM_PlayElimination)
    ->ArgNames({"koMode", "entries"})
    ->Args({0, 1024})
    ->Args({1, 1024})
    ->Args({2, 1024})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zelta
