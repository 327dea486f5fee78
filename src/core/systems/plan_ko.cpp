/*
 * Draws the first round of an elimination tree and gives the subclasses the steps that move
 * entries through the later ones. Draw needs rounds built beforehand; it places byes, then seeds,
 * then the rest, and only then updates the matches. When a match ends, a subclass asks Decide for
 * the result and PlaceSide puts an entry into its next match, while ClearSide undoes such a move.
 * The position arithmetic relies on treeSize being twice the number of first-round matches.
 */
#include "systems/plan_ko.h"

#include <algorithm>

#include "app/text_ids.h"
#include "io/archive.h"
#include "model/records.h"
#include "model/turnier_app.h"
#include "sport/sport.h"

namespace zelta {

SetzFreilosTabelle::SetzFreilosTabelle(const Sportart& sport, int n)
    : size(n), seedAt(static_cast<std::size_t>(n), 0), byeAt(static_cast<std::size_t>(n), 0) {
  // Inverts SeedPosition, which counts positions from 1. Every position gets a seed only if it
  // maps 1..n one to one onto 1..n.
  for (int i = 1; i <= n; ++i)
    seedAt[static_cast<std::size_t>(sport.SeedPosition(i, n) - 1)] = i;
  for (int p = 0; p < n; ++p) {
    const int partner = p % 2 == 0 ? p + 1 : p - 1;  // positions 1, 2 pair up (from 1)
    const int a = seedAt[static_cast<std::size_t>(partner)];
    // Bye k sits opposite seed k. A tree above 2 places sized by KoTreeSize is more than half
    // full, so n / 2 - 1 byes are enough: 5 entries in 8 places use byes 1 to 3, opposite seeds 1
    // to 3.
    if (a >= 1 && a <= n / 2 - 1) byeAt[static_cast<std::size_t>(p)] = a;
  }
}

Check CheckSeedTable(int n, const std::vector<int>& seeds, const std::vector<int>& byes) {
  const std::size_t rows = std::min(seeds.size(), byes.size());
  for (std::size_t r = 0; r < rows; ++r) {
    if (seeds[r] < 0 || seeds[r] > n) return Refuse(kMsgIllegalSeed, {std::to_string(r + 1)});
    if (byes[r] < 0 || byes[r] > n) return Refuse(kMsgIllegalBye, {std::to_string(r + 1)});
  }
  // Zero stands for no bye and may repeat: byes 0, 2, 0, 2 refuse row 2.
  for (std::size_t r = 0; r < rows; ++r)
    if (byes[r] > 0 &&
        std::find(byes.begin() + static_cast<long>(r) + 1, byes.begin() + static_cast<long>(rows),
                  byes[r]) != byes.begin() + static_cast<long>(rows))
      return Refuse(kMsgIllegalBye, {std::to_string(r + 1)});
  return std::nullopt;
}

int KoTreeSize(int entries) {
  int n = 2;
  while (n < entries)
    n *= 2;
  return n;
}

PlanKo::PlanKo(Diszi& discipline, TurnierApp& app)
    : Plan(discipline, app), treeSize(KoTreeSize(discipline.entries.count())) {}

void PlanKo::Store(ArchiveWriter& ar) const {
  Plan::Store(ar);
  ar.Word(static_cast<std::uint16_t>(treeSize));
  ar.Reserved(8);
}

void PlanKo::Load(ArchiveReader& ar) {
  Plan::Load(ar);
  // Replaces the size the constructor derived from the entry count. After a removal a tree of 16
  // may hold only 8 entries, for which KoTreeSize would give 8.
  treeSize = ar.Word();
  ar.Reserved(8);
}

Check PlanKo::ValidatePlan() const {
  // The tree must fit its rounds: the first round holds half of its places.
  if (treeSize < 2 || (treeSize & (treeSize - 1)) != 0 || rounds.empty() ||
      rounds[0]->size() * 2 != static_cast<std::size_t>(treeSize))
    return Refuse(kMsgBadValue, {std::to_string(treeSize), "treeSize", discipline.name});
  return std::nullopt;
}

// Returns the side itself, so an assignment writes straight into the match without SetSide; Draw
// updates the matches afterwards. Position 5 is the guest of match 2.
Meldung*& PlanKo::Position(int p) {
  Spiel* m = rounds[0]->match(static_cast<std::size_t>(p / 2));
  return p % 2 == 0 ? m->home : m->guest;
}

void PlanKo::DrawTree() {
  const int n = treeSize;
  const int entries = discipline.entries.count();
  const SetzFreilosTabelle table(discipline.sport(), n);

  for (int k = 1; k <= n - entries; ++k)
    for (int p = 0; p < n; ++p)
      if (table.byeAt[static_cast<std::size_t>(p)] == k) Position(p) = Bye();

  // Seeded entries in seed order; equal seeds share consecutive positions in random order,
  // and a position already taken passes the entry on to the next seed position.
  int s = 0;
  // The counter s carries over between seed levels: with seeds 1 and 2 placed, two entries of seed
  // 3 try the positions of seeds 3 and 4.
  for (int j = 1; j <= entries; ++j) {
    std::vector<Meldung*> list;
    for (Meldung* e : discipline.entries)
      if (e->seed == j) list.push_back(e);
    ShuffleList(app.random, list);
    std::size_t next = 0;
    while (next < list.size() && s < n) {
      ++s;
      const auto p = std::find(table.seedAt.begin(), table.seedAt.end(), s) - table.seedAt.begin();
      Meldung*& side = Position(static_cast<int>(p));
      if (side) continue;  // the same entry tries the next seed position
      side = list[next++];
    }
  }

  // Found by their absence from the first round, so this also catches entries whose seed is above
  // the entry count or that ran out of seed positions.
  std::vector<Meldung*> unseeded;
  Runde* first = rounds[0].get();
  for (Meldung* e : discipline.entries) {
    bool placed = false;
    for (const auto& m : first->matches)
      placed = placed || m->Involves(e);
    if (!placed) unseeded.push_back(e);
  }
  ShuffleList(app.random, unseeded);

  for (const auto& m : first->matches) {
    if (!m->home && !unseeded.empty()) {
      m->home = unseeded.front();
      unseeded.erase(unseeded.begin());
    }
    if (!m->guest && !unseeded.empty()) {
      std::size_t best = 0;
      int bestClash = ClubClash(m->home, unseeded[0]);
      // The search stops at the first guest without a clash. The strict comparison below keeps the
      // earlier entry on a tie: clashes 2, 1, 1 choose index 1.
      for (std::size_t i = 1; i < unseeded.size() && bestClash > 0; ++i) {
        const int clash = ClubClash(m->home, unseeded[i]);
        if (clash < bestClash) {
          best = i;
          bestClash = clash;
        }
      }
      m->guest = unseeded[best];
      unseeded.erase(unseeded.begin() + static_cast<long>(best));
    }
  }
}

int PlanKo::Draw() {
  DrawTree();
  Runde* first = rounds[0].get();
  for (const auto& m : first->matches)
    UpdateMatch(m.get());
  AssignCourts(first);
  PrintFormsOfDraw(0, 1);  // only the first round has its sides yet
  StampPlayers();
  return 1;
}

void PlanKo::CollectMatches(bool all, MatchLists& lists) {
  for (const auto& r : rounds)
    for (const auto& m : r->matches)
      if (m->HasBothSides() && m->state == kMatchRunning) lists.BelegtListe.push_back(m.get());
  for (const auto& r : rounds) {
    bool appended = false;
    for (const auto& m : r->matches) {
      if (!m->HasBothSides() || m->state == kMatchRunning) continue;
      if (m->IsReady()) {
        lists.BereitListe.push_back(m.get());
        appended = true;
      } else if (m->state == kWaiting) {
        lists.BlockiertListe.push_back(m.get());
        appended = true;
      }
    }
    if (!all && appended) break;
  }
}

int PlanKo::AddEntry(Meldung* entry) {
  std::vector<int> byes;
  for (int p = 0; p < treeSize; ++p)
    if (Position(p) && Position(p)->isBye) byes.push_back(p);
  if (byes.empty()) return 0;
  int p = byes.front();
  if (byes.size() > 1) {
    for (;;) {
      const std::optional<int> chosen =
          app.prompter.AskNumber(app.Text(kTextEnterPosition), 1, treeSize, 1);
      if (!chosen) return 0;
      if (std::find(byes.begin(), byes.end(), *chosen - 1) != byes.end()) {
        p = *chosen - 1;
        break;
      }
    }
  }
  Spiel* match = rounds[0]->match(static_cast<std::size_t>(p / 2));
  ResetMatch(match);  // takes back the win against the bye and what it decided later
  SetSide(match, p % 2 == 0, entry);
  // Without court numbers the new match starts at once like every match whose sides are known.
  UpdateMatch(match);
  return 1;
}

void PlanKo::RemoveEntry(Meldung* entry) {
  // A win against the bye does not count as played, so such an entry can still be replaced and
  // deleted.
  bool played = false;
  for (const auto& r : rounds)
    for (const auto& m : r->matches)
      if (m->state == kMatchFinished && m->Involves(entry)) {
        Meldung* other = m->Other(entry);
        if (other && !other->isBye) played = true;
      }

  if (!played) {
    for (const auto& r : rounds)
      for (const auto& m : r->matches) {
        if (!m->Involves(entry)) continue;
        SetSide(m.get(), m->home == entry, Bye());
        UpdateMatch(m.get());
      }
    // Deleted only after the bye has taken its sides in all rounds, since a win against the bye
    // may have carried it beyond the first.
    discipline.entries.Delete(entry);
    return;
  }

  entry->withdrawn = 1;
  // The scan runs in round order, so these end on the latest open match it meets, which decides
  // the place.
  int lastRound = -1, lastMatch = -1;
  for (std::size_t r = 0; r < rounds.size(); ++r)
    for (std::size_t i = 0; i < rounds[r]->size(); ++i) {
      Spiel* m = rounds[r]->match(i);
      if (m->state == kMatchFinished || !m->Involves(entry)) continue;
      lastRound = static_cast<int>(r);
      lastMatch = static_cast<int>(i);
      UpdateMatch(m);
    }
  // An entry without an open match keeps the place its last loss gave it.
  if (lastRound >= 0) SetWithdrawalPlace(entry, lastRound, lastMatch);
}

std::optional<PlanKo::Decision> PlanKo::Decide(Spiel* match) {
  if (!match->HasBothSides()) return std::nullopt;
  // The qualified call matters: a virtual one would enter the subclass's MatchFinished, which can
  // call Decide again without end.
  Plan::MatchFinished(match);
  int r = -1, m = -1;
  if (!FindRound(match, &r, &m)) return std::nullopt;
  Meldung* winner = match->Winner(discipline.sport());
  if (!winner) return std::nullopt;
  return Decision{r, m, winner, match->Other(winner)};
}

void PlanKo::SetPlace(Meldung* entry, int place) {
  if (entry && !entry->isBye) entry->place = place;
}

void PlanKo::PlaceSide(Meldung* entry, int r, int m, bool home) {
  Spiel* match = rounds[static_cast<std::size_t>(r)]->match(static_cast<std::size_t>(m));
  SetSide(match, home, entry);
  UpdateMatch(match);
}

// The reset is virtual and comes before the side is emptied, so a subclass can first take back
// what this match passed on. The opposite side stays.
void PlanKo::ClearSide(int r, int m, bool home) {
  Spiel* match = rounds[static_cast<std::size_t>(r)]->match(static_cast<std::size_t>(m));
  ResetMatch(match);
  SetSide(match, home, nullptr);
  UpdateMatch(match);
}

}  // namespace zelta
