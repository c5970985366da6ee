// The painter's work per frame, for counting instructions: a seeded game
// played by the scripted player on virtual time, one frame at every base tick
// that the schedule plans, painted through the game's own window and present
// (whatever display DISPLAY or SDL_VIDEODRIVER names). No clock is read, so
// that a run under `valgrind --tool=callgrind` gives the same count each time.
//   gulpo-bench-frames [game seconds]   (default 30)
// It prints the frames drawn and a checksum of the canvas after every
// hundredth frame (every one with GULPO_BENCH_CHECK_EVERY=1) and the last,
// to compare the pictures of two builds. GULPO_BENCH_AREAS names a file to
// write the area of every image put to (link_hooks.h): the game's changed
// areas at each base tick, for the minimal presents to send alike.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/frm_gulpo.h"
#include "link_hooks.h"
#include "scene/frame_schedule.h"
#include "scripted_player.h"
#include "sdl/draw/game_window.h"
#include "sdl/draw/painter.h"
#include "sdl/loop/frame_step.h"
#include "sdl/shell/sdl_session.h"

namespace {

// FNV-1a over the canvas's rows.
uint64_t canvasChecksum(const gulpo::sdl::GameWindow& window) {
  const gulpo::sdl::Present* present = window.present();
  SDL_Surface* canvas = present != nullptr ? const_cast<gulpo::sdl::Present*>(present)->canvas() : nullptr;
  if (canvas == nullptr) return 0;
  uint64_t hash = 1469598103934665603ull;
  const size_t rowBytes = static_cast<size_t>(canvas->w) * canvas->format->BytesPerPixel;
  for (int y = 0; y < canvas->h; ++y) {
    const auto* row = static_cast<const uint8_t*>(canvas->pixels) + static_cast<ptrdiff_t>(y) * canvas->pitch;
    for (size_t i = 0; i < rowBytes; ++i) hash = (hash ^ row[i]) * 1099511628211ull;
  }
  return hash;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace gulpo;
  const double seconds = argc > 1 ? std::atof(argv[1]) : 30.0;
  if (seconds <= 0 || argc > 2) {
    std::fprintf(stderr, "usage: gulpo-bench-frames [game seconds]\n");
    return 2;
  }
  try {
    if (const char* path = std::getenv("GULPO_BENCH_AREAS")) bench::recordAreas(path);
    sdl::SdlSession session;
    FrmGulpo game(1);
    sdl::GameWindow window(1);
    sdl::Painter painter(window);
    painter.beforeFirstPresent([&window] { window.showDrawn(); });
    bench::ScriptedPlayer player;
    FrameSchedule frames;
    sdl::FrameStep step(painter);
    const char* every = std::getenv("GULPO_BENCH_CHECK_EVERY");
    const int checkEvery = every != nullptr && std::atoi(every) > 0 ? std::atoi(every) : 100;
    int frameCount = 0;
    uint64_t mixed = 0;
    const auto end = static_cast<int64_t>(seconds * 1000);
    for (int64_t now = 0; now <= end && !game.ended(); now += TickerFacility::kBaseTick) {
      while (player.nextAt() <= now) {
        game.advance(player.nextAt());
        game.key({player.nextKey()});
        player.pressed();
      }
      game.advance(now);
      frames.mayHaveChanged();
      const int64_t base = now / TickerFacility::kBaseTick;
      if (!frames.due(base)) continue;
      bench::frameTick(base);
      if (step.paint(game.controls(), 1, base, frames) == FramePlan::Kind::None) continue;
      ++frameCount;
      if (frameCount % checkEvery == 0) mixed = mixed * 31 + canvasChecksum(window);
    }
    std::printf("{\"frames\": %d, \"checksum\": \"%016llx\", \"video_driver\": \"%s\"}\n", frameCount,
                static_cast<unsigned long long>(mixed * 31 + canvasChecksum(window)), SDL_GetCurrentVideoDriver());
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "gulpo-bench-frames: %s\n", e.what());
    return 1;
  }
}
