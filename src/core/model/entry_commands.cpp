#include "model/entry_commands.h"

#include <algorithm>
#include <charconv>

#include "app/text_ids.h"
#include "model/dialog_input.h"
#include "model/document.h"
#include "model/plan.h"
#include "model/record_commands.h"
#include "model/turnier_app.h"

namespace zelta {

namespace {

// Start numbers are stored in 16 bits; the transfer dialog's number edits use the same bound.
constexpr int kMaxStartNumber = 32767;

bool PlaysIn(const Spieler& player, const Diszi* discipline, const Meldung* except = nullptr) {
  for (const Meldung* m : player.entries)
    if (m != except && m->discipline == discipline) return true;
  return false;
}

// Whether a player of this sex may stand in slot `slot` (0-based) under the sex rule.
bool SexAllowed(int sexRule, int slot, int sex) {
  switch (sexRule) {
    case kMen:
      return sex == 0;
    case kWomen:
      return sex == 1;
    case kMixed:
      if (slot == 0) return sex == 1;
      if (slot == 1) return sex == 0;
      return true;
    default:
      return true;
  }
}

bool TooLong(const std::string& name) {
  return name.size() > kMaxNameLength;
}

// The discipline's InsertEntry: a running discipline's plan must take the entry first. The
// entry is dropped (and so unlinked from its players) when the plan refuses it.
bool InsertEntry(Diszi& d, std::unique_ptr<Meldung>& entry) {
  if (d.entries.Full() || (d.plan && !d.plan->AddEntry(entry.get()))) {
    entry.reset();
    return false;
  }
  d.entries.Add(entry.release());
  return true;
}

}  // namespace

// ---- The entry dialog ----

EntryEdit::EntryEdit(Document& doc, Meldung& entry, bool create)
    : startNumber(entry.startNumber),
      doc_(doc),
      entry_(entry),
      create_(create),
      wasModified_(doc.modified) {
  const int count = entry.discipline ? entry.discipline->playersPerEntry
                                     : static_cast<int>(entry.players().size());
  slotCount_ = static_cast<std::size_t>(std::max(count, 1));
  Verein* firstClub = doc.VereinListe.head();
  slots.resize(slotCount_);
  for (std::size_t i = 0; i < slotCount_; ++i) {
    EntrySlot& s = slots[i];
    if (i < entry.players().size()) {
      s.player = entry.players()[i];
      s.club = s.player->club ? s.player->club : firstClub;
      s.sex = s.player->sex;
    } else {
      s.club = firstClub;
    }
  }
  madeClubs_.resize(slotCount_, nullptr);
  madePlayers_.resize(slotCount_);
}

EntryEdit::~EntryEdit() {
  if (!done_) Cancel();
}

std::vector<Verein*> EntryEdit::ClubChoices() const {
  return doc_.VereinListe.items();
}

std::vector<Spieler*> EntryEdit::PlayerChoices(int slot, const Verein* onlyClub) const {
  std::vector<Spieler*> result;
  if (slot < 0 || slot >= static_cast<int>(slots.size())) return result;
  const EntrySlot& s = slots[slot];
  const Diszi* d = entry_.discipline;
  if (s.player) result.push_back(s.player);
  const bool anySex = d && d->sexRule == kAnySex;
  for (Spieler* p : doc_.SpielerListe) {
    if (p == s.player || PlaysIn(*p, d)) continue;
    if (!anySex && p->sex != s.sex) continue;
    if (onlyClub && p->club != onlyClub) continue;
    result.push_back(p);
  }
  return result;
}

Check EntryEdit::Ok() {
  // Once cancelled, the dialog cannot succeed any more.
  if (done_) return cancelled_ ? Cancelled() : std::nullopt;
  // The dialog has one slot per player of the discipline, whatever the caller did to the list.
  slots.resize(slotCount_);
  const Diszi* d = entry_.discipline;
  const int sexRule = d ? d->sexRule : kAnySex;

  if (startNumber < 0 || startNumber > kMaxStartNumber)
    return Refuse(kMsgWholeNumber, {"0", std::to_string(kMaxStartNumber)});

  for (EntrySlot& s : slots) {
    s.typedPlayer = TrimSpaces(s.typedPlayer);
    s.typedClub = TrimSpaces(s.typedClub);
  }

  for (const EntrySlot& s : slots) {
    if (!s.player && s.typedPlayer.empty()) return Refuse(kMsgPlayerNameMissing);
    if (Check c = CheckTypedText(s.typedPlayer)) return c;
    if (TooLong(s.typedPlayer)) return Refuse(kMsgNameTooLong, {std::to_string(kMaxNameLength)});
  }
  for (const EntrySlot& s : slots) {
    if (!s.club && s.typedClub.empty()) return Refuse(kMsgClubNameMissing);
    if (Check c = CheckTypedText(s.typedClub)) return c;
    if (TooLong(s.typedClub)) return Refuse(kMsgNameTooLong, {std::to_string(kMaxNameLength)});
  }

  // A chosen player keeps his own sex whatever the slot's buttons say, so his sex is checked;
  // a typed name takes the slot's sex.
  for (std::size_t i = 0; i < slots.size(); ++i) {
    const EntrySlot& s = slots[i];
    const int sex = s.typedPlayer.empty() ? s.player->sex : s.sex;
    if (!SexAllowed(sexRule, static_cast<int>(i), sex))
      return Refuse(kMsgIllegalSex, {std::to_string(i + 1)});
  }

  // Typed names that are new need room in their lists.
  const auto isNew = [](const std::string& typed, const auto& list) {
    return !typed.empty() && !list.FindByName(typed);
  };
  for (const EntrySlot& s : slots) {
    if (isNew(s.typedClub, doc_.VereinListe))
      if (Check c = CheckRoomFor(doc_.app, doc_.VereinListe, kTextClubs)) return c;
    if (isNew(s.typedPlayer, doc_.SpielerListe))
      if (Check c = CheckRoomFor(doc_.app, doc_.SpielerListe, kTextPlayers)) return c;
  }

  // Typed clubs: from here on they exist, whatever the later checks say.
  for (std::size_t i = 0; i < slots.size(); ++i) {
    EntrySlot& s = slots[i];
    if (s.typedClub.empty()) continue;
    if (Verein* existing = doc_.VereinListe.FindByName(s.typedClub)) {
      s.club = existing;
    } else {
      Verein* made = madeClubs_[i];
      // The club made for this slot before takes the new name, unless another slot has
      // chosen it meanwhile.
      const bool reusable = made && doc_.VereinListe.Contains(made) &&
                            std::none_of(slots.begin(), slots.end(), [&](const EntrySlot& o) {
                              return &o != &s && o.club == made;
                            });
      if (reusable) {
        doc_.VereinListe.Remove(made);  // re-added below at its sorted place
        made->name = s.typedClub;
      } else {
        made = new Verein(kNoNumber, s.typedClub);
        madeClubs_[i] = made;
      }
      doc_.VereinListe.Add(made);
      s.club = made;
      doc_.SetModified();
    }
    s.typedClub.clear();
  }

  // Typed players: an existing player of that name, or one made for the slot (added to the
  // tournament only when every check has passed).
  for (std::size_t i = 0; i < slots.size(); ++i) {
    EntrySlot& s = slots[i];
    if (s.typedPlayer.empty()) continue;
    if (Spieler* existing = doc_.SpielerListe.FindByName(s.typedPlayer)) {
      if (existing->club != s.club) return Refuse(kMsgPlayerInOtherClub, {std::to_string(i + 1)});
      // The typed name was checked against the slot's sex only; the player has his own.
      if (!SexAllowed(sexRule, static_cast<int>(i), existing->sex))
        return Refuse(kMsgIllegalSex, {std::to_string(i + 1)});
      s.player = existing;
      madePlayers_[i].reset();
    } else {
      auto made = std::make_unique<Spieler>(kNoNumber, s.typedPlayer);
      made->club = s.club;
      made->sex = s.sex;
      s.player = made.get();
      madePlayers_[i] = std::move(made);
    }
    s.typedPlayer.clear();
  }

  // A player can be in only one entry of a discipline. The change dialog offers no such
  // player, but the entry itself is the only one of the discipline its players may be in.
  for (const EntrySlot& s : slots)
    if (PlaysIn(*s.player, d, &entry_))
      return Refuse(kMsgPlayerInDiscipline, {s.player->name, d ? d->name : std::string()});

  for (std::size_t j = 1; j < slots.size(); ++j)
    for (std::size_t i = 0; i < j; ++i)
      if (slots[i].player->name == slots[j].player->name)
        return Refuse(kMsgPlayerTwiceInTeam, {std::to_string(j + 1)});

  // Every check has passed: now the entry changes.
  entry_.startNumber = startNumber;
  const std::vector<Spieler*> former = entry_.players();
  for (Spieler* p : former) {
    const bool kept =
        std::any_of(slots.begin(), slots.end(), [&](const EntrySlot& s) { return s.player == p; });
    if (!kept) entry_.UnlinkPlayer(p);
  }
  for (const EntrySlot& s : slots)
    if (!entry_.HasPlayer(s.player)) entry_.LinkPlayer(s.player);
  // A player taken into an earlier slot would stand behind the kept ones; the players must
  // stay in slot order (the next dialog fills its slots from them, and a mixed entry's sexes
  // go by slot), so they are linked again in that order.
  std::vector<Spieler*> inSlotOrder;
  for (const EntrySlot& s : slots)
    inSlotOrder.push_back(s.player);
  if (entry_.players() != inSlotOrder) {
    entry_.UnlinkAllPlayers();
    for (Spieler* p : inSlotOrder)
      entry_.LinkPlayer(p);
  }
  entry_.EntryName();
  for (std::size_t i = 0; i < slots.size(); ++i) {
    if (madePlayers_[i] && slots[i].player == madePlayers_[i].get()) {
      doc_.SpielerListe.Add(madePlayers_[i].release());
      doc_.SetModified();
    }
  }
  madePlayers_.clear();  // made for a slot that then took another player
  done_ = true;
  return std::nullopt;
}

void EntryEdit::Cancel() {
  if (done_) return;
  done_ = true;
  cancelled_ = true;
  for (std::size_t i = 0; i < madePlayers_.size(); ++i) {
    if (!madePlayers_[i]) continue;
    for (EntrySlot& s : slots)
      if (s.player == madePlayers_[i].get()) s.player = nullptr;
    madePlayers_[i].reset();
  }
  // Clubs typed anew go again when nobody plays for them, so that Cancel leaves the
  // tournament as it was.
  bool allRemoved = true;
  std::vector<Verein*> removed;
  for (Verein* club : madeClubs_) {
    if (!club || std::find(removed.begin(), removed.end(), club) != removed.end()) continue;
    if (!doc_.VereinListe.Contains(club)) continue;
    const bool used = std::any_of(doc_.SpielerListe.begin(), doc_.SpielerListe.end(),
                                  [&](const Spieler* p) { return p->club == club; });
    if (used) {
      allRemoved = false;
      continue;
    }
    for (EntrySlot& s : slots)
      if (s.club == club) s.club = nullptr;
    removed.push_back(club);
    doc_.VereinListe.Delete(club);
  }
  madeClubs_.clear();
  if (!removed.empty() && allRemoved) doc_.SetModified(wasModified_);
}

// ---- Entry commands ----

Check CanAddEntry(const Diszi& discipline) {
  if (!discipline.AcceptsEntries()) return Refuse(kMsgNoNewEntry);
  if (discipline.entries.Full())
    return Refuse(kMsgListFull, {discipline.name, std::to_string(kMostRecords)});
  return std::nullopt;
}

std::unique_ptr<Meldung> MakeNewEntry(Document& doc, Diszi& discipline) {
  auto entry = std::make_unique<Meldung>(&discipline);
  if (doc.app.entryNumbers()) entry->startNumber = doc.entryCounter + 1;
  entry->EntryName();
  return entry;
}

Check AddNewEntry(Document& doc, std::unique_ptr<Meldung> entry) {
  if (!entry || !entry->discipline) return Cancelled();
  // The counter moves only when the entry is taken, so a refused entry's number is given again.
  if (!InsertEntry(*entry->discipline, entry)) return Cancelled();
  if (doc.app.entryNumbers()) ++doc.entryCounter;
  doc.SetModified();
  return std::nullopt;
}

void EntryChanged(Document& doc, Meldung& entry) {
  const std::vector<Spieler*> players = entry.players();
  for (Spieler* p : players)
    RebuildEntryNames(*p);
  doc.SetModified();
}

Check CanDeleteEntry(const Diszi& discipline) {
  if (discipline.status == kFinished) return Refuse(kMsgDisciplineFinished, {discipline.name});
  return std::nullopt;
}

Check DeleteEntry(Document& doc, Meldung& entry, bool confirm) {
  Diszi* d = entry.discipline;
  if (!d || d->status == kFinished) return std::nullopt;
  if (confirm &&
      doc.app.prompter.Ask(doc.app.Format(kMsgReallyDelete, {entry.name}), false) != Answer::Yes)
    return Cancelled();
  if (d->plan) {
    d->plan->RemoveEntry(&entry);
  } else {
    if (entry.seed > 0)
      for (Meldung* m : d->entries)
        if (m != &entry && m->seed > entry.seed) --m->seed;
    d->entries.Delete(&entry);
  }
  doc.SetModified();
  return std::nullopt;
}

Check StoreSeed(Document& doc, Meldung& entry, const std::string& text) {
  const std::string t = TrimSpaces(text);
  const int maximum = entry.discipline ? entry.discipline->entries.count() : 0;
  int value = 0;
  const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
  if (t.empty() || ec != std::errc() || end != t.data() + t.size() || value < 0 || value > maximum)
    return Refuse(kMsgWholeNumber, {"0", std::to_string(maximum)});
  if (entry.seed != value) {
    entry.seed = value;
    doc.SetModified();
  }
  return std::nullopt;
}

// ---- Transfer of placed entries ----

std::vector<Diszi*> TransferSources(const Document& doc) {
  std::vector<Diszi*> result;
  for (Diszi* d : doc.DisziListe)
    if (d->HasPlaces()) result.push_back(d);
  return result;
}

std::vector<Diszi*> TransferTargets(const Document& doc) {
  std::vector<Diszi*> result;
  for (Diszi* d : doc.DisziListe)
    if (d->status == kBoarding) result.push_back(d);
  return result;
}

Check Transfer(Document& doc, TransferValues& values, int* count) {
  if (count) *count = 0;
  if (!values.source || !values.target) return Refuse(kMsgChooseBothDisciplines);
  Diszi& source = *values.source;
  Diszi& target = *values.target;
  if (source.playersPerEntry != target.playersPerEntry) return Refuse(kMsgTransferSizesDiffer);
  const int n = source.entries.count();
  if (n < 1) return Refuse(kMsgEmptyPlaceRange);
  values.low = std::clamp(values.low, 1, n);
  values.high = std::clamp(values.high, 1, n);
  if (values.high < values.low) return Refuse(kMsgEmptyPlaceRange);

  // The target may be the source itself; its list grows while the copy is walked.
  const std::vector<Meldung*> placed = source.entries.items();
  int transferred = 0;
  for (int place = values.low; place <= values.high; ++place) {
    for (const Meldung* m : placed) {
      if (m->place != place) continue;
      // Entries transferred earlier in this run are linked already and count here too.
      const bool plays = std::any_of(m->players().begin(), m->players().end(),
                                     [&](const Spieler* p) { return PlaysIn(*p, &target); });
      if (plays) continue;
      auto copy = std::make_unique<Meldung>(&target);
      for (Spieler* p : m->players())
        copy->LinkPlayer(p);
      copy->startNumber = m->startNumber;
      copy->seed = place;
      copy->EntryName();
      if (InsertEntry(target, copy)) ++transferred;
    }
  }
  if (transferred > 0) doc.SetModified();
  if (count) *count = transferred;
  doc.app.prompter.Message(doc.app.Format(kMsgEntriesTransferred, {std::to_string(transferred)}));
  return std::nullopt;
}

}  // namespace zelta
