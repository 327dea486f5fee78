/*
 * Copies the data of a match into a form when it is spooled, so later changes to the match or its
 * entries do not alter the form. AddRefereeForm starts printing once a page is full;
 * PrintRefereeForms hands the queue to PrintPage in page-sized pieces, oldest first.
 */
#include "model/referee_forms.h"

#include <algorithm>

#include "model/plan.h"
#include "model/records.h"

namespace zelta {

namespace {

// Copies at most three players, the size of the form's arrays; unused slots stay empty strings.
void FillSide(const Meldung& side, std::string& name, std::string& clubs,
              std::array<std::string, 3>& players, std::array<std::string, 3>& playerClubs) {
  name = side.name;
  clubs = side.ClubList(false);
  for (std::size_t i = 0; i < side.players().size() && i < 3; ++i) {
    players[i] = side.players()[i]->name;
    playerClubs[i] = side.players()[i]->club ? side.players()[i]->club->name : std::string();
  }
}

}  // namespace

void RefereeFormSpool::AddRefereeForm(const Plan& plan, const Spiel& match, int formsPerPage) {
  if (!match.home || !match.guest) return;
  const Diszi& d = plan.discipline;
  RefereeForm f;
  f.court = match.court;
  f.groupNumber = plan.GroupNumber(&match);
  f.disciplineName = d.name;
  FillSide(*match.home, f.homeName, f.homeClubs, f.homePlayers, f.homePlayerClubs);
  FillSide(*match.guest, f.guestName, f.guestClubs, f.guestPlayers, f.guestPlayerClubs);
  f.playersPerEntry = d.playersPerEntry;
  f.setsToWin = d.setsToWin;
  f.pointsPerSet = d.pointsPerSet;
  pending_.push_back(std::move(f));
  // Forms kept after a failed print can push the count past the page size, so this tests >= and
  // tries again with each added form.
  if (pendingCount() >= std::clamp(formsPerPage, 1, 3)) PrintRefereeForms(formsPerPage);
}

void RefereeFormSpool::PrintRefereeForms(int formsPerPage) {
  const auto limit = static_cast<std::size_t>(std::clamp(formsPerPage, 1, 3));
  while (!pending_.empty()) {
    const std::size_t count = std::min(pending_.size(), limit);
    const std::vector<RefereeForm> page(pending_.begin(),
                                        pending_.begin() + static_cast<std::ptrdiff_t>(count));
    // Forms leave the queue only after their page succeeded; on failure this page and the later
    // ones stay in order.
    if (!PrintPage(page, formsPerPage)) return;
    pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(count));
  }
}

bool RefereeFormSpool::PrintPage(const std::vector<RefereeForm>&, int) {
  return true;
}

}  // namespace zelta
