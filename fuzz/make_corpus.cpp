// Writes the seed corpora of the fuzz targets into the folder given (fuzz/corpus): the sample
// tournaments of every system saved as files and dumped as JSON, profiles the program wrote,
// and operation sequences over the tables of every system. Files it wrote before are
// overwritten; other files in the folders (finds merged in later) are left alone.
//
//   build/test/fuzz/zelta_fuzz_make_corpus fuzz/corpus
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "app/ini_profile.h"
#include "file/tournament_file.h"
#include "fuzz_support.h"
#include "json_text.h"
#include "model/records.h"
#include "play/spielreihenfolge.h"
#include "sport/sport.h"
#include "tournament_json.h"

using namespace zelta;
using namespace zelta::fuzz;
namespace fs = std::filesystem;

namespace {

fs::path root;

void Write(const std::string& target, const std::string& name, const std::string& bytes) {
  const fs::path dir = root / target;
  fs::create_directories(dir);
  std::ofstream out(dir / ("seed-" + name), std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) {
    std::fprintf(stderr, "cannot write %s\n", (dir / name).c_str());
    std::exit(1);
  }
}

std::string Stored(Harness& h) {
  std::string bytes;
  Require(!StoreTournament(h.doc, bytes), "a sample does not store");
  return bytes;
}

void Tournaments() {
  struct Play {
    int sport;
    int steps;
  };
  const Play plays[] = {{0, 0}, {0, 7}, {0, 40}, {2, 9}};
  for (int v = 0; v < kFixtureCount; ++v)
    for (const Play& p : plays) {
      Harness h(p.sport);
      BuildFixture(h, v);
      PlaySteps(h, p.steps);
      const std::string name = std::string(FixtureName(v)) + "-sport" + std::to_string(p.sport) +
                               "-steps" + std::to_string(p.steps);
      if (p.steps == 7)
        Write("cli_build", name + ".json", cli::WriteJson(cli::TournamentToJson(h.doc)));
      Write("tournament_file", name + ".zlt", Stored(h));
    }
  // An empty tournament, and one whose texts need UTF-8.
  Harness empty;
  Write("tournament_file", "empty.zlt", Stored(empty));
  Write("cli_build", "empty.json", cli::WriteJson(cli::TournamentToJson(empty.doc)));
  Harness utf8;
  BuildFixture(utf8, 1);
  utf8.doc.name =
      "\xC5\x81\xC3\xB3"
      "d\xC5\xBA Open";
  Write("tournament_file", "utf8.zlt", Stored(utf8));
}

// A profile as the program writes it; the two bytes after it choose the setting the target
// writes and its value.
void Profiles() {
  const fs::path path = fs::temp_directory_path() / "zelta-make-corpus.ini";
  struct Settings {
    const char* name;
    int sport;
    int language;
    int courts;
    int groupSize;  // a match order written for this size; 0 for none
  };
  const Settings all[] = {{"plain", 0, 0, 9, 0},
                          {"german-tennis", 5, 1, 4, 6},
                          {"soccer-order7", 2, 0, 12, 7},
                          {"volleyball-order12", 7, 1, 30, 12}};
  for (const Settings& s : all) {
    fs::remove(path);
    IniProfile ini(path.string());
    ini.WriteText("PARAMETER", "ZELTA", SportName(s.sport));
    PatternPrompter prompter;
    FixedClock clock;
    Random random;
    TurnierApp app(ini, prompter, clock, random);
    app.Start();
    app.SetLanguage(s.language);
    app.SetCourtCount(s.courts);
    app.SetCourtNumbering(1);
    app.SetRefereeForms(2);
    if (s.groupSize) {
      Spielreihenfolge order(ini, s.groupSize);
      order.SetDefault();
      if (order.opponents.size() > 2) std::swap(order.opponents[0], order.opponents[1]);
      order.SaveToIni();
    }
    ini.WriteText("EXPORT", "MakerName", "Fuzz Club");
    ini.WriteText("Recent File List", "File1", "/tmp/cup.zlt");
    std::ifstream in(path, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    text += static_cast<char>(s.courts % 18);
    text += static_cast<char>(s.sport * 31);
    Write("profile", std::string(s.name) + ".ini", text);
  }
  fs::remove(path);
}

// Operation sequences of the cell target over the sample of each system (see
// cell_store_fuzz.cpp): every table shown in turn, values of the cells' own choices typed into
// a few cells of each, a few texts, some play in between.
void CellSequences() {
  const int stepsOf[] = {0, 16, 36};
  for (int v = 0; v < kFixtureCount; ++v)
    for (int k = 0; k < 3; ++k) {
      std::string in;
      in += static_cast<char>(v);
      in += static_cast<char>(k == 2 ? 2 : 0);        // the sport
      in += static_cast<char>(k == 1 ? 0x55 : 0xFF);  // the answers
      in += static_cast<char>(stepsOf[k]);
      for (int node = 0; node < 40; ++node) {
        in += '\0';  // show
        in += static_cast<char>(node);
        in += static_cast<char>(node * 7);
        for (int cell = 0; cell < 3; ++cell) {
          in += '\x02';  // a value of the cell's choices
          in += '\0';
          in += static_cast<char>(cell * 5 + node);
          in += static_cast<char>(node + cell);
          in += static_cast<char>(cell * 3);
        }
        if (node % 4 == k) {
          const std::string texts[] = {"1", "21:15", "x", ""};
          const std::string& t = texts[node / 4 % 4];
          in += '\x01';  // a text
          in += '\0';
          in += static_cast<char>(node);
          in += static_cast<char>(t.size());
          in += t;
        }
        if (node % 3 == 0) in += '\x03';  // confirm or play on
      }
      Write("cell_store", std::string(FixtureName(v)) + "-" + std::to_string(k), in);
    }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s CORPUS-FOLDER\n", argv[0]);
    return 2;
  }
  root = argv[1];
  Tournaments();
  Profiles();
  CellSequences();
  return 0;
}
