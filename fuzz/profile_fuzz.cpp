// Fuzz target: the settings profile (ZELTA.INI). Any file starts the program with settings in
// their ranges (the options table shows them) and with valid match orders; writing a setting
// rewrites the file so that it reads back with that setting and every other one as before.
#include <unistd.h>

#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "app/ini_profile.h"
#include "fuzz_support.h"
#include "output/export.h"
#include "play/spielreihenfolge.h"
#include "views/view_factory.h"

using namespace zelta;
using namespace zelta::fuzz;

namespace {

const std::pair<const char*, const char*> kKeys[] = {
    {"PARAMETER", "LANGUAGE"},     {"PARAMETER", "ZELTA"},        {"PARAMETER", "FIELDS"},
    {"PARAMETER", "DRAWCOURTS"},   {"PARAMETER", "REFEREE"},      {"PARAMETER", "FORMSPERPAGE"},
    {"PARAMETER", "PLAYERNUMBER"}, {"PARAMETER", "SAVEINTERVAL"}, {"PARAMETER", "TREEWIDTH"},
    {"GROUP", "ENTRIES"},          {"GROUP", "ROUND1"},           {"GROUP", "ROUND2"},
    {"GROUP", "ROUND3"},           {"EXPORT", "PageTitle"},       {"EXPORT", "MakerName"},
    {"Recent File List", "File1"}, {"Recent File List", "File4"}, {"parameter", "fields"},
};

// Every known key as the profile reads it; a missing key reads as "\x01".
std::vector<std::string> Snapshot(const Profile& p) {
  std::vector<std::string> values;
  for (const auto& [section, key] : kKeys)
    values.push_back(p.HasKey(section, key) ? p.ReadText(section, key, "") : "\x01");
  return values;
}

bool SameKey(const std::pair<const char*, const char*>& a,
             const std::pair<const char*, const char*>& b) {
  const auto upper = [](std::string s) {
    for (char& c : s)
      c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
  };
  return upper(a.first) == upper(b.first) && upper(a.second) == upper(b.second);
}

// A file of its own in memory where there is /dev/shm (every write of the profile syncs it).
std::string Path() {
  const char* tmp = std::getenv("TMPDIR");
  std::string folder = tmp && *tmp ? tmp : "/tmp";
  if (!tmp && access("/dev/shm", W_OK) == 0) folder = "/dev/shm";
  return folder + "/zelta-profile-fuzz-" + std::to_string(getpid()) + ".ini";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string path = Path();
  static const struct Removal {
    ~Removal() { std::remove(path.c_str()); }
  } removal;
  // The last two bytes choose the setting written and its value; the rest is the file.
  Bytes tail(size >= 2 ? data + size - 2 : data, size >= 2 ? 2 : 0);
  const std::size_t fileSize = size >= 2 ? size - 2 : size;
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(fileSize));
  }

  IniProfile ini(path);
  PatternPrompter prompter;
  FixedClock clock;
  Random random;
  TurnierApp app(ini, prompter, clock, random);
  app.Start();
  Require(app.courtCount() >= 0 && app.courtNumbering() >= 0 && app.courtNumbering() <= 2,
          "court settings out of range");
  Require(app.refereeForms() >= 0 && app.refereeForms() <= 2, "referee forms out of range");
  Require(app.formsPerPage() >= 1 && app.formsPerPage() <= 3, "forms per page out of range");
  Require(app.sportIndex() >= 0 && app.sportIndex() < 8, "sport out of range");
  app.ReadSaveInterval();
  ReadExportSettings(app);
  {
    Document doc(app);
    GridState state;
    MakeView(doc, state, ViewKind::Options)->ExportText();
  }
  for (int n = 2; n <= 12; ++n) {
    Spielreihenfolge order(ini, n);
    order.LoadFromIni();
    Require(order.Validate(order.opponents) == 0,
            "the match order of " + std::to_string(n) + " read from the profile is invalid");
    for (const auto& [home, guest] : order.Cycle())
      Require(home >= 1 && home <= n && guest >= 1 && guest <= n && home != guest,
              "a match order pairs impossible entries");
    MatchOrderFormFor(app, order);
  }

  // A setting written reads back, and nothing else changes.
  const std::size_t which = tail.Byte() % std::size(kKeys);
  const std::string value = std::to_string(tail.Byte());
  const std::vector<std::string> before = Snapshot(ini);
  if (!ini.WriteText(kKeys[which].first, kKeys[which].second, value)) return 0;
  const std::vector<std::string> held = Snapshot(ini);
  IniProfile back(path);
  Require(Snapshot(back) == held, "the profile written does not read back as it was held");
  Require(held[which] == value, "a setting written does not read back");
  for (std::size_t k = 0; k < std::size(kKeys); ++k)
    if (!SameKey(kKeys[k], kKeys[which]))
      Require(held[k] == before[k], std::string("writing a setting changed ") + kKeys[k].second);
  return 0;
}
