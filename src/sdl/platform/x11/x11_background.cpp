#include "sdl/platform/x11/x11_background.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>

#include "sdl/platform/x11/pixel_packing.h"
#include "sdl/platform/x11/x11_image.h"
#include "sdl/platform/x11/x11_window.h"

namespace gulpo::sdl {

void setX11Background(SDL_Window* window, const std::vector<uint32_t>& argb, int width, int height) {
  Display* display = nullptr;
  Window xwindow = 0;
  if (!x11Window(window, display, xwindow)) return;
  XWindowAttributes attributes{};
  if (XGetWindowAttributes(display, xwindow, &attributes) == 0) return;
  Visual* visual = attributes.visual;
  // Only true-colour visuals take pixels straight from their colour masks.
  if (visual == nullptr || visual->red_mask == 0 || visual->green_mask == 0 || visual->blue_mask == 0) return;
  if (width > attributes.width || height > attributes.height) {
    width = std::min(width, attributes.width);
    height = std::min(height, attributes.height);
  }
  XImage* image = createClientImage(display, visual, attributes.depth, width, height);
  if (image == nullptr) return;
  const size_t stride = static_cast<size_t>(width);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const uint32_t p = argb[static_cast<size_t>(y) * stride + static_cast<size_t>(x)];
      // The same pixel as the frames drawn later, so that the first one
      // changes nothing the background already shows.
      XPutPixel(image, x, y,
                packComponent(p >> 16 & 0xff, static_cast<uint32_t>(visual->red_mask)) |
                    packComponent(p >> 8 & 0xff, static_cast<uint32_t>(visual->green_mask)) |
                    packComponent(p & 0xff, static_cast<uint32_t>(visual->blue_mask)));
    }
  }
  // As large as the screen, black around the frame: a background tiles, and
  // a window manager may make the window larger than the game asked for.
  const int pixmapWidth = std::max(width, WidthOfScreen(attributes.screen));
  const int pixmapHeight = std::max(height, HeightOfScreen(attributes.screen));
  const Pixmap pixmap = XCreatePixmap(display, xwindow, static_cast<unsigned>(pixmapWidth),
                                      static_cast<unsigned>(pixmapHeight), static_cast<unsigned>(attributes.depth));
  GC gc = XCreateGC(display, pixmap, 0, nullptr);
  XSetForeground(display, gc, 0);
  XFillRectangle(display, pixmap, gc, 0, 0, static_cast<unsigned>(pixmapWidth), static_cast<unsigned>(pixmapHeight));
  XPutImage(display, pixmap, gc, image, 0, 0, 0, 0, static_cast<unsigned>(width), static_cast<unsigned>(height));
  XFreeGC(display, gc);
  XDestroyImage(image);  // frees the pixels too
  XSetWindowBackgroundPixmap(display, xwindow, pixmap);
  XFreePixmap(display, pixmap);  // the window keeps its own reference
  XFlush(display);
}

void setX11BackgroundBlack(SDL_Window* window) {
  Display* display = nullptr;
  Window xwindow = 0;
  if (!x11Window(window, display, xwindow)) return;
  XSetWindowBackground(display, xwindow, 0);
  XFlush(display);
}

}  // namespace gulpo::sdl
