/*
 * Gives CLOCK_MONOTONIC as one nanosecond count, and sleeps to an absolute deadline in that same
 * count.
 */
#include "sdl/monotonic_clock.h"

#include <cerrno>
#include <ctime>

namespace gulpo::sdl {

namespace {
constexpr int64_t kNanosPerSecond = 1'000'000'000;
}

int64_t monotonicNanoseconds() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return int64_t{ts.tv_sec} * kNanosPerSecond + ts.tv_nsec;
}

void sleepUntil(int64_t deadline) {
  const timespec ts{static_cast<time_t>(deadline / kNanosPerSecond), static_cast<long>(deadline % kNanosPerSecond)};
  // A signal restarts the same absolute sleep, and any other error ends it.
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &ts, nullptr) == EINTR) {
  }
}

}  // namespace gulpo::sdl
