#include "play/spielreihenfolge.h"

#include <algorithm>

#include "app/ports.h"
#include "app/text_ids.h"
#include "model/turnier_app.h"

namespace zelta {

namespace {

// The match-order dialog offers sizes up to 99; a stored size far beyond can only be damage,
// and reading its thousands of rounds is not worth it.
constexpr int kLargestStoredSize = 999;

std::string RoundKey(int r) {
  return "ROUND" + std::to_string(r);
}

// The stored size, with a damaged one read as none.
int StoredSize(const Profile& profile) {
  const int a = profile.ReadInt(kGroupSection, "ENTRIES", 0);
  return a > kLargestStoredSize ? 0 : a;
}

// Rounds of the stored order: size - 1 for an even size, the size for an odd one.
int StoredRounds(int a) {
  return a % 2 == 0 ? a - 1 : a;
}

}  // namespace

Spielreihenfolge::Spielreihenfolge(Profile& profile, int size)
    : groupSize(std::max(size, 2)),
      evenSize(groupSize % 2 == 0 ? 1 : 0),
      roundCount(evenSize ? groupSize - 1 : groupSize),
      opponents(static_cast<std::size_t>(roundCount), 0),
      profile_(profile) {
  LoadFromIni();
}

void Spielreihenfolge::SetDefault() {
  for (int r = 0; r < roundCount; ++r)
    opponents[static_cast<std::size_t>(r)] = roundCount - r + 1;
  if (!evenSize) opponents[0] = 0;
}

int Spielreihenfolge::ReadRound(int r) const {
  return profile_.ReadInt(kGroupSection, RoundKey(r), 0);
}

void Spielreihenfolge::LoadFromIni() {
  std::fill(opponents.begin(), opponents.end(), 0);
  const int a = StoredSize(profile_);
  if (a < 2) {
    SetDefault();
    return;
  }
  const int k = StoredRounds(a);
  std::vector<int> stored;
  for (int r = 1; r <= k; ++r)
    stored.push_back(ReadRound(r));

  if (a == groupSize) {
    opponents = stored;
  } else {
    if (a % 2 != 0) {
      const auto bye = std::find_if(stored.begin(), stored.end(), [](int v) { return v < 1; });
      if (bye != stored.end()) *bye = a + 1;
    }
    if (a > groupSize) {
      // The rounds against entries the smaller group does not have are dropped.
      std::size_t p = 0;
      for (int v : stored)
        if (v <= Limit() && p < opponents.size()) opponents[p++] = v;
    } else {
      // The additional opponents follow in ascending order.
      std::copy(stored.begin(), stored.end(), opponents.begin());
      for (int r = k; r < roundCount; ++r)
        opponents[static_cast<std::size_t>(r)] = r + 2;
    }
  }
  if (!evenSize) {
    const auto bye = std::find(opponents.begin(), opponents.end(), groupSize + 1);
    if (bye != opponents.end()) *bye = 0;
  }
  if (Validate(opponents) != 0) SetDefault();
}

void Spielreihenfolge::SaveToIni() {
  const int a = StoredSize(profile_);
  const int k = StoredRounds(a);
  const auto stored = [&](int v) { return v == 0 ? groupSize + 1 : v; };
  if (roundCount >= k) {
    profile_.WriteText(kGroupSection, "ENTRIES", std::to_string(groupSize));
    for (int r = 1; r <= roundCount; ++r)
      profile_.WriteText(kGroupSection, RoundKey(r),
                         std::to_string(stored(opponents[static_cast<std::size_t>(r - 1)])));
    return;
  }
  // The stored order belongs to a larger group: rewrite its rounds against our entries in place.
  bool byeSeen = a % 2 == 0;
  std::size_t p = 0;
  for (int r = 1; r <= k && p < opponents.size(); ++r) {
    int v = ReadRound(r);
    if (!byeSeen && v < 1) {  // read as the larger group's bye, as LoadFromIni does
      v = a + 1;
      byeSeen = true;
    }
    if (v > Limit()) continue;
    const int w = stored(opponents[p++]);
    if (w != v) profile_.WriteText(kGroupSection, RoundKey(r), std::to_string(w));
  }
}

int Spielreihenfolge::Validate(const std::vector<int>& list) const {
  const int lowest = evenSize ? 2 : 0;
  for (int r = 0; r < roundCount; ++r) {
    if (static_cast<std::size_t>(r) >= list.size()) return r + 1;
    const int v = list[static_cast<std::size_t>(r)];
    if (v == 1 || v < lowest || v > groupSize) return r + 1;
  }
  for (int r = 0; r < roundCount; ++r)
    for (int later = r + 1; later < roundCount; ++later)
      if (list[static_cast<std::size_t>(later)] == list[static_cast<std::size_t>(r)]) return r + 1;
  return 0;
}

std::vector<std::pair<int, int>> Spielreihenfolge::Cycle() const {
  // The ring: 2, 4, ... up to the size, the bye (0) for an odd size, the odd numbers down to
  // 3, and 1, which never moves.
  std::vector<int> ring;
  for (int n = 2; n <= groupSize; n += 2)
    ring.push_back(n);
  if (!evenSize) ring.push_back(0);
  for (int n = evenSize ? groupSize - 1 : groupSize; n >= 3; n -= 2)
    ring.push_back(n);
  ring.push_back(1);
  const int a = static_cast<int>(ring.size());

  std::vector<std::pair<int, int>> pairs;
  for (int r = 0; r < roundCount; ++r) {
    const int t = opponents[static_cast<std::size_t>(r)];
    for (int turn = 0; turn < a && ring[0] != t; ++turn)
      std::rotate(ring.begin(), ring.begin() + 1, ring.end() - 1);
    for (int k = 0; k < a / 2; ++k) {
      const int x = ring[static_cast<std::size_t>(k)];
      const int y = ring[static_cast<std::size_t>(a - 1 - k)];
      if (x != 0 && y != 0) pairs.emplace_back(x, y);
    }
  }
  return pairs;
}

MatchOrderForm MatchOrderFormFor(const TurnierApp& app, const Spielreihenfolge& order) {
  MatchOrderForm form;
  form.title = app.Format(kTextMatchOrderTitle, {std::to_string(order.groupSize)});
  form.corner = app.Text(kTextRound);
  form.column = app.Text(kTextOpponent);
  form.minimum = order.evenSize ? 2 : 0;
  form.maximum = order.groupSize;
  form.values = order.opponents;
  return form;
}

Check StoreMatchOrder(Spielreihenfolge& order, const std::vector<int>& values) {
  if (const int bad = order.Validate(values))
    return Refuse(kMsgInvalidOpponent, {std::to_string(bad)});
  order.opponents.assign(values.begin(), values.begin() + order.roundCount);
  order.SaveToIni();
  return std::nullopt;
}

Check EditMatchOrder(TurnierApp& app) {
  std::optional<int> size;
  do {
    size = app.prompter.AskNumber(app.Text(kTextEnterEntryCount), 2, 99, 4);
    if (!size) return Cancelled();
  } while (*size < 2 || *size > 99);

  Spielreihenfolge order(app.profile, *size);
  MatchOrderForm form = MatchOrderFormFor(app, order);
  for (;;) {
    for (std::size_t r = 0; r < form.values.size(); ++r) {
      const std::string question =
          form.title + " - " + form.corner + " " + std::to_string(r + 1) + ": " + form.column;
      const std::optional<int> v =
          app.prompter.AskNumber(question, form.minimum, form.maximum, form.values[r]);
      if (!v) return Cancelled();
      form.values[r] = *v;
    }
    const Check stored = StoreMatchOrder(order, form.values);
    if (!stored) return std::nullopt;
    // Like the dialog, which stays open with the typed values.
    app.prompter.Message(RefusalText(app, *stored));
  }
}

}  // namespace zelta
