/*
 * Runs the tournament program with no user present and judges the state it ends in. A Harness
 * starts the program on a profile in memory, with a prompter that draws its answers from a
 * rotating 32-bit pattern. BuildFixture fills its document with a sample and starts one
 * discipline, and PlaySteps then moves the matches on through the same operations a user's typing
 * reaches. Unsound and RoundTripFault return the first fault as text, empty for none, which
 * callers hand to Require. Answers depend on how many questions came before, since each one turns
 * the shared pattern.
 */
#include "fuzz_support.h"

#include <cstdio>
#include <cstdlib>

#include "file/tournament_file.h"
#include "io/encoding.h"
#include "model/plan.h"
#include "model/records.h"
#include "model/spiel.h"
#include "play/match_list_ops.h"
#include "play/results.h"
#include "sport/sport.h"
#include "systems/discipline_start.h"

namespace zelta::fuzz {

unsigned PatternPrompter::Next(unsigned bits) {
  // Takes the low bits and rotates them to the top, so the pattern never runs out but repeats.
  // `bits` must lie between 1 and 31, as a shift by 32 is undefined.
  const unsigned value = pattern & ((1u << bits) - 1);
  pattern = (pattern >> bits) | (pattern << (32 - bits));
  return value;
}

Answer PatternPrompter::Ask(const std::string&, bool withCancel) {
  const unsigned v = Next(2);
  // Of the four values 0 cancels where that is offered, odd ones mean Yes and the rest No, so an
  // all-ones pattern keeps answering Yes.
  if (v == 0 && withCancel) return Answer::Cancel;
  return v & 1 ? Answer::Yes : Answer::No;
}

std::optional<int> PatternPrompter::AskNumber(const std::string&, int minimum, int maximum,
                                              int preset) {
  const unsigned v = Next(3);
  if (v == 0) return std::nullopt;
  if (v == 1 || maximum < minimum) return preset;
  // Computed in long long because the full int range would overflow int. With v = 7 and a range of
  // 1 to 4 the answer is 1 + 5 % 4 = 2.
  const long long span = static_cast<long long>(maximum) - minimum + 1;
  return static_cast<int>(minimum + static_cast<long long>(v - 2) % span);
}

std::optional<int> PatternPrompter::Choose(const std::string&,
                                           const std::vector<std::string>& items, int preselected) {
  const unsigned v = Next(3);
  if (v == 0 || items.empty()) return std::nullopt;
  if (v == 1) return preselected;
  return static_cast<int>((v - 2) % items.size());
}

namespace {
MemoryProfile& Prepared(MemoryProfile& p, int sport) {
  p.values["PARAMETER/ZELTA"] = SportName(sport);
  p.values["PARAMETER/LANGUAGE"] = "English";
  return p;
}
}  // namespace

// Members are built in the order the struct declares them, so the profile exists and is filled
// before `app` receives it, and `doc` comes last because it needs `app`.
Harness::Harness(int sport) : app(Prepared(profile, sport), prompter, clock, random), doc(app) {
  app.Start();
}

void Require(bool ok, const std::string& what) {
  if (ok) return;
  std::fprintf(stderr, "fuzz check failed: %s\n", what.c_str());
  // abort runs no destructors, so cleanup that relies on them does not happen after a failed
  // check.
  std::abort();
}

std::string Unsound(const Document& doc, InvariantScope scope) {
  if (std::string broken = BrokenInvariant(doc, scope); !broken.empty()) return broken;
  for (const Diszi* d : doc.DisziListe) {
    // A discipline still boarding needs no plan; in any other status a missing plan is a fault,
    // tested before the plan is used.
    if (d->status == kBoarding) continue;
    if (!d->plan) return "started discipline " + d->name + " without a plan";
    if (auto fault = d->plan->Validate())
      return "plan of " + d->name + ": " + RefusalText(doc.app, fault->reason) + " (round " +
             std::to_string(fault->round) + ")";
  }
  return {};
}

std::string RoundTripFault(Document& doc, InvariantScope scope) {
  std::string first;
  if (FileError e = StoreTournament(doc, first)) return "store: " + *e;
  Harness back(doc.app.sportIndex());
  if (FileError e = ReadTournament(back.doc, first, "fuzz.zlt")) return "read: " + *e;
  if (std::string s = Unsound(back.doc, scope); !s.empty()) return "read back: " + s;
  std::string second;
  if (FileError e = StoreTournament(back.doc, second)) return "store again: " + *e;
  // Comparing the two stores finds values that changed on the way through the file even though the
  // tournament read is sound.
  if (first != second) {
    std::size_t at = 0;
    // If one store is a prefix of the other, the position reported is the length of the shorter.
    while (at < first.size() && at < second.size() && first[at] == second[at])
      ++at;
    return "stored again differently from byte " + std::to_string(at) + " (" +
           std::to_string(first.size()) + " and " + std::to_string(second.size()) + " bytes)";
  }
  return {};
}

std::string ValidUtf8(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // The lead byte gives the expected length; stray continuation bytes fall into the 4 case and
    // fail the check below. substr shortens a character cut off at the end, which then fails too.
    const std::size_t length = lead < 0x80 ? 1 : lead >> 5 == 6 ? 2 : lead >> 4 == 14 ? 3 : 4;
    const std::string_view character = text.substr(i, length);
    if (IsValidUtf8(character)) {
      out += character;
      i += character.size();
    } else {
      out += "\xEF\xBF\xBD";
      // Only one byte is skipped, so what follows a broken lead byte is kept: C3 41 becomes U+FFFD
      // and "A".
      ++i;
    }
  }
  return out;
}

bool IsEmpty(const Document& doc) {
  // The sport is not looked at; a caller that cares must compare it separately.
  return doc.VereinListe.empty() && doc.SpielerListe.empty() && doc.DisziListe.empty() &&
         doc.name.empty();
}

namespace {

struct Variant {
  const char* name;
  int system;
  int koMode;
  int groupsOrRounds;
};

// The position in this table is the variant number. A row too few would still compile and leave a
// null name, so change kFixtureCount together with it.
const Variant kVariants[kFixtureCount] = {{"groups", kRoundRobin, 0, 2},
                                          {"single", kElimination, 0, 1},
                                          {"double", kElimination, 1, 1},
                                          {"complete", kElimination, 2, 1},
                                          {"swiss", kSwiss, 0, 3},
                                          {"pools", kPoule, 0, 2},
                                          {"roundsystem", kRoundSystem, 0, 3}};

Meldung* AddEntry(Diszi* d, std::initializer_list<Spieler*> players) {
  auto* e = new Meldung(d);
  for (Spieler* p : players)
    e->LinkPlayer(p);
  e->EntryName();
  d->entries.AddTail(e);
  return e;
}

}  // namespace

const char* FixtureName(int variant) {
  return kVariants[variant % kFixtureCount].name;
}

void BuildFixture(Harness& h, int variant) {
  const Variant& v = kVariants[variant % kFixtureCount];
  Document& doc = h.doc;
  doc.name = "Fuzz Cup";
  auto* nord = new Verein(kNoNumber, "TV Nord");
  auto* sued = new Verein(kNoNumber,
                          "SC S\xC3\xBC"
                          "d");
  doc.VereinListe.Add(nord);
  doc.VereinListe.Add(sued);
  const char* names[] = {"Anna",  "Bert",   "Carl", "Dora", "Emil",
                         "Fritz", "Gustav", "Hans", "Ida",  "J\xC3\xB6rg"};
  std::vector<Spieler*> players;
  for (int i = 0; i < 10; ++i) {
    auto* p = new Spieler(kNoNumber, names[i]);
    // The tenth player has no club, so the sample also covers a missing one.
    p->club = i == 9 ? nullptr : (i % 2 ? sued : nord);
    p->sex = i == 0 || i == 3 || i == 8 ? 1 : 0;
    doc.SpielerListe.Add(p);
    players.push_back(p);
  }
  auto* herren = new Diszi(h.app.sport(), h.app.courtCount());
  herren->name = "Herren";
  // Anna and Dora are among the eight entries, hence no rule on sex here.
  herren->sexRule = kAnySex;
  herren->system = v.system;
  herren->koMode = v.koMode;
  herren->groupsOrRounds = v.groupsOrRounds;
  herren->firstCourt = 1;
  herren->lastCourt = 6;
  doc.DisziListe.Add(herren);
  for (int i = 0; i < 8; ++i) {
    Meldung* e = AddEntry(herren, {players[static_cast<std::size_t>(i)]});
    if (i < 2) e->seed = i + 1;
  }
  herren->entries.Renumber();
  auto* mixed = new Diszi(h.app.sport(), h.app.courtCount());
  mixed->name = "Mixed";
  mixed->playersPerEntry = 2;
  mixed->sexRule = kMixed;
  doc.DisziListe.Add(mixed);
  // Each pair joins players of different sex. Carl, Emil and Anna also play in the first
  // discipline, so players shared between disciplines occur.
  AddEntry(mixed, {players[2], players[8]});
  AddEntry(mixed, {players[4], players[0]});
  mixed->entries.Renumber();
  doc.VereinListe.Renumber();
  doc.SpielerListe.Renumber();
  doc.DisziListe.Renumber();

  // The pattern is put back after the draw, so the answers chosen by the input are not used up by
  // building the sample.
  const std::uint32_t pattern = h.prompter.pattern;
  h.prompter.pattern = 0xFFFFFFFF;  // the draw's questions: Yes, the first number and choice
  DisziInfo info;
  if (!PrepareStart(doc, *herren, &info)) StartDraw(doc, *herren);
  h.prompter.pattern = pattern;
}

namespace {

// A set won by the home side (or the guest), the first a sport takes.
bool DecideSet(Document& doc, Spiel& m, int set, bool homeWins) {
  static const int kScores[][2] = {{21, 10}, {11, 5}, {15, 7}, {25, 15}, {6, 3},
                                   {3, 1},   {7, 5},  {2, 0},  {1, 0},   {30, 20}};
  for (const auto& s : kScores) {
    const int home = homeWins ? s[0] : s[1], guest = homeWins ? s[1] : s[0];
    // EnterSet returns a refusal or nothing; the first score accepted ends the search, so the
    // order of the table decides which one a sport gets.
    if (!EnterSet(doc, m, set, std::to_string(home) + ":" + std::to_string(guest))) return true;
  }
  return false;
}

}  // namespace

int PlaySteps(Harness& h, int steps) {
  int changed = 0;
  for (int step = 0; step < steps; ++step) {
    for (Diszi* d : h.doc.DisziListe) {
      if (d->status != kRunning || !d->plan) continue;
      // Collected anew for each step, because starting a match or deciding a set can change which
      // list it belongs to.
      MatchLists lists;
      d->plan->CollectMatches(true, lists);
      // Even steps prefer to start a match and odd ones to play a set, each falling back on the
      // other when its list is empty. A call with one step always runs step 0.
      const bool start = !lists.BereitListe.empty() && (step % 2 == 0 || lists.BelegtListe.empty());
      if (start) {
        if (!TypeCourt(h.doc, *lists.BereitListe.front(), std::to_string(d->firstCourt))) ++changed;
      } else if (!lists.BelegtListe.empty()) {
        Spiel& m = *lists.BelegtListe.front();
        int set = 0;
        // A set at 0:0 counts as not played yet; after four played sets the fifth is taken without
        // a look at its score.
        while (set < 4 && (m.sets[set][0] != 0 || m.sets[set][1] != 0))
          ++set;
        // The guest wins in steps 2 and 3 of every six, so both sides win sets. The count rises
        // per discipline, not per step.
        if (DecideSet(h.doc, m, set, (step / 2) % 3 != 1)) ++changed;
      }
    }
  }
  return changed;
}

std::uint8_t Bytes::Byte() {
  return pos_ < size_ ? data_[pos_++] : 0;
}

std::uint16_t Bytes::Word() {
  // Read in its own statement because the order of two Byte() calls within one expression is not
  // fixed. Bytes 01 02 give 258.
  const std::uint16_t high = Byte();
  return static_cast<std::uint16_t>(high << 8 | Byte());
}

std::string Bytes::Text() {
  std::size_t n = Byte();
  // A length beyond the input is cut to what is left: 200 with five bytes remaining reads five.
  n = std::min(n, size_ - std::min(pos_, size_));
  std::string s(reinterpret_cast<const char*>(data_ + pos_), n);
  pos_ += n;
  return s;
}

}  // namespace zelta::fuzz
