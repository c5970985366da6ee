#include "sdl/input/key_map.h"

#include <gtest/gtest.h>

#include "game/virtual_keys.h"

namespace gulpo::sdl {
namespace {

TEST(KeyMap, EachKeyGivesItsVirtualKeyCode) {
  struct Case {
    SDL_Keycode sdl;
    uint16_t virtualKey;
  };
  const Case cases[] = {
      {SDLK_UP, kVkUp},
      {SDLK_DOWN, kVkDown},
      {SDLK_LEFT, kVkLeft},
      {SDLK_RIGHT, kVkRight},
      {SDLK_ESCAPE, kVkEscape},
      {SDLK_a, 'A'},
      {SDLK_z, 'Z'},
      {SDLK_0, '0'},
      {SDLK_9, '9'},
      {SDLK_F1, 112},
      {SDLK_F12, 123},
      {SDLK_RETURN, 13},
      {SDLK_KP_ENTER, 13},
      {SDLK_LSHIFT, 16},
      {SDLK_RSHIFT, 16},
      {SDLK_RCTRL, 17},
      {SDLK_LALT, 18},
      {SDLK_SPACE, 32},
      {SDLK_BACKSPACE, 8},
      {SDLK_DELETE, 46},
      // Keys the game has no code for are dropped, the ends of each run included.
      {SDLK_F13, 0},
      {SDLK_UNKNOWN, 0},
      {SDLK_KP_1, 0},
      {SDLK_LGUI, 0},
      {SDLK_a - 1, 0},
      {SDLK_z + 1, 0},
      {SDLK_0 - 1, 0},
      {SDLK_9 + 1, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(virtualKeyCode(c.sdl), c.virtualKey) << "SDL key " << c.sdl;
}

// The way back finds a key that gives the code, for every code the map gives.
TEST(KeyMap, SdlKeyCodeGivesAKeyForEveryCodeAndNoneForOthers) {
  for (int code = 0; code <= 0xFFFF; ++code) {
    const auto virtualKey = static_cast<uint16_t>(code);
    const SDL_Keycode key = sdlKeyCode(virtualKey);
    if (key != SDLK_UNKNOWN) {
      EXPECT_EQ(virtualKeyCode(key), virtualKey) << code;
    }
  }
  for (const NamedKey& key : kGameKeys) EXPECT_NE(sdlKeyCode(key.code), SDLK_UNKNOWN) << key.name;
  EXPECT_EQ(sdlKeyCode(kVkReturn), SDLK_RETURN);
  EXPECT_EQ(sdlKeyCode(0), SDLK_UNKNOWN);
  EXPECT_EQ(sdlKeyCode(124), SDLK_UNKNOWN);  // F13: no key of the map gives it
}

}  // namespace
}  // namespace gulpo::sdl
