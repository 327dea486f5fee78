/*
 * Holds the rules for adding, deleting and seeding the entries of a discipline. An empty Check
 * means no refusal, and the document is marked modified where data changed.
 */
#include "entry_commands.h"

#include <charconv>

#include "app.h"
#include "document.h"
#include "plan.h"
#include "record_commands.h"

namespace zelta {

Check CanAddEntry(const Diszi& discipline) {
  if (!discipline.AcceptsEntries()) return Refuse(50360);
  return std::nullopt;
}

Check CanDeleteEntry(const Diszi& discipline) {
  if (discipline.status == kFinished) return Refuse(50320, {discipline.name});
  return std::nullopt;
}

Check DeleteEntry(Document& doc, Meldung& entry, bool confirm) {
  Diszi* d = entry.discipline;
  if (!d || d->status == kFinished) return std::nullopt;
  if (confirm && doc.app.prompter.Ask(doc.app.Format(50010, {entry.name}), false) != Answer::Yes)
    return Cancelled();
  // With a plan the removal is left to the plan, which has to deal with the entry's places in it.
  if (d->plan) {
    d->plan->RemoveEntry(&entry);
  } else {
    // Closes the gap in the seeds while entry.seed can still be read: deleting seed 2 of 1, 2, 3
    // turns 3 into 2. Unseeded entries have 0 and stay untouched.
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
  // The end check refuses trailing characters such as "3a". With 8 entries 0 to 8 is accepted, 0
  // meaning unseeded.
  if (t.empty() || ec != std::errc() || end != t.data() + t.size() || value < 0 || value > maximum)
    return Refuse(60310, {"0", std::to_string(maximum)});
  if (entry.seed != value) {
    entry.seed = value;
    doc.SetModified();
  }
  return std::nullopt;
}

}  // namespace zelta
