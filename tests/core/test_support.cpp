/*
 * Answers the core's dialogs from a test's script and builds the records a test works on. The
 * dialogs log their text and then take a reply from one shared queue, so a test has to script its
 * replies in the order in which the dialogs will come. The context fills its profile before the
 * program starts; clubs, players, disciplines and entries then go into its document.
 */
#include "test_support.h"

#include <gtest/gtest.h>

#include "sport/sport.h"

namespace zelta::test {

FakePrompter::Reply FakePrompter::Next(const std::string& what) {
  // ADD_FAILURE lets the test run on, so a reply is still needed. AskNumber and Choose find an
  // Answer the wrong kind and report a second failure.
  if (replies.empty()) {
    ADD_FAILURE() << "no scripted answer for: " << what;
    return Answer::Cancel;
  }
  Reply r = replies.front();
  replies.pop_front();
  return r;
}

Answer FakePrompter::Ask(const std::string& text, bool withCancel) {
  questions.push_back(text);
  Reply r = Next(text);
  if (auto* a = std::get_if<Answer>(&r)) {
    // A question without Cancel turns it into No, also when the Cancel comes from an empty script.
    if (*a == Answer::Cancel && !withCancel) return Answer::No;
    return *a;
  }
  ADD_FAILURE() << "expected a Yes/No answer for: " << text;
  return Answer::No;
}

std::optional<int> FakePrompter::AskNumber(const std::string& title, int, int, int) {
  questions.push_back(title);
  Reply r = Next(title);
  if (auto* n = std::get_if<std::optional<int>>(&r)) return *n;
  ADD_FAILURE() << "expected a number for: " << title;
  return std::nullopt;
}

std::optional<int> FakePrompter::Choose(const std::string& title,
                                        const std::vector<std::string>& items, int preselected) {
  questions.push_back(title);
  lastChoices = items;
  lastPreselected = preselected;
  Reply r = Next(title);
  if (auto* n = std::get_if<std::optional<int>>(&r)) return *n;
  ADD_FAILURE() << "expected a choice for: " << title;
  return std::nullopt;
}

namespace {
// Returns the same profile so that the initializer list can fill it before the app is built on it.
MemoryProfile& Prepared(MemoryProfile& p, int sport, int language) {
  p.values["PARAMETER/ZELTA"] = SportName(sport);
  p.values["PARAMETER/LANGUAGE"] = language == 1 ? "Deutsch" : "English";
  return p;
}
}  // namespace

Context::Context(int sport, int language)
    : app(Prepared(profile, sport, language), prompter, clock, random), doc(app) {
  app.Start();
}

Verein* Context::AddClub(const std::string& name) {
  auto* v = new Verein(kNoNumber, name);
  doc.VereinListe.Add(v);
  return v;
}

Spieler* Context::AddPlayer(const std::string& name, Verein* club, int sex) {
  auto* s = new Spieler(kNoNumber, name);
  s->club = club;
  s->sex = sex;
  doc.SpielerListe.Add(s);
  return s;
}

Diszi* Context::AddDiszi(const std::string& name) {
  auto* d = new Diszi(app.sport(), app.courtCount());
  d->name = name;
  doc.DisziListe.Add(d);
  return d;
}

Meldung* Context::AddEntry(Diszi* d, std::initializer_list<Spieler*> players) {
  auto* m = new Meldung(d);
  for (Spieler* p : players)
    m->LinkPlayer(p);
  m->EntryName();
  d->entries.Add(m);
  return m;
}

}  // namespace zelta::test
