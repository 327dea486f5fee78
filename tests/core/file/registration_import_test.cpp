// Registrations imported from CSV: what rows make, why rows are refused, that a refused row and
// the preview leave nothing behind, and a large import in both languages.
#include "file/registration_import.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/text_ids.h"
#include "file/tournament_file.h"
#include "io/encoding.h"
#include "model/records.h"
#include "systems/discipline_start.h"
#include "test_support.h"

namespace zelta {
namespace {

using test::Context;

// A badminton tournament with a club and a player, and four boarding disciplines.
struct Fixture {
  // The context comes first because the disciplines below belong to its document; the pointers are
  // good for as long as the fixture lives.
  Context ctx;
  Diszi* men;
  Diszi* women;
  Diszi* mixed;
  Diszi* open;
  Fixture() {
    Verein* nord = ctx.AddClub("TSV Nord");
    ctx.AddPlayer("Anna Berg", nord, 1);
    men = ctx.AddDiszi("Men's singles");
    women = ctx.AddDiszi("Women's singles");
    women->sexRule = kWomen;
    mixed = ctx.AddDiszi("Mixed");
    // A pair needs both settings: two players per entry, and the rule that they are a woman and a
    // man.
    mixed->playersPerEntry = 2;
    mixed->sexRule = kMixed;
    open = ctx.AddDiszi("Open");
    open->sexRule = kAnySex;
  }
  // The stored form of the whole tournament. Comparing it before and after an import shows a
  // leftover club, player or entry without looking through the lists.
  std::string Bytes() {
    std::string bytes;
    EXPECT_EQ(StoreTournament(ctx.doc, bytes), std::nullopt);
    return bytes;
  }
  std::vector<std::string> Names(const Diszi& d) const {
    std::vector<std::string> names;
    for (const Meldung* m : d.entries)
      names.push_back(m->name);
    return names;
  }
};

// Collects the message ids of refused rows. Notes that only inform, such as a player registered
// already, are left out.
std::vector<int> RefusedIds(const ImportReport& r) {
  std::vector<int> ids;
  for (const ImportNote& n : r.notes)
    if (n.refused) ids.push_back(n.what.id);
  return ids;
}

TEST(RegistrationImport, RowsMakeClubsPlayersAndEntries) {
  Fixture f;
  // The literals are split after \xBC because a hex escape takes in as many hex digits as follow,
  // and the "d" of the club name is one. The discipline in the third data row is spelled in other
  // letter case and still has to match.
  const ImportReport r = ImportRegistrations(f.ctx.doc,
                                             "Name;Verein;Geschlecht;Disziplin;Partner\n"
                                             "Bernd Kurz;TSV Nord;M;Mixed;Anna Berg\n"
                                             "Anna Berg;;W;Mixed;Bernd Kurz\n"
                                             "Carl Dorn;SC S\xC3\xBC"
                                             "d;m;men's SINGLES;\n"
                                             "Dora Ess;SC S\xC3\xBC"
                                             "d;;Women's singles;\n"
                                             "Emil Frei;SC S\xC3\xBC"
                                             "d;;;\n"
                                             "Emil Frei;;;;\n");
  ASSERT_FALSE(r.error);
  // Six data rows: the first makes a player and a mixed entry, the second finds that entry, the
  // third and fourth make a player and an entry each, the fifth a player without an entry, the
  // sixth nothing new. That gives 4 players and 3 entries.
  EXPECT_EQ(r.rows, 6);
  EXPECT_EQ(r.clubs, 1);    // SC Süd; TSV Nord is matched by name
  EXPECT_EQ(r.players, 4);  // Anna Berg existed
  EXPECT_EQ(r.entries, 3);
  EXPECT_EQ(r.refusedRows, 0);
  // The pair's second row finds the entry of the first; the partner keeps her own club.
  EXPECT_EQ(f.Names(*f.mixed), std::vector<std::string>{"Anna Berg / Bernd Kurz"});
  const Spieler* dora = f.ctx.doc.SpielerListe.FindByName("Dora Ess");
  ASSERT_NE(dora, nullptr);
  EXPECT_EQ(dora->sex, 1);  // a women's discipline makes a woman of a row without a sex
  EXPECT_EQ(dora->club->name,
            "SC S\xC3\xBC"
            "d");
  EXPECT_EQ(f.Names(*f.men), std::vector<std::string>{"Carl Dorn"});
  ASSERT_NE(f.ctx.doc.SpielerListe.FindByName("Emil Frei"), nullptr);
  EXPECT_TRUE(f.ctx.doc.modified);

  const std::vector<std::string> lines = ImportReportLines(f.ctx.app, r);
  EXPECT_EQ(lines.back(), "Rows: 6, new clubs: 1, new players: 4, new entries: 3, rows refused: 0");
  EXPECT_NE(std::find(lines.begin(), lines.end(),
                      "Line 3: Anna Berg / Bernd Kurz is entered in Mixed already"),
            lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Line 7: Emil Frei is registered already"),
            lines.end());
}

TEST(RegistrationImport, ARefusedRowSaysWhyAndLeavesNothingBehind) {
  // The args are the values put into the message, in order. For a wrong player count they are the
  // discipline, the players it needs and the players the row names: a Mixed row without a partner
  // gives "2", "1".
  struct Case {
    const char* row;
    int id;
    std::vector<std::string> args;
  };
  // Each row breaks one rule. The rows naming the fixture's player with club Neu are refused with
  // and without a discipline, as she belongs to another club; a missing club is likewise refused
  // both ways. In the two pairs of one sex, the message names a different side of the row.
  const Case cases[] = {
      {"Xaver;Neu;M;Doubles;", kMsgImportUnknownDiscipline, {"Doubles"}},
      {"Xaver;Neu;M;Mixed;", kMsgImportPlayerCount, {"Mixed", "2", "1"}},
      {"Xaver;Neu;M;Men's singles;Yvonne", kMsgImportPlayerCount, {"Men's singles", "1", "2"}},
      {"Xaver;Neu;divers;Men's singles;", kMsgImportUnknownSex, {"divers"}},
      {"Xaver;Neu;M;Women's singles;", kMsgIllegalSex, {"Xaver"}},
      {"Xaver;Neu;W;Mixed;Anna Berg", kMsgIllegalSex, {"Anna Berg"}},
      {"Xaver;Neu;M;Mixed;Yvonne;Neu;M", kMsgIllegalSex, {"Xaver"}},
      {"Anna Berg;Neu;W;Open;", kMsgPlayerInOtherClub, {"Anna Berg"}},
      {"Anna Berg;Neu;W;;", kMsgPlayerInOtherClub, {"Anna Berg"}},
      {"Xaver;;M;Open;", kMsgClubNameMissing, {}},
      {"Xaver;;M;;", kMsgClubNameMissing, {}},
      {"Xa\tver;Neu;M;Open;", kMsgControlCharacters, {}},
      {"Xaver;Neu\x1b[31m;M;;", kMsgControlCharacters, {}},
      {";Neu;M;Open;", kMsgPlayerNameMissing, {}},
  };
  for (const Case& c : cases) {
    // A new fixture per row, so that nothing one case does can hide or cause a change in the next.
    Fixture f;
    const std::string before = f.Bytes();
    // Building the fixture may have set the flag; cleared here, it shows whether the import
    // touched the document.
    f.ctx.doc.SetModified(false);
    const ImportReport r = ImportRegistrations(
        f.ctx.doc,
        std::string("Name;Club;Sex;Discipline;Partner;Partner club;Partner sex\n") + c.row + "\n");
    ASSERT_EQ(r.notes.size(), 1u) << c.row;
    EXPECT_TRUE(r.notes[0].refused) << c.row;
    EXPECT_EQ(r.notes[0].what, (Refusal{c.id, c.args})) << c.row;
    EXPECT_EQ(r.notes[0].line, 2) << c.row;
    EXPECT_FALSE(r.Changes()) << c.row;
    // Club Neu does not exist before, so it would show up here if the importer created the club
    // and then refused the player.
    EXPECT_EQ(f.Bytes(), before) << c.row;
    EXPECT_FALSE(f.ctx.doc.modified) << c.row;
  }
}

TEST(RegistrationImport, AStartedDisciplineTakesNoRows) {
  Fixture f;
  Verein* nord = f.ctx.doc.VereinListe.FindByName("TSV Nord");
  // Two entries give the draw a match to make; after StartDraw the discipline no longer takes
  // entries.
  f.ctx.AddEntry(f.open, {f.ctx.AddPlayer("P1", nord)});
  f.ctx.AddEntry(f.open, {f.ctx.AddPlayer("P2", nord)});
  ASSERT_EQ(StartDraw(f.ctx.doc, *f.open), std::nullopt);
  const ImportReport r = ImportRegistrations(f.ctx.doc, "Name,Club,Discipline\nP3,TSV Nord,Open\n");
  EXPECT_EQ(RefusedIds(r), std::vector<int>{kMsgImportDisciplineStarted});
  // The refusal comes without a trace: the row's new player is not registered either, although the
  // club exists.
  EXPECT_EQ(f.ctx.doc.SpielerListe.FindByName("P3"), nullptr);
}

TEST(RegistrationImport, AFileThatIsNoTableIsRefusedAsAWhole) {
  // No content, a header without a known name column, and a quote that is never closed. These set
  // the error of the whole report, not a note on one row.
  const std::pair<const char*, int> cases[] = {
      {"", kMsgImportNoHeader},
      {"Vorname Nachname;Team\nA;B\n", kMsgImportNoHeader},
      {"Name;Club\n\"Anna;X\n", kMsgImportQuoteOpen},
  };
  for (const auto& [csv, id] : cases) {
    Fixture f;
    const std::string before = f.Bytes();
    const ImportReport r = ImportRegistrations(f.ctx.doc, csv);
    // Stops the test here if there is no error, as the next line reads through it.
    ASSERT_TRUE(r.error) << csv;
    EXPECT_EQ(r.error->id, id) << csv;
    EXPECT_EQ(f.Bytes(), before) << csv;
  }
}

TEST(RegistrationImport, ThePreviewReportsTheImportAndChangesNothing) {
  Fixture f;
  // The name comes in two columns that the importer joins, and the partner has a club column but
  // no row of her own. The second data row fails on the sex "X", so one entry and one refused row
  // are expected.
  const std::string csv =
      "First name,Last name,Club,Sex,Discipline,Partner,Partner club\n"
      "Bernd,Kurz,TSV Nord,M,Mixed,Clara Zorn,SC West\n"
      "Dora,Ess,SC West,X,Open,,\n";
  f.ctx.doc.SetModified(false);
  const std::string before = f.Bytes();
  // The preview has to find out the same as the import while the document stays byte for byte as
  // it was.
  const ImportReport preview = PreviewRegistrations(f.ctx.doc, csv);
  EXPECT_EQ(f.Bytes(), before);
  EXPECT_FALSE(f.ctx.doc.modified);
  EXPECT_EQ(preview.entries, 1);
  EXPECT_EQ(preview.refusedRows, 1);

  const ImportReport done = ImportRegistrations(f.ctx.doc, csv);
  EXPECT_EQ(ImportReportLines(f.ctx.app, done), ImportReportLines(f.ctx.app, preview));
  // The woman is named first although the row starts with the man. Her club did not exist before
  // and comes from the partner's column.
  EXPECT_EQ(f.Names(*f.mixed), std::vector<std::string>{"Clara Zorn / Bernd Kurz"});
  EXPECT_EQ(f.ctx.doc.SpielerListe.FindByName("Clara Zorn")->club->name, "SC West");
}

// 500 registrations as a German spreadsheet program writes them (Windows-1252, semicolons) and
// as an English one does (UTF-8, commas): the same tournament, the report in each language.
TEST(RegistrationImport, FiveHundredRegistrationsInEitherLanguage) {
  std::string german = "Name;Verein;Geschlecht;Disziplin;Partner\n";
  std::string english = "Name,Club,Sex,Discipline,Partner\n";
  // Numbers 0 to 199 are 200 men's entries, 200 to 299 are 100 women's, and 300 to 499 are 200
  // players in 100 pairs: 400 entries in all. The remainder by 20 spreads the players over 20
  // clubs.
  for (int i = 0; i < 500; ++i) {
    const std::string club = "Verein " + std::to_string(i % 20) +
                             " S\xC3\xBC"
                             "d";
    const std::string name = "Spieler " + std::to_string(i) + " M\xC3\xBCller";
    std::string row;
    if (i < 200) {  // men's singles
      row = name + ";" + club + ";M;Men's singles;";
    } else if (i < 300) {  // women's singles
      row = name + ";" + club + ";W;Women's singles;";
    } else if (i % 2 == 0) {  // a mixed pair per two rows, each naming the other
      // Row 300 names player 301 before that player's own row gives a club, and row 301 names 300
      // back. Neither may be refused or make a second player or entry.
      row = name + ";" + club + ";W;Mixed;Spieler " + std::to_string(i + 1) + " M\xC3\xBCller";
    } else {
      row = name + ";" + club + ";M;Mixed;Spieler " + std::to_string(i - 1) + " M\xC3\xBCller";
    }
    std::string cp1252;
    // Each row has to fit Windows-1252, otherwise the German file would lack its text.
    ASSERT_TRUE(Utf8ToCp1252(row, cp1252));
    german += cp1252 + "\r\n";
    std::string comma = row;
    // Replacing every semicolon is right only because no name, club or discipline here contains a
    // semicolon or a comma.
    std::replace(comma.begin(), comma.end(), ';', ',');
    english += comma + "\n";
  }
  std::string imported[2];
  for (int language = 0; language < 2; ++language) {
    Fixture f;
    f.ctx.app.SetLanguage(language);
    // Language 1 is German. The discipline names are the fixture's in both files; the headers, the
    // separator, the encoding and the line ends differ.
    const ImportReport r = ImportRegistrations(f.ctx.doc, language == 1 ? german : english);
    ASSERT_FALSE(r.error);
    EXPECT_EQ(r.rows, 500);
    EXPECT_EQ(r.clubs, 20);
    EXPECT_EQ(r.players, 500);
    EXPECT_EQ(r.entries, 400);
    EXPECT_EQ(r.refusedRows, 0);
    EXPECT_EQ(f.men->entries.count(), 200);
    EXPECT_EQ(f.women->entries.count(), 100);
    EXPECT_EQ(f.mixed->entries.count(), 100);
    const std::vector<std::string> lines = ImportReportLines(f.ctx.app, r);
    EXPECT_EQ(lines.back(),
              language == 1 ? "Zeilen: 500, neue Vereine: 20, neue Spieler: 500, neue Meldungen: "
                              "400, abgelehnte Zeilen: 0"
                            : "Rows: 500, new clubs: 20, new players: 500, new entries: 400, rows "
                              "refused: 0");
    // The tournament name is left out of the comparison, which is about the imported records.
    f.ctx.doc.name.clear();
    imported[language] = f.Bytes();
  }
  EXPECT_EQ(imported[0], imported[1]);
}

}  // namespace
}  // namespace zelta
