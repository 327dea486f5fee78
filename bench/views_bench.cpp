// Speed of filling the tables: the match list over all disciplines with 500 running matches,
// every view of a discipline of 256 entries, and the results site of 16 disciplines.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "bench_support.h"
#include "model/plan.h"
#include "output/results_site.h"
#include "systems/discipline_start.h"
#include "views/grid_spiel.h"
#include "views/view_factory.h"

namespace zelta {
namespace {

// Starts `d` as the leader would; the benchmark fails when it does not start.
bool Start(bench::Tournament& t, Diszi& d) {
  DisziInfo info;
  return !PrepareStart(t.doc, d, &info) && !StartDraw(t.doc, d);
}

// 16 elimination disciplines of 64 singles each: their 512 first-round matches all run at once.
struct ManyDisciplines : bench::Tournament {
  ManyDisciplines() : Tournament(32, kElimination, 64, [](int i) { return i % 32; }) {
    d->lastCourt = 999;
    for (int k = 1; k < 16; ++k) {
      auto* other = new Diszi(app.sport(), app.courtCount());
      other->name = "Open " + std::to_string(k);
      other->system = kElimination;
      other->lastCourt = 999;
      doc.DisziListe.Add(other);
      for (Meldung* m : d->entries) {
        auto* copy = new Meldung(other);
        for (Spieler* p : m->players())
          copy->LinkPlayer(p);
        copy->EntryName();
        other->entries.AddTail(copy);
      }
      other->entries.Renumber();
    }
    for (Diszi* each : doc.DisziListe)
      ok &= Start(*this, *each);
  }
  bool ok = true;
};

void BM_MatchListAllDisciplines(benchmark::State& state) {
  ManyDisciplines t;
  GridSpiel view(t.doc);
  view.ShowDiszi(nullptr, 0);
  if (!t.ok || view.runningCount() < 500) {
    state.SkipWithError("fewer than 500 running matches");
    return;
  }
  for (auto _ : state) {
    view.FillGrid();
    benchmark::DoNotOptimize(view.sheet().rowCount());
  }
  state.counters["running"] = view.runningCount();
}
BENCHMARK(BM_MatchListAllDisciplines)->Unit(benchmark::kMillisecond);

// The whole results site of the 16 running disciplines, written to a folder (as the desktop
// program does after every change while it publishes).
void BM_PublishSite16Disciplines(benchmark::State& state) {
  ManyDisciplines t;
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("zelta-bench-site-" + std::to_string(::getpid()));
  for (auto _ : state) {
    if (PublishSite(t.doc, dir.string())) {
      state.SkipWithError("the site could not be written");
      break;
    }
  }
  std::uintmax_t bytes = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    bytes += entry.file_size();
  state.counters["bytes"] = static_cast<double>(bytes);
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_PublishSite16Disciplines)->Unit(benchmark::kMillisecond);

// One view of a started discipline of 256 singles.
void BM_View256(benchmark::State& state) {
  const auto kind = static_cast<ViewKind>(state.range(0));
  const int system = static_cast<int>(state.range(1));
  const int koMode = static_cast<int>(state.range(2));
  bench::Tournament t(32, system, 256, [](int i) { return i % 32; });
  t.d->koMode = koMode;
  t.d->lastCourt = 999;
  if (system == kRoundRobin) t.d->groupsOrRounds = 64;
  if (system == kSwiss) t.d->groupsOrRounds = 8;
  if (!Start(t, *t.d)) {
    state.SkipWithError("the discipline did not start");
    return;
  }
  GridState gridState;
  ViewTarget target;
  target.discipline = t.d;
  std::unique_ptr<GridView> view = MakeView(t.doc, gridState, kind, target);
  for (auto _ : state) {
    view->FillGrid();
    benchmark::DoNotOptimize(view->sheet().rowCount());
  }
  state.SetLabel(std::string(ViewKindName(kind)));
}

// The ranking of a 256-entry elimination discipline played to its end (every place decided).
void BM_RankingOfFinished256(benchmark::State& state) {
  bench::Tournament t(32, kElimination, 256, [](int i) { return i % 32; });
  t.d->koMode = static_cast<int>(state.range(0));
  t.d->lastCourt = 999;
  if (!Start(t, *t.d)) {
    state.SkipWithError("the discipline did not start");
    return;
  }
  t.PlayToEnd();
  if (t.d->status != kFinished) {
    state.SkipWithError("the discipline did not finish");
    return;
  }
  GridState gridState;
  ViewTarget target;
  target.discipline = t.d;
  std::unique_ptr<GridView> view = MakeView(t.doc, gridState, ViewKind::Ranking, target);
  for (auto _ : state) {
    view->FillGrid();
    benchmark::DoNotOptimize(view->sheet().rowCount());
  }
  state.counters["rows"] = view->sheet().rowCount();
}
BENCHMARK(BM_RankingOfFinished256)
    ->ArgName("koMode")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond);

constexpr int K(ViewKind k) {
  return static_cast<int>(k);
}

BENCHMARK(BM_View256)
    ->ArgNames({"view", "system", "koMode"})
    ->Args({K(ViewKind::Tree), kElimination, 0})
    ->Args({K(ViewKind::Tree), kElimination, 1})
    ->Args({K(ViewKind::Tree), kElimination, 2})
    ->Args({K(ViewKind::Matches), kElimination, 0})
    ->Args({K(ViewKind::Ranking), kElimination, 0})
    ->Args({K(ViewKind::Entries), kElimination, 0})
    ->Args({K(ViewKind::DisciplineSettings), kElimination, 0})
    ->Args({K(ViewKind::Group), kRoundRobin, 0})
    ->Args({K(ViewKind::Ranking), kRoundRobin, 0})
    ->Args({K(ViewKind::Pool), kPoule, 0})
    ->Args({K(ViewKind::Ranking), kPoule, 0})
    ->Args({K(ViewKind::Round), kSwiss, 0})
    ->Args({K(ViewKind::Ranking), kSwiss, 0})
    ->Args({K(ViewKind::Players), kElimination, 0})
    ->Args({K(ViewKind::FeesDisciplines), kElimination, 0})
    ->Args({K(ViewKind::FeesPlayers), kElimination, 0})
    ->Args({K(ViewKind::Courts), kElimination, 0})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zelta
