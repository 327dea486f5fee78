// Everything that exists once per running program: the settings of the profile, the language,
// the current sport, the pseudo-records and the ports. Tests create a fresh one each.
#pragma once

#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "app/check.h"
#include "app/ports.h"
#include "app/random.h"
#include "app/text_ids.h"
#include "model/records.h"
#include "model/referee_forms.h"

namespace zelta {

class Sportart;

inline constexpr const char* kParameterSection = "PARAMETER";

// The bounds of the settings the options table offers.
inline constexpr int kMostCourts = 9999;
inline constexpr int kLongestSaveInterval = 60;  // minutes

class TurnierApp {
 public:
  TurnierApp(Profile& profile, Prompter& prompter, Clock& clock, Random& random);
  ~TurnierApp();

  // The start: reads the language, the courts and the sport from the profile, selects the
  // sport without a message, seeds the random generator from the clock, makes the
  // pseudo-records and reads the remaining settings with their defaults and clamps.
  void Start();

  Profile& profile;
  Prompter& prompter;
  Clock& clock;
  Random& random;

  // 0 English, 1 German.
  int languageIndex() const { return languageIndex_; }
  // Switches the language, writes LANGUAGE ("English" or "Deutsch") and names the pseudo-records
  // (the bye, the "all" choices) in it.
  void SetLanguage(int languageIndex);
  std::string Text(int base) const;
  std::string Format(int base, std::initializer_list<std::string_view> args) const;

  // The settings; each setter stores the value and writes it to the profile at once.
  int refereeForms() const { return refereeForms_; }
  int formsPerPage() const { return formsPerPage_; }
  int courtCount() const { return courtCount_; }
  int entryNumbers() const { return entryNumbers_; }
  int courtNumbering() const { return courtNumbering_; }
  void SetRefereeForms(int v);
  void SetFormsPerPage(int v);
  void SetCourtCount(int v);
  void SetEntryNumbers(int v);
  void SetCourtNumbering(int v);
  // The save interval in minutes as the profile holds it (default 5).
  int ReadSaveInterval() const;

  const Sportart& sport() const { return *sport_; }
  int sportIndex() const;
  // Makes sport `index` (0..7) current: "Changed to %1" unless it is the first selection,
  // writes the ZELTA key and makes AlleDisziplinen anew. Other indices change nothing.
  void SelectSport(int index);

  // The referee forms waiting to be printed; the desktop program puts in its printing spool.
  RefereeFormSpool& formSpool() { return *formSpool_; }
  void SetFormSpool(RefereeFormSpool* spool) { formSpool_ = spool ? spool : &ownSpool_; }

  Verein& AlleVereine() { return *alleVereine_; }
  Diszi& AlleDisziplinen() { return *alleDisziplinen_; }
  Meldung& FreilosMeldung() { return *freilosMeldung_; }
  const Meldung& FreilosMeldung() const { return *freilosMeldung_; }

 private:
  void WriteInt(const char* key, int v);
  std::string AllName(int nounId) const;
  // The pseudo-records carry their names in the current language.
  void NamePseudoRecords();

  int refereeForms_ = 0;
  int formsPerPage_ = 2;
  int courtCount_ = 9;
  int entryNumbers_ = 0;
  int courtNumbering_ = 2;
  int languageIndex_ = 0;
  bool firstSportSelection_ = true;
  const Sportart* sport_;
  std::unique_ptr<Verein> alleVereine_;
  std::unique_ptr<Diszi> alleDisziplinen_;
  std::unique_ptr<Meldung> freilosMeldung_;
  RefereeFormSpool ownSpool_;
  RefereeFormSpool* formSpool_ = &ownSpool_;
};

// The message text of a refusal in the program's current language (empty for kCancelled).
std::string RefusalText(const TurnierApp& app, const Refusal& r);

// Picks one record of a list: none for an empty list, the only member without asking, else
// the selection dialog titled "Please select <noun>", opened at `current` when it is in the
// list (the record the user is looking at). With `all`, the pseudo-record heads the choices
// (and may be the result); the list itself is never changed.
template <class T>
T* ChooseObject(TurnierApp& app, const IndexList<T>& list, int nounId,
                std::type_identity_t<T>* all = nullptr,
                const std::type_identity_t<T>* current = nullptr) {
  if (list.empty()) return nullptr;
  if (list.size() == 1) return list.head();
  std::vector<std::string> names;
  std::vector<T*> records;
  if (all) {
    names.push_back(all->name);
    records.push_back(all);
  }
  int preselected = 0;
  for (T* r : list) {
    if (r == current) preselected = static_cast<int>(records.size());
    names.push_back(r->name);
    records.push_back(r);
  }
  const std::optional<int> chosen =
      app.prompter.Choose(app.Format(kTextPleaseSelect, {app.Text(nounId)}), names, preselected);
  if (!chosen || *chosen < 0 || *chosen >= static_cast<int>(records.size())) return nullptr;
  return records[*chosen];
}

}  // namespace zelta
