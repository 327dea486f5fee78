/*
 * Creates, changes and deletes clubs, players and disciplines, and decides which record commands
 * are enabled. The editing commands make their checks and ask their question before they touch the
 * document, so a refusal or a "No" leaves it as it was; a completed change ends with SetModified.
 * New records are handed to the document's lists. Deletion works downwards: a club takes its
 * players along, and a player first gives up its entries through DeleteEntry.
 */
#include "model/record_commands.h"

#include <string_view>

#include "app/text_ids.h"
#include "model/dialog_input.h"
#include "model/document.h"
#include "model/entry_commands.h"
#include "model/turnier_app.h"
#include "sport/sport.h"

namespace zelta {

namespace {

// Characters, not bytes: a name of umlauts may be as long as one of plain letters.
std::size_t Utf8Length(std::string_view s) {
  // In UTF-8 the bytes of the form 10xxxxxx continue a character, so they are not counted: "Jörg"
  // has 5 bytes but length 4.
  std::size_t n = 0;
  for (const char c : s)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
  return n;
}

// A name of exactly kMaxNameLength characters passes. Callers test for an empty name beforehand,
// since clubs and players have different messages for it.
Check CheckName(const std::string& name) {
  if (Check c = CheckTypedText(name)) return c;
  if (Utf8Length(name) > kMaxNameLength)
    return Refuse(kMsgNameTooLong, {std::to_string(kMaxNameLength)});
  return std::nullopt;
}

bool AnyDisciplineHasEntries(const Document& doc) {
  for (const Diszi* d : doc.DisziListe)
    if (!d->entries.empty()) return true;
  return false;
}

bool HasEntries(const Spieler& player) {
  return !player.entries.empty();
}

// The player checks of New player and Change player, in the order the dialog reports them.
// `self` is the player being changed (its own name is no clash), none for a new one.
Check CheckPlayerValues(const Document& doc, const PlayerValues& values, const Spieler* self,
                        std::string& trimmed) {
  // Filled even when a later check refuses. Callers store this text instead of values.name.
  trimmed = TrimSpaces(values.name);
  if (trimmed.empty()) return Refuse(kMsgPlayerNameMissing);
  if (Check c = CheckName(trimmed)) return c;
  if (Check c = CheckTypedText(values.remark)) return c;
  // A club that is not one of the tournament's clubs would leave the player pointing at
  // something the file cannot name.
  if (!values.club || !doc.VereinListe.Contains(values.club)) return Refuse(kMsgClubNameMissing);
  // The comparison is exact after trimming: "Ann " clashes with a stored "Ann", but "ann" does
  // not.
  for (const Spieler* p : doc.SpielerListe)
    if (p != self && p->name == trimmed) return Refuse(kMsgPlayerNameTaken);
  if (values.sex != 0 && values.sex != 1) return Refuse(kMsgNoChoice, {std::to_string(values.sex)});
  return std::nullopt;
}

}  // namespace

// Looks only at whether the document holds something the command could work on. The commands still
// make their own checks when they run.
bool RecordCommandEnabled(const Document& doc, int commandId) {
  switch (EnglishCommandId(commandId)) {
    case Cmd::NewClub:
    case Cmd::NewDiscipline:
      return true;
    case Cmd::ChangeClub:
    case Cmd::DeleteClub:
    case Cmd::StandardLetter:
    case Cmd::NewPlayer:
      // New player needs a club to exist because CheckPlayerValues refuses a player without one.
      return !doc.VereinListe.empty();
    case Cmd::ChangePlayer:
    case Cmd::DeletePlayer:
      return !doc.SpielerListe.empty();
    case Cmd::ChangeDiscipline:
    case Cmd::DeleteDiscipline:
      return !doc.DisziListe.empty();
    case Cmd::StartDiscipline:
      // One boarding discipline with at least two entries is enough.
      for (const Diszi* d : doc.DisziListe)
        if (d->status == kBoarding && d->entries.count() > 1) return true;
      return false;
    case Cmd::NewEntry:
      return !doc.DisziListe.empty() && !doc.VereinListe.empty();
    case Cmd::ChangeEntry:
    case Cmd::DeleteEntry:
      return AnyDisciplineHasEntries(doc);
    case Cmd::Transfer: {
      // The two conditions may be met by different disciplines, for example one that is boarding
      // and another that already has places, so they are collected separately over the whole list.
      bool boarding = false;
      bool placed = false;
      for (const Diszi* d : doc.DisziListe) {
        boarding = boarding || d->status == kBoarding;
        placed = placed || d->HasPlaces();
      }
      return boarding && placed;
    }
    default:
      return false;
  }
}

// ---- Clubs ----

ClubValues NewClubProposal(const Document& doc) {
  // Proposes the number of clubs + 1, so the third club is offered as number 3. The proposal is
  // not compared with existing names; NewClub does that when the values come back.
  ClubValues v;
  v.name = doc.app.Text(kTextClub) + " " + std::to_string(doc.VereinListe.count() + 1);
  return v;
}

Check NewClub(Document& doc, const ClubValues& values, Verein** created) {
  const std::string name = TrimSpaces(values.name);
  if (name.empty()) return Refuse(kMsgClubNameMissing);
  if (Check c = CheckName(name)) return c;
  for (const std::string* field :
       {&values.contact, &values.street, &values.city, &values.phone, &values.fax, &values.remark})
    if (Check c = CheckTypedText(*field)) return c;
  if (doc.VereinListe.FindByName(name)) return Refuse(kMsgClubNameTaken);
  // The last check that can refuse. It stands before the allocation, so there is no unfinished
  // club to free.
  if (Check c = CheckRoomFor(doc.app, doc.VereinListe, kTextClubs)) return c;

  auto* club = new Verein(kNoNumber, name);
  club->contact = values.contact;
  club->street = values.street;
  club->city = values.city;
  club->phone = values.phone;
  club->fax = values.fax;
  club->remark = values.remark;
  doc.VereinListe.Add(club);
  doc.SetModified();
  if (created) *created = club;
  return std::nullopt;
}

Check RenameClub(Document& doc, Verein& club, const std::string& name) {
  const std::string trimmed = TrimSpaces(name);
  if (trimmed.empty()) return Refuse(kMsgClubNameMissing);
  // An unchanged name counts as success and leaves the modified flag alone.
  if (trimmed == club.name) return std::nullopt;
  if (Check c = CheckName(trimmed)) return c;
  for (const Verein* v : doc.VereinListe)
    if (v != &club && v->name == trimmed) return Refuse(kMsgClubNameTaken);

  // The name is set before the club is taken out and put back, so that Add sees the new one. A
  // club that is not in the list is renamed but not added to it.
  club.name = trimmed;
  if (doc.VereinListe.Remove(&club)) doc.VereinListe.Add(&club);
  doc.SetModified();
  return std::nullopt;
}

// Goes by entries and not by `active`: a player whom DeletePlayer could only mark inactive still
// keeps the club from being deleted.
bool ClubHasEntries(const Document& doc, const Verein& club) {
  for (const Spieler* p : doc.SpielerListe)
    if (p->club == &club && HasEntries(*p)) return true;
  return false;
}

Check DeleteClub(Document& doc, Verein& club) {
  // Only a club of this tournament can be deleted (never the "all clubs" choice).
  if (!doc.VereinListe.Contains(&club)) return std::nullopt;
  if (ClubHasEntries(doc, club)) return Refuse(kMsgClubHasActivePlayers);
  if (doc.app.prompter.Ask(doc.app.Format(kMsgReallyDelete, {club.name}), false) != Answer::Yes)
    return Cancelled();

  // Collected first because deleting from the list while walking it would disturb the loop. None
  // of these players has an entry, as checked above, and they go before the club because they
  // point to it.
  std::vector<Spieler*> players;
  for (Spieler* p : doc.SpielerListe)
    if (p->club == &club) players.push_back(p);
  for (Spieler* p : players)
    doc.SpielerListe.Delete(p);
  doc.VereinListe.Delete(&club);
  doc.SetModified();
  return std::nullopt;
}

Check ExportClubAddresses(const Document& doc, const std::string& path, FileSystem& fs) {
  const TurnierApp& app = doc.app;
  std::string out;
  // Joins the fields with '#' and ends the row with a line break. Control characters become
  // spaces, so a line break inside a remark cannot split a row.
  const auto line = [&out](std::initializer_list<std::string_view> fields) {
    bool first = true;
    for (const std::string_view f : fields) {
      if (!first) out += '#';
      out += ControlsToSpaces(f);
      first = false;
    }
    out += '\n';
  };
  line({app.Text(kTextName), app.Text(kTextContactPerson), app.Text(kTextStreet),
        app.Text(kTextCity), app.Text(kTextPhone), app.Text(kTextFax), app.Text(kTextRemark)});
  for (const Verein* v : doc.VereinListe)
    line({v->name, v->contact, v->street, v->city, v->phone, v->fax, v->remark});

  // A result that tests true means the write failed. The text is built completely in memory before
  // the file is touched.
  if (WriteFileAtomically(path, out, fs)) return Refuse(kMsgCannotOpenFile, {path});
  return std::nullopt;
}

// ---- Players ----

PlayerValues NewPlayerProposal(const Document& doc, Verein* proposedClub, int proposedSex) {
  PlayerValues v;
  v.club = proposedClub;
  v.sex = proposedSex;
  // In a team sport the player record starts with the club's name; without a proposed club the
  // name stays empty.
  if (proposedClub && doc.app.sport().teamSport()) v.name = proposedClub->name;
  return v;
}

Check NewPlayer(Document& doc, const PlayerValues& values, Spieler** created) {
  std::string name;
  if (Check c = CheckPlayerValues(doc, values, nullptr, name)) return c;
  if (Check c = CheckRoomFor(doc.app, doc.SpielerListe, kTextPlayers)) return c;

  auto* player = new Spieler(kNoNumber, name);
  player->club = values.club;
  player->sex = values.sex;
  player->remark = values.remark;
  doc.SpielerListe.Add(player);
  doc.SetModified();
  if (created) *created = player;
  return std::nullopt;
}

Check ChangePlayer(Document& doc, Spieler& player, const PlayerValues& values) {
  std::string name;
  if (Check c = CheckPlayerValues(doc, values, &player, name)) return c;

  if (player.name != name) player.name = name;
  player.club = values.club;
  player.sex = values.sex;
  player.remark = values.remark;
  // Has to follow the assignments above, since the entry names are built from the players' current
  // values.
  RebuildEntryNames(player);
  doc.SetModified();
  return std::nullopt;
}

Check DeletePlayer(Document& doc, Spieler& player) {
  if (!doc.SpielerListe.Contains(&player)) return std::nullopt;
  // Zero marks a player deleted earlier whose record had to stay because entries still use it.
  if (player.active == 0) return Refuse(kMsgPlayerDeleted, {player.name});
  if (doc.app.prompter.Ask(doc.app.Format(kMsgReallyDelete, {player.name}), false) != Answer::Yes)
    return Cancelled();

  // Deleting an entry unlinks it from the player, so walk a copy.
  const std::vector<Meldung*> entries = player.entries.items();
  // Called without confirmation because the user has already agreed to the whole deletion. The
  // results are ignored: what matters is whether entries remain, which is tested next.
  for (Meldung* m : entries)
    DeleteEntry(doc, *m, false);

  // Entries that remain still point to the player, so the record must stay and is only marked.
  // With one entry in a boarding discipline and one in a finished discipline, the first is
  // deleted, the second stays and `active` becomes 0.
  if (HasEntries(player))
    player.active = 0;
  else
    doc.SpielerListe.Delete(&player);
  doc.SetModified();
  return std::nullopt;
}

void RebuildEntryNames(Spieler& player) {
  for (Meldung* m : player.entries)
    m->EntryName();
}

// ---- Disciplines ----

Diszi* NewDiscipline(Document& doc) {
  TurnierApp& app = doc.app;
  if (Check c = CheckRoomFor(app, doc.DisziListe, kTextDisciplines)) {
    app.prompter.Message(RefusalText(app, *c));
    return nullptr;
  }
  // Allocated only after the room check, so the early return has nothing to free.
  auto* d = new Diszi(app.sport(), app.courtCount());
  // "Discipline n" with n = count + 1, or the next number whose name is still free, so that
  // deleting a discipline in the middle does not lead to two of the same name.
  int n = doc.DisziListe.count() + 1;
  // With "Discipline 1" and "Discipline 3" in the list, n starts at 3, finds that name taken and
  // settles on "Discipline 4". The increment inside the body is what moves the loop forward.
  do {
    d->name = app.Text(kTextDiscipline) + " " + std::to_string(n++);
  } while (doc.DisziListe.FindByName(d->name));
  doc.DisziListe.Add(d);
  doc.SetModified();
  return d;
}

Check DeleteDiscipline(Document& doc, Diszi& discipline) {
  if (!doc.DisziListe.Contains(&discipline)) return std::nullopt;
  if (doc.app.prompter.Ask(doc.app.Format(kMsgReallyDelete, {discipline.name}), false) !=
      Answer::Yes)
    return Cancelled();
  doc.DisziListe.Delete(&discipline);
  // The counter restarts only once no discipline is left; while others remain, their entries may
  // carry numbers already given out.
  if (doc.DisziListe.empty()) doc.entryCounter = 0;
  doc.SetModified();
  return std::nullopt;
}

}  // namespace zelta
