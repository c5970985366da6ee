/*
 * Turns a screen size and dpi into the game's window scale and scaled client size, using the
 * game's own windowScale on the client area converted from twips to pixels.
 */
#include "window_text.h"

#include <charconv>

#include "screen/window_scale.h"
#include "ui/layout.h"

namespace gulpo::art_tool {

namespace {

// The whole text must be a number above 0: "", "0", "-3", "12a" and values too big for int all
// give nothing.
std::optional<int> positive(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size() || value <= 0) return std::nullopt;
  return value;
}

}  // namespace

std::optional<std::string> windowText(std::string_view screen, std::string_view dpi) {
  // Splits at the first 'x': "1920x1080" gives 1920 and 1080, while "1920x10x8" fails on "10x8".
  const size_t x = screen.find('x');
  if (x == std::string_view::npos) return std::nullopt;
  const std::optional<int> width = positive(screen.substr(0, x));
  const std::optional<int> height = positive(screen.substr(x + 1));
  const std::optional<int> density = positive(dpi);
  if (!width || !height || !density) return std::nullopt;
  const PixelSize window{kClientWidth / kTwipsPerPixel, kClientHeight / kTwipsPerPixel};
  const int scale = windowScale(*density, window, {*width, *height});
  return "scale " + std::to_string(scale) + "\nwindow " + std::to_string(window.w * scale) + " " +
         std::to_string(window.h * scale) + "\n";
}

}  // namespace gulpo::art_tool
