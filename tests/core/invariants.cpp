/*
 * Checks a tournament in one pass and stops at the first fault, so later faults stay unreported.
 * Names and numbers come first, then the links seen from the players, then those seen from the
 * disciplines. Both directions are walked because a link is stored at both ends, and either end
 * may be the wrong one.
 */
#include "invariants.h"

#include <algorithm>
#include <set>

#include "model/document.h"
#include "model/records.h"

namespace zelta {

std::string BrokenInvariant(const Document& doc, InvariantScope scope) {
  // Equal neighbours pass here, since only a strictly smaller name fails; repeated names are left
  // to the check below.
  for (std::size_t i = 1; scope.nameOrder && i < doc.VereinListe.size(); ++i)
    if (NameLess(doc.VereinListe[i]->name, doc.VereinListe[i - 1]->name))
      return "clubs out of order";
  auto unique = [&](const auto& list, const char* what) -> std::string {
    std::set<int> numbers;
    std::set<std::string> names;
    for (const auto* r : list) {
      if (r->number == kNoNumber || !numbers.insert(r->number).second)
        return std::string(what) + " number " + std::to_string(r->number);
      if (!names.insert(r->name).second && scope.uniqueNames)
        return std::string(what) + " name " + r->name;
    }
    return {};
  };
  for (std::string s : {unique(doc.VereinListe, "club"), unique(doc.SpielerListe, "player"),
                        unique(doc.DisziListe, "discipline")})
    if (!s.empty()) return s;
  for (const Spieler* p : doc.SpielerListe) {
    if (p->club && !doc.VereinListe.Contains(p->club)) return "club of " + p->name + " is gone";
    for (const Meldung* e : p->entries) {
      if (!e->HasPlayer(p)) return "entry of " + p->name + " does not list the player";
      // The order matters: a null or unlisted discipline ends the test before its entries are
      // read.
      if (!e->discipline || !doc.DisziListe.Contains(e->discipline) ||
          !e->discipline->entries.Contains(e))
        return "entry of " + p->name + " is in no discipline";
    }
  }
  for (const Diszi* d : doc.DisziListe) {
    // A fresh set for each discipline, so entry number 1 may occur in two disciplines.
    std::set<int> numbers;
    for (const Meldung* e : d->entries) {
      if (e->discipline != d) return "entry " + e->name + " names another discipline";
      if (!numbers.insert(e->number).second) return "entry number twice in " + d->name;
      std::set<const Spieler*> seen;
      for (const Spieler* p : e->players()) {
        if (!doc.SpielerListe.Contains(p)) return "player of " + e->name + " not registered";
        if (!seen.insert(p).second) return "player twice in " + e->name;
        // A count of 0 is a missing back link, 2 a doubled one.
        if (std::count(p->entries.begin(), p->entries.end(), e) != 1)
          return "player " + p->name + " does not list entry " + e->name + " once";
      }
    }
  }
  return {};
}

}  // namespace zelta
