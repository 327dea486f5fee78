#include "play/results.h"

#include <algorithm>

#include "app/text_ids.h"
#include "model/document.h"
#include "model/plan.h"
#include "model/records.h"
#include "model/turnier_app.h"
#include "sport/sport.h"

namespace zelta {

namespace {

constexpr int kMaxSetPoints = 99;

// Sets tried on a match and put back unless kept, so that a refused result changes nothing.
class TrialSets {
 public:
  explicit TrialSets(Spiel& match) : match_(match) { std::copy_n(&match.sets[0][0], 10, old_); }
  ~TrialSets() {
    if (!kept_) std::copy_n(old_, 10, &match_.sets[0][0]);
  }
  void Keep() { kept_ = true; }

 private:
  Spiel& match_;
  int old_[10];
  bool kept_ = false;
};

bool Correctable(const Spiel& match) {
  return match.state == kMatchFinished && match.HasBothSides() && !match.home->isBye &&
         !match.guest->isBye;
}

// A finished match whose winner changed: the plan moves the new winner on, as the tree
// view's correction does. Only the systems that need a winner move sides by it.
void WinnerChanged(Diszi& d, Spiel& match) {
  if (!d.plan) return;
  match.home->place = 0;
  match.guest->place = 0;
  d.plan->MatchFinished(&match);
}

}  // namespace

Check EnterSet(Document& doc, Spiel& match, int setIndex, const std::string& text) {
  Diszi* d = match.MatchDiscipline();
  if (!d) return std::nullopt;
  const int setCount = std::clamp(2 * d->setsToWin - 1, 1, 5);
  if (setIndex < 0 || setIndex >= setCount)
    return Refuse(kMsgWholeNumber, {"1", std::to_string(setCount)});
  int home = 0, guest = 0;
  // A result cell holds two digits a side at most.
  if (!ParseSetText(text, home, guest) || home > kMaxSetPoints || guest > kMaxSetPoints)
    return Refuse(kMsgIllegalResult);
  if (int id = ValidateSet(*d, home, guest)) return Refuse(id);

  const Sportart& sport = d->sport();
  const bool needsWinner = NeedsWinner(*d);
  Meldung* oldWinner = match.Winner(sport);
  TrialSets trial(match);
  match.sets[setIndex][0] = home;
  match.sets[setIndex][1] = guest;
  const ResultJudgement result = JudgeResult(*d, match.sets);
  // A running or waiting match may stay open set by set; a finished one must stay finished.
  if (result.state == ResultState::Impossible) return Refuse(result.message);
  if (match.state == kMatchFinished) {
    if (needsWinner && !Correctable(match)) return Refuse(kMsgNotCorrectable);
    if (result.state != ResultState::Finished) return Refuse(result.message);
  }
  trial.Keep();
  doc.SetModified();

  Plan* plan = d->plan.get();
  if (!plan) return std::nullopt;
  if (match.state == kMatchRunning) {
    if (result.state == ResultState::Finished) plan->MatchFinished(&match);
  } else if (match.state == kMatchFinished) {
    if (needsWinner && match.Winner(sport) != oldWinner) WinnerChanged(*d, match);
    plan->ResultChanged(&match);
  }
  return std::nullopt;
}

Check CorrectResult(Document& doc, Spiel& match, const int values[5][2]) {
  Diszi* d = match.MatchDiscipline();
  if (!d || !Correctable(match)) return Refuse(kMsgNotCorrectable);
  if (Check refused = CheckResult(*d, values)) return refused;

  const Sportart& sport = d->sport();
  const bool needsWinner = NeedsWinner(*d);
  Meldung* oldWinner = match.Winner(sport);
  std::copy_n(&values[0][0], 10, &match.sets[0][0]);
  Meldung* newWinner = match.Winner(sport);
  doc.SetModified();
  if (needsWinner && newWinner != oldWinner) {
    WinnerChanged(*d, match);
  } else if (!needsWinner && d->plan) {
    d->plan->ResultChanged(&match);  // the systems that rank by results place anew
  }
  return std::nullopt;
}

}  // namespace zelta
