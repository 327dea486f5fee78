#include "io/fs.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace zelta {

namespace {

std::string Reason(const std::string& path, int err) {
  return path + ": " + std::strerror(err);
}

// Retries a system call that a signal interrupted.
template <class Call>
auto Retrying(Call call) {
  for (;;) {
    auto result = call();
    if (result >= 0 || errno != EINTR) return result;
  }
}

int ErrnoOf(int result) {
  return result == 0 ? 0 : errno;
}

mode_t NewFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// The temporary files of a write of `base`: "." + base + "." + six letters or digits, and the
// same with "~" for the backup waiting to take its name.
bool IsLeftoverOf(const std::string& name, const std::string& base) {
  const std::string prefix = "." + base + ".";
  if (name.size() < prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0) return false;
  std::string rest = name.substr(prefix.size());
  if (rest.size() == 7 && rest.back() == '~') rest.pop_back();
  if (rest.size() != 6) return false;
  for (const char c : rest)
    if (!std::isalnum(static_cast<unsigned char>(c))) return false;
  return true;
}

// Writes `bytes` into a new temporary file beside the target, with the mode (and owner) the
// target has, synced to the disk. On failure nothing is left behind.
FileError WriteTemp(FileSystem& fs, const std::string& target, std::string_view bytes,
                    const FileStatus& old, std::string& tmpPath) {
  const std::string dir = DirectoryOf(target);
  int fd = -1;
  if (int err = fs.CreateTemp(dir, FileNameOf(target), fd, tmpPath)) return Reason(dir, err);
  const auto fail = [&](int err) -> FileError {
    fs.Close(fd);
    fs.Remove(tmpPath);
    return Reason(target, err);
  };
  // The file keeps its permissions and its owner (a file saved by root, a group shared by a
  // club's laptop) where the system lets us. Where it does not (a USB stick's file system), the
  // new file stays readable by its owner only, as it was made.
  fs.SetMode(fd, old.exists ? old.mode : NewFileMode());
  if (old.exists) fs.SetOwner(fd, old.owner, old.group);
  while (!bytes.empty()) {
    std::size_t written = 0;
    if (int err = fs.Write(fd, bytes.data(), bytes.size(), written)) return fail(err);
    if (written == 0) return fail(ENOSPC);
    bytes.remove_prefix(written);
  }
  if (int err = fs.Sync(fd)) return fail(err);
  const int err = fs.Close(fd);
  if (err != 0) {
    fs.Remove(tmpPath);
    return Reason(target, err);
  }
  return std::nullopt;
}

// Gives the old file a waiting backup name beside it: a second name where the file system has
// them, otherwise a copy. Empty when neither works.
std::string PrepareBackup(FileSystem& fs, const std::string& target, const std::string& tmpPath,
                          const FileStatus& old) {
  const std::string waiting = tmpPath + "~";
  if (fs.Link(target, waiting) == 0) return waiting;
  std::string content;
  std::string copy;
  if (ReadFile(target, content, fs) || WriteTemp(fs, target, content, old, copy)) return {};
  return copy;
}

}  // namespace

int FileSystem::OpenRead(const std::string& path, int& fd) {
  fd = Retrying([&] { return ::open(path.c_str(), O_RDONLY | O_CLOEXEC); });
  if (fd < 0) return errno;
  struct stat st {};
  if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    ::close(fd);
    fd = -1;
    return EISDIR;
  }
  return 0;
}

int FileSystem::Read(int fd, char* buffer, std::size_t size, std::size_t& got) {
  got = 0;
  const ssize_t n = Retrying([&] { return ::read(fd, buffer, size); });
  if (n < 0) return errno;
  got = static_cast<std::size_t>(n);
  return 0;
}

int FileSystem::CreateTemp(const std::string& dir, const std::string& baseName, int& fd,
                           std::string& path) {
  std::string pattern = dir + "/." + baseName + ".XXXXXX";
  fd = ::mkostemp(pattern.data(), O_CLOEXEC);
  if (fd < 0) return errno;
  path = pattern;
  return 0;
}

int FileSystem::Write(int fd, const char* data, std::size_t size, std::size_t& written) {
  written = 0;
  const ssize_t n = Retrying([&] { return ::write(fd, data, size); });
  if (n < 0) return errno;
  written = static_cast<std::size_t>(n);
  return 0;
}

int FileSystem::SetMode(int fd, mode_t mode) {
  return ErrnoOf(::fchmod(fd, mode));
}

int FileSystem::SetOwner(int fd, uid_t owner, gid_t group) {
  return ErrnoOf(::fchown(fd, owner, group));
}

int FileSystem::Sync(int fd) {
  return ErrnoOf(Retrying([&] { return ::fsync(fd); }));
}

int FileSystem::Close(int fd) {
  // Linux releases the descriptor even when close reports an error, so it is never retried.
  return ErrnoOf(::close(fd));
}

int FileSystem::SyncFolder(const std::string& dir) {
  const int fd = Retrying([&] { return ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); });
  if (fd < 0) return errno;
  int err = ErrnoOf(Retrying([&] { return ::fsync(fd); }));
  // Some file systems cannot sync a folder at all; their entries are as safe as they get.
  if (err == EINVAL || err == ENOTSUP) err = 0;
  ::close(fd);
  return err;
}

int FileSystem::Status(const std::string& path, FileStatus& status) {
  status = {};
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return errno == ENOENT ? 0 : errno;
  status.exists = true;
  status.directory = S_ISDIR(st.st_mode);
  status.symlink = S_ISLNK(st.st_mode);
  status.mode = st.st_mode & 07777;
  status.owner = st.st_uid;
  status.group = st.st_gid;
  return 0;
}

int FileSystem::CheckWritable(const std::string& path) {
  return ErrnoOf(::access(path.c_str(), W_OK));
}

int FileSystem::ReadLink(const std::string& path, std::string& target) {
  std::vector<char> buffer(4096);
  const ssize_t n = ::readlink(path.c_str(), buffer.data(), buffer.size());
  if (n < 0) return errno;
  if (static_cast<std::size_t>(n) == buffer.size()) return ENAMETOOLONG;
  target.assign(buffer.data(), static_cast<std::size_t>(n));
  return 0;
}

int FileSystem::ListFolder(const std::string& dir, std::vector<std::string>& names) {
  names.clear();
  DIR* d = ::opendir(dir.c_str());
  if (!d) return errno;
  while (const dirent* e = ::readdir(d))
    names.emplace_back(e->d_name);
  ::closedir(d);
  return 0;
}

int FileSystem::Rename(const std::string& from, const std::string& to) {
  return ErrnoOf(::rename(from.c_str(), to.c_str()));
}

int FileSystem::Link(const std::string& existing, const std::string& newName) {
  return ErrnoOf(::link(existing.c_str(), newName.c_str()));
}

int FileSystem::Remove(const std::string& path) {
  return ErrnoOf(::unlink(path.c_str()));
}

FileSystem& RealFileSystem() {
  static FileSystem fs;
  return fs;
}

FileError ReadFile(const std::string& path, std::string& out, FileSystem& fs) {
  out.clear();
  int fd = -1;
  if (int err = fs.OpenRead(path, fd)) return Reason(path, err);
  char buffer[65536];
  for (;;) {
    std::size_t got = 0;
    if (int err = fs.Read(fd, buffer, sizeof buffer, got)) {
      fs.Close(fd);
      out.clear();
      return Reason(path, err);
    }
    if (got == 0) break;
    out.append(buffer, got);
  }
  fs.Close(fd);
  return std::nullopt;
}

bool FileExists(const std::string& path, FileSystem& fs) {
  FileStatus st;
  return fs.Status(path, st) == 0 && st.exists;
}

namespace {

// Follows the symlinks of `path` to the file they name; `status` is that file's (not a link's
// unless the link cannot be read). The result of the last Status.
int Resolve(const std::string& path, FileSystem& fs, std::string& target, FileStatus& status) {
  target = path;
  for (int hops = 0;; ++hops) {
    if (int err = fs.Status(target, status)) return err;
    std::string next;
    // A loop of links stops here; the write then fails on it with the system's own reason.
    if (!status.symlink || hops == 40 || fs.ReadLink(target, next) != 0 || next.empty()) return 0;
    target = next.front() == '/' ? next : DirectoryOf(target) + "/" + next;
  }
}

void RemoveLeftoversOf(const std::string& target, FileSystem& fs) {
  const std::string dir = DirectoryOf(target);
  const std::string base = FileNameOf(target);
  std::vector<std::string> names;
  if (fs.ListFolder(dir, names) != 0) return;
  for (const std::string& name : names)
    if (IsLeftoverOf(name, base)) fs.Remove(dir + "/" + name);
}

}  // namespace

std::string FollowLinks(const std::string& path, FileSystem& fs) {
  std::string target;
  FileStatus status;
  Resolve(path, fs, target, status);
  return target;
}

void RemoveLeftovers(const std::string& path, FileSystem& fs) {
  RemoveLeftoversOf(FollowLinks(path, fs), fs);
}

FileError WriteFileAtomically(const std::string& path, std::string_view bytes, FileSystem& fs,
                              BackupName backupOf) {
  std::string target;
  FileStatus old;
  if (int err = Resolve(path, fs, target, old)) return Reason(target, err);
  const std::string dir = DirectoryOf(target);
  if (old.directory) return Reason(target, EISDIR);
  if (old.symlink) return Reason(target, ELOOP);
  if (old.exists) {
    if (int err = fs.CheckWritable(target))
      return target + ": cannot be written (" + std::strerror(err) + ")";
  }
  RemoveLeftoversOf(target, fs);

  std::string tmp;
  if (FileError e = WriteTemp(fs, target, bytes, old, tmp)) return e;
  const std::string backup = old.exists && backupOf ? backupOf(target) : std::string();
  const std::string waiting = backup.empty() ? std::string() : PrepareBackup(fs, target, tmp, old);
  const auto fail = [&](const std::string& where, int err) -> FileError {
    fs.Remove(tmp);
    if (!waiting.empty()) fs.Remove(waiting);
    return Reason(where, err);
  };
  // The new file's name must be on the disk before it can replace the old one.
  if (int err = fs.SyncFolder(dir)) return fail(dir, err);
  if (int err = fs.Rename(tmp, target)) return fail(target, err);
  if (!waiting.empty() && fs.Rename(waiting, backup) != 0) fs.Remove(waiting);
  // The file is in place; a folder that cannot be synced now only delays when the system
  // writes the new name down.
  fs.SyncFolder(dir);
  return std::nullopt;
}

bool MakeDirectories(const std::string& dir) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  return std::filesystem::is_directory(dir, ec);
}

std::string DirectoryOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string FileNameOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace zelta
