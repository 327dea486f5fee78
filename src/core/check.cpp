/*
 * Turns a refusal into its message with the values filled in; a cancelled operation gives empty
 * text.
 */
#include "check.h"

#include "app.h"
#include "texts.h"

namespace zelta {

std::string RefusalText(const TurnierApp& app, const Refusal& r) {
  if (r.id == kCancelled) return {};
  return FormatText(app.Text(r.id), r.args);
}

}  // namespace zelta
