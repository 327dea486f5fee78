// Referee forms waiting to be printed: a copy of what each form shows, collected until a page
// is full or the user prints them.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace zelta {

class Plan;
class Spiel;

struct RefereeForm {
  int court = 0;
  int groupNumber = 0;
  std::string disciplineName;
  std::string homeName;
  std::string guestName;
  std::string homeClubs;  // one-line club lists
  std::string guestClubs;
  int playersPerEntry = 1;
  int setsToWin = 1;
  int pointsPerSet = 99;
  std::array<std::string, 3> homePlayers;
  std::array<std::string, 3> homePlayerClubs;
  std::array<std::string, 3> guestPlayers;
  std::array<std::string, 3> guestPlayerClubs;
};

// One spool for the whole run of the program; tournaments come and go, the spool stays.
class RefereeFormSpool {
 public:
  virtual ~RefereeFormSpool() = default;

  // Spools a form for a match with both sides (of `plan`'s discipline); prints the page when
  // it holds `formsPerPage` (1..3) forms.
  void AddRefereeForm(const Plan& plan, const Spiel& match, int formsPerPage);
  // Prints every spooled form and empties the spool; nothing when empty. The forms normally
  // fill one page; forms kept from a print that failed go on further pages of `formsPerPage`.
  // Forms whose page could not be printed stay spooled.
  void PrintRefereeForms(int formsPerPage);

  const std::vector<RefereeForm>& pending() const { return pending_; }
  int pendingCount() const { return static_cast<int>(pending_.size()); }

 protected:
  // Puts one page on paper; false when it could not (no printer), so that nothing is lost.
  // The core keeps no printer; the desktop program draws the forms.
  virtual bool PrintPage(const std::vector<RefereeForm>& forms, int formsPerPage);

 private:
  std::vector<RefereeForm> pending_;
};

}  // namespace zelta
