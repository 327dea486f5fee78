// The discipline settings table's rows: which are shown and editable, what they show, what
// they offer, and how a typed or chosen value is stored.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/check.h"
#include "model/records.h"

namespace zelta {

class Document;
class TurnierApp;

enum class DisziField {
  Name,
  PlayersPerEntry,
  SexRule,
  System,
  SetsToWin,
  PointsPerSet,
  EntryFee,
  FirstCourt,
  LastCourt,
  GroupsOrRounds,
  TwoRounds,
  KoMode,
  RankingMode,
};

// The field of a command-line name ("name", "playersPerEntry", ..., "rankingMode").
std::optional<DisziField> DisziFieldByName(std::string_view name);

// The row's label in the current language ("Name", "First Court", "Number of rounds", ...).
std::string DisziFieldLabel(const TurnierApp& app, const Diszi& d, DisziField f);

// Whether the table has the row for this discipline, and whether its cell can be edited now
// (a row that is not shown cannot be edited).
bool DisziFieldShown(const Diszi& d, DisziField f);
bool DisziFieldEditable(const Diszi& d, DisziField f);

// Whether the players-per-entry cell has the editable colour: while boarding, the sex is not
// Mixed and the discipline has no entries.
bool DisziPlayersPerEntryHighlighted(const Diszi& d);

// The texts of a drop-down row in the current language; empty for other rows.
std::vector<std::string> DisziFieldChoices(const TurnierApp& app, const Diszi& d, DisziField f);

// Bounds of a spin row (e.g. first court 0..courtCount); none for other rows and for rows the
// discipline does not show.
struct SpinBounds {
  int minimum;
  int maximum;
};
std::optional<SpinBounds> DisziFieldBounds(const TurnierApp& app, const Diszi& d, DisziField f);

// The values a discipline may hold in a setting whatever its state and whether its row is shown
// now: what the row offers, or what a stored file may hold where that is wider (Mele, which the
// table no longer offers; any court number, as the number of courts is a setting of the
// program). The name and the entry fee are checked where they are stored. Described for messages
// as "1..3", "11, 15, 21" or "0..4, 6".
bool DisziValueAllowed(const Diszi& d, DisziField f, int value);
std::string DisziAllowedValues(const Diszi& d, DisziField f);

// What the cell shows.
std::string DisziFieldText(const TurnierApp& app, const Diszi& d, DisziField f);

// Stores a typed or chosen text the way the row does: name checks
// kMsgDisciplineNameMissing/kMsgDisciplineNameTaken, spin values outside their bounds and texts
// that are no number refused with a message, choices matched against the row's texts (or given as
// the code the file stores, e.g. sex 3 for "Any" or two rounds 1 for "Yes", when the row offers
// it), values the setters refuse leaving the old value. A row that cannot be edited now is refused
// with kMsgCannotChangeNow. A change marks the tournament modified; a refused value changes
// nothing.
Check StoreDisziField(Document& doc, Diszi& d, DisziField f, const std::string& text);

// The number of groups or rounds. For a running Swiss ladder with fewer rounds than it holds,
// asks "Do you really want to delete  %1 ?" for the last round (No: kCancelled); for a finished
// Swiss ladder with more rounds, the plan draws the next round.
Check SetGroupsOrRounds(Document& doc, Diszi& d, int n);

}  // namespace zelta
