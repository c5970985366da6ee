// splitmix64: a small, fast generator, well mixed for any seed, 0 included,
// and the same numbers on every compiler and library. The game's random
// source draws from it, and so do the tests that play seeded random games.
#pragma once

#include <cstdint>

namespace gulpo {

class SplitMix64 {
 public:
  explicit SplitMix64(uint64_t seed = 0) : state_(seed) {}

  uint64_t next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }

 private:
  uint64_t state_;
};

}  // namespace gulpo
