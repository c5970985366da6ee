// Which arrow a gamepad's d-pad and left stick give, without SDL: the stick's
// dead zone with hysteresis, and on a diagonal the direction pressed last.
#pragma once

#include <array>
#include <cstdint>

namespace gulpo::host {

enum class PadDirection : uint8_t { Up, Down, Left, Right };

// A stick axis, as SDL reports it: -32768 (left, up) to 32767 (right, down).
// A direction is pressed at half its travel and let go below 40 %, so that a
// stick resting near the edge of the dead zone does not chatter.
inline constexpr int kStickTravel = 32768;
inline constexpr int kStickPressPercent = 50;
inline constexpr int kStickReleasePercent = 40;

class PadDirections {
 public:
  enum class Axis : uint8_t { X, Y };

  // The d-pad's buttons and the stick's axes as they change. Each returns
  // the arrow's virtual-key code when the direction that counts has just
  // changed to a held one, and 0 otherwise: a held direction is one press,
  // not a stream of them. The direction that counts is the one that became
  // held last; when it is let go, the one held longest after it counts again.
  uint16_t button(PadDirection direction, bool pressed);
  uint16_t axis(Axis axis, int value);

 private:
  uint16_t changed();

  std::array<bool, 4> buttons_{};
  std::array<bool, 4> stick_{};
  // When each direction became held, counted in presses; 0 while it is not.
  std::array<uint64_t, 4> heldSince_{};
  uint64_t presses_ = 0;
  int counting_ = -1;  // the direction that counts, or -1 for none
};

// The arrow's virtual-key code for a direction.
uint16_t arrowKey(PadDirection direction);

}  // namespace gulpo::host
