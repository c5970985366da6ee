// Play, set going and frozen: "GO!" sets it going, and every tick of the end
// sequence freezes it again. Between the two the keyboard is on, the ghouls
// and the clock run, and at most one of the player's movers.
#pragma once

namespace gulpo {

class WindowRecord;

// The keyboard, every ghoul, the clock, and the player off to the right
// by itself with its mouth moving.
void setPlayGoing(WindowRecord& w);

// Stops the player's movers and mouth, the keyboard, the clock and the ghouls.
// Nothing else is touched: the actors stay where play left them.
void freezePlay(WindowRecord& w);

}  // namespace gulpo
