/*
 * Clears a tournament's records and answers enabling rules by scanning its current lists; no
 * answer is cached.
 */
#include "model/document.h"

#include <algorithm>

#include "model/plan.h"

namespace zelta {

// Leaves path, modified and changes as they are. The destructor runs this too.
void Document::Empty() {
  name.clear();
  entryCounter = 0;
  // Disciplines go first: their entries unlink from players when destroyed, so the players must
  // still exist. Players in turn point to clubs.
  DisziListe.DeleteAll();
  SpielerListe.DeleteAll();
  VereinListe.DeleteAll();
}

bool DocumentAllows(const Document& doc, EnableRule rule) {
  // False when there are no disciplines.
  auto anyDiscipline = [&](auto pred) {
    return std::any_of(doc.DisziListe.begin(), doc.DisziListe.end(),
                       [&](const Diszi* d) { return pred(*d); });
  };
  switch (rule) {
    case EnableRule::HasDiscipline:
      return !doc.DisziListe.empty();
    case EnableRule::CanStart:
      // One discipline must meet both conditions: two boarding ones with a single entry each do
      // not qualify.
      return anyDiscipline(
          [](const Diszi& d) { return d.status == kBoarding && d.entries.size() >= 2; });
    case EnableRule::HasStarted:
      return anyDiscipline([](const Diszi& d) { return d.status != kBoarding; });
    case EnableRule::HasPlaces:
      return anyDiscipline([](const Diszi& d) { return d.HasPlaces(); });
    case EnableRule::HasClub:
      return !doc.VereinListe.empty();
    case EnableRule::HasPlayer:
      return !doc.SpielerListe.empty();
    case EnableRule::HasDisciplineAndClub:
      return !doc.DisziListe.empty() && !doc.VereinListe.empty();
    case EnableRule::HasEntry:
      return anyDiscipline([](const Diszi& d) { return !d.entries.empty(); });
    // Two separate scans, since source and target may be different disciplines.
    case EnableRule::CanTransfer:
      return anyDiscipline([](const Diszi& d) { return d.status == kBoarding; }) &&
             anyDiscipline([](const Diszi& d) { return d.HasPlaces(); });
    case EnableRule::NoHandler:
      return false;
    default:
      return true;
  }
}

}  // namespace zelta
