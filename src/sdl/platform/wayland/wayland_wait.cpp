#include "sdl/platform/wayland/wayland_wait.h"

#include <SDL.h>
#include <poll.h>
#include <wayland-client.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <string>

#include "host/monotonic_clock.h"
#include "sdl/base/interrupt_signals.h"
#include "sdl/platform/present.h"

namespace gulpo::sdl {

namespace {

[[noreturn]] void lost(wl_display* display) {
  const int error = wl_display_get_error(display);
  throw DisplayLost(std::string("lost the connection to the Wayland compositor: ") +
                    std::strerror(error != 0 ? error : EPIPE));
}

}  // namespace

void waitOnWayland(wl_display* display, wl_event_queue* queue, int64_t deadline) {
  // Events already read for our queue run first; prepare_read_queue then
  // refuses until none are left.
  while (wl_display_prepare_read_queue(display, queue) != 0) {
    if (wl_display_dispatch_queue_pending(display, queue) < 0) lost(display);
  }
  if (wl_display_flush(display) < 0 && errno != EAGAIN) {
    wl_display_cancel_read(display);
    lost(display);
  }
  int ready = 0;
  if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT) != SDL_TRUE && caughtInterrupt() == 0) {
    const int64_t left = deadline < 0 ? -1 : deadline - monotonicNanoseconds();
    if (left != 0 && (left > 0 || deadline < 0)) {
      const timespec timeout = toTimespec(left);
      pollfd connection{wl_display_get_fd(display), POLLIN, 0};
      ready = ppoll(&connection, 1, left < 0 ? nullptr : &timeout, nullptr);
      if (ready > 0 && (connection.revents & (POLLERR | POLLHUP | POLLNVAL)) != 0 &&
          (connection.revents & POLLIN) == 0) {
        wl_display_cancel_read(display);
        lost(display);
      }
    }
  }
  if (ready > 0) {
    if (wl_display_read_events(display) < 0) lost(display);
  } else {
    wl_display_cancel_read(display);
  }
  if (wl_display_dispatch_queue_pending(display, queue) < 0) lost(display);
  // SDL's own events, read above or not yet; SDL also makes a held key's
  // repeats here, on Wayland, so it pumps at every wake.
  SDL_PumpEvents();
  if (wl_display_get_error(display) != 0) lost(display);
}

}  // namespace gulpo::sdl
