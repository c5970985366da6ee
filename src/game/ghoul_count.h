// How many ghouls the game has. Each ghoul has a heading field (GhoulDir1...),
// a ticker (tmr1...), a sprite (imgGhoul1...), a picture (Picture::Ghoul1...)
// and a start tile; the tables that list them, ghoul 1 first, are sized by it.
#pragma once

namespace gulpo {

inline constexpr int kGhoulCount = 4;

}  // namespace gulpo
