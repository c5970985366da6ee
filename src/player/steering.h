// Steering: the arrow keys set the heading and hand the motion to the mover of
// its axis; Esc quits.
#pragma once

#include <cstdint>

namespace gulpo {

class WindowRecord;

// The key-down handler of pctBox. Shift, Ctrl and Alt are ignored.
void pctBoxKeyDown(WindowRecord& w, uint16_t keyCode, bool shift, bool ctrl, bool alt);

}  // namespace gulpo
