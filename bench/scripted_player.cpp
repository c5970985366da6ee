#include "scripted_player.h"

#include "game/virtual_keys.h"

namespace gulpo::bench {

namespace {

// A press every 100 to 599 ms: quick enough that the player is moving most of
// the time, as a person playing would, with turns both at and between tiles.
constexpr int64_t kShortestGap = 100;
constexpr int64_t kGapSpread = 500;

// xorshift64*: a fixed, portable sequence for a fixed seed.
uint64_t nextRandom(uint64_t& s) {
  s ^= s >> 12;
  s ^= s << 25;
  s ^= s >> 27;
  return s * 0x2545F4914F6CDD1Dull;
}

}  // namespace

void ScriptedPlayer::draw() {
  const uint64_t r = nextRandom(state_);
  nextAt_ += kShortestGap + static_cast<int64_t>(r % kGapSpread);
  nextKey_ = kArrowKeys[(r >> 32) % kArrowKeys.size()];
}

}  // namespace gulpo::bench
