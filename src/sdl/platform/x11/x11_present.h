// The present on X11: the canvas is ours, in memory, and only the changed
// areas go to the window, through shared memory (MIT-SHM) where the server
// offers it and can attach our segment, else as plain XPutImage. No frame
// waits for the server: two shared images take turns, so an image is written
// again only a frame after the server was handed it, and nothing asks for a
// reply. Served: true-colour visuals of 16, 24 and 30 bits.
#pragma once

#include <memory>

#include "sdl/platform/present.h"

namespace gulpo::sdl {

// The present for `window`, or null where the window is not on X11 or its
// visual is not served (depth 8, say): SDL's own ways then apply.
std::unique_ptr<Present> openX11Present(SDL_Window* window);

}  // namespace gulpo::sdl
