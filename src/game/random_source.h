// The game's uniform random source: single-precision values in [0, 1).
// Values queued by a script come first, in order; then its own generator.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>

#include "game/splitmix64.h"

namespace gulpo {

class RandomSource {
 public:
  explicit RandomSource(uint64_t seed = 1) { this->seed(seed); }

  void seed(uint64_t seed);
  // r must lie in [0, 1).
  void queue(float r) { queued_.push_back(r); }
  // How many queued values wait to be drawn.
  size_t queued() const { return queued_.size(); }
  float next();

 private:
  std::deque<float> queued_;
  SplitMix64 generator_;
};

}  // namespace gulpo
