// The open tournament: its name, the entry-number counter and the lists of clubs, players and
// disciplines that hold everything else.
#pragma once

#include <cstdint>
#include <string>

#include "app/command_table.h"
#include "model/records.h"

namespace zelta {

class TurnierApp;

class Document {
 public:
  explicit Document(TurnierApp& app) : app(app) {}
  ~Document() { Empty(); }
  Document(const Document&) = delete;
  Document& operator=(const Document&) = delete;

  TurnierApp& app;

  std::string name;
  int entryCounter = 0;  // the last start number given out
  OwnedIndexList<Verein> VereinListe;
  OwnedIndexList<Spieler> SpielerListe;
  OwnedIndexList<Diszi> DisziListe;

  bool modified = false;
  std::string path;  // the file the tournament was read from or last saved to

  // Counts the changes, so that whoever keeps copies can tell a new change from an old one.
  void SetModified(bool value = true) {
    modified = value;
    if (value) ++changes;
  }
  std::uint64_t changes = 0;
  // Empties the tournament: name and counter, then disciplines, players and clubs.
  void Empty();
};

// The enabling rules that depend on the tournament only. ViewDecides, Modified, FormsSpooled,
// RecentFile and NoHandler are the caller's to decide; for them this answers true.
bool DocumentAllows(const Document& doc, EnableRule rule);

}  // namespace zelta
