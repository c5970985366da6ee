// Fullscreen on an X server where no window manager runs (a kiosk session,
// a bare Xvfb): SDL asks the window manager through _NET_WM_STATE, which
// nobody answers there, and would then draw for a screen-sized window that
// never became one. Without a window manager a client may move and size its
// own window, so the game does just that.
#pragma once

#include <SDL.h>

namespace gulpo::sdl {

// Whether `window` is on an X server where no window manager announces
// itself (_NET_SUPPORTING_WM_CHECK on the root window, naming a live window
// that names itself). False elsewhere, Wayland included.
bool x11WithoutWindowManager(SDL_Window* window);

// Moves and sizes `window` over the whole of its screen (SDL's display
// bounds), above other windows, and lets SDL see its new size at once.
// `before` keeps where it was. False where that cannot be done.
bool coverScreen(SDL_Window* window, SDL_Rect& before);

// Puts `window` back where `before` says, its size seen by SDL at once.
void uncoverScreen(SDL_Window* window, const SDL_Rect& before);

}  // namespace gulpo::sdl
