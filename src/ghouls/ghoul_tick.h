// The ghouls: each runs straight ahead until a wall stops it, then draws a new
// heading at random; one that lands exactly on the player catches it.
#pragma once

#include <cstdint>

namespace gulpo {

class WindowRecord;

// Ghoul heading codes (GhoulDir1 to GhoulDir4); not the player's codes.
inline constexpr int32_t kGhoulNone = 0;
inline constexpr int32_t kGhoulUp = 1;
inline constexpr int32_t kGhoulLeft = 2;
inline constexpr int32_t kGhoulDown = 3;
inline constexpr int32_t kGhoulRight = 4;

// The tick handler of tmr1 to tmr4 (every 10 ms), for ghoul 1 to 4.
void ghoulTick(WindowRecord& w, int ghoul);

}  // namespace gulpo
