/*
 * Runs a discipline as round-robin groups. The constructor makes the groups empty, and the
 * inherited draw fills them and has each one create its matches. Finished matches come back
 * through MatchFinished, which checks the group first and then the whole discipline. An entry's
 * number inside a group is its position in the entries list, so the order of that list decides the
 * pairings.
 */
#include "systems/plan_gruppe.h"

#include <algorithm>

#include "app/text_ids.h"
#include "model/records.h"
#include "model/turnier_app.h"
#include "play/spielreihenfolge.h"
#include "systems/rangliste.h"
#include "systems/systems.h"

namespace zelta {

void RundeGruppe::GenerateMatches(Plan& plan) {
  CreateCycle(plan, true);
  if (plan.discipline.twoRounds) CreateCycle(plan, false);
}

void RundeGruppe::CreateCycle(Plan& plan, bool homeLower) {
  if (entries.size() < 2) return;
  const Spielreihenfolge order(plan.app.profile, static_cast<int>(entries.size()));
  for (const auto& [x, y] : order.Cycle()) {
    // Sorting the pair makes the home side depend on homeLower alone: the pair (3, 1) puts entry 1
    // at home in the first cycle and entry 3 in the second.
    const int low = std::min(x, y), high = std::max(x, y);
    Meldung* lower = entries[static_cast<std::size_t>(low - 1)];
    Meldung* higher = entries[static_cast<std::size_t>(high - 1)];
    matches.push_back(homeLower ? std::make_unique<Spiel>(lower, higher)
                                : std::make_unique<Spiel>(higher, lower));
  }
}

PlanGruppe::PlanGruppe(Diszi& discipline, TurnierApp& app) : PlanMitGruppen(discipline, app) {
  for (int i = 0; i < std::max(discipline.groupsOrRounds, 1); ++i)
    rounds.push_back(std::make_unique<RundeGruppe>());
}

std::unique_ptr<Runde> PlanGruppe::NewRound(const std::string& className) const {
  if (className == "RundeGruppe") return std::make_unique<RundeGruppe>();
  return nullptr;
}

void PlanGruppe::CollectMatches(bool all, MatchLists& lists) {
  for (std::size_t i = 0; i < rounds.size(); ++i) {
    const RundeMitMeldung* group = Group(i);
    for (const auto& m : group->matches)
      if (m->state == kMatchRunning) lists.BelegtListe.push_back(m.get());
    // A block of N / 2 matches is one round of the group.
    const std::size_t block = std::max<std::size_t>(group->entries.size() / 2, 1);
    // Needs no reset per block: without `all` the first block that sets it ends the scan, and with
    // `all` it is not consulted.
    bool contributed = false;
    for (std::size_t k = 0; k < group->size(); ++k) {
      Spiel* m = group->match(k);
      if (m->state != kMatchRunning) {
        if (m->IsReady()) {
          lists.BereitListe.push_back(m);
          contributed = true;
        } else if (m->state == kWaiting) {
          lists.BlockiertListe.push_back(m);
          contributed = true;
        }
      }
      // With 4 entries a block is 2, so the check falls after matches 2, 4 and 6. A finished block
      // contributes nothing and lets the scan go on to the next.
      if ((k + 1) % block == 0 || k + 1 == group->size()) {
        if (!all && contributed) break;
      }
    }
  }
}

void PlanGruppe::MatchFinished(Spiel* match) {
  Plan::MatchFinished(match);
  Runde* group = FindRound(match);
  if (group && CheckRoundFinished(group) && AllGroupsComplete()) discipline.status = kFinished;
}

void PlanGruppe::RoundFinished(Runde* group) {
  int index = -1;
  for (std::size_t i = 0; i < rounds.size(); ++i)
    if (rounds[i].get() == group) index = static_cast<int>(i);
  if (index < 0) return;
  // The ranking writes shared ranks; the group's places are all different.
  const Rangliste ranking(*this, index);
  for (int p = 1; p <= ranking.count; ++p)
    ranking.EntryAt(p)->place = p;
}

void PlanGruppe::ResultChanged(Spiel* match) {
  if (Runde* group = FindRound(match)) CheckRoundFinished(group);
}

int PlanGruppe::AddEntry(Meldung* entry) {
  const int count = static_cast<int>(rounds.size());
  std::optional<int> chosen;
  do {
    chosen = app.prompter.AskNumber(app.Text(kTextEnterGroupNumber), 1, count, 1);
    if (!chosen) return 0;
  } while (*chosen < 1 || *chosen > count);
  RundeMitMeldung* group = Group(static_cast<std::size_t>(*chosen - 1));
  // Marks where the new matches begin: a group with 3 matches and 3 entries gets matches 3 to 5,
  // and the update below leaves the old ones alone. The entry joins the list only after the
  // pairing loop, or it would meet itself.
  const std::size_t first = group->size();
  for (Meldung* other : group->entries)
    group->matches.push_back(std::make_unique<Spiel>(other, entry));
  group->entries.push_back(entry);
  // Without court numbers the new matches start at once, like every match whose sides are known.
  for (std::size_t k = first; k < group->size(); ++k)
    UpdateMatch(group->match(k));
  return 1;
}

void PlanGruppe::RemoveEntry(Meldung* entry) {
  RundeMitMeldung* group = GroupOf(entry);
  if (!group) {
    discipline.entries.Delete(entry);
    return;
  }
  // The group drops its matches and its list position before the entry is deleted, so it keeps no
  // pointer to it.
  std::erase_if(group->matches,
                [&](const std::unique_ptr<Spiel>& m) { return m->Involves(entry); });
  std::erase(group->entries, entry);
  discipline.entries.Delete(entry);
  // A group that is complete now gets its places anew: also one that was complete before, whose
  // places still counted the matches against the entry that left.
  if (CheckRoundFinished(group) && AllGroupsComplete()) discipline.status = kFinished;
}

std::unique_ptr<Plan> MakePlanGruppe(Diszi& d, TurnierApp& app) {
  return std::make_unique<PlanGruppe>(d, app);
}

}  // namespace zelta
