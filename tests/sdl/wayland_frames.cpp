// Plays seeded games in a window of the Wayland present and stops at
// checkpoints for a driver (wayland_partial_whole.py) to look at the
// compositor's output: first the frame the schedule planned (only the
// changed areas), then the same scene repainted whole. Half way it hides the
// window and shows it again: a hidden window's frame callback never fires,
// and the window must come back all the same. At each stop it prints
// "partial N" or "whole N" once the compositor has shown the frame, and reads
// a line before going on. Status 0 at the end; 1 with a line on stderr where
// the window is not drawn by the Wayland present.
#include <cstdio>
#include <cstring>
#include <iostream>
#include <random>
#include <string>

#include "app/frm_gulpo.h"
#include "host/monotonic_clock.h"
#include "scene/frame_schedule.h"
#include "scene/scene.h"
#include "sdl/draw/game_window.h"
#include "sdl/draw/painter.h"
#include "sdl/loop/event_wait.h"
#include "sdl/loop/frame_step.h"
#include "sdl/platform/wayland/wayland_present.h"
#include "sdl/shell/sdl_session.h"

namespace gulpo::sdl {
namespace {

// Until the compositor has shown the last frame (its frame callback), at
// most 5 s, waiting as the loop does.
bool waitUntilShown(const GameWindow& window, EventWait& waiter) {
  const int64_t until = host::monotonicNanoseconds() + 5 * host::kNanosPerSecond;
  while (!window.readyForFrame()) {
    if (host::monotonicNanoseconds() > until) return false;
    SDL_Event event;
    waiter.wait(host::monotonicNanoseconds() + host::kNanosPerSecond / 10, event);
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }
  return true;
}

bool stop(const char* what, int64_t base, const GameWindow& window, EventWait& waiter) {
  if (!waitUntilShown(window, waiter)) {
    std::fprintf(stderr, "no frame callback within 5 s\n");
    return false;
  }
  std::printf("%s %lld\n", what, static_cast<long long>(base));
  std::fflush(stdout);
  std::string line;
  return static_cast<bool>(std::getline(std::cin, line));
}

int run(int scale, int frames, int every) {
  SdlSession session;
  GameWindow window(scale);
  const char* driver = SDL_GetCurrentVideoDriver();
  if (window.present() == nullptr || presentQueue(window.present()) == nullptr || driver == nullptr ||
      std::strcmp(driver, "wayland") != 0) {
    std::fprintf(stderr, "the window is not drawn by the Wayland present\n");
    return 1;
  }
  EventWait waiter(window.window(), window.present());
  Painter painter(window);
  painter.beforeFirstPresent([&window] { SDL_ShowWindow(window.window()); });

  std::mt19937 random(1);
  FrmGulpo game(1);
  FrameSchedule schedule;
  FrameStep step(painter);
  int64_t now = 0;
  for (int64_t base = 0; base < frames && !game.ended(); ++base) {
    if (!waitUntilShown(window, waiter)) {
      std::fprintf(stderr, "no frame callback within 5 s\n");
      return 1;
    }
    if (base == frames / 2) {
      // As the loop does on SDL's hidden and shown events.
      SDL_HideWindow(window.window());
      window.shown(false);
      // Hidden across a few of the compositor's repaints.
      const int64_t until = host::monotonicNanoseconds() + host::kNanosPerSecond / 4;
      while (host::monotonicNanoseconds() < until) {
        SDL_Event event;
        waiter.wait(until, event);
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
      }
      SDL_ShowWindow(window.window());
      window.shown(true);
      schedule.windowChanged(FrameSchedule::WindowChange::Shown);
    }
    now += std::uniform_int_distribution<int64_t>(10, 250)(random);
    game.advance(now);
    if (random() % 4 == 0) game.key({static_cast<uint16_t>(kVkLeft + random() % 4)});
    schedule.mayHaveChanged();
    step.paint(game.controls(), window.pixelScale(), base, schedule);
    if (base % every == every - 1) {
      if (!stop("partial", base, window, waiter)) return 1;
      painter.paint(step.shown());
      if (!stop("whole", base, window, waiter)) return 1;
    }
  }
  return 0;
}

}  // namespace
}  // namespace gulpo::sdl

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s SCALE FRAMES EVERY\n", argv[0]);
    return 2;
  }
  try {
    return gulpo::sdl::run(std::stoi(argv[1]), std::stoi(argv[2]), std::stoi(argv[3]));
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  }
}
