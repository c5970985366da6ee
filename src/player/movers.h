// The player's two movers: each tick eats the dot underfoot, steps 10 twips,
// stops at walls and tests for the win. The horizontal one also runs the tunnel.
#pragma once

namespace gulpo {

class WindowRecord;

// The tick handler of tmrLeftRight (every 10 ms).
void tmrLeftRightTick(WindowRecord& w);
// The tick handler of tmrUpDown (every 10 ms).
void tmrUpDownTick(WindowRecord& w);

}  // namespace gulpo
