// What waiting itself costs the loop: the game's window, opened as the game
// opens it, and a loop that does nothing but wait for events to 10 ms
// deadlines with the game loop's own wait (sdl/loop/event_wait.h: one sleep on the
// X connection, or whole milliseconds in SDL and the rest asleep), with no
// model and no drawing. Its CPU and lateness are the floor under the
// real-time loop's figures with the same video driver.
//   gulpo-bench-sdl-wait [seconds]   (default 5); prints one JSON line
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

#include "host/monotonic_clock.h"
#include "sdl/draw/game_window.h"
#include "sdl/loop/event_wait.h"
#include "sdl/shell/sdl_session.h"

namespace {

constexpr int64_t kNanosPerMs = 1'000'000;
constexpr int64_t kPeriodNs = 10 * kNanosPerMs;  // the game's base tick

int64_t processCpuNs() {
  timespec ts{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return int64_t{ts.tv_sec} * 1'000'000'000 + ts.tv_nsec;
}

void waitUntil(gulpo::sdl::EventWait& waiter, int64_t deadline) {
  SDL_Event event;
  while (gulpo::host::monotonicNanoseconds() < deadline) {
    waiter.wait(deadline, event);
    while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1) {
    }
  }
}

double percentileMs(const std::vector<int64_t>& sorted, double p) {
  return static_cast<double>(sorted[static_cast<size_t>(p * static_cast<double>(sorted.size() - 1) + 0.5)]) /
         kNanosPerMs;
}

}  // namespace

int main(int argc, char** argv) {
  const double seconds = argc > 1 ? std::atof(argv[1]) : 5.0;
  const auto ticks = static_cast<int64_t>(seconds * 1e9 / kPeriodNs);
  if (ticks < 1) return 2;
  try {
    gulpo::sdl::SdlSession session;
    gulpo::sdl::GameWindow window(1);
    gulpo::sdl::EventWait waiter(window.window(), window.present());
    std::vector<int64_t> lateness;
    lateness.reserve(static_cast<size_t>(ticks));
    const int64_t start = gulpo::host::monotonicNanoseconds();
    const int64_t cpuStart = processCpuNs();
    for (int64_t i = 1; i <= ticks; ++i) {
      const int64_t deadline = start + i * kPeriodNs;
      waitUntil(waiter, deadline);
      lateness.push_back(gulpo::host::monotonicNanoseconds() - deadline);
    }
    const double cpuPct = 100.0 * static_cast<double>(processCpuNs() - cpuStart) /
                          static_cast<double>(gulpo::host::monotonicNanoseconds() - start);
    std::sort(lateness.begin(), lateness.end());
    std::printf(
        "{\"ticks\": %lld, \"lateness_p50_ms\": %.3f, \"lateness_p99_ms\": %.3f, \"lateness_max_ms\": %.3f, "
        "\"cpu_pct\": %.3f, \"video_driver\": \"%s\"}\n",
        static_cast<long long>(ticks), percentileMs(lateness, 0.5), percentileMs(lateness, 0.99),
        percentileMs(lateness, 1.0), cpuPct, SDL_GetCurrentVideoDriver());
    return 0;
  } catch (const gulpo::sdl::SdlError& error) {
    std::fprintf(stderr, "gulpo-bench-sdl-wait: %s\n", error.what());
    return 1;
  }
}
