// Registrations sent as a spreadsheet (CSV): clubs, players and their entries made from its
// rows, with the checks of the New club, New player and entry dialogs.
//
// The first row names the columns, in English or German, in any order and case: Name (or First
// name and Last name), Club, Sex, Discipline, Partner, Partner 2, Partner 3, Partner club,
// Partner sex, Remark (Name / Spieler, Vorname, Nachname, Verein, Geschlecht, Disziplin,
// Partner, Partnerverein, Partnergeschlecht, Bemerkung). Only Name is needed. A row with a
// discipline enters its player (and partners) into it, making the clubs and players that do not
// exist yet; a row without one registers the player only.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/check.h"

namespace zelta {

class Document;
class TurnierApp;

// What became of one row: a text with its values (created records, "already entered") or the
// reason it was refused.
struct ImportNote {
  int line = 0;
  bool refused = false;
  Refusal what;
};

struct ImportReport {
  // Set when the file as a whole cannot be read (an unclosed quote, no known column): then
  // nothing else is filled.
  std::optional<Refusal> error;
  int rows = 0;  // the rows below the header
  int clubs = 0;
  int players = 0;
  int entries = 0;
  int refusedRows = 0;
  std::vector<ImportNote> notes;  // in row order

  // Whether the import changed or would change the tournament.
  bool Changes() const { return clubs + players + entries > 0; }
};

// Imports the rows of the CSV into the tournament, row by row; a refused row changes nothing.
// The tournament is modified when something was made.
ImportReport ImportRegistrations(Document& doc, std::string_view csv);

// What ImportRegistrations would do, found on a copy of the tournament; `doc` stays as it is.
ImportReport PreviewRegistrations(Document& doc, std::string_view csv);

// The report as lines for the user, in the program's language: one line per row (made or
// refused), then the totals.
std::vector<std::string> ImportReportLines(const TurnierApp& app, const ImportReport& report);

}  // namespace zelta
