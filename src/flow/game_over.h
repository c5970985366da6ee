// Whether the game is over: won with every dot eaten, or lost by time or by
// catches. The countdown asks it to start a new game, the end sequence to
// show the outcome and to refill the maze.
#pragma once

#include "game/game_state.h"

namespace gulpo {

constexpr bool gameWon(const GameState& s) { return s.Score == kWinningScore; }
constexpr bool gameLost(const GameState& s) { return s.TimeLeft == 0 || s.Lives == 0; }
constexpr bool gameOver(const GameState& s) { return gameWon(s) || gameLost(s); }

}  // namespace gulpo
