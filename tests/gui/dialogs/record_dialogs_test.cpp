// The club card and the player dialog, filled and closed by the test: each passes its values to
// the core, a refused value keeps the dialog open with what was typed, and New repeats until
// Cancel.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSet>
#include <QTest>
#include <functional>

#include "app/text_ids.h"
#include "dialogs/spieler_dialog.h"
#include "dialogs/verein_dialog.h"
#include "gui_test_support.h"
#include "model/records.h"

namespace zelta::guitest {

namespace {

// `play` gets the dialog and how many were shown before it, and closes it (or leaves it
// Rejected, as after a failed check).
struct Runner : ScopedDialogRunner {
  // The Qt Test macros leave the enclosing function with a bare return, so `play` has to return
  // void, while the base class wants an int. This wrapper reads the result afterwards. A check
  // that fails before the dialog was accepted therefore reports Rejected, which ends the
  // repetition of New instead of showing another dialog.
  explicit Runner(std::function<void(QDialog&, int)> play)
      : ScopedDialogRunner([play](QDialog& d, int before) {
          play(d, before);
          return d.result();
        }) {}
};

void Type(QLineEdit* field, const char* text) {
  field->setText(QString::fromUtf8(text));
}

// The lookup goes by Qt object name and gives null without a match, so the name passed has to be
// one the dialog sets on a line edit.
QLineEdit* Field(QDialog& d, const char* name) {
  return d.findChild<QLineEdit*>(QLatin1String(name));
}

// The access keys of a dialog's labels and buttons, lower case; fails on a key used twice.
void CheckAccessKeys(QDialog& dialog) {
  QSet<QChar> keys;
  // Takes the first single "&" of a text and stops there. In "A && B&c" the doubled sign is
  // skipped by the two increments and the key is c. A failing macro returns from this lambda, not
  // from CheckAccessKeys, so the remaining texts are still examined.
  auto take = [&](const QString& text) {
    for (int i = 0; i + 1 < text.size(); ++i) {
      if (text[i] != '&') continue;
      if (text[i + 1] == '&') {  // a literal "&"
        ++i;
        continue;
      }
      const QChar key = text[i + 1].toLower();
      QVERIFY2(!keys.contains(key), qPrintable(text));
      keys.insert(key);
      return;
    }
  };
  // A label passes its access key on to its buddy, so one without a buddy has no key that could
  // collide.
  for (QLabel* l : dialog.findChildren<QLabel*>())
    if (l->buddy()) take(l->text());
  for (QAbstractButton* b : dialog.findChildren<QAbstractButton*>())
    take(b->text());
  // Without a lower limit a dialog with no access keys at all would pass, since nothing could
  // repeat.
  QVERIFY(keys.size() >= 4);
}

}  // namespace

// Qt Test runs the private slots as tests, once per row where a slot of the same name ending in
// _data supplies rows, and calls cleanup after each run. Each test builds its own Session, so no
// document carries over. Where the core shows dialogs itself, a Runner answers them, and its
// counter picks the step to play.
class RecordDialogsTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void clubCardOpensWithTheProposalInEitherLanguage_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("labels");
    QTest::newRow("English") << 0 << "Club 3" << QStringList{"Name",   "Contact person",
                                                             "Street", "City, State, ZIP",
                                                             "Phone",  "Fax",
                                                             "Remark"};
    QTest::newRow("German") << 1 << "Verein 3"
                            << QStringList{"Name",     "Ansprechpartner", "Straße",
                                           "PLZ, Ort", "Telefon",         "Fax",
                                           "Bemerkung"};
  }

  void clubCardOpensWithTheProposalInEitherLanguage() {
    QFETCH(int, language);
    QFETCH(QString, name);
    QFETCH(QStringList, labels);
    Session s(0, language);
    s.AddClub("SC Süd");
    s.AddClub("TV Nord");
    // The two clubs added above make the proposal the third, which gives "Club 3" or "Verein 3";
    // the number shown is the 3 passed here.
    VereinDialog dialog(s.app, NewClubProposal(s.doc), 3);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("ZELTA"));
    QCOMPARE(dialog.nameField()->text(), name);
    QCOMPARE(dialog.numberText()->text(), QStringLiteral("3"));
    QStringList shown;
    for (QLabel* l : dialog.findChildren<QLabel*>())
      if (l->buddy()) shown << l->text().remove('&');
    QCOMPARE(shown, labels);
    CheckAccessKeys(dialog);
  }

  void newClubsUntilCancelRefusingBadNames() {
    Session s;
    s.AddClub("TV Mitte");
    QStringList messages;
    int added = 0;
    // One lambda plays three dialogs: n is 0 for the card refused twice and then accepted, 1 for
    // the proposal taken as it stands, 2 for Cancel. That makes two new clubs from three dialogs,
    // and three in the list with TV Mitte.
    Runner play([&](QDialog& d, int n) {
      auto& card = dynamic_cast<VereinDialog&>(d);
      card.showMessage = [&](const QString& m) { messages << m; };
      if (n == 0) {
        QCOMPARE(card.nameField()->text(), QStringLiteral("Club 2"));
        QCOMPARE(card.numberText()->text(), QStringLiteral("2"));
        Type(card.nameField(), "   ");
        Type(Field(d, "city"), "12345 Nordstadt");
        card.accept();  // blanks only
        // A refused accept() has to return with the dialog still unaccepted, which is why the same
        // card can be corrected and accepted further down.
        QCOMPARE(card.result(), int(QDialog::Rejected));
        Type(card.nameField(), " TV Mitte ");
        card.accept();  // taken, blanks aside
        QCOMPARE(card.nameField()->text(), QStringLiteral(" TV Mitte "));
        QCOMPARE(Field(d, "city")->text(), QStringLiteral("12345 Nordstadt"));
        Type(card.nameField(), "TV mitte");  // names differ in case only: allowed
        Type(Field(d, "contact"), "Eva Roth");
        Type(Field(d, "street"), "Am Hang 1");
        Type(Field(d, "phone"), "0123");
        Type(Field(d, "fax"), "0124");
        Type(Field(d, "remark"), "# and more");
        card.accept();
      } else if (n == 1) {
        QCOMPARE(card.numberText()->text(), QStringLiteral("3"));
        QCOMPARE(card.nameField()->text(), QStringLiteral("Club 3"));
        QCOMPARE(Field(d, "city")->text(), QString());  // a new card is empty
        card.accept();
      } else {
        card.reject();
      }
    });
    QCOMPARE(NewClubs(nullptr, s.doc, [&](Verein&) { ++added; }), 2);
    QCOMPARE(play.shown, 3);
    QCOMPARE(added, 2);
    QCOMPARE(messages, (QStringList{"Name of the club missing",
                                    "A club with this name is already existing"}));
    QCOMPARE(s.doc.VereinListe.count(), 3);
    // The lookup tells case apart: TV Mitte is in the list too, and the city shows that the new
    // club was found.
    const Verein* v = s.doc.VereinListe.FindByName("TV mitte");
    QVERIFY(v);
    QCOMPARE(v->city, std::string("12345 Nordstadt"));
    QCOMPARE(v->contact, std::string("Eva Roth"));
    QCOMPARE(v->street, std::string("Am Hang 1"));
    QCOMPARE(v->phone, std::string("0123"));
    QCOMPARE(v->fax, std::string("0124"));
    QCOMPARE(v->remark, std::string("# and more"));
    QVERIFY(s.doc.VereinListe.FindByName("Club 3"));
    QVERIFY(s.doc.modified);
  }

  void cancelledClubCardAddsNothing() {
    Session s;
    Runner cancel([](QDialog& d, int) {
      Type(Field(d, "name"), "TV Nord");
      d.reject();
    });
    QCOMPARE(NewClubs(nullptr, s.doc), 0);
    QVERIFY(s.doc.VereinListe.empty());
    QVERIFY(!s.doc.modified);
  }

  // A proposed player name is expected in one combination, sport 2 with a club; the other two rows
  // show that neither the club nor the sport alone brings it.
  void playerDialogListsTheClubsAndProposes_data() {
    QTest::addColumn<int>("sport");
    QTest::addColumn<bool>("withClub");
    QTest::addColumn<QString>("name");
    QTest::newRow("badminton at a club") << 0 << true << "";
    QTest::newRow("soccer at a club: the club's name") << 2 << true << "TV Nord";
    QTest::newRow("soccer without a club") << 2 << false << "";
  }

  void playerDialogListsTheClubsAndProposes() {
    QFETCH(int, sport);
    QFETCH(bool, withClub);
    QFETCH(QString, name);
    Session s(sport, 1);
    s.AddClub("TV Nord");
    // SC Süd is added last but expected at index 0, so an index in these tests follows the list's
    // order, not the order of the AddClub calls.
    Verein* sued = s.AddClub("SC Süd");
    Verein* nord = s.doc.VereinListe.FindByName("TV Nord");
    // The 1 inside the proposal is the sex, checked below as the female button; the last 1 is the
    // number shown.
    SpielerDialog dialog(s.doc, NewPlayerProposal(s.doc, withClub ? nord : nullptr, 1), 1);
    QCOMPARE(dialog.nameField()->text(), name);
    QCOMPARE(dialog.numberText()->text(), QStringLiteral("1"));
    QComboBox* clubs = dialog.clubList();
    QCOMPARE(clubs->count(), 2);
    QCOMPARE(clubs->itemText(0), QStringLiteral("SC Süd"));  // list order
    QCOMPARE(clubs->itemText(1), QStringLiteral("TV Nord"));
    QCOMPARE(clubs->currentIndex(), withClub ? 1 : -1);
    QVERIFY(dialog.femaleButton()->isChecked());
    QVERIFY(!dialog.maleButton()->isChecked());
    QCOMPARE(dialog.values().club, withClub ? nord : nullptr);
    clubs->setCurrentIndex(0);
    dialog.maleButton()->setChecked(true);
    QCOMPARE(dialog.values().club, sued);
    QCOMPARE(dialog.values().sex, 0);
    CheckAccessKeys(dialog);
  }

  void newPlayersCheckInOrderAndProposeTheLastClub() {
    Session s;
    s.AddClub("SC Süd");
    Verein* nord = s.AddClub("TV Nord");
    s.AddPlayer("Anna Berg", nord);
    QStringList messages;
    // The first dialog is accepted four times. The checks stop at the first failure, in the order
    // name given, club chosen, name free, so the three refusals yield one message each; the fourth
    // press stores the name without its outer blanks.
    Runner play([&](QDialog& d, int n) {
      auto& dialog = dynamic_cast<SpielerDialog&>(d);
      dialog.showMessage = [&](const QString& m) { messages << m; };
      if (n == 0) {
        QCOMPARE(dialog.numberText()->text(), QStringLiteral("2"));
        QCOMPARE(dialog.clubList()->currentIndex(), -1);
        Type(dialog.remarkField(), "left-handed");
        dialog.accept();  // no name
        Type(dialog.nameField(), "Anna Berg");
        dialog.accept();  // no club comes before the taken name
        dialog.clubList()->setCurrentIndex(1);
        dialog.accept();  // taken
        QCOMPARE(dialog.nameField()->text(), QStringLiteral("Anna Berg"));
        QCOMPARE(dialog.remarkField()->text(), QStringLiteral("left-handed"));
        QCOMPARE(dialog.clubList()->currentIndex(), 1);
        Type(dialog.nameField(), " Eva Roth ");
        dialog.femaleButton()->setChecked(true);
        dialog.accept();
      } else if (n == 1) {
        // The next player starts at the club and sex of the one before.
        QCOMPARE(dialog.numberText()->text(), QStringLiteral("3"));
        QCOMPARE(dialog.nameField()->text(), QString());
        QCOMPARE(dialog.clubList()->currentText(), QStringLiteral("TV Nord"));
        QVERIFY(dialog.femaleButton()->isChecked());
        QCOMPARE(dialog.remarkField()->text(), QString());
        dialog.reject();
      }
    });
    QCOMPARE(NewPlayers(nullptr, s.doc, nullptr), 1);
    QCOMPARE(play.shown, 2);
    QCOMPARE(messages, (QStringList{"Name of the player missing", "Name of the club missing",
                                    "A player with this name is already existing"}));
    const Spieler* eva = s.doc.SpielerListe.FindByName("Eva Roth");
    QVERIFY(eva);
    QCOMPARE(eva->club, nord);
    QCOMPARE(eva->sex, 1);
    QCOMPARE(eva->remark, std::string("left-handed"));
    QCOMPARE(s.doc.SpielerListe.count(), 2);
  }

  void changePlayerKeepsItsOwnNameAndRenamesItsEntries() {
    Session s;
    Verein* nord = s.AddClub("TV Nord");
    Verein* sued = s.AddClub("SC Süd");
    Spieler* anna = s.AddPlayer("Anna Berg", nord);
    s.AddPlayer("Eva Roth", nord);
    Diszi* d = s.AddDiszi("Singles");
    auto* entry = new Meldung(d);
    entry->LinkPlayer(anna);
    // The entry name is built from the linked players, so it has to be made after LinkPlayer; the
    // renaming below can then be seen in it.
    entry->EntryName();
    d->entries.Add(entry);

    QStringList messages;
    // The runner outlives the three ChangePlayerValues calls below, each showing one dialog, so n
    // counts the calls: 0 moves her to another club, 1 renames, 2 cancels.
    Runner play([&](QDialog& dlg, int n) {
      auto& dialog = dynamic_cast<SpielerDialog&>(dlg);
      dialog.showMessage = [&](const QString& m) { messages << m; };
      if (n == 0) {  // keeps its own name, moves to another club
        QCOMPARE(dialog.numberText()->text(), QString());
        QCOMPARE(dialog.nameField()->text(), QStringLiteral("Anna Berg"));
        QCOMPARE(dialog.clubList()->currentText(), QStringLiteral("TV Nord"));
        dialog.clubList()->setCurrentIndex(0);
        // Her own name is in the player list already, so the duplicate check has to pass over the
        // player being changed.
        dialog.accept();
      } else if (n == 1) {  // another player's name, then a new one
        Type(dialog.nameField(), "Eva Roth");
        dialog.accept();
        Type(dialog.nameField(), "Anna Roth-Berg");
        dialog.accept();
      } else {  // Cancel changes nothing
        Type(dialog.nameField(), "Somebody");
        dialog.femaleButton()->setChecked(true);
        dialog.reject();
      }
    });
    QVERIFY(ChangePlayerValues(nullptr, s.doc, *anna));
    QCOMPARE(anna->club, sued);
    QVERIFY(ChangePlayerValues(nullptr, s.doc, *anna));
    QCOMPARE(messages, QStringList{"A player with this name is already existing"});
    QCOMPARE(anna->name, std::string("Anna Roth-Berg"));
    QVERIFY(QString::fromStdString(entry->name).contains(QStringLiteral("Anna Roth-Berg")));
    QVERIFY(!ChangePlayerValues(nullptr, s.doc, *anna));
    QCOMPARE(anna->name, std::string("Anna Roth-Berg"));
    QCOMPARE(anna->sex, 0);
  }

  // A scoped runner puts the previous one back itself; this clears the slot after each run so that
  // no test starts with a runner left over.
  void cleanup() { SetDialogRunner({}); }
};

// Constructed before main starts, which puts a factory for the class in the registry that main
// walks.
static Registered<RecordDialogsTest> registered;

}  // namespace zelta::guitest

#include "record_dialogs_test.moc"
