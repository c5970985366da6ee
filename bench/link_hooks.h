// The frames the loop sends are seen through the linker: the harness is
// linked with --wrap of SDL's three calls that put a frame on the display
// (SDL_UpdateWindowSurfaceRects, SDL_UpdateWindowSurface, SDL_RenderPresent),
// and of Xlib's that the game's own X11 present calls (XShmPutImage,
// XPutImage, then one XFlush a frame),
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

// Writes the area of every image put into the window to the file at `path`,
// one line "tick x y width height" each, the tick being the base tick last
// given to frameTick(): the game's own changed areas, for the minimal
// presents (x11_present_floor.cpp, wayland_client_floor.cpp) to send alike.
void recordAreas(const char* path);
void frameTick(int64_t baseTick);

// Frames sent since the start, whatever else watches them.
uint64_t framesSent();

// For the wrapped Xlib calls (link_hooks_x11.cpp): an image put into the
// window at (x, y), then the flush that ends the frame.
void imagePut(uint64_t bytes, int x, int y, unsigned width, unsigned height);
void displayFlushed();

}  // namespace gulpo::bench
