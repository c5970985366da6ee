#include "sdl/real_time_loop.h"

#include "sdl/event_wait.h"
#include "sdl/interrupt_signals.h"
#include "sdl/key_map.h"
#include "sdl/monotonic_clock.h"

namespace gulpo::sdl {

namespace {
constexpr int64_t kNanosPerMs = 1'000'000;

// The refresh rate of the screen SDL places the window on (from RandR on
// X11), or 0 where it reports none (Xvfb reports 0 Hz).
int screenRefreshRate(SDL_Window* window) {
  const int display = SDL_GetWindowDisplayIndex(window);
  SDL_DisplayMode mode;
  if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return 0;
  return mode.refresh_rate;
}
}

void RealTimeLoop::run() {
  EventWait waiter(window_.window(), window_.present());
  start_ = monotonicNanoseconds();
  frames_.setMostFramesPerSecond(screenRefreshRate(window_.window()));
  paintIfChanged();
  while (!game_.ended()) {
    // A frame held back until the compositor shows the last one is no
    // reason to wake: its frame callback wakes the loop.
    const int64_t wake = window_.readyForFrame() ? frames_.nextWake(game_.nextDue()) : game_.nextDue();
    SDL_Event event;
    const bool gotEvent = waiter.wait(wake < 0 ? -1 : start_ + wake * kNanosPerMs, event);
    catchUp();
    if (gotEvent) handle(event);
    handleQueued();
    // A signal ends the game as the close box does.
    if (caughtInterrupt() != 0) game_.close();
    if (game_.ended()) return;
    frames_.mayHaveChanged();
    paintIfChanged();
  }
}

int64_t RealTimeLoop::elapsedMs() const { return (monotonicNanoseconds() - start_) / kNanosPerMs; }

void RealTimeLoop::handleQueued() {
  // Read from the queue only: SDL_PollEvent would read the display again for
  // every event.
  SDL_Event events[16];
  for (;;) {
    const int count = SDL_PeepEvents(events, 16, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT);
    for (int i = 0; i < count && !game_.ended(); ++i) handle(events[i]);
    if (count < 16 || game_.ended()) return;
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
      switch (event.window.event) {
        case SDL_WINDOWEVENT_HIDDEN:
        case SDL_WINDOWEVENT_MINIMIZED:
          window_.shown(false);
          frames_.windowChanged(FrameSchedule::WindowChange::Hidden);
          break;
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
          window_.shown(true);
          frames_.windowChanged(FrameSchedule::WindowChange::Shown);
          break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          window_.framebufferReplaced();
          frames_.windowChanged(FrameSchedule::WindowChange::Exposed);
          break;
        case SDL_WINDOWEVENT_EXPOSED:
          frames_.windowChanged(FrameSchedule::WindowChange::Exposed);
          break;
        case SDL_WINDOWEVENT_MOVED:
        case SDL_WINDOWEVENT_DISPLAY_CHANGED:
          // Perhaps onto a screen of another rate.
          frames_.setMostFramesPerSecond(screenRefreshRate(window_.window()));
          break;
        default:
          break;
      }
      break;
    default:
      break;
  }
}

void RealTimeLoop::paintIfChanged() {
  const int64_t base = elapsedMs() / TickerFacility::kBaseTick;
  if (!frames_.due(base)) return;
  if (!frames_.visible()) {
    frames_.skip(base);
    return;
  }
  if (!window_.readyForFrame()) return;  // still due once it is
  composeScene(game_.controls(), scale_, next_);
  const FramePlan plan = frames_.plan(base, shown_, next_);
  switch (plan.kind) {
    case FramePlan::Kind::None: return;
    case FramePlan::Kind::Whole: painter_.paint(next_); break;
    case FramePlan::Kind::Areas: painter_.paint(next_, plan.areas); break;
  }
  std::swap(shown_, next_);
}

}  // namespace gulpo::sdl
