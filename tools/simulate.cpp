// Plays random tournaments to their end through the operations the desktop program and
// zelta-cli use, and checks the tournament after every step.
//
//   zelta_simulate [--count N] [--seed S] [--first I] [--verbose]
//
// Tournament I of seed S is made from S and I alone, so "--seed S --first I --count 1" plays a
// failing one again. Each has one discipline of a random system (single, double or complete
// elimination, round-robin groups, pools, Swiss ladder, round system) and sport, up to 256
// entries from a few clubs, some seeded; then results are typed (sets, courts), corrected,
// matches taken off their courts, entries added late and withdrawn, and the tournament saved
// and read back, in random order, until every place is decided. After every step:
//   - the file's bytes read back and stored again are the same bytes;
//   - every player is free, or busy on exactly one court;
//   - no pair meets twice where the system forbids it (single elimination, the groups of the
//     round robin, the round system; the Swiss ladder while nobody withdrew);
//   - a finished discipline gives every entry still in it a place, none beyond the number of
//     entries (or the size of the elimination tree); in the Swiss ladder, the round system and a
//     single round-robin group the places of all entries start at 1 and count shared places as such
//     (1, 2, 3, 3, 5, ...).
// The first fault ends the program with exit code 1 and names the seed, the tournament, the
// step and the fault. With ZELTA_SIM_TRACE set in the environment every step is written to
// stderr, and a pair that meets twice with the rounds of the plan.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "app/check.h"
#include "app/ini_profile.h"
#include "app/ports.h"
#include "app/random.h"
#include "file/tournament_file.h"
#include "model/diszi_settings.h"
#include "model/document.h"
#include "model/entry_commands.h"
#include "model/plan.h"
#include "model/record_commands.h"
#include "model/records.h"
#include "model/spiel.h"
#include "model/turnier_app.h"
#include "play/match_list_ops.h"
#include "play/results.h"
#include "sport/sport.h"
#include "systems/discipline_start.h"

namespace zelta::sim {
namespace {

std::size_t At(int i) {
  return static_cast<std::size_t>(i);
}

class Dice {
 public:
  explicit Dice(std::uint64_t seed) : rng_(seed) {}
  int Below(int n) { return n <= 1 ? 0 : static_cast<int>(rng_() % static_cast<std::uint64_t>(n)); }
  bool Percent(int p) { return Below(100) < p; }
  template <class T>
  T& Pick(std::vector<T>& v) {
    return v[At(Below(static_cast<int>(v.size())))];
  }

 private:
  std::mt19937_64 rng_;
};

// Answers as a hurried tournament leader might: mostly Yes, any number, any choice.
class RandomPrompter : public Prompter {
 public:
  explicit RandomPrompter(Dice& dice) : dice_(dice) {}
  void Message(const std::string&) override {}
  Answer Ask(const std::string&, bool withCancel) override {
    const int r = dice_.Below(100);
    if (r < 75) return Answer::Yes;
    if (r < 97 || !withCancel) return Answer::No;
    return Answer::Cancel;
  }
  std::optional<int> AskNumber(const std::string&, int minimum, int maximum, int) override {
    if (dice_.Percent(3)) return std::nullopt;
    return minimum + dice_.Below(maximum - minimum + 1);
  }
  std::optional<int> Choose(const std::string&, const std::vector<std::string>& items,
                            int) override {
    if (items.empty() || dice_.Percent(3)) return std::nullopt;
    return dice_.Below(static_cast<int>(items.size()));
  }

 private:
  Dice& dice_;
};

class SteppingClock : public Clock {
 public:
  std::int64_t Now() const override { return now; }
  std::int64_t now = 1765000000;
};

struct Fault {
  std::string what;
};

class Simulation {
 public:
  Simulation(std::uint64_t seed, long long index)
      : dice_(seed * 0x9E3779B97F4A7C15ull + static_cast<std::uint64_t>(index)),
        prompter_(dice_),
        random_(static_cast<std::uint32_t>(seed * 31 + static_cast<std::uint64_t>(index))) {
    sport_ = dice_.Below(8);
    profile_.values["PARAMETER/ZELTA"] = SportName(sport_);
    profile_.values["PARAMETER/LANGUAGE"] = dice_.Percent(50) ? "English" : "Deutsch";
    profile_.values["PARAMETER/FIELDS"] = std::to_string(1 + dice_.Below(16));
    app_ = std::make_unique<TurnierApp>(profile_, prompter_, clock_, random_);
    app_->Start();
    doc_ = std::make_unique<Document>(*app_);
  }

  // Plays the tournament; throws Fault at the first broken rule.
  bool trace = false;
  void Run() {
    Build();
    step_ = "start";
    DisziInfo info;
    if (PrepareStart(*doc_, *d_, &info) || StartDraw(*doc_, *d_) || d_->status == kBoarding) {
      started_ = false;
      Check();
      return;
    }
    Check();
    const int most = 20000;
    for (steps_ = 0; d_->status != kFinished; ++steps_) {
      if (steps_ >= most)
        throw Fault{"the discipline did not end within " + std::to_string(most) + " steps"};
      clock_.now += 30 + dice_.Below(600);
      Step();
      if (trace)
        std::fprintf(stderr, "step %d: %s, round %d\n", steps_, step_.c_str(),
                     d_->plan ? d_->plan->RoundCount() : 0);
      Check();
    }
  }

  int steps() const { return steps_; }
  bool started() const { return started_; }
  const std::string& step() const { return step_; }
  std::string Describe() const {
    return SportName(sport_) + ", system " + std::to_string(system_) + ", koMode " +
           std::to_string(d_ ? d_->koMode : -1) + ", " + std::to_string(entries_) + " entries";
  }

 private:
  // ---- The tournament ----

  void Build() {
    step_ = "build";
    const int clubs = 1 + dice_.Below(8);
    for (int c = 0; c < clubs; ++c) {
      ClubValues v = NewClubProposal(*doc_);
      v.name = "Club " + std::to_string(c);
      NewClub(*doc_, v);
    }
    d_ = NewDiscipline(*doc_);
    system_ = std::vector<int>{kRoundRobin, kElimination, kSwiss, kPoule,
                               kRoundSystem}[At(dice_.Below(5))];
    Set(DisziField::SexRule, std::to_string(kAnySex));
    Set(DisziField::System, std::to_string(system_));
    const int maxPlayers = std::min(2, app_->sport().maxPlayersPerEntry());
    Set(DisziField::PlayersPerEntry, std::to_string(1 + dice_.Below(std::max(1, maxPlayers))));
    Set(DisziField::SetsToWin, std::to_string(1 + dice_.Below(app_->sport().maxSetsToWin())));
    if (system_ == kElimination) Set(DisziField::KoMode, std::to_string(dice_.Below(3)));
    if (system_ == kRoundRobin) Set(DisziField::TwoRounds, std::to_string(dice_.Below(2)));
    Set(DisziField::LastCourt, std::to_string(dice_.Below(app_->courtCount() + 1)));

    // Sizes: mostly small fields, now and then a large one; the round robin and the round
    // system play every pair, so their groups stay smaller.
    int entries = dice_.Percent(75) ? 2 + dice_.Below(31) : 2 + dice_.Below(255);
    if (system_ == kRoundSystem) entries = std::min(entries, 2 + dice_.Below(30));
    if (system_ == kRoundRobin) {
      const int groups = std::max(1, entries / (3 + dice_.Below(6)));
      Set(DisziField::GroupsOrRounds, std::to_string(groups));
    }
    if (system_ == kSwiss) Set(DisziField::GroupsOrRounds, std::to_string(1 + dice_.Below(12)));
    for (int e = 0; e < entries; ++e)
      AddEntry();
    entries_ = d_->entries.count();
    for (int s = 0; s < entries_ / 4 && dice_.Percent(70); ++s)
      StoreSeed(*doc_, *d_->entries[At(dice_.Below(entries_))], std::to_string(1 + dice_.Below(8)));
  }

  void Set(DisziField f, const std::string& value) { StoreDisziField(*doc_, *d_, f, value); }

  // A new player of a random club, or an existing one free for the discipline.
  Spieler* PlayerFor(EntryEdit& edit, int slot) {
    std::vector<Spieler*> choices = edit.PlayerChoices(slot);
    if (!choices.empty() && dice_.Percent(30)) return dice_.Pick(choices);
    PlayerValues v = NewPlayerProposal(
        *doc_, doc_->VereinListe[At(dice_.Below(doc_->VereinListe.count()))], dice_.Below(2));
    v.name = "Player " + std::to_string(++players_);
    Spieler* p = nullptr;
    if (NewPlayer(*doc_, v, &p)) return nullptr;
    return p;
  }

  void AddEntry() {
    if (CanAddEntry(*d_)) return;
    std::unique_ptr<Meldung> entry = MakeNewEntry(*doc_, *d_);
    {
      EntryEdit edit(*doc_, *entry, true);
      for (std::size_t i = 0; i < edit.slots.size(); ++i) {
        Spieler* p = PlayerFor(edit, static_cast<int>(i));
        if (!p) {
          edit.Cancel();
          return;
        }
        edit.slots[i].player = p;
        edit.slots[i].club = p->club;
        edit.slots[i].sex = p->sex;
      }
      if (edit.Ok()) {
        edit.Cancel();
        return;
      }
    }
    AddNewEntry(*doc_, std::move(entry));
  }

  // ---- One step ----

  std::vector<Spiel*> AllMatches() const {
    std::vector<Spiel*> all;
    if (!d_->plan) return all;
    for (int r = 0; r < d_->plan->RoundCount(); ++r)
      for (const auto& m : d_->plan->round(At(r))->matches)
        all.push_back(m.get());
    return all;
  }

  void Step() {
    MatchLists lists;
    d_->plan->CollectMatches(true, lists);
    const int r = dice_.Below(100);
    if (r < 3) {
      step_ = "late entry";
      AddEntry();
    } else if (r < 6) {
      step_ = "withdrawal";
      if (CanDeleteEntry(*d_) || d_->entries.empty()) return;
      Meldung* e = d_->entries[At(dice_.Below(d_->entries.count()))];
      if (!DeleteEntry(*doc_, *e, true)) withdrawals_ = true;
    } else if (r < 12) {
      step_ = "correction";
      std::vector<Spiel*> finished;
      for (Spiel* m : AllMatches())
        if (m->state == kMatchFinished && m->HasBothSides()) finished.push_back(m);
      if (finished.empty()) return;
      Spiel* m = dice_.Pick(finished);
      const bool roundView = system_ == kSwiss || system_ == kRoundSystem;
      if (roundView && SetCount() == 1) {
        int values[5][2] = {};
        RandomResult(values);
        EnterSet(*doc_, *m, 0, std::to_string(values[0][0]) + ":" + std::to_string(values[0][1]));
      } else {
        int values[5][2] = {};
        RandomResult(values);
        CorrectResult(*doc_, *m, values);
      }
    } else if (r < 15) {
      step_ = "takeoff";
      if (lists.BelegtListe.empty()) return;
      TakeOffCourt(*doc_, *dice_.Pick(lists.BelegtListe));
    } else if (r < 19) {
      step_ = "save and read";
      Reload();
    } else if (!lists.BereitListe.empty() && (lists.BelegtListe.empty() || dice_.Percent(40))) {
      step_ = "court";
      Spiel* m = dice_.Pick(lists.BereitListe);
      const int court = d_->lastCourt > 0
                            ? d_->firstCourt + dice_.Below(d_->lastCourt - d_->firstCourt + 1)
                            : dice_.Below(3);
      TypeCourt(*doc_, *m, dice_.Percent(10) ? std::string() : std::to_string(court));
    } else if (!lists.BelegtListe.empty()) {
      step_ = "result";
      Spiel* m = dice_.Pick(lists.BelegtListe);
      int values[5][2] = {};
      RandomResult(values);
      for (int s = 0; s < SetCount() && m->state == kMatchRunning; ++s) {
        if (values[s][0] == 0 && values[s][1] == 0) break;
        EnterSet(*doc_, *m, s, std::to_string(values[s][0]) + ":" + std::to_string(values[s][1]));
      }
    } else {
      step_ = "idle";
      // Nothing runs and nothing is ready: a round that waits for its last result elsewhere.
      if (++idle_ > 50) throw Fault{"no match can be started or played, yet the discipline runs"};
      return;
    }
    idle_ = 0;
  }

  int SetCount() const { return std::clamp(2 * d_->setsToWin - 1, 1, 5); }

  // A finished result the discipline takes: the winner's sets and fewer of the loser's, the
  // winner's last; a level set now and then where the sport has draws and a match one set.
  void RandomResult(int values[5][2]) {
    const bool drawn = app_->sport().drawsAllowed() && d_->setsToWin == 1 && dice_.Percent(20) &&
                       (system_ == kRoundRobin || system_ == kSwiss || system_ == kRoundSystem);
    if (drawn) {
      const auto [a, b] = SetScore(true, true);
      values[0][0] = a;
      values[0][1] = b;
      if (JudgeResult(*d_, values).state == ResultState::Finished) return;
      values[0][0] = values[0][1] = 0;
    }
    const bool homeWins = dice_.Percent(50);
    const int lost = dice_.Below(d_->setsToWin);
    std::vector<char> winnerSets(At(d_->setsToWin - 1), 1);
    winnerSets.insert(winnerSets.end(), At(lost), 0);
    for (std::size_t i = winnerSets.size(); i > 1; --i)
      std::swap(winnerSets[i - 1], winnerSets[At(dice_.Below(static_cast<int>(i)))]);
    winnerSets.push_back(1);
    for (std::size_t s = 0; s < winnerSets.size(); ++s) {
      const auto [a, b] = SetScore((winnerSets[s] != 0) == homeWins, false);
      values[s][0] = a;
      values[s][1] = b;
    }
  }

  // A set score the discipline accepts: won by the home side or the guest side, or level.
  std::pair<int, int> SetScore(bool homeWins, bool level) {
    std::vector<std::pair<int, int>>& scores = level ? levelScores_ : winScores_;
    if (scores.empty()) {
      for (int a = 0; a < 100; ++a)
        for (int b = 0; b < 100; ++b)
          if ((level ? a == b && a > 0 : a > b) && ValidateSet(*d_, a, b) == 0)
            scores.emplace_back(a, b);
      if (scores.empty()) scores.emplace_back(1, level ? 1 : 0);
    }
    const auto [a, b] = dice_.Pick(scores);
    return homeWins ? std::pair{a, b} : std::pair{b, a};
  }

  // Saves the tournament and carries on with what was read back.
  void Reload() {
    std::string bytes;
    if (FileError e = StoreTournament(*doc_, bytes)) throw Fault{"the tournament cannot be stored"};
    auto back = std::make_unique<Document>(*app_);
    if (FileError e = ReadTournament(*back, bytes, "simulated.zlt"))
      throw Fault{"the stored tournament cannot be read back"};
    const std::string name = d_->name;
    d_ = back->DisziListe.FindByName(name);
    if (!d_) throw Fault{"the discipline " + name + " is gone after reading"};
    doc_ = std::move(back);
  }

  // ---- The checks ----

  void Check() {
    CheckRoundTrip();
    CheckPlayers();
    CheckPairs();
    CheckPlaces();
  }

  void CheckRoundTrip() {
    std::string bytes;
    if (StoreTournament(*doc_, bytes)) throw Fault{"the tournament cannot be stored"};
    Document back(*app_);
    if (FileError e = ReadTournament(back, bytes, "simulated.zlt"))
      throw Fault{"the stored tournament cannot be read back"};
    std::string again;
    if (StoreTournament(back, again)) throw Fault{"the tournament read back cannot be stored"};
    if (again != bytes) {
      std::size_t at = 0;
      while (at < bytes.size() && at < again.size() && bytes[at] == again[at])
        ++at;
      throw Fault{"the file read back is stored differently (" + std::to_string(bytes.size()) +
                  " and " + std::to_string(again.size()) + " bytes, first difference at byte " +
                  std::to_string(at) + ")"};
    }
  }

  void CheckPlayers() {
    std::map<const Spieler*, int> courts;
    std::map<const Spieler*, const Spiel*> where;
    for (const Diszi* d : doc_->DisziListe) {
      if (!d->plan) continue;
      for (int r = 0; r < d->plan->RoundCount(); ++r)
        for (const auto& m : d->plan->round(At(r))->matches) {
          if (m->state != kMatchRunning || m->court <= 0) continue;
          for (const Meldung* side : {m->home, m->guest})
            if (side && d->entries.Contains(side))
              for (const Spieler* p : side->players()) {
                ++courts[p];
                where[p] = m.get();
              }
        }
    }
    for (const Spieler* p : doc_->SpielerListe) {
      const int n = courts.count(p) ? courts[p] : 0;
      if (n > 1) throw Fault{p->name + " plays on " + std::to_string(n) + " courts at once"};
      if (n == 1 && p->free) {
        const Spiel* m = where[p];
        throw Fault{p->name + " plays on court " + std::to_string(m->court) + " (" + m->home->name +
                    " against " + m->guest->name + ", sets " + std::to_string(m->sets[0][0]) + ":" +
                    std::to_string(m->sets[0][1]) +
                    (m->home->withdrawn || m->guest->withdrawn ? ", a side withdrawn" : "") +
                    ") but is marked free"};
      }
      if (n == 0 && !p->free) throw Fault{p->name + " is marked busy but plays on no court"};
    }
  }

  void CheckPairs() {
    if (!d_->plan) return;
    int allowed = 0;
    if (system_ == kElimination && d_->koMode == 0) allowed = 1;
    if (system_ == kRoundRobin) allowed = d_->twoRounds ? 2 : 1;
    if (system_ == kRoundSystem) allowed = 1;
    // The Swiss ladder pairs its leaders (score at least the rounds played) fold-wise without
    // looking at earlier meetings: sound only where a win scores one point and nothing else
    // does, as then the leaders are the unbeaten. A withdrawal may let a waiting entry take
    // over a match against an old opponent.
    if (system_ == kSwiss && !withdrawals_ && d_->PointsPerWinOf() == 1 &&
        !app_->sport().drawsAllowed())
      allowed = 1;
    if (allowed == 0) return;
    std::map<std::pair<const Meldung*, const Meldung*>, std::vector<int>> met;
    for (int r = 0; r < d_->plan->RoundCount(); ++r)
      for (const auto& m : d_->plan->round(At(r))->matches) {
        if (!m->HasBothSides() || !d_->entries.Contains(m->home) || !d_->entries.Contains(m->guest))
          continue;
        const auto pair = std::minmax<const Meldung*>(m->home, m->guest);
        std::vector<int>& rounds = met[pair];
        rounds.push_back(r + 1);
        if (static_cast<int>(rounds.size()) > allowed) {
          std::string in;
          for (int x : rounds)
            in += " " + std::to_string(x);
          if (std::getenv("ZELTA_SIM_TRACE"))
            for (int q = 0; q < d_->plan->RoundCount(); ++q) {
              std::fprintf(stderr, "round %d:", q + 1);
              for (const auto& x : d_->plan->round(At(q))->matches)
                std::fprintf(stderr, " [%s-%s %d:%d s%d]", x->home ? x->home->name.c_str() : "-",
                             x->guest ? x->guest->name.c_str() : "-", x->sets[0][0], x->sets[0][1],
                             x->state);
              std::fprintf(stderr, "\n");
            }
          throw Fault{pair.first->name + " and " + pair.second->name + " meet " +
                      std::to_string(rounds.size()) + " times, in rounds" + in};
        }
      }
  }

  void CheckPlaces() {
    if (d_->status != kFinished) return;
    std::map<int, int> holders;
    int entries = 0;
    for (const Meldung* e : d_->entries) {
      // A withdrawn entry may keep the place it had, or have none.
      const bool withdrawn = e->withdrawn || e->withdrawalRound != kNoNumber;
      if (e->place < 1 && !withdrawn)
        throw Fault{e->name + " has no place in the finished discipline"};
      if (e->place >= 1) {
        ++entries;
        ++holders[e->place];
      }
    }
    // Groups and pools place within each of them; elimination gives shared places by the round
    // an entry left in, with withdrawn entries keeping theirs.
    const bool inGroups = system_ == kPoule || (system_ == kRoundRobin && d_->groupsOrRounds > 1);
    if (inGroups || system_ == kElimination) {
      const int most = std::max(d_->entries.count(), d_->plan->TreeSize());
      if (!holders.empty() && holders.rbegin()->first > most)
        throw Fault{"place " + std::to_string(holders.rbegin()->first) + " of " +
                    std::to_string(d_->entries.count()) + " entries"};
      return;
    }
    int expected = 1;
    for (const auto& [place, count] : holders) {
      if (place < expected) {
        std::string all;
        for (const Meldung* e : d_->entries)
          all += " " + e->name + "=" + std::to_string(e->place) + (e->withdrawn ? "w" : "") +
                 (e->withdrawalRound != kNoNumber ? "W" : "");
        throw Fault{"place " + std::to_string(place) +
                    " follows a place shared by too many:" + all};
      }
      if (place > expected) {
        std::string all;
        for (const Meldung* e : d_->entries)
          all += " " + e->name + "=" + std::to_string(e->place) + (e->withdrawn ? "w" : "") +
                 (e->withdrawalRound != kNoNumber ? "W" : "");
        throw Fault{"place " + std::to_string(expected) + " is missing:" + all};
      }
      expected = place + count;
    }
    (void)entries;
  }

  Dice dice_;
  RandomPrompter prompter_;
  SteppingClock clock_;
  Random random_;
  MemoryProfile profile_;
  std::unique_ptr<TurnierApp> app_;
  std::unique_ptr<Document> doc_;
  Diszi* d_ = nullptr;
  int sport_ = 0;
  int system_ = 0;
  int entries_ = 0;
  int players_ = 0;
  int steps_ = 0;
  int idle_ = 0;
  bool started_ = true;
  bool withdrawals_ = false;
  std::string step_;
  std::vector<std::pair<int, int>> winScores_, levelScores_;
};

}  // namespace
}  // namespace zelta::sim

int main(int argc, char** argv) {
  long long count = 100, first = 0;
  std::uint64_t seed = 1;
  bool verbose = false;
  for (int i = 1; i < argc; ++i) {
    const std::string key = argv[i];
    const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
    if (key == "--verbose") {
      verbose = true;
    } else if (key == "--count" && value) {
      count = std::atoll(value);
      ++i;
    } else if (key == "--seed" && value) {
      seed = std::strtoull(value, nullptr, 10);
      ++i;
    } else if (key == "--first" && value) {
      first = std::atoll(value);
      ++i;
    } else {
      std::fprintf(stderr,
                   "usage: zelta_simulate [--count N] [--seed S] [--first I] [--verbose]\n");
      return 2;
    }
  }
  const auto start = std::chrono::steady_clock::now();
  long long steps = 0, finished = 0, notStarted = 0;
  for (long long i = first; i < first + count; ++i) {
    zelta::sim::Simulation sim(seed, i);
    sim.trace = std::getenv("ZELTA_SIM_TRACE") != nullptr;
    try {
      sim.Run();
    } catch (const zelta::sim::Fault& f) {
      std::fprintf(stderr,
                   "zelta_simulate: seed %llu, tournament %lld (%s), step %d (%s): %s\n"
                   "again: zelta_simulate --seed %llu --first %lld --count 1\n",
                   static_cast<unsigned long long>(seed), i, sim.Describe().c_str(), sim.steps(),
                   sim.step().c_str(), f.what.c_str(), static_cast<unsigned long long>(seed), i);
      return 1;
    }
    steps += sim.steps();
    (sim.started() ? finished : notStarted)++;
    if (verbose)
      std::printf("tournament %lld: %s, %d steps%s\n", i, sim.Describe().c_str(), sim.steps(),
                  sim.started() ? "" : " (not started)");
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("%lld tournaments played to their end (%lld could not start), %lld steps, %.1f s\n",
              finished, notStarted, steps, seconds);
  return 0;
}
