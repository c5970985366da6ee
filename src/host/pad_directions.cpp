/*
 * Turns d-pad buttons and left-stick axis values into one arrow key press at a time. `button` and
 * `axis` each update their own held flags, and then `changed` merges them for each direction. It
 * stamps each newly held direction with a rising press count and picks the held direction with the
 * largest stamp. A key code comes out only when that pick moves to a different held direction.
 */
#include "host/pad_directions.h"

#include <cstdlib>

#include "game/virtual_keys.h"

namespace gulpo::host {

namespace {

size_t index(PadDirection d) { return static_cast<size_t>(d); }

// Whether a stick direction held so far (`held`) is held at `magnitude`.
bool stickHolds(bool held, int magnitude) {
  // Compared in 64 bits as magnitude×100 against percent×travel: 16384 is exactly 50 % and
  // presses, while a held direction lets go at 13107, whose 1310700 falls below 1310720.
  const int64_t percent = int64_t{magnitude} * 100;
  return held ? percent >= int64_t{kStickReleasePercent} * kStickTravel
              : percent >= int64_t{kStickPressPercent} * kStickTravel;
}

}  // namespace

uint16_t arrowKey(PadDirection direction) {
  switch (direction) {
    case PadDirection::Up: return kVkUp;
    case PadDirection::Down: return kVkDown;
    case PadDirection::Left: return kVkLeft;
    case PadDirection::Right: return kVkRight;
  }
  return 0;
}

uint16_t PadDirections::button(PadDirection direction, bool pressed) {
  buttons_[index(direction)] = pressed;
  return changed();
}

uint16_t PadDirections::axis(Axis axis, int value) {
  const PadDirection negative = axis == Axis::X ? PadDirection::Left : PadDirection::Up;
  const PadDirection positive = axis == Axis::X ? PadDirection::Right : PadDirection::Down;
  const int magnitude = std::abs(value);
  // A value of the opposite sign, or 0, drops the direction at once, whatever its magnitude.
  stick_[index(negative)] = value < 0 && stickHolds(stick_[index(negative)], magnitude);
  stick_[index(positive)] = value > 0 && stickHolds(stick_[index(positive)], magnitude);
  return changed();
}

uint16_t PadDirections::changed() {
  int latest = -1;
  for (size_t d = 0; d < 4; ++d) {
    const bool held = buttons_[d] || stick_[d];
    if (!held) {
      heldSince_[d] = 0;
    } else if (heldSince_[d] == 0) {
      // `presses_` only grows, so a later hold always outranks an earlier one.
      heldSince_[d] = ++presses_;
    }
    if (held && (latest < 0 || heldSince_[d] > heldSince_[static_cast<size_t>(latest)])) latest = static_cast<int>(d);
  }
  // If Left is held and then Up, the result is the Up key. Releasing Up makes Left count again and
  // return its key once more.
  if (latest == counting_) return 0;
  counting_ = latest;
  return latest < 0 ? 0 : arrowKey(static_cast<PadDirection>(latest));
}

}  // namespace gulpo::host
