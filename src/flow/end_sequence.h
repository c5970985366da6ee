// The end of play: LoseLife books a catch; the end sequence freezes play, shows
// "OUCH!", "WON!" or "LOST!", puts the actors back, refills the maze when the
// game is over and hands over to the countdown after 2.5 s.
#pragma once

namespace gulpo {

class WindowRecord;

// Called by a ghoul that lands on the player while catching is armed.
void LoseLife(WindowRecord& w);

// The tick handler of tmrEnd (every 50 ms).
void tmrEndTick(WindowRecord& w);

}  // namespace gulpo
