// Speed of drawing and playing elimination disciplines to their end.
#include <benchmark/benchmark.h>

#include <string>

#include "app.h"
#include "bench_support.h"
#include "document.h"
#include "ini_profile.h"
#include "plan.h"
#include "records.h"

namespace zelta {
namespace {

using bench::FixedClock;
using bench::SilentPrompter;

// A tournament of `entries` singles players from 64 clubs in one elimination discipline.
struct Field {
  MemoryProfile profile;
  SilentPrompter prompter;
  FixedClock clock;
  Random random{42};
  TurnierApp app{profile, prompter, clock, random};
  Document doc{app};
  Diszi* d = nullptr;

  Field(int entries, int koMode) {
    app.Start();
    app.SetCourtNumbering(0);  // every match starts as soon as its sides are known
    random.Seed(42);
    for (int c = 0; c < 64; ++c)
      doc.VereinListe.AddTail(new Verein(kNoNumber, "Club " + std::to_string(c)));
    doc.VereinListe.Renumber();
    d = new Diszi(app.sport(), app.courtCount());
    d->name = "Open";
    d->system = kElimination;
    d->koMode = koMode;
    doc.DisziListe.Add(d);
    for (int i = 0; i < entries; ++i) {
      auto* p = new Spieler(kNoNumber, "Player " + std::to_string(i));
      p->club = doc.VereinListe[static_cast<std::size_t>(i % 64)];
      doc.SpielerListe.AddTail(p);
      auto* m = new Meldung(d);
      m->LinkPlayer(p);
      m->seed = i < 16 ? i + 1 : 0;
      m->EntryName();
      d->entries.AddTail(m);
    }
    d->entries.Renumber();
  }

  // Draws the discipline and plays it to its end with random two-set wins.
  void Play() {
    d->plan = MakePlan(*d, app);
    d->plan->Draw();
    d->status = kRunning;
    MatchLists lists;
    while (d->status == kRunning) {
      lists.Clear();
      d->plan->CollectMatches(true, lists);
      if (lists.BelegtListe.empty()) break;
      for (Spiel* m : lists.BelegtListe) {
        const bool homeWins = random.NextRandom() % 2 == 0;
        m->sets[0][0] = m->sets[1][0] = homeWins ? 21 : 10;
        m->sets[0][1] = m->sets[1][1] = homeWins ? 10 : 21;
        d->plan->MatchFinished(m);
      }
    }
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
