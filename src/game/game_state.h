// The window's state record, the table of its fields, and the game constants
// shared by the handlers.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "game/ghoul_count.h"

namespace gulpo {

// Everything that outlives a handler, besides the controls and the enabled
// flags. Created zero-filled with the window; a field not yet written reads 0.
// The whole-number fields need 16 bits; 32 keep every sum free of overflow.
// The range each field keeps is in kStateFields below.
struct GameState {
  int32_t Direction = 0;   // player heading: 1 up, 2 down, 3 left, 4 right
  int32_t MouthCount = 0;  // mouth phase
  int32_t StartCount = 0;  // ticks of the running countdown
  int32_t Score = 0;
  int32_t TimeLeft = 0;  // clock units left
  int32_t EndCount = 0;  // ticks of the running end sequence
  // Each ghoul's heading, ghoul 1 first (GhoulDir1...): 0 none, 1 up,
  // 2 left, 3 down, 4 right.
  std::array<int32_t, kGhoulCount> GhoulDir{};
  int32_t Lives = 0;
  // 1 while a ghoul that lands on the player costs a life, else 0. A float
  // because the window's record declares it single precision; only 1 and 0
  // are ever written, and the ghouls test for exactly 1.
  float CatchArmed = 0.0f;
};

// Player heading codes (Direction).
inline constexpr int32_t kUp = 1;
inline constexpr int32_t kDown = 2;
inline constexpr int32_t kLeft = 3;
inline constexpr int32_t kRight = 4;

inline constexpr int32_t kStep = 10;    // twips moved per mover tick
inline constexpr int32_t kReach = 299;  // a wall counts within this far across the motion
inline constexpr int32_t kDotValue = 10;
inline constexpr int32_t kWinningScore = 1840;  // 184 dots of 10 points
inline constexpr int32_t kLivesPerGame = 3;
inline constexpr int32_t kClockUnits = 1000;  // 200 s at 200 ms a unit

// A whole-number field of GameState by name, with the range it keeps between
// events: from low to high in steps of step.
struct StateField {
  std::string_view name;
  int32_t GameState::*member;  // null for a ghoul's heading
  int ghoul;                   // for a heading, its ghoul from 1; else 0
  int32_t low;
  int32_t high;
  int32_t step = 1;

  int32_t& of(GameState& s) const { return member ? s.*member : s.GhoulDir[static_cast<size_t>(ghoul - 1)]; }
  int32_t of(const GameState& s) const { return member ? s.*member : s.GhoulDir[static_cast<size_t>(ghoul - 1)]; }
};

// Every field of GameState but CatchArmed, in declaration order, the
// headings by their names GhoulDir1...
inline constexpr auto kStateFields = [] {
  constexpr std::array<StateField, 6> before{{
      {"Direction", &GameState::Direction, 0, 0, 4},       // 0 only until the first "GO!"
      {"MouthCount", &GameState::MouthCount, 0, -20, 19},  // 20 wraps to -20 within the tick
      {"StartCount", &GameState::StartCount, 0, 0, 60},
      {"Score", &GameState::Score, 0, 0, kWinningScore, kDotValue},
      {"TimeLeft", &GameState::TimeLeft, 0, 0, kClockUnits},
      {"EndCount", &GameState::EndCount, 0, 0, 50},
  }};
  std::array<StateField, before.size() + kGhoulCount + 1> fields{};
  size_t n = 0;
  for (const StateField& field : before) fields[n++] = field;
  for (int g = 1; g <= kGhoulCount; ++g) {
    fields[n++] = {kGhoulNames<"GhoulDir">[static_cast<size_t>(g - 1)], nullptr, g, 0, 4};
  }
  fields[n] = {"Lives", &GameState::Lives, 0, 0, kLivesPerGame};
  return fields;
}();

// The last field, the one that is no whole number.
inline constexpr std::string_view kCatchArmedName = "CatchArmed";

}  // namespace gulpo
