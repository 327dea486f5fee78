// The tournament as JSON and back: the form `dump` prints and `build` reads. Keys stand in a
// fixed order, lists in list order, records refer to each other by number.
#pragma once

#include <optional>
#include <string>

#include "json_text.h"

namespace zelta {
class Document;
}

namespace zelta::cli {

// The whole tournament of `doc`, in the sport that is current.
Json TournamentToJson(const Document& doc);

// Fills the empty document from `json`: lists in the given order, missing numbers given as
// saving gives them, missing fields with the values a new record has. On success the JSON's
// sport is the current sport (selected as opening a file of that sport selects it). On failure
// the result says what is wrong and where, the document stays empty and the sport unchanged.
std::optional<std::string> TournamentFromJson(const Json& json, Document& doc);

// What `build` does with the text it reads: parses the JSON (lines of program messages that
// `dump` of earlier versions wrote in front are skipped) and fills the empty document from it.
// On failure the result says what is wrong ("not valid JSON: ..." for a text that is none).
std::optional<std::string> TournamentFromJsonText(std::string text, Document& doc);

}  // namespace zelta::cli
