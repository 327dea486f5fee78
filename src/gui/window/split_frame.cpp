#include "window/split_frame.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QSplitter>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

#include <algorithm>

#include "app/command_table.h"
#include "app/text_ids.h"
#include "app/texts.h"
#include "dialogs/about.h"
#include "dialogs/diszi_info_dialog.h"
#include "dialogs/ergebnis_dialog.h"
#include "dialogs/grid_dialog.h"
#include "dialogs/help.h"
#include "dialogs/import_dialog.h"
#include "dialogs/meldung_dialog.h"
#include "dialogs/spieler_dialog.h"
#include "dialogs/uebernahme_dialog.h"
#include "dialogs/urkunden_dialog.h"
#include "dialogs/verein_dialog.h"
#include "file/recovery.h"
#include "file/registration_import.h"
#include "file/tournament_file.h"
#include "model/document.h"
#include "model/entry_commands.h"
#include "model/record_commands.h"
#include "model/records.h"
#include "model/turnier_app.h"
#include "output/certificates.h"
#include "output/export.h"
#include "output/results_site.h"
#include "print/referee_form_printer.h"
#include "print/sheet_printer.h"
#include "print/tree_printer.h"
#include "program/qt_translations.h"
#include "sport/sport.h"
#include "views/grid_gruppe.h"
#include "views/grid_ko.h"
#include "views/grid_lists.h"
#include "views/grid_pool.h"
#include "views/grid_schweiz.h"
#include "views/grid_spiel.h"
#include "views/navigation_tree.h"
#include "window/icon_view.h"
#include "window/sheet_table.h"
#include "window/tree_view.h"

namespace zelta {

namespace {

constexpr const char* kRecentSection = "Recent File List";
constexpr int kRecentCount = 4;
constexpr int kSaveIntervalMax = kLongestSaveInterval;
// How often the unsaved state is kept: what a crash can lose at most.
constexpr int kKeepIntervalMs = 2000;
constexpr int kPublishIntervalMs = 2000;
// Where the folder of the results site is kept in the profile.
constexpr const char* kSiteSection = "RESULTSSITE";
constexpr const char* kSiteFolderKey = "Folder";
constexpr int kReminderRetryMs = 5000;  // the save question waits this long for a busy user
constexpr int kMinuteMs = 60 * 1000;
// The width the user gave the tree pane, kept in the profile's settings section.
constexpr const char* kTreeWidthKey = "TREEWIDTH";
constexpr int kTreeWidthDefault = 150;
constexpr int kTreeWidthFitMax = 300;
constexpr int kTreeWidthMin = 100;
constexpr int kTreeWidthMax = 2000;

QString Q(const std::string& s) {
  return QString::fromStdString(s);
}
QString Q(std::string_view s) {
  return QString::fromUtf8(s.data(), static_cast<int>(s.size()));
}

// The status-bar prompt and the tool tip of a command id: its text up to and after "\n".
std::pair<QString, QString> PromptAndTip(int id) {
  const QString text = Q(TextById(id));
  const int nl = text.indexOf('\n');
  if (nl < 0) return {text, {}};
  return {text.left(nl), text.mid(nl + 1)};
}

// The toolbar picture of the n-th button that is no separator.
QIcon ToolbarIcon(int n) {
  return QIcon(QStringLiteral(":/pictures/toolbar/%1.svg").arg(n));
}

// Whether Edit on the view's current cell corrects a finished result in the result dialog.
bool OpensResultDialog(const GridView& v) {
  if (!v.CanEditItem() || !v.SelectedItem().match()) return false;
  if (const auto* round = dynamic_cast<const GridSchweiz*>(&v)) return round->CorrectsByDialog();
  return dynamic_cast<const GridKo*>(&v) || dynamic_cast<const GridGruppe*>(&v) ||
         dynamic_cast<const GridPool*>(&v);
}

// The document's title for the save-changes question: the file's name, or "Untitled".
std::string DocumentTitle(const Document& doc) {
  if (doc.path.empty()) return doc.app.Text(kTextUntitled);
  return QFileInfo(Q(doc.path)).fileName().toStdString();
}

}  // namespace

QString SplitFrame::FrameTitle() {
  return QStringLiteral(" Z E L T A");
}

SplitFrame::SplitFrame(Document& doc, Prompter& prompter, QWidget* parent)
    : QMainWindow(parent),
      doc_(doc),
      prompter_(prompter),
      splitter_(new QSplitter(Qt::Horizontal, this)),
      tree_(new TreeView(doc, splitter_)),
      toolBar_(new QToolBar(this)),
      saveTimer_(new QTimer(this)),
      reminderRetry_(new QTimer(this)),
      minuteTimer_(new QTimer(this)),
      treeWidthTimer_(new QTimer(this)),
      publishTimer_(new QTimer(this)),
      keepTimer_(new QTimer(this)) {
  setObjectName(QStringLiteral("splitFrame"));
  setAcceptDrops(true);
  setWindowIcon(QIcon(QStringLiteral(":/pictures/zelta.svg")));

  toolBar_->setObjectName(QStringLiteral("toolBar"));
  toolBar_->setMovable(false);
  toolBar_->setFloatable(false);
  toolBar_->setIconSize(QSize(16, 15));
  addToolBar(Qt::TopToolBarArea, toolBar_);
  statusBar()->setObjectName(QStringLiteral("statusBar"));

  splitter_->setObjectName(QStringLiteral("splitter"));
  splitter_->setChildrenCollapsible(false);
  setCentralWidget(splitter_);
  // A drag of the splitter is written once it has come to rest.
  treeWidthTimer_->setSingleShot(true);
  treeWidthTimer_->setInterval(500);
  connect(treeWidthTimer_, &QTimer::timeout, this, &SplitFrame::WriteTreeWidth);
  connect(splitter_, &QSplitter::splitterMoved, this, [this] { treeWidthTimer_->start(); });
  tree_->onShowView = [this](ViewKind kind, const ViewTarget& target) {
    ReplaceRightPane(kind, target);
  };
  tree_->onActivateGrid = [this] { ActivateGrid(); };
  tree_->confirmStart = [this](const DisziInfo& info) {
    return ConfirmStart(this, doc_.app, info);
  };
  tree_->onSaveDocument = [this] { Save(); };
  tree_->model().newClub = [this] { NewClubsShown(); };
  tree_->model().newPlayer = [this](Verein& club) { NewPlayersShown(&club); };

  askOpenFile = [this]() -> std::optional<std::string> {
    const QString path =
        QFileDialog::getOpenFileName(this, QString(), QString(), Q(doc_.app.Text(kTextFileFilter)));
    if (path.isEmpty()) return std::nullopt;
    return QFile::encodeName(path).toStdString();
  };
  askPublishFolder = [this]() -> std::optional<std::string> {
    const QString dir = QFileDialog::getExistingDirectory(
        this, Q(doc_.app.Text(kTextSiteChooseFolder)), QFile::decodeName(publishFolder_.c_str()));
    if (dir.isEmpty()) return std::nullopt;
    return QFile::encodeName(dir).toStdString();
  };
  askImportFile = [this]() -> std::optional<std::string> {
    const QString path = QFileDialog::getOpenFileName(this, QString(), QString(),
                                                      Q(doc_.app.Text(kTextImportFilter)));
    if (path.isEmpty()) return std::nullopt;
    return QFile::encodeName(path).toStdString();
  };
  askSaveFile = [this](const QString& filter, const QString& suffix) -> std::optional<std::string> {
    QFileDialog dialog(this, QString(), QString(), filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(suffix);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, false);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return QFile::encodeName(dialog.selectedFiles().first()).toStdString();
  };
  askAppendFile = [this](const QString& filter,
                         const QString& suffix) -> std::optional<std::string> {
    QFileDialog dialog(this, QString(), QString(), filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(suffix);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return QFile::encodeName(dialog.selectedFiles().first()).toStdString();
  };
  askResult = [this](const Spiel& match, const std::function<Check(const int(&)[5][2])>& commit) {
    return AskResult(this, doc_, match, [&commit](const ResultValues& v) { return commit(v.sets); })
        .has_value();
  };

  keepTimer_->setObjectName(QStringLiteral("keepUnsavedState"));
  keepTimer_->setInterval(kKeepIntervalMs);
  connect(keepTimer_, &QTimer::timeout, this, &SplitFrame::KeepUnsavedState);
  keepTimer_->start();
  // The results site follows the tournament: a change is published within two seconds, however
  // it was made (a command, a typed result, a timer).
  publishFolder_ = doc_.app.profile.ReadText(kSiteSection, kSiteFolderKey, "");
  publishTimer_->setObjectName(QStringLiteral("publishSite"));
  publishTimer_->setInterval(kPublishIntervalMs);
  connect(publishTimer_, &QTimer::timeout, this, &SplitFrame::PublishIfChanged);
  publishTimer_->start();
  saveTimer_->setObjectName(QStringLiteral("saveReminder"));
  connect(saveTimer_, &QTimer::timeout, this, &SplitFrame::SaveReminder);
  reminderRetry_->setObjectName(QStringLiteral("saveReminderRetry"));
  reminderRetry_->setSingleShot(true);
  reminderRetry_->setInterval(kReminderRetryMs);
  connect(reminderRetry_, &QTimer::timeout, this, &SplitFrame::SaveReminder);
  // The match list counts the waiting minutes.
  minuteTimer_->setObjectName(QStringLiteral("minuteTimer"));
  minuteTimer_->setInterval(kMinuteMs);
  connect(minuteTimer_, &QTimer::timeout, this, [this] {
    // Not under an open editor or a command's dialog: the next minute will do.
    if (UserBusy()) return;
    if (auto* list = dynamic_cast<GridSpiel*>(view_.get())) {
      list->RefreshMinutes();
      if (table_) table_->Reload();
    }
  });
  minuteTimer_->start();
  connect(qApp, &QApplication::focusChanged, this, &SplitFrame::FocusChanged);

  LoadRecentFiles();
  if (!doc_.path.empty()) {  // the file of the command line
    recentFiles_.removeAll(QFileInfo(Q(doc_.path)).absoluteFilePath());
    recentFiles_.prepend(QFileInfo(Q(doc_.path)).absoluteFilePath());
    while (recentFiles_.size() > kRecentCount)
      recentFiles_.removeLast();
    SaveRecentFiles();
  }
  // The referee forms print on this program's printer for as long as the window lives.
  formSpool_ = std::make_unique<PrinterFormSpool>(doc_.app);
  formSpool_->onNoPrinter = [this] { prompter_.Message(doc_.app.Text(kMsgNoPrinterForms)); };
  doc_.app.SetFormSpool(formSpool_.get());
  BuildCommandTable();
  LoadLocalizedMenu();
  SetFrameTitle();
  SetAutoSaveInterval(doc_.app.ReadSaveInterval());
  tree_->BuildTree();
  if (!rightPane_) ReplaceRightPane(ViewKind::Options, {});
  // Until the user gives it a width, the tree is wide enough for its first level's names.
  const int fitting = std::clamp(
      static_cast<QAbstractItemView*>(tree_)->sizeHintForColumn(0) + 2 * tree_->frameWidth() + 8,
      kTreeWidthDefault, kTreeWidthFitMax);
  const int treeWidth = doc_.app.profile.ReadInt(kParameterSection, kTreeWidthKey, fitting);
  splitter_->setSizes({std::clamp(treeWidth, kTreeWidthMin, kTreeWidthMax), 650});
  ActivatePane(0);
  resize(900, 640);
}

SplitFrame::~SplitFrame() {
  // Closing a shown window moves the focus while QWidget's destructor runs, after this part of
  // the window is gone; the focus slot must not be reached then.
  disconnect(qApp, nullptr, this, nullptr);
  if (treeWidthTimer_->isActive()) WriteTreeWidth();
  if (table_) table_->WriteBackWidths();
  // The table reads the view until it goes; the view then saves its class's widths.
  delete rightPane_;
  rightPane_ = nullptr;
  table_ = nullptr;
  view_.reset();
  doc_.app.SetFormSpool(nullptr);
}

// ---- menus and toolbar ------------------------------------------------------------------

void SplitFrame::AddMenuItem(QMenu* menu, const MenuItem& item) {
  if (!item.id) {
    menu->addSeparator();
    return;
  }
  const int language = doc_.app.languageIndex();
  const int id = language == 1 ? item.germanId : item.id;
  if (item.id == Cmd::RecentFile) {
    ShowRecentFiles(menu);
    return;
  }
  // The menu shows the text after the tab as the item's shortcut column ("Ctrl+O", "(RR)");
  // the keys themselves come from the accelerator table.
  QAction* action = menu->addAction(Q(ItemText(item, language)));
  action->setData(id);
  action->setObjectName(QStringLiteral("command%1").arg(id));
  const auto [prompt, tip] = PromptAndTip(id);
  action->setStatusTip(prompt);
  if (!tip.isEmpty()) action->setToolTip(tip);
  if (item.mark != CheckMark::None) action->setCheckable(true);
  connect(action, &QAction::triggered, this, [this, id] { RunCommand(id); });
  actions_.push_back(action);
}

void SplitFrame::LoadLocalizedMenu() {
  const int language = doc_.app.languageIndex();
  menuLanguage_ = language;
  UseQtTranslations(language);  // Qt's own dialogs follow
  // The old menus, buttons and keys go; later, since one of them may be the action that
  // brought us here (a recent file saved or opened).
  for (QAction* a : menuBar()->actions())
    if (a->menu()) a->menu()->deleteLater();
  menuBar()->clear();
  for (QAction* a : toolBar_->actions())
    a->deleteLater();
  toolBar_->clear();
  for (QAction* a : actions_)
    if (a->parent() == this) a->deleteLater();
  actions_.clear();
  for (const Menu& m : MenuBar()) {
    QMenu* menu = menuBar()->addMenu(Q(language == 1 ? m.germanText : m.text));
    connect(menu, &QMenu::aboutToShow, this, &SplitFrame::UpdateCommandStates);
    const auto& sports = language == 1 ? m.sportGerman : m.sportEnglish;
    if (!sports.empty()) {
      QMenu* sub = menu->addMenu(Q(language == 1 ? m.sportGermanText : m.sportText));
      for (const MenuItem& item : sports)
        AddMenuItem(sub, item);
    }
    for (const MenuItem& item : m.items)
      AddMenuItem(menu, item);
  }
  BuildToolbar();
  // One accelerator table for both languages; the keys send the English ids.
  for (const Accelerator& key : Accelerators()) {
    auto* action = new QAction(this);
    action->setShortcut(QKeySequence(Q(key.key)));
    action->setShortcutContext(Qt::WindowShortcut);
    const int id = key.id;
    connect(action, &QAction::triggered, this, [this, id] {
      if (IsCommandEnabled(id)) RunCommand(id);
    });
    addAction(action);
    actions_.push_back(action);
  }
  UpdateCommandStates();
}

void SplitFrame::BuildToolbar() {
  toolBar_->clear();
  int picture = 0;
  for (int id : ToolbarButtons(doc_.app.languageIndex())) {
    if (!id) {
      toolBar_->addSeparator();
      continue;
    }
    QAction* action = toolBar_->addAction(ToolbarIcon(picture++), QString());
    action->setData(id);
    action->setObjectName(QStringLiteral("button%1").arg(id));
    const auto [prompt, tip] = PromptAndTip(id);
    action->setStatusTip(prompt);
    action->setToolTip(tip.isEmpty() ? prompt : tip);
    const int english = EnglishCommandId(id);
    if (english == Cmd::ToggleRow0 || ToggledColumn(english) >= 0) action->setCheckable(true);
    connect(action, &QAction::triggered, this, [this, id] { RunCommand(id); });
    actions_.push_back(action);
  }
}

void SplitFrame::ShowRecentFiles(QMenu* menu) {
  if (recentFiles_.isEmpty()) {
    QAction* none = menu->addAction(QStringLiteral("<<Recent File>>"));
    none->setEnabled(false);
    none->setData(Cmd::RecentFile);
    return;
  }
  for (int i = 0; i < recentFiles_.size(); ++i) {
    const QString path = recentFiles_[i];
    QAction* action = menu->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(path));
    action->setStatusTip(Q(TextById(Cmd::RecentFile)));
    action->setObjectName(QStringLiteral("recentFile%1").arg(i + 1));
    connect(action, &QAction::triggered, this,
            [this, path] { OpenFile(QFile::encodeName(path).toStdString()); });
  }
}

void SplitFrame::UpdateCommandStates() {
  for (QAction* a : actions_) {
    if (!a->data().isValid()) continue;
    const int id = a->data().toInt();
    a->setEnabled(IsCommandEnabled(id));
    if (a->isCheckable()) a->setChecked(IsCommandChecked(id));
  }
}

// ---- the command table --------------------------------------------------------------------

// Every command the window answers: what it does and, where the menu table leaves it to the
// active view, when it is enabled and checked. The menu table gives the menus, the enabling rule
// and the check marks; a command is added here with one row.
void SplitFrame::BuildCommandTable() {
  TurnierApp& app = doc_.app;
  auto& c = commands_;
  auto hasRows = [this] { return view_ && view_->HasRows(); };
  auto editable = [this] {
    return table_ && table_->currentIndex().flags().testFlag(Qt::ItemIsEditable);
  };
  // The disciplines, clubs, players and entries the menus' commands choose from.
  auto chooseDiscipline = [this, &app] {
    return ChooseObject(app, doc_.DisziListe, kTextDiscipline, nullptr, LookedAt().discipline);
  };
  auto chooseClub = [this, &app] {
    return ChooseObject(app, doc_.VereinListe, kTextClub, nullptr, LookedAt().club);
  };
  auto choosePlayer = [this, &app] {
    return ChooseObject(app, doc_.SpielerListe, kTextPlayer, nullptr, LookedAt().player);
  };

  // File
  c[Cmd::FileNew] = {.run = [this] { NewTournament(true); }};
  c[Cmd::FileOpen] = {.run = [this] {
    if (!SaveModified()) return;
    if (const auto path = askOpenFile()) OpenFile(*path, false);
  }};
  c[Cmd::FileSave] = {.run = [this] { Save(); }};
  c[Cmd::FileSaveAs] = {.run = [this] { SaveAs(); }};
  c[Cmd::SaveText] = {.run = [this] { ExportView(false); }, .viewAllows = hasRows};
  c[Cmd::SaveHtml] = {.run = [this] { ExportView(true); }, .viewAllows = hasRows};
  c[Cmd::ImportRegistrations] = {.run = [this] { ImportRegistrationsFromFile(); }};
  c[Cmd::PublishSite] = {.run = [this] { ChoosePublishFolder(); }};
  c[Cmd::PrintSetup] = {.run = [this, &app] { RunPrintSetup(this, app); }};
  c[Cmd::Print] = {.run = [this] { PrintWithDialog(this, *view_, doc_); }, .viewAllows = hasRows};
  c[Cmd::PrintPreview] = {.run =
                              [this] {
                                PreviewView(this, *view_, doc_);
                                SetFrameTitle();
                              },
                          .viewAllows = hasRows};
  c[Cmd::PrintRefereeForms] = {
      .run = [&app] { app.formSpool().PrintRefereeForms(app.formsPerPage()); }};
  c[Cmd::Exit] = {.run = [this] { close(); }};

  // Edit
  c[Cmd::Copy] = {.run = [this] { Clipboard(Cmd::Copy); },
                  .viewAllows = [this] { return table_ != nullptr; }};
  c[Cmd::Cut] = {.run = [this] { Clipboard(Cmd::Cut); }, .viewAllows = editable};
  c[Cmd::Paste] = {.run = [this] { Clipboard(Cmd::Paste); }, .viewAllows = editable};
  // The item commands act on the tree while it is the active pane, else on the table's row.
  auto treeRuns = [this](int id) {
    return [this, id] {
      tree_->RunCommand(id);
      AfterChange();
    };
  };
  auto treeAllows = [this](int id) {
    return [this, id] { return activePane_ == 0 && tree_->CanCommand(id); };
  };
  c[Cmd::ItemNew] = {.run = treeRuns(Cmd::ItemNew), .viewAllows = treeAllows(Cmd::ItemNew)};
  c[Cmd::ItemStart] = {.run = treeRuns(Cmd::ItemStart), .viewAllows = treeAllows(Cmd::ItemStart)};
  c[Cmd::ItemEdit] = {.run =
                          [this] {
                            if (activePane_ == 0) {
                              tree_->RunCommand(Cmd::ItemEdit);
                            } else {
                              EditSelectedItem();
                            }
                          },
                      .viewAllows =
                          [this] {
                            if (activePane_ == 0) return tree_->CanCommand(Cmd::ItemEdit);
                            return view_ && view_->CanEditItem();
                          }};
  c[Cmd::ItemDelete] = {.run =
                            [this] {
                              if (activePane_ == 0) {
                                tree_->RunCommand(Cmd::ItemDelete);
                              } else if (view_) {
                                view_->DeleteItem();
                                if (table_) table_->Reload();
                              }
                              AfterChange();
                            },
                        .viewAllows =
                            [this] {
                              if (activePane_ == 0) return tree_->CanCommand(Cmd::ItemDelete);
                              return view_ && view_->CanDeleteItem();
                            }};
  c[Cmd::Enlarge] = {.run =
                         [this] {
                           gridState_.Enlarge();
                           if (table_) table_->Reload();
                         },
                     .viewAllows = [this] { return gridState_.CanEnlarge(); }};
  c[Cmd::Reduce] = {.run =
                        [this] {
                          gridState_.Reduce();
                          if (table_) table_->Reload();
                        },
                    .viewAllows = [this] { return gridState_.CanReduce(); }};

  // Disciplines
  c[Cmd::NewDiscipline] = {.run = [this] {
    Diszi* d = NewDiscipline(doc_);
    if (!d) return;
    AfterChange();
    SelectRecordNode(TreeRole::Disciplines, d, true);
  }};
  c[Cmd::ChangeDiscipline] = {.run = [this, chooseDiscipline] {
    if (Diszi* d = chooseDiscipline()) SelectRecordNode(TreeRole::Disciplines, d, true);
  }};
  c[Cmd::DeleteDiscipline] = {.run = [this, chooseDiscipline] {
    if (Diszi* d = chooseDiscipline()) {
      ShowRefusal(DeleteDiscipline(doc_, *d));
      AfterChange();
    }
  }};
  c[Cmd::StartDiscipline] = {.run = [this, chooseDiscipline] {
    // Any discipline may be chosen: one that runs or has too few entries is told why not.
    if (Diszi* d = chooseDiscipline()) {
      tree_->StartDiscipline(*d);
      AfterChange();
    }
  }};
  // The print commands of the menus print views through the tree: those of the record chosen,
  // or of every record of the list when its "all" record is chosen.
  auto printChosen = [this, &app](const auto& list, int noun, auto* all, auto* lookedAt,
                                  const auto& nodesOf) {
    auto* chosen = ChooseObject(app, list, noun, all, lookedAt);
    if (!chosen) return;
    std::vector<TreeNode*> nodes;
    for (auto* record : list) {
      if (chosen != all && record != chosen) continue;
      for (TreeNode* n : nodesOf(*record))
        if (n) nodes.push_back(n);
    }
    PrintTreeNodes(
        this, *tree_, [this] { return view_.get(); }, doc_, nodes);
  };
  c[Cmd::PrintDisciplines] = {.run = [this, &app, printChosen] {
    printChosen(doc_.DisziListe, kTextDiscipline, &app.AlleDisziplinen(), LookedAt().discipline,
                [this](const Diszi& d) { return tree_->model().PlanPrintNodes(d); });
  }};
  c[Cmd::WinnerSheets] = {.run = [this, &app] {
    const std::optional<CertificateValues> values = AskCertificates(this, doc_);
    if (!values) return;
    if (const auto path = askAppendFile(Q(app.Text(kTextTextFilter)), QStringLiteral("txt")))
      ShowRefusal(WriteCertificates(doc_, *values, *path));
  }};

  // Clubs
  c[Cmd::NewClub] = {.run = [this] { NewClubsShown(); }};
  c[Cmd::ChangeClub] = {.run = [this, chooseClub] {
    if (Verein* v = chooseClub()) SelectRecordNode(TreeRole::Clubs, v, true);
  }};
  c[Cmd::DeleteClub] = {.run = [this, chooseClub] {
    if (Verein* v = chooseClub()) {
      ShowRefusal(DeleteClub(doc_, *v));
      AfterChange();
    }
  }};
  c[Cmd::StandardLetter] = {.run = [this, &app] {
    if (const auto path = askSaveFile(Q(app.Text(kTextTextFilter)), QStringLiteral("txt")))
      ShowRefusal(ExportClubAddresses(doc_, *path));
  }};
  auto printClubs = [this, &app, printChosen](bool players) {
    printChosen(doc_.VereinListe, kTextClub, &app.AlleVereine(), LookedAt().club,
                [this, players](const Verein& v) {
                  const NavigationTree& t = tree_->model();
                  return std::vector{players ? t.ClubPlayersPrintNode(v) : t.ClubPrintNode(v)};
                });
  };
  c[Cmd::PrintClubs] = {.run = [printClubs] { printClubs(false); }};

  // Players
  c[Cmd::NewPlayer] = {.run = [this] {
    const TreeAction* selected = tree_->model().SelectedAction();
    NewPlayersShown(selected ? selected->club : nullptr);
  }};
  c[Cmd::ChangePlayer] = {.run = [this, choosePlayer] {
    if (Spieler* p = choosePlayer(); p && ChangePlayerValues(this, doc_, *p)) AfterChange();
  }};
  c[Cmd::DeletePlayer] = {.run = [this, choosePlayer] {
    if (Spieler* p = choosePlayer()) {
      ShowRefusal(DeletePlayer(doc_, *p));
      AfterChange();
    }
  }};
  c[Cmd::PrintPlayers] = {.run = [printClubs] { printClubs(true); }};

  // Entries
  // New entry from the menu and from the tree's New on a discipline under Entries.
  auto newEntries = [this](Diszi& d) {
    if (Check refused = CanAddEntry(d)) {
      ShowRefusal(refused);
      return;
    }
    RunNewEntries(this, doc_, d, [this] { AfterChange(); });
  };
  tree_->model().newEntry = newEntries;
  c[Cmd::NewEntry] = {.run = [chooseDiscipline, newEntries] {
    if (Diszi* d = chooseDiscipline()) newEntries(*d);
  }};
  c[Cmd::ChangeEntry] = {.run = [this, &app, chooseDiscipline] {
    Diszi* d = chooseDiscipline();
    if (!d) return;
    Meldung* e = ChooseEntry(app, *d, LookedAt().entry);
    if (e && RunChangeEntry(this, doc_, *e)) AfterChange();
  }};
  c[Cmd::DeleteEntry] = {.run = [this, &app, chooseDiscipline] {
    Diszi* d = chooseDiscipline();
    if (!d) return;
    if (Meldung* e = ChooseObject(app, d->entries, kTextEntry, nullptr, LookedAt().entry)) {
      ShowRefusal(DeleteEntry(doc_, *e, true));
      AfterChange();
    }
  }};
  c[Cmd::PrintEntries] = {.run = [this, &app, printChosen] {
    printChosen(doc_.DisziListe, kTextDiscipline, &app.AlleDisziplinen(), LookedAt().discipline,
                [this](const Diszi& d) { return std::vector{tree_->model().EntriesPrintNode(d)}; });
  }};
  // The transfer dialog opens at the disciplines of the last transfer.
  c[Cmd::Transfer] = {.run = [this, last = std::make_shared<TransferValues>()] {
    if (RunTransfer(this, doc_, *last)) AfterChange();
  }};

  // Options
  for (const Menu& menu : MenuBar()) {
    for (const MenuItem& sport : menu.sportEnglish) {
      const int index = sport.sportIndex;
      c[sport.id] = {.run = [this, index] { ChangeSport(index); }};
    }
  }
  c[Cmd::MatchOrder] = {.run = [this] { EditMatchOrder(this, doc_, gridState_); }};
  c[Cmd::SeedPositions] = {.run = [this] { ShowSeedTable(this, doc_, gridState_); }};

  // Window. isHidden, not isVisible: the switches also work while the window is not on screen.
  c[Cmd::Courts] = {.run = [this] { ShowCourts(this, doc_, gridState_); }};
  c[Cmd::Toolbar] = {.run = [this] { toolBar_->setHidden(!toolBar_->isHidden()); }};
  c[Cmd::StatusBar] = {.run = [this] { statusBar()->setHidden(!statusBar()->isHidden()); }};

  // Help
  c[Cmd::HelpIndex] = {.run = [this, &app] { ShowHelp(this, false, app.languageIndex()); }};
  c[Cmd::UsingHelp] = {.run = [this, &app] { ShowHelp(this, true, app.languageIndex()); }};
  c[Cmd::About] = {.run = [this, &app] { ShowAbout(this, app); }};

  // The switches of row 0 and of the columns.
  c[Cmd::ToggleRow0] = {.run =
                            [this] {
                              view_->ToggleRow0();
                              if (table_) table_->Reload();
                            },
                        .viewAllows = [this] { return view_ && view_->CanToggleRow0(); },
                        .checked = [this] { return view_ && view_->sheet().RowHidden(0); }};
  for (int n = 0; n < Cmd::kToggleColumnCount; ++n) {
    c[Cmd::ToggleColumn0 + 10 * n] = {
        .run =
            [this, n] {
              if (table_) table_->WriteBackWidths();
              view_->ToggleColumn(n);
              if (table_) table_->Reload();
            },
        .viewAllows = [this, n] { return view_ && view_->CanToggleColumn(n); },
        .checked = [this, n] { return view_ && view_->sheet().ColHidden(n); }};
  }
}

const SplitFrame::FrameCommand* SplitFrame::CommandRow(int englishId) const {
  const auto row = commands_.find(englishId);
  return row != commands_.end() ? &row->second : nullptr;
}

bool SplitFrame::IsCommandEnabled(int anyId) const {
  const MenuItem* item = FindCommand(anyId);
  if (!item) return false;
  const FrameCommand* row = CommandRow(item->id);
  if (row && row->later) return false;
  switch (item->rule) {
    case EnableRule::Always:
      return true;
    case EnableRule::Modified:
      return doc_.modified;
    case EnableRule::ViewDecides:
      return row && row->viewAllows && row->viewAllows();
    case EnableRule::FormsSpooled:
      return doc_.app.formSpool().pendingCount() > 0;
    case EnableRule::RecentFile:
      return !recentFiles_.isEmpty();
    default:
      return DocumentAllows(doc_, item->rule);
  }
}

bool SplitFrame::IsCommandChecked(int anyId) const {
  const MenuItem* item = FindCommand(anyId);
  if (!item) return false;
  switch (item->mark) {
    case CheckMark::CurrentSport:
      return item->sportIndex == doc_.app.sportIndex();
    case CheckMark::ToolbarShown:
      return !toolBar_->isHidden();
    case CheckMark::StatusBarShown:
      return !statusBar()->isHidden();
    case CheckMark::None:
      break;
  }
  const FrameCommand* row = CommandRow(item->id);
  return row && row->checked && row->checked();
}

void SplitFrame::RunCommand(int anyId) {
  const MenuItem* item = FindCommand(anyId);
  if (!item || !IsCommandEnabled(anyId)) return;
  if (const FrameCommand* row = CommandRow(item->id); row && row->run) row->run();
  UpdateCommandStates();
}

SplitFrame::Shown SplitFrame::LookedAt() const {
  Shown s;
  s.discipline = viewTarget_.discipline;
  const RecordRef target = viewTarget_.object;
  s.club = target.club();
  s.player = target.player();
  if (!s.discipline) s.discipline = target.discipline();
  if (view_) {
    const RecordRef item = view_->SelectedItem();
    if (item.player()) s.player = item.player();
    if (item.club()) s.club = item.club();
    if (item.discipline()) s.discipline = item.discipline();
    if (item.entry()) s.entry = item.entry();
  }
  // The selection dialogs compare these with the records of their lists only.
  if (s.player && !s.club) s.club = s.player->club;
  return s;
}

void SplitFrame::ShowRefusal(const Check& check) {
  if (check && check->id != kCancelled) prompter_.Message(RefusalText(doc_.app, *check));
}

void SplitFrame::NewClubsShown() {
  // Each club is in the tree while the card for the next one is open.
  NewClubs(this, doc_, [this](Verein&) { AfterChange(); });
}

void SplitFrame::NewPlayersShown(Verein* proposedClub) {
  NewPlayers(this, doc_, proposedClub, [this](Spieler&) { AfterChange(); });
}

void SplitFrame::EditSelectedItem() {
  GridView* v = view_.get();
  if (!v || !v->CanEditItem()) return;
  const RecordRef item = v->SelectedItem();
  // The trees, groups and pools correct a finished result through the result dialog, and so
  // do the round views where a match has several sets.
  auto correct = [&](auto* grid) {
    if (!grid) return false;
    if (!item.match()) return true;
    const bool taken = askResult(
        *item.match(), [grid](const int(&sets)[5][2]) { return grid->CorrectItem(sets); });
    if (taken) {
      if (table_) table_->Reload();
      AfterChange();
    }
    return true;
  };
  // An entry is changed in the entry dialog.
  if (dynamic_cast<GridMeldung*>(v)) {
    if (Meldung* e = item.entry(); e && RunChangeEntry(this, doc_, *e)) AfterChange();
    return;
  }
  auto* round = dynamic_cast<GridSchweiz*>(v);
  if (correct(dynamic_cast<GridKo*>(v)) || correct(dynamic_cast<GridGruppe*>(v)) ||
      correct(dynamic_cast<GridPool*>(v)) ||
      correct(round && round->CorrectsByDialog() ? round : nullptr))
    return;
  // The Swiss and round views change the one set of a match in place.
  v->EditItem();
  if (table_) {
    table_->Reload();
    table_->setFocus();
    table_->edit(table_->currentIndex());
  }
}

void SplitFrame::ActivateGrid() {
  ActivatePane(1);
  if (view_) view_->GotoFirstRow();
  if (table_) table_->Reload();
}

void SplitFrame::SelectRecordNode(TreeRole role, const void* record, bool activateGrid) {
  tree_->Sync();
  NavigationTree& m = tree_->model();
  TreeNode* parent = nullptr;
  TreeActionKind kind = TreeActionKind::None;
  switch (role) {
    case TreeRole::Disciplines:
      parent = m.disciplinesItem;
      kind = TreeActionKind::Diszi;
      break;
    case TreeRole::Clubs:
      parent = m.clubsItem;
      kind = TreeActionKind::Verein;
      break;
    case TreeRole::Players:
      parent = m.playersItem;
      kind = TreeActionKind::Spieler;
      break;
    default:
      return;
  }
  TreeNode* node = parent ? m.FindChild(parent, kind, record) : nullptr;
  if (!node) return;
  tree_->SelectNode(node);
  if (activateGrid) ActivateGrid();
}

void SplitFrame::Clipboard(int id) {
  if (!table_ || !view_) return;
  const QModelIndex index = table_->currentIndex();
  if (!index.isValid()) return;
  if (id == Cmd::Paste) {  // paste into the current cell through its control
    const QString text = QApplication::clipboard()->text().section('\n', 0, 0).trimmed();
    ShowRefusal(view_->StoreCell(index.row(), index.column(), text.toStdString()));
    table_->Reload();
    AfterChange();
    return;
  }
  QApplication::clipboard()->setText(index.data(Qt::DisplayRole).toString());
  if (id == Cmd::Cut) {
    ShowRefusal(view_->StoreCell(index.row(), index.column(), ""));
    table_->Reload();
    AfterChange();
  }
}

void SplitFrame::ExportView(bool html) {
  if (!view_) return;
  const TurnierApp& app = doc_.app;
  const auto path = html ? askSaveFile(Q(app.Text(kTextHtmlFilter)), QStringLiteral("htm"))
                         : askSaveFile(Q(app.Text(kTextTextFilter)), QStringLiteral("txt"));
  if (!path) return;
  const Check check = html ? SaveSheetAsHtml(view_->sheet(), ReadExportSettings(app), *path)
                           : SaveSheetAsText(view_->sheet(), *path);
  ShowRefusal(check);
}

void SplitFrame::ImportRegistrationsFromFile() {
  const TurnierApp& app = doc_.app;
  const auto path = askImportFile();
  if (!path) return;
  std::string csv;
  if (FileError e = ReadFile(*path, csv)) {
    prompter_.Message(app.Format(kMsgCannotReadFile, {*path, *e}));
    return;
  }
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const ImportReport preview = PreviewRegistrations(doc_, csv);
  QApplication::restoreOverrideCursor();
  if (preview.error) {
    prompter_.Message(RefusalText(app, *preview.error));
    return;
  }
  ImportDialog dialog(app, QFileInfo(QFile::decodeName(path->c_str())).fileName(), preview, this);
  if (RunDialog(dialog) != QDialog::Accepted || !preview.Changes()) return;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  ImportRegistrations(doc_, csv);
  QApplication::restoreOverrideCursor();
  AfterChange();
}

void SplitFrame::ChoosePublishFolder() {
  TurnierApp& app = doc_.app;
  const auto folder = askPublishFolder();
  if (!folder) {
    if (!publishFolder_.empty() &&
        prompter_.Ask(app.Format(kTextSiteStopQuestion, {publishFolder_}), false) == Answer::Yes) {
      publishFolder_.clear();
      app.profile.WriteText(kSiteSection, kSiteFolderKey, "");
    }
    return;
  }
  publishFolder_ = *folder;
  app.profile.WriteText(kSiteSection, kSiteFolderKey, publishFolder_);
  publishError_.clear();
  PublishNow();
}

void SplitFrame::PublishIfChanged() {
  if (publishFolder_.empty()) return;
  if (doc_.changes == publishedChanges_ && doc_.path == publishedPath_) return;
  // A question asked in the middle of a command may find the tournament half changed; the
  // next tick after it publishes.
  if (UserBusy()) return;
  PublishNow();
}

void SplitFrame::PublishNow() {
  publishedChanges_ = doc_.changes;
  publishedPath_ = doc_.path;
  const Check failed = PublishSite(doc_, publishFolder_);
  if (!failed) {
    publishError_.clear();
    return;
  }
  const std::string message = RefusalText(doc_.app, *failed);
  if (message == publishError_) return;
  publishError_ = message;
  prompter_.Message(message);
}

// ---- panes --------------------------------------------------------------------------------

void SplitFrame::ReplaceRightPane(ViewKind kind, const ViewTarget& target) {
  const QList<int> sizes = splitter_->sizes();
  if (table_) table_->WriteBackWidths();
  delete rightPane_;
  rightPane_ = nullptr;
  table_ = nullptr;
  view_.reset();
  viewKind_ = kind;
  viewTarget_ = target;
  if (kind == ViewKind::Empty) {
    rightPane_ = new IconView(doc_.app, splitter_);
  } else {
    view_ = MakeView(doc_, gridState_, kind, target);
    table_ = new SheetTable(splitter_);
    table_->sheetDelegate()->stored = [this] {
      QMetaObject::invokeMethod(
          this,
          [this] {
            if (table_) table_->Reload();
            AfterChange();
          },
          Qt::QueuedConnection);
    };
    table_->sheetDelegate()->showRefusal = [this](const QString& text) {
      prompter_.Message(text.toStdString());
    };
    table_->onCurrentMoved = [this] { UpdateCommandStates(); };
    // A double click or Return on a finished result opens its result dialog, as Edit does.
    connect(table_, &QAbstractItemView::activated, this, [this] {
      if (view_ && OpensResultDialog(*view_)) EditSelectedItem();
    });
    // Later, as Ctrl+D would: the command may replace the table that got the key.
    table_->onDeleteKey = [this] {
      QMetaObject::invokeMethod(
          this,
          [this] {
            if (activePane_ == 1 && IsCommandEnabled(Cmd::ItemDelete)) RunCommand(Cmd::ItemDelete);
          },
          Qt::QueuedConnection);
    };
    table_->SetView(view_.get());
    rightPane_ = table_;
  }
  rightPane_->setObjectName(QStringLiteral("rightPane"));
  splitter_->addWidget(rightPane_);
  // The right pane takes what the window gains or loses; the tree keeps the width it has.
  splitter_->setStretchFactor(1, 1);
  if (sizes.size() == 2) splitter_->setSizes(sizes);
  SetFrameTitle();
  UpdateCommandStates();
}

void SplitFrame::WriteTreeWidth() {
  treeWidthTimer_->stop();
  doc_.app.profile.WriteText(kParameterSection, kTreeWidthKey,
                             std::to_string(splitter_->sizes().value(0, kTreeWidthDefault)));
}

void SplitFrame::ActivatePane(int column) {
  activePane_ = column == 1 && rightPane_ ? 1 : 0;
  if (activePane_ == 1)
    rightPane_->setFocus();
  else
    tree_->setFocus();
  UpdateCommandStates();
}

void SplitFrame::FocusChanged(QWidget*, QWidget* now) {
  if (!now) return;
  if (tree_->isAncestorOf(now) || now == tree_) {
    activePane_ = 0;
  } else if (rightPane_ && (rightPane_ == now || rightPane_->isAncestorOf(now))) {
    activePane_ = 1;
  } else {
    return;
  }
  UpdateCommandStates();
}

void SplitFrame::AfterChange() {
  TurnierApp& app = doc_.app;
  if (app.languageIndex() != menuLanguage_) {
    LoadLocalizedMenu();
    tree_->RelabelTree();
  }
  const int minutes = std::min(std::max(app.ReadSaveInterval(), 0), kSaveIntervalMax);
  if (minutes != autoSaveMinutes_) SetAutoSaveInterval(minutes);
  const GridView* shown = view_.get();
  tree_->Sync();  // shows another view when the selected node or what it shows changed
  if (view_ && view_.get() == shown) RefillView();
  UpdateCommandStates();
}

void SplitFrame::RefillView() {
  // The tree still shows this view's records, so the view may read them; it shows them as
  // they are now and keeps its current cell.
  const int row = view_->currentRow(), col = view_->currentCol();
  if (table_) table_->WriteBackWidths();
  view_->SaveColumnWidths();
  view_->Refill();
  view_->SetCurrentCell(std::min(row, view_->sheet().rowCount()), col);
  if (table_) table_->Reload();
}

// ---- save reminder ------------------------------------------------------------------------

void SplitFrame::SetAutoSaveInterval(int minutes) {
  // A negative number counts as the largest unsigned value, so as 60.
  const unsigned value = static_cast<unsigned>(minutes);
  autoSaveMinutes_ = static_cast<int>(std::min(value, static_cast<unsigned>(kSaveIntervalMax)));
  saveTimer_->stop();
  if (autoSaveMinutes_ > 0) saveTimer_->start(autoSaveMinutes_ * kMinuteMs);
  doc_.app.profile.WriteText(kParameterSection, "SAVEINTERVAL", std::to_string(autoSaveMinutes_));
}

bool SplitFrame::UserBusy() const {
  return QApplication::activeModalWidget() || QApplication::activePopupWidget() ||
         (table_ && table_->IsEditing());
}

void SplitFrame::SaveReminder() {
  // The question waits until the user has finished typing or closed the dialog.
  if (UserBusy()) {
    reminderRetry_->start();
    return;
  }
  SaveModified();
}

// ---- files --------------------------------------------------------------------------------

void SplitFrame::OfferLeftStates() {
  if (!recovery_ || !zelta::OfferLeftStates(doc_, *recovery_)) return;
  ReplaceRightPane(ViewKind::Empty, {});
  if (!doc_.path.empty()) AddRecentFile(doc_.path);
  tree_->BuildTree();
  SetFrameTitle();
  UpdateCommandStates();
}

void SplitFrame::KeepUnsavedState() {
  // A dialog may be open in the middle of a command (a late entry's seed): the tournament is
  // kept once the command is through.
  if (!recovery_ || UserBusy()) return;
  if (!doc_.modified) {
    recovery_->Forget();
    return;
  }
  if (doc_.changes == keptChanges_) return;
  // A settings folder that cannot be written only means nothing is kept; the tournament and
  // its file are not touched, and the user has the save reminder.
  if (!recovery_->Keep(doc_, doc_.app.clock.Now())) keptChanges_ = doc_.changes;
}

bool SplitFrame::SaveModified() {
  if (!doc_.modified) return true;
  const Answer a = prompter_.Ask(doc_.app.Format(kTextSaveChanges, {DocumentTitle(doc_)}), true);
  if (a == Answer::Cancel) return false;
  if (a == Answer::No) return true;
  return Save();
}

void SplitFrame::NewTournament(bool askSaveChanges) {
  if (askSaveChanges && !SaveModified()) return;
  ReplaceRightPane(ViewKind::Empty, {});
  doc_.Empty();
  doc_.path.clear();
  doc_.SetModified(false);
  tree_->BuildTree();
  SetFrameTitle();
  UpdateCommandStates();
}

bool SplitFrame::OpenFile(const std::string& path, bool askSaveChanges) {
  if (askSaveChanges && !SaveModified()) return false;
  {
    // A trial read first: a file that cannot be read leaves the open tournament as it was.
    Document trial(doc_.app);
    if (FileError e = LoadDocument(trial, path)) {
      prompter_.Message(*e);
      // A file that is gone leaves the recent-file list; a damaged one stays to be seen to.
      if (!QFileInfo::exists(Q(path))) ForgetRecentFile(path);
      return false;
    }
  }
  ReplaceRightPane(ViewKind::Empty, {});
  doc_.Empty();
  if (FileError e = LoadDocument(doc_, path)) prompter_.Message(*e);  // changed meanwhile
  doc_.SetModified(false);
  AddRecentFile(path);
  tree_->BuildTree();
  SetFrameTitle();
  UpdateCommandStates();
  return true;
}

bool SplitFrame::SaveTo(const std::string& path) {
  if (FileError e = SaveDocument(doc_, path)) {
    prompter_.Message(*e);
    return false;
  }
  AddRecentFile(path);
  UpdateCommandStates();
  return true;
}

bool SplitFrame::Save() {
  if (doc_.path.empty()) return SaveAs();
  return SaveTo(doc_.path);
}

bool SplitFrame::SaveAs() {
  const auto path = askSaveFile(Q(doc_.app.Text(kTextFileFilter)), QStringLiteral("zlt"));
  return path && SaveTo(*path);
}

void SplitFrame::ChangeSport(int index) {
  if (index == doc_.app.sportIndex() || index < 0 || index > 7) return;
  if (!SaveModified()) return;
  ReplaceRightPane(ViewKind::Empty, {});
  doc_.Empty();
  doc_.app.SelectSport(index);
  NewTournament(false);
}

void SplitFrame::LoadRecentFiles() {
  recentFiles_.clear();
  for (int i = 1; i <= kRecentCount; ++i) {
    const std::string path =
        doc_.app.profile.ReadText(kRecentSection, "File" + std::to_string(i), "");
    if (!path.empty()) recentFiles_ << Q(path);
  }
}

void SplitFrame::SaveRecentFiles() {
  for (int i = 1; i <= kRecentCount; ++i) {
    const std::string value =
        i <= recentFiles_.size() ? recentFiles_[i - 1].toStdString() : std::string();
    doc_.app.profile.WriteText(kRecentSection, "File" + std::to_string(i), value);
  }
}

void SplitFrame::AddRecentFile(const std::string& path) {
  const QString absolute = QFileInfo(Q(path)).absoluteFilePath();
  recentFiles_.removeAll(absolute);
  recentFiles_.prepend(absolute);
  while (recentFiles_.size() > kRecentCount)
    recentFiles_.removeLast();
  SaveRecentFiles();
  LoadLocalizedMenu();
}

void SplitFrame::ForgetRecentFile(const std::string& path) {
  if (recentFiles_.removeAll(QFileInfo(Q(path)).absoluteFilePath()) == 0) return;
  SaveRecentFiles();
  LoadLocalizedMenu();
}

// ---- window events ------------------------------------------------------------------------

void SplitFrame::closeEvent(QCloseEvent* event) {
  if (SaveModified()) {
    // Saved, or the changes were not wanted: nothing is left to recover.
    if (recovery_) recovery_->Forget();
    event->accept();
  } else {
    event->ignore();
  }
}

void SplitFrame::dragEnterEvent(QDragEnterEvent* event) {
  if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void SplitFrame::dropEvent(QDropEvent* event) {
  const QList<QUrl> urls = event->mimeData()->urls();
  if (urls.isEmpty() || !urls.first().isLocalFile()) return;
  event->acceptProposedAction();
  OpenFile(QFile::encodeName(urls.first().toLocalFile()).toStdString());
}

}  // namespace zelta
