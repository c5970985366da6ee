// The loop's sleep on Wayland, at one wake a tick: a deadline a tick or less
// away is slept to without watching the compositor's connection, and what
// came meanwhile (a frame callback, a key) is read at the deadline in the
// same wake; a farther one (or none) is waited for in one ppoll on the
// connection, so that a frame callback or a key still wakes an idle loop.
// SDL pumps its events only when its queue got some, while a key is held (SDL
// makes the repeats in its pump), or about once a second for its upkeep.
#pragma once

#include <cstdint>

struct wl_display;
struct wl_event_queue;

namespace gulpo::sdl {

// Returns at `deadline` (monotonic ns; -1: none), on a signal, or once
// something came from the compositor; by then SDL has pumped it into its
// queue and the present's events (on `queue`) have run. `upkeepDue` is when
// SDL's next pump is due at the latest, kept by the caller between calls.
// Throws DisplayLost when the compositor is gone.
void waitOnWayland(wl_display* display, wl_event_queue* queue, int64_t deadline, int64_t& upkeepDue);

}  // namespace gulpo::sdl
