// The entry dialogs and the transfer dialog, filled and closed by the test as a user would.

// Before Qt's headers: their keyword `slots` would clash with the entry dialog's slots.
#include "model/entry_commands.h"

#include <QGroupBox>
#include <QTest>
#include <functional>

#include "app/command_table.h"
#include "app/text_ids.h"
#include "dialogs/meldung_dialog.h"
#include "dialogs/uebernahme_dialog.h"
#include "gui_test_support.h"
#include "model/records.h"
#include "views/grid_lists.h"
#include "window/sheet_table.h"
#include "window/split_frame.h"
#include "window/tree_view.h"

namespace zelta::guitest {

namespace {

// Plays the user on every dialog shown while it lives; each call gets the next step.
class Script {
 public:
  using Step = std::function<int(QDialog&)>;
  explicit Script(std::vector<Step> steps)
      : steps_(std::move(steps)), previous_(SetDialogRunner([this](QDialog& d) {
          if (shown >= static_cast<int>(steps_.size())) return int(QDialog::Rejected);
          return steps_[shown++](d);
        })) {}
  ~Script() { SetDialogRunner(previous_); }
  int shown = 0;

 private:
  std::vector<Step> steps_;
  DialogRunner previous_;
};

// Presses OK as a user would: a refused check leaves the dialog open and gives Rejected.
int PressOk(QDialog& d) {
  d.accept();
  return d.result() == QDialog::Accepted ? QDialog::Accepted : QDialog::Rejected;
}

QStringList Items(const QComboBox* box) {
  QStringList names;
  for (int i = 0; i < box->count(); ++i)
    names << box->itemText(i);
  return names;
}

void Choose(QComboBox* box, const QString& name) {
  const int i = box->findText(name);
  QVERIFY2(i >= 0, qPrintable(name));
  box->setCurrentIndex(i);
}

void Type(QComboBox* box, const QString& text) {
  box->setCurrentIndex(-1);
  box->setEditText(text);
}

MeldungDialog& Entry(QDialog& d) {
  return dynamic_cast<MeldungDialog&>(d);
}

Meldung* AddEntry(Diszi* d, std::initializer_list<Spieler*> players) {
  auto* m = new Meldung(d);
  for (Spieler* p : players)
    m->LinkPlayer(p);
  m->EntryName();
  d->entries.Add(m);
  return m;
}

// Two clubs with two men and a woman each.
struct People {
  explicit People(Session& s)
      : a(s.AddClub("Alpha")),
        b(s.AddClub("Beta")),
        meier(s.AddPlayer("Meier", a)),
        lang(s.AddPlayer("Lang", a)),
        anna(s.AddPlayer("Anna", a)),
        otto(s.AddPlayer("Otto", b)),
        paul(s.AddPlayer("Paul", b)),
        berta(s.AddPlayer("Berta", b)) {
    anna->sex = 1;
    berta->sex = 1;
  }
  Verein* a;
  Verein* b;
  Spieler *meier, *lang, *anna, *otto, *paul, *berta;
};

}  // namespace

class MeldungDialogTest : public QObject {
  Q_OBJECT

 private slots:
  // Each of the six dialogs: the slots of the discipline's players, the start number editable
  // only when changing, and OK hands the chosen players to the entry.
  void sixVariantsTakeTheChosenPlayers() {
    for (int players = 1; players <= 3; ++players) {
      for (const bool create : {true, false}) {
        const QString label = QStringLiteral("%1 players, %2").arg(players).arg(create);
        Session s;
        s.app.SetEntryNumbers(1);
        s.doc.entryCounter = 4;
        People p(s);
        Diszi* d = s.AddDiszi("Open");
        d->playersPerEntry = players;
        d->sexRule = kAnySex;
        const std::vector<Spieler*> old = {p.meier, p.lang, p.anna};
        const std::vector<QString> chosen = {QStringLiteral("Otto"), QStringLiteral("Paul"),
                                             QStringLiteral("Berta")};
        Meldung* changed = nullptr;
        if (!create) {
          changed = AddEntry(d, {});
          for (int i = 0; i < players; ++i)
            changed->LinkPlayer(old[i]);
          changed->startNumber = 3;
          changed->EntryName();
        }
        Script script({[&](QDialog& dialog) {
          MeldungDialog& m = Entry(dialog);
          [&] {
            QCOMPARE(m.slotCount(), players);
            QCOMPARE(m.startNumberField()->isEnabled(), !create);
            QCOMPARE(m.startNumberField()->text(), QString(create ? "5" : "3"));
            QCOMPARE(m.disciplineLabel()->text(), QStringLiteral("Open"));
            QCOMPARE(m.numberLabel()->text(), create ? QStringLiteral("1") : QString());
            QCOMPARE(m.playerBox(0)->isEditable(), create);
            QCOMPARE(m.clubBox(0)->isEditable(), create);
          }();
          if (!create) m.startNumberField()->setText(QStringLiteral("12"));
          for (int i = 0; i < players; ++i) {
            Choose(m.clubBox(i), QStringLiteral("Beta"));
            Choose(m.playerBox(i), chosen[i]);
          }
          // A chosen player's sex shows on the buttons.
          if (players == 3) [&] { QVERIFY(m.femaleButton(2)->isChecked()); }();
          return PressOk(dialog);
        }});
        if (create) {
          RunNewEntries(nullptr, s.doc, *d, {});
        } else {
          QVERIFY(RunChangeEntry(nullptr, s.doc, *changed));
        }
        QVERIFY2(d->entries.count() == 1, qPrintable(label));
        const Meldung* e = d->entries.head();
        QCOMPARE(static_cast<int>(e->players().size()), players);
        for (int i = 0; i < players; ++i)
          QCOMPARE(QString::fromStdString(e->players()[i]->name), chosen[i]);
        QCOMPARE(e->startNumber, create ? 5 : 12);
        QCOMPARE(s.doc.entryCounter, create ? 5 : 4);
        QVERIFY(s.doc.modified);
        // The former players are free again.
        if (!create) QVERIFY(p.meier->entries.empty());
      }
    }
  }

  // A refused check shows the core's message and leaves the dialog open with what was typed.
  void refusalKeepsTheTypedValues() {
    Session s;
    People p(s);
    Diszi* d = s.AddDiszi("Mixed");
    d->playersPerEntry = 2;
    d->sexRule = kMixed;
    QStringList shown;
    Script script({[&](QDialog& dialog) {
      MeldungDialog& m = Entry(dialog);
      m.showMessage = [&](const QString& t) { shown << t; };
      // The slots start with the sexes the discipline asks for.
      [&] {
        QVERIFY(m.femaleButton(0)->isChecked());
        QVERIFY(m.maleButton(1)->isChecked());
      }();
      Type(m.playerBox(0), QStringLiteral("Neu"));
      m.maleButton(0)->setChecked(true);
      Choose(m.playerBox(1), QStringLiteral("Otto"));
      if (PressOk(dialog) == QDialog::Accepted) return int(QDialog::Accepted);
      [&] {
        QCOMPARE(shown, QStringList{QStringLiteral("Player 1 has an illegal sex")});
        QCOMPARE(m.playerBox(0)->currentText(), QStringLiteral("Neu"));
        QCOMPARE(m.playerBox(1)->currentText(), QStringLiteral("Otto"));
        QVERIFY(m.maleButton(0)->isChecked());
      }();
      m.femaleButton(0)->setChecked(true);
      return PressOk(dialog);
    }});
    RunNewEntries(nullptr, s.doc, *d, {});
    QCOMPARE(d->entries.count(), 1);
    Spieler* made = s.doc.SpielerListe.FindByName("Neu");
    QVERIFY(made);
    QCOMPARE(made->sex, 1);
    QCOMPARE(made->club, p.a);  // the first club, as the list showed it
  }

  // A typed club exists as soon as OK was pressed, even when a later check refuses: every
  // slot's list offers it. The typed player comes only with the entry.
  void typedClubAppearsAtOnceAndPlayerAfterOk() {
    Session s;
    People p(s);
    Diszi* d = s.AddDiszi("Doubles");
    d->playersPerEntry = 2;
    QStringList shown;
    Script script({[&](QDialog& dialog) {
      MeldungDialog& m = Entry(dialog);
      m.showMessage = [&](const QString& t) { shown << t; };
      Type(m.clubBox(0), QStringLiteral("  Gamma "));
      Type(m.playerBox(0), QStringLiteral("Neumann"));
      // Meier plays for Alpha, not Beta.
      Choose(m.clubBox(1), QStringLiteral("Beta"));
      Type(m.playerBox(1), QStringLiteral("Meier"));
      if (PressOk(dialog) == QDialog::Accepted) return int(QDialog::Accepted);
      [&] {
        QCOMPARE(shown, QStringList{QStringLiteral("Player 2 belongs already to another club")});
        QVERIFY(s.doc.VereinListe.FindByName("Gamma"));
        QVERIFY(!s.doc.SpielerListe.FindByName("Neumann"));
        QVERIFY(Items(m.clubBox(1)).contains(QStringLiteral("Gamma")));
        QCOMPARE(m.clubBox(0)->currentText(), QStringLiteral("Gamma"));
        QCOMPARE(m.playerBox(0)->currentText(), QStringLiteral("Neumann"));
      }();
      Choose(m.playerBox(1), QStringLiteral("Otto"));
      return PressOk(dialog);
    }});
    RunNewEntries(nullptr, s.doc, *d, {});
    Spieler* made = s.doc.SpielerListe.FindByName("Neumann");
    QVERIFY(made);
    QCOMPARE(made->club, s.doc.VereinListe.FindByName("Gamma"));
    QCOMPARE(d->entries.head()->players(), (std::vector<Spieler*>{made, p.otto}));
  }

  // An existing player typed with another club: refused with the slot's number; Cancel then
  // takes the club made for the attempt away again.
  void typedPlayerOfAnotherClubAndCancel() {
    Session s;
    People p(s);
    Diszi* d = s.AddDiszi("Singles");
    QStringList shown;
    Script script({[&](QDialog& dialog) {
      MeldungDialog& m = Entry(dialog);
      m.showMessage = [&](const QString& t) { shown << t; };
      Type(m.clubBox(0), QStringLiteral("Delta"));
      Type(m.playerBox(0), QStringLiteral("Meier"));
      PressOk(dialog);
      dialog.reject();
      return dialog.result();
    }});
    RunNewEntries(nullptr, s.doc, *d, {});
    QCOMPARE(shown, QStringList{QStringLiteral("Player 1 belongs already to another club")});
    QCOMPARE(d->entries.count(), 0);
    QVERIFY(!s.doc.VereinListe.FindByName("Delta"));
  }

  // The club choice refills an open slot's player list with that club's players of the slot's
  // sex; the sex buttons refill it too; a chosen player stops the refill.
  void clubChoiceRefillsThePlayerList() {
    Session s;
    People p(s);
    Diszi* d = s.AddDiszi("Singles");
    Meldung entry(d);
    MeldungDialog m(s.doc, entry, true, 1);
    QCOMPARE(m.playerBox(0)->currentIndex(), -1);
    QCOMPARE(Items(m.playerBox(0)), (QStringList{"Lang", "Meier", "Otto", "Paul"}));
    Choose(m.clubBox(0), QStringLiteral("Beta"));
    QCOMPARE(Items(m.playerBox(0)), (QStringList{"Otto", "Paul"}));
    QCOMPARE(m.playerBox(0)->currentIndex(), -1);
    m.femaleButton(0)->click();
    QCOMPARE(Items(m.playerBox(0)), QStringList{"Berta"});
    m.maleButton(0)->click();
    Choose(m.playerBox(0), QStringLiteral("Paul"));
    Choose(m.clubBox(0), QStringLiteral("Alpha"));
    QCOMPARE(Items(m.playerBox(0)), (QStringList{"Otto", "Paul"}));
    QCOMPARE(m.playerBox(0)->currentText(), QStringLiteral("Paul"));
  }

  // The change dialog opens at the entry's players, each first in his list; players of other
  // entries of the discipline are not offered.
  void changeDialogOffersFreePlayers() {
    Session s;
    People p(s);
    Diszi* d = s.AddDiszi("Singles");
    Meldung* mine = AddEntry(d, {p.otto});
    AddEntry(d, {p.meier});
    MeldungDialog m(s.doc, *mine, false, 0);
    QCOMPARE(Items(m.playerBox(0)), (QStringList{"Otto", "Lang", "Paul"}));
    QCOMPARE(m.playerBox(0)->currentText(), QStringLiteral("Otto"));
    QCOMPARE(m.clubBox(0)->currentText(), QStringLiteral("Beta"));
    m.startNumberField()->setText(QStringLiteral("x"));
    QStringList shown;
    m.showMessage = [&](const QString& t) { shown << t; };
    m.accept();
    QCOMPARE(m.result(), int(QDialog::Rejected));
    QCOMPARE(shown.size(), 1);
    QVERIFY(shown[0].startsWith(QStringLiteral("Please enter a whole number")));
  }

  // New entry repeats while the discipline is boarding; Cancel ends it.
  void newEntryRepeatsUntilCancel() {
    Session s;
    People p(s);
    Diszi* d = s.AddDiszi("Singles");
    QStringList numbers;
    auto pick = [&](const char* name) {
      return [&, name](QDialog& dialog) {
        MeldungDialog& m = Entry(dialog);
        numbers << m.numberLabel()->text();
        Choose(m.playerBox(0), QString::fromLatin1(name));
        return PressOk(dialog);
      };
    };
    Script script({pick("Meier"), pick("Otto"), [](QDialog& dialog) {
                     dialog.reject();
                     return dialog.result();
                   }});
    int taken = 0;
    RunNewEntries(nullptr, s.doc, *d, [&] { ++taken; });
    QCOMPARE(script.shown, 3);
    QCOMPARE(taken, 2);
    QCOMPARE(numbers, (QStringList{"1", "2"}));
    QCOMPARE(d->entries.count(), 2);
  }
};

class UebernahmeDialogTest : public QObject {
  Q_OBJECT

 private slots:
  // Places 1 to 2 of a finished discipline, two entries sharing place 2: three entries arrive
  // in the target with their places as seeds; the next dialog opens at the same disciplines.
  void transferMovesPlacedEntries() {
    Session s;
    Diszi* done = s.AddStartable("Done", 4);
    Diszi* other = s.AddStartable("Other", 2);
    done->status = kFinished;
    other->status = kFinished;
    Diszi* target = s.AddDiszi("Next");
    Diszi* later = s.AddDiszi("Later");
    const int places[] = {2, 1, 2, 3};
    for (int i = 0; i < 4; ++i)
      done->entries.items()[i]->place = places[i];
    other->entries.head()->place = 1;
    TransferValues last{.source = done, .target = target};
    QStringList sources, targets;
    Script script({[&](QDialog& dialog) {
      auto& t = dynamic_cast<UebernahmeDialog&>(dialog);
      sources = Items(t.sourceBox());
      targets = Items(t.targetBox());
      [&] {
        QCOMPARE(t.sourceBox()->currentText(), QStringLiteral("Done"));
        QCOMPARE(t.targetBox()->currentText(), QStringLiteral("Next"));
        QCOMPARE(t.lowField()->text(), QStringLiteral("1"));
      }();
      t.highField()->setText(QStringLiteral("2"));
      return PressOk(dialog);
    }});
    QVERIFY(RunTransfer(nullptr, s.doc, last));
    QCOMPARE(sources, (QStringList{"Done", "Other"}));
    QCOMPARE(targets, (QStringList{"Later", "Next"}));
    QCOMPARE(target->entries.count(), 3);
    std::vector<int> seeds;
    for (const Meldung* e : target->entries)
      seeds.push_back(e->seed);
    std::sort(seeds.begin(), seeds.end());
    QCOMPARE(seeds, (std::vector<int>{1, 2, 2}));
    QCOMPARE(s.prompter.messages.back(), std::string("3 entries transferred"));
    QCOMPARE(last.source, done);
    QCOMPARE(last.target, target);
    (void)later;
  }

  // Different players per entry: the message, and the dialog stays open with the range typed.
  void playersDifferKeepsTheDialogOpen() {
    Session s;
    Diszi* done = s.AddStartable("Done", 2);
    done->status = kFinished;
    done->entries.head()->place = 1;
    Diszi* doubles = s.AddDiszi("Doubles");
    doubles->playersPerEntry = 2;
    QStringList shown;
    Script script({[&](QDialog& dialog) {
      auto& t = dynamic_cast<UebernahmeDialog&>(dialog);
      t.showMessage = [&](const QString& m) { shown << m; };
      t.highField()->setText(QStringLiteral("7"));
      PressOk(dialog);
      [&] { QCOMPARE(t.highField()->text(), QStringLiteral("7")); }();
      dialog.reject();
      return dialog.result();
    }});
    TransferValues last;
    QVERIFY(!RunTransfer(nullptr, s.doc, last));
    QCOMPARE(shown, QStringList{QString::fromStdString(s.app.Text(kMsgTransferSizesDiffer))});
    QCOMPARE(doubles->entries.count(), 0);
  }
};

// The entry commands of the main window: the menus, the tree's New on a discipline under
// Entries and Edit on a row of the entry list.
class EntryCommandsTest : public QObject {
  Q_OBJECT

 private slots:
  void menusTreeAndListOpenTheEntryDialogs() {
    Session s;
    People p(s);
    Diszi* d = s.AddDiszi("Singles");
    SplitFrame frame(s.doc, s.prompter);
    QVERIFY(frame.IsCommandEnabled(Cmd::NewEntry));
    QVERIFY(!frame.IsCommandEnabled(Cmd::ChangeEntry));
    QVERIFY(!frame.IsCommandEnabled(Cmd::Transfer));

    auto pick = [](const char* name) {
      return [name](QDialog& dialog) {
        Choose(Entry(dialog).playerBox(0), QString::fromLatin1(name));
        return PressOk(dialog);
      };
    };
    auto cancel = [](QDialog& dialog) {
      dialog.reject();
      return dialog.result();
    };
    {
      Script script({pick("Meier"), cancel});
      frame.RunCommand(Cmd::NewEntry);
      QCOMPARE(script.shown, 2);
    }
    QCOMPARE(d->entries.count(), 1);
    QVERIFY(frame.IsCommandEnabled(Cmd::ChangeEntry));

    // New on the discipline's node under Entries, with the tree active.
    NavigationTree& m = frame.tree()->model();
    TreeNode* node = m.FindChild(m.entriesItem, TreeActionKind::Meldung, d);
    frame.tree()->SelectNode(node);
    frame.ActivatePane(0);
    {
      Script script({pick("Otto"), cancel});
      frame.RunCommand(Cmd::ItemNew);
      QCOMPARE(script.shown, 2);
    }
    QCOMPARE(d->entries.count(), 2);
    QVERIFY(dynamic_cast<GridMeldung*>(frame.currentGridView()));

    // Edit on the entry list's second row changes that entry.
    frame.ActivatePane(1);
    SheetTable* table = frame.table();
    QVERIFY(table);
    table->setCurrentIndex(table->model()->index(2, 0));
    Meldung* second = frame.currentGridView()->SelectedItem().entry();
    QVERIFY(second);
    {
      Script script({pick("Paul")});
      frame.RunCommand(Cmd::ItemEdit);
      QCOMPARE(script.shown, 1);
    }
    QCOMPARE(second->players(), std::vector<Spieler*>{p.paul});
    QCOMPARE(second->name, std::string("Paul"));

    // Entries › Change chooses the discipline's entry, here the first.
    s.prompter.numbers = {0};
    {
      Script script({pick("Lang")});
      frame.RunCommand(Cmd::ChangeEntry);
      QCOMPARE(script.shown, 1);
    }
    QCOMPARE(d->entries.head()->players(), std::vector<Spieler*>{p.lang});
  }

  void transferCommandTakesPlacesIntoABoardingDiscipline() {
    Session s;
    Diszi* done = s.AddStartable("Done", 2);
    done->status = kFinished;
    done->entries.head()->place = 1;
    Diszi* next = s.AddDiszi("Next");
    SplitFrame frame(s.doc, s.prompter);
    QVERIFY(frame.IsCommandEnabled(Cmd::Transfer));
    Script script({PressOk});
    frame.RunCommand(Cmd::Transfer);
    QCOMPARE(script.shown, 1);
    QCOMPARE(next->entries.count(), 1);
    QCOMPARE(next->entries.head()->seed, 1);
  }
};

namespace {
Registered<EntryCommandsTest> registerEntryCommands;
Registered<MeldungDialogTest> registerMeldung;
Registered<UebernahmeDialogTest> registerUebernahme;
}  // namespace

}  // namespace zelta::guitest

#include "meldung_dialog_test.moc"
