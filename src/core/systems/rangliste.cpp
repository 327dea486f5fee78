/*
 * A ranking is computed completely in the constructor: the discipline's system selects a Fill
 * function, which adds results into a table with a row per criterion and a column per entry of the
 * discipline. Larger values are better in each row and earlier rows outweigh later ones, so places
 * are stored negated. The Fill functions also put the columns to be ranked into order_, which
 * SortAndRank shuffles and sorts. For groups, the Swiss ladder and the round system, sorting also
 * overwrites the entries' places, so building a ranking there changes the model unless only scores
 * are asked for.
 */
#include "systems/rangliste.h"

#include <utility>

#include "app/random.h"
#include "model/plan.h"
#include "model/records.h"
#include "model/turnier_app.h"
#include "sport/sport.h"
#include "systems/plan_mit_gruppen.h"

namespace zelta {

namespace {

// The row count limits what Sort and Equal compare, so it must match the rows the Fill functions
// write. FillSwiss, for example, uses rows 0 to 10.
int CriteriaRows(int system) {
  switch (system) {
    case kRoundRobin:
      return 6;
    case kElimination:
      return 1;
    case kSwiss:
    case kRoundSystem:
      return 11;
    case kPoule:
      return 2;
    default:
      return 0;  // Mele and unknown systems rank nothing
  }
}

bool HasFinishedMatch(const Runde& r) {
  for (const auto& m : r.matches)
    if (m->state == kMatchFinished) return true;
  return false;
}

}  // namespace

Rangliste::Rangliste(const Plan& plan, int index, int kind)
    : criteria(CriteriaRows(plan.discipline.system)),
      discipline_(plan.discipline),
      random_(plan.app.random) {
  const int n = discipline_.entries.count();
  table_.assign(static_cast<std::size_t>(criteria), std::vector<int>(static_cast<std::size_t>(n)));
  entries_ = discipline_.entries.items();
  for (int c = 0; c < n; ++c)
    columns_[entries_[static_cast<std::size_t>(c)]] = c;

  switch (discipline_.system) {
    case kRoundRobin:
      FillGroup(plan, index);
      SortAndRank(true);
      break;
    case kElimination:
      FillElimination();
      SortAndRank(false);
      break;
    case kPoule:
      FillPool(plan, index);
      SortAndRank(false);
      break;
    case kSwiss:
    case kRoundSystem:
      FillSwiss(plan, kind);
      if (kind == kScoresBeforeLastRound) {
        // SortAndRank, which otherwise sets count, is skipped here; without this line EntryAt
        // would find nobody.
        count = static_cast<int>(order_.size());  // in list order: scores only
      } else {
        SortAndRank(true);
        // This runs after the places are written, so it changes the pairing order but leaves the
        // places as the plain sort gave them.
        if (kind == kPairing) ApplyLeaderRule(plan);
      }
      break;
    default:
      break;
  }
}

Meldung* Rangliste::EntryAt(int position) const {
  if (position < 1 || position > count) return nullptr;
  return entries_[static_cast<std::size_t>(order_[static_cast<std::size_t>(position - 1)])];
}

int Rangliste::criterion(int row, const Meldung* entry) const {
  const int c = ColumnOf(entry);
  // A 0 can also be a real value. In a pool or elimination ranking it even exceeds the negative
  // values of the ranked entries, so it doesn't show that an entry is ranked.
  if (c < 0 || row < 0 || row >= criteria) return 0;
  return Value(row, c);
}

int Rangliste::ColumnOf(const Meldung* entry) const {
  const auto it = columns_.find(entry);
  return it == columns_.end() ? -1 : it->second;
}

void Rangliste::FillGroup(const Plan& plan, int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= plan.rounds.size()) return;
  const auto* group =
      dynamic_cast<const RundeMitMeldung*>(plan.round(static_cast<std::size_t>(index)));
  if (!group) return;
  for (const Meldung* e : group->entries) {
    const int c = ColumnOf(e);
    if (c >= 0) order_.push_back(c);
  }
  const Sportart& sport = discipline_.sport();
  for (const auto& m : group->matches) {
    if (m->state != kMatchFinished) continue;
    const int h = ColumnOf(m->home), g = ColumnOf(m->guest);
    // A match lacking a known entry on either side is dropped for both, while FillSwiss still
    // credits the side it knows.
    if (h < 0 || g < 0) continue;
    const Spiel::Pair match = m->MatchPoints(sport);
    const Spiel::Pair sets = m->CountSets(sport);
    const Spiel::Pair points = m->PointTotals();
    const auto add = [&](int column, int matchOwn, int matchOther, int setsOwn, int setsOther,
                         int pointsOwn, int pointsOther) {
      // Match points of 1:0 with sets of 2:1 give the home side +1, 1, +1, 2 in rows 0 to 3 and
      // the guest -1, 0, -1, 1.
      At(0, column) += matchOwn - matchOther;
      At(1, column) += matchOwn;
      At(2, column) += setsOwn - setsOther;
      At(3, column) += setsOwn;
      At(4, column) += pointsOwn - pointsOther;
      At(5, column) += pointsOwn;
    };
    add(h, match.home, match.guest, sets.home, sets.guest, points.home, points.guest);
    add(g, match.guest, match.home, sets.guest, sets.home, points.guest, points.home);
  }
}

void Rangliste::FillPool(const Plan& plan, int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= plan.rounds.size()) return;
  const auto* pool =
      dynamic_cast<const RundeMitMeldung*>(plan.round(static_cast<std::size_t>(index)));
  if (!pool) return;
  for (const Meldung* e : pool->entries) {
    const int c = ColumnOf(e);
    if (c < 0 || e->place <= 0) continue;
    order_.push_back(c);
    // Row 0 is equal for the whole pool, so the place in row 1 decides: place 1 becomes -1 and
    // sorts before place 2 as -2.
    At(0, c) = -(index + 1);
    At(1, c) = -e->place;
  }
}

void Rangliste::FillElimination() {
  for (std::size_t c = 0; c < entries_.size(); ++c) {
    const Meldung* e = entries_[c];
    // Entries without a place yet stay out of order_ and so out of count.
    if (e->place <= 0) continue;
    order_.push_back(static_cast<int>(c));
    At(0, static_cast<int>(c)) = -e->place;
  }
}

void Rangliste::FillSwiss(const Plan& plan, int kind) {
  for (std::size_t c = 0; c < entries_.size(); ++c)
    order_.push_back(static_cast<int>(c));

  std::size_t rounds = plan.rounds.size();
  if (kind == kScoresBeforeLastRound && rounds > 0) --rounds;
  const Sportart& sport = discipline_.sport();
  const int winValue = sport.drawsAllowed() ? 2 : 1;
  const int byeScore = discipline_.PointsPerWinOf();
  const Diszi::Shown shown = discipline_.PointsShown();
  const int setsToWin = discipline_.setsToWin;

  for (std::size_t r = 0; r < rounds; ++r) {
    const Runde& round = *plan.round(r);
    // A bye scores only once a match of its round has finished; otherwise a newly paired round
    // would lift the waiting entry at once.
    if (!HasFinishedMatch(round)) continue;
    const std::vector<Meldung*>* byes = round.Byes();
    if (!byes) continue;
    for (const Meldung* e : *byes) {
      const int c = ColumnOf(e);
      if (c < 0) continue;
      At(0, c) += byeScore;
      if (kind == kFull) {
        At(6, c) += winValue;
        // In the full standings a bye counts as a win without losing a set. With setsToWin 2 it
        // adds 2 sets, or 4 where draws are allowed, because a win then counts double.
        At(8, c) += setsToWin * winValue;
        At(10, c) += setsToWin * shown.first;
        At(9, c) += setsToWin * shown.second;
      }
    }
  }

  for (std::size_t r = 0; r < rounds; ++r)
    for (const auto& m : plan.round(r)->matches) {
      if (m->state != kMatchFinished) continue;
      const int h = ColumnOf(m->home), g = ColumnOf(m->guest);
      const Spiel::Pair win = m->WinPoints(discipline_);
      if (h >= 0) At(0, h) += win.home;
      if (g >= 0) At(0, g) += win.guest;
    }
  if (kind == kScoresBeforeLastRound) return;

  if (kind == kPairing) {
    for (std::size_t c = 0; c < entries_.size(); ++c)
      At(2, static_cast<int>(c)) = -entries_[c]->floatBalance;
    // Rows 3 to 10 stay zero for pairing, so they separate nobody.
    return;
  }

  for (std::size_t r = 0; r < rounds; ++r)
    for (const auto& m : plan.round(r)->matches) {
      if (m->state != kMatchFinished) continue;
      const int h = ColumnOf(m->home), g = ColumnOf(m->guest);
      const Spiel::Pair match = m->MatchPoints(sport);
      const Spiel::Pair sets = m->CountSets(sport);
      const Spiel::Pair points = m->PointTotals();
      if (h >= 0) {
        At(6, h) += match.home;
        // Rows 5, 7 and 9 collect what the opponents gained until the last loop turns them into
        // differences.
        At(5, h) += match.guest;
        At(8, h) += sets.home;
        At(7, h) += sets.guest;
        At(10, h) += points.home;
        At(9, h) += points.guest;
      }
      if (g >= 0) {
        At(6, g) += match.guest;
        At(5, g) += match.home;
        At(8, g) += sets.guest;
        At(7, g) += sets.home;
        At(10, g) += points.guest;
        At(9, g) += points.home;
      }
    }

  // Buchholz numbers count every match of a round that has begun to finish, played or not.
  const auto opponentSums = [&](int targetRow, int sourceRow) {
    for (std::size_t r = 0; r < rounds; ++r) {
      const Runde& round = *plan.round(r);
      if (!HasFinishedMatch(round)) continue;
      for (const auto& m : round.matches) {
        const int h = ColumnOf(m->home), g = ColumnOf(m->guest);
        if (h < 0 || g < 0) continue;
        At(targetRow, h) += Value(sourceRow, g);
        At(targetRow, g) += Value(sourceRow, h);
      }
    }
  };
  if (discipline_.rankingMode == 1 || discipline_.rankingMode == 2) opponentSums(3, 0);
  // Row 4 sums the opponents' row 3, so row 3 must be complete first. In other ranking modes the
  // unfilled rows stay zero and decide nothing.
  if (discipline_.rankingMode == 2) opponentSums(4, 3);

  for (std::size_t c = 0; c < entries_.size(); ++c) {
    const int col = static_cast<int>(c);
    // With 8 sets won and 5 lost, row 7 changes from 5 to 3 while row 8 keeps 8. This must run
    // once, after all rounds are added.
    At(5, col) = Value(6, col) - Value(5, col);
    At(7, col) = Value(8, col) - Value(7, col);
    At(9, col) = Value(10, col) - Value(9, col);
  }
}

// Among the entries that have won every completed round, seeded entries go first (seed 1
// before seed 2) once at least two of at least three such leaders are seeded.
void Rangliste::ApplyLeaderRule(const Plan& plan) {
  // The last round is not counted: with five rounds in the plan, a leader needs a score of at
  // least 4. Since row 0 is the first sort key, the leaders are the first entries of order_.
  const int completed = static_cast<int>(plan.rounds.size()) - 1;
  int leaders = 0;
  for (int c : order_)
    if (Value(0, c) >= completed) ++leaders;
  int seeded = 0;
  for (int k = 0; k < leaders && k < count; ++k)
    if (entries_[static_cast<std::size_t>(order_[static_cast<std::size_t>(k)])]->seed > 0) ++seeded;
  if (leaders < 3 || seeded < 2) return;
  std::vector<int> front(order_.begin(), order_.begin() + leaders);
  for (int c : front) {
    const int seed = entries_[static_cast<std::size_t>(c)]->seed;
    // Seed 1 gives 32766 and seed 2 gives 32765; unseeded leaders get 0 and follow all of them at
    // equal score.
    At(1, c) = seed > 0 ? 32767 - seed : 0;
  }
  ShuffleArray(random_, front);
  std::copy(front.begin(), front.end(), order_.begin());
  // Three rows suffice: score, seed value, float balance. Leaders still equal keep a random order
  // from the shuffle.
  Sort(0, leaders - 1, 3);
}

bool Rangliste::Before(int a, int b, int rows) const {
  for (int row = 0; row < rows; ++row) {
    const int x = Value(row, a), y = Value(row, b);
    if (x != y) return x > y;
  }
  return false;
}

bool Rangliste::Equal(int a, int b) const {
  for (int row = 0; row < criteria; ++row)
    if (Value(row, a) != Value(row, b)) return false;
  return true;
}

// The classic middle-pivot quicksort; its handling of equal entries is part of the ranking.
void Rangliste::Sort(int l, int r, int rows) {
  int i = l, j = r;
  // The pivot is kept by value because the swaps may move it. The range must not be empty, which
  // the callers ensure.
  const int x = order_[static_cast<std::size_t>((l + r) / 2)];
  do {
    while (Before(order_[static_cast<std::size_t>(i)], x, rows))
      ++i;
    while (Before(x, order_[static_cast<std::size_t>(j)], rows))
      --j;
    // Equal positions must also step past each other, or both scans would stop at the pivot
    // forever.
    if (i <= j) {
      std::swap(order_[static_cast<std::size_t>(i)], order_[static_cast<std::size_t>(j)]);
      ++i;
      --j;
    }
  } while (i <= j);
  if (l < j) Sort(l, j, rows);
  if (i < r) Sort(i, r, rows);
}

void Rangliste::SortAndRank(bool writeRanks) {
  // Shuffling first makes the order of equal entries random, as the sort never compares anything
  // beyond the criteria.
  ShuffleArray(random_, order_);
  count = static_cast<int>(order_.size());
  if (count > 1) Sort(0, count - 1, criteria);
  // Pool and elimination rankings stop here, since their places are the input and must not be
  // overwritten.
  if (!writeRanks) return;
  int rank = 0;
  for (int k = 0; k < count; ++k) {
    const int c = order_[static_cast<std::size_t>(k)];
    // Equal entries share a rank and the next one skips ahead: if the second and third are equal,
    // the ranks are 1, 2, 2, 4.
    if (k == 0 || !Equal(c, order_[static_cast<std::size_t>(k - 1)])) rank = k + 1;
    entries_[static_cast<std::size_t>(c)]->place = rank;
  }
}

}  // namespace zelta
