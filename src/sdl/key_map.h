// Turns SDL's key codes into the platform virtual-key codes that the key-down
// handler of pctBox expects.
#pragma once

#include <SDL_keycode.h>

#include <cstdint>

namespace gulpo::sdl {

// 0 for a key that has no virtual-key code here; such keys are dropped.
uint16_t virtualKeyCode(SDL_Keycode key);

}  // namespace gulpo::sdl
