/*
 * Reads the monotonic clock in nanoseconds and sleeps until an absolute deadline on that clock.
 */
#include "host/monotonic_clock.h"

#include <cerrno>

namespace gulpo::host {

int64_t monotonicNanoseconds() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return int64_t{ts.tv_sec} * kNanosPerSecond + ts.tv_nsec;
}

timespec toTimespec(int64_t nanos) {
  return {static_cast<time_t>(nanos / kNanosPerSecond), static_cast<long>(nanos % kNanosPerSecond)};
}

void sleepUntil(int64_t deadline) {
  const timespec ts = toTimespec(deadline);
  // Because the deadline is absolute, a sleep that a signal cuts short starts again without
  // drifting.
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &ts, nullptr) == EINTR) {
  }
}

}  // namespace gulpo::host
