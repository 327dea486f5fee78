/*
 * Lets a test drive the program without a user: the prompter logs what the core says and answers
 * from queues filled beforehand, and a scoped runner answers the dialogs. A Session starts the
 * application on an in-memory profile and adds records to its document. Test classes enter a
 * shared registry during static initialisation, and main walks it afterwards.
 */
#include "gui_test_support.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include "sport/sport.h"
#include "window/sheet_table.h"

namespace zelta::guitest {

void RecordingPrompter::Message(const std::string& text) {
  messages.push_back(text);
  if (!realBoxes) return;
  QMessageBox box(QMessageBox::Information, QStringLiteral("ZELTA"), QString::fromStdString(text),
                  QMessageBox::Ok, QApplication::activeWindow());
  // The timer has to be set before exec(), which blocks until the box closes.
  QTimer::singleShot(100, &box, [&box] { box.accept(); });
  box.exec();
}

Answer RecordingPrompter::Ask(const std::string& text, bool withCancel) {
  questions.push_back(text);
  Answer a = Answer::No;
  if (!answers.empty()) {
    a = answers.front();
    answers.pop_front();
  }
  if (a == Answer::Cancel && !withCancel) a = Answer::No;
  return a;
}

// The limits are not applied to the queued number. An empty queue and a queued nullopt both mean
// Cancel.
std::optional<int> RecordingPrompter::AskNumber(const std::string& title, int, int, int) {
  questions.push_back(title);
  if (numbers.empty()) return std::nullopt;
  const std::optional<int> n = numbers.front();
  numbers.pop_front();
  return n;
}

std::optional<int> RecordingPrompter::Choose(const std::string& title,
                                             const std::vector<std::string>&, int preselected) {
  lastPreselected = preselected;
  return AskNumber(title, 0, 0, 0);
}

namespace {
// Runs while Session's members are initialised, so the profile is filled before the application is
// constructed on it.
MemoryProfile& Prepared(MemoryProfile& p, int sport, int language) {
  p.values["PARAMETER/ZELTA"] = SportName(sport);
  p.values["PARAMETER/LANGUAGE"] = language == 1 ? "Deutsch" : "English";
  return p;
}
}  // namespace

Session::Session(int sport, int language)
    : app(Prepared(profile, sport, language), prompter, clock, random), doc(app) {
  app.Start();
}

Verein* Session::AddClub(const std::string& name) {
  auto* v = new Verein(kNoNumber, name);
  doc.VereinListe.Add(v);
  return v;
}

Spieler* Session::AddPlayer(const std::string& name, Verein* club) {
  auto* s = new Spieler(kNoNumber, name);
  s->club = club;
  doc.SpielerListe.Add(s);
  return s;
}

Diszi* Session::AddDiszi(const std::string& name) {
  auto* d = new Diszi(app.sport(), app.courtCount());
  d->name = name;
  doc.DisziListe.Add(d);
  return d;
}

Diszi* Session::AddStartable(const std::string& name, int n, int system) {
  Diszi* d = AddDiszi(name);
  d->system = system;
  Verein* club = AddClub("Club " + name);
  for (int i = 0; i < n; ++i) {
    auto* e = new Meldung(d);
    e->LinkPlayer(AddPlayer(name + " " + std::to_string(i + 1), club));
    e->EntryName();
    d->entries.Add(e);
  }
  return d;
}

QWidget* OpenEditor(SheetTable& table, int row, int col) {
  // Editors closed before are deleted later; they must not be found again.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  const QModelIndex index = table.model()->index(row, col);
  table.setCurrentIndex(index);
  table.edit(index);
  return table.findChild<QWidget*>(QStringLiteral("cellEditor"));
}

std::vector<TestFactory>& Registry() {
  // Created on first use, so registrations from other source files work whatever order their
  // statics are initialised in.
  static std::vector<TestFactory> tests;
  return tests;
}

ScopedDialogRunner::ScopedDialogRunner(std::function<int(QDialog&, int)> play)
    : previous_(SetDialogRunner([this, play](QDialog& d) { return play(d, shown++); })) {}

ScopedDialogRunner::~ScopedDialogRunner() {
  SetDialogRunner(previous_);
}

void Settle() {
  // processEvents leaves deferred deletions made outside an event loop pending, so they are sent
  // explicitly; further rounds catch what earlier ones queued.
  for (int i = 0; i < 3; ++i) {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

}  // namespace zelta::guitest
