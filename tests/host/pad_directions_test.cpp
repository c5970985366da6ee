#include "host/pad_directions.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/virtual_keys.h"

namespace gulpo::host {
namespace {

using Axis = PadDirections::Axis;

// One step of a pad: a d-pad button or a stick axis, and the key it gives
// (0: none).
struct Step {
  enum Kind { Button, Stick } kind;
  int which;  // PadDirection for a button, Axis for the stick
  int value;  // 1 or 0 for a button, the axis's value for the stick
  uint16_t key;
};

constexpr int kUp = static_cast<int>(PadDirection::Up);
constexpr int kDown = static_cast<int>(PadDirection::Down);
constexpr int kLeft = static_cast<int>(PadDirection::Left);
constexpr int kRight = static_cast<int>(PadDirection::Right);
constexpr int kX = static_cast<int>(Axis::X);
constexpr int kY = static_cast<int>(Axis::Y);

void play(const std::vector<Step>& steps) {
  PadDirections pad;
  for (size_t i = 0; i < steps.size(); ++i) {
    const Step& s = steps[i];
    SCOPED_TRACE(testing::Message() << "step " << i);
    const uint16_t key = s.kind == Step::Button ? pad.button(static_cast<PadDirection>(s.which), s.value != 0)
                                                : pad.axis(static_cast<Axis>(s.which), s.value);
    EXPECT_EQ(key, s.key);
  }
}

TEST(PadDirections, StickDeadZoneWithHysteresis) {
  play({
      {Step::Stick, kX, 16383, 0},         // just inside the dead zone
      {Step::Stick, kX, 16384, kVkRight},  // half the travel: pressed
      {Step::Stick, kX, 32767, 0},         // further: still one press
      {Step::Stick, kX, 13108, 0},         // back to 40 %: still held
      {Step::Stick, kX, 16384, 0},         // out again: no second press
      {Step::Stick, kX, 13107, 0},         // below 40 %: let go, nothing to say
      {Step::Stick, kX, 16000, 0},         // between the two: not pressed again
      {Step::Stick, kX, 16384, kVkRight},  // past half: a new press
      {Step::Stick, kX, -32768, kVkLeft},  // flipped over in one report
      {Step::Stick, kX, -16383, 0},        // left stays held above 40 %
      {Step::Stick, kX, 0, 0},
      {Step::Stick, kY, -16384, kVkUp},
      {Step::Stick, kY, 0, 0},
      {Step::Stick, kY, 20000, kVkDown},
  });
}

TEST(PadDirections, DpadGivesOnePressPerHold) {
  play({
      {Step::Button, kUp, 1, kVkUp},
      {Step::Button, kUp, 0, 0},
      {Step::Button, kUp, 1, kVkUp},  // pressed again: a new press
      {Step::Button, kUp, 0, 0},
      {Step::Button, kLeft, 1, kVkLeft},
      {Step::Button, kLeft, 0, 0},
  });
}

TEST(PadDirections, OnADiagonalTheLatestCounts) {
  play({
      {Step::Button, kUp, 1, kVkUp},
      {Step::Button, kRight, 1, kVkRight},  // up and right: right came last
      {Step::Button, kUp, 0, 0},            // the one that counts is still held
      {Step::Button, kUp, 1, kVkUp},
      {Step::Button, kUp, 0, kVkRight},  // let go of the latest: right, still held, counts again
      {Step::Button, kRight, 0, 0},
      // The stick and the d-pad together: the same direction from both is one press.
      {Step::Button, kDown, 1, kVkDown},
      {Step::Stick, kY, 30000, 0},
      {Step::Button, kDown, 0, 0},
      {Step::Stick, kX, -30000, kVkLeft},  // the stick's diagonal: left came last
      {Step::Stick, kY, 0, 0},
      {Step::Stick, kX, 0, 0},
  });
}

}  // namespace
}  // namespace gulpo::host
