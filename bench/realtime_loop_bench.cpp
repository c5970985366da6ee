// The real-time loop, measured: the game's own front end (window, painter and
// loop from the front-end library) plays with the scripted player for a given
// time, with a seeded ghoul sequence, and prints what the loop recorder saw as
// one JSON line. The video driver is SDL's choice: dummy for headless, or a
// real window on the display in DISPLAY.
//   gulpo-bench-loop [seconds [--bare]]   (default 20)
// It writes "started" on a line of its own when play begins, so that a driver
// can time a stall (SIGSTOP, SIGCONT) against it. With --bare nothing watches
// the loop but the count of frames and bytes sent, in the file named by
// GULPO_BENCH_COUNTERS (see link_hooks.h): the loop's thread then does the
// game's work only, for a driver that measures its CPU and wakes from outside.
// GULPO_BENCH_SLOW_AFTER_MS (with --bare) slows the clock 20 times from that
// long after the start on (slow_clock.h), for counting instructions per frame
// under callgrind; the line at the end then gives the frames and the base
// ticks of the slowed stretch.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/frm_gulpo.h"
#include "host/monotonic_clock.h"
#include "key_presser.h"
#include "link_hooks.h"
#include "loop_recorder.h"
#include "sdl/draw/game_window.h"
#include "sdl/draw/painter.h"
#include "sdl/loop/real_time_loop.h"
#include "sdl/shell/sdl_session.h"
#include "slow_clock.h"
#include "watched_game.h"

namespace {

// This process's own peak resident size in KiB. (getrusage's ru_maxrss would
// also count the process that forked it, from before the exec: a benchmark
// driver in Python weighs more than the game.)
long peakRssKb() {
  FILE* status = std::fopen("/proc/self/status", "r");
  if (status == nullptr) return -1;
  char line[256];
  long kb = -1;
  while (std::fgets(line, sizeof line, status) != nullptr) {
    if (std::sscanf(line, "VmHWM: %ld kB", &kb) == 1) break;
  }
  std::fclose(status);
  return kb;
}

// Sees every event as it is queued. Only window events matter here, and those
// come from the loop's own thread: the ones after which the window must be
// drawn whole, changed or not.
int watchEvents(void* recorder, SDL_Event* event) {
  if (event->type != SDL_WINDOWEVENT) return 1;
  switch (event->window.event) {
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SIZE_CHANGED: static_cast<gulpo::bench::LoopRecorder*>(recorder)->windowExposed(); break;
    default: break;
  }
  return 1;
}

// Slowed 20 times: 200 ms of real time a base tick, where callgrind takes a
// few milliseconds for a frame.
constexpr int kSlowFactor = 20;

int bare(double seconds) {
  using namespace gulpo;
  if (const char* path = std::getenv("GULPO_BENCH_COUNTERS")) bench::shareSentCounts(path);
  const char* slowAfter = std::getenv("GULPO_BENCH_SLOW_AFTER_MS");
  const int64_t slowAfterNs = slowAfter != nullptr ? std::atoll(slowAfter) * host::kNanosPerMs : -1;
  sdl::SdlSession session;
  FrmGulpo game(1);
  sdl::GameWindow window(1);
  sdl::Painter painter(window);
  painter.beforeFirstPresent([&window] { window.showDrawn(); });
  sdl::RealTimeLoop loop(game, window, painter);
  int64_t keys = 0;
  {
    bench::KeyPresser presser(static_cast<int64_t>(seconds * 1e9));
    std::printf("started\n");
    std::fflush(stdout);
    const int64_t start = host::monotonicNanoseconds();
    if (slowAfterNs >= 0) bench::slowClockFrom(start + slowAfterNs, kSlowFactor);
    presser.begin(start);
    loop.run();
    keys = presser.keysPressed();
  }
  const uint64_t framesSlowed = bench::endSlowedPlay();
  const int64_t slowedMs =
      slowAfterNs >= 0 ? static_cast<int64_t>(seconds * 1000) - slowAfterNs / host::kNanosPerMs - bench::kSettleMs : 0;
  std::printf(
      "{\"keys\": %lld, \"video_driver\": \"%s\", \"peak_rss_kb\": %ld, \"frames_slowed\": %llu, "
      "\"base_ticks_slowed\": %lld}\n",
      static_cast<long long>(keys), SDL_GetCurrentVideoDriver(), peakRssKb(),
      static_cast<unsigned long long>(framesSlowed), static_cast<long long>(slowedMs / 10));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace gulpo;
  const double seconds = argc > 1 ? std::atof(argv[1]) : 20.0;
  const bool bareRun = argc > 2 && std::string(argv[2]) == "--bare";
  if (seconds <= 0 || argc > 3 || (argc == 3 && !bareRun)) {
    std::fprintf(stderr, "usage: gulpo-bench-loop [seconds [--bare]]\n");
    return 2;
  }
  try {
    if (bareRun) return bare(seconds);
    sdl::SdlSession session;
    FrmGulpo game(1);
    bench::LoopRecorder recorder(game);
    bench::WatchedGame watched(game, recorder);
    sdl::GameWindow window(1);
    sdl::Painter painter(window);
    painter.beforeFirstPresent([&window] { window.showDrawn(); });
    sdl::RealTimeLoop loop(watched, window, painter);

    int64_t keys = 0;
    {
      bench::KeyPresser presser(static_cast<int64_t>(seconds * 1e9));
      std::printf("started\n");
      std::fflush(stdout);
      // The loop takes its own start on entering run(), a few microseconds
      // after this one; lateness is measured against this start, so it reads
      // at most those few microseconds high.
      const int64_t start = host::monotonicNanoseconds();
      recorder.begin(start);
      bench::watchFrames(&recorder);
      SDL_AddEventWatch(watchEvents, &recorder);
      presser.begin(start);
      loop.run();
      keys = presser.keysPressed();
    }
    const int64_t end = host::monotonicNanoseconds();
    bench::watchFrames(nullptr);
    SDL_DelEventWatch(watchEvents, &recorder);

    std::string report = recorder.report(end);
    report.pop_back();  // the closing brace: a few more members follow
    std::printf("%s, \"keys\": %lld, \"video_driver\": \"%s\", \"peak_rss_kb\": %ld}\n", report.c_str(),
                static_cast<long long>(keys), SDL_GetCurrentVideoDriver(), peakRssKb());
    return 0;
  } catch (const sdl::SdlError& error) {
    std::fprintf(stderr, "gulpo-bench-loop: %s\n", error.what());
    return 1;
  }
}
