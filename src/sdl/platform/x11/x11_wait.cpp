#include "sdl/platform/x11/x11_wait.h"

#include <SDL_syswm.h>
#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <ctime>

#include "host/monotonic_clock.h"
#include "sdl/base/interrupt_signals.h"
#include "sdl/platform/x11/x11_flush.h"

#include <X11/Xlib.h>
#undef min
#undef max

namespace gulpo::sdl {

namespace {

// SDL's pump also keeps the screen saver off and such; it wants a call now and then.
constexpr int64_t kUpkeepNanos = host::kNanosPerSecond;

class X11Wait final : public WindowWait {
 public:
  explicit X11Wait(Display* display)
      : display_(display),
        connection_(ConnectionNumber(display)),
        upkeepDue_(host::monotonicNanoseconds() + kUpkeepNanos) {}

  void wait(int64_t deadline) override;

 private:
  void pump(int64_t now);

  Display* display_;
  int connection_;
  int64_t upkeepDue_;
};

void X11Wait::pump(int64_t now) {
  SDL_PumpEvents();
  upkeepDue_ = now + kUpkeepNanos;
}

void X11Wait::wait(int64_t deadline) {
  Display* display = display_;
  for (;;) {
    // Events another thread posted, or ones Xlib read while it waited for a
    // reply (the frame's round trip): the socket will not announce those.
    if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT) == SDL_TRUE) return;
    int64_t now = host::monotonicNanoseconds();
    if (XEventsQueued(display, QueuedAlready) > 0 || now >= upkeepDue_) {
      pump(now);
      if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT) == SDL_TRUE) return;
    }
    if (deadline >= 0 && now >= deadline) return;
    // Whatever was asked of the server goes out before the sleep; the
    // present has flushed its frame itself.
    if (requestsUnflushed(display)) {
      flushRequests(display);
      continue;  // the flush may have read events
    }
    // The upkeep waits for the next wake due anyway, unless that is far off:
    // a wake of its own in every second would be one more than the ticks'.
    const int64_t until = deadline >= 0 && deadline < upkeepDue_ + kUpkeepNanos ? deadline : std::max(upkeepDue_, now);
    const int64_t left = until - now;
    if (left <= 0) continue;
    const timespec timeout = host::toTimespec(left);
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
    // Nothing came before the deadline: the tick is due, and events SDL or
    // Xlib held were seen before the sleep.
    if (ready == 0 && until == deadline) return;
    if (ready > 0) {
      if ((connection.revents & (POLLERR | POLLHUP | POLLNVAL)) != 0) {
        // The server is gone: SDL's pump meets the error and ends the
        // program the way it always does; never spin on a dead socket.
        SDL_PumpEvents();
        host::sleepUntil(deadline < 0 ? now + kUpkeepNanos : deadline);
        return;
      }
      pump(host::monotonicNanoseconds());
    }
  }
}

}  // namespace

std::unique_ptr<WindowWait> openX11Wait(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return nullptr;
  return std::make_unique<X11Wait>(info.info.x11.display);
}

}  // namespace gulpo::sdl
