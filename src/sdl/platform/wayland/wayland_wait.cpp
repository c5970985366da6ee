#include "sdl/platform/wayland/wayland_wait.h"

#include <SDL.h>
#include <poll.h>
#include <wayland-client.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <string>

#include "host/monotonic_clock.h"
#include "sdl/base/interrupt_signals.h"
#include "sdl/platform/present.h"

namespace gulpo::sdl {

namespace {

// A base tick and some: a deadline this near is the loop's next tick.
constexpr int64_t kBlindNanos = 12 * host::kNanosPerMs;
// SDL's pump also keeps the screen saver off and such; it wants a call now and then.
constexpr int64_t kUpkeepNanos = host::kNanosPerSecond;

[[noreturn]] void lost(wl_display* display) {
  const int error = wl_display_get_error(display);
  throw DisplayLost(std::string("lost the connection to the Wayland compositor: ") +
                    std::strerror(error != 0 ? error : EPIPE));
}

bool keyHeld() {
  int count = 0;
  const Uint8* keys = SDL_GetKeyboardState(&count);
  return std::any_of(keys, keys + count, [](Uint8 down) { return down != 0; });
}

// Whether events wait in SDL's own (the default) queue, read by us or by
// libwayland while it read for another queue.
bool sdlHasEvents(wl_display* display) {
  if (wl_display_prepare_read(display) != 0) return true;
  wl_display_cancel_read(display);
  return false;
}

}  // namespace

void waitOnWayland(wl_display* display, wl_event_queue* queue, int64_t deadline, int64_t& upkeepDue) {
  // Events already read for our queue run first; prepare_read_queue then
  // refuses until none are left.
  while (wl_display_prepare_read_queue(display, queue) != 0) {
    if (wl_display_dispatch_queue_pending(display, queue) < 0) lost(display);
  }
  if (wl_display_flush(display) < 0 && errno != EAGAIN) {
    wl_display_cancel_read(display);
    lost(display);
  }
  int64_t left = 0;  // no sleep: just read what is there
  if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT) != SDL_TRUE && caughtInterrupt() == 0) {
    left = deadline < 0 ? -1 : std::max<int64_t>(0, deadline - host::monotonicNanoseconds());
    if (left > 0 && left <= kBlindNanos) {
      // To the tick, deaf to the connection; a signal cuts it short.
      const timespec timeout = host::toTimespec(left);
      ppoll(nullptr, 0, &timeout, nullptr);
      left = 0;
    }
  }
  const timespec timeout = host::toTimespec(std::max<int64_t>(left, 0));
  pollfd connection{wl_display_get_fd(display), POLLIN, 0};
  const int ready = ppoll(&connection, 1, left < 0 ? nullptr : &timeout, nullptr);
  if (ready > 0 && (connection.revents & (POLLERR | POLLHUP | POLLNVAL)) != 0 && (connection.revents & POLLIN) == 0) {
    wl_display_cancel_read(display);
    lost(display);
  }
  if (ready > 0) {
    if (wl_display_read_events(display) < 0) lost(display);
  } else {
    wl_display_cancel_read(display);
  }
  if (wl_display_dispatch_queue_pending(display, queue) < 0) lost(display);
  const int64_t now = host::monotonicNanoseconds();
  if (sdlHasEvents(display) || keyHeld() || now >= upkeepDue) {
    SDL_PumpEvents();
    upkeepDue = now + kUpkeepNanos;
  }
  if (wl_display_get_error(display) != 0) lost(display);
}

}  // namespace gulpo::sdl
