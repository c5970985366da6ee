// Asks the window manager for a close box and no minimise or maximise box.
// Only X11 window managers that read the Motif hints honour this; elsewhere
// it does nothing and the window is merely of fixed size.
#pragma once

struct SDL_Window;

namespace gulpo::sdl {

void requestCloseBoxOnly(SDL_Window* window);

}  // namespace gulpo::sdl
