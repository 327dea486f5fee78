/*
 * Strips blanks from both ends of a text (tabs stay, an all-blank text becomes empty) and calls
 * EntryName on each entry of a player.
 */
#include "record_commands.h"

#include "app.h"
#include "document.h"
#include "entry_commands.h"
#include "plan.h"
#include "sport.h"

namespace zelta {

std::string TrimSpaces(const std::string& s) {
  const auto first = s.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  const auto last = s.find_last_not_of(' ');
  return s.substr(first, last - first + 1);
}

void RebuildEntryNames(Spieler& player) {
  for (Meldung* m : player.entries) m->EntryName();
}

}  // namespace zelta
