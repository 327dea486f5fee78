/*
 * Builds the resource paths of the compiled-in SVG pictures and makes the program icon from one of
 * them.
 */
#include "program/pictures.h"

#include "sport/sport.h"

namespace zelta {

QString ToolbarPicture(int n) {
  return QStringLiteral(":/pictures/toolbar/%1.svg").arg(n);
}

QString TreePicture(int languageIndex, int n) {
  // An index other than 1 falls back to English; (1, 3) gives ":/pictures/tree/de/3.svg".
  return QStringLiteral(":/pictures/tree/%1/%2.svg")
      .arg(languageIndex == 1 ? QStringLiteral("de") : QStringLiteral("en"))
      .arg(n);
}

QString SportPicture(int sportIndex) {
  if (sportIndex < 0 || sportIndex >= kSportCount) return {};
  return QStringLiteral(":/pictures/sport/%1.svg").arg(sportIndex);
}

QString ProgramIconPicture() {
  return QStringLiteral(":/pictures/zelta.svg");
}

QIcon ProgramIcon() {
  return QIcon(ProgramIconPicture());
}

}  // namespace zelta
