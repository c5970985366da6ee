// RandomRange: a uniform whole number from low to high inclusive.
#pragma once

#include <cstdint>

namespace gulpo {

class RandomSource;

// Throws std::overflow_error when high - low + 1 does not fit in 32 signed bits.
int32_t RandomRange(RandomSource& random, int32_t low, int32_t high);

}  // namespace gulpo
