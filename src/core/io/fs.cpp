#include "io/fs.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

namespace zelta {

namespace {

std::string Reason(const std::string& path, int err) {
  return path + ": " + std::strerror(err);
}

}  // namespace

FileError FileSystem::ReadAll(const std::string& path, std::string& out) {
  out.clear();
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return Reason(path, errno);
  struct stat st {};
  if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    ::close(fd);
    return Reason(path, EISDIR);
  }
  char buffer[65536];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      const int err = errno;
      ::close(fd);
      return Reason(path, err);
    }
    if (n == 0) break;
    out.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return std::nullopt;
}

FileError FileSystem::WriteTemp(const std::string& dir, const std::string& baseName,
                                std::string_view bytes, std::string& tmpPath) {
  std::string pattern = dir + "/." + baseName + ".XXXXXX";
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  int fd = ::mkstemp(name.data());
  if (fd < 0) return Reason(dir + "/" + baseName, errno);
  tmpPath = name.data();
  // mkstemp creates the file for the owner only; give it the usual permissions.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  ::fchmod(fd, 0666 & ~mask);
  const char* p = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      const int err = errno;
      ::close(fd);
      ::unlink(tmpPath.c_str());
      return Reason(dir + "/" + baseName, err);
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  if (::fsync(fd) != 0 || ::close(fd) != 0) {
    const int err = errno;
    ::unlink(tmpPath.c_str());
    return Reason(dir + "/" + baseName, err);
  }
  return std::nullopt;
}

bool FileSystem::Exists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0;
}

bool FileSystem::Remove(const std::string& path) {
  return ::unlink(path.c_str()) == 0;
}

FileError FileSystem::Rename(const std::string& from, const std::string& to) {
  if (::rename(from.c_str(), to.c_str()) != 0) return Reason(to, errno);
  return std::nullopt;
}

FileError FileSystem::Link(const std::string& existing, const std::string& newName) {
  if (::link(existing.c_str(), newName.c_str()) != 0) return Reason(newName, errno);
  return std::nullopt;
}

FileSystem& RealFileSystem() {
  static FileSystem fs;
  return fs;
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

FileError WriteFileAtomically(const std::string& path, std::string_view bytes, FileSystem& fs) {
  std::string tmp;
  if (FileError e = fs.WriteTemp(DirectoryOf(path), FileNameOf(path), bytes, tmp)) return e;
  if (FileError e = fs.Rename(tmp, path)) {
    fs.Remove(tmp);
    return e;
  }
  return std::nullopt;
}

bool MakeDirectories(const std::string& dir) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  return std::filesystem::is_directory(dir, ec);
}

}  // namespace zelta
