// The game: one window, played until Esc or its close box.
#include <chrono>
#include <cstdint>

#include "sdl/front_end.h"

int main() {
  // Every run draws a different sequence of ghoul headings: the time of day
  // seeds the random source, and nothing else in the game reads a clock.
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  const auto seed = static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count());
  // Sharp on dense screens: the window grows by whole multiples of 96 dpi.
  return gulpo::sdl::runGame(seed, {.scale = gulpo::sdl::kScaleFromDesktop});
}
