// The start countdown: "Ready?", "Set..." (a new game when the last is over),
// "GO!", which sets play going.
#pragma once

namespace gulpo {

class WindowRecord;

// The countdown's steps, in ticks of tmrStart (50 ms): "Set..." 1 s after
// "Ready?", "GO!" another second later, and "GO!" stays up for the first
// second of play.
inline constexpr int kSetAt = 20;
inline constexpr int kGoAt = 40;
inline constexpr int kHideAt = 60;

// The tick handler of tmrStart (every 50 ms).
void tmrStartTick(WindowRecord& w);

}  // namespace gulpo
