// Fullscreen on and off: asked for on the command line, by F11 or Alt+Enter,
// or by the window manager itself. The window then fills the screen and the
// board is drawn at the largest whole multiple that fits, centred on black
// (screen/board_fit.h); leaving fullscreen gives back the window as it was.
// Where no window manager would answer (an X server without one), the
// platform moves the window over the screen itself (Platform::coverScreen).
#pragma once

#include <optional>

#include "sdl/base/sdl_handles.h"
#include "sdl/platform/platform.h"

namespace gulpo::sdl {

class FullscreenSwitch {
 public:
  explicit FullscreenSwitch(SDL_Window* window) : window_(window), platform_(currentPlatform()) {}

  bool on() const;
  void set(bool on);
  // Asked for through the window manager (X11), which has not yet given the
  // window the screen's size: a frame drawn now would be for the old size.
  bool awaitingWindowManager() const;

  // F11 or Alt+Enter (either Enter key): these toggle fullscreen and never
  // reach the game. A held key's repeats toggle nothing.
  static bool isToggleKey(const SDL_KeyboardEvent& key);

  // SDL does not follow a window manager that puts the window into
  // fullscreen, or out of it, on its own (an X11 _NET_WM_STATE change, of
  // which SDL tells only as the window being shown): this follows it, so
  // that the board fills the screen instead of sitting in a corner. Call
  // when SDL says the window was shown or its size changed.
  void followWindowManager();

 private:
  void apply(bool on);

  SDL_Window* window_;
  Platform& platform_;
  // Fullscreen done by the game itself, and where the window was before.
  bool covering_ = false;
  SDL_Rect uncovered_{};
  // The window manager's state when last read. Only a change of it may be a
  // request of its own: a state that merely lags behind what was asked for
  // (at start-up, after F11) is not.
  bool seen_ = false;
  // What was asked for last and not yet seen in that state: until then its
  // changes are answers to the requests on their way (F11 pressed twice).
  std::optional<bool> asked_;
};

}  // namespace gulpo::sdl
