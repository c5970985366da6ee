// The ghoul tick and the player's movers as they read before the tile grid:
// every tick scans all 229 solid wall tiles and all 184 dots of the window's
// controls, in index order. Kept here only as the reference that the game's
// handlers must match tick for tick.
#pragma once

namespace gulpo {
class FrmGulpo;
}

namespace gulpo::test {

void linearGhoulTick(FrmGulpo& w, int ghoul);
void linearLeftRightTick(FrmGulpo& w);
void linearUpDownTick(FrmGulpo& w);

}  // namespace gulpo::test
