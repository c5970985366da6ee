#include "game/random_source.h"

namespace gulpo {

void RandomSource::seed(uint64_t seed) { state_ = seed; }

float RandomSource::next() {
  if (!queued_.empty()) {
    const float r = queued_.front();
    queued_.pop_front();
    return r;
  }
  // splitmix64: small, fast and well mixed for any seed, 0 included.
  uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  z ^= z >> 31;
  // The top 24 bits fill a float's mantissa exactly, so the value stays below 1.
  return static_cast<float>(z >> 40) * (1.0f / 16777216.0f);
}

}  // namespace gulpo
