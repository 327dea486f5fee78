/*
 * Holds the command tables of the main window and the lookups between English and German command
 * ids. MakeMenuBar and MakeToolbarCommands build their entries through Item, which derives the
 * German id with GermanCommandId, so an entry names its English id alone. The tables are function
 * statics, built on first use and unchanged afterwards, which lets FindCommand hand out pointers
 * into them. An id arriving from either language goes through FindCommand or EnglishCommandId to
 * reach the one shared entry.
 */
#include "app/command_table.h"

#include <algorithm>
#include <utility>

#include "app/texts.h"

namespace zelta {

// Accepts ids at exact steps of ten from ToggleColumn0: 34160 gives n = 30 and column 3. The
// German twin 34161 gives n = 31 and so -1; pass German ids through EnglishCommandId first.
int ToggledColumn(int id) {
  const int n = id - Cmd::ToggleColumn0;
  // The test for n >= 0 is needed because a negative multiple of ten would pass the other two. The
  // upper bound matters too: 34240 gives 11, one past the last column, and is the id of SportDart.
  return n >= 0 && n % 10 == 0 && n / 10 < Cmd::kToggleColumnCount ? n / 10 : -1;
}

int GermanCommandId(int id) {
  // The standard commands' German prompts.
  static constexpr std::pair<int, int> kStandard[] = {
      {Cmd::FileNew, 33001},    {Cmd::FileOpen, 33011},   {Cmd::FileSave, 33021},
      {Cmd::FileSaveAs, 33031}, {Cmd::PrintSetup, 33061}, {Cmd::PrintPreview, 33071},
      {Cmd::Print, 33081},      {Cmd::Exit, 33141},       {Cmd::Cut, 33201},
      {Cmd::Copy, 33211},       {Cmd::Paste, 33221},      {Cmd::HelpIndex, 33901},
      {Cmd::UsingHelp, 33911},  {Cmd::About, 33921},
  };
  // Searched first, because the rule of one higher would clash here: FileNew is 57600, and 57601
  // is already FileOpen.
  for (const auto& [english, german] : kStandard)
    if (english == id) return german;
  // These keep their id in both languages. For the window switches one higher would even hit a
  // neighbour: Toolbar is 59392 and StatusBar 59393.
  switch (id) {
    case Cmd::RecentFile:
    case Cmd::Toolbar:
    case Cmd::StatusBar:
    case Cmd::SportBadminton:
    case Cmd::SportSoccer:
    case Cmd::SportPetanque:
    case Cmd::SportSquash:
    case Cmd::SportTableTennis:
    case Cmd::SportTennis:
    case Cmd::SportVolleyball:
    case Cmd::SportDart:
      return id;
    default:
      // The regular case, such as SaveText 33040 with its German twin 33041. An id of 0 would land
      // here as well, so callers keep separators away.
      return LocalizedId(id, 1);
  }
}

namespace {

using S = CommandStation;
using R = EnableRule;

// A default MenuItem has 0 in both id and germanId. FindCommand has to turn 0 away for that
// reason.
constexpr MenuItem Separator() {
  return MenuItem{};
}

// Text is kept as string_view without a copy, so pass string literals or other text that lives as
// long as the tables. Mark and sportIndex keep their defaults, no mark and -1.
MenuItem Item(int id, std::string_view text, std::string_view germanText, CommandStation station,
              EnableRule rule) {
  MenuItem m;
  m.id = id;
  m.germanId = GermanCommandId(id);
  m.text = text;
  m.germanText = germanText;
  m.station = station;
  m.rule = rule;
  return m;
}

// One text serves both languages, since each language has a sport list of its own. The sportIndex
// is the index the command selects, not the position in the menu.
MenuItem SportItem(int id, std::string_view text, int sportIndex) {
  MenuItem m = Item(id, text, text, S::Application, R::Always);
  m.mark = CheckMark::CurrentSport;
  m.sportIndex = sportIndex;
  return m;
}

// The frame answers these items, and the mark tells which bar's visibility the check shows.
MenuItem Switch(int id, std::string_view text, std::string_view germanText, CheckMark mark) {
  MenuItem m = Item(id, text, germanText, S::Frame, R::Always);
  m.mark = mark;
  return m;
}

// The order of the push_back calls is the order of the menus on the bar. Each Menu is filled by
// position: both titles, the items, the English and German sport lists, then the two submenu
// titles. Menus without a sport submenu pass two empty lists and two empty titles.
std::vector<Menu> MakeMenuBar() {
  std::vector<Menu> bar;
  // The stations differ within this menu: opening and exiting belong to the application, saving
  // the tournament to the document, and exporting or printing a table to the active view, which
  // also decides whether it is enabled. The shortcut after "\t" is only display text; the working
  // keys come from Accelerators.
  bar.push_back(Menu{
      "&File",
      "&Datei",
      {
          Item(Cmd::FileNew, "&New", "&Neu", S::Application, R::Always),
          Item(Cmd::FileOpen, "&Open...\tCtrl+O", "&Öffnen...\tStrg+O", S::Application, R::Always),
          Separator(),
          Item(Cmd::FileSave, "&Save\tCtrl+S", "&Speichern\tStrg+S", S::Document, R::Modified),
          Item(Cmd::FileSaveAs, "Save &As...", "Speichern &unter...", S::Document, R::Always),
          Item(Cmd::SaveText, "Save as &Text...", "Speichern als &Text...", S::ActiveView,
               R::ViewDecides),
          Item(Cmd::SaveHtml, "Save as &HTML...", "Speichern als &HTML...", S::ActiveView,
               R::ViewDecides),
          Item(Cmd::ImportRegistrations, "&Import registrations...", "Anmeldungen &importieren...",
               S::Document, R::Always),
          Item(Cmd::PublishSite, "P&ublish to folder...", "In Ordner &veröffentlichen...",
               S::Document, R::Always),
          Separator(),
          Item(Cmd::PrintSetup, "P&rint Setup...", "Seite ein&richten...", S::Application,
               R::Always),
          Item(Cmd::PrintPreview, "Print Preview...", "Seitenansic&ht", S::ActiveView,
               R::ViewDecides),
          Item(Cmd::Print, "&Print...\tCtrl+P", "&Drucken...\tStrg+P", S::ActiveView,
               R::ViewDecides),
          Item(Cmd::PrintRefereeForms, "Print referee forms", "Schiedsrichterzettel drucken",
               S::Application, R::FormsSpooled),
          Separator(),
          Item(Cmd::RecentFile, "<<Recent File>>", "<<Recent File>>", S::Application,
               R::RecentFile),
          Separator(),
          Item(Cmd::Exit, "E&xit", "E&xit", S::Application, R::Always),
      },
      {},
      {},
      "",
      ""});
  // ItemNew is answered by the tree alone, while ItemEdit and ItemDelete go to the active view and
  // so also work on a table row. Because these toolbar commands stand here, FindCommand finds them
  // in the menu bar and MakeToolbarCommands does not repeat them.
  bar.push_back(Menu{
      "&Edit",
      "&Bearbeiten",
      {
          Item(Cmd::Cut, "Cu&t\tCtrl+X", "A&usschneiden\tStrg+X", S::Clipboard, R::ViewDecides),
          Item(Cmd::Copy, "&Copy\tCtrl+C", "&Kopierent\tStrg+C", S::Clipboard, R::ViewDecides),
          Item(Cmd::Paste, "&Paste\tCtrl+V", "E&infügen\tStrg+V", S::Clipboard, R::ViewDecides),
          Separator(),
          // The item commands of the toolbar, here so that their keys can be found.
          Item(Cmd::ItemNew, "&New\tCtrl+N", "&Neu\tStrg+N", S::Tree, R::ViewDecides),
          Item(Cmd::ItemEdit, "Ed&it\tCtrl+E", "&Ändern\tStrg+E", S::ActiveView, R::ViewDecides),
          Item(Cmd::ItemDelete, "&Delete\tCtrl+D", "&Löschen\tStrg+D", S::ActiveView,
               R::ViewDecides),
          Separator(),
          Item(Cmd::Enlarge, "&Enlarge\tCtrl++", "&Grösser\tStrg++", S::ActiveView, R::ViewDecides),
          Item(Cmd::Reduce, "&Reduce\tCtrl+-", "&Kleiner\tStrg+-", S::ActiveView, R::ViewDecides),
      },
      {},
      {},
      "",
      ""});
  // The rules follow the life of a discipline: it must exist to be changed, be boarding with at
  // least 2 entries to start, have left boarding to be printed, and have places before winner
  // sheets.
  bar.push_back(Menu{
      "&Disciplines",
      "Dis&ziplin",
      {
          Item(Cmd::NewDiscipline, "&New...", "&Neu...", S::Document, R::Always),
          Item(Cmd::ChangeDiscipline, "&Change...", "&Ändern...", S::Document, R::HasDiscipline),
          Item(Cmd::DeleteDiscipline, "&Delete...", "&Löschen...", S::Document, R::HasDiscipline),
          Separator(),
          Item(Cmd::StartDiscipline, "&Start", "&Start", S::Document, R::CanStart),
          Separator(),
          Item(Cmd::PrintDisciplines, "&Print...", "&Drucken...", S::Document, R::HasStarted),
          Item(Cmd::WinnerSheets, "&Winner Sheets...", "&Urkunden...", S::Document, R::HasPlaces),
      },
      {},
      {},
      "",
      ""});
  bar.push_back(
      Menu{"&Clubs",
           "&Verein",
           {
               Item(Cmd::NewClub, "&New...", "&Neu...", S::Document, R::Always),
               Item(Cmd::ChangeClub, "&Change...", "&Ändern...", S::Document, R::HasClub),
               Item(Cmd::DeleteClub, "&Delete...", "&Löschen...", S::Document, R::HasClub),
               Separator(),
               Item(Cmd::PrintClubs, "&Print...", "&Drucken...", S::Document, R::HasClub),
               Item(Cmd::StandardLetter, "&Standardletter...", "&Serienbrief...", S::Document,
                    R::HasClub),
           },
           {},
           {},
           "",
           ""});
  // A new player needs a club to exist first, whereas a new club or discipline has no such
  // condition.
  bar.push_back(
      Menu{"&Players",
           "&Spieler",
           {
               Item(Cmd::NewPlayer, "&New...", "&Neu...", S::Document, R::HasClub),
               Item(Cmd::ChangePlayer, "&Change...", "&Ändern...", S::Document, R::HasPlayer),
               Item(Cmd::DeletePlayer, "&Delete...", "&Löschen...", S::Document, R::HasPlayer),
               Separator(),
               Item(Cmd::PrintPlayers, "&Print...", "&Drucken", S::Document, R::HasPlayer),
           },
           {},
           {},
           "",
           ""});
  // A new entry needs both a discipline and a club, but no player is asked for by the rule.
  // Transfer needs one discipline with places and one still boarding.
  bar.push_back(
      Menu{"&Entries",
           "&Meldung",
           {
               Item(Cmd::NewEntry, "&New...", "&Neu...", S::Document, R::HasDisciplineAndClub),
               Item(Cmd::ChangeEntry, "&Change...", "&Ändern...", S::Document, R::HasEntry),
               Item(Cmd::DeleteEntry, "&Delete...", "&Löschen...", S::Document, R::HasEntry),
               Separator(),
               Item(Cmd::PrintEntries, "&Print...", "&Drucken...", S::Document, R::HasEntry),
               Item(Cmd::Transfer, "&Transfer...", "&Übernehmen...", S::Document, R::CanTransfer),
           },
           {},
           {},
           "",
           ""});
  // The sport submenu stands at the head, so the leading separator divides it from the items. Both
  // sport lists hold the same eight ids with the same indices and differ in order and text: Soccer
  // has index 2 in both, yet follows Petanque in English and precedes it in German. When adding a
  // sport, enter it in both lists with one index.
  bar.push_back(Menu{"&Options",
                     "&Optionen",
                     {
                         Separator(),
                         Item(Cmd::MatchOrder, "&Matchorder\t(RR)", "Spiel&reihenfolge\t(GRP)",
                              S::Document, R::Always),
                         Item(Cmd::SeedPositions, "&Seed Positions\t(KO)", "&Setzpositionen\t(KO)",
                              S::Document, R::Always),
                     },
                     {
                         SportItem(Cmd::SportBadminton, "&Badminton", 0),
                         SportItem(Cmd::SportDart, "&Dart", 1),
                         SportItem(Cmd::SportPetanque, "&Petanque", 3),
                         SportItem(Cmd::SportSoccer, "&Soccer", 2),
                         SportItem(Cmd::SportSquash, "S&quash", 4),
                         SportItem(Cmd::SportTableTennis, "&Tabletennis", 6),
                         SportItem(Cmd::SportTennis, "T&ennis", 5),
                         SportItem(Cmd::SportVolleyball, "&Volleyball", 7),
                     },
                     {
                         SportItem(Cmd::SportBadminton, "&Badminton", 0),
                         SportItem(Cmd::SportDart, "&Dart", 1),
                         SportItem(Cmd::SportSoccer, "&Fußball", 2),
                         SportItem(Cmd::SportPetanque, "&Petanque", 3),
                         SportItem(Cmd::SportSquash, "S&quash", 4),
                         SportItem(Cmd::SportTennis, "T&ennis", 5),
                         SportItem(Cmd::SportTableTennis, "&Tischtennis", 6),
                         SportItem(Cmd::SportVolleyball, "&Volleyball", 7),
                     },
                     "Sport",
                     "Sportart"});
  // Toolbar and StatusBar are made with Switch, so they carry a check mark; Courts is an ordinary
  // document command.
  bar.push_back(
      Menu{"&Window",
           "&Fenster",
           {
               Item(Cmd::Courts, "&Courts", "Spiel&felder", S::Document, R::Always),
               Separator(),
               Switch(Cmd::Toolbar, "&Toolbar", "&Symbolleiste", CheckMark::ToolbarShown),
               Switch(Cmd::StatusBar, "&Status Bar", "Status&zeile", CheckMark::StatusBarShown),
           },
           {},
           {},
           "",
           ""});
  bar.push_back(Menu{
      "&?",
      "&?",
      {
          Item(Cmd::HelpIndex, "&Index\tF1", "&Inhaltsverzeichnis\tF1", S::Application, R::Always),
          Item(Cmd::UsingHelp, "&Using Help", "&Bedienungsanleitung", S::Application, R::Always),
          Separator(),
          Item(Cmd::About, "&About...", "&Info...", S::Application, R::Always),
      },
      {},
      {},
      "",
      ""});
  return bar;
}

// Lists only commands that no menu holds: Start, the row switch and the eleven column switches, 13
// entries in all.
std::vector<MenuItem> MakeToolbarCommands() {
  std::vector<MenuItem> items = {
      Item(Cmd::ItemStart, "Start discipline", "Startet Disziplin", S::Tree, R::ViewDecides),
      Item(Cmd::ToggleRow0, "Row 0", "Zeile 0", S::ActiveView, R::ViewDecides),
  };
  // The ids run from 34130 to 34230. All column entries share one text, so the id alone tells them
  // apart, and ToggledColumn turns it back into the column number.
  for (int n = 0; n < Cmd::kToggleColumnCount; ++n)
    items.push_back(
        Item(Cmd::ToggleColumn0 + 10 * n, "Column", "Spalte", S::ActiveView, R::ViewDecides));
  return items;
}

}  // namespace

// Built on the first call and kept until the program ends, so references and pointers into the bar
// stay valid.
const std::vector<Menu>& MenuBar() {
  static const std::vector<Menu> bar = MakeMenuBar();
  return bar;
}

const std::vector<MenuItem>& ToolbarCommands() {
  static const std::vector<MenuItem> items = MakeToolbarCommands();
  return items;
}

// The English list has 17 fixed places including separators, then 11 column switches and the row
// switch, which makes 29. The German list is derived from it, so a button added to the English one
// appears in both.
const std::vector<int>& ToolbarButtons(int languageIndex) {
  static const std::vector<int> english = [] {
    std::vector<int> ids = {
        Cmd::FileOpen, Cmd::FileSave,   0, Cmd::PrintPreview, Cmd::Print, 0,           Cmd::ItemNew,
        Cmd::ItemEdit, Cmd::ItemDelete, 0, Cmd::ItemStart,    0,          Cmd::Courts, 0,
        Cmd::Enlarge,  Cmd::Reduce,     0};
    for (int n = 0; n < Cmd::kToggleColumnCount; ++n)
      ids.push_back(Cmd::ToggleColumn0 + 10 * n);
    ids.push_back(Cmd::ToggleRow0);
    return ids;
  }();
  // Must stand after english, which its initializer reads.
  static const std::vector<int> german = [] {
    std::vector<int> ids;
    // A separator stays 0 instead of being translated, as GermanCommandId would treat 0 like a
    // regular id.
    for (int id : english)
      ids.push_back(id ? GermanCommandId(id) : 0);
    return ids;
  }();
  // Index 1 is German; any other value gets the English buttons.
  return languageIndex == 1 ? german : english;
}

// Returns an entry of the static tables, which the caller must not free. The menu bar is searched
// before the toolbar commands, and the first match wins.
const MenuItem* FindCommand(int id) {
  // Without this test 0 would match the first separator, whose two ids are both 0.
  if (id == 0) return nullptr;
  auto matches = [id](const MenuItem& m) { return m.id == id || m.germanId == id; };
  for (const Menu& menu : MenuBar()) {
    // The German sport list can be left out because its ids are the same as in the English one. A
    // sport found here therefore carries its English text in both text fields.
    for (const auto* list : {&menu.items, &menu.sportEnglish}) {
      auto it = std::find_if(list->begin(), list->end(), matches);
      if (it != list->end()) return &*it;
    }
  }
  const auto& toolbar = ToolbarCommands();
  auto it = std::find_if(toolbar.begin(), toolbar.end(), matches);
  return it != toolbar.end() ? &*it : nullptr;
}

// For example 33011 finds the entry of FileOpen and gives 57601. English ids come back unchanged,
// and so do unknown ones, so the result does not show whether a command exists.
int EnglishCommandId(int id) {
  const MenuItem* m = FindCommand(id);
  return m ? m->id : id;
}

// A command may have several keys: Copy, Cut and Paste each have two. The key names are the same
// for both languages, even where the German menu text shows "Strg". As the ids sent are English, a
// handler needs no translation for keys.
const std::vector<Accelerator>& Accelerators() {
  static const std::vector<Accelerator> keys = {
      {"Ctrl+O", Cmd::FileOpen},    {"Ctrl+S", Cmd::FileSave},   {"Ctrl+P", Cmd::Print},
      {"Ctrl+N", Cmd::ItemNew},     {"Ctrl+E", Cmd::ItemEdit},   {"Ctrl+D", Cmd::ItemDelete},
      {"Ctrl+C", Cmd::Copy},        {"Ctrl+Ins", Cmd::Copy},     {"Ctrl+X", Cmd::Cut},
      {"Shift+Del", Cmd::Cut},      {"Ctrl+V", Cmd::Paste},      {"Shift+Ins", Cmd::Paste},
      {"Ctrl+Num++", Cmd::Enlarge}, {"Ctrl+Num+-", Cmd::Reduce}, {"F1", Cmd::HelpIndex},
  };
  return keys;
}

}  // namespace zelta
