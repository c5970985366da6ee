// The game clock: 1000 units of 200 ms, counted down in the readout lblTime.
#pragma once

namespace gulpo {

class FrmGulpo;

// The tick handler of tmrTime (every 200 ms).
void tmrTimeTick(FrmGulpo& w);

}  // namespace gulpo
