// File systems for tests: one in memory, and one that fails a chosen step of any other.
#pragma once

#include <algorithm>
#include <cerrno>
#include <map>
#include <string>
#include <vector>

#include "io/fs.h"

namespace zelta::test {

// The steps of the file-system port, for naming the one to fail.
enum class Step {
  kOpenRead,
  kRead,
  kCreateTemp,
  kWrite,
  kSetMode,
  kSync,
  kClose,
  kSyncFolder,
  kStatus,
  kCheckWritable,
  kRename,
  kLink,
  kRemove,
};

// Fails the nth call of a step (counting from 1) with an errno, after the calls before it went
// through to the file system below; can also make every write a short one.
template <class Below>
class Faulty : public Below {
 public:
  void FailAt(Step step, int nth, int err) { faults_[step] = {nth, err}; }
  // Every write takes at most this many bytes (0: as many as the file system below takes).
  std::size_t shortWrites = 0;
  int Calls(Step step) const {
    auto it = calls_.find(step);
    return it == calls_.end() ? 0 : it->second;
  }

  int OpenRead(const std::string& path, int& fd) override {
    if (int err = Fault(Step::kOpenRead)) return err;
    return Below::OpenRead(path, fd);
  }
  int Read(int fd, char* buffer, std::size_t size, std::size_t& got) override {
    got = 0;
    if (int err = Fault(Step::kRead)) return err;
    return Below::Read(fd, buffer, size, got);
  }
  int CreateTemp(const std::string& dir, const std::string& base, int& fd,
                 std::string& path) override {
    if (int err = Fault(Step::kCreateTemp)) return err;
    return Below::CreateTemp(dir, base, fd, path);
  }
  int Write(int fd, const char* data, std::size_t size, std::size_t& written) override {
    written = 0;
    if (int err = Fault(Step::kWrite)) {
      // A full disk takes what still fits before it refuses more.
      if (size > 1) Below::Write(fd, data, size / 2, written);
      written = 0;
      return err;
    }
    if (shortWrites > 0 && size > shortWrites) size = shortWrites;
    return Below::Write(fd, data, size, written);
  }
  int SetMode(int fd, mode_t mode) override {
    if (int err = Fault(Step::kSetMode)) return err;
    return Below::SetMode(fd, mode);
  }
  int Sync(int fd) override {
    if (int err = Fault(Step::kSync)) return err;
    return Below::Sync(fd);
  }
  int Close(int fd) override {
    const int err = Fault(Step::kClose);
    const int below = Below::Close(fd);  // the descriptor is gone either way
    return err ? err : below;
  }
  int SyncFolder(const std::string& dir) override {
    if (int err = Fault(Step::kSyncFolder)) return err;
    return Below::SyncFolder(dir);
  }
  int Status(const std::string& path, FileStatus& status) override {
    if (int err = Fault(Step::kStatus)) return err;
    return Below::Status(path, status);
  }
  int CheckWritable(const std::string& path) override {
    if (int err = Fault(Step::kCheckWritable)) return err;
    return Below::CheckWritable(path);
  }
  int Rename(const std::string& from, const std::string& to) override {
    if (int err = Fault(Step::kRename)) return err;
    return Below::Rename(from, to);
  }
  int Link(const std::string& existing, const std::string& newName) override {
    if (int err = Fault(Step::kLink)) return err;
    return Below::Link(existing, newName);
  }
  int Remove(const std::string& path) override {
    if (int err = Fault(Step::kRemove)) return err;
    return Below::Remove(path);
  }

 private:
  int Fault(Step step) {
    const int n = ++calls_[step];
    auto it = faults_.find(step);
    return it != faults_.end() && it->second.first == n ? it->second.second : 0;
  }

  std::map<Step, std::pair<int, int>> faults_;
  std::map<Step, int> calls_;
};

// Files in memory, by path; folders exist wherever a file is put.
class MemoryFileSystem : public FileSystem {
 public:
  std::map<std::string, std::string> files;

  int OpenRead(const std::string& path, int& fd) override {
    if (!files.count(path)) return ENOENT;
    fd = Open(path);
    return 0;
  }
  int Read(int fd, char* buffer, std::size_t size, std::size_t& got) override {
    Handle& h = open_.at(fd);
    const std::string& content = files[h.path];
    got = std::min(size, content.size() - std::min(content.size(), h.position));
    content.copy(buffer, got, h.position);
    h.position += got;
    return 0;
  }
  int CreateTemp(const std::string& dir, const std::string& base, int& fd,
                 std::string& path) override {
    path = dir + "/." + base + "." + std::to_string(100000 + nextTemp_++);
    files[path].clear();
    fd = Open(path);
    return 0;
  }
  int Write(int fd, const char* data, std::size_t size, std::size_t& written) override {
    files[open_.at(fd).path].append(data, size);
    written = size;
    return 0;
  }
  int SetMode(int, mode_t) override { return 0; }
  int SetOwner(int, uid_t, gid_t) override { return 0; }
  int Sync(int) override { return 0; }
  int Close(int fd) override { return open_.erase(fd) ? 0 : EBADF; }
  int SyncFolder(const std::string&) override { return 0; }
  int Status(const std::string& path, FileStatus& status) override {
    status = {};
    status.exists = files.count(path) > 0;
    status.mode = 0644;
    return 0;
  }
  int CheckWritable(const std::string& path) override { return files.count(path) ? 0 : ENOENT; }
  int ReadLink(const std::string&, std::string&) override { return EINVAL; }
  int ListFolder(const std::string& dir, std::vector<std::string>& names) override {
    names.clear();
    for (const auto& [path, content] : files)
      if (DirectoryOf(path) == dir) names.push_back(FileNameOf(path));
    return 0;
  }
  int Rename(const std::string& from, const std::string& to) override {
    if (!files.count(from)) return ENOENT;
    files[to] = files[from];
    files.erase(from);
    return 0;
  }
  int Link(const std::string& existing, const std::string& newName) override {
    if (!files.count(existing)) return ENOENT;
    if (files.count(newName)) return EEXIST;
    files[newName] = files[existing];  // a copy: nothing here changes a file in place
    return 0;
  }
  int Remove(const std::string& path) override { return files.erase(path) ? 0 : ENOENT; }

 private:
  struct Handle {
    std::string path;
    std::size_t position = 0;
  };
  int Open(const std::string& path) {
    open_[nextFd_] = {path, 0};
    return nextFd_++;
  }
  std::map<int, Handle> open_;
  int nextFd_ = 3;
  int nextTemp_ = 0;
};

}  // namespace zelta::test
