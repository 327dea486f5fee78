// Access keys for the labels of a dialog whose texts come from the text table without them.
#pragma once

#include <QString>

namespace zelta {

// Hands out one access key per label, so that no two labels of a dialog share one, in either
// language. A letter that starts a word is preferred; "&" in a text is doubled first.
class AccessKeys {
 public:
  // Reserves letters other widgets of the dialog already use (OK and Cancel have none).
  explicit AccessKeys(const QString& taken = {}) : taken_(taken.toLower()) {}

  // The text with "&" before its chosen letter; unchanged when every letter is taken.
  QString Mark(const QString& text);

 private:
  QString taken_;
};

}  // namespace zelta
