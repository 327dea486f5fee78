/*
 * Turns a Document into the bytes of a tournament file and back, and reads and writes that file on
 * disk. Saving goes from SaveDocument through StoreTournament, which gives records storable
 * numbers, to the Store functions. Loading goes from LoadDocument through ReadTournament to
 * TournamentReader, which must read the fields in the order and width in which the Store functions
 * write them, since the format carries no field names. Players refer to clubs, and entries to
 * players, by number. A fault found while reading is thrown as ArchiveError and becomes a message
 * in ReadTournament.
 */
#include "file/tournament_file.h"

#include <algorithm>
#include <cctype>
#include <set>

#include "app/text_ids.h"
#include "app/texts.h"
#include "io/archive.h"
#include "model/document.h"
#include "model/plan.h"
#include "model/turnier_app.h"
#include "sport/sport.h"
#include "systems/systems.h"

namespace zelta {

namespace {

// With the sport's name behind it this is the first text of the file. Store writes it and
// SportOfSignature compares it, so another prefix would make existing files unrecognisable.
constexpr const char* kMagicPrefix = "ZELTA.";
// Spare words that close a record. Writer and reader share the value, so changing it would shift
// everything that follows in files already saved.
constexpr int kReservedWords = 8;

// The words of the archive reader's own faults.
int FaultTextId(ArchiveFault fault) {
  // ReadTournament comes here only when the error carries no text id of its own.
  switch (fault) {
    case ArchiveFault::kTruncated:
      return kMsgFileEndsEarly;
    case ArchiveFault::kUnknownClass:
      return kMsgUnknownClass;
    case ArchiveFault::kWrongSchema:
      return kMsgWrongSchema;
    case ArchiveFault::kWrongClass:
      return kMsgWrongClass;
    case ArchiveFault::kBadReference:
      return kMsgBadReference;
    case ArchiveFault::kBadUtf8:
      return kMsgBadUtf8;
    case ArchiveFault::kBadTextLength:
      return kMsgBadTextLength;
    case ArchiveFault::kNone:
      break;
  }
  return 0;
}

std::string ToText(int v) {
  return std::to_string(v);
}

void StoreName(ArchiveWriter& ar, const NameObject& r) {
  ar.Text(r.name);
  // Only 16 bits are kept, so StoreTournament has NumberForFile bring the numbers into range
  // before anything is written.
  ar.Word(static_cast<std::uint16_t>(r.number));
}

void StoreVerein(ArchiveWriter& ar, const Verein& v) {
  ar.NewObject("Verein");
  StoreName(ar, v);
  ar.Text(v.contact);
  ar.Text(v.city);  // the town comes before the street in the file
  ar.Text(v.street);
  ar.Text(v.phone);
  ar.Text(v.fax);
  ar.Text(v.remark);
  ar.Reserved(kReservedWords);
}

void StoreSpieler(ArchiveWriter& ar, const Spieler& s) {
  ar.NewObject("Spieler");
  StoreName(ar, s);
  // A player without a club (read so from a damaged file) keeps "no number".
  ar.Word(static_cast<std::uint16_t>(s.club ? s.club->number : kNoNumber));
  ar.Word(static_cast<std::uint16_t>(s.sex));
  ar.DWord(static_cast<std::uint32_t>(s.lastEnd));
  ar.Word(static_cast<std::uint16_t>(s.free));
  ar.Word(static_cast<std::uint16_t>(s.active));
  ar.Text(s.remark);
  ar.Reserved(kReservedWords);
}

void StoreMeldung(ArchiveWriter& ar, const Meldung& m, int disciplineNumber) {
  ar.NewObject("Meldung", &m);  // groups, pools and Swiss rounds refer to their entries
  StoreName(ar, m);
  ar.Word(static_cast<std::uint16_t>(disciplineNumber));
  // The count tells ReadMeldung how many player numbers follow; it refuses more than three.
  ar.Word(static_cast<std::uint16_t>(m.players().size()));
  for (const Spieler* p : m.players())
    ar.Word(static_cast<std::uint16_t>(p->number));
  ar.Word(static_cast<std::uint16_t>(m.startNumber));
  ar.Word(static_cast<std::uint16_t>(m.seed));
  ar.Word(static_cast<std::uint16_t>(m.place));
  ar.Word(static_cast<std::uint16_t>(m.byeCount));
  ar.Word(static_cast<std::uint16_t>(m.withdrawalRound));
  // A negative balance survives as two's complement: -1 is written as 0xFFFF, and SignedWord makes
  // it -1 again.
  ar.Word(static_cast<std::uint16_t>(static_cast<std::int16_t>(m.floatBalance)));
  ar.Word(static_cast<std::uint16_t>(m.withdrawn));
  ar.Reserved(7);
}

void StoreDiszi(ArchiveWriter& ar, const Diszi& d) {
  ar.NewObject("Diszi");
  StoreName(ar, d);
  ar.Word(static_cast<std::uint16_t>(d.status));
  ar.Word(static_cast<std::uint16_t>(d.playersPerEntry));
  ar.Word(static_cast<std::uint16_t>(d.sexRule));
  ar.Word(static_cast<std::uint16_t>(d.system));
  ar.Word(static_cast<std::uint16_t>(d.setsToWin));
  ar.Word(static_cast<std::uint16_t>(d.pointsPerSet));
  ar.Float(d.entryFee);
  ar.Word(static_cast<std::uint16_t>(d.firstCourt));
  ar.Word(static_cast<std::uint16_t>(d.lastCourt));
  ar.Word(static_cast<std::uint16_t>(d.groupsOrRounds));
  ar.DWord(static_cast<std::uint32_t>(d.twoRounds));
  ar.Word(static_cast<std::uint16_t>(d.rankingMode));
  ar.Word(static_cast<std::uint16_t>(d.onePointPerMatch));
  ar.Word(static_cast<std::uint16_t>(d.koMode));
  ar.Reserved(kReservedWords);
  // The entries go before the plan, whose references need the archive indexes that StoreMeldung
  // registers.
  ar.Count(d.entries.size());
  for (const Meldung* m : d.entries)
    StoreMeldung(ar, *m, d.number);
  // Nothing else marks the presence of a plan: ReadDiszi decides by the status written above
  // whether one follows. StoreTournament has already checked that the pointer is set.
  if (d.status != kBoarding) d.plan->Store(ar);
}

std::string Store(Document& doc, bool utf8, bool& lossy) {
  ArchiveWriter ar(utf8);
  ar.Text(kMagicPrefix + SportName(doc.app.sportIndex()));
  ar.Text(doc.name);
  ar.DWord(static_cast<std::uint32_t>(doc.entryCounter));
  // The marker uses up the first spare word, hence one fewer in the next line; 0 means
  // Windows-1252.
  ar.Word(utf8 ? kUtf8Marker : 0);
  ar.Reserved(kReservedWords - 1);
  // Clubs precede players and players precede disciplines, because the reader looks up club and
  // player numbers as soon as it meets them.
  ar.Count(doc.VereinListe.size());
  for (const Verein* v : doc.VereinListe)
    StoreVerein(ar, *v);
  ar.Count(doc.SpielerListe.size());
  for (const Spieler* s : doc.SpielerListe)
    StoreSpieler(ar, *s);
  ar.Count(doc.DisziListe.size());
  for (const Diszi* d : doc.DisziListe)
    StoreDiszi(ar, *d);
  lossy = ar.lossy();
  return ar.bytes();
}

// Numbers read must be unique within their list (32767, "no number", may repeat).
template <class T>
void CheckNumbers(const IndexList<T>& list, const char* what) {
  // A failed insert means that two records share a number, so a reference by that number would be
  // ambiguous. The numbers 1, 2, 32767, 32767 pass; 1, 2, 2 is refused, naming 2.
  std::set<int> seen;
  for (const T* r : list) {
    if (r->number == kNoNumber) continue;
    if (!seen.insert(r->number).second)
      ArchiveReader::Fail(kMsgDuplicateNumber, {what, ToText(r->number)});
  }
}

void LoadName(ArchiveReader& ar, NameObject& r) {
  r.name = ar.Text();
  r.number = ar.Word();
}

// Reads the archive in a single pass, straight into the document. A new record joins its list
// before its fields are read, so when a read throws, the half-filled record is already in the
// lists that ReadTournament empties.
class TournamentReader {
 public:
  TournamentReader(Document& doc, ArchiveReader& ar, const Sportart& sport)
      : doc_(doc), ar_(ar), sport_(sport) {}

  // A club that is not found is counted and not refused; ReadTournament reports the total once the
  // file has been read.
  int playersWithoutClub = 0;

  void Read() {
    // The name comes before the header word that tells the encoding.
    const std::string rawName = ar_.RawText();
    doc_.entryCounter = static_cast<std::int32_t>(ar_.DWord());
    ar_.SetUtf8(ar_.Word() == kUtf8Marker);
    ar_.Reserved(kReservedWords - 1);
    // Decoding has to wait for SetUtf8: until then the reader assumes Windows-1252 and would
    // garble a UTF-8 name.
    doc_.name = ar_.Decode(rawName);

    for (std::size_t n = ar_.Count(); n > 0; --n)
      ReadVerein();
    // Checked before Renumber, so that the numbers are judged as the file holds them.
    CheckNumbers(doc_.VereinListe, "Verein");
    doc_.VereinListe.Renumber();
    for (std::size_t n = ar_.Count(); n > 0; --n)
      ReadSpieler();
    CheckNumbers(doc_.SpielerListe, "Spieler");
    doc_.SpielerListe.Renumber();
    for (std::size_t n = ar_.Count(); n > 0; --n)
      ReadDiszi();
    CheckNumbers(doc_.DisziListe, "Diszi");
    doc_.DisziListe.Renumber();
    // Leftover bytes mean that file and reader disagree about the contents, so they count as
    // damage although every record could be read.
    if (!ar_.AtEnd())
      ArchiveReader::Fail(kMsgTrailingBytes, {ToText(static_cast<int>(ar_.position()))});
  }

 private:
  void ReadVerein() {
    ar_.NewObject({"Verein"});
    auto* v = new Verein();
    doc_.VereinListe.AddTail(v);
    LoadName(ar_, *v);
    v->contact = ar_.Text();
    v->city = ar_.Text();
    v->street = ar_.Text();
    v->phone = ar_.Text();
    v->fax = ar_.Text();
    v->remark = ar_.Text();
    ar_.Reserved(kReservedWords);
  }

  void ReadSpieler() {
    ar_.NewObject({"Spieler"});
    auto* s = new Spieler();
    doc_.SpielerListe.AddTail(s);
    LoadName(ar_, *s);
    s->club = doc_.VereinListe.FindByNumber(ar_.Word());
    if (!s->club) ++playersWithoutClub;
    s->sex = ar_.Word();
    s->lastEnd = ar_.DWord();
    s->free = ar_.Word();
    s->active = ar_.Word();
    s->remark = ar_.Text();
    ar_.Reserved(kReservedWords);
  }

  void ReadDiszi() {
    ar_.NewObject({"Diszi"});
    auto* d = new Diszi(sport_, doc_.app.courtCount());
    doc_.DisziListe.AddTail(d);
    LoadName(ar_, *d);
    d->status = ar_.Word();
    // The status decides below whether a plan is read, so an unknown value is refused at once.
    if (d->status > kFinished)
      ArchiveReader::Fail(kMsgBadValue, {ToText(d->status), "status", d->name});
    d->playersPerEntry = ar_.Word();
    d->sexRule = ar_.Word();
    d->system = ar_.Word();
    d->setsToWin = ar_.Word();
    d->pointsPerSet = ar_.Word();
    d->entryFee = ar_.Float();
    d->firstCourt = ar_.Word();
    d->lastCourt = ar_.Word();
    d->groupsOrRounds = ar_.Word();
    d->twoRounds = static_cast<std::int32_t>(ar_.DWord());
    d->rankingMode = ar_.Word();
    d->onePointPerMatch = ar_.Word();
    d->koMode = ar_.Word();
    ar_.Reserved(kReservedWords);
    for (std::size_t n = ar_.Count(); n > 0; --n)
      ReadMeldung(*d);
    CheckNumbers(d->entries, "Meldung");
    d->entries.Renumber();
    if (d->status != kBoarding) {
      // MakePlan gets the discipline with its settings and entries already in place. Entries must
      // also be known to the archive before Load, which may refer to them.
      d->plan = MakePlan(*d, doc_.app);
      if (!d->plan) ArchiveReader::Fail(kMsgDrawUnreadable, {d->name});
      d->plan->Load(ar_);
      // Load gets the plan out of the bytes, Validate then judges the result. Its reason is thrown
      // like an archive fault, so ReadTournament words both in the same way.
      if (const std::optional<PlanFault> fault = d->plan->Validate())
        ArchiveReader::Fail(fault->reason.id, fault->reason.args);
    }
  }

  void ReadMeldung(Diszi& d) {
    ar_.NewObject({"Meldung"});
    auto* m = new Meldung(&d);
    d.entries.AddTail(m);
    // Has to come before any other object is started, because Remember files the entry under the
    // index of the latest one.
    ar_.Remember(m);
    LoadName(ar_, *m);
    ar_.Word();  // the discipline's number; the entry belongs to the discipline being read
    const int count = ar_.Word();
    if (count > 3) ArchiveReader::Fail(kMsgBadValue, {ToText(count), "players", m->name});
    for (int i = 0; i < count; ++i) {
      const int number = ar_.Word();
      Spieler* p = doc_.SpielerListe.FindByNumber(number);
      // Refuses both an unknown number and a player listed twice in the entry: with 4, 9, 4 the
      // second 4 fails on HasPlayer.
      if (!p || m->HasPlayer(p)) ArchiveReader::Fail(kMsgMissingPlayer, {m->name, ToText(number)});
      m->LinkPlayer(p);
    }
    m->startNumber = ar_.Word();
    m->seed = ar_.Word();
    m->place = ar_.Word();
    m->byeCount = ar_.Word();
    m->withdrawalRound = ar_.Word();
    m->floatBalance = ar_.SignedWord();
    m->withdrawn = ar_.Word();
    ar_.Reserved(7);
  }

  Document& doc_;
  ArchiveReader& ar_;
  const Sportart& sport_;
};

// Numbers every record of the list that the file cannot hold as it is: unnumbered ones, and
// in an entry list one numbered like the bye (which older versions could give). False when the
// list has more records than numbers.
template <class T>
bool NumberForFile(IndexList<T>& list, bool entries) {
  for (T* r : list)
    if (r->number < 0 || r->number > kLargestNumber || (entries && r->number == kByeNumber))
      r->number = kNoNumber;
  // The loop above has set unusable numbers to kNoNumber, which Renumber replaces. A record still
  // without a number afterwards shows that the numbers ran out.
  list.Renumber();
  return std::none_of(list.begin(), list.end(), [](const T* r) { return r->number == kNoNumber; });
}

// The sport whose signature (the magic text with its length byte) the bytes start with; -1
// for none.
int SportOfSignature(std::string_view bytes) {
  // The size must exceed the text's length because of the length byte in front: a text of 12 bytes
  // needs at least 13. Comparing that byte also keeps a sport from matching when its name is only
  // the beginning of the stored one.
  for (int i = 0; i < kSportCount; ++i) {
    const std::string magic = kMagicPrefix + SportName(i);
    if (bytes.size() > magic.size() && static_cast<unsigned char>(bytes[0]) == magic.size() &&
        bytes.substr(1, magic.size()) == magic)
      return i;
  }
  return -1;
}

std::string Lower(std::string s) {
  for (char& c : s)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

FileError StoreTournament(Document& doc, std::string& bytes) {
  TurnierApp& app = doc.app;
  // Checked before anything is renumbered or written, since StoreDiszi dereferences the plan.
  for (const Diszi* d : doc.DisziListe)
    if (d->status != kBoarding && !d->plan) return app.Format(kMsgDrawUnreadable, {d->name});
  // Never a file that cannot be read back: every record gets a number the file can hold.
  const auto full = [&app](const std::string& list) {
    return app.Format(kMsgListFull, {list, std::to_string(kMostRecords)});
  };
  // All lists are numbered before the first byte is written, because a player stores its club's
  // number and an entry those of its players and discipline. The new numbers stay in the document
  // even if a later step fails.
  if (!NumberForFile(doc.VereinListe, false)) return full(app.Text(kTextClubs));
  if (!NumberForFile(doc.SpielerListe, false)) return full(app.Text(kTextPlayers));
  if (!NumberForFile(doc.DisziListe, false)) return full(app.Text(kTextDisciplines));
  for (Diszi* d : doc.DisziListe)
    if (!NumberForFile(d->entries, true)) return full(d->name);
  bool lossy = false;
  bytes = Store(doc, false, lossy);
  // One marker in the header governs the texts of the whole file, so a single text that does not
  // fit means writing everything again.
  if (lossy) bytes = Store(doc, true, lossy);
  return std::nullopt;
}

FileError ReadTournament(Document& doc, std::string_view bytes, const std::string& fileName) {
  doc.Empty();
  TurnierApp& app = doc.app;
  // A file that does not start with the signature is no tournament at all, however short.
  const int sport = SportOfSignature(bytes);
  if (sport < 0) return app.Text(kMsgIllegalFileType);
  try {
    ArchiveReader ar(bytes);
    // Steps over the signature, which SportOfSignature has already matched.
    ar.RawText();
    TournamentReader reader(doc, ar, *SportartFor(sport));
    reader.Read();
    // The disciplines were built with the sport handed to the reader, so the program's own can
    // wait until the whole file has proved readable.
    if (sport != app.sportIndex()) app.SelectSport(sport);
    if (reader.playersWithoutClub > 0)
      app.prompter.Message(
          app.Format(kMsgPlayersWithoutClub, {ToText(reader.playersWithoutClub), fileName}));
    return std::nullopt;
  } catch (const ArchiveError& e) {
    doc.Empty();
    // The reason is filled with the error's own arguments first and then set beside the file name
    // in the outer message.
    const int reason = e.textId ? e.textId : FaultTextId(e.fault);
    return app.Format(kMsgFileDamaged, {fileName, FormatText(app.Text(reason), e.args)});
  }
}

FileError LoadDocument(Document& doc, const std::string& path, FileSystem& fs) {
  std::string bytes;
  if (FileError e = ReadFile(path, bytes, fs)) {
    doc.Empty();
    return doc.app.Format(kMsgCannotReadFile, {path, *e});
  }
  if (FileError e = ReadTournament(doc, bytes, path)) return e;
  // Reached only after a complete read, so temporary files stay beside a file that turns out to be
  // damaged.
  RemoveLeftovers(path, fs);
  doc.path = path;
  doc.SetModified(false);
  return std::nullopt;
}

std::string BackupPath(const std::string& path) {
  // The length test keeps size() - 4 from wrapping on short paths. Only the comparison is in lower
  // case: Cup.ZLT gives Cup.ZL~, and Cup.txt gives an empty string.
  if (path.size() < 4 || Lower(path.substr(path.size() - 4)) != ".zlt") return {};
  std::string backup = path;
  backup.back() = '~';
  return backup;
}

FileError SaveDocument(Document& doc, const std::string& path, FileSystem& fs) {
  std::string bytes;
  // The bytes are complete in memory before the disk is touched, so a tournament that cannot be
  // stored leaves the old file alone.
  if (FileError e = StoreTournament(doc, bytes))
    return doc.app.Format(kMsgCannotSaveFile, {path, *e});
  if (FileError e = WriteFileAtomically(path, bytes, fs, BackupPath))
    return doc.app.Format(kMsgCannotSaveFile, {path, *e});
  doc.path = path;
  doc.SetModified(false);
  return std::nullopt;
}

}  // namespace zelta
