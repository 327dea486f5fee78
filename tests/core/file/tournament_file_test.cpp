/*
 * Checks the tournament file down to its bytes: StoreTournament turns a document into a string,
 * ReadTournament fills a document from one, and SaveDocument and LoadDocument do the same with
 * files on disk. The first tests fix the layout, the text encodings and the round trip, then
 * damage good bytes in known places and expect a clear message and an empty document. The tests on
 * disk run against a file system that can be told to fail at a given call, to show what is left of
 * the file and its backup. Most tests fill one context, store it and read the bytes into a second
 * one.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "file/tournament_file.h"
#include "file_system_fakes.h"
#include "io/archive.h"
#include "model/plan.h"
#include "sport/sport.h"
#include "systems/systems.h"
#include "test_support.h"

namespace zelta {
namespace {

using test::Context;
using test::Faulty;
using test::Step;
namespace fs = std::filesystem;

// Stores the document and fails the calling test if that is refused. Storing can also give records
// new numbers, so a call may change the context it is given.
std::string Bytes(Context& c) {
  std::string bytes;
  EXPECT_FALSE(StoreTournament(c.doc, bytes).has_value());
  return bytes;
}

std::size_t Occurrences(const std::string& hay, const std::string& needle) {
  std::size_t n = 0;
  // The search goes on one byte after each hit, so overlapping occurrences count too.
  for (auto at = hay.find(needle); at != std::string::npos; at = hay.find(needle, at + 1))
    ++n;
  return n;
}

// A small sample: two clubs, three players, one boarding discipline with two entries.
void FillSample(Context& c) {
  // Every text here fits Windows-1252, so the file holds single-byte text; the damage tests below
  // rely on that and on the order in which the records are stored.
  c.doc.name = "Club Cup";
  Verein* nord = c.AddClub("TV Nord");
  Verein* sued = c.AddClub("SV Süd");
  Spieler* anna = c.AddPlayer("Anna", nord, 1);
  Spieler* berta = c.AddPlayer("Berta", sued, 1);
  // A player without an entry, so the player list is longer than the entries alone would need.
  c.AddPlayer("Carl", nord, 0);
  Diszi* d = c.AddDiszi("Women's singles");
  c.AddEntry(d, {anna});
  c.AddEntry(d, {berta});
}

// Every field of every record with a value other than its default.
void FillEveryField(Context& c) {
  // The sizes are chosen for the file's limits: 300 characters do not fit a one-byte length, and
  // 70000 fits no 16-bit number, neither as the counter nor as the length of the club's remark
  // below.
  c.doc.name = std::string(300, 'N');
  c.doc.entryCounter = 70000;
  Verein* v = c.AddClub("Größe & Söhne");
  v->contact = "Jürgen";
  v->street = "Hauptstraße 1";
  v->city = "12345 Köln";
  v->phone = "0221 1";
  v->fax = "0221 2";
  v->remark = std::string(70000, 'r');
  Spieler* p = c.AddPlayer("Zoë", v, 1);
  p->lastEnd = 1765432100;
  p->free = 0;
  p->active = 0;
  // Both signs exist in Windows-1252 but not in Latin-1, so a plain cut of code points to one byte
  // would lose them.
  p->remark = "€ and ™";
  Spieler* q = c.AddPlayer("Otto", v, 0);
  Diszi* d = c.AddDiszi("Mixed");
  d->twoRounds = 1;
  d->groupsOrRounds = 4;
  d->rankingMode = 2;
  d->onePointPerMatch = 1;
  d->koMode = 1;
  d->playersPerEntry = 2;
  d->sexRule = kMixed;
  d->system = kSwiss;
  d->setsToWin = 3;
  d->pointsPerSet = 21;
  // 7.35 has no exact binary form, so the fee reads back equal only if the float itself is stored,
  // not a rounded text.
  d->entryFee = 7.35f;
  d->firstCourt = 3;
  d->lastCourt = 11;
  Meldung* m = c.AddEntry(d, {p, q});
  m->startNumber = 12;
  m->seed = 2;
  m->place = 3;
  m->withdrawn = 1;
  m->byeCount = 1;
  m->withdrawalRound = 4;
  // A negative value shows that the sign survives the file.
  m->floatBalance = -2;
  m->EntryName();
}

void ExpectSameTournament(const Document& a, const Document& b) {
  EXPECT_EQ(a.name, b.name);
  EXPECT_EQ(a.entryCounter, b.entryCounter);
  // Sizes are asserted, not just expected, because the loop indexes both lists with the same
  // position.
  ASSERT_EQ(a.VereinListe.size(), b.VereinListe.size());
  for (std::size_t i = 0; i < a.VereinListe.size(); ++i) {
    const Verein &x = *a.VereinListe[i], &y = *b.VereinListe[i];
    EXPECT_EQ(x.name, y.name);
    EXPECT_EQ(x.number, y.number);
    EXPECT_EQ(x.contact, y.contact);
    EXPECT_EQ(x.street, y.street);
    EXPECT_EQ(x.city, y.city);
    EXPECT_EQ(x.phone, y.phone);
    EXPECT_EQ(x.fax, y.fax);
    EXPECT_EQ(x.remark, y.remark);
  }
  ASSERT_EQ(a.SpielerListe.size(), b.SpielerListe.size());
  for (std::size_t i = 0; i < a.SpielerListe.size(); ++i) {
    const Spieler &x = *a.SpielerListe[i], &y = *b.SpielerListe[i];
    EXPECT_EQ(x.name, y.name);
    EXPECT_EQ(x.number, y.number);
    // The two documents own different club objects, so the clubs are compared by number; -1 stands
    // for a player without a club.
    EXPECT_EQ(x.club ? x.club->number : -1, y.club ? y.club->number : -1);
    EXPECT_EQ(x.sex, y.sex);
    EXPECT_EQ(x.lastEnd, y.lastEnd);
    EXPECT_EQ(x.free, y.free);
    EXPECT_EQ(x.active, y.active);
    EXPECT_EQ(x.remark, y.remark);
    EXPECT_EQ(x.entries.size(), y.entries.size());
  }
  ASSERT_EQ(a.DisziListe.size(), b.DisziListe.size());
  for (std::size_t i = 0; i < a.DisziListe.size(); ++i) {
    const Diszi &x = *a.DisziListe[i], &y = *b.DisziListe[i];
    EXPECT_EQ(x.name, y.name);
    EXPECT_EQ(x.number, y.number);
    EXPECT_EQ(x.twoRounds, y.twoRounds);
    EXPECT_EQ(x.groupsOrRounds, y.groupsOrRounds);
    EXPECT_EQ(x.rankingMode, y.rankingMode);
    EXPECT_EQ(x.onePointPerMatch, y.onePointPerMatch);
    EXPECT_EQ(x.koMode, y.koMode);
    EXPECT_EQ(x.status, y.status);
    EXPECT_EQ(x.playersPerEntry, y.playersPerEntry);
    EXPECT_EQ(x.sexRule, y.sexRule);
    EXPECT_EQ(x.system, y.system);
    EXPECT_EQ(x.setsToWin, y.setsToWin);
    EXPECT_EQ(x.pointsPerSet, y.pointsPerSet);
    EXPECT_EQ(x.entryFee, y.entryFee);
    EXPECT_EQ(x.firstCourt, y.firstCourt);
    EXPECT_EQ(x.lastCourt, y.lastCourt);
    ASSERT_EQ(x.entries.size(), y.entries.size());
    for (std::size_t j = 0; j < x.entries.size(); ++j) {
      const Meldung &e = *x.entries[j], &f = *y.entries[j];
      EXPECT_EQ(e.name, f.name);
      EXPECT_EQ(e.number, f.number);
      // The entry has to point to the discipline of its own document; pointers of a and b can
      // never be equal.
      EXPECT_EQ(f.discipline, &y);
      ASSERT_EQ(e.players().size(), f.players().size());
      for (std::size_t k = 0; k < e.players().size(); ++k) {
        EXPECT_EQ(e.players()[k]->number, f.players()[k]->number);
        // The link goes both ways: the entry lists the player, and the player lists the entry,
        // which the file reader has to set up again.
        EXPECT_TRUE(f.players()[k]->entries.Contains(&f));
      }
      EXPECT_EQ(e.startNumber, f.startNumber);
      EXPECT_EQ(e.seed, f.seed);
      EXPECT_EQ(e.place, f.place);
      EXPECT_EQ(e.withdrawn, f.withdrawn);
      EXPECT_EQ(e.byeCount, f.byeCount);
      EXPECT_EQ(e.withdrawalRound, f.withdrawalRound);
      EXPECT_EQ(e.floatBalance, f.floatBalance);
    }
  }
}

TEST(TournamentFile, EveryFieldOfEveryRecordReadsBack) {
  Context a;
  FillEveryField(a);
  const std::string bytes = Bytes(a);
  Context b;
  // The name passed along is used in messages; the bytes come from memory.
  ASSERT_FALSE(ReadTournament(b.doc, bytes, "x.zlt").has_value());
  ExpectSameTournament(a.doc, b.doc);
  EXPECT_EQ(b.doc.DisziListe[0]->entries[0]->floatBalance, -2);
  // Written again, the same bytes.
  EXPECT_EQ(Bytes(b), bytes);
}

TEST(TournamentFile, TextLengthForms) {
  Context c;
  c.doc.name = std::string(300, 'N');
  c.AddClub("K")->remark = std::string(70000, 'r');
  const std::string bytes = Bytes(c);
  // Magic "ZELTA.BADMINTON" (15 bytes with its one-byte length), then the name.
  ASSERT_EQ(bytes.substr(0, 16), std::string("\x0f") + "ZELTA.BADMINTON");
  // A length that does not fit one byte is written as ff and then 16 bits, low byte first: 2c 01
  // is 0x012c, which is 300. The name starts at offset 16, right after the signature.
  EXPECT_EQ(bytes.substr(16, 3), std::string("\xff\x2c\x01", 3));
  // When 16 bits are too few as well, ff ff ff comes first and 32 bits follow: 70 11 01 00 is
  // 0x00011170, which is 70000. The length 7 is given to the string because its last byte is zero
  // and would end a plain literal.
  EXPECT_NE(bytes.find(std::string("\xff\xff\xff\x70\x11\x01\x00", 7)), std::string::npos);
}

TEST(TournamentFile, ExactLayoutOfASmallFile) {
  Context c;
  c.doc.name = "Cup";
  c.doc.entryCounter = 2;
  c.AddClub("A");
  // Built piece by piece so that a change of the format shows up at once, even one that the reader
  // would follow. Strings with zero bytes are given their length, otherwise they would end at the
  // first zero.
  std::string expected;
  expected += std::string("\x0f") + "ZELTA.BADMINTON";
  expected += std::string("\x03") + "Cup";
  // The entry counter takes 32 bits, low byte first.
  expected += std::string("\x02\x00\x00\x00", 4);
  expected += std::string(16, '\0');                                   // reserved words
  expected += std::string("\x01\x00", 2);                              // one club
  expected += std::string("\xff\xff\x00\x00\x06\x00", 6) + "Verein";   // new class, schema 0
  // The number is 16 bits, low byte first: 31 75 is 0x7531, which is 30001, the number the first
  // club gets.
  expected += std::string("\x01") + "A" + std::string("\x31\x75", 2);  // name, number 30001
  // Contact, street, city, phone, fax and remark; an empty text is a single zero length byte.
  expected += std::string(6, '\0');                                    // six empty texts
  expected += std::string(16, '\0');                                   // reserved words
  expected += std::string("\x00\x00\x00\x00", 4);                      // no players, no disciplines
  EXPECT_EQ(Bytes(c), expected);
}

TEST(TournamentFile, EachClassNameIsWrittenOnce) {
  Context c;
  FillSample(c);
  const std::string bytes = Bytes(c);
  // The first record of a class carries the class name, later ones refer back to it.
  for (const char* name : {"Verein", "Spieler", "Diszi", "Meldung"})
    EXPECT_EQ(Occurrences(bytes, name), 1u) << name;
  // The second club refers to its class by index: class 1 was the first written.
  const std::string second = std::string("\x01\x80", 2) + "\x07" + "TV Nord";
  // Bytes 01 80 are 0x8001: the high bit marks a class reference and 1 is its index. TV Nord is
  // added first but stands second in the file, after SV Süd, so the order of adding is not the
  // order of the list.
  EXPECT_NE(bytes.find(second), std::string::npos);
}

TEST(TournamentFile, WindowsTextStaysSingleByteAndOtherTextBecomesUtf8) {
  Context latin;
  latin.doc.name = "Köln €";
  std::string bytes = Bytes(latin);
  // In Windows-1252 ö is the byte f6 and the euro sign 80, one byte each.
  EXPECT_NE(bytes.find("K\xf6ln \x80"), std::string::npos);
  // Offset 27: 16 bytes of signature, 7 for the name with its length byte, 4 for the entry
  // counter. This is the first of the reserved bytes, which stays zero for single-byte text.
  EXPECT_EQ(bytes[16 + 7 + 4], '\0');  // no marker

  Context other;
  other.doc.name = "Łódź";
  // This name would fit Windows-1252 on its own, but the encoding is chosen for the file as a
  // whole.
  other.AddClub("Köln");
  bytes = Bytes(other);
  // The Polish name takes 7 bytes in UTF-8, so the marker is expected at 16 + 1 + 7 + 4 = 28,
  // where the reserved bytes begin.
  const std::size_t marker = 16 + 1 + std::string("Łódź").size() + 4;
  EXPECT_EQ(bytes.substr(marker, 2), "\x38\x55");
  EXPECT_NE(bytes.find("Köln"), std::string::npos);  // every text in UTF-8 then
  Context back;
  ASSERT_FALSE(ReadTournament(back.doc, bytes, "x.zlt").has_value());
  // The reader has to see the marker before it converts the name, although the name stands ahead
  // of it in the file.
  EXPECT_EQ(back.doc.name, "Łódź");
  EXPECT_EQ(back.doc.VereinListe[0]->name, "Köln");
}

TEST(TournamentFile, UnassignedWindowsBytesSurviveARoundTrip) {
  Context c;
  c.doc.name = "x";
  std::string bytes = Bytes(c);
  // Offset 17 is the only character of the name, after 16 bytes of signature and the length byte.
  bytes.replace(17, 1, "\x81");  // a byte Windows-1252 leaves unassigned
  Context back;
  ASSERT_FALSE(ReadTournament(back.doc, bytes, "x.zlt").has_value());
  // The reader turns the byte into some text and the writer has to turn it back into the same
  // byte, so that opening and saving does not alter such a name.
  EXPECT_EQ(Bytes(back), bytes);
}

TEST(TournamentFile, NumbersAreResolvedWhateverTheListPosition) {
  Context c;
  Verein* first = c.AddClub("A");
  Verein* second = c.AddClub("B");
  c.AddPlayer("P", second);
  std::string bytes = Bytes(c);
  // The player's record refers to this number, not to the club's place in the list.
  ASSERT_EQ(second->number, 30002);
  Context back;
  ASSERT_FALSE(ReadTournament(back.doc, bytes, "x.zlt").has_value());
  // The link is a pointer into the new document's own list.
  EXPECT_EQ(back.doc.SpielerListe[0]->club, back.doc.VereinListe[1]);
  (void)first;
}

TEST(TournamentFile, FileOfAnotherSportSwitchesTheSport) {
  // The 5 picks the sport by its index; the document then writes that sport's name in its
  // signature.
  Context tennis(5);
  FillSample(tennis);
  const std::string bytes = Bytes(tennis);
  // Position 0 holds the length byte, so the text starts at 1.
  ASSERT_EQ(bytes.substr(1, 12), "ZELTA.TENNIS");
  Context c;  // badminton
  ASSERT_FALSE(ReadTournament(c.doc, bytes, "t.zlt").has_value());
  // Reading changes the sport of the running program, not just of the document: the user is told,
  // the choice goes into the settings, and the disciplines read take their rules from the new
  // sport.
  EXPECT_EQ(c.app.sportIndex(), 5);
  ASSERT_EQ(c.prompter.messages.size(), 1u);
  EXPECT_EQ(c.prompter.messages[0], "Changed to Tennis");
  EXPECT_EQ(c.profile.values["PARAMETER/ZELTA"], "TENNIS");
  EXPECT_EQ(&c.doc.DisziListe[0]->sport(), SportartFor(5));
}

TEST(TournamentFile, UnknownMagicIsAnIllegalFileType) {
  Context c;
  FillSample(c);
  std::string bytes = Bytes(c);
  // The replacement is also 15 bytes long, so the length byte stays right and only the name is
  // unknown.
  bytes.replace(1, 15, "ZELTA.CURLING!!");
  Context back;
  // The document had content before, which a failed read must not leave standing.
  back.doc.name = "previous";
  const FileError e = ReadTournament(back.doc, bytes, "x.zlt");
  ASSERT_TRUE(e.has_value());
  EXPECT_EQ(*e, "Illegal file type");
  EXPECT_TRUE(back.doc.name.empty());
  EXPECT_TRUE(back.doc.VereinListe.empty());
  // An unknown signature must not switch the sport either.
  EXPECT_EQ(back.app.sportIndex(), 0);
}

// Only a file that starts with a tournament's signature is read as one; a cut tournament file
// is damaged.
TEST(TournamentFile, AFileWithoutTheSignatureIsAnIllegalFileType) {
  Context c;
  FillSample(c);
  const std::string good = Bytes(c);
  // The length byte and 15 characters, 16 bytes in all. Below that length a file counts as the
  // wrong type, from there on as a cut tournament: 8 bytes give "Illegal file type", exactly 16
  // give "ends too early (after 16 bytes)".
  const std::string signature = "\x0fZELTA.BADMINTON";
  ASSERT_EQ(good.substr(0, signature.size()), signature);
  // The PNG start contains zero bytes, so its length of 16 is spelled out. The signature of
  // another length has a length byte of 16 and one more character, and must not pass because it
  // begins like the right one.
  struct Case {
    const char* what;
    std::string bytes;
    const char* error;
  } cases[] = {
      {"empty", "", "Illegal file type"},
      {"text", "just a text file\n", "Illegal file type"},
      {"one byte", "\x0f", "Illegal file type"},
      {"half the signature", good.substr(0, 8), "Illegal file type"},
      {"PNG", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16) + std::string(200, '\0'),
       "Illegal file type"},
      {"signature with another length", "\x10ZELTA.BADMINTON!" + good.substr(16),
       "Illegal file type"},
      {"the signature alone", signature,
       "File cut.zlt is damaged: the file ends too early (after 16 bytes)"},
      {"cut after the signature", good.substr(0, 20),
       "File cut.zlt is damaged: the file ends too early (after 20 bytes)"},
  };
  for (const Case& k : cases) {
    Context back;
    const FileError e = ReadTournament(back.doc, k.bytes, "cut.zlt");
    ASSERT_TRUE(e.has_value()) << k.what;
    EXPECT_EQ(*e, k.error) << k.what;
    EXPECT_TRUE(back.doc.VereinListe.empty()) << k.what;
  }
}

TEST(TournamentFile, EveryTruncationIsACleanError) {
  Context c;
  FillSample(c);
  const std::string bytes = Bytes(c);
  // Stops one byte short of the full length, the only one that reads without an error.
  for (std::size_t n = 0; n < bytes.size(); ++n) {
    Context back;
    const FileError e = ReadTournament(back.doc, std::string_view(bytes).substr(0, n), "cut.zlt");
    ASSERT_TRUE(e.has_value()) << n;
    // Up to the signature the message may be the one about the file type, which does not name the
    // file; past it the file has to be named.
    if (n > 16) {
      EXPECT_NE(e->find("cut.zlt"), std::string::npos) << *e;
    }
    // The cut may come after clubs and players have been read in full; these have to go again too.
    EXPECT_TRUE(back.doc.VereinListe.empty() && back.doc.SpielerListe.empty() &&
                back.doc.DisziListe.empty())
        << n;
  }
}

// Replaces the first occurrence of `from` in the bytes.
std::string Patched(std::string bytes, const std::string& from, const std::string& to) {
  // A pattern that is not found fails the test, since the unchanged bytes would read well and the
  // case would prove nothing. The replacement may have another length, which shifts the bytes
  // after it.
  const auto at = bytes.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) bytes.replace(at, from.size(), to);
  return bytes;
}

TEST(TournamentFile, DamagedFilesGiveAClearError) {
  Context c;
  FillSample(c);
  const std::string good = Bytes(c);
  // The head of the first record of a class: ff ff for a new class, the schema in 16 bits, the
  // length of the name in 16 bits, then the name.
  const std::string verein = std::string("\xff\xff\x00\x00\x06\x00", 6) + "Verein";
  const std::string spieler = std::string("\xff\xff\x00\x00\x07\x00", 6) + "Spieler";
  // The first place where these two bytes occur is the head of the second club, so that is the
  // record Patched hits.
  const std::string secondClub = std::string("\x01\x80", 2);
  // The reference cases replace the head of the second club. 09 80 is a class reference with index
  // 9, which does not exist; 02 00 lacks the high bit and so means object 2, the club read before;
  // 00 00 means no object. A list takes new objects, so the last two are refused as well.
  struct Case {
    const char* what;
    std::string bytes;
    const char* reason;
  } cases[] = {
      {"wrong schema", Patched(good, verein, std::string("\xff\xff\x01\x00\x06\x00", 6) + "Verein"),
       "class Verein has schema 1 instead of 0"},
      {"unknown class",
       Patched(good, verein, std::string("\xff\xff\x00\x00\x06\x00", 6) + "Verain"),
       "unknown class name \"Verain\""},
      {"class where another belongs",
       Patched(good, spieler, std::string("\xff\xff\x00\x00\x07\x00", 6) + "Meldung"),
       "class Meldung where Spieler was expected"},
      {"class index out of range", Patched(good, secondClub, std::string("\x09\x80", 2)),
       "invalid object reference 9"},
      {"reference to an object read before", Patched(good, secondClub, std::string("\x02\x00", 2)),
       "invalid object reference 2"},
      {"null object in a list", Patched(good, secondClub, std::string("\x00\x00", 2)),
       "invalid object reference 0"},
      {"bytes after the tournament", good + "x", "unexpected data after byte"},
      {"reserved text length form",
       Patched(good, std::string("\x08") + "Club Cup", std::string("\xff\xfe\xff")),
       "unknown text length form at byte 16"},
  };
  for (const Case& k : cases) {
    Context back;
    const FileError e = ReadTournament(back.doc, k.bytes, "bad.zlt");
    ASSERT_TRUE(e.has_value()) << k.what;
    EXPECT_NE(e->find("File bad.zlt is damaged: "), std::string::npos) << *e;
    // The reason is searched for inside the message, as some messages go on with a position.
    EXPECT_NE(e->find(k.reason), std::string::npos) << k.what << ": " << *e;
    EXPECT_TRUE(back.doc.VereinListe.empty() && back.doc.SpielerListe.empty()) << k.what;
  }
}

TEST(TournamentFile, BadReferencesAndNumbers) {
  // An entry naming a player the file lacks.
  {
    Context c;
    FillSample(c);
    // The first player in the list; her record and her entry both write this number.
    Spieler* anna = c.doc.SpielerListe[0];
    std::string bytes = Bytes(c);
    // 30009 is 0x7539, stored as 39 75. Storing now writes it in the player's record and in the
    // entry, and the patch sets just the player's record back to 30001, so the entry refers to
    // nobody.
    anna->number = 30009;
    std::string patched = Bytes(c);  // the entry now refers to 30009; make the player 30001 again
    const std::string annaRecord = std::string("\x04") + "Anna" + std::string("\x39\x75", 2);
    patched =
        Patched(patched, annaRecord, std::string("\x04") + "Anna" + std::string("\x31\x75", 2));
    Context back;
    const FileError e = ReadTournament(back.doc, patched, "bad.zlt");
    ASSERT_TRUE(e.has_value());
    EXPECT_NE(e->find("refers to player number 30009"), std::string::npos) << *e;
    (void)bytes;
  }
  // Two clubs with the same number.
  {
    Context c;
    c.AddClub("A");
    c.AddClub("B");
    // The second club's number 32 75, which is 30002, becomes 31 75, the number of the first. With
    // two clubs of one number, a player's reference would no longer be clear.
    std::string bytes = Patched(Bytes(c), std::string("\x01") + "B" + std::string("\x32\x75", 2),
                                std::string("\x01") + "B" + std::string("\x31\x75", 2));
    Context back;
    const FileError e = ReadTournament(back.doc, bytes, "bad.zlt");
    ASSERT_TRUE(e.has_value());
    EXPECT_NE(e->find("Verein number 30001 occurs twice"), std::string::npos) << *e;
  }
}

// Whatever numbers the records carry, the file written reads back: an entry numbered like the
// bye (as older versions could number one) stays a side of its match, numbers past 65535 are
// given anew, and a list with more records than numbers is refused before anything is written.
TEST(TournamentFile, NumbersAreMadeStorableBeforeWriting) {
  {
    Context c;
    Verein* club = c.AddClub("A");
    // With the largest number taken, counting up for the next club leads past what the file can
    // hold.
    club->number = kLargestNumber;
    Verein* next = c.AddClub("B");
    Diszi* d = c.AddDiszi("Singles");
    Meldung* first = c.AddEntry(d, {c.AddPlayer("P1", club)});
    Meldung* second = c.AddEntry(d, {c.AddPlayer("P2", next)});
    // A match stores its sides by entry number, so an entry with the number of the bye would read
    // back as a bye.
    first->number = kByeNumber;
    second->number = 70000;  // no 16-bit number
    // The plan is made after the numbers are set, as the draw works with the entries as they are.
    d->plan = MakePlan(*d, c.app);
    ASSERT_EQ(d->plan->Draw(), 1);
    // A started discipline has its plan in the file; without this the matches would not be written
    // and the check below would have no plan to look at.
    d->status = kRunning;
    const std::string bytes = Bytes(c);
    // Storing corrected the numbers in the document itself, not just in the bytes, so the records
    // and the file agree afterwards.
    EXPECT_TRUE(StorableNumber(first->number));
    EXPECT_TRUE(StorableNumber(second->number));
    EXPECT_NE(next->number, club->number);

    Context back;
    ASSERT_FALSE(ReadTournament(back.doc, bytes, "numbers.zlt").has_value());
    // The second write changes no number any more, so the bytes are the same.
    EXPECT_EQ(Bytes(back), bytes);
    const Diszi* read = back.doc.DisziListe.head();
    ASSERT_NE(read->plan, nullptr);
    // Two entries make one round with one match, so round 0, match 0 is the whole plan.
    const Spiel* final = read->plan->round(0)->match(0);
    ASSERT_TRUE(final->HasBothSides());
    // The sides have to be entries of the document just read, found again by their new numbers.
    EXPECT_TRUE(read->entries.Contains(final->home));
    EXPECT_TRUE(read->entries.Contains(final->guest));
  }
  {
    Context c;
    // Fills the list with one club for each number a file can store, so that the next club finds
    // none free.
    for (int n = 0; n <= kLargestNumber; ++n) {
      if (!StorableNumber(n)) continue;
      auto* v = new Verein(n, "V" + std::to_string(n));
      c.doc.VereinListe.AddTail(v);
    }
    // This club has no number yet, and there is none left to give.
    c.doc.VereinListe.AddTail(new Verein(kNoNumber, "one too many"));
    std::string bytes = "old";
    const FileError e = StoreTournament(c.doc, bytes);
    ASSERT_TRUE(e.has_value());
    EXPECT_EQ(*e, "Clubs: a tournament file holds no more than 65534 in one list");
  }
}

TEST(TournamentFile, PlayerWhoseClubIsMissingIsKeptWithoutClub) {
  Context c;
  FillSample(c);
  Verein* sued = c.doc.VereinListe.FindByName("SV Süd");
  // 31000 is 0x7918, stored as 18 79 both in the club's record and in that of its player.
  sued->number = 31000;
  std::string bytes = Bytes(c);
  // Rename the club's number in the club record only; Berta still refers to 31000.
  bytes = Patched(bytes, std::string("\x06") + "SV S\xfc" + "d" + std::string("\x18\x79", 2),
                  std::string("\x06") + "SV S\xfc" + "d" + std::string("\x19\x79", 2));
  Context back;
  ASSERT_FALSE(ReadTournament(back.doc, bytes, "club.zlt").has_value());
  // The file opens with one message to the user instead of an error, so the tournament is not lost
  // because of a missing club.
  ASSERT_EQ(back.prompter.messages.size(), 1u);
  EXPECT_NE(back.prompter.messages[0].find("1 player(s) of file club.zlt"), std::string::npos);
  Spieler* berta = back.doc.SpielerListe.FindByName("Berta");
  ASSERT_NE(berta, nullptr);
  EXPECT_EQ(berta->club, nullptr);
  // The entry of the player without a club has to cope with that too and lists no club at all.
  EXPECT_EQ(back.doc.DisziListe[0]->entries[1]->ClubList(true), "");
  // Saved again, the player stays without a club and the file loads.
  const std::string again = Bytes(back);
  Context third;
  ASSERT_FALSE(ReadTournament(third.doc, again, "club.zlt").has_value());
  // Having no club is a state the file can hold, so a second round trip changes nothing.
  EXPECT_EQ(third.doc.SpielerListe.FindByName("Berta")->club, nullptr);
}

TEST(TournamentFile, StartedDisciplineIsRefusedUntilItsSystemCanBeRead) {
  Context c;
  FillSample(c);
  // A system code this program does not play (5 is unused), so no plan can read the rest.
  c.doc.DisziListe.FindByName("Women's singles")->system = 5;
  // The discipline has not started yet, so the bytes hold no plan.
  std::string bytes = Bytes(c);
  // status 0 -> 1 in the discipline record (the word after its name and number).
  const std::string name = std::string("\x0f") + "Women's singles";
  // The length byte 0f and the 15 characters of the name mark the start of the discipline's
  // record.
  const auto at = bytes.find(name);
  ASSERT_NE(at, std::string::npos);
  // After the name come the 16-bit number and then the status, so the offset skips 2 bytes.
  // Setting the low byte from 0 to 1 makes the discipline a started one whose plan would have to
  // follow.
  bytes[at + name.size() + 2] = 1;
  Context back;
  const FileError e = ReadTournament(back.doc, bytes, "run.zlt");
  ASSERT_TRUE(e.has_value());
  // The message names the discipline, so the user knows which one stops the file from opening.
  EXPECT_NE(e->find("Women's singles"), std::string::npos) << *e;
  EXPECT_TRUE(back.doc.DisziListe.empty());
}

class TournamentFileOnDisk : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the name of the test keep the folder apart from those of other tests
    // running at the same time.
    dir = fs::temp_directory_path() /
          ("zelta_file_test_" + std::to_string(::getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  static std::string Read(const fs::path& p) {
    // Binary mode, as the bytes are compared. A file that does not exist gives an empty string,
    // which then differs from the expected content.
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  static void Write(const fs::path& p, const std::string& s) {
    std::ofstream(p, std::ios::binary) << s;
  }
  // Counts what lies directly in the folder, so a temporary file left over shows up whatever its
  // name.
  std::size_t FileCount() const {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir), {}));
  }
  fs::path dir;
};

TEST_F(TournamentFileOnDisk, SaveMakesTheBackupAndLoadReadsBack) {
  Context c;
  FillSample(c);
  c.doc.SetModified();
  // The extension counts in capitals too, and the backup keeps the case of the letters it takes
  // over: ZLT becomes ZL~.
  const std::string path = (dir / "cup.ZLT").string();
  // The old content need not be a tournament; a save moves it to the backup without reading it as
  // one.
  Write(path, "old");
  ASSERT_FALSE(SaveDocument(c.doc, path).has_value());
  EXPECT_FALSE(c.doc.modified);
  EXPECT_EQ(Read(dir / "cup.ZL~"), "old");
  EXPECT_EQ(Read(path), Bytes(c));
  EXPECT_EQ(FileCount(), 2u);  // no temporary file left

  Context back;
  ASSERT_FALSE(LoadDocument(back.doc, path).has_value());
  ExpectSameTournament(c.doc, back.doc);
  // After loading, the document knows its file, so a later save goes there.
  EXPECT_EQ(back.doc.path, path);
}

TEST_F(TournamentFileOnDisk, OtherExtensionsMakeNoBackup) {
  Context c;
  const std::string path = (dir / "cup.dat").string();
  Write(path, "old");
  ASSERT_FALSE(SaveDocument(c.doc, path).has_value());
  // One file: the old content is replaced and no backup is made beside it.
  EXPECT_EQ(FileCount(), 1u);
  EXPECT_EQ(BackupPath("a/cup.zlt"), "a/cup.zl~");
  EXPECT_EQ(BackupPath("cup.Zlt"), "cup.Zl~");
  EXPECT_EQ(BackupPath("cup.dat"), "");
  // Without a dot these letters are the file's name and not its extension.
  EXPECT_EQ(BackupPath("zlt"), "");
}

// Every step of a save that can fail: the user is told which file and why, the tournament stays
// modified in memory, the old file and its backup stay as they were, nothing is left behind.
TEST_F(TournamentFileOnDisk, EveryFailedStepOfASaveLeavesFileAndBackupUntouched) {
  const std::string path = (dir / "cup.zlt").string();
  // Written once ahead of the loop: each failed save has to leave both files as the next case
  // needs them.
  Write(path, "old file");
  Write(dir / "cup.zl~", "old backup");
  // The fault comes at the nth call of the step. Short writes split the small file into several
  // write calls, so that there is a second or third one to fail.
  struct Case {
    Step step;
    int nth;
    int err;
    std::size_t shortWrites;
    const char* cause;
  } cases[] = {
      {Step::kStatus, 1, EACCES, 0, "Permission denied"},
      {Step::kCreateTemp, 1, EACCES, 0, "Permission denied"},  // the folder is not writable
      {Step::kWrite, 1, ENOSPC, 0, "No space left on device"},
      {Step::kWrite, 3, ENOSPC, 100, "No space left on device"},  // full after a few writes
      {Step::kWrite, 2, EIO, 1, "Input/output error"},
      {Step::kSync, 1, EIO, 0, "Input/output error"},
      {Step::kClose, 1, EDQUOT, 0, "Disk quota exceeded"},
      {Step::kSyncFolder, 1, EIO, 0, "Input/output error"},
      {Step::kRename, 1, EXDEV, 0, "Invalid cross-device link"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.cause) + " at call " + std::to_string(k.nth) + " of step " +
                 std::to_string(static_cast<int>(k.step)));
    Context c;
    FillSample(c);
    c.doc.SetModified();
    // A new fake for each case, so its calls are counted from the start.
    Faulty<FileSystem> faulty;
    faulty.FailAt(k.step, k.nth, k.err);
    faulty.shortWrites = k.shortWrites;
    const FileError e = SaveDocument(c.doc, path, faulty);
    ASSERT_TRUE(e.has_value());
    // rfind with position 0 matches only at the very start, so this checks that the message begins
    // with the file.
    EXPECT_EQ(e->rfind("File " + path + " could not be saved: ", 0), 0u) << *e;
    EXPECT_NE(e->find(k.cause), std::string::npos) << *e;
    EXPECT_TRUE(c.doc.modified);
    // The document had no path before, and a save that failed must not give it one.
    EXPECT_TRUE(c.doc.path.empty());
    EXPECT_EQ(Read(path), "old file");
    EXPECT_EQ(Read(dir / "cup.zl~"), "old backup");
    EXPECT_EQ(FileCount(), 2u);
  }
}

// The backup never stops a save: without second names for a file (a USB stick's file system)
// the old file is copied; when even that fails, or the backup cannot take its name, the save
// goes on and the old backup stays. Neither do permissions that cannot be set, and short
// writes only take more calls.
TEST_F(TournamentFileOnDisk, TheBackupNeverStopsASave) {
  const std::string path = (dir / "cup.zlt").string();
  // The order of the calls gives the numbers their meaning: the first temporary file and the first
  // rename belong to the new tournament, the second ones to the backup. A failed second rename
  // thus leaves the new file in place and the old backup beside it.
  struct Case {
    std::vector<std::pair<Step, int>> faults;
    const char* backup;
  } cases[] = {
      {{}, "old file"},
      {{{Step::kLink, 1}}, "old file"},
      {{{Step::kLink, 1}, {Step::kOpenRead, 1}}, "old backup"},
      {{{Step::kLink, 1}, {Step::kCreateTemp, 2}}, "old backup"},
      {{{Step::kRename, 2}}, "old backup"},
      {{{Step::kSetMode, 1}}, "old file"},  // permissions the file system does not keep
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.faults.size());
    // Both files are written again for each case, because here the save succeeds and replaces
    // them.
    Write(path, "old file");
    Write(dir / "cup.zl~", "old backup");
    Context c;
    FillSample(c);
    c.doc.SetModified();
    Faulty<FileSystem> faulty;
    for (const auto& [step, nth] : k.faults)
      faulty.FailAt(step, nth, EPERM);
    // Seven bytes at a time: the writer has to go on after each short write until the whole file
    // is out.
    faulty.shortWrites = 7;
    ASSERT_EQ(SaveDocument(c.doc, path, faulty), std::nullopt);
    EXPECT_FALSE(c.doc.modified);
    EXPECT_EQ(Read(path), Bytes(c));
    EXPECT_EQ(Read(dir / "cup.zl~"), k.backup);
    // No temporary file stays behind, even where making the backup broke off halfway.
    EXPECT_EQ(FileCount(), 2u);
  }
}

// A file that cannot be opened, or whose reading fails midway, is named with the reason, and
// the document is left empty.
TEST_F(TournamentFileOnDisk, FailedReadsNameFileAndCause) {
  const std::string path = (dir / "cup.zlt").string();
  {
    Context c;
    // The club's remark of 70000 characters makes the file need a second read, which is the one
    // that fails below.
    FillEveryField(c);  // larger than one read
    ASSERT_FALSE(SaveDocument(c.doc, path).has_value());
  }
  for (const auto& [step, nth] : {std::pair{Step::kOpenRead, 1}, std::pair{Step::kRead, 2}}) {
    Context c;
    // The document holds a tournament before the failed load, which shows that it is emptied and
    // not just left unfilled.
    FillSample(c);
    Faulty<FileSystem> faulty;
    faulty.FailAt(step, nth, EIO);
    const FileError e = LoadDocument(c.doc, path, faulty);
    ASSERT_TRUE(e.has_value());
    EXPECT_EQ(*e, "File " + path + " could not be read: " + path + ": Input/output error");
    EXPECT_TRUE(c.doc.SpielerListe.empty());
    EXPECT_TRUE(c.doc.path.empty());
  }
}

// Saving writes the file a symlink names, keeps the file's permissions, and refuses a file this
// process may not write; temporary files of a cut-off save are removed by the next save or
// open.
TEST_F(TournamentFileOnDisk, SavingKeepsLinksAndPermissionsAndClearsLeftovers) {
  const fs::path real = dir / "data";
  fs::create_directories(real);
  Write(real / "cup.zlt", "old file");
  fs::permissions(real / "cup.zlt", fs::perms(0600));
  // The link's target is relative to the folder of the link, so it leads to the file in data.
  fs::create_symlink("data/cup.zlt", dir / "cup.zlt");
  // The two temporary names end in six characters, the second with a ~ after them. The last name
  // has seven characters there, so it does not fit the pattern and has to stay.
  Write(real / ".cup.zlt.Ab12Cd", "cut off");
  Write(real / ".cup.zlt.Xy34Zw~", "cut off");
  Write(real / ".cup.zlt.notours", "someone else's");

  Context c;
  FillSample(c);
  const std::string link = (dir / "cup.zlt").string();
  ASSERT_EQ(SaveDocument(c.doc, link), std::nullopt);
  // Renaming a new file onto the link itself would replace the link with a plain file and leave
  // the real one old.
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(Read(real / "cup.zlt"), Bytes(c));
  // The backup lies beside the real file, not beside the link.
  EXPECT_EQ(Read(real / "cup.zl~"), "old file");
  // The new file starts out as a temporary one, so the permissions of the old file have to be
  // carried over.
  EXPECT_EQ(fs::status(real / "cup.zlt").permissions(), fs::perms(0600));
  EXPECT_FALSE(fs::exists(real / ".cup.zlt.Ab12Cd"));
  EXPECT_FALSE(fs::exists(real / ".cup.zlt.Xy34Zw~"));
  EXPECT_TRUE(fs::exists(real / ".cup.zlt.notours"));

  Write(real / ".cup.zlt.Ab12Cd", "cut off");
  Context back;
  // Opening through the link also clears the folder of the real file.
  ASSERT_EQ(LoadDocument(back.doc, link), std::nullopt);
  EXPECT_FALSE(fs::exists(real / ".cup.zlt.Ab12Cd"));

  // A read-only file is not replaced, even where the folder could take a new one (root may
  // write any file, so there the system's answer is played by the fake).
  fs::permissions(real / "cup.zlt", fs::perms(0444));
  // Replacing a file by a rename needs write access to the folder alone, so the save has to ask
  // about the file itself first.
  Faulty<FileSystem> readOnly;
  if (::geteuid() == 0) readOnly.FailAt(Step::kCheckWritable, 1, EACCES);
  c.doc.SetModified();
  const FileError e = SaveDocument(c.doc, link, readOnly);
  ASSERT_TRUE(e.has_value());
  EXPECT_NE(e->find(": cannot be written (Permission denied)"), std::string::npos) << *e;
  // The refusal comes before the backup is touched: it still holds the content from before the
  // first save.
  EXPECT_EQ(Read(real / "cup.zl~"), "old file");
  EXPECT_TRUE(c.doc.modified);
}

TEST_F(TournamentFileOnDisk, UnreadableFileNamesTheFile) {
  Context c;
  // Gives the document something to lose, as a failed load has to empty it even when the file does
  // not exist.
  c.doc.name = "before";
  const std::string path = (dir / "missing.zlt").string();
  const FileError e = LoadDocument(c.doc, path);
  ASSERT_TRUE(e.has_value());
  EXPECT_NE(e->find("missing.zlt"), std::string::npos);
  EXPECT_TRUE(c.doc.name.empty());
}

}  // namespace
}  // namespace zelta
