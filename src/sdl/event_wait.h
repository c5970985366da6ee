// How the real-time loop sleeps until its next deadline or the next input,
// at the fewest wakes a tick the display allows.
//
// On X11 it sleeps in one ppoll on the display's connection to the deadline
// itself, and lets SDL read the connection only when something came in or
// Xlib already holds events (and about once a second for SDL's own upkeep);
// SDL's pump would otherwise read the socket many times a frame. On Wayland
// it does the like (wayland/wayland_wait.h). Elsewhere (the dummy driver) it
// waits in SDL for whole milliseconds and sleeps the rest to the deadline.
#pragma once

#include <cstdint>

#include "sdl/present.h"
#include "sdl/sdl_handles.h"

struct wl_display;

namespace gulpo::sdl {

class EventWait {
 public:
  // Picks the way to wait for the display of `window`, drawn by `present`
  // (or none). A signal that ends the game (interrupt_signals.h) cuts the
  // sleep short on X11 and Wayland too.
  EventWait(SDL_Window* window, const Present* present);

  // Returns at `deadline` (monotonic ns; -1: none) or earlier, once SDL's
  // queue may hold events or a signal came; the events are then read from
  // the queue without pumping (SDL_PeepEvents). A returned `true` means
  // `first` holds an event already taken from the queue.
  bool wait(int64_t deadline, SDL_Event& first);

 private:
  bool waitInSdl(int64_t deadline, SDL_Event& event) const;
  void waitOnConnection(int64_t deadline);
  void pump(int64_t now);

  void* display_ = nullptr;  // X11's Display, or none for the portable way
  wl_display* wayland_ = nullptr;
  wl_event_queue* waylandQueue_ = nullptr;
  int connection_ = -1;
  unsigned long flushedBefore_ = 0;  // X11's number for the first request not flushed
  int64_t upkeepDue_ = 0;            // SDL's next pump at the latest (X11, Wayland)
};

}  // namespace gulpo::sdl
