// The ranking of a discipline, a group or a pool: the entries ordered by the criteria of the
// discipline's system, equal entries in random order, and (for groups, the Swiss ladder and the
// round system) their competition ranks written to the entries' places.
#pragma once

#include <unordered_map>
#include <vector>

namespace zelta {

class Diszi;
class Meldung;
class Plan;
class Random;

class Rangliste {
 public:
  // What a Swiss ladder or round-system ranking is for.
  enum Kind {
    kFull = 0,                   // the standings with Buchholz numbers and the tie-breaks
    kPairing = 1,                // the order the next round is paired in
    kScoresBeforeLastRound = 2,  // the scores only, the last round left out; nothing sorted
  };

  // Computes the ranking at once. `index` is the group or pool (from 0) for those systems.
  Rangliste(const Plan& plan, int index = 0, int kind = kFull);

  // The entry ranked at `position` (1..count).
  Meldung* EntryAt(int position) const;
  // The entry's value in a criteria row; 0 for an entry that is not ranked here.
  int criterion(int row, const Meldung* entry) const;

  int count = 0;     // entries ranked
  int criteria = 0;  // criteria rows of the system

 private:
  int& At(int row, int column) { return table_[static_cast<std::size_t>(row)][column]; }
  int Value(int row, int column) const { return table_[static_cast<std::size_t>(row)][column]; }
  int ColumnOf(const Meldung* entry) const;

  void FillGroup(const Plan& plan, int index);
  void FillPool(const Plan& plan, int index);
  void FillElimination();
  void FillSwiss(const Plan& plan, int kind);
  void ApplyLeaderRule(const Plan& plan);

  // Entry column a comes before b: at the first of `rows` rows where they differ, a is larger.
  bool Before(int a, int b, int rows) const;
  bool Equal(int a, int b) const;
  void Sort(int l, int r, int rows);
  void SortAndRank(bool writeRanks);

  Diszi& discipline_;
  Random& random_;
  std::vector<std::vector<int>> table_;  // rows x entries of the discipline
  std::unordered_map<const Meldung*, int> columns_;
  std::vector<int> order_;         // entry columns, sorted into the ranking
  std::vector<Meldung*> entries_;  // the discipline's entries by column
};

}  // namespace zelta
