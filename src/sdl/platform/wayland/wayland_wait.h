// The loop's sleep on Wayland: one ppoll on the compositor's connection to the
// deadline itself, reading for SDL's queue and the present's own alike, so
// that a frame callback wakes the loop when it comes, not at SDL's next look.
#pragma once

#include <cstdint>

struct wl_display;
struct wl_event_queue;

namespace gulpo::sdl {

// Returns at `deadline` (monotonic ns; -1: none), on a signal, or once
// something came from the compositor; by then SDL has pumped it into its
// queue and the present's events have run. Throws DisplayLost when the
// compositor is gone.
void waitOnWayland(wl_display* display, wl_event_queue* queue, int64_t deadline);

}  // namespace gulpo::sdl
