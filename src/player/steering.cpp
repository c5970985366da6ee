#include "player/steering.h"

#include <array>

#include "game/virtual_keys.h"
#include "player/pictures.h"
#include "window/window_record.h"

namespace gulpo {

namespace {

struct ArrowKey {
  uint16_t code;
  int32_t heading;
  Ticker mover;  // enabled
  Ticker other;  // disabled
};

constexpr std::array<ArrowKey, 4> kArrows{{
    {kVkUp, kUp, Ticker::tmrUpDown, Ticker::tmrLeftRight},
    {kVkLeft, kLeft, Ticker::tmrLeftRight, Ticker::tmrUpDown},
    {kVkDown, kDown, Ticker::tmrUpDown, Ticker::tmrLeftRight},
    {kVkRight, kRight, Ticker::tmrLeftRight, Ticker::tmrUpDown},
}};

// Turns the sprite at once where the mouth phase allows it. Exactly 10, or
// above 10 with the mouth still, leaves the picture for the mouth ticker.
void turnSprite(WindowRecord& w, int32_t heading) {
  const Image* open = playerHolder(w.ui, heading, true);
  const Image* shut = playerHolder(w.ui, heading, false);
  if (open == nullptr || shut == nullptr) return;  // no heading, no holder to copy from
  const int32_t count = w.state.MouthCount;
  if (w.enabled(Ticker::tmrBouche) && count > 10) {
    copyPicture(w.ui.imgGulpo, *open);
  } else if (count < 10) {
    copyPicture(w.ui.imgGulpo, *shut);
  }
}

}  // namespace

void pctBoxKeyDown(WindowRecord& w, uint16_t keyCode, bool /*shift*/, bool /*ctrl*/, bool /*alt*/) {
  for (const ArrowKey& key : kArrows) {
    if (keyCode != key.code) continue;
    w.state.Direction = key.heading;
    w.enable(key.mover);
    w.disable(key.other);
    turnSprite(w, key.heading);
    return;
  }
  if (keyCode == kVkEscape) w.endProgram();
}

}  // namespace gulpo
