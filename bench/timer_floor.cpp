// What this machine's timers allow at all: a thread that does nothing but
// sleep to an absolute deadline every 10 ms, and how late it wakes. No loop
// can wake more punctually than this, so it is the yardstick for the
// real-time loop's lateness.
//   gulpo-bench-timer [seconds]   (default 5); prints one JSON line
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

namespace {

constexpr int64_t kNanosPerSecond = 1'000'000'000;
constexpr int64_t kPeriodNs = 10'000'000;  // the game's base tick

int64_t nowNs(clockid_t clock) {
  timespec ts{};
  clock_gettime(clock, &ts);
  return int64_t{ts.tv_sec} * kNanosPerSecond + ts.tv_nsec;
}

double percentileMs(const std::vector<int64_t>& sorted, double p) {
  return static_cast<double>(sorted[static_cast<size_t>(p * static_cast<double>(sorted.size() - 1) + 0.5)]) / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
  const double seconds = argc > 1 ? std::atof(argv[1]) : 5.0;
  const auto ticks = static_cast<int64_t>(seconds * kNanosPerSecond / kPeriodNs);
  if (ticks < 1) return 2;
  std::vector<int64_t> lateness;
  lateness.reserve(static_cast<size_t>(ticks));
  const int64_t start = nowNs(CLOCK_MONOTONIC);
  const int64_t cpuStart = nowNs(CLOCK_PROCESS_CPUTIME_ID);
  for (int64_t i = 1; i <= ticks; ++i) {
    const int64_t deadline = start + i * kPeriodNs;
    const timespec ts{static_cast<time_t>(deadline / kNanosPerSecond), static_cast<long>(deadline % kNanosPerSecond)};
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &ts, nullptr) != 0) {
    }
    lateness.push_back(nowNs(CLOCK_MONOTONIC) - deadline);
  }
  const double cpuPct = 100.0 * static_cast<double>(nowNs(CLOCK_PROCESS_CPUTIME_ID) - cpuStart) /
                        static_cast<double>(nowNs(CLOCK_MONOTONIC) - start);
  std::sort(lateness.begin(), lateness.end());
  std::printf(
      "{\"ticks\": %lld, \"lateness_p50_ms\": %.3f, \"lateness_p99_ms\": %.3f, \"lateness_max_ms\": %.3f, "
      "\"cpu_pct\": %.3f}\n",
      static_cast<long long>(ticks), percentileMs(lateness, 0.5), percentileMs(lateness, 0.99),
      percentileMs(lateness, 1.0), cpuPct);
  return 0;
}
