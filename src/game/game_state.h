// The window's state record and the game constants shared by the handlers.
#pragma once

#include <cstdint>

namespace gulpo {

// Everything that outlives a handler, besides the controls and the enabled
// flags. Created zero-filled with the window; a field not yet written reads 0.
// The whole-number fields need 16 bits; 32 keep every sum free of overflow.
struct GameState {
  int32_t Direction = 0;   // player heading: 1 up, 2 down, 3 left, 4 right
  int32_t MouthCount = 0;  // mouth phase, -20..19 between ticks
  int32_t StartCount = 0;  // ticks of the running countdown, 0..60
  int32_t Score = 0;       // 0..1840 in steps of 10
  int32_t TimeLeft = 0;    // clock units left, 0..1000
  int32_t EndCount = 0;    // ticks of the running end sequence, 0..50
  int32_t GhoulDir1 = 0;   // ghoul headings: 0 none, 1 up, 2 left, 3 down, 4 right
  int32_t GhoulDir2 = 0;
  int32_t GhoulDir3 = 0;
  int32_t GhoulDir4 = 0;
  int32_t Lives = 0;        // 0..3
  float CatchArmed = 0.0f;  // exactly 1 or 0
};

// Player heading codes (Direction).
inline constexpr int32_t kUp = 1;
inline constexpr int32_t kDown = 2;
inline constexpr int32_t kLeft = 3;
inline constexpr int32_t kRight = 4;

inline constexpr int32_t kStep = 10;         // twips moved per mover tick
inline constexpr int32_t kReach = 299;       // a wall counts within this far across the motion
inline constexpr int32_t kDotValue = 10;
inline constexpr int32_t kWinningScore = 1840;  // 184 dots of 10 points
inline constexpr int32_t kLivesPerGame = 3;
inline constexpr int32_t kClockUnits = 1000;    // 200 s at 200 ms a unit

}  // namespace gulpo
