// The ghouls: each runs straight ahead until a wall stops it, then draws a new
// heading at random; one that lands exactly on the player catches it.
#pragma once

#include <cstdint>

namespace gulpo {

class WindowRecord;

// Ghoul heading codes (GhoulDir1...); not the player's codes.
inline constexpr int32_t kGhoulNone = 0;
inline constexpr int32_t kGhoulUp = 1;
inline constexpr int32_t kGhoulLeft = 2;
inline constexpr int32_t kGhoulDown = 3;
inline constexpr int32_t kGhoulRight = 4;

// How fast a ghoul runs: one step of kGhoulStep twips per tick of its
// ticker. The window declares the ghoul tickers at 1 ms, but no ticker fires
// more often than once per 10 ms base tick, so a ghoul runs 10 twips per
// 10 ms, as fast as the player. A longer interval makes every ghoul slower.
inline constexpr int64_t kGhoulInterval = 1;  // ms, of tmr1...
inline constexpr int32_t kGhoulStep = 10;     // twips, on the player's 10-twip grid

// The tick handler of tmr1..., for ghoul 1 to kGhoulCount.
void ghoulTick(WindowRecord& w, int ghoul);

}  // namespace gulpo
