// The present on Wayland: SDL 2.26's Wayland driver has no software
// framebuffer, so without this the game would draw through OpenGL (software
// GL on machines without a GPU, at many times the cost). The canvas is ours;
// each frame is copied into a wl_shm buffer the compositor has released, only
// the changed areas damaged, on a desynchronised subsurface of ours that
// covers SDL's own wl_surface: SDL damages the whole of its surface after
// every frame shown, and the compositor would redraw all of it. SDL's surface
// holds a black buffer of the window's size, which maps the window and around
// which libdecor keeps drawing the title bar.
//
// Its events (frame callbacks, buffer releases) go to a queue of its own, so
// that SDL's dispatching never runs them and the loop's wait can read them
// on time (wayland_wait.h). A frame is drawn only once the compositor's frame
// callback says it will show one: a window nobody sees costs no drawing.
#pragma once

#include <memory>

#include "sdl/platform/present.h"

struct wl_event_queue;

namespace gulpo::sdl {

// The present for `window`, or null where the window is not on Wayland or
// the compositor offers no shared memory: SDL's own ways then apply.
std::unique_ptr<Present> openWaylandPresent(SDL_Window* window);

// The queue that the events of `present` go to, for the loop's wait to read;
// null for a present of another kind.
wl_event_queue* presentQueue(const Present* present);

}  // namespace gulpo::sdl
