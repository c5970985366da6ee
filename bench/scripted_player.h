// A player that presses a fixed pseudo-random sequence of arrow keys, the same
// on every run, so that every benchmark run plays the same game.
#pragma once

#include <cstdint>

namespace gulpo::bench {

class ScriptedPlayer {
 public:
  explicit ScriptedPlayer(uint64_t seed = 7) : state_(seed) { draw(); }

  // The next press: when (ms of game time, counted from the window opening) and which arrow.
  int64_t nextAt() const { return nextAt_; }
  uint16_t nextKey() const { return nextKey_; }
  // Moves on to the press after it.
  void pressed() { draw(); }

 private:
  void draw();

  uint64_t state_;
  int64_t nextAt_ = 0;
  uint16_t nextKey_ = 0;
};

}  // namespace gulpo::bench
