// What the front end asks of the window system it runs on. One platform is
// chosen from a table by SDL's video driver (platform/table/), once, when
// SDL's video starts, the way SDL picks its own driver: X11, Wayland, and
// SDL's window framebuffer for any other driver. Each owns its present, its
// wait, where its scale comes from, its first frame, its window hints, its
// checks before start, a lost connection and fullscreen on its own terms.
// The loop, the painter and input see only this.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "screen/window_scale.h"
#include "sdl/base/sdl_handles.h"
#include "sdl/platform/present.h"

namespace gulpo::sdl {

// How the loop sleeps on a window system's connection; see loop/event_wait.h.
class WindowWait {
 public:
  virtual ~WindowWait() = default;
  // Returns at `deadline` (monotonic ns; -1: none) or earlier, once SDL's
  // queue may hold events or a signal came.
  virtual void wait(int64_t deadline) = 0;
};

// What a desktop tells of itself: its density and the frame its window
// manager puts around a window; each unknown where it does not say.
struct DesktopFacts {
  std::optional<double> dpi;
  std::optional<PixelSize> frame;
};

class Platform {
 public:
  using PresentOpener = std::unique_ptr<Present> (*)(SDL_Window*);

  virtual ~Platform() = default;

  // Before SDL's video tries this driver: readies what must be ready then,
  // and says why SDL must not try it at all (it would hang or crash), or ""
  // when it may.
  virtual std::string beforeStart() { return {}; }
  // Why SDL could not start the driver named `driver`: `said` is what the
  // libraries wrote meanwhile, `sdlSaid` SDL's own error.
  virtual std::string whyNotStarted(const std::string& driver, const std::string& said,
                                    const std::string& sdlSaid) const;
  // SDL's video runs on this driver now.
  virtual void started() {}

  // Whether the compositor scales windows itself, by its output's scale: the
  // window then asks for a drawable at that scale rather than a larger size.
  virtual bool scalesWindows() const { return false; }
  // The desktop's density and window frame. Needs SDL's video started.
  virtual DesktopFacts desktop() const;
  // The window manager's frame alone.
  virtual std::optional<PixelSize> windowFrame() const { return std::nullopt; }

  // Asks the window manager for a close box and no minimise or maximise box.
  virtual void requestCloseBoxOnly(SDL_Window*) {}
  // The window's background, shown the moment the window is mapped, before
  // anything is drawn: `argb` is `width` by `height` pixels, 0xAARRGGBB.
  virtual void setBackground(SDL_Window*, const std::vector<uint32_t>& /*argb*/, int /*width*/, int /*height*/) {}
  virtual void setBackgroundBlack(SDL_Window*) {}

  // The present that sends the canvas to `window`: this window system's
  // own, else the one it falls back to; null when none serves.
  std::unique_ptr<Present> openPresent(SDL_Window* window);
  // A present to try where this window system's own does not serve.
  void fallBackTo(PresentOpener open) { fallback_ = open; }
  // The loop's sleep on this window system's connection, for `window` drawn
  // by `present` (or none); null: SDL's own wait serves.
  virtual std::unique_ptr<WindowWait> openWait(SDL_Window*, const Present*) { return nullptr; }

  // Whether the window manager holds `window` in fullscreen; nothing where
  // that cannot be read.
  virtual std::optional<bool> windowManagerFullscreen(SDL_Window*) const { return std::nullopt; }
  // Covers the screen with `window` by the game's own hand, where no window
  // manager would answer a request for fullscreen; `before` keeps where it
  // was. False where that is not done.
  virtual bool coverScreen(SDL_Window*, SDL_Rect& /*before*/) { return false; }
  virtual void uncoverScreen(SDL_Window*, const SDL_Rect& /*before*/) {}

  // Why the connection of `window` broke, or "" while it holds.
  virtual std::string connectionLost(SDL_Window*) const { return {}; }
  // The display's name, as a message about its loss shows it.
  virtual std::string displayShown() const { return {}; }

 protected:
  virtual std::unique_ptr<Present> openOwnPresent(SDL_Window* window) = 0;

 private:
  PresentOpener fallback_ = nullptr;
};

// The platform chosen when SDL's video started; set by the session that
// started it (shell/sdl_session.h), for as long as it runs.
Platform& currentPlatform();
void setCurrentPlatform(Platform* platform);

}  // namespace gulpo::sdl
