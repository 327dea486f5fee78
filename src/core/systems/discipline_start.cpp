/*
 * Starting runs in two calls. PrepareStart checks the discipline, fits its number of groups, pools
 * or rounds to the entries and fills the summary; StartDraw checks again, creates the plan and
 * draws. StartDraw does not fit those numbers itself, so PrepareStart has to come first. Both
 * halves report a refusal through Check, where an empty value means success.
 */
#include "systems/discipline_start.h"

#include <algorithm>

#include "app/text_ids.h"
#include "model/document.h"
#include "model/plan.h"
#include "model/records.h"
#include "model/turnier_app.h"
#include "sport/sport.h"
#include "systems/systems.h"

namespace zelta {

namespace {

// A system missing here is refused before any plan is made, so a new one needs an entry here as
// well as in SystemText.
bool KnownSystem(int system) {
  switch (system) {
    case kRoundRobin:
    case kElimination:
    case kSwiss:
    case kPoule:
    case kRoundSystem:
    case kMele:
      return true;
    default:
      return false;
  }
}

std::string SystemText(const TurnierApp& app, int system) {
  switch (system) {
    case kRoundRobin:
      return app.Text(kTextRoundRobinSystem);
    case kElimination:
      return app.Text(kTextEliminationSystem);
    case kSwiss:
      return app.Text(kTextSwissSystem);
    case kPoule:
      return app.Text(kTextPoolSystem);
    case kRoundSystem:
      return app.Text(kTextRoundSystem);
    case kMele:
      return app.Text(kTextMele);
    default:
      return {};
  }
}

// The rules every start obeys, whichever half asks.
Check CheckStartable(const Diszi& d) {
  // The first failing rule gives the message, so a running discipline is reported as running even
  // when it has too few entries.
  if (d.status != kBoarding) return Refuse(kMsgAlreadyRunning, {d.name});
  const int entries = d.entries.count();
  if (entries < 2) return Refuse(kMsgTooFewEntries);
  if (!KnownSystem(d.system)) return Refuse(kMsgCannotStart);
  // A tree of two places has no losers' bracket for the first loss to go to.
  if (d.system == kElimination && d.koMode == 1 && entries < 3) return Refuse(kMsgDoubleKoTooSmall);
  return std::nullopt;
}

void SetGroupsOrRounds(Document& doc, Diszi& d, int n) {
  // An unchanged number must not mark the document as modified.
  if (d.groupsOrRounds == n) return;
  d.groupsOrRounds = n;
  doc.SetModified();
}

DisziInfo MakeInfo(const TurnierApp& app, const Diszi& d) {
  DisziInfo info;
  info.title = app.Text(kTextAllDataCorrect);
  auto row = [&](int label, const std::string& value) {
    info.rows.emplace_back(app.Text(label), value);
  };
  row(kTextName, d.name);
  row(kTextDrawMode, SystemText(app, d.system));
  row(kTextEntries, std::to_string(d.entries.count()));
  row(kTextSeeded, std::to_string(d.NumberOfSeeded()));
  // A row is left out where the sport offers no choice: soccer, with one set and one points
  // choice, shows neither this row nor the next.
  if (d.sport().maxSetsToWin() > 1) row(kTextSetsToWin, std::to_string(d.setsToWin));
  if (d.sport().pointsChoiceCount() > 1) row(kTextPointsPerSet, std::to_string(d.pointsPerSet));
  if (d.system == kRoundRobin) row(kTextNumberOfGroups, std::to_string(d.groupsOrRounds));
  if (d.system == kSwiss || d.system == kRoundSystem)
    row(kTextNumberOfRounds, std::to_string(d.groupsOrRounds));
  return info;
}

}  // namespace

Check PrepareStart(Document& doc, Diszi& d, DisziInfo* info) {
  if (Check refused = CheckStartable(d)) return refused;
  const int entries = d.entries.count();
  switch (d.system) {
    case kRoundRobin:
      // Every group needs at least two entries, so 7 entries allow 3 groups. A smaller number
      // chosen by the user stays.
      if (d.groupsOrRounds > entries / 2) SetGroupsOrRounds(doc, d, entries / 2);
      break;
    case kPoule:
    case kMele:
      // Rounds up to pools of at most four and replaces any earlier number: 8 entries give 2, 9
      // give 3.
      SetGroupsOrRounds(doc, d, (entries + 3) / 4);
      break;
    case kRoundSystem: {
      // The most rounds possible before a pairing has to repeat: 6 entries allow 5, while 7 allow
      // 7 because one sits out each round.
      const int m = entries % 2 == 1 ? entries : entries - 1;
      if (d.groupsOrRounds > m) SetGroupsOrRounds(doc, d, m);
      break;
    }
    default:
      break;
  }
  // Filled last so that the summary shows the adjusted numbers; a null info skips it.
  if (info) *info = MakeInfo(doc.app, d);
  return std::nullopt;
}

Check StartDraw(Document& doc, Diszi& d) {
  // Repeated because the discipline may have changed since PrepareStart.
  if (Check refused = CheckStartable(d)) return refused;
  std::unique_ptr<Plan> plan = MakePlan(d, doc.app);
  if (!plan) return Refuse(kMsgCannotStart);
  // The plan belongs to the discipline while it draws, so that everything the draw reaches
  // finds it there.
  d.plan = std::move(plan);
  // A result of 0 means there is no draw, so the plan is dropped again and the document is not
  // marked as modified here.
  if (d.plan->Draw() == 0) {
    d.plan.reset();
    return Cancelled();
  }
  // A draw that already decided every place leaves the discipline finished.
  if (d.status == kBoarding) d.status = kRunning;
  doc.SetModified();
  return std::nullopt;
}

}  // namespace zelta
