/*
 * Reads a CSV table of registrations into the document, row by row. The header decides which cell
 * means what; a row without a discipline registers a player, a row with one makes an entry, and
 * both create players and clubs not yet known. A refused row is noted and the next one still runs,
 * whereas an unusable table sets report.error before any row is read. Importer keeps maps of
 * clubs, players and teams in step with the document, so that later rows see what earlier ones
 * made. A preview runs the same import on a copy.
 */
#include "file/registration_import.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <map>
#include <unordered_map>

#include "app/text_ids.h"
#include "app/texts.h"
#include "file/tournament_file.h"
#include "io/csv.h"
#include "model/document.h"
#include "model/entry_commands.h"
#include "model/record_commands.h"
#include "model/records.h"
#include "model/turnier_app.h"

namespace zelta {

namespace {

// The values index Row::cells_, whose size comes from kRemark, so kRemark has to stay last.
enum class Column {
  kName,
  kFirstName,
  kLastName,
  kClub,
  kSex,
  kDiscipline,
  kPartner1,
  kPartner2,
  kPartner3,
  kPartnerClub,
  kPartnerSex,
  kRemark,
};
constexpr int kPartnerColumns = 3;

// A header or a value for comparing: letters and digits only, ASCII in lower case.
std::string Folded(const std::string& text) {
  std::string folded;
  for (unsigned char c : text) {
    // Bytes of multi-byte UTF-8 characters are kept unchanged, so umlauts still count in
    // comparisons, but their upper and lower case stay different.
    if (c >= 0x80) {
      folded += static_cast<char>(c);
    } else if (std::isalnum(c)) {
      folded += static_cast<char>(std::tolower(c));
    }
  }
  return folded;
}

std::optional<Column> ColumnOf(const std::string& header) {
  struct Label {
    const char* text;
    Column column;
  };
  // The labels are compared with folded headers and must therefore be written in folded form
  // themselves: "First Name", "first_name" and "FIRSTNAME" all arrive as "firstname".
  static const Label kLabels[] = {
      {"name", Column::kName},
      {"player", Column::kName},
      {"playername", Column::kName},
      {"spieler", Column::kName},
      {"spielername", Column::kName},
      {"firstname", Column::kFirstName},
      {"givenname", Column::kFirstName},
      {"vorname", Column::kFirstName},
      {"lastname", Column::kLastName},
      {"surname", Column::kLastName},
      {"familyname", Column::kLastName},
      {"nachname", Column::kLastName},
      {"familienname", Column::kLastName},
      {"club", Column::kClub},
      {"verein", Column::kClub},
      {"sex", Column::kSex},
      {"gender", Column::kSex},
      {"geschlecht", Column::kSex},
      {"discipline", Column::kDiscipline},
      {"event", Column::kDiscipline},
      {"disziplin", Column::kDiscipline},
      {"partner", Column::kPartner1},
      {"partner1", Column::kPartner1},
      {"partnername", Column::kPartner1},
      {"partner2", Column::kPartner2},
      {"partner3", Column::kPartner3},
      {"partnerclub", Column::kPartnerClub},
      {"partnerverein", Column::kPartnerClub},
      {"partnersex", Column::kPartnerSex},
      {"partnergender", Column::kPartnerSex},
      {"partnergeschlecht", Column::kPartnerSex},
      {"remark", Column::kRemark},
      {"remarks", Column::kRemark},
      {"note", Column::kRemark},
      {"notes", Column::kRemark},
      {"bemerkung", Column::kRemark},
      {"anmerkung", Column::kRemark},
  };
  const std::string folded = Folded(header);
  for (const Label& label : kLabels)
    if (folded == label.text) return label.column;
  return std::nullopt;
}

// "M" 0, "F" (or the German "W") 1; none for a text that names no sex.
std::optional<int> SexOf(const std::string& text) {
  static const char* const kMale[] = {"m",    "male",  "man", "men", "maennlich", "m\xC3\xA4nnlich",
                                      "herr", "herren"};
  static const char* const kFemale[] = {"f",        "w",    "female", "woman", "women",
                                        "weiblich", "frau", "dame",   "damen"};
  const std::string folded = Folded(text);
  for (const char* s : kMale)
    if (folded == s) return 0;
  for (const char* s : kFemale)
    if (folded == s) return 1;
  return std::nullopt;
}

// The sex a new player of the slot gets when the row names none: what the discipline's rule
// asks for there.
int RuleSex(int sexRule, int slot) {
  switch (sexRule) {
    case kWomen:
      return 1;
    case kMixed:
      // The first place of a mixed entry is the woman's; Enter swaps its slots to the same order.
      return slot == 0 ? 1 : 0;
    default:
      return 0;
  }
}

// One row's cells by column.
class Row {
 public:
  Row(const std::vector<std::optional<Column>>& columns, const CsvRow& row) {
    // Short rows are allowed: the cells they lack stay empty, and cells beyond the header are
    // ignored.
    for (std::size_t i = 0; i < columns.size() && i < row.cells.size(); ++i)
      if (columns[i] && Get(*columns[i]).empty())
        cells_[static_cast<std::size_t>(*columns[i])] = TrimSpaces(row.cells[i]);
  }
  const std::string& Get(Column c) const { return cells_[static_cast<std::size_t>(c)]; }

  std::string Name() const {
    // A full name column takes precedence over first and last name. The space is added just when
    // both parts are there, so a last name alone gets no leading blank.
    if (!Get(Column::kName).empty()) return Get(Column::kName);
    std::string name = Get(Column::kFirstName);
    if (!name.empty() && !Get(Column::kLastName).empty()) name += ' ';
    return name + Get(Column::kLastName);
  }

 private:
  std::string cells_[static_cast<std::size_t>(Column::kRemark) + 1];
};

class Importer {
 public:
  Importer(Document& doc, ImportReport& report) : doc_(doc), report_(report) {}

  void Run(std::string_view csv) {
    CsvTable table;
    // A line number coming back means a quote left open there; nothing has been imported at that
    // point.
    if (const std::optional<int> line = ReadCsv(csv, table)) {
      report_.error = Refusal{kMsgImportQuoteOpen, {std::to_string(*line)}};
      return;
    }
    if (table.rows.empty()) {
      report_.error = Refusal{kMsgImportNoHeader, {}};
      return;
    }
    std::vector<std::optional<Column>> columns;
    bool named = false;
    for (const std::string& header : table.rows.front().cells) {
      // An unknown header is stored as an empty optional rather than dropped, because a column's
      // position here must match the position of its cell in the rows.
      columns.push_back(ColumnOf(header));
      named = named || columns.back() == Column::kName || columns.back() == Column::kFirstName ||
              columns.back() == Column::kLastName;
    }
    // Without a column for names no row could say whom it registers, so the table is refused as
    // having no header.
    if (!named) {
      report_.error = Refusal{kMsgImportNoHeader, {}};
      return;
    }
    // The maps are filled before the first row, since NoteMade takes a name missing from them for
    // a new record.
    for (Verein* c : doc_.VereinListe)
      clubs_.emplace(c->name, c);
    for (Spieler* p : doc_.SpielerListe)
      players_.emplace(p->name, p);
    // Row 0 is the header.
    for (std::size_t r = 1; r < table.rows.size(); ++r) {
      ++report_.rows;
      line_ = table.rows[r].line;
      const Row row(columns, table.rows[r]);
      // Both paths return a refusal or nothing; a refusal is counted and noted, and the loop goes
      // on.
      if (Check refused = row.Get(Column::kDiscipline).empty() ? Register(row) : Enter(row)) {
        ++report_.refusedRows;
        report_.notes.push_back({line_, true, *refused});
      }
    }
  }

 private:
  void Note(int id, std::vector<std::string> args) {
    // The line comes from line_, which Run sets before it handles the row.
    report_.notes.push_back({line_, false, Refusal{id, std::move(args)}});
  }

  Spieler* PlayerNamed(const std::string& name) const {
    // The name must match exactly, case included; unlike headers and disciplines, names are not
    // folded.
    const auto it = players_.find(name);
    return it == players_.end() ? nullptr : it->second;
  }
  Verein* ClubNamed(const std::string& name) const {
    const auto it = clubs_.find(name);
    return it == clubs_.end() ? nullptr : it->second;
  }

  // Notes the clubs, then the players, of a row that went through and that were not known before.
  void NoteMade(const std::vector<Spieler*>& players) {
    // emplace reports success just for a name not yet in the map, so it both remembers the record
    // and tells whether it is new. Two partners from the same new club count that club once.
    for (Spieler* p : players)
      if (p->club && clubs_.emplace(p->club->name, p->club).second) {
        ++report_.clubs;
        Note(kTextImportNewClub, {p->club->name});
      }
    for (Spieler* p : players)
      if (players_.emplace(p->name, p).second) {
        ++report_.players;
        Note(kTextImportNewPlayer, {p->name, p->club ? p->club->name : std::string()});
      }
  }

  // The entries of a discipline by their players' names (sorted).
  std::map<std::vector<std::string>, const Meldung*>& Teams(const Diszi& d) {
    // The map of a discipline is built from its entries on the first request; afterwards Enter has
    // to add each entry it makes, or a repeated team would go unnoticed.
    auto [it, added] = teams_.try_emplace(&d);
    if (added)
      for (const Meldung* m : d.entries)
        it->second.emplace(TeamOf(*m), m);
    return it->second;
  }
  static std::vector<std::string> TeamOf(const Meldung& m) {
    std::vector<std::string> names;
    for (const Spieler* p : m.players())
      names.push_back(p->name);
    // Sorting makes the key independent of the order of the players: "Eva, Jan" and "Jan, Eva" are
    // one team.
    std::sort(names.begin(), names.end());
    return names;
  }

  // A row without a discipline: the player (and the club) when new.
  Check Register(const Row& row) {
    const std::string name = row.Name();
    if (name.empty()) return Refuse(kMsgPlayerNameMissing);
    // A row with no sex registers the player with 0, male, as there is no discipline whose rule
    // could decide.
    std::optional<int> sex = 0;
    if (!row.Get(Column::kSex).empty()) {
      sex = SexOf(row.Get(Column::kSex));
      if (!sex) return Refuse(kMsgImportUnknownSex, {row.Get(Column::kSex)});
    }
    const std::string& clubName = row.Get(Column::kClub);
    if (Spieler* existing = PlayerNamed(name)) {
      // A known player is left unchanged. An empty club cell is accepted, but a club other than
      // the player's own is refused instead of moving the player.
      if (!clubName.empty() && (!existing->club || existing->club->name != clubName))
        return Refuse(kMsgPlayerInOtherClub, {name});
      Note(kTextImportAlreadyRegistered, {name});
      return std::nullopt;
    }
    if (clubName.empty()) return Refuse(kMsgClubNameMissing);
    // Read before NewClub can change it, so that a refused row can put the flag back.
    const bool wasModified = doc_.modified;
    Verein* club = ClubNamed(clubName);
    const bool newClub = !club;
    if (!club) {
      ClubValues values;
      values.name = clubName;
      if (Check c = NewClub(doc_, values, &club)) return c;
    }
    PlayerValues values;
    values.name = name;
    values.club = club;
    values.sex = *sex;
    values.remark = row.Get(Column::kRemark);
    Spieler* player = nullptr;
    if (Check c = NewPlayer(doc_, values, &player)) {
      // A club made for this row alone goes again.
      if (newClub) {
        // The club is not yet in clubs_, because NoteMade runs after success, so no map keeps a
        // pointer to the deleted record.
        doc_.VereinListe.Delete(club);
        doc_.modified = wasModified;
      }
      return c;
    }
    NoteMade({player});
    return std::nullopt;
  }

  // A row with a discipline: an entry of the player and the partners named.
  Check Enter(const Row& row) {
    const std::string& disciplineName = row.Get(Column::kDiscipline);
    // The exact name goes first, so that names differing just in case or punctuation can still be
    // told apart; the folded comparison is the fallback.
    Diszi* d = doc_.DisziListe.FindByName(disciplineName);
    if (!d) {
      for (Diszi* candidate : doc_.DisziListe)
        if (Folded(candidate->name) == Folded(disciplineName)) d = candidate;
    }
    if (!d) return Refuse(kMsgImportUnknownDiscipline, {disciplineName});
    // Entries are imported until the discipline has a plan; from then on its rows are refused.
    if (d->plan) return Refuse(kMsgImportDisciplineStarted, {d->name});
    if (Check c = CanAddEntry(*d)) return c;

    struct Slot {
      std::string name, club, sex;
    };
    std::vector<Slot> slots;
    slots.push_back({row.Name(), row.Get(Column::kClub), row.Get(Column::kSex)});
    const Column partners[kPartnerColumns] = {Column::kPartner1, Column::kPartner2,
                                              Column::kPartner3};
    // A partner's club, when the row names none for partners: the partner's own for one
    // registered before, otherwise the row's.
    for (Column c : partners) {
      const std::string& name = row.Get(c);
      // Empty partner cells are skipped, not kept as gaps: with just the second partner column
      // filled, that partner takes the second slot.
      if (name.empty()) continue;
      std::string club = row.Get(Column::kPartnerClub);
      // For a registered partner the club stays empty here, and the slot takes the club from the
      // player's record further down.
      if (club.empty() && !PlayerNamed(name)) club = row.Get(Column::kClub);
      // The partner club and partner sex columns exist once and apply to all partners of the row.
      slots.push_back({name, club, row.Get(Column::kPartnerSex)});
    }
    if (slots.front().name.empty()) return Refuse(kMsgPlayerNameMissing);
    for (const Slot& slot : slots)
      if (!slot.sex.empty() && !SexOf(slot.sex)) return Refuse(kMsgImportUnknownSex, {slot.sex});
    // The slots must match the discipline's team size, a size below 1 counting as 1. A doubles row
    // without a partner ends here, and the indexing of edit.slots below relies on this check.
    if (static_cast<int>(slots.size()) != std::max(d->playersPerEntry, 1))
      return Refuse(kMsgImportPlayerCount,
                    {d->name, std::to_string(d->playersPerEntry), std::to_string(slots.size())});

    // The same team entered before (a doubles pair sends two rows, one from each).
    std::vector<std::string> team;
    for (const Slot& slot : slots)
      team.push_back(slot.name);
    std::sort(team.begin(), team.end());
    if (const auto it = Teams(*d).find(team); it != Teams(*d).end()) {
      Note(kTextImportAlreadyEntered, {it->second->name, d->name});
      // A repeated team is not a refusal: the row gets its note and adds neither to the entries
      // nor to the refused rows.
      return std::nullopt;
    }

    // A mixed entry has the woman in the first place, whoever sent the row.
    const auto sexOf = [this](const Slot& slot) -> std::optional<int> {
      if (!slot.sex.empty()) return SexOf(slot.sex);
      if (const Spieler* p = PlayerNamed(slot.name)) return p->sex;
      return std::nullopt;
    };
    // One known sex is enough: with a man in the first slot and a partner of unknown sex, 0
    // differs from none, so they swap, and RuleSex then gives the partner 1. Two equal or two
    // unknown values leave the order alone.
    if (d->sexRule == kMixed && slots.size() == 2 &&
        (sexOf(slots[0]) == 0 || sexOf(slots[1]) == 1) && sexOf(slots[0]) != sexOf(slots[1]))
      std::swap(slots[0], slots[1]);

    std::unique_ptr<Meldung> entry = MakeNewEntry(doc_, *d);
    // entry is moved away below, while the notes and the team map still need the record.
    Meldung* made = entry.get();
    {
      EntryEdit edit(doc_, *entry, true);
      for (std::size_t i = 0; i < slots.size(); ++i) {
        EntrySlot& s = edit.slots[i];
        const Spieler* existing = PlayerNamed(slots[i].name);
        // The player is passed as a typed name even when already registered, leaving it to the
        // edit to find or make the record.
        s.player = nullptr;
        s.typedPlayer = slots[i].name;
        // The record's club is used when a known player's slot names none; otherwise the typed
        // club stands.
        s.club = existing && slots[i].club.empty() ? existing->club : nullptr;
        s.typedClub = slots[i].club;
        // The order is the row's value, then the registered one, then the discipline's rule.
        s.sex = sexOf(slots[i]).value_or(RuleSex(d->sexRule, static_cast<int>(i)));
      }
      if (Check c = edit.Ok()) {
        // The dialog names a player by the number of the slot; the report names him.
        if ((c->id == kMsgIllegalSex || c->id == kMsgPlayerTwiceInTeam ||
             c->id == kMsgPlayerInOtherClub) &&
            c->args.size() == 1) {
          // The slots were swapped before the edit was filled, so its numbers fit this list: "2"
          // becomes the name in slots[1]. Text that is no number gives 0 and is left as it is.
          const int slot = std::atoi(c->args[0].c_str());
          if (slot >= 1 && slot <= static_cast<int>(slots.size()))
            c->args[0] = slots[static_cast<std::size_t>(slot - 1)].name;
        }
        return c;
      }
    }
    if (Check c = AddNewEntry(doc_, std::move(entry))) return c;
    // Reached once the entry has been added, so new clubs and players of a refused row are not
    // reported as made.
    NoteMade(made->players());
    // Lets the partner's own row for the same pair be recognised as already entered.
    Teams(*d).emplace(TeamOf(*made), made);
    ++report_.entries;
    Note(kTextImportNewEntry, {made->name, d->name});
    return std::nullopt;
  }

  Document& doc_;
  ImportReport& report_;
  int line_ = 0;
  // The records by name (names are unique in their lists), and the teams of each discipline
  // that rows named, kept as the rows make more.
  std::unordered_map<std::string, Verein*> clubs_;
  std::unordered_map<std::string, Spieler*> players_;
  std::unordered_map<const Diszi*, std::map<std::vector<std::string>, const Meldung*>> teams_;
};

}  // namespace

ImportReport ImportRegistrations(Document& doc, std::string_view csv) {
  ImportReport report;
  Importer(doc, report).Run(csv);
  return report;
}

ImportReport PreviewRegistrations(Document& doc, std::string_view csv) {
  std::string bytes;
  Document copy(doc.app);
  // Storing and reading back makes the copy. The second step runs just when the first reported no
  // error.
  if (StoreTournament(doc, bytes) || ReadTournament(copy, bytes, doc.path)) {
    // A tournament that cannot be copied cannot be stored either; the import itself says
    // what it would do with the rows.
    ImportReport report;
    report.error = Refusal{kMsgImportNoCopy, {}};
    return report;
  }
  // The rows change the copy, which ends with this function; the notes carry message ids and
  // strings, so they need nothing from it.
  return ImportRegistrations(copy, csv);
}

std::vector<std::string> ImportReportLines(const TurnierApp& app, const ImportReport& report) {
  std::vector<std::string> lines;
  // An error concerns the whole table, so its message stands alone, without totals.
  if (report.error) {
    lines.push_back(RefusalText(app, *report.error));
    return lines;
  }
  // Notes appear in the order in which the rows produced them. Refused and accepted rows differ in
  // the line's pattern, while the inner text is formatted the same way for both.
  for (const ImportNote& note : report.notes)
    lines.push_back(app.Format(note.refused ? kTextImportRefusedLine : kTextImportLine,
                               {std::to_string(note.line), RefusalText(app, note.what)}));
  lines.push_back(app.Format(
      kTextImportTotals,
      {std::to_string(report.rows), std::to_string(report.clubs), std::to_string(report.players),
       std::to_string(report.entries), std::to_string(report.refusedRows)}));
  return lines;
}

}  // namespace zelta
