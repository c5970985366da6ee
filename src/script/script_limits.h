// What a script may ask of the runner: far more than any game needs, yet
// bounded so that no script keeps it busy for more than about a minute or
// makes it hold more than about one line of the script in memory.
#pragma once

#include <cstddef>
#include <cstdint>

namespace gulpo::sim {

// The longest line, in bytes (without its line end).
inline constexpr size_t kMaxLineBytes = size_t{1} << 20;

// The virtual clock ends here, in ms (about 555 hours of game time). The
// runner simulates about 80 million ms a second, so the whole clock takes
// about 25 s; a single `run` may ask for all of it. It also bounds every
// count the handlers keep: a ghoul placed off the board meets no wall and
// walks on a step every base tick, and even it stays within 32 bits.
inline constexpr int64_t kClockEnd = 2'000'000'000;
inline constexpr int64_t kMaxRun = kClockEnd;

// Random values waiting to be drawn: two full lines of them.
inline constexpr size_t kMaxQueuedRandom = size_t{1} << 20;

}  // namespace gulpo::sim
