// Entries: the entry dialog's checks and effects, New, Change and Delete entry, the seed cell
// and the transfer of placed entries into another discipline.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/check.h"
#include "model/records.h"

namespace zelta {

class Document;

// One slot (player) of the entry dialog. A typed name, when not empty, stands instead of the
// chosen record (typing is possible in the create dialog only).
struct EntrySlot {
  Spieler* player = nullptr;
  std::string typedPlayer;
  Verein* club = nullptr;
  std::string typedClub;
  int sex = 0;  // the slot's radio buttons: 0 "M", 1 "F"
};

// The entry dialog for one entry. Open it, let the user fill `slots` and `startNumber`, then
// call Ok until it succeeds or Cancel.
class EntryEdit {
 public:
  // Create mode for a new entry (not yet in its discipline), change mode for an existing one.
  // The slots start from the entry's players (their clubs and sexes); empty slots get the first
  // club and sex 0.
  EntryEdit(Document& doc, Meldung& entry, bool create);
  ~EntryEdit();
  EntryEdit(const EntryEdit&) = delete;
  EntryEdit& operator=(const EntryEdit&) = delete;

  std::vector<EntrySlot> slots;  // one per player of the discipline
  int startNumber;

  // Create mode: the start number comes from the entry counter and names may be typed.
  bool create() const { return create_; }

  // The clubs of a slot's club list, in list order.
  std::vector<Verein*> ClubChoices() const;
  // The players of a slot's player list: the slot's current player first, then every player
  // who does not play in this discipline yet and whose sex is the slot's (any sex when the
  // discipline allows any), restricted to `onlyClub` when given.
  std::vector<Spieler*> PlayerChoices(int slot, const Verein* onlyClub = nullptr) const;

  // The checks in their order, each failure with its message and the dialog staying open:
  // kMsgWholeNumber start number outside 0..32767, kMsgPlayerNameMissing (kMsgNameTooLong for a
  // typed name that is too long), kMsgClubNameMissing (kMsgNameTooLong likewise), kMsgIllegalSex
  // (slot number), typed clubs made, kMsgPlayerInOtherClub (slot number; kMsgIllegalSex when the
  // typed existing player's own sex breaks the rule), kMsgPlayerInDiscipline (player and discipline
  // names: the player is in another entry of the discipline), kMsgPlayerTwiceInTeam (number of the
  // second slot). On success the entry's start number, players and name are set and the players
  // typed anew are added.
  Check Ok();
  // Discards the players this dialog made and the clubs it made that nobody plays for. The
  // destructor does the same when neither Ok succeeded nor Cancel was called.
  void Cancel();

 private:
  Document& doc_;
  Meldung& entry_;
  bool create_;
  bool wasModified_;  // the tournament's flag when the dialog opened
  std::size_t slotCount_;
  std::vector<Verein*> madeClubs_;                     // per slot, null when none
  std::vector<std::unique_ptr<Spieler>> madePlayers_;  // per slot, null when none
  bool done_ = false;
  bool cancelled_ = false;
};

// kMsgNoNewEntry when the discipline does not take a new entry now.
Check CanAddEntry(const Diszi& discipline);

// The entry New entry starts from: it belongs to the discipline but is not in its list yet; with
// entry numbers on its start number is the entry counter + 1.
std::unique_ptr<Meldung> MakeNewEntry(Document& doc, Diszi& discipline);

// After a successful create dialog: inserts the entry into the discipline (its plan may
// refuse: then the entry is dropped, unlinked from its players, and the result is kCancelled)
// and counts the start number (entry numbers on); the tournament is modified.
Check AddNewEntry(Document& doc, std::unique_ptr<Meldung> entry);

// After a successful change dialog: rebuilds the names of all entries of the entry's players;
// the tournament is modified.
void EntryChanged(Document& doc, Meldung& entry);

// Delete entry. Nothing happens for a finished discipline. With confirmation asks "Do you
// really want to delete  %1 ?" (No: kCancelled). Running: the plan withdraws the entry.
// Boarding: seeds above the entry's move up by one, then the entry is deleted.
Check DeleteEntry(Document& doc, Meldung& entry, bool confirm);

// The Delete entry command on a discipline: kMsgDisciplineFinished when it is finished.
Check CanDeleteEntry(const Diszi& discipline);

// The seed cell of the entry list: the trimmed text as an integer 0..number of entries.
Check StoreSeed(Document& doc, Meldung& entry, const std::string& text);

// The transfer dialog's values.
struct TransferValues {
  Diszi* source = nullptr;
  Diszi* target = nullptr;
  int low = 1;
  int high = 1;
};

// The disciplines the dialog offers: sources with a placed entry, boarding targets.
std::vector<Diszi*> TransferSources(const Document& doc);
std::vector<Diszi*> TransferTargets(const Document& doc);

// Transfer: a missing source or target, or an empty range, keeps the dialog open;
// kMsgTransferSizesDiffer when the players per entry differ. Places low..high (clamped
// to 1..entries of the source) are copied as new entries of the target with seed = place, skipping
// entries whose players already play in the target; then "%1 entries transferred" is shown. `count`
// receives the number transferred.
Check Transfer(Document& doc, TransferValues& values, int* count = nullptr);

}  // namespace zelta
