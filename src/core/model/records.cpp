/*
 * Implements how tournament records are tied together and the values derived from those ties. An
 * entry and its players point at each other; LinkPlayer and UnlinkPlayer keep both directions in
 * step, and the destructors of players and entries unlink through the same path so that neither
 * side keeps a stale pointer. A discipline owns its entries, while each entry also takes itself
 * off its discipline's list when deleted. Names and club lists are built from the linked players,
 * but an entry's stored name changes only when EntryName runs.
 */
#include "model/records.h"

#include <cstdio>

#include "app/text_ids.h"
#include "app/texts.h"
#include "model/plan.h"
#include "sport/sport.h"

namespace zelta {

Spieler::~Spieler() {
  // Normally a player is deleted only without entries; never leave an entry pointing here.
  const std::vector<Meldung*> linked = entries.items();
  // Walks a copy because UnlinkPlayer removes the entry from `entries` during the loop.
  for (Meldung* e : linked)
    e->UnlinkPlayer(this);
}

Diszi::Diszi(const Sportart& sport, int courtCount) : sport_(&sport) {
  const Sportart::DisziDefaults& d = sport.disziDefaults();
  playersPerEntry = d.playersPerEntry;
  sexRule = d.sexRule;
  system = d.system;
  setsToWin = d.setsToWin;
  pointsPerSet = d.pointsPerSet;
  lastCourt = std::max(courtCount, 1);
}

Diszi::~Diszi() {
  // The plan goes first: a match destroyed while running on a court still reaches through its
  // entries to free their players.
  plan.reset();
  // DeleteAll takes an entry off the list before deleting it, so the Remove call in ~Meldung finds
  // nothing and does no harm.
  entries.DeleteAll();
}

void Diszi::SetSetsToWin(int n) {
  if (n > 0 && n <= sport_->maxSetsToWin()) setsToWin = n;
}

void Diszi::SetPointsPerSet(int p) {
  if (sport_->HasPointsChoice(p)) pointsPerSet = p;
}

bool Diszi::AcceptsEntries() const {
  switch (system) {
    case kElimination:
      if (status == kBoarding) return true;
      return status == kRunning && plan && entries.count() < plan->TreeSize();
    case kPoule:
    case kMele:
      // After boarding, entries are taken only until the count is a multiple of four: 10 entries
      // leave remainder 2, so two more fit and 12 closes the list.
      return status == kBoarding || entries.count() % 4 != 0;
    case kRoundSystem:
      return status == kBoarding;
    case kRoundRobin:
    case kSwiss:
      return status != kFinished;
    default:
      return false;
  }
}

bool Diszi::HasPlaces() const {
  for (const Meldung* m : entries)
    if (m->place > 0) return true;
  return false;
}

std::string Diszi::StatusText(int languageIndex) const {
  static const int ids[] = {kTextBoarding, kTextRunning, kTextFinished};
  if (status < 0 || status > 2) return {};
  return LocalizedText(ids[status], languageIndex);
}

Diszi::Shown Diszi::PointsShown() const {
  // The second number is half the first, rounded up: 21 gives {21, 11}. Values outside 2..98, such
  // as the default 99, use the fallback below.
  if (pointsPerSet >= 2 && pointsPerSet <= 98) return {pointsPerSet, (pointsPerSet + 1) / 2};
  return {sport_->SportIndex() == 2 ? 2 : 1, 0};
}

int Diszi::PointsPerWinOf() const {
  return onePointPerMatch ? 1 : sport_->pointsPerWin();
}

int Diszi::NumberOfSeeded() const {
  int n = 0;
  for (const Meldung* m : entries)
    if (m->seed > 0) ++n;
  return n;
}

Meldung::~Meldung() {
  UnlinkAllPlayers();
  if (discipline) discipline->entries.Remove(this);
}

void Meldung::LinkPlayer(Spieler* player) {
  players_.push_back(player);
  player->entries.AddTail(this);
}

bool Meldung::UnlinkPlayer(Spieler* player) {
  auto it = std::find(players_.begin(), players_.end(), player);
  if (it == players_.end()) return false;
  players_.erase(it);
  player->entries.Remove(this);
  return true;
}

void Meldung::UnlinkAllPlayers() {
  // UnlinkPlayer shrinks players_, so the last player is fetched anew each time.
  while (!players_.empty())
    UnlinkPlayer(players_.back());
}

bool Meldung::HasPlayer(const Spieler* player) const {
  return std::find(players_.begin(), players_.end(), player) != players_.end();
}

void Meldung::EntryName() {
  name = NameWith(players_);
}

// Start number 7 with players A and B gives "007 A / B"; start number 0 leaves the prefix out.
std::string Meldung::NameWith(const std::vector<Spieler*>& order) const {
  std::string n;
  if (startNumber > 0) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%03d ", startNumber);
    n = buf;
  }
  for (std::size_t i = 0; i < order.size(); ++i) {
    if (i > 0) n += " / ";
    n += order[i]->name;
  }
  return n;
}

std::string Meldung::PlayerLines() const {
  if (players_.empty()) return name;
  std::string s;
  for (std::size_t i = 0; i < players_.size(); ++i) {
    if (i > 0) s += '\n';
    s += players_[i]->name;
  }
  return s;
}

std::string Meldung::ClubList(bool multiLine) const {
  return ClubListWith(players_, multiLine);
}

std::string Meldung::ClubListWith(const std::vector<Spieler*>& order, bool multiLine) {
  std::vector<const Verein*> seen;
  std::string s;
  for (const Spieler* p : order) {
    // Clubs are compared by pointer, so two different clubs with the same name would both be
    // listed.
    if (!p->club || std::find(seen.begin(), seen.end(), p->club) != seen.end()) continue;
    if (multiLine && !seen.empty()) s += '\n';
    seen.push_back(p->club);
    s += p->club->name;
  }
  return s;
}

// Counts pairs, not players: two players of one club on each side give 4.
int ClubClash(const Meldung* a, const Meldung* b) {
  if (!a || !b) return 0;
  int n = 0;
  for (const Spieler* p : a->players())
    for (const Spieler* q : b->players())
      if (p->club && p->club == q->club) ++n;
  return n;
}

}  // namespace zelta
