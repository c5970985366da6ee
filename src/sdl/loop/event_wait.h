// How the real-time loop sleeps until its next deadline or the next input,
// at the fewest wakes a tick the display allows.
//
// Where the window system has a wait of its own (platform.h: X11's and
// Wayland's sleep in one ppoll on the connection to the deadline itself) it
// is used; elsewhere (the dummy driver) the loop waits in SDL for whole
// milliseconds and sleeps the rest to the deadline.
#pragma once

#include <cstdint>
#include <memory>

#include "sdl/base/sdl_handles.h"
#include "sdl/platform/platform.h"

namespace gulpo::sdl {

class EventWait {
 public:
  // Picks the way to wait for the display of `window`, drawn by `present`
  // (or none), from the platform in use. A signal that ends the game
  // (interrupt_signals.h) cuts the sleep short on X11 and Wayland too.
  EventWait(SDL_Window* window, const Present* present);

  // Returns at `deadline` (monotonic ns; -1: none) or earlier, once SDL's
  // queue may hold events or a signal came; the events are then read from
  // the queue without pumping (SDL_PeepEvents). A returned `true` means
  // `first` holds an event already taken from the queue.
  bool wait(int64_t deadline, SDL_Event& first);

 private:
  bool waitInSdl(int64_t deadline, SDL_Event& event) const;

  std::unique_ptr<WindowWait> own_;  // none: SDL's own wait
};

}  // namespace gulpo::sdl
