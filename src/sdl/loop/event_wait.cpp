#include "sdl/loop/event_wait.h"

#include "host/monotonic_clock.h"

namespace gulpo::sdl {

EventWait::EventWait(SDL_Window* window, const Present* present) : own_(currentPlatform().openWait(window, present)) {}

bool EventWait::wait(int64_t deadline, SDL_Event& first) {
  if (own_ == nullptr) return waitInSdl(deadline, first);
  own_->wait(deadline);
  return false;
}

bool EventWait::waitInSdl(int64_t deadline, SDL_Event& event) const {
  if (deadline < 0) return SDL_WaitEvent(&event) == 1;
  for (;;) {
    const int64_t left = deadline - host::monotonicNanoseconds();
    if (left <= 0) return false;
    // SDL waits whole milliseconds only: wait those for events, then sleep
    // the rest to the deadline itself rather than wake up to 1 ms late.
    if (left >= host::kNanosPerMs) {
      if (SDL_WaitEventTimeout(&event, static_cast<int>(left / host::kNanosPerMs)) == 1) return true;
    } else {
      // Under a millisecond to go: no second look at the event queue, which
      // costs as much as the wait itself; a key now is handled at the tick.
      host::sleepUntil(deadline);
      return false;
    }
  }
}

}  // namespace gulpo::sdl
