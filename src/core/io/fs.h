// io/: bytes on disk — the file system, the archive format records are stored in, encodings.
//
// File operations the tournament file, the profile and the exports go through. The port is the
// file system's own steps (open, write, sync, rename, ...); the ways files are read and written
// safely are built from them below, so a test can fail any single step (a full disk at the
// third write, a failing sync, a rename refused) and see what the whole operation makes of it.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zelta {

// An error text that names the file and the reason; none on success.
using FileError = std::optional<std::string>;

// What Status tells about a path (links are not followed).
struct FileStatus {
  bool exists = false;
  bool directory = false;
  bool symlink = false;
  mode_t mode = 0;  // permission bits
  uid_t owner = 0;
  gid_t group = 0;
};

// The steps. Each returns 0 or the errno of its failure; a handle is the system's descriptor.
class FileSystem {
 public:
  virtual ~FileSystem() = default;

  virtual int OpenRead(const std::string& path, int& fd);
  // Reads up to `size` bytes; `got` 0 at the end of the file.
  virtual int Read(int fd, char* buffer, std::size_t size, std::size_t& got);
  // A new, empty file in `dir` named "." + baseName + "." and six random characters, opened for
  // writing and readable only by its owner.
  virtual int CreateTemp(const std::string& dir, const std::string& baseName, int& fd,
                         std::string& path);
  // Writes up to `size` bytes; `written` may be less (a short write).
  virtual int Write(int fd, const char* data, std::size_t size, std::size_t& written);
  virtual int SetMode(int fd, mode_t mode);
  virtual int SetOwner(int fd, uid_t owner, gid_t group);
  virtual int Sync(int fd);
  virtual int Close(int fd);
  // Makes the folder's entries (new, renamed and removed names) durable.
  virtual int SyncFolder(const std::string& dir);
  virtual int Status(const std::string& path, FileStatus& status);
  // 0 when this process may write the existing file.
  virtual int CheckWritable(const std::string& path);
  virtual int ReadLink(const std::string& path, std::string& target);
  virtual int ListFolder(const std::string& dir, std::vector<std::string>& names);
  virtual int Rename(const std::string& from, const std::string& to);
  // A second name for an existing file.
  virtual int Link(const std::string& existing, const std::string& newName);
  virtual int Remove(const std::string& path);
};

// The plain file system of the machine.
FileSystem& RealFileSystem();

// Reads the whole file into `out` (empty on failure).
FileError ReadFile(const std::string& path, std::string& out, FileSystem& fs = RealFileSystem());

bool FileExists(const std::string& path, FileSystem& fs = RealFileSystem());

// Writes the file so that it is either the old or the complete new content, even across a
// crash or a power cut: a temporary file beside the target is written and synced, the folder
// synced, and the temporary file renamed over the target. A symlink is written through to the
// file it names; an existing file keeps its permissions (and owner where the system allows);
// an existing file this process may not write is refused. With `backupOf` (the backup's path
// for the file written, empty for none) the old file becomes the backup as the new one takes
// its place; a backup that cannot be made never stops the write and leaves the old backup as
// it was. Nothing is changed on failure. Leftover temporary files of earlier writes of the
// file that were cut off are removed.
using BackupName = std::string (*)(const std::string& target);
FileError WriteFileAtomically(const std::string& path, std::string_view bytes,
                              FileSystem& fs = RealFileSystem(), BackupName backupOf = nullptr);

// The file a path stands for: the path itself, or where its symlinks lead.
std::string FollowLinks(const std::string& path, FileSystem& fs = RealFileSystem());

// Removes the temporary files a cut-off write of `path` left beside it.
void RemoveLeftovers(const std::string& path, FileSystem& fs = RealFileSystem());

// Creates the folder and its parents; true when it exists afterwards.
bool MakeDirectories(const std::string& dir);

// Folder and name parts of a path ("." when there is no folder).
std::string DirectoryOf(const std::string& path);
std::string FileNameOf(const std::string& path);

}  // namespace zelta
