/*
 * Writes the unsaved tournament to a pair of files named by process id, finds pairs whose process
 * has ended, and lets the user take one of them. Keep and Forget handle this program's own pair,
 * with kept_ recording whether there is one to remove. FindLeft supplies the states that
 * OfferLeftStates presents; a state is discarded after it was loaded or declined, so a failed load
 * leaves its files in place.
 */
#include "file/recovery.h"

#include <signal.h>

#include <ctime>

#include <algorithm>
#include <cerrno>
#include <charconv>

#include "app/text_ids.h"
#include "file/tournament_file.h"
#include "model/document.h"
#include "model/turnier_app.h"

namespace zelta {

namespace {

constexpr const char* kPrefix = "recovery-";

bool Running(pid_t pid) {
  // Signal 0 sends nothing and just tests whether the process exists. EPERM means it exists but
  // belongs to another user. The test for pid > 0 matters because kill treats 0 and negative ids
  // as process groups.
  return pid > 0 && (::kill(pid, 0) == 0 || errno == EPERM);
}

// The process id in "recovery-PID.zlt"; none for other names.
std::optional<pid_t> PidOf(const std::string& name) {
  const std::string prefix = kPrefix;
  const std::string suffix = ".zlt";
  // The size test demands at least one character between prefix and suffix, which also keeps the
  // two from overlapping in the pointer arithmetic below.
  if (name.size() <= prefix.size() + suffix.size() || !name.starts_with(prefix) ||
      !name.ends_with(suffix))
    return std::nullopt;
  const char* first = name.data() + prefix.size();
  const char* last = name.data() + name.size() - suffix.size();
  pid_t pid = 0;
  const auto [end, ec] = std::from_chars(first, last, pid);
  // The whole middle part must be a number: "recovery-412.zlt" gives 412, "recovery-41x.zlt" gives
  // none.
  if (ec != std::errc() || end != last) return std::nullopt;
  return pid;
}

std::string TimeText(std::int64_t seconds) {
  const std::time_t t = static_cast<std::time_t>(seconds);
  std::tm local{};
  char buffer[32] = {};
  // A time that cannot be converted or formatted is shown as its plain number of seconds.
  if (!::localtime_r(&t, &local) ||
      std::strftime(buffer, sizeof buffer, "%Y-%m-%d %H:%M", &local) == 0)
    return std::to_string(seconds);
  return buffer;
}

}  // namespace

Recovery::Recovery(std::string folder, pid_t pid, FileSystem& fs)
    : folder_(std::move(folder)), pid_(pid), fs_(fs) {}

std::string Recovery::OwnBase() const {
  return folder_ + "/" + kPrefix + std::to_string(pid_);
}

FileError Recovery::Keep(Document& doc, std::int64_t now) {
  if (!doc.modified) {
    Forget();
    return std::nullopt;
  }
  // The tournament is turned into bytes before any file is touched, so a failure here leaves the
  // pair kept earlier as it was.
  std::string bytes;
  if (FileError e = StoreTournament(doc, bytes)) return e;
  const std::string base = OwnBase();
  MakeDirectories(folder_);
  // The tournament first: a description without its tournament is never left.
  if (FileError e = WriteFileAtomically(base + ".zlt", bytes, fs_)) return e;
  if (FileError e = WriteFileAtomically(base + ".txt", std::to_string(now) + "\n" + doc.path, fs_))
    return e;
  kept_ = true;
  return std::nullopt;
}

void Recovery::Forget() {
  // Without a completed Keep there is nothing to remove, which makes repeated calls harmless.
  if (!kept_) return;
  const std::string base = OwnBase();
  // The description goes first, the reverse of Keep, so that it does not outlive its tournament.
  fs_.Remove(base + ".txt");
  fs_.Remove(base + ".zlt");
  kept_ = false;
}

std::vector<KeptState> Recovery::FindLeft() const {
  std::vector<KeptState> left;
  std::vector<std::string> names;
  if (fs_.ListFolder(folder_, names) != 0) return left;
  for (const std::string& name : names) {
    const std::optional<pid_t> pid = PidOf(name);
    // This program's own pair and those of programs still running are not leftovers.
    if (!pid || *pid == pid_ || Running(*pid)) continue;
    KeptState k;
    k.snapshot = folder_ + "/" + name;
    k.info = k.snapshot.substr(0, k.snapshot.size() - 4) + ".txt";
    std::string info;
    // A state whose description cannot be read is still listed, with time 0 and no path, and so
    // sorts behind the dated ones.
    if (!ReadFile(k.info, info, fs_)) {
      const auto newline = info.find('\n');
      // The first line is the time, the rest the path: "1700000000\n/tmp/a.zlt" gives 1700000000
      // and "/tmp/a.zlt". Without a newline min limits the range to the end of the text.
      std::from_chars(info.data(), info.data() + std::min(newline, info.size()), k.time);
      if (newline != std::string::npos) k.path = info.substr(newline + 1);
    }
    left.push_back(std::move(k));
  }
  std::sort(left.begin(), left.end(),
            [](const KeptState& a, const KeptState& b) { return a.time > b.time; });
  return left;
}

FileError Recovery::Restore(Document& doc, const KeptState& kept) {
  if (FileError e = LoadDocument(doc, kept.snapshot, fs_)) return e;
  // Set after loading, so that the document points to the user's file and not to the snapshot.
  doc.path = kept.path;
  doc.SetModified(true);
  return std::nullopt;
}

void Recovery::Discard(const KeptState& kept) {
  fs_.Remove(kept.info);
  fs_.Remove(kept.snapshot);
}

bool OfferLeftStates(Document& doc, Recovery& recovery) {
  TurnierApp& app = doc.app;
  for (const KeptState& kept : recovery.FindLeft()) {
    enum Choice { kChanges, kSaved, kBackup, kNothing };
    std::vector<std::string> items = {app.Format(kTextKeptChanges, {TimeText(kept.time)})};
    // Runs parallel to items, because the optional lines shift the positions: with a backup but no
    // saved file, position 1 is kBackup, not kSaved. Each push to one list needs its push to the
    // other.
    std::vector<Choice> choices = {kChanges};
    const std::string backup = kept.path.empty() ? std::string() : BackupPath(kept.path);
    if (!kept.path.empty() && FileExists(kept.path)) {
      items.push_back(app.Format(kTextKeptSavedFile, {kept.path}));
      choices.push_back(kSaved);
    }
    if (!backup.empty() && FileExists(backup)) {
      items.push_back(app.Format(kTextKeptBackup, {backup}));
      choices.push_back(kBackup);
    }
    items.push_back(app.Text(kTextKeptNothing));
    choices.push_back(kNothing);

    const std::string name = kept.path.empty() ? app.Text(kTextUnnamedTournament) : kept.path;
    const std::optional<int> chosen =
        app.prompter.Choose(app.Format(kTextKeptStateTitle, {name}), items, 0);
    if (!chosen || *chosen < 0 || *chosen >= static_cast<int>(choices.size())) return false;
    FileError error;
    switch (choices[static_cast<std::size_t>(*chosen)]) {
      case kChanges:
        error = recovery.Restore(doc, kept);
        break;
      case kSaved:
        error = LoadDocument(doc, kept.path);
        break;
      case kBackup:
        error = LoadDocument(doc, backup);
        if (!error) {
          // The backup was loaded from its own path; the document gets back the path of the file
          // it stands for and counts as changed.
          doc.path = kept.path;
          doc.SetModified();
        }
        break;
      case kNothing:
        recovery.Discard(kept);
        // Goes on with the next state of the loop, past the error check and the Discard below.
        continue;
    }
    if (error) {
      // The kept files stay for another try; the user starts with an empty tournament.
      app.prompter.Message(*error);
      doc.Empty();
      doc.path.clear();
      doc.SetModified(false);
      return false;
    }
    recovery.Discard(kept);
    return true;
  }
  return false;
}

}  // namespace zelta
