// Printing whole draws and lists through the tree, the fee list and the referee forms, each
// into the print folder and checked as pages (pdftoppm) and, for the forms, as text.
#include <QDir>
#include <QImage>
#include <QPrinterInfo>
#include <QProcess>
#include <QProgressDialog>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "app/command_table.h"
#include "app/text_ids.h"
#include "gui_test_support.h"
#include "model/options_table.h"
#include "model/plan.h"
#include "model/records.h"
#include "print/print_folder.h"
#include "print/sheet_printer.h"
#include "print/tree_printer.h"
#include "systems/discipline_start.h"
#include "window/split_frame.h"
#include "window/tree_view.h"

namespace zelta::guitest {

namespace {

// The print folder of one test; printing goes back to the printer afterwards.
struct Folder {
  Folder() { SetPrintFolder(dir.path()); }
  ~Folder() {
    SetPrintFolder({});
    TreePrintWatcher() = nullptr;
  }
  QStringList Files() const {
    return QDir(dir.path()).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name);
  }
  QString Path(const QString& name) const { return QDir(dir.path()).filePath(name); }
  QTemporaryDir dir;
};

// The pages of a PDF as grey pictures.
QList<QImage> Pages(const QString& pdf, int dpi = 40) {
  QTemporaryDir out;
  QProcess::execute(QStringLiteral("pdftoppm"),
                    {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-gray"),
                     QStringLiteral("-png"), pdf, QDir(out.path()).filePath(QStringLiteral("p"))});
  QList<QImage> pages;
  for (const QString& name :
       QDir(out.path()).entryList({QStringLiteral("*.png")}, QDir::Files, QDir::Name))
    pages << QImage(QDir(out.path()).filePath(name)).convertToFormat(QImage::Format_Grayscale8);
  return pages;
}

QString PdfText(const QString& pdf) {
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
  p.waitForFinished();
  return QString::fromUtf8(p.readAllStandardOutput());
}

bool HavePoppler() {
  return !QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty() &&
         !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
}

// Every file of the folder has pages, all in the orientation asked.
void CheckFiles(const Folder& folder, int files, bool landscape) {
  const QStringList names = folder.Files();
  QCOMPARE(names.size(), files);
  for (const QString& name : names) {
    const QList<QImage> pages = Pages(folder.Path(name));
    QVERIFY2(!pages.isEmpty(), qPrintable(name));
    for (const QImage& page : pages)
      QVERIFY2((page.width() > page.height()) == landscape, qPrintable(name));
  }
}

bool Dark(const QImage& image, int x, int y) {
  return qGray(image.pixel(x, y)) < 235;
}

// The dotted separators: rows inked from the page's left edge to its right edge.
int Separators(const QImage& page) {
  int first = page.width(), last = -1;
  for (int y = 0; y < page.height(); ++y)
    for (int x = 0; x < page.width(); ++x)
      if (Dark(page, x, y)) {
        first = std::min(first, x);
        last = std::max(last, x);
      }
  int lines = 0;
  bool inLine = false;
  for (int y = 0; y < page.height(); ++y) {
    int left = -1, right = -1;
    for (int x = 0; x < page.width(); ++x)
      if (Dark(page, x, y)) {
        if (left < 0) left = x;
        right = x;
      }
    const bool full =
        left >= 0 && left <= first + 2 && right >= last - 2 && right - left > page.width() * 3 / 4;
    if (full && !inLine) ++lines;
    inLine = full;
  }
  return lines;
}

// The lowest inked row, as a share of the page's height.
double InkedTo(const QImage& page) {
  for (int y = page.height() - 1; y >= 0; --y)
    for (int x = 0; x < page.width(); ++x)
      if (Dark(page, x, y)) return static_cast<double>(y) / page.height();
  return 0;
}

// Where the table is inked, as shares of the page: the rows between the header's title and
// the footer's lines.
QRectF TableInk(const QImage& page) {
  int left = page.width(), right = -1, top = page.height(), bottom = -1;
  for (int y = page.height() * 14 / 100; y < page.height() * 83 / 100; ++y)
    for (int x = 0; x < page.width(); ++x)
      if (Dark(page, x, y)) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
  if (right < 0) return {};
  return QRectF(static_cast<double>(left) / page.width(), static_cast<double>(top) / page.height(),
                static_cast<double>(right - left) / page.width(),
                static_cast<double>(bottom - top) / page.height());
}

// Horizontal runs of ink at least a quarter of the page wide that do not reach its edges: the
// top and bottom walls of the tally boxes.
int BoxWalls(const QImage& page) {
  int walls = 0;
  for (int y = 0; y < page.height(); ++y) {
    int run = 0, longest = 0;
    for (int x = 0; x < page.width(); ++x) {
      run = Dark(page, x, y) ? run + 1 : 0;
      longest = std::max(longest, run);
    }
    const bool wall = longest > page.width() / 4 && longest < page.width() * 3 / 4;
    if (wall) ++walls;
  }
  return walls;
}

struct Frame {
  explicit Frame(int language = 0) : s(0, language) {}
  SplitFrame& Open() {
    frame = std::make_unique<SplitFrame>(s.doc, s.prompter);
    return *frame;
  }
  Diszi* Started(const std::string& name, int n, int system, int koMode = 0,
                 int groupsOrRounds = 1) {
    Diszi* d = s.AddStartable(name, n, system);
    d->koMode = koMode;
    d->groupsOrRounds = groupsOrRounds;
    d->lastCourt = 20;
    DisziInfo info;
    if (PrepareStart(s.doc, *d, &info) || StartDraw(s.doc, *d)) return nullptr;
    return d;
  }
  Session s;
  std::unique_ptr<SplitFrame> frame;
};

}  // namespace

class TreePrinterTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    if (!HavePoppler()) QSKIP("pdftoppm and pdftotext (poppler-utils) are needed");
  }

  // The whole draw of a double elimination of 11 entries: one job in landscape that uses the
  // page, as far as fitting it to the page's width may enlarge it; the tree is expanded and
  // selected as before.
  void wholeDrawOfADoubleElimination() {
    Folder folder;
    Frame f;
    QVERIFY(f.Started("Double", 11, kElimination, 1));
    SplitFrame& frame = f.Open();
    NavigationTree& tree = frame.tree()->model();
    TreeNode* before = tree.selected();
    QVERIFY(!tree.matchesItem->expanded);
    QVERIFY(frame.IsCommandEnabled(Cmd::PrintDisciplines));
    frame.RunCommand(Cmd::PrintDisciplines);
    CheckFiles(folder, 1, true);
    QCOMPARE(tree.selected(), before);
    QVERIFY(!tree.matchesItem->expanded);
    QVERIFY(!frame.tree()->ItemOf(tree.matchesItem)->isExpanded());
  }

  // Fitted to the page's width (the default), a short narrow draw is enlarged up to twice its
  // size, a tall one only as far as the page's height allows, one longer than a page not at
  // all; a group table wider than the page is reduced onto fewer pages.
  void viewsAreFittedToThePage_data() {
    QTest::addColumn<int>("system");
    QTest::addColumn<int>("entries");
    QTest::addColumn<int>("koMode");
    QTest::addColumn<double>("widthGrowth");  // of the first page's table, at least
    QTest::addColumn<double>("heightGrowth");
    QTest::newRow("single elimination of 4") << int{kElimination} << 4 << 0 << 1.8 << 1.8;
    QTest::newRow("double elimination of 11") << int{kElimination} << 11 << 1 << 1.0 << 1.02;
    QTest::newRow("single elimination of 64") << int{kElimination} << 64 << 0 << 1.0 << 1.0;
    QTest::newRow("one group of 24") << int{kRoundRobin} << 24 << 0 << 0.0 << 0.0;
  }

  void viewsAreFittedToThePage() {
    QFETCH(int, system);
    QFETCH(int, entries);
    QFETCH(int, koMode);
    QFETCH(double, widthGrowth);
    QFETCH(double, heightGrowth);
    Folder folder;
    Frame f;
    QVERIFY(f.Started("Draw", entries, system, koMode));
    SplitFrame& frame = f.Open();
    frame.RunCommand(Cmd::PrintDisciplines);
    ProgramPrintOptions().fitToPageWidth = false;
    frame.RunCommand(Cmd::PrintDisciplines);
    ProgramPrintOptions().fitToPageWidth = true;
    const QStringList files = folder.Files();
    QCOMPARE(files.size(), 2);
    const QList<QImage> fitted = Pages(folder.Path(files[0]));
    const QList<QImage> natural = Pages(folder.Path(files[1]));
    QVERIFY(!fitted.isEmpty() && !natural.isEmpty());
    if (widthGrowth == 0.0) {  // reduced
      QVERIFY2(fitted.size() < natural.size(),
               qPrintable(
                   QStringLiteral("%1 pages, %2 unfitted").arg(fitted.size()).arg(natural.size())));
      return;
    }
    QCOMPARE(fitted.size(), natural.size());
    const QRectF fittedInk = TableInk(fitted[0]), naturalInk = TableInk(natural[0]);
    const QString sizes = QStringLiteral("fitted %1 x %2, unfitted %3 x %4")
                              .arg(fittedInk.width())
                              .arg(fittedInk.height())
                              .arg(naturalInk.width())
                              .arg(naturalInk.height());
    QVERIFY2(fittedInk.width() >= naturalInk.width() * widthGrowth, qPrintable(sizes));
    QVERIFY2(fittedInk.height() >= naturalInk.height() * heightGrowth, qPrintable(sizes));
    QVERIFY2(fittedInk.width() <= naturalInk.width() * 2.2, qPrintable(sizes));
  }

  // Every group of a round robin prints as a table of its own, in landscape; a discipline that
  // has not started prints nothing when all are chosen.
  void groupTablesOfAllDisciplines() {
    Folder folder;
    Frame f;
    QVERIFY(f.Started("Groups", 8, kRoundRobin, 0, 2));
    f.s.AddStartable("Boarding", 4, kElimination);
    SplitFrame& frame = f.Open();
    f.s.prompter.numbers = {0};  // the "all" choice heads the list
    frame.RunCommand(Cmd::PrintDisciplines);
    CheckFiles(folder, 2, true);
  }

  // The entries of all disciplines: one portrait list per discipline with entries.
  void entriesOfAllDisciplines() {
    Folder folder;
    Frame f;
    f.s.AddStartable("Men", 5, kElimination);
    f.s.AddStartable("Women", 3, kElimination);
    f.s.AddDiszi("Nobody");
    SplitFrame& frame = f.Open();
    f.s.prompter.numbers = {0};
    frame.RunCommand(Cmd::PrintEntries);
    CheckFiles(folder, 2, false);
    // One discipline chosen: its list alone.
    f.s.prompter.numbers = {3};  // all, Men, Nobody, Women
    frame.RunCommand(Cmd::PrintEntries);
    QCOMPARE(folder.Files().size(), 3);
  }

  // A fee list goes through the table's own Print command, with no dialog into the folder.
  void feeList() {
    Folder folder;
    Frame f;
    f.s.AddStartable("Men", 5, kElimination);
    SplitFrame& frame = f.Open();
    NavigationTree& tree = frame.tree()->model();
    TreeNode* fees = tree.feesItem->children.front().get();
    frame.tree()->SelectNode(fees);
    QVERIFY(frame.IsCommandEnabled(Cmd::Print));
    frame.RunCommand(Cmd::Print);
    CheckFiles(folder, 1, false);
  }

  // Clubs and players of all clubs; a job of more than a few views shows its progress and
  // stops when it is cancelled.
  void progressOfALongJobCanBeCancelled() {
    Folder folder;
    Frame f;
    for (const char* name : {"A", "B", "C", "D", "E"})
      f.s.AddPlayer(std::string("Player ") + name, f.s.AddClub(std::string("Club ") + name));
    f.s.AddClub("Empty");
    SplitFrame& frame = f.Open();
    int seen = 0;
    TreePrintWatcher() = [&](QProgressDialog* progress) {
      QVERIFY(progress);
      QVERIFY(progress->isVisible());
      if (++seen == 2) progress->cancel();
    };
    f.s.prompter.numbers = {0};
    frame.RunCommand(Cmd::PrintPlayers);
    QCOMPARE(seen, 2);
    QCOMPARE(folder.Files().size(), 2);

    // Three views print without a progress dialog; the club without players is skipped.
    TreePrintWatcher() = [&](QProgressDialog* progress) { QVERIFY(!progress); };
    f.s.prompter.numbers = {1};  // Club A
    frame.RunCommand(Cmd::PrintPlayers);
    QCOMPARE(folder.Files().size(), 3);
    f.s.prompter.numbers = {4};  // all, A, B, C, D, E, Empty: the empty club's card
    frame.RunCommand(Cmd::PrintClubs);
    QCOMPARE(folder.Files().size(), 4);
  }

  // Referee forms: two of two per page and three of three per page each fill a page with dotted
  // lines between them; two of three wait for the command, which prints them in the upper two
  // thirds. The command is enabled only while forms wait.
  void refereeFormPages() {
    Folder folder;
    Frame f;
    Diszi* d = f.Started("Singles", 8, kElimination);
    QVERIFY(d);
    SplitFrame& frame = f.Open();
    RefereeFormSpool& spool = f.s.app.formSpool();
    const Runde& first = *d->plan->round(0);
    QVERIFY(!frame.IsCommandEnabled(Cmd::PrintRefereeForms));

    f.s.app.SetFormsPerPage(2);
    spool.AddRefereeForm(*d->plan, *first.match(0), 2);
    QVERIFY(frame.IsCommandEnabled(Cmd::PrintRefereeForms));
    spool.AddRefereeForm(*d->plan, *first.match(1), 2);
    QCOMPARE(spool.pendingCount(), 0);
    QCOMPARE(folder.Files().size(), 1);

    f.s.app.SetFormsPerPage(3);
    for (std::size_t i = 0; i < 3; ++i)
      spool.AddRefereeForm(*d->plan, *first.match(i), 3);
    QCOMPARE(folder.Files().size(), 2);

    spool.AddRefereeForm(*d->plan, *first.match(0), 3);
    spool.AddRefereeForm(*d->plan, *first.match(1), 3);
    QCOMPARE(folder.Files().size(), 2);
    QVERIFY(frame.IsCommandEnabled(Cmd::PrintRefereeForms));
    frame.RunCommand(Cmd::PrintRefereeForms);
    QVERIFY(!frame.IsCommandEnabled(Cmd::PrintRefereeForms));
    QCOMPARE(folder.Files().size(), 3);

    struct Expect {
      int separators;
      double inkedTo;  // the lowest ink at most this far down the page
    };
    const Expect expect[] = {{1, 1.0}, {2, 1.0}, {2, 0.67}};
    for (int i = 0; i < 3; ++i) {
      const QList<QImage> pages = Pages(folder.Path(folder.Files()[i]), 50);
      QCOMPARE(pages.size(), 1);
      QVERIFY(pages[0].height() > pages[0].width());
      QCOMPARE(Separators(pages[0]), expect[i].separators);
      QVERIFY(InkedTo(pages[0]) <= expect[i].inkedTo);
      QVERIFY(InkedTo(pages[0]) > expect[i].inkedTo - 0.34);
    }
    // A form waiting when the forms per page change is printed first, on the old layout.
    spool.AddRefereeForm(*d->plan, *first.match(2), 3);
    QVERIFY(!StoreOption(f.s.doc, OptionField::FormsPerPage, "1"));
    QCOMPARE(f.s.app.formsPerPage(), 1);
    QCOMPARE(spool.pendingCount(), 0);
    QCOMPARE(folder.Files().size(), 4);
    QCOMPARE(Separators(Pages(folder.Path(folder.Files()[3]), 50).value(0)), 1);

    const QString text = PdfText(folder.Path(folder.Files()[0]));
    QVERIFY2(text.contains(QRegularExpression(QStringLiteral("Court\\s+:"))), qPrintable(text));
    QVERIFY(text.contains(QRegularExpression(QStringLiteral("Discipline\\s+:\\s+Singles"))));
    QVERIFY(text.contains(QRegularExpression(QStringLiteral("Winner\\s+:"))));
    QVERIFY(text.contains(QString::fromStdString(first.match(0)->home->name)));
  }

  // Without a printer (and no print folder) the forms stay spooled, the command stays enabled,
  // and the user hears of it once, not at every form.
  void withoutAPrinterFormsWaitAndTheUserIsToldOnce() {
    if (!QPrinterInfo::availablePrinters().isEmpty()) QSKIP("this machine has a printer");
    Frame f;
    Diszi* d = f.Started("Singles", 8, kElimination);
    QVERIFY(d);
    SplitFrame& frame = f.Open();
    const Runde& first = *d->plan->round(0);
    RefereeFormSpool& spool = f.s.app.formSpool();
    f.s.app.SetFormsPerPage(1);
    for (std::size_t i = 0; i < 3; ++i)
      spool.AddRefereeForm(*d->plan, *first.match(i), 1);
    frame.RunCommand(Cmd::PrintRefereeForms);
    QCOMPARE(spool.pendingCount(), 3);
    QVERIFY(frame.IsCommandEnabled(Cmd::PrintRefereeForms));
    QCOMPARE(f.s.prompter.messages.size(), std::size_t{1});
    QCOMPARE(f.s.prompter.messages[0], f.s.app.Text(kMsgNoPrinterForms));

    // Once a folder takes the job, all of them print, one page each.
    Folder folder;
    frame.RunCommand(Cmd::PrintRefereeForms);
    QCOMPARE(spool.pendingCount(), 0);
    QCOMPARE(folder.Files().size(), 3);
  }

  // Tally boxes for a set to eleven, and the rows of a team of three: the first players carry
  // the start numbers without zeros, a club stands where it changes.
  void tallyBoxesAndTeamsOfThree() {
    Folder folder;
    Frame f;
    Verein* north = f.s.AddClub("North");
    Verein* south = f.s.AddClub("South");
    Diszi* d = f.s.AddDiszi("Teams");
    d->system = kElimination;
    d->playersPerEntry = 3;
    d->SetSetsToWin(2);
    d->SetPointsPerSet(11);
    d->lastCourt = 20;
    for (int e = 0; e < 4; ++e) {
      auto* m = new Meldung(d);
      for (int i = 0; i < 3; ++i)
        m->LinkPlayer(
            f.s.AddPlayer("P" + std::to_string(e) + std::to_string(i), i < 2 ? north : south));
      m->EntryName();
      m->name = "00" + std::to_string(e + 7) + " " + m->name;  // start numbers 7..10
      d->entries.AddTail(m);
    }
    d->entries.Renumber();
    DisziInfo info;
    QVERIFY(!PrepareStart(f.s.doc, *d, &info));
    QVERIFY(!StartDraw(f.s.doc, *d));
    SplitFrame& frame = f.Open();
    const Spiel& match = *d->plan->round(0)->match(0);
    QVERIFY(match.home && match.guest);
    f.s.app.formSpool().AddRefereeForm(*d->plan, match, 1);
    QCOMPARE(folder.Files().size(), 1);
    const QString pdf = folder.Path(folder.Files()[0]);
    const QString text = PdfText(pdf);
    const QString homeFirst = QString::fromStdString(match.home->players()[0]->name);
    const QString number = QString::number(
        QString::fromStdString(match.home->name).section(QLatin1Char(' '), 0, 0).toInt());
    QVERIFY2(number.toInt() > 0, qPrintable(QString::fromStdString(match.home->name)));
    QVERIFY2(text.contains(number + QLatin1Char(' ') + homeFirst), qPrintable(text));
    QCOMPARE(text.count(QStringLiteral("North")), 2);  // once per side
    QCOMPARE(text.count(QStringLiteral("South")), 2);
    const QList<QImage> pages = Pages(pdf, 50);
    QCOMPARE(pages.size(), 1);
    // Two rows of a home and a guest box, each with a top and a bottom wall.
    QVERIFY(BoxWalls(pages[0]) >= 4);
    (void)frame;
  }
};

namespace {
const Registered<TreePrinterTest> registered;
}

}  // namespace zelta::guitest

#include "tree_printer_test.moc"
