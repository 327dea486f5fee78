// The options table's rows: what each shows, what it offers and how a typed or chosen value is
// stored (the tournament name in the tournament, everything else in the settings profile).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/check.h"

namespace zelta {

class Document;
class TurnierApp;

enum class OptionField {
  Name,
  Language,
  Autosave,
  Courts,
  CourtNumbering,
  EntryNumbers,
  RefereeForms,
  FormsPerPage,
};

// The field of a command-line key ("name", "language", "autosave", "courts", "courtNumbering",
// "entryNumbers", "refereeForms", "formsPerPage").
std::optional<OptionField> OptionFieldByName(std::string_view key);

// The texts of a drop-down row in the current language (the language row offers the two
// language names); empty for the other rows.
std::vector<std::string> OptionChoices(const TurnierApp& app, OptionField f);

// What the value cell shows.
std::string OptionText(const Document& doc, OptionField f);

// Stores a typed or chosen text the way the row does. Spin rows refuse numbers outside their
// range (kMsgWholeNumber); choices are matched against the row's texts or given as the stored code.
// Referee forms per page first prints the forms collected so far. A changed name marks the
// tournament modified; the settings are written to the profile at once.
Check StoreOption(Document& doc, OptionField f, const std::string& text);

// The save interval in minutes, clamped to at most 60, written to the profile; the main
// window's reminder runs every that many minutes (0: never).
int StoreSaveInterval(TurnierApp& app, int minutes);

}  // namespace zelta
