/*
 * Turns each row of the options table into display text and stores edited text back. OptionText
 * reads the current value, OptionChoices lists the drop-down texts, and StoreOption takes the new
 * text. Number rows go through InRange; drop-down rows go through MatchChoice, which pairs the
 * lists from OptionChoices and Codes by position, so both must keep the same order for a row. The
 * name is kept in the document, while the other settings go through the application object.
 */
#include "model/options_table.h"

#include <algorithm>
#include <charconv>

#include "app/text_ids.h"
#include "app/texts.h"
#include "model/dialog_input.h"
#include "model/document.h"
#include "model/turnier_app.h"
#include "sport/sport.h"

namespace zelta {

namespace {

// Choice texts of the drop-down rows, in the order of their codes.
const int kCourtNumberingTexts[] = {kTextNoCourtNumbers, kTextCourtsByZelta, kTextCourtsByLeader};
// The position here is not the code: index 0 is "Yes" and stands for 1, which is why Codes returns
// {1, 0} for this row. The other two tables can be indexed by the code itself, as OptionText does.
const int kEntryNumberTexts[] = {kTextYes, kTextNo};  // "Yes" (code 1), "No" (code 0)
const int kRefereeFormTexts[] = {kTextNoForms, kTextFormsAfterDraw, kTextFormAtMatchStart};

// Accepts the text only if all of it, apart from outer spaces, is one number: "12" gives 12, while
// "", "12a" and a number too large for int give nothing. from_chars reads a minus sign but no plus
// sign, so "-3" parses and "+3" does not.
std::optional<int> WholeNumber(const std::string& text) {
  const std::string t = TrimSpaces(text);
  int v = 0;
  const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
  if (t.empty() || ec != std::errc() || end != t.data() + t.size()) return std::nullopt;
  return v;
}

// Both bounds are allowed values. `value` is written only on success; text that is no number and a
// number out of range get the same refusal.
Check InRange(const std::string& text, int minimum, int maximum, int& value) {
  const std::optional<int> v = WholeNumber(text);
  if (!v || *v < minimum || *v > maximum)
    return Refuse(kMsgWholeNumber, {std::to_string(minimum), std::to_string(maximum)});
  value = *v;
  return std::nullopt;
}

// The code of a choice: its text among `choices` (whose codes are `codes`), or the code itself.
std::optional<int> MatchChoice(const std::vector<std::string>& choices,
                               const std::vector<int>& codes, const std::string& text) {
  // Texts are tried before codes. `codes` needs at least as many elements as `choices`, since the
  // index of the matching text is used for both.
  for (std::size_t i = 0; i < choices.size(); ++i)
    if (choices[i] == text) return codes[i];
  const std::optional<int> n = WholeNumber(text);
  if (n && std::find(codes.begin(), codes.end(), *n) != codes.end()) return n;
  return std::nullopt;
}

std::vector<int> Codes(OptionField f) {
  switch (f) {
    case OptionField::Language:
      return {0, 1};
    case OptionField::EntryNumbers:
      return {1, 0};
    default:
      return {0, 1, 2};
  }
}

}  // namespace

std::optional<OptionField> OptionFieldByName(std::string_view key) {
  static const std::pair<std::string_view, OptionField> names[] = {
      {"name", OptionField::Name},
      {"language", OptionField::Language},
      {"autosave", OptionField::Autosave},
      {"courts", OptionField::Courts},
      {"courtNumbering", OptionField::CourtNumbering},
      {"entryNumbers", OptionField::EntryNumbers},
      {"refereeForms", OptionField::RefereeForms},
      {"formsPerPage", OptionField::FormsPerPage},
  };
  for (const auto& [name, field] : names)
    if (name == key) return field;
  return std::nullopt;
}

std::vector<std::string> OptionChoices(const TurnierApp& app, OptionField f) {
  std::vector<std::string> choices;
  // Generic because the text tables differ in length and so in type.
  auto add = [&](const auto& ids) {
    for (int id : ids)
      choices.push_back(app.Text(id));
  };
  switch (f) {
    case OptionField::Language:
      choices = {LocalizedText(kTextLanguageName, 0),
                 LocalizedText(kTextLanguageName, 1)};  // each in its own language
      break;
    case OptionField::CourtNumbering:
      add(kCourtNumberingTexts);
      break;
    case OptionField::EntryNumbers:
      add(kEntryNumberTexts);
      break;
    case OptionField::RefereeForms:
      add(kRefereeFormTexts);
      break;
    default:
      break;
  }
  return choices;
}

std::string OptionText(const Document& doc, OptionField f) {
  const TurnierApp& app = doc.app;
  switch (f) {
    case OptionField::Name:
      return doc.name;
    case OptionField::Language:
      return app.Text(kTextLanguageName);
    case OptionField::Autosave:
      return std::to_string(app.ReadSaveInterval());
    case OptionField::Courts:
      return std::to_string(app.courtCount());
    case OptionField::CourtNumbering:
      // The code indexes the text table, so a value outside 0..2 shows an empty cell instead of
      // reading past the array.
      return app.courtNumbering() >= 0 && app.courtNumbering() <= 2
                 ? app.Text(kCourtNumberingTexts[app.courtNumbering()])
                 : std::string();
    case OptionField::EntryNumbers:
      return app.Text(app.entryNumbers() == 1 ? kTextYes : kTextNo);
    case OptionField::RefereeForms:
      return app.refereeForms() >= 0 && app.refereeForms() <= 2
                 ? app.Text(kRefereeFormTexts[app.refereeForms()])
                 : std::string();
    case OptionField::FormsPerPage:
      return std::to_string(app.formsPerPage());
  }
  return {};
}

// A negative number becomes the longest interval, not 0: -5 is stored as kLongestSaveInterval,
// just like a number above it, while 0 stays 0. The result is the value actually stored.
int StoreSaveInterval(TurnierApp& app, int minutes) {
  const int clamped =
      minutes < 0 || minutes > kLongestSaveInterval ? kLongestSaveInterval : minutes;
  app.profile.WriteText(kParameterSection, "SAVEINTERVAL", std::to_string(clamped));
  return clamped;
}

Check StoreOption(Document& doc, OptionField f, const std::string& text) {
  TurnierApp& app = doc.app;
  int v = 0;
  switch (f) {
    case OptionField::Name: {
      const std::string name = TrimSpaces(text);
      if (Check c = CheckTypedText(name)) return c;
      // Compared after trimming, so added outer spaces alone do not mark the tournament modified.
      if (name != doc.name) {
        doc.name = name;
        doc.SetModified();
      }
      return std::nullopt;
    }
    case OptionField::Autosave:
      if (Check c = InRange(text, 0, kLongestSaveInterval, v)) return c;
      StoreSaveInterval(app, v);
      return std::nullopt;
    case OptionField::Courts:
      if (Check c = InRange(text, 0, kMostCourts, v)) return c;
      if (v != app.courtCount()) app.SetCourtCount(v);
      return std::nullopt;
    case OptionField::FormsPerPage:
      if (Check c = InRange(text, 1, 3, v)) return c;
      // The page layout is about to change: the forms collected so far go out first.
      app.formSpool().PrintRefereeForms(app.formsPerPage());
      if (v != app.formsPerPage()) app.SetFormsPerPage(v);
      return std::nullopt;
    default:
      break;
  }
  // Only drop-down rows get here. For the entry numbers row, the text of kTextYes in the current
  // language gives 1, and a typed "0" is accepted as a code.
  const std::optional<int> code = MatchChoice(OptionChoices(app, f), Codes(f), TrimSpaces(text));
  if (!code) return Refuse(kMsgNoChoice, {text});
  switch (f) {
    case OptionField::Language:
      app.SetLanguage(*code);
      break;
    case OptionField::CourtNumbering:
      app.SetCourtNumbering(*code);
      break;
    case OptionField::EntryNumbers:
      app.SetEntryNumbers(*code);
      break;
    // Only RefereeForms can reach this default, because the name and number rows have returned
    // from the first switch.
    default:
      app.SetRefereeForms(*code);
      break;
  }
  return std::nullopt;
}

}  // namespace zelta
