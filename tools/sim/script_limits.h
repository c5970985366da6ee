// What a script may ask of the runner: far more than any game needs, yet
// bounded so that no script keeps it busy for more than about a minute or
// makes it hold more than about one line of the script in memory.
#pragma once

#include <cstddef>
#include <cstdint>

namespace gulpo::sim {

// The longest line, in bytes (without its line end).
inline constexpr size_t kMaxLineBytes = size_t{1} << 20;

// The virtual clock ends here, in ms (1000 hours of game time): the runner
// simulates about 80 million ms a second, so reaching it takes under a
// minute. A single `run` may ask for all of it.
inline constexpr int64_t kClockEnd = 3'600'000'000;
inline constexpr int64_t kMaxRun = kClockEnd;

// Random values waiting to be drawn: two full lines of them.
inline constexpr size_t kMaxQueuedRandom = size_t{1} << 20;

}  // namespace gulpo::sim
