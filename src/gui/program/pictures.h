// The program's pictures, compiled in as resources: the toolbar buttons, the tree's node
// pictures, one picture per sport and the program icon.
#pragma once

#include <QIcon>
#include <QString>

namespace zelta {

// One picture per toolbar button that is not a separator, in the order of the button list.
inline constexpr int kToolbarPictureCount = 23;
// Normal and selected picture of the tournament node (also every node below the fixed ones),
// Matches, Disciplines, Clubs, Players, Entries and Entry fees.
inline constexpr int kTreePictureCount = 14;

// ":/pictures/toolbar/<n>.svg"
QString ToolbarPicture(int n);
// The node picture `n` of a language (0 English, 1 German).
QString TreePicture(int languageIndex, int n);
// The picture of a sport (0..7); empty for any other index.
QString SportPicture(int sportIndex);
QString ProgramIconPicture();
QIcon ProgramIcon();

}  // namespace zelta
