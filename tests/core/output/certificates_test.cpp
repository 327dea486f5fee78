/*
 * Checks the text that WriteCertificates produces for a range of ranks, and the dialogue that
 * ExportCertificates runs before it writes. The write tests use a doubles fixture with places set
 * by hand and an in-memory file system that can be told to fail, so the whole file content is
 * compared character by character. A result of std::nullopt means success; anything else is a
 * refusal or a cancel. The last test plays a small elimination through to the end and then exports
 * it, so there the places come from real results.
 */
#include "output/certificates.h"
#include "app/text_ids.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "file_system_fakes.h"
#include "model/plan.h"
#include "model/spiel.h"
#include "play/results.h"
#include "systems/discipline_start.h"
#include "test_support.h"

namespace zelta {
namespace {

using MemoryFiles = test::Faulty<test::MemoryFileSystem>;
using test::Step;

// A doubles discipline whose places are known: two pairs on place 3 (tied), one of them
// from two clubs.
struct Doubles {
  // Must stay the first member: the initialisers of the clubs and the discipline below call it,
  // and members are initialised in the order they are declared.
  test::Context c;
  Verein* alpha = c.AddClub("Alpha");
  Verein* beta = c.AddClub("Beta");
  Diszi* d = c.AddDiszi("Mixed");
  Meldung* first;
  Meldung* second;
  Meldung* thirdA;
  Meldung* thirdB;
  Meldung* fifth;

  // The first player is from alpha in each pair, so clubB alone decides whether a pair spans two
  // clubs. The place is set directly, without a match.
  Meldung* Pair(const char* a, const char* b, Verein* clubB, int place) {
    Meldung* e = c.AddEntry(d, {c.AddPlayer(a, alpha), c.AddPlayer(b, clubB)});
    e->place = place;
    return e;
  }
  // Entries are made in name order while their places run 3, 1, 5, 3, 2. Output sorted by rank
  // therefore cannot come from just walking the list, and the tie on 3 shows which order is kept
  // among equals.
  Doubles() {
    d->playersPerEntry = 2;
    d->status = kFinished;
    // List order (by name): Berg, Dorn, Kahn, Mohr, Roth.
    thirdB = Pair("Berg", "Graf", alpha, 3);
    first = Pair("Dorn", "Haas", beta, 1);
    fifth = Pair("Kahn", "Lutz", alpha, 5);
    thirdA = Pair("Mohr", "Ney", alpha, 3);
    second = Pair("Roth", "Seel", alpha, 2);
  }
};

const char* const kHeader = "Discipline#Rank#Name#Club\n";

TEST(Certificates, OneLinePerPlayerWithEachPlayerFirstOnceAndTiedPlacesInListOrder) {
  Doubles f;
  MemoryFiles fs;
  // A copy, since the second line of each pair shows the names swapped and this must not leak into
  // the entry itself.
  const std::string before = f.first->name;
  // The braces give the discipline, the first rank and the last rank, both ends included: 1 to 3
  // takes four pairs and leaves out Kahn / Lutz on place 5.
  ASSERT_EQ(WriteCertificates(f.c.doc, {f.d, 1, 3}, "/out/cert.txt", fs), std::nullopt);
  // Clubs follow the order of the names on the line and are joined without a separator: AlphaBeta
  // when Dorn leads, BetaAlpha when Haas does. A club shared by both players is named once.
  EXPECT_EQ(fs.files["/out/cert.txt"], std::string(kHeader) +
                                           "Mixed#1#Dorn / Haas#AlphaBeta\n"
                                           "Mixed#1#Haas / Dorn#BetaAlpha\n"
                                           "Mixed#2#Roth / Seel#Alpha\n"
                                           "Mixed#2#Seel / Roth#Alpha\n"
                                           "Mixed#3#Berg / Graf#Alpha\n"
                                           "Mixed#3#Graf / Berg#Alpha\n"
                                           "Mixed#3#Mohr / Ney#Alpha\n"
                                           "Mixed#3#Ney / Mohr#Alpha\n");
  EXPECT_EQ(fs.files.size(), 1u);  // no temporary file left behind
  // The entries and their players are as they were, and the tournament is unchanged.
  EXPECT_EQ(f.first->name, before);
  EXPECT_EQ(f.first->players()[0]->name, "Dorn");
  EXPECT_EQ(f.first->players()[0]->entries.head(), f.first);
  EXPECT_FALSE(f.c.doc.modified);
}

// Rank 5 is written before rank 2, so the result shows that a second call adds its lines at the
// end and does not sort the file again.
TEST(Certificates, AppendingWritesTheHeaderOnlyIntoAnEmptyFile) {
  Doubles f;
  MemoryFiles fs;
  ASSERT_EQ(WriteCertificates(f.c.doc, {f.d, 5, 5}, "/out/cert.txt", fs), std::nullopt);
  ASSERT_EQ(WriteCertificates(f.c.doc, {f.d, 2, 2}, "/out/cert.txt", fs), std::nullopt);
  EXPECT_EQ(fs.files["/out/cert.txt"], std::string(kHeader) +
                                           "Mixed#5#Kahn / Lutz#Alpha\n"
                                           "Mixed#5#Lutz / Kahn#Alpha\n"
                                           "Mixed#2#Roth / Seel#Alpha\n"
                                           "Mixed#2#Seel / Roth#Alpha\n");

  // A file that exists but is empty gets the header; one with text keeps it as it is.
  fs.files["/out/empty.txt"] = "";
  fs.files["/out/other.txt"] = "x#y\n";
  // The fixture has places 1, 2, 3, 3 and 5. Nobody is on 4, so only the header rule can change
  // either file.
  ASSERT_EQ(WriteCertificates(f.c.doc, {f.d, 4, 4}, "/out/empty.txt", fs), std::nullopt);
  ASSERT_EQ(WriteCertificates(f.c.doc, {f.d, 4, 4}, "/out/other.txt", fs), std::nullopt);
  EXPECT_EQ(fs.files["/out/empty.txt"], kHeader);  // a range without entries
  EXPECT_EQ(fs.files["/out/other.txt"], "x#y\n");
}

TEST(Certificates, AFailureLeavesTheOldFileAsItWasAndNamesIt) {
  Doubles f;
  const std::string path = "/out/cert.txt";
  // Each step of replacing the file fails in turn, and the old text must survive all three.
  for (const Step step : {Step::kRead, Step::kWrite, Step::kRename}) {
    SCOPED_TRACE(static_cast<int>(step));
    // A new file system for each step, so that a failure set for one step cannot reach the next.
    MemoryFiles fs;
    fs.files[path] = "old\n";
    fs.FailAt(step, 1, EIO);
    const Check result = WriteCertificates(f.c.doc, {f.d, 1, 1}, path, fs);
    EXPECT_EQ(result, Refuse(kMsgCannotOpenFile, {path}));
    // An assertion, not an expectation, because the next line dereferences the result.
    ASSERT_TRUE(result);
    EXPECT_EQ(RefusalText(f.c.app, *result), "File /out/cert.txt could not be opened!");
    EXPECT_EQ(fs.files[path], "old\n");
  }
}

TEST(Certificates, TheCommandAsksForDisciplineRanksAndFile) {
  Doubles f;
  f.c.AddDiszi("Boarding");  // no places: not offered
  MemoryFiles fs;
  int asked = 0;
  const auto askFile = [&]() -> std::optional<std::string> {
    ++asked;
    return "/out/cert.txt";
  };
  EXPECT_TRUE(CertificatesEnabled(f.c.doc));

  // The replies answer the three questions in order: 0 is the index of "Mixed" in the choices
  // offered, then 2 and 2 are the first and last rank.
  f.c.prompter.replies = {std::optional<int>(0), std::optional<int>(2), std::optional<int>(2)};
  ASSERT_EQ(ExportCertificates(f.c.doc, askFile, fs), std::nullopt);
  EXPECT_EQ(f.c.prompter.lastChoices, std::vector<std::string>{"Mixed"});
  EXPECT_EQ(f.c.prompter.questions,
            (std::vector<std::string>{"Certificates: discipline", "Certificates: first rank",
                                      "Certificates: last rank"}));
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(fs.files["/out/cert.txt"], std::string(kHeader) +
                                           "Mixed#2#Roth / Seel#Alpha\n"
                                           "Mixed#2#Seel / Roth#Alpha\n");

  // Cancel at any question, or a last rank below the first: nothing asked further, no message.
  using Reply = test::FakePrompter::Reply;
  const std::vector<std::vector<Reply>> ended = {
      {std::optional<int>()},
      {std::optional<int>(0), std::optional<int>()},
      {std::optional<int>(0), std::optional<int>(1), std::optional<int>()},
      {std::optional<int>(0), std::optional<int>(3), std::optional<int>(2)},
  };
  for (const auto& replies : ended) {
    // The queue must be empty after the call, which proves that the dialogue got as far as the
    // last scripted reply and did not stop earlier.
    f.c.prompter.replies.assign(replies.begin(), replies.end());
    EXPECT_TRUE(IsCancelled(ExportCertificates(f.c.doc, askFile, fs)));
    EXPECT_TRUE(f.c.prompter.replies.empty());
  }
  // Still the one request from the successful export: the file is asked for only after all three
  // answers are valid.
  EXPECT_EQ(asked, 1);
  // A cancelled file choice writes nothing.
  f.c.prompter.replies = {std::optional<int>(0), std::optional<int>(1), std::optional<int>(3)};
  EXPECT_TRUE(IsCancelled(ExportCertificates(
      f.c.doc, [] { return std::optional<std::string>(); }, fs)));
  EXPECT_EQ(fs.files.size(), 1u);
  EXPECT_TRUE(f.c.prompter.messages.empty());

  test::Context empty;
  empty.AddDiszi("Boarding");
  EXPECT_FALSE(CertificatesEnabled(empty.doc));
  EXPECT_TRUE(IsCancelled(ExportCertificates(empty.doc, askFile, fs)));
}

TEST(Certificates, APlayedDoublesEliminationGivesTwoLinesPerPairAndBothThirdPlaces) {
  test::Context c;
  c.app.SetCourtNumbering(2);
  Diszi* d = c.AddDiszi("Doubles");
  d->system = kElimination;
  d->playersPerEntry = 2;
  // With one set to win, a single EnterSet call decides a match.
  d->setsToWin = 1;
  d->pointsPerSet = 21;
  for (int i = 0; i < 4; ++i) {
    Verein* v = c.AddClub("Club " + std::to_string(i));
    c.AddEntry(d,
               {c.AddPlayer("A" + std::to_string(i), v), c.AddPlayer("B" + std::to_string(i), v)});
  }
  ASSERT_EQ(PrepareStart(c.doc, *d, nullptr), std::nullopt);
  ASSERT_EQ(StartDraw(c.doc, *d), std::nullopt);
  // The home side wins every match until the discipline is decided.
  for (int guard = 0; d->status != kFinished && guard < 10; ++guard) {
    // Rounds are walked from the first on, and the outer loop repeats until the discipline is
    // finished. Its limit of ten passes turns a stuck plan into a failed check instead of an
    // endless loop.
    for (int r = 0; r < d->plan->RoundCount(); ++r) {
      Runde* round = d->plan->round(static_cast<std::size_t>(r));
      for (std::size_t m = 0; m < round->size(); ++m) {
        Spiel* s = round->match(m);
        // Later matches lack a side until earlier ones are decided; they are passed over and
        // picked up once both are known.
        if (s->state == kMatchFinished || !s->home || !s->guest) continue;
        if (s->state == kWaiting) s->StartStop(0, c.clock.now);
        ASSERT_EQ(EnterSet(c.doc, *s, 0, "21:10"), std::nullopt);
      }
    }
  }
  ASSERT_EQ(d->status, kFinished);

  MemoryFiles fs;
  ASSERT_EQ(WriteCertificates(c.doc, {d, 1, 3}, "/c.txt", fs), std::nullopt);
  std::istringstream lines(fs.files["/c.txt"]);
  std::string line;
  // Takes the header off the stream, so the loop below sees only player lines.
  std::getline(lines, line);
  EXPECT_EQ(line, "Discipline#Rank#Name#Club");
  std::string ranks;
  std::vector<std::string> names;
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    std::string discipline, rank, name;
    std::getline(fields, discipline, '#');
    std::getline(fields, rank, '#');
    std::getline(fields, name, '#');
    EXPECT_EQ(discipline, "Doubles");
    ranks += rank;
    names.push_back(name);
  }
  // Two lines each for places 1 and 2, then four for place 3, because both losing semi-finalists
  // share it.
  EXPECT_EQ(ranks, "11223333");
  // Four pairs give eight lines. The loop below reads names[i + 1], so an odd count must stop the
  // test here.
  ASSERT_EQ(names.size(), 8u);
  for (std::size_t i = 0; i < names.size(); i += 2) {
    // "Ax / Bx" followed by "Bx / Ax".
    const std::size_t cut = names[i].find(" / ");
    ASSERT_NE(cut, std::string::npos);
    // The 3 skips " / ". For "A0 / B0" the cut is 2, the tail from 5 is "B0", and the expected
    // partner line is "B0 / A0".
    EXPECT_EQ(names[i + 1], names[i].substr(cut + 3) + " / " + names[i].substr(0, cut));
  }
}

}  // namespace
}  // namespace zelta
