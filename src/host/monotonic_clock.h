// The real clock of the game loop: monotonic nanoseconds, and sleeping to an
// absolute point on it so that no sleep's overshoot adds up.
#pragma once

#include <cstdint>
#include <ctime>

namespace gulpo::host {

// The front end's units of time: the clock counts nanoseconds, the game
// and SDL's waits milliseconds.
constexpr int64_t kNanosPerMs = 1'000'000;
constexpr int64_t kNanosPerSecond = 1'000 * kNanosPerMs;

int64_t monotonicNanoseconds();

// Non-negative nanoseconds (a span, or a point on the clock) as the
// timespec that clock_nanosleep and ppoll take.
timespec toTimespec(int64_t nanos);

// Returns at or just after `deadline` (monotonic nanoseconds).
void sleepUntil(int64_t deadline);

}  // namespace gulpo::host
