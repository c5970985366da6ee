#include "sdl/real_time_loop.h"

#include <algorithm>

#include "sdl/key_map.h"
#include "sdl/monotonic_clock.h"

namespace gulpo::sdl {

namespace {
constexpr int64_t kNanosPerMs = 1'000'000;
}

void RealTimeLoop::run() {
  start_ = monotonicNanoseconds();
  paintIfChanged();
  while (!game_.ended()) {
    const int64_t wake = nextWake();
    SDL_Event event;
    const bool gotEvent = waitForEvent(event, wake < 0 ? -1 : start_ + wake * kNanosPerMs);
    catchUp();
    if (gotEvent) {
      handle(event);
      while (!game_.ended() && SDL_PollEvent(&event) == 1) handle(event);
    }
    if (game_.ended()) return;
    repaintDue_ = true;
    paintIfChanged();
  }
}

int64_t RealTimeLoop::elapsedMs() const { return (monotonicNanoseconds() - start_) / kNanosPerMs; }

bool RealTimeLoop::waitForEvent(SDL_Event& event, int64_t deadline) const {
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

void RealTimeLoop::handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      game_.close();
      break;
    case SDL_KEYDOWN: {
      // Held keys repeat, and every repeat is a key-down of its own.
      const uint16_t code = virtualKeyCode(event.key.keysym.sym);
      if (code == 0) break;
      const Uint16 mod = event.key.keysym.mod;
      catchUp();  // the key lands at its own time, after the ticks before it
      game_.key({code, (mod & KMOD_SHIFT) != 0, (mod & KMOD_CTRL) != 0, (mod & KMOD_ALT) != 0});
      break;
    }
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_EXPOSED) exposed_ = true;
      break;
    default:
      break;
  }
}

int64_t RealTimeLoop::nextWake() const {
  const int64_t tick = game_.nextDue();
  if (!repaintDue_) return tick;
  // A frame held back because one was drawn in this base tick is due at the next.
  const int64_t nextBase = (paintedBase_ + 1) * TickerFacility::kBaseTick;
  return tick < 0 ? nextBase : std::min(tick, nextBase);
}

void RealTimeLoop::paintIfChanged() {
  const int64_t base = elapsedMs() / TickerFacility::kBaseTick;
  if (base == paintedBase_) return;  // at most one frame per base tick
  repaintDue_ = false;
  composeScene(game_.controls(), scale_, next_);
  if (exposed_) {
    painter_.paint(next_);
  } else {
    const std::vector<PixelRect> changed = changedAreas(shown_, next_);
    if (changed.empty()) return;
    painter_.paint(next_, changed);
  }
  std::swap(shown_, next_);
  paintedBase_ = base;
  exposed_ = false;
}

}  // namespace gulpo::sdl
