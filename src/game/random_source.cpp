#include "game/random_source.h"

namespace gulpo {

void RandomSource::seed(uint64_t seed) { generator_ = SplitMix64(seed); }

float RandomSource::next() {
  if (!queued_.empty()) {
    const float r = queued_.front();
    queued_.pop_front();
    return r;
  }
  // The top 24 bits fill a float's mantissa exactly, so the value stays below 1.
  return static_cast<float>(generator_.next() >> 40) * (1.0f / 16777216.0f);
}

}  // namespace gulpo
