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

// The commands by name. Each number is the English id; its prompt and tool tip are the texts of
// the same number, and the German menu sends GermanCommandId(id).
namespace Cmd {
// File
inline constexpr int FileNew = 57600;
inline constexpr int FileOpen = 57601;
inline constexpr int FileSave = 57603;
inline constexpr int FileSaveAs = 57604;
inline constexpr int SaveText = 33040;
inline constexpr int SaveHtml = 33050;
inline constexpr int ImportRegistrations = 34250;
inline constexpr int PublishSite = 34260;
inline constexpr int PrintSetup = 57606;
inline constexpr int PrintPreview = 57609;
inline constexpr int Print = 57607;
inline constexpr int PrintRefereeForms = 33090;
inline constexpr int RecentFile = 57616;
inline constexpr int Exit = 57665;
// Edit
inline constexpr int Cut = 57635;
inline constexpr int Copy = 57634;
inline constexpr int Paste = 57637;
inline constexpr int ItemNew = 34040;  // the toolbar's item commands: tree node or table row
inline constexpr int ItemEdit = 34050;
inline constexpr int ItemDelete = 34060;
inline constexpr int ItemStart = 34070;
inline constexpr int Enlarge = 33230;
inline constexpr int Reduce = 33240;
// Disciplines
inline constexpr int NewDiscipline = 33300;
inline constexpr int ChangeDiscipline = 33310;
inline constexpr int DeleteDiscipline = 33320;
inline constexpr int StartDiscipline = 33330;
inline constexpr int PrintDisciplines = 33340;
inline constexpr int WinnerSheets = 33350;
// Clubs
inline constexpr int NewClub = 33400;
inline constexpr int ChangeClub = 33410;
inline constexpr int DeleteClub = 33420;
inline constexpr int StandardLetter = 33430;
inline constexpr int PrintClubs = 34080;
// Players
inline constexpr int NewPlayer = 33500;
inline constexpr int ChangePlayer = 33510;
inline constexpr int DeletePlayer = 33520;
inline constexpr int PrintPlayers = 34090;
// Entries
inline constexpr int NewEntry = 33600;
inline constexpr int ChangeEntry = 33610;
inline constexpr int DeleteEntry = 33620;
inline constexpr int Transfer = 33630;
inline constexpr int PrintEntries = 34100;
// Options
inline constexpr int SportBadminton = 33700;
inline constexpr int SportSoccer = 33710;
inline constexpr int SportPetanque = 33720;
inline constexpr int SportSquash = 33730;
inline constexpr int SportTableTennis = 33740;
inline constexpr int SportTennis = 33750;
inline constexpr int SportVolleyball = 33760;
inline constexpr int SportDart = 34240;
inline constexpr int MatchOrder = 33780;
inline constexpr int SeedPositions = 33790;
// Window
inline constexpr int Courts = 34110;
inline constexpr int Toolbar = 59392;
inline constexpr int StatusBar = 59393;
// Help
inline constexpr int HelpIndex = 57666;
inline constexpr int UsingHelp = 57668;
inline constexpr int About = 57664;
// The toolbar's switches of row 0 and of columns 0..10 (column n: ToggleColumn0 + 10 * n).
inline constexpr int ToggleRow0 = 34120;
inline constexpr int ToggleColumn0 = 34130;
inline constexpr int kToggleColumnCount = 11;
}  // namespace Cmd

// The column a column switch toggles, or -1 for any other id (English ids).
int ToggledColumn(int id);

// The German id of a command's English id: one higher, except for the standard commands, whose
// German prompts have numbers of their own, and the sports, the window switches and the recent
// files, which have one id for both languages.
int GermanCommandId(int id);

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
