#include "sdl/loop/real_time_loop.h"

#include "ui/layout.h"

#include "host/monotonic_clock.h"
#include "sdl/base/interrupt_signals.h"
#include "sdl/input/key_map.h"
#include "sdl/loop/event_wait.h"

namespace gulpo::sdl {

namespace {
// How long the first frame waits for a window manager to make the window
// fullscreen; one that never does gets the board drawn all the same.
constexpr int64_t kFullscreenAwaitNanos = host::kNanosPerSecond;

// The refresh rate of the screen SDL places the window on (from RandR on
// X11), or 0 where it reports none (Xvfb reports 0 Hz).
int screenRefreshRate(SDL_Window* window) {
  const int display = SDL_GetWindowDisplayIndex(window);
  SDL_DisplayMode mode;
  if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return 0;
  return mode.refresh_rate;
}
}  // namespace

void RealTimeLoop::startFullscreen() {
  fullscreen_.set(true);
  if (fullscreen_.awaitingWindowManager())
    fullscreenAwaitedUntil_ = host::monotonicNanoseconds() + kFullscreenAwaitNanos;
}

bool RealTimeLoop::awaitingFullscreen() {
  if (fullscreenAwaitedUntil_ == 0) return false;
  if (fullscreen_.awaitingWindowManager() && host::monotonicNanoseconds() < fullscreenAwaitedUntil_) return true;
  fullscreenAwaitedUntil_ = 0;
  return false;
}

void RealTimeLoop::run() {
  EventWait waiter(window_.window(), window_.present());
  start_ = host::monotonicNanoseconds();
  placed_ = {scale_, 0, 0};
  frames_.setMostFramesPerSecond(screenRefreshRate(window_.window()));
  followFullscreen();
  paintIfChanged();
  pads_.start();
  // After the pads: SDL's subsystems are started from one thread at a time,
  // and the first sound starts the audio device's thread.
  listen();
  while (!game_.ended()) {
    // A frame held back until the compositor shows the last one is no
    // reason to wake: its frame callback wakes the loop, or is read at the
    // next tick.
    int64_t wake =
        window_.readyForFrame() && !awaitingFullscreen() ? frames_.nextWake(game_.nextDue()) : game_.nextDue();
    if (pads_.any()) {
      // Read at every base tick, so that a press reaches the game within one.
      const int64_t nextBase = (elapsedMs() / TickerFacility::kBaseTick + 1) * TickerFacility::kBaseTick;
      if (wake < 0 || wake > nextBase) wake = nextBase;
    }
    SDL_Event event;
    const bool gotEvent = waiter.wait(wake < 0 ? -1 : start_ + wake * host::kNanosPerMs, event);
    catchUp();
    if (gotEvent) handle(event);
    if (pads_.any()) pads_.update();
    handleQueued();
    // A signal ends the game as the close box does.
    if (caughtInterrupt() != 0) game_.close();
    if (game_.ended()) return;
    if (toggle_) {
      toggle_ = false;
      fullscreen_.set(!fullscreen_.on());
    }
    followFullscreen();
    listen();
    frames_.mayHaveChanged();
    paintIfChanged();
  }
}

void RealTimeLoop::listen() {
  if (sound_ != nullptr) sound_->observe(game_.controls(), game_.schedule().now());
}

int64_t RealTimeLoop::elapsedMs() const { return (host::monotonicNanoseconds() - start_) / host::kNanosPerMs; }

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
    case SDL_QUIT: game_.close(); break;
    case SDL_KEYDOWN: {
      if (FullscreenSwitch::isToggleKey(event.key)) {
        // The board follows when the window's size has changed.
        if (event.key.repeat == 0) toggle_ = !toggle_;
        break;
      }
      if (event.key.keysym.sym == SDLK_m) {
        if (event.key.repeat == 0 && sound_ != nullptr) sound_->toggleMuted();
        break;
      }
      // Held keys repeat, and every repeat is a key-down of its own.
      const Uint16 mod = event.key.keysym.mod;
      key(virtualKeyCode(event.key.keysym.sym), (mod & KMOD_SHIFT) != 0, (mod & KMOD_CTRL) != 0, (mod & KMOD_ALT) != 0);
      break;
    }
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
    case SDL_CONTROLLERAXISMOTION: key(pads_.handle(event)); break;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_HIDDEN:
        case SDL_WINDOWEVENT_MINIMIZED:
          window_.shown(false);
          frames_.windowChanged(FrameSchedule::WindowChange::Hidden);
          break;
        case SDL_WINDOWEVENT_SHOWN:
          fullscreen_.followWindowManager();
          placeBoard();
          window_.shown(true);
          frames_.windowChanged(FrameSchedule::WindowChange::Shown);
          break;
        case SDL_WINDOWEVENT_RESTORED:
          window_.shown(true);
          frames_.windowChanged(FrameSchedule::WindowChange::Shown);
          break;
        case SDL_WINDOWEVENT_MOVED:
          // A window manager's fullscreen moves the window to the screen's corner.
          fullscreen_.followWindowManager();
          placeBoard();
          // Perhaps onto a screen of another rate.
          frames_.setMostFramesPerSecond(screenRefreshRate(window_.window()));
          break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          window_.framebufferReplaced();
          fullscreen_.followWindowManager();
          placeBoard();
          frames_.windowChanged(FrameSchedule::WindowChange::Exposed);
          break;
        case SDL_WINDOWEVENT_EXPOSED: frames_.windowChanged(FrameSchedule::WindowChange::Exposed); break;
        case SDL_WINDOWEVENT_DISPLAY_CHANGED:
          // Perhaps onto a screen of another rate.
          frames_.setMostFramesPerSecond(screenRefreshRate(window_.window()));
          break;
        default: break;
      }
      break;
    default: break;
  }
}

void RealTimeLoop::key(uint16_t code, bool shift, bool ctrl, bool alt) {
  if (code == 0) return;
  catchUp();  // the key lands at its own time, after the ticks before it
  game_.key({code, shift, ctrl, alt});
}

void RealTimeLoop::placeBoard() {
  BoardPlacement placement{window_.pixelScale(), 0, 0};
  if (fullscreen_.on()) {
    int width = 0;
    int height = 0;
    SDL_GetWindowSizeInPixels(window_.window(), &width, &height);
    placement = fitBoard({toPixels(kClientWidth, 1), toPixels(kClientHeight, 1)}, {width, height});
  }
  if (placement.scale == placed_.scale && placement.x == placed_.x && placement.y == placed_.y) return;
  placed_ = placement;
  scale_ = placement.scale;
  const bool corner = placement.x == 0 && placement.y == 0;
  window_.placeBoard(
      corner ? PixelRect{}
             : PixelRect{placement.x, placement.y, toPixels(kClientWidth, scale_), toPixels(kClientHeight, scale_)});
  // Nothing shown before is where it was: the next frame is drawn whole.
  frames_.windowChanged(FrameSchedule::WindowChange::Exposed);
}

void RealTimeLoop::followFullscreen() {
  const bool on = fullscreen_.on();
  if (fullscreenSeen_ == on) return;
  const bool first = !fullscreenSeen_.has_value();
  fullscreenSeen_ = on;
  SDL_ShowCursor(on ? SDL_DISABLE : SDL_ENABLE);
  if (!first && fullscreenTold_) fullscreenTold_(on);
}

void RealTimeLoop::paintIfChanged() {
  const int64_t base = elapsedMs() / TickerFacility::kBaseTick;
  if (!frames_.due(base)) return;
  if (!frames_.visible()) {
    frames_.skip(base);
    return;
  }
  if (!window_.readyForFrame()) return;  // still due once it is
  if (awaitingFullscreen()) {
    // Shown black meanwhile: the board drawn for the window's old size
    // would show in the corner of the screen.
    window_.showBlank();
    return;
  }
  // SDL may have made the window's framebuffer anew at another size since
  // the events were read (leaving fullscreen does at once): the board's
  // place must match the window drawn into.
  placeBoard();
  step_.paint(game_.controls(), scale_, base, frames_);
}

}  // namespace gulpo::sdl
