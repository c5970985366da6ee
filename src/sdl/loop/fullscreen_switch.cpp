#include "sdl/loop/fullscreen_switch.h"

#include <SDL_syswm.h>

#include <algorithm>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include "sdl/platform/x11/x11_property.h"
#include "sdl/platform/x11/x11_screen_cover.h"
#include "sdl/platform/x11/x11_window.h"

namespace gulpo::sdl {

namespace {

// Whether the window manager holds the window in fullscreen; nothing where
// that cannot be read (not X11).
std::optional<bool> windowManagerFullscreen(SDL_Window* window) {
  Display* display = nullptr;
  Window xwindow = 0;
  if (!x11Window(window, display, xwindow)) return std::nullopt;
  const Atom state = XInternAtom(display, "_NET_WM_STATE", False);
  const Atom fullscreen = XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", False);
  const auto states = readProperty32(display, xwindow, state, XA_ATOM, 64);
  if (!states) return std::nullopt;
  return std::find(states->begin(), states->end(), fullscreen) != states->end();
}

}  // namespace

bool FullscreenSwitch::on() const { return covering_ || (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0; }

void FullscreenSwitch::set(bool on) {
  if (on == this->on()) return;
  if (covering_) {
    covering_ = false;
    uncoverScreen(window_, uncovered_);
    return;
  }
  // Looked at every time: a window manager may start or leave meanwhile.
  if (on && x11WithoutWindowManager(window_) && coverScreen(window_, uncovered_)) {
    covering_ = true;
    return;
  }
  asked_ = on;
  apply(on);
}

bool FullscreenSwitch::awaitingWindowManager() const {
  if (covering_ || !on() || !windowManagerFullscreen(window_).has_value()) return false;
  SDL_Rect screen{};
  int width = 0;
  int height = 0;
  SDL_GetWindowSize(window_, &width, &height);
  return SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window_), &screen) == 0 &&
         (width != screen.w || height != screen.h);
}

void FullscreenSwitch::apply(bool on) {
  // The desktop's own mode: no mode switch, the window just covers the screen.
  SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

bool FullscreenSwitch::isToggleKey(const SDL_KeyboardEvent& key) {
  const SDL_Keycode sym = key.keysym.sym;
  const bool enter = sym == SDLK_RETURN || sym == SDLK_KP_ENTER;
  return sym == SDLK_F11 || (enter && (key.keysym.mod & KMOD_ALT) != 0);
}

void FullscreenSwitch::followWindowManager() {
  const std::optional<bool> held = windowManagerFullscreen(window_);
  if (!held || *held == seen_) return;
  seen_ = *held;
  if (asked_) {
    if (*held == *asked_) asked_.reset();
    return;
  }
  if (*held != on()) apply(*held);
}

}  // namespace gulpo::sdl
