// What an X server holds of a window, read back for tests; apart from the
// tests themselves, since Xlib's macros clash with the game's names.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace gulpo::sdl::testing {

struct WindowPixels {
  int width = 0;
  int height = 0;
  int depth = 0;
  // At depths of 24 and more, 0x00RRGGBB: colours of 8 bits as they are,
  // wider ones cut to their top 8 bits. Below, the pixels as they are.
  std::vector<uint32_t> xrgb;
  // Pixels of wider colours whose low bits do not repeat their top 8 bits:
  // a colour that is not the one drawn (0x3FC is not white).
  int inexact = 0;
};

// The window's pixels as the server has them, read with XGetImage.
WindowPixels readWindow(SDL_Window* window);

// Counts X errors from now on (in place of the handler before).
void countXErrors();
int xErrorsSeen();

// Changes the window's size from outside SDL, as a window manager may, and
// waits until the server has done it.
void resizeFromOutside(SDL_Window* window, int width, int height);

// The shared-memory segments this process has attached (from /proc/self/maps).
int attachedSharedSegments();

}  // namespace gulpo::sdl::testing
