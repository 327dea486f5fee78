// Looks for the slowest inputs of the Swiss ladder's pairing searches among random fields.
//
//   zelta_swiss_worst first|later [--count N] [--seed S] [--top K] [--min E] [--max E]
//                     [--limit SECONDS] [--verbose 1]
//
// Field i is made from the seed S * 1000003 + i (bench/swiss_fields.h) and paired with the time
// limit given (none by default; a search that reaches it is marked "TIME UP"); the K slowest
// are printed with their seeds, sizes and processor times, slowest first, so a benchmark or a test
// can make the same field again. --verbose prints every field as it is done.
//
//   zelta_swiss_worst golden-first|golden-later SEED... [--min E] [--max E] [--limit SECONDS]
//
// prints "SEED MAX HASH" for each field (of at least MIN and at most MAX entries, 1024 by
// default; --min as in the search, for comparing other pairings than the golden data's) that is
// paired within the limit (default 30 s): the FNV-1a hash of the pairing made (FirstRoundDigest,
// LaterRoundDigest of swiss_fields.h), the golden data the tests compare the searches with.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "swiss_fields.h"

namespace {

// The processor time of this thread in milliseconds: what the search costs, however busy the
// machine is.
double CpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

struct Found {
  double ms;
  std::uint64_t seed;
  std::string what;
};

std::string Describe(const zelta::swiss::FirstRoundInput& in) {
  int seeded = 0, players = 0, clubs = 0;
  for (int t : in.home)
    seeded += t >= 0;
  for (int t : in.guest)
    seeded += t >= 0;
  for (const auto& list : in.clubs)
    for (const auto& [club, count] : list) {
      clubs = std::max(clubs, club + 1);
      players = std::max(players, count);
    }
  return "entries=" + std::to_string(in.clubs.size()) + " seeded=" + std::to_string(seeded) +
         " clubs=" + std::to_string(clubs);
}

std::string Describe(const zelta::swiss::LaterRoundInput& in) {
  return "entries=" + std::to_string(in.count) +
         " completedRounds=" + std::to_string(in.completedRounds) +
         " leaders=" + std::to_string(zelta::swiss::LeaderCount(in));
}

}  // namespace

int Golden(bool first, int argc, char** argv) {
  double limit = 30;
  int minEntries = 0, maxEntries = 1024;
  std::vector<std::uint64_t> seeds;
  for (int i = 2; i < argc; ++i) {
    if (std::strcmp(argv[i], "--limit") == 0 && i + 1 < argc)
      limit = std::atof(argv[++i]);
    else if (std::strcmp(argv[i], "--max") == 0 && i + 1 < argc)
      maxEntries = std::atoi(argv[++i]);
    else if (std::strcmp(argv[i], "--min") == 0 && i + 1 < argc)
      minEntries = std::atoi(argv[++i]);
    else
      seeds.push_back(std::strtoull(argv[i], nullptr, 10));
  }
  for (std::uint64_t seed : seeds) {
    bool timeUp = false;
    const auto t0 = std::chrono::steady_clock::now();
    const zelta::swiss::DeadlinePassed deadline = [&] {
      timeUp = timeUp ||
               std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() > limit;
      return timeUp;
    };
    std::uint64_t digest = 0;
    if (first) {
      const auto in =
          zelta::swissfields::FirstRoundField(seed, std::max(minEntries, 2), maxEntries);
      digest = zelta::swissfields::FirstRoundDigest(zelta::swiss::SearchFirstRound(in, deadline));
    } else {
      const auto in =
          zelta::swissfields::LaterRoundField(seed, std::max(minEntries, 4), maxEntries);
      digest =
          zelta::swissfields::LaterRoundDigest(zelta::swissfields::PairLaterRound(in, deadline));
    }
    if (timeUp)
      std::fprintf(stderr, "%llu: time up\n", static_cast<unsigned long long>(seed));
    else
      std::printf("%llu %d %llu\n", static_cast<unsigned long long>(seed), maxEntries,
                  static_cast<unsigned long long>(digest));
    std::fflush(stdout);
  }
  return 0;
}

int main(int argc, char** argv) {
  if (argc >= 2 && std::strcmp(argv[1], "golden-first") == 0) return Golden(true, argc, argv);
  if (argc >= 2 && std::strcmp(argv[1], "golden-later") == 0) return Golden(false, argc, argv);
  if (argc < 2 || (std::strcmp(argv[1], "first") != 0 && std::strcmp(argv[1], "later") != 0)) {
    std::fprintf(stderr,
                 "usage: zelta_swiss_worst first|later [--count N] [--seed S] [--top K] "
                 "[--min E] [--max E]\n");
    return 2;
  }
  const bool first = std::strcmp(argv[1], "first") == 0;
  long long count = 1000;
  std::uint64_t seed = 1;
  std::size_t top = 10;
  int minEntries = first ? 2 : 4, maxEntries = 1024;
  double limit = 0;
  bool verbose = false;
  for (int i = 2; i + 1 < argc; i += 2) {
    const std::string key = argv[i];
    const char* value = argv[i + 1];
    if (key == "--count")
      count = std::atoll(value);
    else if (key == "--seed")
      seed = std::strtoull(value, nullptr, 10);
    else if (key == "--top")
      top = static_cast<std::size_t>(std::atoi(value));
    else if (key == "--min")
      minEntries = std::atoi(value);
    else if (key == "--max")
      maxEntries = std::atoi(value);
    else if (key == "--limit")
      limit = std::atof(value);
    else if (key == "--verbose")
      verbose = std::atoi(value) != 0;
    else {
      std::fprintf(stderr, "unknown option %s\n", key.c_str());
      return 2;
    }
  }
  std::vector<Found> worst;
  double total = 0;
  for (long long i = 0; i < count; ++i) {
    const std::uint64_t fieldSeed = seed * 1000003 + static_cast<std::uint64_t>(i);
    std::string what;
    bool timeUp = false;
    std::chrono::steady_clock::time_point t0;
    const zelta::swiss::DeadlinePassed deadline = [&] {
      if (limit <= 0) return false;
      const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
      if (s > limit) timeUp = true;
      return timeUp;
    };
    if (first) {
      const auto in = zelta::swissfields::FirstRoundField(fieldSeed, minEntries, maxEntries);
      t0 = std::chrono::steady_clock::now();
      const double c0 = CpuMs();
      const auto r = zelta::swiss::SearchFirstRound(in, deadline);
      const double ms = CpuMs() - c0;
      what =
          Describe(in) + " total=" + std::to_string(r.total) + " steps=" + std::to_string(r.steps);
      worst.push_back({ms, fieldSeed, what});
    } else {
      const auto in = zelta::swissfields::LaterRoundField(fieldSeed, minEntries, maxEntries);
      t0 = std::chrono::steady_clock::now();
      const double c0 = CpuMs();
      const bool groups = zelta::swiss::PairInScoreGroups(in).has_value();
      long long steps = 0;
      bool relaxed = false;
      if (!groups) relaxed = zelta::swiss::PairRelaxed(in, deadline, &steps).has_value();
      const double ms = CpuMs() - c0;
      what = Describe(in) +
             (groups    ? " groups"
              : relaxed ? " relaxed"
                        : " none") +
             " steps=" + std::to_string(steps);
      worst.push_back({ms, fieldSeed, what});
    }
    if (timeUp) worst.back().what += " TIME UP";
    if (verbose)
      std::printf("%9.2f ms  seed=%llu  %s\n", worst.back().ms,
                  static_cast<unsigned long long>(fieldSeed), worst.back().what.c_str());
    std::fflush(stdout);
    total += worst.back().ms;
    std::sort(worst.begin(), worst.end(),
              [](const Found& a, const Found& b) { return a.ms > b.ms; });
    if (worst.size() > top) worst.resize(top);
  }
  std::printf("%lld fields, %.1f ms in all\n", count, total);
  for (const Found& f : worst)
    std::printf("%9.2f ms  seed=%llu  %s\n", f.ms, static_cast<unsigned long long>(f.seed),
                f.what.c_str());
  return 0;
}
