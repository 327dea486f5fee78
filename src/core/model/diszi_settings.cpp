/*
 * Shows, checks and changes the settings of a discipline through one enum, DisziField, and plain
 * text. A setting must be shown to be editable, and editable to be stored. StoreDisziField then
 * takes the text either through numeric bounds or through a list of choices matched to codes. A
 * value that really changes marks the document modified; a refusal leaves the discipline as it
 * was. Changing the rounds of a Swiss discipline can also draw or delete a round of its plan.
 * DisziValueAllowed and DisziAllowedValues answer a wider question: which codes a setting may
 * hold, whatever state the discipline is in.
 */
#include "model/diszi_settings.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <utility>

#include "app/text_ids.h"
#include "model/dialog_input.h"
#include "model/document.h"
#include "model/plan.h"
#include "model/record_commands.h"
#include "model/turnier_app.h"
#include "sport/sport.h"

namespace zelta {

namespace {

// Texts of the codes, indexed by code (system 5 is not used).
constexpr int kSexIds[] = {kTextMen, kTextWomen, kTextMixed, kTextAnySex};
constexpr int kSystemIds[] = {kTextRoundRobinSystem,
                              kTextEliminationSystem,
                              kTextSwissSystem,
                              kTextPoolSystem,
                              kTextRoundSystem,
                              0,
                              kTextMele};
constexpr int kKoModeIds[] = {kTextSingleElimination, kTextDoubleElimination,
                              kTextCompleteElimination};
constexpr int kRankingModeIds[] = {kTextWithoutBhn, kTextBhnLong, kTextFbhnLong};

// This count limits the choices shown and the range in Allowed. The system codes written out in
// ChoiceCodes have to follow when it changes.
constexpr int kOfferedSystems = 5;  // systems 0 to 4 can be chosen; Mele cannot

constexpr int kMaxGroupsOrRounds = 32767;
constexpr int kMaxSwissRoundsWithoutPlan = 99;

template <std::size_t N>
std::string CodeText(const TurnierApp& app, const int (&ids)[N], int code) {
  // A code outside the table, or one whose entry is 0 such as system 5, is shown as its number, so
  // the array is never read out of bounds.
  if (code >= 0 && code < static_cast<int>(N) && ids[code] != 0) return app.Text(ids[code]);
  return std::to_string(code);
}

// Characters of a UTF-8 text (bytes that do not continue a sequence).
std::size_t CharacterCount(const std::string& s) {
  std::size_t n = 0;
  for (unsigned char c : s)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

// A whole number: an optional sign and decimal digits, nothing else.
std::optional<long long> ParseWholeNumber(const std::string& text) {
  std::string_view s = text;
  // std::from_chars takes a minus but no plus, so the plus is removed by hand. The inner check is
  // needed because "+-5" would otherwise go on as "-5".
  if (!s.empty() && s.front() == '+') {
    s.remove_prefix(1);
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) return std::nullopt;
  }
  if (s.empty()) return std::nullopt;
  long long v = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // Text left over, as in "12a", and a number too big for long long both give no value.
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return v;
}

// A decimal number with a point or a comma as decimal separator ("7.5", "7,50", "-3", ".5").
std::optional<double> ParseDecimal(const std::string& text) {
  std::string s = text;
  std::size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  bool digits = false;
  bool separator = false;
  // Only digits and one separator get through this loop, which shuts out other forms from_chars
  // would take, such as "1e5" or "inf". The comma becomes the point from_chars expects: "-7,50" is
  // parsed as "7.50" and negated at the end.
  for (std::size_t j = i; j < s.size(); ++j) {
    if (s[j] >= '0' && s[j] <= '9') {
      digits = true;
    } else if ((s[j] == '.' || s[j] == ',') && !separator) {
      separator = true;
      s[j] = '.';
    } else {
      return std::nullopt;
    }
  }
  if (!digits) return std::nullopt;
  const bool negative = i > 0 && s[0] == '-';
  double v = 0;
  const auto [end, ec] = std::from_chars(s.data() + i, s.data() + s.size(), v);
  // Infinity stands for a number beyond the range of a double; StoreEntryFee answers it with
  // kMsgCannotStore instead of kMsgNoNumber.
  if (ec == std::errc::result_out_of_range) return std::numeric_limits<double>::infinity();
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return negative ? -v : v;
}

// The stored code a choice text or code stands for: the text of one of the row's choices, or
// the code itself as a number (as the tournament file and zelta-cli's JSON hold it), as long as
// the row offers it.
std::optional<int> MatchChoice(const std::vector<std::string>& choices,
                               const std::vector<int>& codes, const std::string& text) {
  // Texts are tried before numbers, and position ties the two lists together. For two rounds the
  // codes are {1, 0}, so the first text gives 1, and typing "0" picks the second choice.
  for (std::size_t i = 0; i < choices.size() && i < codes.size(); ++i)
    if (choices[i] == text) return codes[i];
  const std::optional<long long> n = ParseWholeNumber(text);
  if (n && std::find(codes.begin(), codes.end(), *n) != codes.end()) return static_cast<int>(*n);
  return std::nullopt;
}

// The sex codes in the order the row offers them: Mixed only for two players per entry.
std::vector<int> SexCodes(const Diszi& d) {
  // For any other player count neither the text nor the code of Mixed is matched. With the
  // kMsgMixedNeedsTwo refusal in StoreDisziField, this keeps a stored change from pairing Mixed
  // with a count other than 2.
  if (d.playersPerEntry == 2) return {kMen, kWomen, kMixed, kAnySex};
  return {kMen, kWomen, kAnySex};
}

// The codes of a choice row in the order of its choices.
std::vector<int> ChoiceCodes(const Diszi& d, DisziField f) {
  // The order must be that of the texts from DisziFieldChoices, because MatchChoice pairs the two
  // by position. A row reordered there has to be reordered here.
  switch (f) {
    case DisziField::SexRule:
      return SexCodes(d);
    case DisziField::System:
      return {0, 1, 2, 3, 4};
    case DisziField::TwoRounds:
      return {1, 0};  // "Yes", "No"
    default:
      return {0, 1, 2};  // elimination and ranking modes
  }
}

bool Boarding(const Diszi& d) {
  return d.status == kBoarding;
}

// Stores a value into an int field; marks the tournament modified when it changed.
void StoreInt(Document& doc, int& field, int value) {
  if (field == value) return;
  field = value;
  doc.SetModified();
}

Check StoreName(Document& doc, Diszi& d, const std::string& text) {
  const std::string name = TrimSpaces(text);
  if (name.empty()) return Refuse(kMsgDisciplineNameMissing);
  if (Check c = CheckTypedText(name)) return c;
  // The limit counts characters, not bytes: "Männer" uses 6 of it although it takes 7 bytes in
  // UTF-8.
  if (CharacterCount(name) > kMaxNameLength)
    return Refuse(kMsgNameTooLong, {std::to_string(kMaxNameLength)});
  // The discipline itself is skipped, so storing its own name again passes. The comparison is
  // exact: names that differ only in case count as different.
  for (const Diszi* other : doc.DisziListe)
    if (other != &d && other->name == name) return Refuse(kMsgDisciplineNameTaken);
  if (name != d.name) {
    d.name = name;  // the list keeps its order; only new records are placed by name
    doc.SetModified();
  }
  return std::nullopt;
}

Check StoreEntryFee(Document& doc, Diszi& d, const std::string& text) {
  const std::optional<double> v = ParseDecimal(text);
  if (!v) return Refuse(kMsgNoNumber);
  if (*v < 0) return Refuse(kMsgNegativeFee);
  // Narrowing comes before both later tests. A fee that fits a double can still be too large for a
  // float, and 7.1 as a double differs from 7.1 as a float, so comparing `v` with the stored fee
  // would mark the document modified when the same fee is typed again.
  float fee = static_cast<float>(*v);
  if (!std::isfinite(fee)) return Refuse(kMsgCannotStore);
  // A typed "-0" gets past the test for negative fees, since -0.0 < 0 is false. It does equal
  // 0.0f, so this assignment swaps it for plus zero.
  if (fee == 0.0f) fee = 0.0f;  // no "-0.00"
  if (fee != d.entryFee) {
    d.entryFee = fee;
    doc.SetModified();
  }
  return std::nullopt;
}

}  // namespace

std::optional<DisziField> DisziFieldByName(std::string_view name) {
  static constexpr std::pair<std::string_view, DisziField> kNames[] = {
      {"name", DisziField::Name},
      {"playersPerEntry", DisziField::PlayersPerEntry},
      {"sexRule", DisziField::SexRule},
      {"system", DisziField::System},
      {"setsToWin", DisziField::SetsToWin},
      {"pointsPerSet", DisziField::PointsPerSet},
      {"entryFee", DisziField::EntryFee},
      {"firstCourt", DisziField::FirstCourt},
      {"lastCourt", DisziField::LastCourt},
      {"groupsOrRounds", DisziField::GroupsOrRounds},
      {"twoRounds", DisziField::TwoRounds},
      {"koMode", DisziField::KoMode},
      {"rankingMode", DisziField::RankingMode},
  };
  // The match is exact, including upper and lower case; an unknown name gives none.
  for (const auto& [n, f] : kNames)
    if (n == name) return f;
  return std::nullopt;
}

std::string DisziFieldLabel(const TurnierApp& app, const Diszi& d, DisziField f) {
  switch (f) {
    case DisziField::Name:
      return app.Text(kTextName);
    case DisziField::PlayersPerEntry:
      return app.Text(kTextPlayersPerEntry);
    case DisziField::SexRule:
      return app.Text(kTextSex);
    case DisziField::System:
      return app.Text(kTextTournamentSystem);
    case DisziField::SetsToWin:
      return app.Text(kTextSetsToWin);
    case DisziField::PointsPerSet:
      return app.Text(kTextPointsPerSet);
    case DisziField::EntryFee:
      return app.Text(kTextEntryFee);
    case DisziField::FirstCourt:
      return app.Text(kTextFirst) + " " + app.Text(kTextCourt);
    case DisziField::LastCourt:
      return app.Text(kTextLast) + " " + app.Text(kTextCourt);
    case DisziField::GroupsOrRounds:
      // One number serves two purposes: rounds for Swiss and the round system, groups otherwise.
      // The label follows the system.
      return (d.system == kSwiss || d.system == kRoundSystem) ? app.Text(kTextNumberOfRounds)
                                                              : app.Text(kTextNumberOfGroups);
    case DisziField::TwoRounds:
      return app.Text(kTextTwoRounds);
    case DisziField::KoMode:
      return app.Text(kTextEliminationMode);
    case DisziField::RankingMode:
      return app.Text(kTextBhn);
  }
  return {};
}

bool DisziFieldShown(const Diszi& d, DisziField f) {
  // Hidden are the settings in which the sport leaves no choice and those the system does not use.
  // Hiding also locks a setting, because DisziFieldEditable asks here first.
  switch (f) {
    case DisziField::PlayersPerEntry:
      return d.sport().maxPlayersPerEntry() > 1;
    case DisziField::SetsToWin:
      return d.sport().maxSetsToWin() > 1;
    case DisziField::PointsPerSet:
      return d.sport().pointsChoiceCount() > 1;
    case DisziField::GroupsOrRounds:
      return d.system == kRoundRobin || d.system == kSwiss || d.system == kRoundSystem;
    case DisziField::TwoRounds:
      return d.system == kRoundRobin;
    case DisziField::KoMode:
      return d.system == kElimination;
    case DisziField::RankingMode:
      return d.system == kSwiss;
    case DisziField::Name:
    case DisziField::SexRule:
    case DisziField::System:
    case DisziField::EntryFee:
    case DisziField::FirstCourt:
    case DisziField::LastCourt:
      return true;
  }
  return false;
}

bool DisziFieldEditable(const Diszi& d, DisziField f) {
  if (!DisziFieldShown(d, f)) return false;
  switch (f) {
    case DisziField::Name:
    case DisziField::PointsPerSet:
    case DisziField::EntryFee:
    case DisziField::FirstCourt:
    case DisziField::LastCourt:
    case DisziField::RankingMode:
      return true;
    case DisziField::GroupsOrRounds:
      // Swiss rounds stay editable after boarding because SetGroupsOrRounds can draw or delete a
      // round to match. For the other systems the number is fixed once boarding is over.
      return d.system == kSwiss || Boarding(d);
    case DisziField::PlayersPerEntry:
    case DisziField::SexRule:
    case DisziField::System:
    case DisziField::SetsToWin:
    case DisziField::TwoRounds:
    case DisziField::KoMode:
      return Boarding(d);
  }
  return false;
}

bool DisziPlayersPerEntryHighlighted(const Diszi& d) {
  // Mixed leaves nothing to choose, as a change away from two players is refused, and the first
  // entry ends the highlight.
  return DisziFieldEditable(d, DisziField::PlayersPerEntry) && d.sexRule != kMixed &&
         d.entries.empty();
}

std::vector<std::string> DisziFieldChoices(const TurnierApp& app, const Diszi& d, DisziField f) {
  std::vector<std::string> out;
  switch (f) {
    case DisziField::SexRule:
      // Each code is used as an index into kSexIds, so a new code needs its text there as well.
      for (int code : SexCodes(d))
        out.push_back(app.Text(kSexIds[code]));
      break;
    case DisziField::System:
      for (int code = 0; code < kOfferedSystems; ++code)
        out.push_back(app.Text(kSystemIds[code]));
      break;
    case DisziField::PointsPerSet:
      for (int p : d.sport().pointsChoices())
        out.push_back(std::to_string(p));
      break;
    case DisziField::TwoRounds:
      out = {app.Text(kTextYes), app.Text(kTextNo)};
      break;
    case DisziField::KoMode:
      for (int id : kKoModeIds)
        out.push_back(app.Text(id));
      break;
    case DisziField::RankingMode:
      for (int id : kRankingModeIds)
        out.push_back(app.Text(id));
      break;
    default:
      break;
  }
  return out;
}

std::optional<SpinBounds> DisziFieldBounds(const TurnierApp& app, const Diszi& d, DisziField f) {
  if (!DisziFieldShown(d, f)) return std::nullopt;
  switch (f) {
    case DisziField::PlayersPerEntry:
      return SpinBounds{1, d.sport().maxPlayersPerEntry()};
    case DisziField::SetsToWin:
      return SpinBounds{1, d.sport().maxSetsToWin()};
    case DisziField::FirstCourt:
    case DisziField::LastCourt:
      // The max keeps the range from running backwards if the court count is negative; without
      // courts only 0 is left.
      return SpinBounds{0, std::max(app.courtCount(), 0)};
    case DisziField::GroupsOrRounds: {
      if (d.system != kSwiss) return SpinBounds{1, kMaxGroupsOrRounds};
      if (!d.plan) return SpinBounds{1, kMaxSwissRoundsWithoutPlan};
      // Until the discipline is finished the minimum is one below the rounds of the plan, because
      // SetGroupsOrRounds can take back the last one: 4 rounds give 3 while running and 4 when
      // finished. A single running round would give 0 and is lifted to 1.
      int minimum = d.plan->RoundCount();
      if (d.status != kFinished) --minimum;
      minimum = std::max(minimum, 1);
      const int entries = d.entries.count();
      // This is the number of rounds in which every entry can meet every other once: 8 entries
      // need 7 rounds, and 7 entries also need 7, as one of them sits out each round.
      int maximum = entries % 2 == 0 ? entries - 1 : entries;
      // Entries deleted after the plan was made could leave no value at all.
      maximum = std::max(maximum, minimum);
      return SpinBounds{minimum, maximum};
    }
    default:
      return std::nullopt;
  }
}

namespace {

// The codes a setting may hold: a range, or (for the points) a list.
struct AllowedValues {
  int minimum = 0;
  int maximum = std::numeric_limits<int>::max();
  std::vector<int> list;
};

// Of the discipline only its sport matters here, not its status or system. The result is therefore
// wider than what StoreDisziField takes: Mele is allowed though it is not offered, and Swiss
// rounds go up to 32767 even with a plan. Settings without a case may hold any int from 0 up.
AllowedValues Allowed(const Diszi& d, DisziField f) {
  switch (f) {
    case DisziField::PlayersPerEntry:
      return {1, d.sport().maxPlayersPerEntry(), {}};
    case DisziField::SexRule:
      return {0, static_cast<int>(std::size(kSexIds)) - 1, {}};
    case DisziField::System:
      return {0, kOfferedSystems - 1, {kMele}};
    case DisziField::SetsToWin:
      return {1, d.sport().maxSetsToWin(), {}};
    case DisziField::PointsPerSet: {
      const auto choices = d.sport().pointsChoices();
      // A minimum above the maximum makes the range empty, so DisziValueAllowed can match only the
      // list and DisziAllowedValues prints no range.
      return {1, 0, {choices.begin(), choices.end()}};  // the list alone
    }
    case DisziField::GroupsOrRounds:
      return {1, kMaxGroupsOrRounds, {}};
    case DisziField::TwoRounds:
      return {0, 1, {}};
    case DisziField::KoMode:
      return {0, static_cast<int>(std::size(kKoModeIds)) - 1, {}};
    case DisziField::RankingMode:
      return {0, static_cast<int>(std::size(kRankingModeIds)) - 1, {}};
    default:
      return {};
  }
}

}  // namespace

bool DisziValueAllowed(const Diszi& d, DisziField f, int value) {
  const AllowedValues a = Allowed(d, f);
  return (value >= a.minimum && value <= a.maximum) ||
         std::find(a.list.begin(), a.list.end(), value) != a.list.end();
}

std::string DisziAllowedValues(const Diszi& d, DisziField f) {
  const AllowedValues a = Allowed(d, f);
  std::string text;
  // A sport with up to 3 sets to win gives "1..3", one with a single set just "1". List values
  // follow after commas, so the system row reads "0..4" and then the code of Mele.
  if (a.minimum <= a.maximum) {
    text = std::to_string(a.minimum);
    if (a.maximum > a.minimum) text += ".." + std::to_string(a.maximum);
  }
  for (int v : a.list)
    text += (text.empty() ? "" : ", ") + std::to_string(v);
  return text;
}

std::string DisziFieldText(const TurnierApp& app, const Diszi& d, DisziField f) {
  switch (f) {
    case DisziField::Name:
      return d.name;
    case DisziField::PlayersPerEntry:
      return std::to_string(d.playersPerEntry);
    case DisziField::SexRule:
      return CodeText(app, kSexIds, d.sexRule);
    case DisziField::System:
      return CodeText(app, kSystemIds, d.system);
    case DisziField::SetsToWin:
      return std::to_string(d.setsToWin);
    case DisziField::PointsPerSet:
      return std::to_string(d.pointsPerSet);
    case DisziField::EntryFee: {
      // 64 characters are enough: the largest float has 39 digits before the point, and the point
      // and two decimals make 42. std::to_chars ignores the locale, so the text has a point, which
      // ParseDecimal reads back.
      char buf[64];
      const auto [end, ec] =
          std::to_chars(buf, buf + sizeof buf, d.entryFee, std::chars_format::fixed, 2);
      return ec == std::errc() ? std::string(buf, end) : std::string();
    }
    case DisziField::FirstCourt:
      return std::to_string(d.firstCourt);
    case DisziField::LastCourt:
      return std::to_string(d.lastCourt);
    case DisziField::GroupsOrRounds:
      return std::to_string(d.groupsOrRounds);
    case DisziField::TwoRounds:
      return d.twoRounds ? app.Text(kTextYes) : app.Text(kTextNo);
    case DisziField::KoMode:
      return CodeText(app, kKoModeIds, d.koMode);
    case DisziField::RankingMode:
      return CodeText(app, kRankingModeIds, d.rankingMode);
  }
  return {};
}

Check StoreDisziField(Document& doc, Diszi& d, DisziField f, const std::string& text) {
  const TurnierApp& app = doc.app;
  if (!DisziFieldEditable(d, f)) return Refuse(kMsgCannotChangeNow, {DisziFieldLabel(app, d, f)});
  const std::string value = TrimSpaces(text);

  // A setting with bounds is settled inside this block, as every case of its switch returns. The
  // number is compared with the bounds as a long long before the cast, so a huge one cannot wrap
  // into the range.
  if (const std::optional<SpinBounds> b = DisziFieldBounds(app, d, f)) {
    const std::optional<long long> n = ParseWholeNumber(value);
    if (!n || *n < b->minimum || *n > b->maximum)
      return Refuse(kMsgWholeNumber, {std::to_string(b->minimum), std::to_string(b->maximum)});
    const int v = static_cast<int>(*n);
    switch (f) {
      case DisziField::PlayersPerEntry:
        // Keeping the present number is accepted before the rule for Mixed is looked at; only a
        // change is tested against it.
        if (v == d.playersPerEntry) return std::nullopt;
        if (d.sexRule == kMixed && v != 2) return Refuse(kMsgMixedNeedsTwo);
        StoreInt(doc, d.playersPerEntry, v);
        return std::nullopt;
      case DisziField::SetsToWin: {
        const int old = d.setsToWin;
        // Comparing the field before and after the setter marks the document only when the stored
        // value really differs.
        d.SetSetsToWin(v);
        if (d.setsToWin != old) doc.SetModified();
        return std::nullopt;
      }
      case DisziField::FirstCourt: {
        int c = v < 1 ? 0 : std::min(v, app.courtCount());
        // The first court is capped at the last, and the last is raised to the first below, so
        // neither store can put the first behind the last. The order of calls matters: to go from
        // courts 1..4 to 5..8, store the last court first, because a first court of 5 would be cut
        // to 4.
        StoreInt(doc, d.firstCourt, std::min(c, d.lastCourt));
        return std::nullopt;
      }
      case DisziField::LastCourt: {
        int c = v < 1 ? 0 : std::min(v, app.courtCount());
        StoreInt(doc, d.lastCourt, std::max(c, d.firstCourt));
        return std::nullopt;
      }
      case DisziField::GroupsOrRounds:
        return SetGroupsOrRounds(doc, d, v);
      default:
        return Refuse(kMsgCannotStore);
    }
  }

  switch (f) {
    case DisziField::Name:
      return StoreName(doc, d, text);
    case DisziField::EntryFee:
      return StoreEntryFee(doc, d, value);
    case DisziField::PointsPerSet: {
      const std::optional<long long> n = ParseWholeNumber(value);
      // The int limits are tested before the cast. Otherwise 4294967317 could wrap to 21 and pass
      // as a choice of the sport.
      if (!n || *n < std::numeric_limits<int>::min() || *n > std::numeric_limits<int>::max() ||
          !d.sport().HasPointsChoice(static_cast<int>(*n)))
        return Refuse(kMsgNoChoice, {value});
      const int old = d.pointsPerSet;
      d.SetPointsPerSet(static_cast<int>(*n));
      if (d.pointsPerSet != old) doc.SetModified();
      return std::nullopt;
    }
    case DisziField::SexRule:
    case DisziField::System:
    case DisziField::TwoRounds:
    case DisziField::KoMode:
    case DisziField::RankingMode: {
      const std::optional<int> code =
          MatchChoice(DisziFieldChoices(app, d, f), ChoiceCodes(d, f), value);
      if (!code) return Refuse(kMsgNoChoice, {value});
      // The last arm takes the ranking mode without testing for it. A choice setting added to the
      // cases above needs an arm of its own, or its code would be written into rankingMode.
      int& field = f == DisziField::SexRule     ? d.sexRule
                   : f == DisziField::System    ? d.system
                   : f == DisziField::TwoRounds ? d.twoRounds
                   : f == DisziField::KoMode    ? d.koMode
                                                : d.rankingMode;
      StoreInt(doc, field, *code);
      return std::nullopt;
    }
    default:
      return Refuse(kMsgCannotStore);
  }
}

Check SetGroupsOrRounds(Document& doc, Diszi& d, int n) {
  // A number below 1 changes nothing and is not reported as refused. It cannot come from
  // StoreDisziField, whose bounds start at 1.
  if (n < 1) return std::nullopt;
  if (d.system == kSwiss && d.plan) {
    if (d.status == kRunning && n < d.plan->RoundCount()) {
      // The bounds in StoreDisziField let `n` fall at most one below the rounds of a running plan,
      // so n + 1 is the last round: going from 4 to 3 asks about round 4. Any answer but Yes
      // returns before anything has changed.
      const std::string round = doc.app.Text(kTextRound) + " " + std::to_string(n + 1);
      if (doc.app.prompter.Ask(doc.app.Format(kMsgReallyDelete, {round}), false) != Answer::Yes)
        return Cancelled();
      d.groupsOrRounds = n;
      d.status = kFinished;
      d.plan->DeleteLastRound();
      doc.SetModified();
      return std::nullopt;
    }
    if (d.status == kFinished) {
      // More rounds reopen a finished discipline: from 5, asking for 6 calls Draw and sets it
      // running again. Draw is called once however large `n` is, and status and number change only
      // after it succeeds.
      if (n <= d.groupsOrRounds) return std::nullopt;
      if (!d.plan->Draw()) return std::nullopt;  // the plan has said why
      d.status = kRunning;
      d.groupsOrRounds = n;
      doc.SetModified();
      return std::nullopt;
    }
  }
  // Here the number is just stored and no round is touched. This is the way for the other systems,
  // for Swiss without a plan, and for a running Swiss plan when `n` is not below its present
  // rounds.
  StoreInt(doc, d.groupsOrRounds, n);
  return std::nullopt;
}

}  // namespace zelta
