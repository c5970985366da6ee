/*
 * Maps one draw from the random source onto low to high inclusive, and throws when the span
 * overflows.
 */
#include "ghouls/random_range.h"

#include <cmath>
#include <stdexcept>

#include "game/random_source.h"

namespace gulpo {

int32_t RandomRange(RandomSource& random, int32_t low, int32_t high) {
  const float r = random.next();
  int32_t difference = 0;
  int32_t n = 0;
  if (__builtin_sub_overflow(high, low, &difference) || __builtin_add_overflow(difference, 1, &n)) {
    throw std::overflow_error("RandomRange: high - low + 1 overflows");
  }
  // With low 1, high 4 and r 0.6, t is floor(2.4) = 2, so the result is 3.
  const double t = std::floor(static_cast<double>(r) * static_cast<double>(n));
  return static_cast<int32_t>(static_cast<int64_t>(t) + low);
}

}  // namespace gulpo
