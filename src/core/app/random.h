// The program's one random generator and the shuffles built on it. Every draw of every
// tournament system uses it, so the same seed and the same operations give the same draw.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace zelta {

class Random {
 public:
  explicit Random(std::uint32_t seed = 0) : state_(seed) {}
  virtual ~Random() = default;

  void Seed(std::uint32_t seed) { state_ = seed; }
  std::uint32_t state() const { return state_; }

  // 0..32767: state = state * 214013 + 2531011 (mod 2^32), result bits 16..30.
  virtual int NextRandom() {
    state_ = state_ * 214013u + 2531011u;
    return static_cast<int>((state_ >> 16) & 32767u);
  }

 private:
  std::uint32_t state_;
};

// Random permutation of a list: takes the elements out in order and appends a[r] with
// r = NextRandom mod m, replacing a[r] by the last remaining one. Draws nothing below 2.
template <class T>
void ShuffleList(Random& random, std::vector<T>& list) {
  const std::size_t n = list.size();
  if (n < 2) return;
  std::vector<T> a = std::move(list);
  list.clear();
  list.reserve(n);
  std::size_t m = n;
  for (std::size_t k = 0; k < n; ++k) {
    const std::size_t r = static_cast<std::size_t>(random.NextRandom()) % m;
    list.push_back(std::move(a[r]));
    if (r != m - 1) a[r] = std::move(a[m - 1]);
    --m;
  }
}

// Random permutation of an array: for i from n-1 down to 1 swap a[i] with a[NextRandom mod (i+1)].
template <class T>
void ShuffleArray(Random& random, std::vector<T>& a) {
  for (std::size_t i = a.size(); i-- > 1;) {
    const std::size_t r = static_cast<std::size_t>(random.NextRandom()) % (i + 1);
    if (r != i) std::swap(a[i], a[r]);
  }
}

}  // namespace zelta
