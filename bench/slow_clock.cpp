#include "slow_clock.h"

#include <poll.h>

// Callgrind's client requests are no-ops outside it; without its header they
// are left out.
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_ZERO_STATS
#define CALLGRIND_DUMP_STATS_AT(name)
#endif

#include <atomic>
#include <climits>
#include <ctime>

#include "link_hooks.h"

extern "C" {
int __real_clock_gettime(clockid_t clock, timespec* ts);
int __real_clock_nanosleep(clockid_t clock, int flags, const timespec* request, timespec* remaining);
int __real_ppoll(pollfd* fds, nfds_t count, const timespec* timeout, const sigset_t* mask);
}

namespace gulpo::bench {
namespace {

constexpr int64_t kNanosPerSecond = 1'000'000'000;

// Counting starts this long (slowed) after the clock slows: a loop that fell
// behind under valgrind has caught up by then.
constexpr int64_t kSettleNs = kSettleMs * 1'000'000;

// Set once before the loop runs, read by every thread after.
std::atomic<int64_t> slowFrom{INT64_MAX};
std::atomic<int> slowFactor{1};
std::atomic<bool> passed{false};
std::atomic<uint64_t> framesAtStart{0};

int64_t toNanos(const timespec& ts) { return int64_t{ts.tv_sec} * kNanosPerSecond + ts.tv_nsec; }

timespec toTimespec(int64_t nanos) {
  return {static_cast<time_t>(nanos / kNanosPerSecond), static_cast<long>(nanos % kNanosPerSecond)};
}

int64_t realNow() {
  timespec ts{};
  __real_clock_gettime(CLOCK_MONOTONIC, &ts);
  return toNanos(ts);
}

// Real to slowed time, and back.
int64_t slowed(int64_t real) {
  const int64_t from = slowFrom.load(std::memory_order_relaxed);
  if (real < from) return real;
  const int64_t result = from + (real - from) / slowFactor.load(std::memory_order_relaxed);
  if (result >= from + kSettleNs && !passed.exchange(true)) {
    framesAtStart = framesSent();
    CALLGRIND_ZERO_STATS;
  }
  return result;
}

int64_t real(int64_t slowedTime) {
  const int64_t from = slowFrom.load(std::memory_order_relaxed);
  return slowedTime < from ? slowedTime : from + (slowedTime - from) * slowFactor.load(std::memory_order_relaxed);
}

// A span of slowed time as real time, at the real time now. (No clock read
// while nothing is slowed: the other benchmarks measure this loop's CPU.)
int64_t realSpan(int64_t span) {
  const int64_t from = slowFrom.load(std::memory_order_relaxed);
  if (from == INT64_MAX || realNow() < from) return span;
  return span * slowFactor.load(std::memory_order_relaxed);
}

}  // namespace

void slowClockFrom(int64_t fromNs, int factor) {
  slowFactor = factor;
  slowFrom = fromNs;
}

uint64_t endSlowedPlay() {
  CALLGRIND_DUMP_STATS_AT("slowed play");
  return passed ? framesSent() - framesAtStart : 0;
}

}  // namespace gulpo::bench

extern "C" {
int __wrap_clock_gettime(clockid_t clock, timespec* ts) {
  const int status = __real_clock_gettime(clock, ts);
  if (status == 0 && clock == CLOCK_MONOTONIC)
    *ts = gulpo::bench::toTimespec(gulpo::bench::slowed(gulpo::bench::toNanos(*ts)));
  return status;
}

int __wrap_clock_nanosleep(clockid_t clock, int flags, const timespec* request, timespec* remaining) {
  using namespace gulpo::bench;
  if (clock != CLOCK_MONOTONIC) return __real_clock_nanosleep(clock, flags, request, remaining);
  const timespec until =
      toTimespec((flags & TIMER_ABSTIME) != 0 ? real(toNanos(*request)) : realSpan(toNanos(*request)));
  return __real_clock_nanosleep(clock, flags, &until, remaining);
}

int __wrap_ppoll(pollfd* fds, nfds_t count, const timespec* timeout, const sigset_t* mask) {
  using namespace gulpo::bench;
  if (timeout == nullptr) return __real_ppoll(fds, count, timeout, mask);
  const timespec span = toTimespec(realSpan(toNanos(*timeout)));
  return __real_ppoll(fds, count, &span, mask);
}
}
