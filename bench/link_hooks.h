// The frames the loop sends are seen through the linker: the harness is
// linked with --wrap of SDL's three calls that put a frame on the display
// (SDL_UpdateWindowSurfaceRects, SDL_UpdateWindowSurface, SDL_RenderPresent),
// so that the game's call reaches the harness first. The game itself is
// linked without it. (The loop's advances are seen through the loop
// interface: see watched_game.h.)
#pragma once

#include <cstdint>

namespace gulpo::bench {

class LoopRecorder;

// The recorder that the wrapped calls report to, or nullptr for none.
void watchFrames(LoopRecorder* recorder);

// Counts every frame sent, and its bytes, into the first two 64-bit words of
// the file at `path` (made and sized here), where another process can read
// them while the loop runs without costing the loop a system call.
void shareSentCounts(const char* path);

}  // namespace gulpo::bench
