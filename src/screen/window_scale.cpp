/*
 * Turns a screen's reported density into a whole scale for the window, then lowers it until the
 * scaled client plus its frame fits the usable area. windowScale takes floor(dpi / 96), capped at
 * 64, and hands it to fittingScale. parseDpiResource and dpiFromScreenSize supply the dpi from
 * resource text or from the screen's physical size.
 */
#include "screen/window_scale.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace gulpo {

namespace {
constexpr double kMillimetresPerInch = 25.4;
// Far beyond any screen; keeps the sizes multiplied by it in range.
constexpr double kMaxScale = 64;
}  // namespace

int windowScale(double dpi, PixelSize window, PixelSize usable, std::optional<PixelSize> frame) {
  // Anything under 192 dpi, including NaN or infinity, gives scale 1. For example, 288 dpi gives 3
  // and 150 dpi gives 1.
  const int scale =
      std::isfinite(dpi) && dpi >= 2 * kBaseDpi ? static_cast<int>(std::min(dpi / kBaseDpi, kMaxScale)) : 1;
  return fittingScale(scale, window, usable, frame);
}

int fittingScale(int scale, PixelSize window, PixelSize usable, std::optional<PixelSize> frame) {
  const bool limited = usable.w > 0 && usable.h > 0;
  const auto fits = [&](int s) {
    // With no reported frame, the allowance grows with s: at scale 2 it is 32 by 96 pixels.
    const PixelSize around = frame.value_or(PixelSize{kFrameAllowance.w * s, kFrameAllowance.h * s});
    return window.w * s + around.w <= usable.w && window.h * s + around.h <= usable.h;
  };
  while (limited && scale > 1 && !fits(scale)) --scale;
  return std::max(scale, 1);
}

std::optional<double> parseDpiResource(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Text that only starts with a number, such as "192dpi", is rejected because from_chars stops
  // before the end.
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  if (!std::isfinite(value) || value <= 0) return std::nullopt;
  return value;
}

std::optional<double> dpiFromScreenSize(int pixels, int millimetres) {
  if (pixels <= 0 || millimetres <= 0) return std::nullopt;
  return std::round(pixels * kMillimetresPerInch / millimetres);
}

}  // namespace gulpo
