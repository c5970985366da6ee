// The platform's virtual-key codes: those the game acts on, with the names a
// script gives them, and the others that the front end passes on unchanged.
// A key press reaches the game as one value.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace gulpo {

// The keys the key-down handler of pctBox acts on.
inline constexpr uint16_t kVkEscape = 27;
inline constexpr uint16_t kVkLeft = 37;
inline constexpr uint16_t kVkUp = 38;
inline constexpr uint16_t kVkRight = 39;
inline constexpr uint16_t kVkDown = 40;

// Keys the game ignores, by the codes the platform gives them.
inline constexpr uint16_t kVkBackspace = 8;
inline constexpr uint16_t kVkTab = 9;
inline constexpr uint16_t kVkReturn = 13;
inline constexpr uint16_t kVkShift = 16;
inline constexpr uint16_t kVkControl = 17;
inline constexpr uint16_t kVkAlt = 18;
inline constexpr uint16_t kVkPause = 19;
inline constexpr uint16_t kVkSpace = 32;
inline constexpr uint16_t kVkPageUp = 33;
inline constexpr uint16_t kVkPageDown = 34;
inline constexpr uint16_t kVkEnd = 35;
inline constexpr uint16_t kVkHome = 36;
inline constexpr uint16_t kVkInsert = 45;
inline constexpr uint16_t kVkDelete = 46;
inline constexpr uint16_t kVkF1 = 112;  // F1 to F12 follow on
// Letters and digits: the code is the upper-case character ('A', '7').

struct NamedKey {
  std::string_view name;
  uint16_t code;
};

// The keys the game acts on, by name: the four arrows, then Esc.
inline constexpr std::array<NamedKey, 5> kGameKeys{{
    {"Up", kVkUp},
    {"Down", kVkDown},
    {"Left", kVkLeft},
    {"Right", kVkRight},
    {"Esc", kVkEscape},
}};

inline constexpr std::array<uint16_t, 4> kArrowKeys{kVkUp, kVkDown, kVkLeft, kVkRight};

// The name of a key the game acts on ("Up"), or "" for any other code.
constexpr std::string_view keyName(uint16_t code) {
  for (const NamedKey& key : kGameKeys) {
    if (key.code == code) return key.name;
  }
  return "";
}

// The code of a key the game acts on, by its exact name.
constexpr std::optional<uint16_t> keyByName(std::string_view name) {
  for (const NamedKey& key : kGameKeys) {
    if (key.name == name) return key.code;
  }
  return std::nullopt;
}

// One key-down of the window: the virtual-key code and the modifiers held.
struct KeyPress {
  uint16_t code = 0;
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
};

}  // namespace gulpo
