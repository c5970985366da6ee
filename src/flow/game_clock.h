// The game clock: 1000 units of 200 ms, counted down in the readout lblTime.
#pragma once

namespace gulpo {

class WindowRecord;

// The tick handler of tmrTime (every 200 ms).
void tmrTimeTick(WindowRecord& w);

}  // namespace gulpo
