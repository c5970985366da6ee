// The game on screen: opens the window, runs the real-time loop around the
// window model until the program ends, and closes everything again.
#pragma once

#include <cstdint>

namespace gulpo::sdl {

struct FrontEndOptions {
  // Whole multiples of 96 dots per inch; everything drawn scales with it.
  int scale = 1;
};

// Plays until Esc or the close box; returns the program's exit status.
int runGame(uint64_t clockSeed, const FrontEndOptions& options = {});

}  // namespace gulpo::sdl
