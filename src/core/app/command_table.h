#pragma once

// Every command of the main window's menus, toolbar and keys: its ids in both languages, its
// menu text, the station that answers it and the rule that enables it. The desktop program
// builds its menu bars, toolbar and shortcuts from these tables, so both languages reach the
// same handler. Prompts and tool tips are the texts numbered like the command id (the part
// before the first "\n" is the prompt, the part after it the tool tip).

#include <string>
#include <string_view>
#include <vector>

namespace zelta {

// Where a command is carried out: the first station on the route active view, document,
// frame, application that has a handler.
enum class CommandStation {
  Application,
  Document,
  Frame,
  ActiveView,  // the grid view, or the tree passing it on to the grid
  Tree,        // answered only while the tree is the active view
  Clipboard,   // the table's own cut, copy and paste
};

// When a command is enabled.
enum class EnableRule {
  Always,
  Modified,       // the tournament is modified
  ViewDecides,    // the active view's own rule
  FormsSpooled,   // at least one referee form waits to be printed
  RecentFile,     // an entry of the recent-files list exists
  HasDiscipline,  // at least one discipline
  CanStart,       // some discipline is boarding and has at least 2 entries
  HasStarted,     // some discipline is not boarding any more
  HasPlaces,      // some discipline has places
  HasClub,        // at least one club
  HasPlayer,      // at least one player
  HasDisciplineAndClub,
  HasEntry,     // some discipline has an entry
  CanTransfer,  // some discipline is boarding and some discipline has places
  NoHandler,    // nothing answers it: always disabled
};

// A mark the item carries while something holds.
enum class CheckMark { None, CurrentSport, ToolbarShown, StatusBarShown };

struct MenuItem {
  int id = 0;  // 0: a separator
  int germanId = 0;
  std::string_view text;  // "&" before the access letter, "\t" before the shortcut text
  std::string_view germanText;
  CommandStation station = CommandStation::Document;
  EnableRule rule = EnableRule::Always;
  CheckMark mark = CheckMark::None;
  int sportIndex = -1;  // the sport commands: the index they select
};

struct Menu {
  std::string_view text;
  std::string_view germanText;
  std::vector<MenuItem> items;
  // The sport submenu, at the head of the menu when it has items, in each language's order.
  std::vector<MenuItem> sportEnglish;
  std::vector<MenuItem> sportGerman;
  std::string_view sportText;
  std::string_view sportGermanText;
};

// The menu bar, menus in order. The German menu has the same items; its sport submenu lists
// the sports in German alphabetical order.
const std::vector<Menu>& MenuBar();

// The commands only the toolbar sends (Start, the row and column switches).
const std::vector<MenuItem>& ToolbarCommands();

// The toolbar's 29 buttons of a language (0 is a separator).
const std::vector<int>& ToolbarButtons(int languageIndex);

// The command behind an id of either language (the English twin's entry), or nullptr.
const MenuItem* FindCommand(int id);
// The English id of a command id of either language (the id itself if it is English or
// unknown).
int EnglishCommandId(int id);

struct Accelerator {
  std::string_view key;  // in the desktop program's key-sequence notation
  int id;
};
// One table for both languages; the keys send the English ids.
const std::vector<Accelerator>& Accelerators();

// The item's text in a language.
inline std::string_view ItemText(const MenuItem& item, int languageIndex) {
  return languageIndex == 1 ? item.germanText : item.text;
}

}  // namespace zelta
