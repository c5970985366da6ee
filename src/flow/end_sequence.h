// The end of play. Every end (a catch, the last dot, the clock at 0) starts
// the end sequence and stops nothing itself; a catch first books the lost
// life in LoseLife. The sequence freezes play, shows "OUCH!", "WON!" or
// "LOST!", puts the actors back, refills the maze when the game is over and
// hands over to the countdown after 2.5 s.
#pragma once

namespace gulpo {

class WindowRecord;

// The sequence's steps, in ticks of tmrEnd (50 ms): the dots come back 1 s
// in, "Ready?" and the countdown after 2.5 s.
inline constexpr int kRefillAt = 20;
inline constexpr int kReadyAt = 50;

// Its first tick comes one period (50 ms) later; until then play goes on.
void startEndSequence(WindowRecord& w);

// Called by a ghoul that lands on the player while catching is armed.
void LoseLife(WindowRecord& w);

// The tick handler of tmrEnd (every 50 ms).
void tmrEndTick(WindowRecord& w);

}  // namespace gulpo
