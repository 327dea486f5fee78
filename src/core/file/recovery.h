// file/: the tournament file (.zlt) as a whole.
//
// The unsaved state of the open tournament, kept in the settings folder while it has changes
// that are not saved, so that a program that is killed (or a laptop whose battery dies) loses
// none of them. Each running program keeps its own pair of files, named by its process id:
// "recovery-PID.zlt" (the tournament, as a tournament file) and "recovery-PID.txt" (the path of
// the file it was opened from and the time it was kept). A clean end removes them; what a
// program that ended otherwise left is offered at the next start.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "io/fs.h"

namespace zelta {

class Document;

// What a program that ended without saving left.
struct KeptState {
  std::string snapshot;   // the kept tournament file
  std::string info;       // its description
  std::string path;       // the file the tournament was opened from or saved to; empty for none
  std::int64_t time = 0;  // when it was kept (seconds since 1970)
};

class Recovery {
 public:
  // `folder`: where the files are kept (the settings folder); `pid`: this program's id.
  Recovery(std::string folder, pid_t pid, FileSystem& fs = RealFileSystem());

  // Keeps the tournament as it is now, at `now`. Nothing is kept of a tournament without
  // changes (what was kept before is removed).
  FileError Keep(Document& doc, std::int64_t now);
  // Removes what this program kept: after a save, a new or opened tournament, a clean end.
  void Forget();

  // What programs that are no longer running left, the newest first.
  std::vector<KeptState> FindLeft() const;
  // Reads a kept tournament into the document, which is then modified and has the path it had
  // (so Save writes it where the user expects it).
  FileError Restore(Document& doc, const KeptState& kept);
  // Removes a kept state (once it has been restored, or the user declined it).
  void Discard(const KeptState& kept);

 private:
  // This program's files without their extension.
  std::string OwnBase() const;

  std::string folder_;
  pid_t pid_;
  FileSystem& fs_;
  bool kept_ = false;
};

// Offers what ended programs left, the newest first: the unsaved changes, the file they were
// saved to last, that file's backup copy, or a new tournament. The first state taken is opened
// into the document (the changes modified and with their file's path, the backup modified and
// with the path of the file it backs up, so that Save puts it back in place) and the kept
// files are removed; "a new tournament" removes them and offers the next. Cancel leaves
// everything for the next start. True when the document holds a state taken.
bool OfferLeftStates(Document& doc, Recovery& recovery);

}  // namespace zelta
