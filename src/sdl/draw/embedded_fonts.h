// The three font files, built into the program so that it reads no files.
// Liberation Serif Bold stands in for "Times New Roman" (metric-compatible),
// Liberation Sans and Liberation Sans Bold for "MS Sans Serif". Their licence
// is in licenses/fonts-liberation2.txt.
#pragma once

#include <cstddef>
#include <span>

namespace gulpo::sdl {

enum class EmbeddedFont { SerifBold, SansRegular, SansBold };

std::span<const std::byte> fontFile(EmbeddedFont which);

}  // namespace gulpo::sdl
