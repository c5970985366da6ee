#include "sdl/input/key_map.h"

#include <array>

#include "game/virtual_keys.h"

namespace gulpo::sdl {

namespace {

struct KeyPair {
  SDL_Keycode sdl;
  uint16_t virtualKey;
};

// Every key but the letters, digits and function keys, which run in order.
constexpr std::array<KeyPair, 23> kKeys{{
    {SDLK_ESCAPE, kVkEscape},     {SDLK_LEFT, kVkLeft},     {SDLK_UP, kVkUp},
    {SDLK_RIGHT, kVkRight},       {SDLK_DOWN, kVkDown},     {SDLK_BACKSPACE, kVkBackspace},
    {SDLK_TAB, kVkTab},           {SDLK_RETURN, kVkReturn}, {SDLK_KP_ENTER, kVkReturn},
    {SDLK_LSHIFT, kVkShift},      {SDLK_RSHIFT, kVkShift},  {SDLK_LCTRL, kVkControl},
    {SDLK_RCTRL, kVkControl},     {SDLK_LALT, kVkAlt},      {SDLK_RALT, kVkAlt},
    {SDLK_PAUSE, kVkPause},       {SDLK_SPACE, kVkSpace},   {SDLK_PAGEUP, kVkPageUp},
    {SDLK_PAGEDOWN, kVkPageDown}, {SDLK_END, kVkEnd},       {SDLK_HOME, kVkHome},
    {SDLK_INSERT, kVkInsert},     {SDLK_DELETE, kVkDelete},
}};

// A run of keys whose codes both count up from the first.
struct KeyRun {
  SDL_Keycode firstSdl;
  int count;
  uint16_t firstVirtualKey;
};

// Letters and digits: the virtual-key code is the upper-case character.
constexpr std::array<KeyRun, 3> kRuns{{
    {SDLK_a, 26, 'A'},
    {SDLK_0, 10, '0'},
    {SDLK_F1, 12, kVkF1},
}};

}  // namespace

uint16_t virtualKeyCode(SDL_Keycode key) {
  for (const KeyRun& run : kRuns) {
    if (key >= run.firstSdl && key < run.firstSdl + run.count) {
      return static_cast<uint16_t>(run.firstVirtualKey + (key - run.firstSdl));
    }
  }
  for (const KeyPair& pair : kKeys) {
    if (pair.sdl == key) return pair.virtualKey;
  }
  return 0;
}

SDL_Keycode sdlKeyCode(uint16_t virtualKey) {
  for (const KeyRun& run : kRuns) {
    if (virtualKey >= run.firstVirtualKey && virtualKey < run.firstVirtualKey + run.count) {
      return run.firstSdl + (virtualKey - run.firstVirtualKey);
    }
  }
  for (const KeyPair& pair : kKeys) {
    if (pair.virtualKey == virtualKey) return pair.sdl;
  }
  return SDLK_UNKNOWN;
}

}  // namespace gulpo::sdl
