/*
 * Picks an access key for each label and remembers it in lower case, so later labels of the same
 * dialog get other letters.
 */
#include "dialogs/access_keys.h"

namespace zelta {

QString AccessKeys::Mark(const QString& text) {
  QString escaped = text;
  escaped.replace(QLatin1Char('&'), QStringLiteral("&&"));
  auto free = [this](QChar c) { return c.isLetterOrNumber() && !taken_.contains(c.toLower()); };
  int chosen = -1;
  // First the initial letters of the words, then any letter.
  for (int i = 0; i < escaped.size() && chosen < 0; ++i) {
    const bool startsWord = i == 0 || !escaped[i - 1].isLetterOrNumber();
    if (startsWord && escaped[i] != QLatin1Char('&') && free(escaped[i])) chosen = i;
  }
  // After "Open" has taken the o, "Options" has no free initial and becomes "O&ptions".
  for (int i = 0; i < escaped.size() && chosen < 0; ++i)
    if (free(escaped[i])) chosen = i;
  if (chosen < 0) return escaped;
  taken_ += escaped[chosen].toLower();
  escaped.insert(chosen, QLatin1Char('&'));
  return escaped;
}

}  // namespace zelta
