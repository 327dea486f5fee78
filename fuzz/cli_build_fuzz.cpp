// Fuzz target: zelta-cli build. Any text is either refused with the tournament left empty and
// the sport as it was, or builds a sound tournament that dumps and builds again to the same
// JSON and stores and reads back to the same bytes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "json_text.h"
#include "tournament_json.h"

using namespace zelta;
using namespace zelta::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Harness h;
  std::string text(reinterpret_cast<const char*>(data), size);
  if (auto e = cli::TournamentFromJsonText(std::move(text), h.doc)) {
    Require(IsEmpty(h.doc), "a refused build left records behind: " + *e);
    Require(h.app.sportIndex() == 0, "a refused build changed the sport: " + *e);
    return 0;
  }
  // The clubs stand in the order the JSON gives.
  const InvariantScope scope{.nameOrder = false};
  const std::string unsound = Unsound(h.doc, scope);
  Require(unsound.empty(), "a built tournament is unsound: " + unsound);

  const cli::Json dump = cli::TournamentToJson(h.doc);
  Harness again(h.app.sportIndex());
  const auto e = cli::TournamentFromJson(dump, again.doc);
  Require(!e, "the dump of a built tournament does not build: " + e.value_or(""));
  Require(cli::WriteJson(cli::TournamentToJson(again.doc)) == cli::WriteJson(dump),
          "the dump of a built tournament builds into another tournament");

  const std::string fault = RoundTripFault(h.doc, scope);
  Require(fault.empty(), "a built tournament does not store back: " + fault);
  return 0;
}
