// Speed of writing and reading a large tournament file.
#include <benchmark/benchmark.h>

#include <string>

#include "app/ini_profile.h"
#include "bench_support.h"
#include "file/tournament_file.h"
#include "model/document.h"
#include "model/turnier_app.h"

namespace zelta {
namespace {

using bench::SilentPrompter;

struct Fixture {
  MemoryProfile profile;
  SilentPrompter prompter;
  SystemClock clock;
  Random random;
  TurnierApp app{profile, prompter, clock, random};
  Document doc{app};

  // `clubs` clubs of 20 players each; 20 disciplines of singles with every player entered
  // in one of them.
  explicit Fixture(int clubs) {
    app.Start();
    doc.name = "Benchmark Open";
    for (int c = 0; c < clubs; ++c) {
      auto* v = new Verein(kNoNumber, "Club " + std::to_string(c));
      v->city = "12345 Köln";
      doc.VereinListe.Add(v);
      for (int p = 0; p < 20; ++p) {
        auto* s = new Spieler(kNoNumber, "Player " + std::to_string(c) + "-" + std::to_string(p));
        s->club = v;
        doc.SpielerListe.AddTail(s);
      }
    }
    for (int d = 0; d < 20; ++d) {
      auto* disc = new Diszi(app.sport(), app.courtCount());
      disc->name = "Discipline " + std::to_string(d);
      doc.DisziListe.AddTail(disc);
    }
    int i = 0;
    for (Spieler* s : doc.SpielerListe) {
      Diszi* disc = doc.DisziListe[i++ % doc.DisziListe.size()];
      auto* m = new Meldung(disc);
      m->LinkPlayer(s);
      m->EntryName();
      disc->entries.AddTail(m);
    }
  }
};

void BM_StoreTournament(benchmark::State& state) {
  Fixture f(static_cast<int>(state.range(0)));
  std::string bytes;
  for (auto _ : state) {
    StoreTournament(f.doc, bytes);
    benchmark::DoNotOptimize(bytes.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_StoreTournament)->Arg(10)->Arg(100);

void BM_ReadTournament(benchmark::State& state) {
  Fixture f(static_cast<int>(state.range(0)));
  std::string bytes;
  StoreTournament(f.doc, bytes);
  Fixture target(0);
  for (auto _ : state) {
    ReadTournament(target.doc, bytes, "bench.zlt");
    benchmark::DoNotOptimize(target.doc.SpielerListe.size());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_ReadTournament)->Arg(10)->Arg(100);

}  // namespace
}  // namespace zelta
