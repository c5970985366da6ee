/*
 * Reads back, for tests, what the X server holds of an SDL window, and counts X errors. readWindow
 * fetches the whole window with XGetImage and, at depths of 24 and more, cuts each colour to its
 * top 8 bits with eightBits, counting pixels whose lower bits disagree. countXErrors must run
 * before the calls to be watched: it resets errorsSeen, which countError raises and xErrorsSeen
 * reports.
 */
#include "x11_readback.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <bit>
#include <fstream>
#include <string>

#include "sdl/platform/x11/x11_window.h"

namespace gulpo::sdl::testing {

namespace {

int errorsSeen = 0;

int countError(Display*, XErrorEvent*) {
  // Returning in place of Xlib's default handler, which would end the process, lets the test count
  // the error and go on.
  ++errorsSeen;
  return 0;
}

// One colour's top 8 bits; `exact` turns false where the bits below them do
// not repeat them (at 10 bits, white must be 0x3FF, grey 128 0x202).
uint32_t eightBits(unsigned long pixel, unsigned long mask, bool& exact) {
  // At a 10-bit mask, white 0x3FF gives top 0xFF and widened 0x3FC | 0x3 = 0x3FF, so exact; at 8
  // bits widened always equals value. The shifts need a mask of 8 to 16 bits.
  const int shift = std::countr_zero(mask);
  const int width = std::popcount(mask);
  const auto value = static_cast<uint32_t>((pixel & mask) >> shift);
  const uint32_t top = value >> (width - 8);
  const uint32_t widened = top << (width - 8) | top >> (16 - width);
  exact = exact && widened == value;
  return top;
}

}  // namespace

WindowPixels readWindow(SDL_Window* window) {
  WindowPixels pixels;
  Display* display = nullptr;
  Window xwindow = 0;
  // Not an X11 window: the result stays empty, with zero size.
  if (!x11Window(window, display, xwindow)) return pixels;
  XWindowAttributes attributes{};
  XGetWindowAttributes(display, xwindow, &attributes);
  XImage* image = XGetImage(display, xwindow, 0, 0, static_cast<unsigned>(attributes.width),
                            static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
  if (image == nullptr) return pixels;
  pixels.width = attributes.width;
  pixels.height = attributes.height;
  pixels.depth = attributes.depth;
  const Visual* visual = attributes.visual;
  pixels.xrgb.reserve(static_cast<size_t>(pixels.width) * static_cast<size_t>(pixels.height));
  for (int y = 0; y < pixels.height; ++y) {
    for (int x = 0; x < pixels.width; ++x) {
      const unsigned long p = XGetPixel(image, x, y);
      // Below 24 bits the raw pixel is kept, to compare with the canvas's own 16-bit values.
      if (pixels.depth < 24) {
        pixels.xrgb.push_back(static_cast<uint32_t>(p));
        continue;
      }
      bool exact = true;
      pixels.xrgb.push_back(eightBits(p, visual->red_mask, exact) << 16 | eightBits(p, visual->green_mask, exact) << 8 |
                            eightBits(p, visual->blue_mask, exact));
      if (!exact) ++pixels.inexact;
    }
  }
  XDestroyImage(image);
  return pixels;
}

void countXErrors() {
  errorsSeen = 0;
  XSetErrorHandler(countError);
}

int xErrorsSeen() { return errorsSeen; }

void resizeFromOutside(SDL_Window* window, int width, int height) {
  Display* display = nullptr;
  Window xwindow = 0;
  if (!x11Window(window, display, xwindow)) return;
  XResizeWindow(display, xwindow, static_cast<unsigned>(width), static_cast<unsigned>(height));
  // XSync returns once the server has handled the resize, so any error it caused has reached the
  // handler.
  XSync(display, False);
}

int attachedSharedSegments() {
  std::ifstream maps("/proc/self/maps");
  int count = 0;
  for (std::string line; std::getline(maps, line);) {
    // On Linux, System V shared-memory attachments show in the maps with /SYSV in their name.
    if (line.find("/SYSV") != std::string::npos) ++count;
  }
  return count;
}

}  // namespace gulpo::sdl::testing
