// The real clock of the game loop: monotonic nanoseconds, and sleeping to an
// absolute point on it so that no sleep's overshoot adds up.
#pragma once

#include <cstdint>

namespace gulpo::sdl {

int64_t monotonicNanoseconds();

// Returns at or just after `deadline` (monotonic nanoseconds).
void sleepUntil(int64_t deadline);

}  // namespace gulpo::sdl
