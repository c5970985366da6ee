// One whole game played with random keys at random times, the invariants
// checked after every base tick.
#pragma once

#include <cstdint>
#include <string>

namespace gulpo {

enum class Outcome : uint8_t {
  Won,
  LostByTime,
  LostByCatches,
  Quit,        // Esc in play or the close box, before the game was over
  Unfinished,  // still not over when the time allowed for a game ran out
};

struct GameReport {
  Outcome outcome = Outcome::Unfinished;
  int64_t endedAt = 0;  // virtual ms
  int keys = 0;
  int lateWakes = 0;
  std::string failure;  // "" when every invariant held
  std::string script;   // the game as a gulpo-sim script, to replay a failure
};

// The game with this seed, from the window opening to the "GO!" after its
// end: the same seed always plays the same game.
GameReport playRandomGame(uint64_t seed);

}  // namespace gulpo
