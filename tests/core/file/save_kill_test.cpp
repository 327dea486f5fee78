// A save killed at any moment (SIGKILL, as by a power button or an out-of-memory killer) leaves
// the tournament file either complete and old or complete and new, and the backup complete; the
// temporary files such a kill leaves behind go with the next save or open.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "file/tournament_file.h"
#include "file_system_fakes.h"
#include "model/document.h"
#include "test_support.h"

namespace zelta {
namespace {

using test::Context;
namespace fs = std::filesystem;

std::string Read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void Write(const fs::path& p, const std::string& s) {
  std::ofstream(p, std::ios::binary) << s;
}

// About a megabyte: players with long remarks, named after `tag` so versions differ.
void FillLarge(Context& c, const std::string& tag) {
  c.doc.name = tag;
  Verein* club = c.AddClub("Club " + tag);
  for (int i = 0; i < 4000; ++i)
    c.AddPlayer(tag + " player " + std::to_string(i), club)->remark =
        std::string(250, static_cast<char>('a' + i % 26));
}

std::string Stored(Context& c) {
  std::string bytes;
  EXPECT_EQ(StoreTournament(c.doc, bytes), std::nullopt);
  return bytes;
}

// Kills its own process at the nth step of the file system, and writes in pieces so that
// kills land inside the file too.
class KillingFileSystem : public FileSystem {
 public:
  explicit KillingFileSystem(int killAt) : killAt_(killAt) {}
  int OpenRead(const std::string& p, int& fd) override {
    return Step([&] { return FileSystem::OpenRead(p, fd); });
  }
  int Read(int fd, char* b, std::size_t n, std::size_t& got) override {
    return Step([&] { return FileSystem::Read(fd, b, n, got); });
  }
  int CreateTemp(const std::string& d, const std::string& b, int& fd, std::string& p) override {
    return Step([&] { return FileSystem::CreateTemp(d, b, fd, p); });
  }
  int Write(int fd, const char* data, std::size_t n, std::size_t& written) override {
    return Step(
        [&] { return FileSystem::Write(fd, data, std::min<std::size_t>(n, 65536), written); });
  }
  int Sync(int fd) override {
    return Step([&] { return FileSystem::Sync(fd); });
  }
  int Close(int fd) override {
    return Step([&] { return FileSystem::Close(fd); });
  }
  int SyncFolder(const std::string& d) override {
    return Step([&] { return FileSystem::SyncFolder(d); });
  }
  int Rename(const std::string& a, const std::string& b) override {
    return Step([&] { return FileSystem::Rename(a, b); });
  }
  int Link(const std::string& a, const std::string& b) override {
    return Step([&] { return FileSystem::Link(a, b); });
  }
  int Remove(const std::string& p) override {
    return Step([&] { return FileSystem::Remove(p); });
  }

 private:
  template <class Call>
  int Step(Call call) {
    if (++steps_ == killAt_) ::raise(SIGKILL);
    return call();
  }
  int killAt_;
  int steps_ = 0;
};

class SaveKill : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("zelta_kill_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    FillLarge(older, "older");
    FillLarge(old, "old");
    FillLarge(next, "new");
    olderBytes = Stored(older);
    oldBytes = Stored(old);
    newBytes = Stored(next);
  }
  void TearDown() override { fs::remove_all(dir); }

  // The old file with the older one as its backup, and whatever earlier kills left.
  void Reset() const {
    Write(dir / "cup.zlt", oldBytes);
    Write(dir / "cup.zl~", olderBytes);
  }

  // Saves the new tournament in a child process that `kill` ends; true when the child was
  // killed before its save was done.
  template <class Kill>
  bool SaveInChild(FileSystem& childFs, Kill kill) {
    const pid_t child = ::fork();
    if (child == 0) {
      const bool ok = !SaveDocument(next.doc, (dir / "cup.zlt").string(), childFs).has_value();
      ::_exit(ok ? 0 : 1);
    }
    kill(child);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (WIFEXITED(status)) {
      EXPECT_EQ(WEXITSTATUS(status), 0);
      return false;
    }
    EXPECT_TRUE(WIFSIGNALED(status));
    return true;
  }

  // The file is the complete old or new one, the backup the older or the old one, complete.
  void ExpectCompleteFiles(bool killed) const {
    const std::string file = Read(dir / "cup.zlt");
    const std::string backup = Read(dir / "cup.zl~");
    EXPECT_TRUE(file == oldBytes || file == newBytes) << file.size();
    EXPECT_TRUE(backup == olderBytes || backup == oldBytes) << backup.size();
    if (!killed) {
      EXPECT_EQ(file, newBytes);
      EXPECT_EQ(backup, oldBytes);
    }
  }

  std::size_t Leftovers() const {
    std::size_t n = 0;
    for (const auto& e : fs::directory_iterator(dir))
      if (e.path().filename().string().starts_with(".cup.zlt.")) ++n;
    return n;
  }

  fs::path dir;
  Context older, old, next;
  std::string olderBytes, oldBytes, newBytes;
};

TEST_F(SaveKill, AKillAtEveryStepLeavesCompleteFiles) {
  std::size_t killedSaves = 0;
  std::size_t leftBehind = 0;
  for (int step = 1;; ++step) {
    Reset();
    KillingFileSystem killer(step);
    const bool killed = SaveInChild(killer, [](pid_t) {});
    SCOPED_TRACE("killed at step " + std::to_string(step));
    ExpectCompleteFiles(killed);
    if (!killed) break;
    ++killedSaves;
    leftBehind = std::max(leftBehind, Leftovers());
    ASSERT_LT(step, 1000);
  }
  EXPECT_GT(killedSaves, 10u);  // the save has steps to kill in between
  // Kills inside the save leave temporary files; each save clears those of the saves before.
  EXPECT_GT(leftBehind, 0u);
  EXPECT_EQ(Leftovers(), 0u);

  // So does an open.
  Write(dir / ".cup.zlt.Kill01", "left");
  Write(dir / ".cup.zlt.Kill02~", "left");
  Context reader;
  ASSERT_EQ(LoadDocument(reader.doc, (dir / "cup.zlt").string()), std::nullopt);
  EXPECT_EQ(Leftovers(), 0u);
}

TEST_F(SaveKill, KillsAtRandomMomentsLeaveCompleteFiles) {
  // How long a save takes here, to spread the kills over it.
  Reset();
  const auto start = std::chrono::steady_clock::now();
  SaveInChild(RealFileSystem(), [](pid_t) {});
  const auto took = std::chrono::steady_clock::now() - start;
  for (int i = 0; i < 40; ++i) {
    Reset();
    const auto wait = took * i / 40;
    const bool killed = SaveInChild(RealFileSystem(), [wait](pid_t child) {
      std::this_thread::sleep_for(wait);
      ::kill(child, SIGKILL);
    });
    SCOPED_TRACE("killed after " + std::to_string(i) + "/40 of a save");
    ExpectCompleteFiles(killed);
  }
}

}  // namespace
}  // namespace zelta
