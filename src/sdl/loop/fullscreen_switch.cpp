/*
 * Switches fullscreen in one of two ways: the platform covers the screen itself (covering_), or
 * SDL asks the window manager for desktop fullscreen. set() undoes a cover before anything else,
 * and tries a cover before asking SDL. asked_ and seen_ let followWindowManager() tell the window
 * manager's answers to requests apart from changes it makes on its own, and only the latter are
 * copied onto the window.
 */
#include "sdl/loop/fullscreen_switch.h"

namespace gulpo::sdl {

bool FullscreenSwitch::on() const { return covering_ || (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0; }

void FullscreenSwitch::set(bool on) {
  if (on == this->on()) return;
  if (covering_) {
    covering_ = false;
    platform_.uncoverScreen(window_, uncovered_);
    return;
  }
  if (on && platform_.coverScreen(window_, uncovered_)) {
    covering_ = true;
    return;
  }
  asked_ = on;
  apply(on);
}

bool FullscreenSwitch::awaitingWindowManager() const {
  // Only fullscreen through a window manager can lag behind; the window counts as waiting while
  // its size differs from its display's bounds.
  if (covering_ || !on() || !platform_.windowManagerFullscreen(window_).has_value()) return false;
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
  const std::optional<bool> held = platform_.windowManagerFullscreen(window_);
  if (!held || *held == seen_) return;
  seen_ = *held;
  if (asked_) {
    if (*held == *asked_) asked_.reset();
    return;
  }
  if (*held != on()) apply(*held);
}

}  // namespace gulpo::sdl
