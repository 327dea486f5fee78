// sport/: the eight sports and their rules.
//
// The rules of the eight sports: constant data plus the set-score check and seed placement.
#pragma once

#include <span>
#include <string>
#include <vector>

namespace zelta {

constexpr int kSportCount = 8;
constexpr int kPointsUnlimited = 99;  // points per set without a limit: scores are not checked

class Sportart {
 public:
  virtual ~Sportart() = default;

  // 0..7; the base class answers 8 (no sport).
  virtual int SportIndex() const { return 8; }
  // 1-based position of seed `seed` in an elimination tree of `treeSize` places.
  virtual int SeedPosition(int seed, int treeSize) const;
  // 0 when the set score a:b is acceptable for `pointsPerSet`, otherwise kMsgIllegalResult.
  virtual int CheckSetScore(int pointsPerSet, int a, int b) const;

  int pointsChoiceCount() const { return static_cast<int>(pointsChoices_.size()); }
  std::span<const int> pointsChoices() const { return pointsChoices_; }
  bool HasPointsChoice(int points) const;
  bool teamSport() const { return teamSport_; }
  bool drawsAllowed() const { return drawsAllowed_; }
  int maxPlayersPerEntry() const { return maxPlayersPerEntry_; }
  int maxSetsToWin() const { return maxSetsToWin_; }
  int pointsPerWin() const { return pointsPerWin_; }
  bool refereeLine() const { return refereeLine_; }
  bool signatureLine() const { return signatureLine_; }
  // Resource number of the court overview's background picture (drawn by the GUI).
  int courtPicture() const { return courtPicture_; }
  int titleId() const { return titleId_; }
  int placeTermId() const { return placeTermId_; }

  // Defaults of a new discipline of this sport.
  struct DisziDefaults {
    int playersPerEntry;
    int sexRule;
    int system;
    int setsToWin;
    int pointsPerSet;
  };
  const DisziDefaults& disziDefaults() const { return defaults_; }

 protected:
  struct Data {
    std::vector<int> pointsChoices;
    bool teamSport;
    bool drawsAllowed;
    int maxPlayersPerEntry;
    int maxSetsToWin;
    int pointsPerWin;
    bool refereeLine;
    bool signatureLine;
    int courtPicture;
    int titleId;
    int placeTermId;
    DisziDefaults defaults;
  };
  Sportart() = default;
  explicit Sportart(Data d);

  // The standard seed rule, shared by every sport but table tennis.
  int StandardSeedPosition(int seed, int treeSize) const;

 private:
  std::vector<int> pointsChoices_;
  bool teamSport_ = false;
  bool drawsAllowed_ = false;
  int maxPlayersPerEntry_ = 1;
  int maxSetsToWin_ = 1;
  int pointsPerWin_ = 1;
  bool refereeLine_ = false;
  bool signatureLine_ = false;
  int courtPicture_ = 0;
  int titleId_ = 0;
  int placeTermId_ = 0;
  DisziDefaults defaults_{1, 0, 0, 1, kPointsUnlimited};
};

class SportartBadminton : public Sportart {
 public:
  SportartBadminton();
  int SportIndex() const override { return 0; }
  int CheckSetScore(int pointsPerSet, int a, int b) const override;
};

class SportartDart : public Sportart {
 public:
  SportartDart();
  int SportIndex() const override { return 1; }
};

class SportartFussball : public Sportart {
 public:
  SportartFussball();
  int SportIndex() const override { return 2; }
};

class SportartPetanque : public Sportart {
 public:
  SportartPetanque();
  int SportIndex() const override { return 3; }
  int CheckSetScore(int pointsPerSet, int a, int b) const override;
};

class SportartSquash : public Sportart {
 public:
  SportartSquash();
  int SportIndex() const override { return 4; }
  int CheckSetScore(int pointsPerSet, int a, int b) const override;
};

class SportartTennis : public Sportart {
 public:
  SportartTennis();
  int SportIndex() const override { return 5; }
  int CheckSetScore(int pointsPerSet, int a, int b) const override;
};

class SportartTischtennis : public Sportart {
 public:
  SportartTischtennis();
  int SportIndex() const override { return 6; }
  int SeedPosition(int seed, int treeSize) const override;
  int CheckSetScore(int pointsPerSet, int a, int b) const override;
};

class SportartVolleyball : public Sportart {
 public:
  SportartVolleyball();
  int SportIndex() const override { return 7; }
  int CheckSetScore(int pointsPerSet, int a, int b) const override;
};

// The one constant rule object of sport `index` (0..7); nullptr for any other index.
// The objects hold only constant data and live for the whole run.
const Sportart* SportartFor(int index);

// Upper-case sport name ("BADMINTON"); empty for an index outside 0..7.
std::string SportName(int index);
// Localised sport title ("Badminton" / "Tischtennis"); empty outside 0..7.
std::string SportTitle(int index, int languageIndex);
// Localised word for a playing place of the sport ("Court", "Board", "Table", ...).
std::string PlaceKind(const Sportart& sport, int languageIndex);

}  // namespace zelta
