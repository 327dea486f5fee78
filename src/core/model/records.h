// model/: the tournament's data and the operations on it — records and their lists, the
// document, the program's state (TurnierApp), plans with their rounds and matches, the record
// and entry commands, the settings tables and the dialogs' input checks.
//
// The tournament's records: clubs, players, disciplines and entries, and the name-sorted,
// numbered lists that hold them.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace zelta {

class Sportart;
class Plan;
class Meldung;

constexpr int kNoNumber = 32767;  // a record that has not been numbered yet
// Numbers are 16-bit words in the file, and where a match names its sides, 32766 stands for
// the bye. No record is numbered with either reserved value, so a list holds at most 65534.
constexpr int kLargestNumber = 65535;
constexpr int kByeNumber = 32766;
constexpr int kMostRecords = kLargestNumber + 1 - 2;

// A number the file can hold for a record.
constexpr bool StorableNumber(int number) {
  return number >= 0 && number <= kLargestNumber && number != kNoNumber && number != kByeNumber;
}

// Base of every named record: a name and a number that is unique within its list.
class NameObject {
 public:
  NameObject() = default;
  NameObject(int number, std::string name) : name(std::move(name)), number(number) {}
  virtual ~NameObject() = default;
  NameObject(const NameObject&) = delete;
  NameObject& operator=(const NameObject&) = delete;

  std::string name;
  int number = kNoNumber;
};

// Names sort by their bytes (capitals before small letters, non-ASCII after ASCII).
inline bool NameLess(const std::string& a, const std::string& b) {
  return a.compare(b) < 0;  // char_traits<char>::compare compares as unsigned bytes
}

// An ordered list of records, sorted by name when records are added with Add, each with a
// number unique within the list. It does not own its members.
template <class T>
class IndexList {
 public:
  using iterator = typename std::vector<T*>::const_iterator;

  IndexList() = default;
  IndexList(const IndexList&) = delete;
  IndexList& operator=(const IndexList&) = delete;

  iterator begin() const { return items_.begin(); }
  iterator end() const { return items_.end(); }
  std::size_t size() const { return items_.size(); }
  int count() const { return static_cast<int>(items_.size()); }
  bool empty() const { return items_.empty(); }
  T* operator[](std::size_t i) const { return items_[i]; }
  T* head() const { return items_.empty() ? nullptr : items_.front(); }
  const std::vector<T*>& items() const { return items_; }

  // Numbers the record if it has no number, then inserts it after the last member whose name
  // is not greater than its own. A full list (see Full) leaves the record unnumbered.
  void Add(T* record) {
    if (record->number == kNoNumber) record->number = NumberSource(*this).Next();
    if (items_.empty() || !NameLess(record->name, items_.back()->name)) {
      items_.push_back(record);
      return;
    }
    auto it = std::find_if(items_.begin(), items_.end(),
                           [&](const T* m) { return NameLess(record->name, m->name); });
    items_.insert(it, record);
  }

  // The largest number other than 32767 ("no number"), but at least 30000.
  int MaxNumber() const {
    int m = 30000;
    for (const T* r : items_)
      if (r->number != kNoNumber && r->number > m) m = r->number;
    return m;
  }

  // Gives every unnumbered member the next free number, head to tail; those left over when
  // the list is full stay unnumbered.
  void Renumber() {
    NumberSource numbers(*this);
    for (T* r : items_)
      if (r->number == kNoNumber) r->number = numbers.Next();
  }

  // No further record can be numbered.
  bool Full() const { return count() >= kMostRecords; }

  T* FindByNumber(int number) const {
    for (T* r : items_)
      if (r->number == number) return r;
    return nullptr;
  }

  T* FindByName(const std::string& name) const {
    for (T* r : items_)
      if (r->name == name) return r;
    return nullptr;
  }

  bool Contains(const T* record) const {
    return std::find(items_.begin(), items_.end(), record) != items_.end();
  }

  int IndexOf(const T* record) const {
    auto it = std::find(items_.begin(), items_.end(), record);
    return it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
  }

  // Removes the record from the list (not deleting it); false when it was no member.
  bool Remove(const T* record) {
    auto it = std::find(items_.begin(), items_.end(), record);
    if (it == items_.end()) return false;
    items_.erase(it);
    return true;
  }

  void AddTail(T* record) { items_.push_back(record); }
  void AddHead(T* record) { items_.insert(items_.begin(), record); }
  T* RemoveHead() {
    if (items_.empty()) return nullptr;
    T* r = items_.front();
    items_.erase(items_.begin());
    return r;
  }

 protected:
  std::vector<T*> items_;

 private:
  // Hands out the numbers the file can hold that no member has: those after the largest one
  // first, then the gaps from 30001 on and then below 30001.
  class NumberSource {
   public:
    explicit NumberSource(const IndexList& list) : list_(list), last_(list.MaxNumber()) {}

    // kNoNumber when every number is taken.
    int Next() {
      for (int n = last_ + 1; n <= kLargestNumber; ++n)
        if (StorableNumber(n)) return last_ = n;
      last_ = kLargestNumber;
      if (taken_.empty()) {
        taken_.assign(kLargestNumber + 1, false);
        for (const T* r : list_.items_)
          if (r->number >= 0 && r->number <= kLargestNumber) taken_[r->number] = true;
      }
      for (; cursor_ <= kLargestNumber; ++cursor_) {
        const int n = (30001 + cursor_) % (kLargestNumber + 1);
        if (StorableNumber(n) && !taken_[n]) {
          taken_[n] = true;
          return n;
        }
      }
      return kNoNumber;
    }

   private:
    const IndexList& list_;
    int last_;
    int cursor_ = 0;
    std::vector<bool> taken_;
  };
};

// An IndexList that owns its members: deleting the list deletes them, head first.
template <class T>
class OwnedIndexList : public IndexList<T> {
 public:
  OwnedIndexList() = default;
  ~OwnedIndexList() { DeleteAll(); }

  // Removes the record from the list and deletes it.
  void Delete(T* record) {
    this->Remove(record);
    delete record;
  }
  // Deletes every member, from the head.
  void DeleteAll() {
    while (T* r = this->RemoveHead())
      delete r;
  }
};

class Verein : public NameObject {
 public:
  using NameObject::NameObject;

  std::string contact;
  std::string street;
  std::string city;  // postal code and town
  std::string phone;
  std::string fax;
  std::string remark;
};

class Spieler : public NameObject {
 public:
  using NameObject::NameObject;
  ~Spieler() override;

  IndexList<Meldung> entries;  // the entries the player plays in, in the order they were linked
  Verein* club = nullptr;      // none only for a player read from a file without its club
  int sex = 0;                 // 0 male ("M"), 1 female ("F")
  std::int64_t lastEnd = 0;    // when the player last became free, seconds since 1970
  int free = 1;                // 0 while a match of the player is running
  int active = 1;              // 0 once deleted while entries of the player remain
  std::string remark;
};

enum SexRule { kMen = 0, kWomen = 1, kMixed = 2, kAnySex = 3 };
enum System {
  kRoundRobin = 0,
  kElimination = 1,
  kSwiss = 2,
  kPoule = 3,
  kRoundSystem = 4,
  kMele = 6
};
enum Status { kBoarding = 0, kRunning = 1, kFinished = 2 };

class Diszi : public NameObject {
 public:
  // A new discipline with the defaults of `sport`; the last court is the larger of
  // `courtCount` and 1.
  Diszi(const Sportart& sport, int courtCount);
  ~Diszi() override;

  const Sportart& sport() const { return *sport_; }

  OwnedIndexList<Meldung> entries;
  int twoRounds = 0;
  int groupsOrRounds = 1;
  int rankingMode = 0;
  int onePointPerMatch = 0;
  int koMode = 0;
  std::unique_ptr<Plan> plan;
  int status = kBoarding;
  int playersPerEntry = 1;
  int sexRule = kMen;
  int system = kRoundRobin;
  int setsToWin = 1;
  int pointsPerSet = 99;
  float entryFee = 0.0f;
  int firstCourt = 1;
  int lastCourt = 1;

  // Stores n only when 0 < n <= the sport's maximum sets to win.
  void SetSetsToWin(int n);
  // Stores p only when it is one of the sport's points choices.
  void SetPointsPerSet(int p);
  // Whether a new entry may be added now.
  bool AcceptsEntries() const;
  // Whether some entry has a final place.
  bool HasPlaces() const;
  // "Boarding", "Running", "Finished" in the given language; empty for other values.
  std::string StatusText(int languageIndex) const;
  // The two numbers result displays use.
  struct Shown {
    int first;
    int second;
  };
  Shown PointsShown() const;
  // Table points of a won match.
  int PointsPerWinOf() const;
  int NumberOfSeeded() const;

 private:
  const Sportart* sport_;
};

class Meldung : public NameObject {
 public:
  explicit Meldung(Diszi* discipline = nullptr) : discipline(discipline) {}
  // Unlinks the entry from its players and removes it from its discipline's list.
  ~Meldung() override;

  const std::vector<Spieler*>& players() const { return players_; }
  Diszi* discipline;
  int startNumber = 0;
  int seed = 0;
  int place = 0;
  int withdrawn = 0;
  int byeCount = 0;
  int withdrawalRound = kNoNumber;
  int floatBalance = 0;
  bool isBye = false;  // true only for the one bye of the program (FreilosMeldung)

  // Appends the player and lists the entry with the player (both links at once).
  void LinkPlayer(Spieler* player);
  // Removes both links; false when the player was not linked.
  bool UnlinkPlayer(Spieler* player);
  void UnlinkAllPlayers();
  bool HasPlayer(const Spieler* player) const;

  // Rebuilds the name from the start number and the players' names.
  void EntryName();
  // The players' names, one per line; the entry's name when it has no players.
  std::string PlayerLines() const;
  // The players' clubs in slot order, each once: joined by line feeds (multiLine) or with
  // nothing between them.
  std::string ClubList(bool multiLine) const;
  // What EntryName and ClubList give with the players in `order` instead of the entry's own
  // (the certificates put each player of a team first once).
  std::string NameWith(const std::vector<Spieler*>& order) const;
  static std::string ClubListWith(const std::vector<Spieler*>& order, bool multiLine);

 private:
  std::vector<Spieler*> players_;
};

// Number of (player of a, player of b) pairs from the same club; 0 when either is missing.
int ClubClash(const Meldung* a, const Meldung* b);

}  // namespace zelta
