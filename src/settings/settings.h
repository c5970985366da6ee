// The player's choices that outlive a run: whether the game fills the
// screen, the window's scale and whether it is silent. None of them changes
// the game itself, only how it is shown and heard.
#pragma once

#include <optional>

namespace gulpo::settings {

// The scale as the desktop's density gives it.
inline constexpr int kAutoScale = 0;
// The fixed multiples of 96 dpi a player can choose.
inline constexpr int kMinScale = 1;
inline constexpr int kMaxScale = 8;

struct Settings {
  bool fullscreen = false;
  int scale = kAutoScale;  // kAutoScale or kMinScale..kMaxScale
  bool mute = false;
  bool operator==(const Settings&) const = default;
};

// What the command line chose for this run; nothing: not given there.
struct GivenSettings {
  std::optional<bool> fullscreen = std::nullopt;
  std::optional<int> scale = std::nullopt;
  std::optional<bool> mute = std::nullopt;
};

// `remembered`, with each choice that was given in its place.
Settings withGiven(Settings remembered, const GivenSettings& given);

}  // namespace gulpo::settings
