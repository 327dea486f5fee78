// The commands on clubs, players and disciplines: creating, changing and deleting them with
// every check, when each command is enabled, and the club address export. Dialogs only
// collect the values and call these.
#pragma once

#include <string>

#include "app/check.h"
#include "app/command_table.h"
#include "app/text_ids.h"
#include "app/texts.h"
#include "io/fs.h"
#include "model/records.h"
#include "model/turnier_app.h"

namespace zelta {

class Document;

// Whether the command (English or German id) is enabled for the tournament as it is now.
// False for ids that are no record command.
bool RecordCommandEnabled(const Document& doc, int commandId);

// Names of clubs, players and disciplines are trimmed and at most this many characters long.
inline constexpr std::size_t kMaxNameLength = 255;

// ---- Clubs ----

struct ClubValues {
  std::string name;
  std::string contact;
  std::string street;
  std::string city;
  std::string phone;
  std::string fax;
  std::string remark;
};

// What the New club dialog opens with: the name "Club n" (n = number of clubs + 1, in the
// current language) and empty fields. The dialog shows n as its running number.
ClubValues NewClubProposal(const Document& doc);

// Checks the dialog's values (trimmed name: kMsgClubNameMissing empty, kMsgClubNameTaken taken, too
// long) and adds the club; the tournament is modified. `created` receives the new club.
Check NewClub(Document& doc, const ClubValues& values, Verein** created = nullptr);

// Renames a club in place (the club card): the trimmed name is checked as New club checks it
// (kMsgClubNameMissing empty, kMsgClubNameTaken another club has it, case-sensitive; too long) and
// the club moves to its sorted place in VereinListe. The club's own name, blanks aside, changes
// nothing.
Check RenameClub(Document& doc, Verein& club, const std::string& name);

// Delete club: kMsgClubHasActivePlayers while a player of the club has entries; asks "Do you really
// want to delete  %1 ?" (No ends it: kCancelled); deletes the club and all its players.
Check DeleteClub(Document& doc, Verein& club);
// Whether some player of the club has an entry (the club cannot be deleted then).
bool ClubHasEntries(const Document& doc, const Verein& club);

// The address file for standard letters: the header line of the localised labels and one line
// per club, fields joined by "#", each line ended by a line feed, UTF-8. A file that cannot be
// written gives kMsgCannotOpenFile with the path.
Check ExportClubAddresses(const Document& doc, const std::string& path,
                          FileSystem& fs = RealFileSystem());

// ---- Players ----

struct PlayerValues {
  std::string name;
  Verein* club = nullptr;
  int sex = 0;
  std::string remark;
};

// What the New player dialog opens with: the proposed club and sex, and as name the club's
// name in a team sport, otherwise empty.
PlayerValues NewPlayerProposal(const Document& doc, Verein* proposedClub, int proposedSex);

// Checks in this order: kMsgPlayerNameMissing name empty (or too long), kMsgClubNameMissing no
// club, kMsgPlayerNameTaken name taken; then adds the player; the tournament is modified.
Check NewPlayer(Document& doc, const PlayerValues& values, Spieler** created = nullptr);

// The same checks on an existing player (its own name is allowed); on success stores the
// values and rebuilds the names of all its entries.
Check ChangePlayer(Document& doc, Spieler& player, const PlayerValues& values);

// Delete player: kMsgPlayerDeleted when it was deleted before; asks "Do you really want to delete
// %1 ?" (No: kCancelled); deletes its entries without asking (an entry of a finished discipline
// stays, one of a running discipline is withdrawn); a player who still has entries is kept
// and marked deleted, otherwise removed.
Check DeletePlayer(Document& doc, Spieler& player);

// Rebuilds the names of every entry the player plays in.
void RebuildEntryNames(Spieler& player);

// ---- Disciplines ----

// New discipline: the sport's defaults and the name "Discipline n" (n = number of disciplines
// + 1); added to the tournament, which is modified. None, after a message, when the list of
// disciplines is full.
Diszi* NewDiscipline(Document& doc);

// Refuses a new record for a list that has no number left for it (kMsgListFull, naming the
// list by its text).
template <class T>
Check CheckRoomFor(const TurnierApp& app, const IndexList<T>& list, int listTextId) {
  if (!list.Full()) return std::nullopt;
  return Refuse(kMsgListFull, {app.Text(listTextId), std::to_string(kMostRecords)});
}

// Delete discipline: asks "Do you really want to delete  %1 ?" (No: kCancelled); deletes it
// with its plan and entries; resets the entry counter when no discipline is left.
Check DeleteDiscipline(Document& doc, Diszi& discipline);

}  // namespace zelta
