// io/: bytes on disk — the file system, the archive format records are stored in, encodings.
//
// File operations the tournament file and the exports go through. Tests replace them to
// simulate a full disk or a failing rename.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zelta {

// An error text that names the file and the reason; none on success.
using FileError = std::optional<std::string>;

class FileSystem {
 public:
  virtual ~FileSystem() = default;
  // Reads the whole file into `out`.
  virtual FileError ReadAll(const std::string& path, std::string& out);
  // Writes `bytes` to a new temporary file in `dir`, flushed to disk; its path goes to `tmpPath`.
  virtual FileError WriteTemp(const std::string& dir, const std::string& baseName,
                              std::string_view bytes, std::string& tmpPath);
  virtual bool Exists(const std::string& path);
  virtual bool Remove(const std::string& path);
  virtual FileError Rename(const std::string& from, const std::string& to);
  // A second name for an existing file.
  virtual FileError Link(const std::string& existing, const std::string& newName);
};

// The plain file system of the machine.
FileSystem& RealFileSystem();

// Writes the file so that it is either the old or the complete new content: a temporary file
// in the same folder first, then a rename over the target. The temporary file is removed when
// anything fails.
FileError WriteFileAtomically(const std::string& path, std::string_view bytes,
                              FileSystem& fs = RealFileSystem());

// Creates the folder and its parents; true when it exists afterwards.
bool MakeDirectories(const std::string& dir);

// Folder and name parts of a path ("." when there is no folder).
std::string DirectoryOf(const std::string& path);
std::string FileNameOf(const std::string& path);

}  // namespace zelta
