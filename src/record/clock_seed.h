// The seed of a new game: the time of day, so that every run draws a
// different sequence of ghoul headings, folded into the seeds that a
// recording's `seed` line holds (0 to 2^63 - 1). Any clock gives one, even
// one set before 1970 or beyond 2262, so every game can be replayed.
#pragma once

#include <cstdint>

namespace gulpo::record {

// The largest seed a recording holds: the script language's numbers are
// signed 64-bit.
inline constexpr uint64_t kMaxRecordedSeed = INT64_MAX;

// The seed for a time of `seconds` and `nanoseconds` since 1970 (either may
// be negative): the nanoseconds since 1970, modulo 2^63.
uint64_t seedFromTime(int64_t seconds, int64_t nanoseconds);

// The seed for the time of day now.
uint64_t seedFromClock();

}  // namespace gulpo::record
