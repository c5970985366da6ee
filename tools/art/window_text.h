// The window's scale and size on a screen, as text, for tests that look at
// the game from outside and need the game's own rule rather than a copy.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace gulpo::art_tool {

// For a screen "WxH" at `dpi` dots per inch whose window manager reports no
// frame (the game then allows for one): "scale 2", then "window 768 1050",
// the client area at that scale. Nothing for a screen or dpi that is no
// positive whole number.
std::optional<std::string> windowText(std::string_view screen, std::string_view dpi);

}  // namespace gulpo::art_tool
