#include "app/command_table.h"

#include <algorithm>

namespace zelta {

namespace {

using S = CommandStation;
using R = EnableRule;

constexpr MenuItem Separator() {
  return MenuItem{};
}

MenuItem Item(int id, int germanId, std::string_view text, std::string_view germanText,
              CommandStation station, EnableRule rule) {
  MenuItem m;
  m.id = id;
  m.germanId = germanId;
  m.text = text;
  m.germanText = germanText;
  m.station = station;
  m.rule = rule;
  return m;
}

MenuItem SportItem(int id, std::string_view text, int sportIndex) {
  MenuItem m = Item(id, id, text, text, S::Application, R::Always);
  m.mark = CheckMark::CurrentSport;
  m.sportIndex = sportIndex;
  return m;
}

MenuItem Switch(int id, std::string_view text, std::string_view germanText, CheckMark mark) {
  MenuItem m = Item(id, id, text, germanText, S::Frame, R::Always);
  m.mark = mark;
  return m;
}

std::vector<Menu> MakeMenuBar() {
  std::vector<Menu> bar;
  bar.push_back(Menu{
      "&File",
      "&Datei",
      {
          Item(57600, 33001, "&New", "&Neu", S::Application, R::Always),
          Item(57601, 33011, "&Open...\tCtrl+O", "&Öffnen...\tStrg+O", S::Application, R::Always),
          Separator(),
          Item(57603, 33021, "&Save\tCtrl+S", "&Speichern\tStrg+S", S::Document, R::Modified),
          Item(57604, 33031, "Save &As...", "Speichern &unter...", S::Document, R::Always),
          Item(33040, 33041, "Save as &Text...", "Speichern als &Text...", S::ActiveView,
               R::ViewDecides),
          Item(33050, 33051, "Save as &HTML...", "Speichern als &HTML...", S::ActiveView,
               R::ViewDecides),
          Separator(),
          Item(57606, 33061, "P&rint Setup...", "Seite ein&richten...", S::Application, R::Always),
          Item(57609, 33071, "Print Preview...", "Seitenansic&ht", S::ActiveView, R::ViewDecides),
          Item(57607, 33081, "&Print...\tCtrl+P", "&Drucken...\tStrg+P", S::ActiveView,
               R::ViewDecides),
          Item(33090, 33091, "Print referee forms", "Schiedsrichterzettel drucken", S::Application,
               R::FormsSpooled),
          Separator(),
          Item(57616, 57616, "<<Recent File>>", "<<Recent File>>", S::Application, R::RecentFile),
          Separator(),
          Item(57665, 33141, "E&xit", "E&xit", S::Application, R::Always),
      },
      {},
      {},
      "",
      ""});
  bar.push_back(Menu{
      "&Edit",
      "&Bearbeiten",
      {
          Item(57635, 33201, "Cu&t\tCtrl+X", "A&usschneiden\tStrg+X", S::Clipboard, R::ViewDecides),
          Item(57634, 33211, "&Copy\tCtrl+C", "&Kopierent\tStrg+C", S::Clipboard, R::ViewDecides),
          Item(57637, 33221, "&Paste\tCtrl+V", "E&infügen\tStrg+V", S::Clipboard, R::ViewDecides),
          Separator(),
          // The item commands of the toolbar, here so that their keys can be found.
          Item(34040, 34041, "&New\tCtrl+N", "&Neu\tStrg+N", S::Tree, R::ViewDecides),
          Item(34050, 34051, "Ed&it\tCtrl+E", "&Ändern\tStrg+E", S::ActiveView, R::ViewDecides),
          Item(34060, 34061, "&Delete\tCtrl+D", "&Löschen\tStrg+D", S::ActiveView, R::ViewDecides),
          Separator(),
          Item(33230, 33231, "&Enlarge\tCtrl++", "&Grösser\tStrg++", S::ActiveView, R::ViewDecides),
          Item(33240, 33241, "&Reduce\tCtrl+-", "&Kleiner\tStrg+-", S::ActiveView, R::ViewDecides),
      },
      {},
      {},
      "",
      ""});
  bar.push_back(
      Menu{"&Disciplines",
           "Dis&ziplin",
           {
               Item(33300, 33301, "&New...", "&Neu...", S::Document, R::Always),
               Item(33310, 33311, "&Change...", "&Ändern...", S::Document, R::HasDiscipline),
               Item(33320, 33321, "&Delete...", "&Löschen...", S::Document, R::HasDiscipline),
               Separator(),
               Item(33330, 33331, "&Start", "&Start", S::Document, R::CanStart),
               Separator(),
               Item(33340, 33341, "&Print...", "&Drucken...", S::Document, R::HasStarted),
               Item(33350, 33351, "&Winner Sheets...", "&Urkunden...", S::Document, R::HasPlaces),
           },
           {},
           {},
           "",
           ""});
  bar.push_back(
      Menu{"&Clubs",
           "&Verein",
           {
               Item(33400, 33401, "&New...", "&Neu...", S::Document, R::Always),
               Item(33410, 33411, "&Change...", "&Ändern...", S::Document, R::HasClub),
               Item(33420, 33421, "&Delete...", "&Löschen...", S::Document, R::HasClub),
               Separator(),
               Item(34080, 34081, "&Print...", "&Drucken...", S::Document, R::HasClub),
               Item(33430, 33431, "&Standardletter...", "&Serienbrief...", S::Document, R::HasClub),
           },
           {},
           {},
           "",
           ""});
  bar.push_back(Menu{"&Players",
                     "&Spieler",
                     {
                         Item(33500, 33501, "&New...", "&Neu...", S::Document, R::HasClub),
                         Item(33510, 33511, "&Change...", "&Ändern...", S::Document, R::HasPlayer),
                         Item(33520, 33521, "&Delete...", "&Löschen...", S::Document, R::HasPlayer),
                         Separator(),
                         Item(34090, 34091, "&Print...", "&Drucken", S::Document, R::HasPlayer),
                     },
                     {},
                     {},
                     "",
                     ""});
  bar.push_back(
      Menu{"&Entries",
           "&Meldung",
           {
               Item(33600, 33601, "&New...", "&Neu...", S::Document, R::HasDisciplineAndClub),
               Item(33610, 33611, "&Change...", "&Ändern...", S::Document, R::HasEntry),
               Item(33620, 33621, "&Delete...", "&Löschen...", S::Document, R::HasEntry),
               Separator(),
               Item(34100, 34101, "&Print...", "&Drucken...", S::Document, R::HasEntry),
               Item(33630, 33631, "&Transfer...", "&Übernehmen...", S::Document, R::CanTransfer),
           },
           {},
           {},
           "",
           ""});
  bar.push_back(Menu{"&Options",
                     "&Optionen",
                     {
                         Separator(),
                         Item(33780, 33781, "&Matchorder\t(RR)", "Spiel&reihenfolge\t(GRP)",
                              S::Document, R::Always),
                         Item(33790, 33791, "&Seed Positions\t(KO)", "&Setzpositionen\t(KO)",
                              S::Document, R::Always),
                     },
                     {
                         SportItem(33700, "&Badminton", 0),
                         SportItem(34240, "&Dart", 1),
                         SportItem(33720, "&Petanque", 3),
                         SportItem(33710, "&Soccer", 2),
                         SportItem(33730, "S&quash", 4),
                         SportItem(33740, "&Tabletennis", 6),
                         SportItem(33750, "T&ennis", 5),
                         SportItem(33760, "&Volleyball", 7),
                     },
                     {
                         SportItem(33700, "&Badminton", 0),
                         SportItem(34240, "&Dart", 1),
                         SportItem(33710, "&Fußball", 2),
                         SportItem(33720, "&Petanque", 3),
                         SportItem(33730, "S&quash", 4),
                         SportItem(33750, "T&ennis", 5),
                         SportItem(33740, "&Tischtennis", 6),
                         SportItem(33760, "&Volleyball", 7),
                     },
                     "Sport",
                     "Sportart"});
  bar.push_back(Menu{"&Window",
                     "&Fenster",
                     {
                         Item(34110, 34111, "&Courts", "Spiel&felder", S::Document, R::Always),
                         Separator(),
                         Switch(59392, "&Toolbar", "&Symbolleiste", CheckMark::ToolbarShown),
                         Switch(59393, "&Status Bar", "Status&zeile", CheckMark::StatusBarShown),
                     },
                     {},
                     {},
                     "",
                     ""});
  bar.push_back(Menu{
      "&?",
      "&?",
      {
          Item(57666, 33901, "&Index\tF1", "&Inhaltsverzeichnis\tF1", S::Application, R::Always),
          Item(57668, 33911, "&Using Help", "&Bedienungsanleitung", S::Application, R::Always),
          Separator(),
          Item(57664, 33921, "&About...", "&Info...", S::Application, R::Always),
      },
      {},
      {},
      "",
      ""});
  return bar;
}

std::vector<MenuItem> MakeToolbarCommands() {
  std::vector<MenuItem> items = {
      Item(34070, 34071, "Start discipline", "Startet Disziplin", S::Tree, R::ViewDecides),
      Item(34120, 34121, "Row 0", "Zeile 0", S::ActiveView, R::ViewDecides),
  };
  for (int n = 0; n <= 10; ++n) {
    const int id = 34130 + 10 * n;
    items.push_back(Item(id, id + 1, "Column", "Spalte", S::ActiveView, R::ViewDecides));
  }
  return items;
}

}  // namespace

const std::vector<Menu>& MenuBar() {
  static const std::vector<Menu> bar = MakeMenuBar();
  return bar;
}

const std::vector<MenuItem>& ToolbarCommands() {
  static const std::vector<MenuItem> items = MakeToolbarCommands();
  return items;
}

const std::vector<int>& ToolbarButtons(int languageIndex) {
  static const std::vector<int> english = {57601, 57603, 0,     57609, 57607, 0,     34040, 34050,
                                           34060, 0,     34070, 0,     34110, 0,     33230, 33240,
                                           0,     34130, 34140, 34150, 34160, 34170, 34180, 34190,
                                           34200, 34210, 34220, 34230, 34120};
  static const std::vector<int> german = {33011, 33021, 0,     33071, 33081, 0,     34041, 34051,
                                          34061, 0,     34071, 0,     34111, 0,     33231, 33241,
                                          0,     34131, 34141, 34151, 34161, 34171, 34181, 34191,
                                          34201, 34211, 34221, 34231, 34121};
  return languageIndex == 1 ? german : english;
}

const MenuItem* FindCommand(int id) {
  if (id == 0) return nullptr;
  auto matches = [id](const MenuItem& m) { return m.id == id || m.germanId == id; };
  for (const Menu& menu : MenuBar()) {
    for (const auto* list : {&menu.items, &menu.sportEnglish}) {
      auto it = std::find_if(list->begin(), list->end(), matches);
      if (it != list->end()) return &*it;
    }
  }
  const auto& toolbar = ToolbarCommands();
  auto it = std::find_if(toolbar.begin(), toolbar.end(), matches);
  return it != toolbar.end() ? &*it : nullptr;
}

int EnglishCommandId(int id) {
  const MenuItem* m = FindCommand(id);
  return m ? m->id : id;
}

const std::vector<Accelerator>& Accelerators() {
  static const std::vector<Accelerator> keys = {
      {"Ctrl+O", 57601},     {"Ctrl+S", 57603},     {"Ctrl+P", 57607}, {"Ctrl+N", 34040},
      {"Ctrl+E", 34050},     {"Ctrl+D", 34060},     {"Ctrl+C", 57634}, {"Ctrl+Ins", 57634},
      {"Ctrl+X", 57635},     {"Shift+Del", 57635},  {"Ctrl+V", 57637}, {"Shift+Ins", 57637},
      {"Ctrl+Num++", 33230}, {"Ctrl+Num+-", 33240}, {"F1", 57666},
  };
  return keys;
}

}  // namespace zelta
