// The game's seed from any clock, replayed: whatever the time of day, the
// seed a recording holds is one the runner reads back.
#include "record/clock_seed.h"

#include <gtest/gtest.h>

#include <climits>
#include <sstream>
#include <string>

#include "script/recording_format.h"
#include "script/scenario_runner.h"

namespace gulpo::record {
namespace {

TEST(ClockSeed, EveryClockGivesASeedThatReplays) {
  struct Case {
    const char* when;
    int64_t seconds;
    int64_t nanoseconds;
  };
  const Case cases[] = {
      {"1970", 0, 0},
      {"a nanosecond before 1970", -1, 999'999'999},
      {"1901", INT32_MIN, 0},
      {"2026", 1'790'000'000, 123'456'789},
      {"the last nanosecond of 2262-04-11 that 63 bits hold", 9'223'372'036, 854'775'807},
      {"a nanosecond later", 9'223'372'036, 854'775'808},
      {"2500", 16'725'225'600, 0},
      {"the last second a 64-bit clock holds", INT64_MAX, 999'999'999},
      {"the first", INT64_MIN, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.when);
    const uint64_t seed = seedFromTime(c.seconds, c.nanoseconds);
    EXPECT_LE(seed, kMaxRecordedSeed);
    std::ostringstream out, err;
    sim::ScenarioRunner runner(out);
    sim::StringSource in(sim::recordingHead("gulpo test", seed) + "\nrun 10\n");
    EXPECT_EQ(runner.runScript(in, err), sim::ScenarioRunner::Outcome::RecordingCut) << err.str();
  }
  // Between 1970 and 2262 the seed is the nanoseconds since 1970, as ever.
  EXPECT_EQ(seedFromTime(1'790'000'000, 123'456'789), 1'790'000'000'123'456'789u);
  EXPECT_EQ(seedFromTime(9'223'372'036, 854'775'807), kMaxRecordedSeed);
}

}  // namespace
}  // namespace gulpo::record
