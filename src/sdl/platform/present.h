// How a frame reaches the screen. The painter draws with SDL's software
// renderer into a canvas that keeps what was drawn from frame to frame; a
// present sends the canvas's changed areas to the window. Each window
// system has its own (platform.h), and SDL's window framebuffer serves where
// none of ours fits.
#pragma once

#include <memory>
#include <stdexcept>
#include <vector>

#include "scene/scene.h"
#include "sdl/base/sdl_handles.h"

namespace gulpo::sdl {

// The display or compositor went away while the game ran.
class DisplayLost : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Present {
 public:
  virtual ~Present() = default;

  // The surface to draw into, of the window's size in pixels, or null before
  // renew() has made one.
  virtual SDL_Surface* canvas() = 0;
  // The window has changed size: the canvas is to be made again.
  virtual void windowResized() = 0;
  // Whether the canvas no longer fits the window; ask before every frame.
  virtual bool outdated() = 0;
  // Makes the canvas at the window's present size, its old contents gone;
  // every renderer drawing into the old one must be gone first. False when
  // none could be made.
  virtual bool renew() = 0;
  // Sends `areas` of the canvas to the window, cut to the window; an empty
  // list sends the whole canvas.
  virtual void send(const std::vector<PixelRect>& areas) = 0;

  // Whether a frame drawn now would be shown: false while the compositor
  // has not yet shown the last one. A frame held back stays due.
  virtual bool readyForFrame() const { return true; }
  // SDL reports the window hidden or shown again.
  virtual void windowShown(bool) {}
};

// Whether `canvas` still has the window's size in pixels.
inline bool canvasFitsWindow(SDL_Window* window, const SDL_Surface& canvas) {
  int width = 0;
  int height = 0;
  SDL_GetWindowSizeInPixels(window, &width, &height);
  return width == canvas.w && height == canvas.h;
}

}  // namespace gulpo::sdl
