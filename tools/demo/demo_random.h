// DemoRandom: the generator's own pseudo-random numbers.
//
// A small splitmix64 sequence, so that a seed gives the same data on every
// machine and library (the standard distributions are not portable). Every
// job draws from its own sequence, seeded from the run's seed and the job's
// index, so a job's charges do not depend on how many jobs come before it.
#pragma once

#include <cstdint>

namespace pb::demo {

class DemoRandom {
 public:
  explicit DemoRandom(std::uint64_t seed) : state_(seed) {}
  DemoRandom(std::uint64_t seed, std::uint64_t stream) : state_(seed ^ Mix(stream + 1)) {}

  std::uint64_t Next() { return Mix(state_ += 0x9E3779B97F4A7C15ull); }
  // 0 .. n-1 (n >= 1).
  long Below(long n) { return static_cast<long>(Next() % static_cast<std::uint64_t>(n)); }
  // lo .. hi inclusive.
  long Range(long lo, long hi) { return lo + Below(hi - lo + 1); }
  // True in `percent` of the draws.
  bool Chance(int percent) { return Below(100) < percent; }

 private:
  static std::uint64_t Mix(std::uint64_t z) {
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  std::uint64_t state_;
};

}  // namespace pb::demo
