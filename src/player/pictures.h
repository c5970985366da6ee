// Which sprite holder shows the player for a heading, mouth open or closed.
#pragma once

#include <cstdint>

#include "ui/layout.h"

namespace gulpo {

// nullptr for a code that is no heading.
inline const Image* playerHolder(const Controls& ui, int32_t heading, bool mouthOpen) {
  switch (heading) {
    case 1: return mouthOpen ? &ui.imgUpOn : &ui.imgUpOff;
    case 2: return mouthOpen ? &ui.imgDownOn : &ui.imgDownOff;
    case 3: return mouthOpen ? &ui.imgLeftOn : &ui.imgLeftOff;
    case 4: return mouthOpen ? &ui.imgRightOn : &ui.imgRightOff;
    default: return nullptr;
  }
}

}  // namespace gulpo
