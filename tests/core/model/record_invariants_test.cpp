// Random sequences of record commands never break the tournament's invariants.
#include <gtest/gtest.h>

#include <algorithm>

#include "file/tournament_file.h"
#include "invariants.h"
#include "model/diszi_settings.h"
#include "model/entry_commands.h"
#include "model/record_commands.h"
#include "test_support.h"

namespace zelta {
namespace {

using test::Context;

// Names from a small pool, so that duplicates, case variants, blanks and umlauts come up often.
const char* const kNames[] = {"Anna",   "anna",    "Berta", " Carl ", "",  "   ", "Dörte",
                              "Łukasz", "TV Nord", "Mayer", "Mayer ", "b", "C",   "Zoë"};

// All random choices come from one seeded generator, so the seed and step printed with a failure
// are enough to repeat the same sequence. Adding or removing a draw changes everything that
// follows it.
struct Randomizer {
  explicit Randomizer(std::uint32_t seed) : random(seed) {}
  // A bound of 0 or less gives 0 without a draw, which avoids a division by zero.
  int Below(int n) { return n <= 0 ? 0 : random.NextRandom() % n; }
  bool Coin() { return Below(2) == 0; }
  std::string Name() { return kNames[Below(static_cast<int>(std::size(kNames)))]; }
  // Gives null for an empty list. Some callers skip the step then; others pass the null on as a
  // missing club or discipline, which the commands have to refuse.
  template <class T>
  T* Pick(const IndexList<T>& list) {
    return list.empty() ? nullptr : list[static_cast<std::size_t>(Below(list.count()))];
  }
  Random random;
};

// Plays a user in the entry dialog: fill the slots, press OK and try again with other values after
// a refusal, three times at most before cancelling.
void RandomEntryEdit(Context& c, Randomizer& r, Diszi& d) {
  std::unique_ptr<Meldung> fresh;
  Meldung* entry = nullptr;
  // An empty discipline forces a new entry, so the Pick further down can't return null.
  const bool create = d.entries.empty() || r.Coin();
  if (create) {
    // A filled Check is a refusal, so true means that no entry can be added.
    if (CanAddEntry(d)) return;
    fresh = MakeNewEntry(c.doc, d);
    entry = fresh.get();
  } else {
    entry = r.Pick(d.entries);
  }
  // The edit refers to the entry and is declared after its owner, so it is destroyed first when
  // the function is left.
  EntryEdit edit(c.doc, *entry, create);
  for (int attempt = 0; attempt < 3; ++attempt) {
    for (std::size_t i = 0; i < edit.slots.size(); ++i) {
      EntrySlot& slot = edit.slots[i];
      if (create && r.Below(3) == 0) {
        slot.player = nullptr;
        slot.typedPlayer = r.Name();
      } else {
        const std::vector<Spieler*> choices = edit.PlayerChoices(static_cast<int>(i));
        slot.player =
            choices.empty() ? nullptr : choices[static_cast<std::size_t>(r.Below(choices.size()))];
      }
      if (create && r.Below(4) == 0) slot.typedClub = r.Name();
      slot.sex = r.Below(2);
    }
    // An empty Check means that the values were accepted. Only then does the discipline take over
    // a new entry; otherwise it is freed with its owner.
    if (!edit.Ok()) {
      if (create)
        AddNewEntry(c.doc, std::move(fresh));
      else
        EntryChanged(c.doc, *entry);
      return;
    }
  }
  edit.Cancel();
}

// Results are ignored on purpose of the check after each step: a refused command is a valid step
// too and must leave the tournament just as sound.
void RandomStep(Context& c, Randomizer& r) {
  c.prompter.replies = {r.Coin() ? Answer::Yes : Answer::No};
  switch (r.Below(12)) {
    case 0: {
      ClubValues v = NewClubProposal(c.doc);
      if (r.Coin()) v.name = r.Name();
      NewClub(c.doc, v);
      break;
    }
    case 1: {
      PlayerValues v = NewPlayerProposal(c.doc, r.Pick(c.doc.VereinListe), r.Below(2));
      v.name = r.Name();
      NewPlayer(c.doc, v);
      break;
    }
    case 2:
      if (Spieler* p = r.Pick(c.doc.SpielerListe)) {
        PlayerValues v{r.Coin() ? p->name : r.Name(), r.Pick(c.doc.VereinListe), r.Below(2), ""};
        ChangePlayer(c.doc, *p, v);
      }
      break;
    case 3:
      if (Spieler* p = r.Pick(c.doc.SpielerListe)) DeletePlayer(c.doc, *p);
      break;
    case 4:
      if (Verein* v = r.Pick(c.doc.VereinListe)) DeleteClub(c.doc, *v);
      break;
    case 5:
      if (c.doc.DisziListe.count() < 4) NewDiscipline(c.doc);
      break;
    case 6:
      if (Diszi* d = r.Pick(c.doc.DisziListe); d && r.Below(4) == 0) DeleteDiscipline(c.doc, *d);
      break;
    // Two of the twelve numbers lead here, so entries are edited twice as often as a single case
    // would allow.
    case 7:
    case 8:
      if (Diszi* d = r.Pick(c.doc.DisziListe)) RandomEntryEdit(c, r, *d);
      break;
    case 9:
      if (Diszi* d = r.Pick(c.doc.DisziListe))
        if (Meldung* e = r.Pick(d->entries)) {
          if (r.Coin())
            DeleteEntry(c.doc, *e, true);
          else
            StoreSeed(c.doc, *e, std::to_string(r.Below(5)));
        }
      break;
    case 10:
      if (Diszi* d = r.Pick(c.doc.DisziListe)) {
        // Field and value are drawn independently, so many pairs don't fit, such as "Mixed" for
        // the entry fee.
        const DisziField fields[] = {DisziField::Name, DisziField::PlayersPerEntry,
                                     DisziField::SexRule, DisziField::EntryFee};
        const char* values[] = {"2", "1", "Mixed", "Any", "7,50", "x", "3"};
        StoreDisziField(c.doc, *d, fields[r.Below(4)], r.Coin() ? r.Name() : values[r.Below(7)]);
      }
      break;
    default:
      // A finished discipline with places feeds transfers.
      if (Diszi* d = r.Pick(c.doc.DisziListe); d && r.Below(3) == 0) {
        // Places are drawn from 1 to 3 without regard to each other, so ties and gaps occur.
        for (Meldung* e : d->entries)
          e->place = 1 + r.Below(3);
        d->status = kFinished;
      } else {
        // Source and target may turn out to be the same discipline, or both null if there is none.
        TransferValues t{r.Pick(c.doc.DisziListe), r.Pick(c.doc.DisziListe), 1 + r.Below(3),
                         1 + r.Below(3)};
        Transfer(c.doc, t);
      }
      break;
  }
}

TEST(RecordInvariants, RandomCommandSequencesKeepTheTournamentSound) {
  int deepest = 0;  // the most entries one sequence built: the generator must get that far
  for (std::uint32_t seed = 1; seed <= 200; ++seed) {
    Context c;
    // Odd seeds run with entry numbers, even ones without.
    c.app.SetEntryNumbers(seed % 2);
    Randomizer r(seed);
    for (int step = 0; step < 60; ++step) {
      RandomStep(c, r);
      const std::string broken = BrokenInvariant(c.doc);
      // Ends the test at the first broken step, as later steps would only build on the damage.
      ASSERT_EQ(broken, "") << "seed " << seed << ", step " << step;
    }
    // What the commands built also survives the file (the finished disciplines above were
    // made so without a draw, so they go back to boarding first).
    for (Diszi* d : c.doc.DisziListe)
      d->status = kBoarding;
    std::string bytes;
    // A value here is an error, so none is the good outcome for storing and for reading.
    ASSERT_FALSE(StoreTournament(c.doc, bytes).has_value());
    Context back;
    ASSERT_FALSE(ReadTournament(back.doc, bytes, "random.zlt").has_value()) << "seed " << seed;
    EXPECT_EQ(BrokenInvariant(back.doc), "") << "seed " << seed;
    int entries = 0;
    for (const Diszi* d : c.doc.DisziListe)
      entries += d->entries.count();
    deepest = std::max(deepest, entries);
  }
  EXPECT_GE(deepest, 5);
}

}  // namespace
}  // namespace zelta
