#include "systems/plan_mit_gruppen.h"

#include <algorithm>
#include <set>

#include "app/random.h"
#include "app/text_ids.h"
#include "io/archive.h"
#include "model/records.h"
#include "model/turnier_app.h"

namespace zelta {

namespace {

bool Startable(const Spiel& m) {
  return m.state == kWaiting && m.HasBothSides();
}

}  // namespace

void RundeMitMeldung::Store(ArchiveWriter& ar) const {
  Runde::Store(ar);
  StoreEntryList(ar, entries);
}

void RundeMitMeldung::Load(ArchiveReader& ar, const Diszi& d, Meldung* bye) {
  Runde::Load(ar, d, bye);
  entries = LoadEntryList(ar);
}

Check RundeMitMeldung::Validate(const Diszi& d) const {
  if (Check fault = Runde::Validate(d)) return fault;
  return CheckEntryList(entries, d, "entries", ClassName());
}

void RundeMitMeldung::GenerateMatches(Plan&) {}

bool RundeMitMeldung::Holds(const Meldung* entry) const {
  return std::find(entries.begin(), entries.end(), entry) != entries.end();
}

bool RundeMitMeldung::Complete() const {
  for (const auto& m : matches)
    if (m->state != kMatchFinished) return false;
  return true;
}

Check PlanMitGruppen::ValidatePlan() const {
  // An entry plays in one group only.
  std::set<const Meldung*> seen;
  for (std::size_t i = 0; i < rounds.size(); ++i)
    if (const RundeMitMeldung* group = Group(i))
      for (const Meldung* e : group->entries)
        if (!seen.insert(e).second)
          return Refuse(kMsgBadValue, {e->name, group->ClassName(), discipline.name});
  return std::nullopt;
}

RundeMitMeldung* PlanMitGruppen::Group(std::size_t i) const {
  return dynamic_cast<RundeMitMeldung*>(rounds[i].get());
}

RundeMitMeldung* PlanMitGruppen::GroupOf(const Meldung* entry, int* index) const {
  for (std::size_t i = 0; i < rounds.size(); ++i) {
    RundeMitMeldung* g = Group(i);
    if (g && g->Holds(entry)) {
      if (index) *index = static_cast<int>(i);
      return g;
    }
  }
  if (index) *index = -1;
  return nullptr;
}

bool PlanMitGruppen::AllGroupsComplete() const {
  for (const auto& r : rounds)
    for (const auto& m : r->matches)
      if (m->state != kMatchFinished) return false;
  return true;
}

int PlanMitGruppen::DrawGroups() {
  const std::vector<Meldung*> all = discipline.entries.items();
  const int e = static_cast<int>(all.size());
  const int g = static_cast<int>(rounds.size());
  if (g < 1) return 0;

  std::vector<int> capacity(static_cast<std::size_t>(g), e / g);
  for (int i = 0; i < e % g; ++i)
    ++capacity[static_cast<std::size_t>(i)];

  // Seeds in a serpentine over the groups: 1, 2, ..., G, G, ..., 1, 1, 2, ..., skipping full
  // groups. The cursor carries over from one seed level to the next.
  int cursor = -1;
  bool forward = true;
  const auto move = [&]() {
    if (forward) {
      if (cursor < g - 1) {
        ++cursor;
      } else {
        forward = false;
      }
    } else if (cursor > 0) {
      --cursor;
    } else {
      forward = true;
    }
  };
  for (int s = 1; s <= e; ++s) {
    std::vector<Meldung*> level;
    for (Meldung* m : all)
      if (m->seed == s) level.push_back(m);
    ShuffleList(app.random, level);
    for (Meldung* m : level) {
      // Seeds 1..E never outnumber the free places, so a group with room is always found.
      do {
        move();
      } while (capacity[static_cast<std::size_t>(cursor)] < 1);
      Group(static_cast<std::size_t>(cursor))->entries.push_back(m);
      --capacity[static_cast<std::size_t>(cursor)];
    }
  }

  // A seed above the number of entries cannot be placed in the serpentine; such an entry is
  // drawn with the unseeded ones instead of being left out of every group.
  std::vector<Meldung*> unseeded;
  for (Meldung* m : all)
    if (m->seed < 1 || m->seed > e) unseeded.push_back(m);
  ShuffleList(app.random, unseeded);
  for (Meldung* m : unseeded) {
    std::vector<int> best;
    int bestClash = 0;
    for (int i = 0; i < g; ++i) {
      if (capacity[static_cast<std::size_t>(i)] < 1) continue;
      int clash = 0;
      for (const Meldung* other : Group(static_cast<std::size_t>(i))->entries)
        clash += ClubClash(m, other);
      if (best.empty() || clash < bestClash) {
        best.assign(1, i);
        bestClash = clash;
      } else if (clash == bestClash) {
        best.push_back(i);
      }
    }
    ShuffleList(app.random, best);
    const int chosen = best.front();
    Group(static_cast<std::size_t>(chosen))->entries.push_back(m);
    --capacity[static_cast<std::size_t>(chosen)];
  }

  for (std::size_t i = 0; i < rounds.size(); ++i)
    Group(i)->GenerateMatches(*this);

  StartGroupMatches();
  PrintFormsOfDraw();
  StampPlayers();
  return 1;
}

// Only matches whose two sides are known can start: a pool's later matches wait for theirs.
void PlanMitGruppen::StartGroupMatches() {
  switch (app.courtNumbering()) {
    case 0:
      for (const auto& r : rounds)
        for (const auto& m : r->matches)
          if (Startable(*m)) m->StartStop(0, Now());
      break;
    case 1: {
      int b = discipline.firstCourt;
      const int last = discipline.lastCourt;
      for (std::size_t i = 0; i < rounds.size() && b <= last; ++i) {
        RundeMitMeldung* group = Group(i);
        const int n = static_cast<int>(group->entries.size());
        const int d = std::min(b + n / 2 - 1, last);
        if (d < b) continue;
        const int k = std::min(static_cast<int>(group->size()), d - b + 1);
        std::vector<int> pool;
        for (int c = b; c < b + k; ++c)
          pool.push_back(c);
        // Courts are drawn as the rounds of the other systems draw them.
        for (const auto& m : group->matches) {
          if (pool.empty()) break;
          if (!Startable(*m)) continue;
          const std::size_t r = static_cast<std::size_t>(app.random.NextRandom()) % pool.size();
          m->StartStop(pool[r], Now());
          pool[r] = pool.back();
          pool.pop_back();
        }
        b = d + 1;
      }
      break;
    }
    default:
      break;
  }
}

}  // namespace zelta
