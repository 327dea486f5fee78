/*
 * Keeps the settings, the language and the current sport of the running program in step with the
 * profile. The constructor gives a usable object with defaults; Start then has to run to load the
 * stored values. SelectSport and SetLanguage both finish by renaming the pseudo-records, whose
 * names depend on the language, and the numeric setters write their key through WriteInt as they
 * store.
 */
#include "model/turnier_app.h"

#include <algorithm>

#include "app/text_ids.h"
#include "app/texts.h"
#include "sport/sport.h"

namespace zelta {

// Sport 0 stands in until Start, because the discipline built here needs a sport. The
// pseudo-records get their language-dependent names later, from NamePseudoRecords.
TurnierApp::TurnierApp(Profile& profile, Prompter& prompter, Clock& clock, Random& random)
    : profile(profile), prompter(prompter), clock(clock), random(random), sport_(SportartFor(0)) {
  alleDisziplinen_ = std::make_unique<Diszi>(*sport_, courtCount_);
  alleVereine_ = std::make_unique<Verein>(kNoNumber, "");
  freilosMeldung_ = std::make_unique<Meldung>(nullptr);
  freilosMeldung_->isBye = true;
}

TurnierApp::~TurnierApp() = default;

void TurnierApp::Start() {
  // A name that matches neither language leaves the index as it was, so a fresh object stays at 0.
  const std::string language = profile.ReadText(kParameterSection, "LANGUAGE", "English");
  if (language == LocalizedText(kTextLanguageName, 0)) {
    languageIndex_ = 0;
  } else if (language == LocalizedText(kTextLanguageName, 1)) {
    languageIndex_ = 1;
  }
  // Has to precede SelectSport, which builds the "all" discipline with this court count. A
  // negative stored value becomes 0.
  courtCount_ = std::max(profile.ReadInt(kParameterSection, "FIELDS", 9), 0);

  // A profile naming no sport falls back to the first sport: the program always needs one.
  const std::string sportName = profile.ReadText(kParameterSection, "ZELTA", SportName(0));
  int index = 0;
  for (int i = 0; i < kSportCount; ++i) {
    if (sportName == SportName(i)) {
      index = i;
      break;
    }
  }
  // This also writes the sport's name back, so an unknown name in the profile is replaced by that
  // of sport 0.
  SelectSport(index);

  random.Seed(static_cast<std::uint32_t>(clock.Now()));
  NamePseudoRecords();

  // The clamps change only the value in memory: a stored DRAWCOURTS of 7 gives 2 here, and the
  // profile keeps 7 until the setter writes it.
  courtNumbering_ = std::clamp(profile.ReadInt(kParameterSection, "DRAWCOURTS", 0), 0, 2);
  refereeForms_ = std::clamp(profile.ReadInt(kParameterSection, "REFEREE", 0), 0, 2);
  formsPerPage_ = std::clamp(profile.ReadInt(kParameterSection, "FORMSPERPAGE", 2), 1, 3);
  entryNumbers_ = profile.ReadInt(kParameterSection, "PLAYERNUMBER", 0) != 0 ? 1 : 0;
}

void TurnierApp::SetLanguage(int index) {
  if (index != 0 && index != 1) return;
  languageIndex_ = index;
  profile.WriteText(kParameterSection, "LANGUAGE", LocalizedText(kTextLanguageName, index));
  NamePseudoRecords();
}

void TurnierApp::NamePseudoRecords() {
  alleVereine_->name = AllName(kTextClubs);
  alleDisziplinen_->name = AllName(kTextDisciplines);
  freilosMeldung_->name = Text(kTextBye);
}

std::string TurnierApp::Text(int base) const {
  return LocalizedText(base, languageIndex_);
}

std::string RefusalText(const TurnierApp& app, const Refusal& r) {
  if (r.id == kCancelled) return {};
  return FormatText(app.Text(r.id), r.args);
}

std::string TurnierApp::Format(int base, std::initializer_list<std::string_view> args) const {
  return FormatText(Text(base), args);
}

void TurnierApp::WriteInt(const char* key, int v) {
  profile.WriteText(kParameterSection, key, std::to_string(v));
}

void TurnierApp::SetRefereeForms(int v) {
  refereeForms_ = v;
  WriteInt("REFEREE", v);
}

void TurnierApp::SetFormsPerPage(int v) {
  formsPerPage_ = v;
  WriteInt("FORMSPERPAGE", v);
}

void TurnierApp::SetCourtCount(int v) {
  courtCount_ = v;
  WriteInt("FIELDS", v);
}

void TurnierApp::SetEntryNumbers(int v) {
  entryNumbers_ = v != 0 ? 1 : 0;
  WriteInt("PLAYERNUMBER", entryNumbers_);
}

void TurnierApp::SetCourtNumbering(int v) {
  courtNumbering_ = v;
  WriteInt("DRAWCOURTS", v);
}

int TurnierApp::ReadSaveInterval() const {
  return profile.ReadInt(kParameterSection, "SAVEINTERVAL", 5);
}

int TurnierApp::sportIndex() const {
  return sport_->SportIndex();
}

std::string TurnierApp::AllName(int nounId) const {
  return Format(kTextAllOf, {Text(nounId)});
}

// The null test comes before the first-selection flag is cleared, so a refused index does not use
// up the one silent selection. A change destroys the old "all" discipline, which ends any
// reference taken earlier from AlleDisziplinen.
void TurnierApp::SelectSport(int index) {
  const Sportart* sport = SportartFor(index);
  if (!sport) return;
  if (firstSportSelection_) {
    firstSportSelection_ = false;
  } else {
    prompter.Message(Format(kMsgSportChanged, {SportTitle(index, languageIndex_)}));
  }
  sport_ = sport;
  profile.WriteText(kParameterSection, "ZELTA", SportName(index));
  // A new discipline takes its defaults from the current sport, so the "all" choice is made anew.
  alleDisziplinen_ = std::make_unique<Diszi>(*sport_, courtCount_);
  NamePseudoRecords();
}

}  // namespace zelta
