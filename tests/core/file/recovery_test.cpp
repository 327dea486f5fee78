/*
 * Checks how unsaved changes outlive a program that ended. A Recovery is built from a folder and a
 * process id; Keep stores a modified document there, and a second Recovery with another id finds,
 * restores or discards it. The tests play both programs in one process and use the id of a child
 * that has already ended for the one that crashed. The last test goes through OfferLeftStates,
 * which asks the user to choose between the kept state, the saved file, its backup and a new
 * tournament.
 */
#include "file/recovery.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "file/tournament_file.h"
#include "model/document.h"
#include "test_support.h"

namespace zelta {
namespace {

using test::Context;
namespace fs = std::filesystem;

class RecoveryTest : public ::testing::Test {
 protected:
  // The process id keeps runs at the same time apart. The folder is cleared but not created, so
  // the first Keep has to make it; a test that writes its own files there calls create_directories
  // first.
  void SetUp() override {
    dir = fs::temp_directory_path() / ("zelta_recovery_" + std::to_string(::getpid()));
    fs::remove_all(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  // The id of a process that has ended.
  static pid_t EndedProcess() {
    // The child leaves with _exit, so it runs none of the exit handlers and flushes none of the
    // buffers copied from the test process. Without the wait it would remain a zombie whose id is
    // still taken.
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
  }

  fs::path dir;
};

TEST_F(RecoveryTest, WhatAnEndedProgramKeptIsOfferedAndRestoredWithItsPath) {
  Context c;
  c.AddClub("TV Nord");
  c.doc.path = "/data/cup.zlt";
  c.doc.SetModified();
  const pid_t ended = EndedProcess();
  Recovery gone(dir.string(), ended);
  ASSERT_EQ(gone.Keep(c.doc, 1765000000), std::nullopt);

  // Its own files are never offered to the program that keeps them.
  EXPECT_TRUE(gone.FindLeft().empty());

  Recovery next(dir.string(), ::getpid());
  const std::vector<KeptState> left = next.FindLeft();
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0].path, "/data/cup.zlt");
  EXPECT_EQ(left[0].time, 1765000000);

  Context back;
  ASSERT_EQ(next.Restore(back.doc, left[0]), std::nullopt);
  EXPECT_EQ(back.doc.VereinListe.head()->name, "TV Nord");
  EXPECT_EQ(back.doc.path, "/data/cup.zlt");
  EXPECT_TRUE(back.doc.modified);
  next.Discard(left[0]);
  EXPECT_TRUE(next.FindLeft().empty());
  // Discard takes away what Keep wrote but leaves the folder itself.
  EXPECT_TRUE(fs::is_empty(dir));
}

TEST_F(RecoveryTest, NothingIsKeptWithoutChangesAndForgetRemovesIt) {
  Context c;
  c.AddClub("TV Nord");
  Recovery own(dir.string(), ::getpid());
  c.doc.SetModified();
  ASSERT_EQ(own.Keep(c.doc, 1), std::nullopt);
  // One kept state takes two files.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), {}), 2);
  c.doc.SetModified(false);  // saved meanwhile
  // For an unmodified document Keep removes the state kept earlier, so a saved tournament is not
  // offered again after a crash.
  ASSERT_EQ(own.Keep(c.doc, 2), std::nullopt);
  EXPECT_TRUE(fs::is_empty(dir));

  c.doc.SetModified();
  ASSERT_EQ(own.Keep(c.doc, 3), std::nullopt);
  own.Forget();
  EXPECT_TRUE(fs::is_empty(dir));
}

TEST_F(RecoveryTest, ARunningProgramsStateAndForeignFilesAreLeftAlone) {
  Context c;
  c.doc.SetModified();
  Recovery running(dir.string(), ::getppid());  // the test's parent is alive
  ASSERT_EQ(running.Keep(c.doc, 1), std::nullopt);
  fs::create_directories(dir);
  std::ofstream(dir / "recovery-x.zlt") << "not ours";
  std::ofstream(dir / "ZELTA.INI") << "[PARAMETER]\n";
  // The folder now holds the state of a living process and two files that are no recovery states;
  // FindLeft has to pass over them all.
  Recovery next(dir.string(), ::getpid());
  EXPECT_TRUE(next.FindLeft().empty());
}

// After a crash the user is offered the unsaved changes, the last saved file and its backup.
TEST_F(RecoveryTest, TheNextStartOffersChangesSavedFileAndBackup) {
  const std::string path = (dir / "cup.zlt").string();
  fs::create_directories(dir);
  {
    // Three states that the club count tells apart later: one club in the backup, two in the saved
    // file, three in the kept state.
    Context c;
    c.AddClub("saved");
    ASSERT_EQ(SaveDocument(c.doc, path), std::nullopt);
    c.AddClub("saved later");
    c.doc.SetModified();
    ASSERT_EQ(SaveDocument(c.doc, path), std::nullopt);  // the first save is the backup now
    c.AddClub("unsaved");
    c.doc.SetModified();
    Recovery gone((dir / "state").string(), EndedProcess());
    ASSERT_EQ(gone.Keep(c.doc, 1765000000), std::nullopt);
  }
  // The choice is the index of the offered answer; nullopt stands for a question left without an
  // answer.
  struct Case {
    std::optional<int> choice;
    std::size_t clubs;  // 0: nothing opened
    bool modified;
    bool keptAfterwards;
  } cases[] = {
      {0, 3, true, false},             // the unsaved changes
      {1, 2, false, false},            // the last saved file
      {2, 1, true, false},             // its backup, to be saved over the file
      {3, 0, false, false},            // a new tournament
      {std::nullopt, 0, false, true},  // asked again next time
  };
  const std::string kept = (dir / "state").string();
  for (const Case& k : cases) {
    SCOPED_TRACE(k.choice.value_or(-1));
    // Each case starts from the state the crash left.
    fs::copy(dir / "state", dir / "copy", fs::copy_options::recursive);
    Context c;
    c.prompter.replies.push_back(k.choice);
    Recovery next(kept, ::getpid());
    EXPECT_EQ(OfferLeftStates(c.doc, next), k.clubs > 0);
    ASSERT_EQ(c.prompter.questions.size(), 1u);
    EXPECT_EQ(c.prompter.questions[0], "ZELTA ended without saving the changes to " + path +
                                           ". Which state shall be opened?");
    EXPECT_EQ(c.prompter.lastChoices.size(), 4u);
    EXPECT_EQ(c.prompter.lastChoices[1], "The last saved file " + path);
    EXPECT_EQ(static_cast<std::size_t>(c.doc.VereinListe.count()), k.clubs);
    EXPECT_EQ(c.doc.modified, k.modified);
    // The backup too opens under the path of the file itself, so the next save goes there.
    if (k.clubs > 0) {
      EXPECT_EQ(c.doc.path, path);
    }
    EXPECT_EQ(!next.FindLeft().empty(), k.keptAfterwards);
    // Four of the five choices use up the kept state, so the untouched copy takes its place; the
    // rename also frees the name "copy" for the next round.
    fs::remove_all(dir / "state");
    fs::rename(dir / "copy", dir / "state");
  }
}

}  // namespace
}  // namespace zelta
