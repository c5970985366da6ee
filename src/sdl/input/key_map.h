// Turns SDL's key codes into the platform virtual-key codes that the key-down
// handler of pctBox expects (game/virtual_keys.h), and back.
#pragma once

#include <SDL_keycode.h>

#include <cstdint>

namespace gulpo::sdl {

// 0 for a key that has no virtual-key code here; such keys are dropped.
uint16_t virtualKeyCode(SDL_Keycode key);

// The SDL key that gives this virtual-key code, or SDLK_UNKNOWN for none.
// Where two keys give the same code (left and right Shift, Return and the
// keypad's Enter) it is the first of them.
SDL_Keycode sdlKeyCode(uint16_t virtualKey);

}  // namespace gulpo::sdl
