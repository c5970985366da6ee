// The mouth animation: open for 20 mouth ticks, closed for 20, while the player moves.
#pragma once

namespace gulpo {

class WindowRecord;

// The tick handler of tmrBouche (every 10 ms).
void tmrBoucheTick(WindowRecord& w);

}  // namespace gulpo
