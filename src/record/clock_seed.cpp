#include "record/clock_seed.h"

#include <ctime>

namespace gulpo::record {

uint64_t seedFromTime(int64_t seconds, int64_t nanoseconds) {
  // Unsigned arithmetic wraps where signed would overflow, so every time
  // gives a seed; dropping the top bit keeps it in the recordable range.
  const uint64_t total = static_cast<uint64_t>(seconds) * 1'000'000'000u + static_cast<uint64_t>(nanoseconds);
  return total & kMaxRecordedSeed;
}

uint64_t seedFromClock() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  return seedFromTime(now.tv_sec, now.tv_nsec);
}

}  // namespace gulpo::record
