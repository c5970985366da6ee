// The start countdown: "Ready?", "Set..." (a new game when the last is over), "GO!".
#pragma once

namespace gulpo {

class WindowRecord;

// The tick handler of tmrStart (every 50 ms).
void tmrStartTick(WindowRecord& w);

}  // namespace gulpo
