// window/: the main window and the widgets it is made of (the table, the tree, the icon view).
//
// The main window: menu bar and toolbar of the current language built from the core's command
// table, status bar, and a splitter with the navigation tree on the left and the view of the
// selected node on the right. It carries out the application's and the document's commands
// and routes the view commands to the active pane.
#pragma once

#include <QMainWindow>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "app/check.h"
#include "app/ports.h"
#include "views/view_factory.h"

class QSplitter;
class QTimer;
class QAction;
class QMenu;
class QToolBar;

namespace zelta {

class Diszi;
class Document;
class Meldung;
class Spieler;
class Verein;
class PrinterFormSpool;
class QtPrompter;
class SheetTable;
class Spiel;
class TreeView;
struct MenuItem;
enum class TreeRole;
class Recovery;

class SplitFrame : public QMainWindow {
  Q_OBJECT

 public:
  // The window shows `doc`, which must outlive it; questions go through `prompter`.
  SplitFrame(Document& doc, Prompter& prompter, QWidget* parent = nullptr);
  ~SplitFrame() override;

  static QString FrameTitle();

  // Hooks for the file dialogs and the save-changes box; tests replace them.
  // askOpenFile: a .zlt file to open, none on Cancel. askSaveFile(filter, suffix): a path to
  // write, none on Cancel.
  std::function<std::optional<std::string>()> askOpenFile;
  // askImportFile: a spreadsheet of registrations to import, none on Cancel.
  std::function<std::optional<std::string>()> askImportFile;
  // askPublishFolder: the folder of the results site, none on Cancel.
  std::function<std::optional<std::string>()> askPublishFolder;
  std::function<std::optional<std::string>(const QString& filter, const QString& suffix)>
      askSaveFile;
  // A file that output is appended to: like askSaveFile, without the question whether to
  // replace an existing file.
  std::function<std::optional<std::string>(const QString& filter, const QString& suffix)>
      askAppendFile;
  // Opens the result dialog for a finished match and hands the confirmed values to `commit`
  // (whose refusal keeps the dialog open); false on Cancel.
  std::function<bool(const Spiel&, const std::function<Check(const int (&)[5][2])>& commit)>
      askResult;

  // Commands by id of either language: whether enabled now, and carrying one out.
  bool IsCommandEnabled(int id) const;
  void RunCommand(int id);
  // Whether the item of an id carries its check mark now.
  bool IsCommandChecked(int id) const;

  void LoadLocalizedMenu();
  void SetFrameTitle() { setWindowTitle(FrameTitle()); }
  // Replaces the right pane by a new view of the kind showing `target` (the empty kind shows
  // the sport picture).
  void ReplaceRightPane(ViewKind kind, const ViewTarget& target);
  // 0: the tree, 1: the right pane.
  void ActivatePane(int column);
  int activePane() const { return activePane_; }
  // The reminder's interval in minutes, clamped to 60; 0 stops it. Written to the profile.
  void SetAutoSaveInterval(int minutes);
  int autoSaveMinutes() const { return autoSaveMinutes_; }
  // One tick of the save reminder; while a cell editor or a dialog is open it asks again a few
  // seconds later instead.
  void SaveReminder();
  bool UserBusy() const;

  // Where the unsaved state of the tournament is kept while it has changes (none: nowhere).
  void SetRecovery(Recovery* recovery) { recovery_ = recovery; }
  // Offers what earlier runs that did not end cleanly left, and shows the state taken.
  void OfferLeftStates();
  // One tick of keeping the unsaved state: after a change since the last tick the tournament is
  // kept; once it has no unsaved changes, what was kept goes.
  void KeepUnsavedState();
  // One tick of the results site: published again when the tournament changed since the last
  // time (or another file is open) and a folder is set.
  void PublishIfChanged();

  // The save-changes question: true when the caller may go on (not modified, saved, or No).
  bool SaveModified();
  // Opens a tournament file after the save-changes question; a file that cannot be read
  // leaves the tournament as it was.
  bool OpenFile(const std::string& path, bool askSaveChanges = true);
  bool Save();
  bool SaveAs();
  // Makes sport `index` current after the save-changes question, with a new tournament.
  void ChangeSport(int index);

  // After a change of the tournament made through the table or a command: the tree follows,
  // a new language reloads menus and tree texts, a new interval restarts the reminder.
  void AfterChange();
  // Fills the shown view again from the tournament, keeping its current cell.
  void RefillView();

  TreeView* tree() const { return tree_; }
  // The table of the right pane, or none while the empty view is shown.
  SheetTable* table() const { return table_; }
  GridView* currentGridView() const { return view_.get(); }
  QWidget* rightPane() const { return rightPane_; }
  QStringList recentFiles() const { return recentFiles_; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  Recovery* recovery_ = nullptr;
  std::uint64_t keptChanges_ = 0;  // the document's change count when it was kept last

  void BuildToolbar();
  void AddMenuItem(QMenu* menu, const MenuItem& item);
  void UpdateCommandStates();
  void NewTournament(bool askSaveChanges);
  void AddRecentFile(const std::string& path);
  void ForgetRecentFile(const std::string& path);
  void LoadRecentFiles();
  void SaveRecentFiles();
  void ShowRecentFiles(QMenu* menu);
  bool SaveTo(const std::string& path);
  void ExportView(bool html);
  // File > Import registrations: the spreadsheet, the preview of what it makes, and on OK the
  // import as one change.
  void ImportRegistrationsFromFile();
  // File > Publish to folder: the folder of the results site, kept in the profile; Cancel while
  // a folder is set asks whether to stop. The site is written at once and again after every
  // change (PublishIfChanged, run by a timer); a folder that cannot be written is reported once
  // until publishing works again or the folder is chosen anew.
  void ChoosePublishFolder();
  void PublishNow();
  void EditSelectedItem();
  void Clipboard(int id);
  void ShowRefusal(const Check& check);
  // New club and New player (menus and the tree's New): their dialogs until Cancel.
  void NewClubsShown();
  void NewPlayersShown(Verein* proposedClub);
  // The records the user is looking at (the view's target and its selected item), which the
  // menus' selection dialogs open at.
  struct Shown {
    Diszi* discipline = nullptr;
    Verein* club = nullptr;
    Spieler* player = nullptr;
    Meldung* entry = nullptr;
  };
  Shown LookedAt() const;
  // The record's node under the fixed node of `role`, selected; with `activateGrid` the table
  // then becomes the active pane.
  void SelectRecordNode(TreeRole role, const void* record, bool activateGrid);
  // The table becomes the active pane at its first row.
  void ActivateGrid();
  void FocusChanged(QWidget* old, QWidget* now);
  // Keeps the tree pane's width in the profile for the next start.
  void WriteTreeWidth();
  // One row of the command table: what the command does and, where the menu table leaves it to
  // the active view, when it is enabled and checked.
  struct FrameCommand {
    std::function<void()> run = {};
    std::function<bool()> viewAllows = {};  // for EnableRule::ViewDecides
    std::function<bool()> checked = {};     // for the row and column switches
    bool later = false;                     // its dialog or printing is still to come: disabled
  };
  void BuildCommandTable();
  const FrameCommand* CommandRow(int englishId) const;

  Document& doc_;
  // The table views' font size and remembered column widths, shared by every view shown.
  GridState gridState_;
  std::unordered_map<int, FrameCommand> commands_;  // by English command id
  Prompter& prompter_;
  QSplitter* splitter_;
  TreeView* tree_;
  QWidget* rightPane_ = nullptr;
  SheetTable* table_ = nullptr;
  std::unique_ptr<GridView> view_;
  std::unique_ptr<PrinterFormSpool> formSpool_;
  ViewKind viewKind_ = ViewKind::Empty;
  ViewTarget viewTarget_;
  QToolBar* toolBar_;
  QTimer* saveTimer_;
  QTimer* reminderRetry_;
  QTimer* minuteTimer_;
  QTimer* treeWidthTimer_;
  QTimer* publishTimer_;
  QTimer* keepTimer_;                   // keeps the unsaved state for recovery
  std::string publishFolder_;           // empty: the site is not published
  std::uint64_t publishedChanges_ = 0;  // the document's change count at the last publish
  std::string publishedPath_;           // and its file, so another file is published too
  std::string publishError_;            // the failure last shown, not shown again
  int autoSaveMinutes_ = 0;
  int activePane_ = 0;
  int menuLanguage_ = -1;
  QStringList recentFiles_;
  std::vector<QAction*> actions_;  // every menu and toolbar action, with its id as data
};

}  // namespace zelta
