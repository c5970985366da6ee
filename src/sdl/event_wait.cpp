#include "sdl/event_wait.h"

#include <SDL_syswm.h>
#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <ctime>

#include "sdl/interrupt_signals.h"
#include "sdl/monotonic_clock.h"
#include "sdl/wayland/wayland_wait.h"

#include <X11/Xlib.h>
#undef min
#undef max

namespace gulpo::sdl {

namespace {

// SDL's pump also keeps the screen saver off and such; it wants a call now and then.
constexpr int64_t kUpkeepNanos = kNanosPerSecond;

}  // namespace

EventWait::EventWait(SDL_Window* window, const Present* present) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE) return;
  if (info.subsystem == SDL_SYSWM_WAYLAND && present != nullptr && present->waylandQueue() != nullptr) {
    wayland_ = info.info.wl.display;
    waylandQueue_ = present->waylandQueue();
    return;
  }
  if (info.subsystem != SDL_SYSWM_X11) return;
  Display* display = info.info.x11.display;
  display_ = display;
  connection_ = ConnectionNumber(display);
  upkeepDue_ = monotonicNanoseconds() + kUpkeepNanos;
}

bool EventWait::wait(int64_t deadline, SDL_Event& first) {
  if (wayland_ != nullptr) {
    waitOnWayland(wayland_, waylandQueue_, deadline, upkeepDue_);
    return false;
  }
  if (display_ == nullptr) return waitInSdl(deadline, first);
  waitOnConnection(deadline);
  return false;
}

bool EventWait::waitInSdl(int64_t deadline, SDL_Event& event) const {
  if (deadline < 0) return SDL_WaitEvent(&event) == 1;
  for (;;) {
    const int64_t left = deadline - monotonicNanoseconds();
    if (left <= 0) return false;
    // SDL waits whole milliseconds only: wait those for events, then sleep
    // the rest to the deadline itself rather than wake up to 1 ms late.
    if (left >= kNanosPerMs) {
      if (SDL_WaitEventTimeout(&event, static_cast<int>(left / kNanosPerMs)) == 1) return true;
    } else {
      // Under a millisecond to go: no second look at the event queue, which
      // costs as much as the wait itself; a key now is handled at the tick.
      sleepUntil(deadline);
      return false;
    }
  }
}

void EventWait::pump(int64_t now) {
  SDL_PumpEvents();
  upkeepDue_ = now + kUpkeepNanos;
}

void EventWait::waitOnConnection(int64_t deadline) {
  Display* display = static_cast<Display*>(display_);
  for (;;) {
    // Events another thread posted, or ones Xlib read while it waited for a
    // reply (the frame's round trip): the socket will not announce those.
    if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT) == SDL_TRUE) return;
    int64_t now = monotonicNanoseconds();
    if (XEventsQueued(display, QueuedAlready) > 0 || now >= upkeepDue_) {
      pump(now);
      if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT) == SDL_TRUE) return;
    }
    if (deadline >= 0 && now >= deadline) return;
    // Whatever was asked of the server goes out before the sleep. XFlush
    // also reads the socket, twice, so only when a request was made since
    // the last flush (the present flushes its frame itself).
    if (NextRequest(display) != flushedBefore_) {
      XFlush(display);
      flushedBefore_ = NextRequest(display);
      continue;  // it may have read events
    }
    // The upkeep waits for the next wake due anyway, unless that is far off:
    // a wake of its own in every second would be one more than the ticks'.
    const int64_t until = deadline >= 0 && deadline < upkeepDue_ + kUpkeepNanos ? deadline : std::max(upkeepDue_, now);
    const int64_t left = until - now;
    if (left <= 0) continue;
    const timespec timeout = toTimespec(left);
    pollfd connection{connection_, POLLIN, 0};
    // A signal that ends the game interrupts the sleep; one that came just
    // before it is seen here. (Blocking those signals outside the sleep
    // would close that gap of a few instructions, but would also keep them
    // from a thread stuck in Xlib under a server grab.)
    if (caughtInterrupt() != 0) return;
    const int ready = ppoll(&connection, 1, &timeout, nullptr);
    if (ready < 0) {
      if (errno == EINTR) return;  // a signal: the loop looks whether it ends the game
      continue;
    }
    if (ready > 0) {
      if ((connection.revents & (POLLERR | POLLHUP | POLLNVAL)) != 0) {
        // The server is gone: SDL's pump meets the error and ends the
        // program the way it always does; never spin on a dead socket.
        SDL_PumpEvents();
        sleepUntil(deadline < 0 ? now + kUpkeepNanos : deadline);
        return;
      }
      pump(monotonicNanoseconds());
    }
  }
}

}  // namespace gulpo::sdl
