// What every benchmark needs: a program context that answers every question at once.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/ini_profile.h"
#include "model/document.h"
#include "model/plan.h"
#include "model/records.h"
#include "model/spiel.h"
#include "model/turnier_app.h"

namespace zelta::bench {

// Says Yes, takes the smallest number and the first choice.
class SilentPrompter : public Prompter {
 public:
  void Message(const std::string&) override {}
  Answer Ask(const std::string&, bool) override { return Answer::Yes; }
  std::optional<int> AskNumber(const std::string&, int minimum, int, int) override {
    return minimum;
  }
  std::optional<int> Choose(const std::string&, const std::vector<std::string>&, int) override {
    return 0;
  }
};

class FixedClock : public Clock {
 public:
  std::int64_t Now() const override { return 1765000000; }
};

// A started program with a tournament of one discipline of singles, every match starting as
// soon as its sides are known; the generator is seeded with 42.
struct Tournament {
  MemoryProfile profile;
  SilentPrompter prompter;
  FixedClock clock;
  Random random{42};
  TurnierApp app{profile, prompter, clock, random};
  Document doc{app};
  Diszi* d = nullptr;

  // `clubs` clubs; a discipline of `system` named "Open"; `entries` players, each in one entry,
  // the club of player i being clubOf(i).
  template <class ClubOf>
  Tournament(int clubs, int system, int entries, ClubOf clubOf) {
    app.Start();
    app.SetCourtNumbering(0);
    random.Seed(42);
    for (int c = 0; c < clubs; ++c)
      doc.VereinListe.AddTail(new Verein(kNoNumber, "Club " + std::to_string(c)));
    doc.VereinListe.Renumber();
    d = new Diszi(app.sport(), app.courtCount());
    d->name = "Open";
    d->system = system;
    doc.DisziListe.Add(d);
    for (int i = 0; i < entries; ++i) {
      auto* p = new Spieler(kNoNumber, "Player " + std::to_string(i));
      p->club = doc.VereinListe[static_cast<std::size_t>(clubOf(i))];
      doc.SpielerListe.AddTail(p);
      auto* m = new Meldung(d);
      m->LinkPlayer(p);
      m->EntryName();
      d->entries.AddTail(m);
    }
    d->entries.Renumber();
  }

  // Plays the drawn discipline to its end with random two-set wins of 21:10.
  void PlayToEnd() {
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

}  // namespace zelta::bench
