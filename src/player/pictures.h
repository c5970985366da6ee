// Which sprite holder shows the player for a heading, mouth open or closed.
#pragma once

#include <cstdint>

#include "game/game_state.h"
#include "ui/layout.h"

namespace gulpo {

// nullptr for a code that is no heading.
inline const Image* playerHolder(const Controls& ui, int32_t heading, bool mouthOpen) {
  switch (heading) {
    case kUp: return mouthOpen ? &ui.imgUpOn : &ui.imgUpOff;
    case kDown: return mouthOpen ? &ui.imgDownOn : &ui.imgDownOff;
    case kLeft: return mouthOpen ? &ui.imgLeftOn : &ui.imgLeftOff;
    case kRight: return mouthOpen ? &ui.imgRightOn : &ui.imgRightOff;
    default: return nullptr;
  }
}

}  // namespace gulpo
