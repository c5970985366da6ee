// The game's clock slowed, for counting the instructions of a frame: the
// harness is linked with --wrap of clock_gettime, clock_nanosleep and ppoll
// (the loop's only ways to read the time and to sleep), so that from a given
// moment on the monotonic clock of this process's own code runs `factor`
// times slower than the real one. Under valgrind a loop runs many times
// slower; with the clock slowed enough each base tick still gets its frame,
// as in ordinary play at full speed. SDL's own calls are not slowed.
#pragma once

#include <cstdint>

namespace gulpo::bench {

// From `fromNs` (monotonic, real) on. Until this is called the clock is the
// real one. When the slowed clock first passes kSettleMs after `fromNs`,
// callgrind's counts (when run under it) are zeroed.
void slowClockFrom(int64_t fromNs, int factor);
inline constexpr int64_t kSettleMs = 500;

// Dumps callgrind's counts since then (when run under it) as "slowed play",
// and returns the frames sent since then (link_hooks.h).
uint64_t endSlowedPlay();

}  // namespace gulpo::bench
