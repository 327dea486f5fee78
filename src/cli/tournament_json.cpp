/*
 * Writes a whole tournament as JSON and builds one back from JSON, checking the values on the way
 * in. Writing walks down from clubs, players and disciplines to rounds, matches and sets. Reading
 * starts at TournamentFromJsonText, which parses under a depth limit, and goes on to
 * TournamentFromJson, which empties the document and runs Build. The order in Build matters:
 * clubs, then players, then each discipline with its entries before its plan, because later parts
 * find earlier ones by number. A failed check throws BuildError, which ends in an emptied document
 * and a returned message; nullopt means success.
 */
#include "tournament_json.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "app/text_ids.h"
#include "app/texts.h"
#include "model/diszi_settings.h"
#include "model/document.h"
#include "model/plan.h"
#include "model/records.h"
#include "model/spiel.h"
#include "model/turnier_app.h"
#include "sport/sport.h"
#include "systems/plan_ko.h"
#include "systems/plan_mit_gruppen.h"
#include "systems/plan_schweiz.h"
#include "systems/systems.h"

namespace zelta::cli {

namespace {

// ---- Tournament to JSON -------------------------------------------------------------------

// The index of the round being played, which only the round system's plan keeps.
std::optional<int> CurrentRoundIndex(const Plan& plan) {
  // For other plan classes the result is empty and PlanToJson leaves "currentRound" out, as it
  // must: ReadPlan refuses that key for a plan that is not a PlanRunde.
  if (const auto* rounds = dynamic_cast<const PlanRunde*>(&plan)) return rounds->currentRound;
  return std::nullopt;
}

Json ClubToJson(const Verein& v) {
  Json j;
  j["number"] = v.number;
  j["name"] = v.name;
  j["contact"] = v.contact;
  j["street"] = v.street;
  j["city"] = v.city;
  j["phone"] = v.phone;
  j["fax"] = v.fax;
  j["remark"] = v.remark;
  return j;
}

Json PlayerToJson(const Spieler& s) {
  Json j;
  j["number"] = s.number;
  j["name"] = s.name;
  // The club is written by number, not by name, and ReadPlayer looks it up by that number; a
  // player without a club gets null.
  j["club"] = s.club ? Json(s.club->number) : Json(nullptr);
  j["sex"] = s.sex;
  j["lastEnd"] = s.lastEnd;
  j["free"] = s.free;
  j["active"] = s.active;
  j["remark"] = s.remark;
  return j;
}

Json EntryToJson(const Meldung& m) {
  Json players = Json::array();
  for (const Spieler* p : m.players())
    players.push_back(p->number);
  Json j;
  j["number"] = m.number;
  j["name"] = m.name;
  j["players"] = std::move(players);
  j["startNumber"] = m.startNumber;
  j["seed"] = m.seed;
  j["place"] = m.place;
  j["byeCount"] = m.byeCount;
  j["withdrawalRound"] = m.withdrawalRound;
  j["floatBalance"] = m.floatBalance;
  j["withdrawn"] = m.withdrawn;
  return j;
}

// A match side: the entry's number, "bye", or null for none.
Json SideToJson(const Meldung* side, const Meldung& bye) {
  if (!side) return nullptr;
  // The bye is one shared entry recognized by its address, so callers have to pass the app's own
  // FreilosMeldung. This test comes before the number is used, so the bye shows as a word and not
  // as its number.
  if (side == &bye) return "bye";
  return side->number;
}

Json MatchToJson(const Spiel& m, const Meldung& bye) {
  Json sets = Json::array();
  // Every set is written in order as [home, guest], for instance [11, 7], and ReadSets puts each
  // pair back at the same index.
  for (const auto& set : m.sets)
    sets.push_back(Json::array({set[0], set[1]}));
  Json j;
  j["state"] = m.state;
  j["home"] = SideToJson(m.home, bye);
  j["guest"] = SideToJson(m.guest, bye);
  j["court"] = m.court;
  j["startTime"] = m.startTime;
  j["sets"] = std::move(sets);
  return j;
}

Json EntryNumbers(const std::vector<Meldung*>& entries) {
  Json numbers = Json::array();
  for (const Meldung* m : entries)
    numbers.push_back(m->number);
  return numbers;
}

// A round: its class, the entries of a group or pool or the byes of a Swiss or round-system
// round, then its matches.
Json RoundToJson(const Runde& r, const Meldung& bye) {
  Json matches = Json::array();
  for (const auto& m : r.matches)
    matches.push_back(MatchToJson(*m, bye));
  Json round;
  round["class"] = r.ClassName();
  if (const auto* group = dynamic_cast<const RundeMitMeldung*>(&r))
    round["entries"] = EntryNumbers(group->entries);
  // With a null pointer the key is left out, while an empty list that exists is still written as
  // [].
  if (const std::vector<Meldung*>* byes = r.Byes()) round["byes"] = EntryNumbers(*byes);
  round["matches"] = std::move(matches);
  return round;
}

Json PlanToJson(const Plan* plan, const Meldung& bye) {
  // A discipline without a plan gets an explicit null, which ReadDiscipline accepts as long as the
  // discipline still takes entries.
  if (!plan) return nullptr;
  Json rounds = Json::array();
  for (const auto& r : plan->rounds)
    rounds.push_back(RoundToJson(*r, bye));
  Json j;
  j["class"] = plan->ClassName();
  // A size of 0 is left out, and ReadPlan then keeps the size that MakePlan gave the plan.
  if (plan->TreeSize() > 0) j["treeSize"] = plan->TreeSize();
  if (const std::optional<int> current = CurrentRoundIndex(*plan)) j["currentRound"] = *current;
  if (const auto* swiss = dynamic_cast<const PlanSchweiz*>(plan)) j["marker"] = swiss->marker;
  j["rounds"] = std::move(rounds);
  return j;
}

Json DisciplineToJson(const Diszi& d, const Meldung& bye) {
  Json entries = Json::array();
  for (const Meldung* m : d.entries)
    entries.push_back(EntryToJson(*m));
  Json j;
  j["number"] = d.number;
  j["name"] = d.name;
  j["status"] = d.status;
  j["playersPerEntry"] = d.playersPerEntry;
  j["sexRule"] = d.sexRule;
  j["system"] = d.system;
  j["setsToWin"] = d.setsToWin;
  j["pointsPerSet"] = d.pointsPerSet;
  // A single-precision value simply widened to double would print with stray digits, 0.1 as
  // 0.10000000149011612, so the fee goes through ShortestDecimal. Fields::Single narrows it again
  // on reading.
  j["entryFee"] = ShortestDecimal(d.entryFee);
  j["firstCourt"] = d.firstCourt;
  j["lastCourt"] = d.lastCourt;
  j["groupsOrRounds"] = d.groupsOrRounds;
  j["twoRounds"] = d.twoRounds;
  j["rankingMode"] = d.rankingMode;
  j["onePointPerMatch"] = d.onePointPerMatch;
  j["koMode"] = d.koMode;
  j["entries"] = std::move(entries);
  j["plan"] = PlanToJson(d.plan.get(), bye);
  return j;
}

// ---- JSON to tournament -------------------------------------------------------------------

// What is wrong with the JSON; caught at the end of TournamentFromJson.
struct BuildError {
  // The finished text for the user, already carrying the path of the object at fault.
  std::string message;
};

// The value ranges the tournament file can hold: anything outside would not read back the same.
constexpr std::int64_t kWordMax = 65535;
constexpr std::int64_t kInt32Min = -2147483648LL;
constexpr std::int64_t kInt32Max = 2147483647LL;
// This does not fit a signed 32-bit int, so the fields with this bound, lastEnd and startTime, are
// read with Integer, which returns 64 bits, and not with Int.
constexpr std::int64_t kDWordMax = 4294967295LL;

// Quotes a JSON value in a message. Invalid UTF-8 is replaced, because dump would otherwise throw
// while an error is being reported. A text over 40 bytes is cut to 37 plus three dots, which makes
// 40 again.
std::string Shown(const Json& j) {
  std::string s = j.dump(-1, ' ', false, Json::error_handler_t::replace);
  if (s.size() > 40) s = s.substr(0, 37) + "...";
  return s;
}

std::string Quoted(const std::string& name) {
  return "\"" + name + "\"";
}

// The fields of one JSON object, read with their checks. `where` names the object in messages.
class Fields {
 public:
  // Refuses keys outside `known`, so a misspelt key is reported instead of silently leaving its
  // field at the default. The object test has to come first, since items() on a list would yield
  // its indexes as keys.
  Fields(const Json& j, std::string where, std::initializer_list<std::string_view> known)
      : j_(j), where_(std::move(where)) {
    if (!j.is_object()) Fail("expected an object, got " + Shown(j));
    for (const auto& [key, value] : j.items()) {
      bool isKnown = false;
      for (std::string_view k : known)
        isKnown = isKnown || key == k;
      if (!isKnown) Fail("unknown key " + Quoted(key));
    }
  }

  // Names the record in later messages, once its name is known.
  void Named(const std::string& name) { where_ += " " + Quoted(name); }
  // Nested readers build their path from this. For the third entry of the first discipline,
  // "disciplines[0]" grows by Named to disciplines[0] "Singles", and with the entry's part
  // appended it reads disciplines[0] "Singles": entries[2].
  const std::string& where() const { return where_; }

  // Null means that the key is missing. A key with the JSON value null gives a pointer to that
  // value, so callers that treat both alike have to test is_null as well. The pointer leads into
  // the parsed JSON and is no copy.
  const Json* Find(const char* key) const {
    auto it = j_.find(key);
    return it == j_.end() ? nullptr : &*it;
  }

  // Throws, so nothing after a call runs, and callers need no return of their own behind it. The
  // top object has an empty `where_`, and its messages therefore start without a path.
  [[noreturn]] void Fail(const std::string& what) const {
    throw BuildError{where_.empty() ? what : where_ + ": " + what};
  }
  [[noreturn]] void Fail(const char* key, const std::string& what) const {
    Fail(std::string(key) + ": " + what);
  }

  // A missing key gives `def` without a range check; a value that is present must be an integer
  // within both bounds, ends included. A value written as 3.0 is parsed as a floating-point number
  // and is refused.
  std::int64_t Integer(const char* key, std::int64_t minimum, std::int64_t maximum,
                       std::int64_t def) const {
    const Json* v = Find(key);
    if (!v) return def;
    if (v->is_number_integer()) {
      // Unsigned values beyond the signed range are out of every range we accept.
      if (v->is_number_unsigned() && v->get<std::uint64_t>() > static_cast<std::uint64_t>(maximum))
        OutOfRange(key, *v, minimum, maximum);
      // The check above has stopped unsigned values over `maximum`, so this conversion cannot wrap
      // a huge number into a negative one.
      const std::int64_t n = v->get<std::int64_t>();
      if (n < minimum || n > maximum) OutOfRange(key, *v, minimum, maximum);
      return n;
    }
    Fail(key, "expected an integer, got " + Shown(*v));
  }

  // The narrowing loses nothing only while both bounds fit an int, so a caller must not pass
  // kDWordMax here.
  int Int(const char* key, std::int64_t minimum, std::int64_t maximum, int def) const {
    return static_cast<int>(Integer(key, minimum, maximum, def));
  }
  int Word(const char* key, int def) const { return Int(key, 0, kWordMax, def); }

  // A record number; missing or null means "not numbered yet".
  int Number() const {
    // Null has to be caught here, because Int would refuse it as no integer.
    const Json* v = Find("number");
    if (!v || v->is_null()) return kNoNumber;
    return Int("number", 0, kWordMax, kNoNumber);
  }

  // A missing key gives `def`, but an explicit null is of the wrong type and fails, unlike in
  // Number.
  std::string Text(const char* key, const std::string& def = {}) const {
    const Json* v = Find(key);
    if (!v) return def;
    if (!v->is_string()) Fail(key, "expected a text, got " + Shown(*v));
    std::string text = v->get<std::string>();
    if (HasControlCharacters(text))
      Fail(key, Shown(*v) + ": a text may hold no tab, line break or other control character");
    return text;
  }

  float Single(const char* key, float def) const {
    const Json* v = Find(key);
    if (!v) return def;
    if (!v->is_number()) Fail(key, "expected a number, got " + Shown(*v));
    const float f = ToSingle(v->get<double>());
    // The test follows the narrowing because a value such as 1e39 is finite as a double but lies
    // beyond the largest float, about 3.4e38.
    if (!std::isfinite(f)) Fail(key, Shown(*v) + " is too large for a single-precision number");
    return f;
  }

  const Json& Array(const char* key) const {
    // The method returns a reference, so a missing key needs a list that outlives the call; one
    // empty list serves all of them. Callers can then loop without asking whether the key was
    // there.
    static const Json empty = Json::array();
    const Json* v = Find(key);
    if (!v) return empty;
    if (!v->is_array()) Fail(key, "expected a list, got " + Shown(*v));
    return *v;
  }

 private:
  [[noreturn]] void OutOfRange(const char* key, const Json& v, std::int64_t minimum,
                               std::int64_t maximum) const {
    // A court of 70000, for example, ends in "court: 70000 is outside 0..65535".
    Fail(key, Shown(v) + " is outside " + std::to_string(minimum) + ".." + std::to_string(maximum));
  }

  // Only a reference is kept, so the JSON value must outlive this object.
  const Json& j_;
  std::string where_;
};

// Gives the zero-based position as messages show it: the fourth player is "players[3]".
std::string Item(const char* list, std::size_t i) {
  return std::string(list) + "[" + std::to_string(i) + "]";
}

// Numbers must be unique within a list, or the file would not load again.
template <class T>
void CheckUniqueNumbers(const IndexList<T>& list, const std::string& listName) {
  // Maps each number to the index where it first occurred. For the numbers 4, 7, 4 the emplace at
  // index 2 changes nothing and returns the pair stored for index 0, so the message can name both
  // records.
  std::map<int, std::size_t> seen;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const auto [it, fresh] = seen.emplace(list[i]->number, i);
    if (!fresh) {
      throw BuildError{listName + "[" + std::to_string(i) + "] " + Quoted(list[i]->name) +
                       ": number " + std::to_string(list[i]->number) + " is already used by " +
                       listName + "[" + std::to_string(it->second) + "] " +
                       Quoted(list[it->second]->name)};
    }
  }
}

// A missing key keeps the app's present sport. The name must match exactly, case included; the
// names passed over are collected on the way, so after a failed search the message can list them
// all.
int SportOf(const Fields& top, int current) {
  const Json* v = top.Find("sport");
  if (!v) return current;
  if (!v->is_string()) top.Fail("sport", "expected a sport name, got " + Shown(*v));
  std::string names;
  for (int i = 0; i < kSportCount; ++i) {
    if (v->get<std::string>() == SportName(i)) return i;
    names += (i > 0 ? ", " : "") + SportName(i);
  }
  top.Fail("sport", Shown(*v) + " is no sport; the sports are " + names);
}

// A record's name, checked as its dialog checks it: not empty, and not the name of another
// record of the list.
template <class T>
void CheckName(const Fields& f, const std::string& name, const IndexList<T>& list,
               const TurnierApp& app, int missing, int taken) {
  // A name made only of spaces counts as missing.
  if (TrimSpaces(name).empty()) f.Fail("name", app.Text(missing));
  // This holds only while the new record is not yet in the list, or it would find itself; the
  // callers therefore check the name before AddTail.
  if (list.FindByName(name)) f.Fail("name", Quoted(name) + ": " + app.Text(taken));
}

// The settings as the discipline's settings table allows them (or a stored file, where it allows
// more).
void CheckSettings(const Fields& f, const Diszi& d, const TurnierApp& app) {
  // Ties a JSON key to the field id used by the rules and to the member with the value, so that
  // one loop can check all the settings and blame the right key.
  struct Setting {
    const char* key;
    DisziField field;
    int Diszi::*value;
  };
  static constexpr Setting kSettings[] = {
      {"playersPerEntry", DisziField::PlayersPerEntry, &Diszi::playersPerEntry},
      {"sexRule", DisziField::SexRule, &Diszi::sexRule},
      {"system", DisziField::System, &Diszi::system},
      {"setsToWin", DisziField::SetsToWin, &Diszi::setsToWin},
      {"pointsPerSet", DisziField::PointsPerSet, &Diszi::pointsPerSet},
      {"groupsOrRounds", DisziField::GroupsOrRounds, &Diszi::groupsOrRounds},
      {"twoRounds", DisziField::TwoRounds, &Diszi::twoRounds},
      {"koMode", DisziField::KoMode, &Diszi::koMode},
      {"rankingMode", DisziField::RankingMode, &Diszi::rankingMode},
  };
  // The rule gets the whole discipline along with the value, so every setting must have been read
  // before this runs. Settings missing from the JSON are checked too, with the defaults they kept.
  for (const Setting& s : kSettings) {
    const int value = d.*s.value;
    if (!DisziValueAllowed(d, s.field, value)) {
      f.Fail(s.key, std::to_string(value) + " is none of " + DisziAllowedValues(d, s.field));
    }
  }
  if (d.sexRule == kMixed && d.playersPerEntry != 2) f.Fail("sexRule", app.Text(kMsgMixedNeedsTwo));
  if (d.entryFee < 0) f.Fail("entryFee", app.Text(kMsgNegativeFee));
  // Equal numbers pass: first court 3 and last court 3 is a discipline with one court.
  if (d.firstCourt > d.lastCourt) {
    f.Fail("firstCourt", "the first court " + std::to_string(d.firstCourt) +
                             " lies after the last court " + std::to_string(d.lastCourt));
  }
}

// Whether the players' sexes fit the discipline: men, women, or a woman and a man for mixed.
bool SexesFit(const Diszi& d, const Meldung& m) {
  // Sex 1 counts as a woman, and every other value as a man.
  int women = 0;
  for (const Spieler* p : m.players())
    women += p->sex == 1 ? 1 : 0;
  const int count = static_cast<int>(m.players().size());
  switch (d.sexRule) {
    case kMen:
      return women == 0;
    case kWomen:
      return women == count;
    case kMixed:
      // A lone player fits a mixed discipline whatever the sex, since the partner may still be
      // missing. A pair needs exactly one woman: sexes 0 and 1 pass, 1 and 1 count two women and
      // fail.
      return count < 2 ? women <= 1 : women == 1;
    default:
      return true;
  }
}

void ReadClub(const Json& j, std::size_t i, Document& doc) {
  Fields f(j, Item("clubs", i),
           {"number", "name", "contact", "street", "city", "phone", "fax", "remark"});
  const std::string name = f.Text("name");
  CheckName(f, name, doc.VereinListe, doc.app, kMsgClubNameMissing, kMsgClubNameTaken);
  // The club joins the list before its other fields are read, so if one of them throws, the club
  // is already part of the document that TournamentFromJson empties. Players and disciplines are
  // handled the same way.
  auto* v = new Verein(f.Number(), name);
  doc.VereinListe.AddTail(v);
  // From here on messages show the name next to the index, which is why the name is read and
  // checked first.
  f.Named(v->name);
  v->contact = f.Text("contact");
  v->street = f.Text("street");
  v->city = f.Text("city");
  v->phone = f.Text("phone");
  v->fax = f.Text("fax");
  v->remark = f.Text("remark");
}

void ReadPlayer(const Json& j, std::size_t i, Document& doc) {
  Fields f(j, Item("players", i),
           {"number", "name", "club", "sex", "lastEnd", "free", "active", "remark"});
  const std::string name = f.Text("name");
  CheckName(f, name, doc.SpielerListe, doc.app, kMsgPlayerNameMissing, kMsgPlayerNameTaken);
  auto* s = new Spieler(f.Number(), name);
  doc.SpielerListe.AddTail(s);
  f.Named(s->name);
  // The record's own initial values serve as defaults here and below, so a missing key leaves the
  // field as the constructor set it.
  s->sex = f.Int("sex", 0, 1, s->sex);
  s->lastEnd = f.Integer("lastEnd", 0, kDWordMax, s->lastEnd);
  s->free = f.Word("free", s->free);
  s->active = f.Word("active", s->active);
  s->remark = f.Text("remark");
  const Json* club = f.Find("club");
  // This return ends the method for players without a club, so the club has to stay the last
  // field; anything read after it would be skipped for them.
  if (!club || club->is_null()) return;
  const int number = f.Word("club", kNoNumber);
  // Build has renumbered the clubs and checked their numbers for duplicates before the first
  // player is read, so a number leads to one club at most.
  s->club = doc.VereinListe.FindByNumber(number);
  if (!s->club) f.Fail("club " + std::to_string(number) + " is not the number of a club");
}

void ReadEntry(const Json& j, const std::string& where, Diszi& d, Document& doc) {
  Fields f(j, where,
           {"number", "name", "players", "startNumber", "seed", "place", "byeCount",
            "withdrawalRound", "floatBalance", "withdrawn"});
  auto* m = new Meldung(&d);
  d.entries.AddTail(m);
  m->number = f.Number();
  // Where matches name their sides, the file writes the bye as this number.
  if (m->number == kByeNumber) f.Fail("number", "32766 stands for the bye and numbers no entry");
  // A missing name and an empty one differ: without the key the entry is named after its players
  // at the end, while an explicit "" is kept.
  const bool named = f.Find("name") != nullptr;
  m->name = f.Text("name");
  if (named) f.Named(m->name);
  m->startNumber = f.Word("startNumber", m->startNumber);
  m->seed = f.Word("seed", m->seed);
  m->place = f.Word("place", m->place);
  m->byeCount = f.Word("byeCount", m->byeCount);
  m->withdrawalRound = f.Word("withdrawalRound", m->withdrawalRound);
  // This balance may be negative, hence the signed 16-bit range in place of Word.
  m->floatBalance = f.Int("floatBalance", -32768, 32767, m->floatBalance);
  m->withdrawn = f.Word("withdrawn", m->withdrawn);

  const Json& players = f.Array("players");
  // The upper limit comes from the discipline, so its settings must be read by now. With
  // playersPerEntry 2, one or two players pass, and none or three fail.
  if (players.empty() || players.size() > static_cast<std::size_t>(d.playersPerEntry)) {
    f.Fail("players", "an entry of " + Quoted(d.name) + " has 1 to " +
                          std::to_string(d.playersPerEntry) + " players, got " +
                          std::to_string(players.size()));
  }
  for (const Json& p : players) {
    if (!p.is_number_integer()) f.Fail("players", "expected player numbers, got " + Shown(p));
    const std::int64_t number = p.get<std::int64_t>();
    // The range is tested before the cast to int, as 4294967301 would otherwise narrow to 5 and
    // find the wrong player.
    Spieler* s = number == kNoNumber || number < 0 || number > kWordMax
                     ? nullptr
                     : doc.SpielerListe.FindByNumber(static_cast<int>(number));
    if (!s) f.Fail("player " + Shown(p) + " is not the number of a player");
    if (m->HasPlayer(s)) f.Fail("player " + Shown(p) + " is named twice");
    // The player's list spans all disciplines, so only entries of this one count: a player may be
    // in several disciplines, but in one entry of each.
    for (const Meldung* other : s->entries)
      if (other->discipline == &d) {
        f.Fail("player " + Shown(p) + " " + Quoted(s->name) + " is already in the entry " +
               Quoted(other->name) + " of the discipline");
      }
    m->LinkPlayer(s);
  }
  // SexesFit counts the linked players, so it has to wait until the loop has linked them all.
  if (!SexesFit(d, *m)) {
    f.Fail("players", "the sexes of the players do not fit the discipline's rule (" +
                          DisziFieldText(doc.app, d, DisziField::SexRule) + ")");
  }
  // An entry is named after its players, as the entry dialog names it.
  if (!named) m->EntryName();
}

// The program's message for a plan that cannot be, in the current language.
std::string Words(const TurnierApp& app, const Refusal& r) {
  return FormatText(app.Text(r.id), r.args);
}

// An entry of the discipline by its number in `value`; `what` names the value in messages.
Meldung* EntryByNumber(const Fields& f, const std::string& what, const Json& value,
                       const Diszi& d) {
  Meldung* e = nullptr;
  if (value.is_number_integer()) {
    const std::int64_t number = value.get<std::int64_t>();
    // Clamping before the cast keeps a huge value huge: 4294967301 becomes kLargestNumber + 1,
    // where a bare cast would make it 5, the number of some other entry.
    if (StorableNumber(static_cast<int>(std::clamp<std::int64_t>(number, -1, kLargestNumber + 1))))
      e = d.entries.FindByNumber(static_cast<int>(number));
  }
  if (!e) f.Fail(what + ": " + Shown(value) + " is not the number of an entry of the discipline");
  return e;
}

// A match side: an entry of the discipline, "bye" for the bye, null (or missing) for none.
Meldung* ReadSide(const Fields& f, const char* key, const Diszi& d, Meldung& bye) {
  const Json* v = f.Find(key);
  if (!v || v->is_null()) return nullptr;
  // Returns the address of the shared bye itself, which SideToJson compares against when the match
  // is written again.
  if (v->is_string() && v->get<std::string>() == "bye") return &bye;
  if (!v->is_number_integer())
    f.Fail(key, "expected an entry number, \"bye\" or null, got " + Shown(*v));
  return EntryByNumber(f, key, *v, d);
}

void ReadSets(const Fields& f, Spiel& m) {
  // Sets beyond the end of the list, or all of them if the key is missing, keep the values a new
  // Spiel has.
  const Json& sets = f.Array("sets");
  // The limit also guards the writes to m.sets below, which use the list index directly.
  if (sets.size() > 5) f.Fail("sets", "a match has 5 sets, got " + std::to_string(sets.size()));
  for (std::size_t i = 0; i < sets.size(); ++i) {
    const Json& set = sets[i];
    const std::string where = Item("sets", i) + ": ";
    if (!set.is_array() || set.size() != 2)
      f.Fail(where + "expected a pair [home, guest], got " + Shown(set));
    for (std::size_t k = 0; k < 2; ++k) {
      const Json& points = set[k];
      // The parser stores non-negative integers as unsigned, while JSON built in code may hold
      // them as signed, so both forms are tested. The unsigned one is compared as such, because a
      // value over the signed range would turn negative if converted.
      const bool fits = points.is_number_unsigned()
                            ? points.get<std::uint64_t>() <= kWordMax
                            : points.is_number_integer() && points.get<std::int64_t>() >= 0 &&
                                  points.get<std::int64_t>() <= kWordMax;
      if (!fits) {
        f.Fail(where + Shown(points) + " is not a number of points in 0.." +
               std::to_string(kWordMax));
      }
      m.sets[i][k] = points.get<int>();
    }
  }
}

void ReadMatch(const Json& j, const std::string& where, Runde& round, const Diszi& d,
               TurnierApp& app) {
  Fields f(j, where, {"state", "home", "guest", "court", "startTime", "sets"});
  round.matches.push_back(std::make_unique<Spiel>());
  // The match is held by pointer, so this reference to it stays valid however the vector grows.
  Spiel& m = *round.matches.back();
  m.state = f.Word("state", m.state);
  m.home = ReadSide(f, "home", d, app.FreilosMeldung());
  m.guest = ReadSide(f, "guest", d, app.FreilosMeldung());
  m.court = f.Word("court", m.court);
  m.startTime = f.Integer("startTime", 0, kDWordMax, m.startTime);
  ReadSets(f, m);
  // A Check is true when it carries a fault. It is asked last, once state, sides, court, time and
  // sets are all in place.
  if (const Check fault = m.Validate()) f.Fail(Words(app, *fault));
}

// A list of entry numbers of the discipline (the entries of a group or pool, the byes of a
// round).
std::vector<Meldung*> ReadEntryList(const Fields& f, const char* key, const Diszi& d) {
  std::vector<Meldung*> entries;
  const Json& list = f.Array(key);
  // The order of the list is kept, and a wrong number is reported with its position, such as
  // "byes[1]".
  for (std::size_t i = 0; i < list.size(); ++i)
    entries.push_back(EntryByNumber(f, Item(key, i), list[i], d));
  return entries;
}

// The round classes a plan may hold; a round without "class" is of the first its plan takes.
constexpr const char* kRoundClasses[] = {"Runde", "RundeGruppe", "RundePool", "RundeSchweiz",
                                         "RundeMitMeldung"};

void ReadRound(const Json& j, const std::string& where, Plan& plan, TurnierApp& app) {
  Fields f(j, where, {"class", "entries", "byes", "matches"});
  std::string className;
  if (f.Find("class")) {
    className = f.Text("class");
  } else {
    // NewRound serves as a probe here: it returns null for a class the plan does not take, and a
    // round made by the probe is dropped at once. The first name that works stays, since className
    // is no longer empty after it.
    for (const char* name : kRoundClasses)
      if (className.empty() && plan.NewRound(name)) className = name;
  }
  std::unique_ptr<Runde> round = plan.NewRound(className);
  if (!round) {
    std::string known;
    for (const char* name : kRoundClasses)
      if (plan.NewRound(name)) known += (known.empty() ? "" : ", ") + std::string(name);
    f.Fail("class", Quoted(className) + " is no round of a " + plan.ClassName() +
                        "; its rounds are " + known);
  }
  // Taken before the move below, which empties `round` but leaves the object where it is, so `r`
  // stays valid while the plan owns it.
  Runde& r = *round;
  plan.rounds.push_back(std::move(round));
  // ReadMatch appends, so any matches the new round came with must go first or they would stand
  // before those from the JSON.
  r.matches.clear();

  auto* group = dynamic_cast<RundeMitMeldung*>(&r);
  auto* swiss = dynamic_cast<RundeSchweiz*>(&r);
  // If the key is missing, the list stays as NewRound made it; if the key is there, its list
  // replaces that one whole.
  if (f.Find("entries")) {
    if (!group) f.Fail("entries", std::string("a ") + r.ClassName() + " holds no entries");
    group->entries = ReadEntryList(f, "entries", plan.discipline);
  }
  if (f.Find("byes")) {
    if (!swiss) f.Fail("byes", std::string("a ") + r.ClassName() + " has no byes");
    swiss->byes = ReadEntryList(f, "byes", plan.discipline);
  }
  const Json& matches = f.Array("matches");
  for (std::size_t k = 0; k < matches.size(); ++k)
    ReadMatch(matches[k], f.where() + ": " + Item("matches", k), r, plan.discipline, app);
}

// The plan of a started discipline, made as the start makes it for the discipline's system,
// then filled from the JSON and checked as the load of a file checks it.
void ReadPlan(const Json& j, const std::string& where, Diszi& d, Document& doc) {
  Fields f(j, where, {"class", "treeSize", "currentRound", "marker", "rounds"});
  // MakePlan works from the discipline's settings, so these must be read and checked before. The
  // plan is null when there is none for them.
  d.plan = MakePlan(d, doc.app);
  if (!d.plan) {
    f.Fail("system " + std::to_string(d.system) + " with koMode " + std::to_string(d.koMode) +
           " has no plan");
  }
  Plan& plan = *d.plan;
  // The class in the JSON only confirms the plan and cannot select another one; the discipline's
  // settings decide that.
  if (f.Find("class") && f.Text("class") != plan.ClassName()) {
    f.Fail("class", Quoted(f.Text("class")) + " is not the plan of the discipline's system (" +
                        plan.ClassName() + ")");
  }
  auto* ko = dynamic_cast<PlanKo*>(&plan);
  auto* swiss = dynamic_cast<PlanSchweiz*>(&plan);
  auto* roundSystem = dynamic_cast<PlanRunde*>(&plan);
  // Refuses a key that belongs to another kind of plan, but lets it be missing, in which case the
  // value from MakePlan stays.
  const auto only = [&](const char* key, bool allowed) {
    if (f.Find(key) && !allowed)
      f.Fail(key, std::string("a ") + plan.ClassName() + " has no " + key);
  };
  only("treeSize", ko != nullptr);
  only("currentRound", roundSystem != nullptr);
  only("marker", swiss != nullptr);
  if (ko) ko->treeSize = f.Word("treeSize", ko->treeSize);
  if (roundSystem)
    roundSystem->currentRound = f.Int("currentRound", -32768, 32767, roundSystem->currentRound);
  if (swiss) swiss->marker = f.Word("marker", swiss->marker);

  // Drops the rounds MakePlan may have laid out, because ReadRound appends. A plan without
  // "rounds" in the JSON therefore reaches Validate with none.
  plan.rounds.clear();
  const Json& rounds = f.Array("rounds");
  for (std::size_t k = 0; k < rounds.size(); ++k)
    ReadRound(rounds[k], f.where() + ": " + Item("rounds", k), plan, doc.app);
  // Runs on the finished plan, after all rounds are read. A negative round in the fault means that
  // it belongs to no single round; with round 2 the message starts with "rounds[2]: ".
  if (const std::optional<PlanFault> fault = plan.Validate()) {
    const std::string at =
        fault->round >= 0 ? Item("rounds", static_cast<std::size_t>(fault->round)) + ": " : "";
    f.Fail(at + Words(doc.app, fault->reason));
  }
}

void ReadDiscipline(const Json& j, std::size_t i, const Sportart& sport, Document& doc) {
  Fields f(j, Item("disciplines", i),
           {"number", "name", "status", "playersPerEntry", "sexRule", "system", "setsToWin",
            "pointsPerSet", "entryFee", "firstCourt", "lastCourt", "groupsOrRounds", "twoRounds",
            "rankingMode", "onePointPerMatch", "koMode", "entries", "plan"});
  const std::string name = f.Text("name");
  CheckName(f, name, doc.DisziListe, doc.app, kMsgDisciplineNameMissing, kMsgDisciplineNameTaken);
  // The sport is passed in, because the app still has its old one while the JSON is read. The
  // values the constructor sets are the defaults for every key missing below.
  auto* d = new Diszi(sport, doc.app.courtCount());
  d->name = name;
  doc.DisziListe.AddTail(d);
  d->number = f.Number();
  f.Named(d->name);
  d->status = f.Int("status", kBoarding, kFinished, d->status);
  d->playersPerEntry = f.Word("playersPerEntry", d->playersPerEntry);
  d->sexRule = f.Word("sexRule", d->sexRule);
  d->system = f.Word("system", d->system);
  d->setsToWin = f.Word("setsToWin", d->setsToWin);
  d->pointsPerSet = f.Word("pointsPerSet", d->pointsPerSet);
  d->entryFee = f.Single("entryFee", d->entryFee);
  d->firstCourt = f.Word("firstCourt", d->firstCourt);
  d->lastCourt = f.Word("lastCourt", d->lastCourt);
  d->groupsOrRounds = f.Word("groupsOrRounds", d->groupsOrRounds);
  d->twoRounds = f.Int("twoRounds", kInt32Min, kInt32Max, d->twoRounds);
  d->rankingMode = f.Word("rankingMode", d->rankingMode);
  d->onePointPerMatch = f.Word("onePointPerMatch", d->onePointPerMatch);
  d->koMode = f.Word("koMode", d->koMode);
  // Comes after the last setting and before the entries, whose checks rely on playersPerEntry and
  // sexRule.
  CheckSettings(f, *d, doc.app);

  const Json& entries = f.Array("entries");
  for (std::size_t k = 0; k < entries.size(); ++k)
    ReadEntry(entries[k], f.where() + ": " + Item("entries", k), *d, doc);
  d->entries.Renumber();
  CheckUniqueNumbers(d->entries, f.where() + ": entries");

  // The plan refers to the entries by their numbers, which are final now.
  const Json* plan = f.Find("plan");
  // A missing plan and a null plan count as the same, and the two checks below tie it to the
  // status: none while entries are taken, required afterwards.
  const bool hasPlan = plan && !plan->is_null();
  if (d->status == kBoarding && hasPlan)
    f.Fail("plan", "a discipline that takes entries (status 0) has no plan; give null");
  if (d->status != kBoarding && !hasPlan)
    f.Fail("plan",
           "a started discipline (status " + std::to_string(d->status) + ") needs its plan");
  if (hasPlan) ReadPlan(*plan, f.where() + ": plan", *d, doc);
}

void Build(const Json& json, Document& doc) {
  Fields top(json, "", {"sport", "name", "entryCounter", "clubs", "players", "disciplines"});
  // The name is resolved first, since the disciplines need it, but the app is switched only at the
  // end.
  const int sport = SportOf(top, doc.app.sportIndex());
  doc.name = top.Text("name");
  doc.entryCounter = top.Int("entryCounter", kInt32Min, kInt32Max, 0);

  const Json& clubs = top.Array("clubs");
  for (std::size_t i = 0; i < clubs.size(); ++i)
    ReadClub(clubs[i], i, doc);
  // Runs after the last club and before the first player, so the numbers that players refer to no
  // longer change. The same holds for the players before the disciplines.
  doc.VereinListe.Renumber();
  CheckUniqueNumbers(doc.VereinListe, "clubs");

  const Json& players = top.Array("players");
  for (std::size_t i = 0; i < players.size(); ++i)
    ReadPlayer(players[i], i, doc);
  doc.SpielerListe.Renumber();
  CheckUniqueNumbers(doc.SpielerListe, "players");

  const Json& disciplines = top.Array("disciplines");
  for (std::size_t i = 0; i < disciplines.size(); ++i)
    ReadDiscipline(disciplines[i], i, *SportartFor(sport), doc);
  doc.DisziListe.Renumber();
  CheckUniqueNumbers(doc.DisziListe, "disciplines");

  // Done last, so a throw anywhere above leaves the app with the sport it had.
  if (sport != doc.app.sportIndex()) doc.app.SelectSport(sport);
}

}  // namespace

Json TournamentToJson(const Document& doc) {
  Json clubs = Json::array();
  for (const Verein* v : doc.VereinListe)
    clubs.push_back(ClubToJson(*v));
  Json players = Json::array();
  for (const Spieler* s : doc.SpielerListe)
    players.push_back(PlayerToJson(*s));
  Json disciplines = Json::array();
  for (const Diszi* d : doc.DisziListe)
    disciplines.push_back(DisciplineToJson(*d, doc.app.FreilosMeldung()));

  // The keys written here and in the helpers are those the readers list as known. A new key needs
  // adding on both sides, or TournamentFromJson refuses the output as having an unknown key.
  Json j;
  j["sport"] = SportName(doc.app.sportIndex());
  j["name"] = doc.name;
  j["entryCounter"] = doc.entryCounter;
  j["clubs"] = std::move(clubs);
  j["players"] = std::move(players);
  j["disciplines"] = std::move(disciplines);
  return j;
}

std::optional<std::string> TournamentFromJson(const Json& json, Document& doc) {
  // The former contents are given up before anything is checked, so they are lost even if the JSON
  // turns out to be wrong.
  doc.Empty();
  try {
    Build(json, doc);
  } catch (const BuildError& e) {
    // Removes the half-built tournament, so a caller that gets a message is left with an empty
    // document.
    doc.Empty();
    return e.message;
  } catch (const nlohmann::json::exception& e) {
    // Every value is checked before it is read, so this is only a last line of defence.
    doc.Empty();
    return std::string("unexpected JSON: ") + e.what();
  }
  return std::nullopt;
}

namespace {

// Output of dump written by earlier versions may start with the program's messages; they are
// not part of the JSON. They are blanked rather than cut so that the parser's line numbers
// still fit the file.
void BlankMessages(std::string& text) {
  std::size_t pos = 0;
  // Only message lines at the very start are blanked; the loop ends at the first line that begins
  // otherwise, so the same words further down stay.
  while (pos < text.size() && std::string_view(text).substr(pos).starts_with("message: ")) {
    const std::size_t eol = std::min(text.find('\n', pos), text.size());
    std::fill(text.begin() + static_cast<std::ptrdiff_t>(pos),
              text.begin() + static_cast<std::ptrdiff_t>(eol), ' ');
    pos = eol + 1;
  }
}

// The parser's message without its tag ("[json.exception.parse_error.101] ").
std::string ParseMessage(const std::string& what) {
  // The tag ends at the first "] ", and the text continues two characters later. A message without
  // the tag is returned whole.
  const auto tag = what.find("] ");
  return what.starts_with("[json.exception.") && tag != std::string::npos ? what.substr(tag + 2)
                                                                          : what;
}

}  // namespace

// The text is taken by value because BlankMessages overwrites parts of it.
std::optional<std::string> TournamentFromJsonText(std::string text, Document& doc) {
  // TournamentFromJson empties the document too, but a text that fails to parse never gets there.
  doc.Empty();
  // A tournament nests a dozen levels deep; far deeper input is refused while it is read, so
  // that no later step (a message quoting a value, say) has to walk it.
  constexpr int kMaxDepth = 64;
  // A type of its own, unrelated to the library's exceptions, so that this case reaches its own
  // handler and message below.
  struct TooDeep {};
  Json json;
  try {
    BlankMessages(text);
    // The parser calls this as it reads, with the current depth, so the throw stops it at level 65
    // before the rest is built. Returning true keeps the value.
    json = Json::parse(text, [](int depth, Json::parse_event_t, Json&) {
      if (depth > kMaxDepth) throw TooDeep{};
      return true;
    });
  } catch (const Json::exception& e) {  // a syntax error, or a number beyond a double's range
    return "not valid JSON: " + ParseMessage(e.what());
  } catch (const TooDeep&) {
    return "nested more than " + std::to_string(kMaxDepth) + " levels deep";
  }
  return TournamentFromJson(json, doc);
}

}  // namespace zelta::cli
