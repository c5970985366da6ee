// Drawing only the changed areas leaves the window exactly as drawing it
// whole would. SDL's dummy video driver keeps a framebuffer for the window in
// memory, which the test reads back: this test is about that driver.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <random>

#include "app/frm_gulpo.h"
#include "scene/frame_schedule.h"
#include "scene/scene.h"
#include "sdl/draw/game_window.h"
#include "sdl/draw/painter.h"
#include "sdl/loop/frame_step.h"
#include "sdl/shell/sdl_session.h"

namespace gulpo::sdl {
namespace {

// The first row where two windows' framebuffers differ, or -1.
int firstDifferentRow(const GameWindow& a, const GameWindow& b) {
  const SDL_Surface* sa = SDL_GetWindowSurface(a.window());
  const SDL_Surface* sb = SDL_GetWindowSurface(b.window());
  if (sa == nullptr || sb == nullptr || sa->w != sb->w || sa->h != sb->h || sa->format->format != sb->format->format) {
    return 0;
  }
  const size_t rowBytes = static_cast<size_t>(sa->w) * sa->format->BytesPerPixel;
  for (int y = 0; y < sa->h; ++y) {
    const auto* ra = static_cast<const uint8_t*>(sa->pixels) + static_cast<ptrdiff_t>(y) * sa->pitch;
    const auto* rb = static_cast<const uint8_t*>(sb->pixels) + static_cast<ptrdiff_t>(y) * sb->pitch;
    if (std::memcmp(ra, rb, rowBytes) != 0) return y;
  }
  return -1;
}

// Random games, frame by frame: one window gets the loop's own frame step
// (the changed areas, or the whole window after an exposure or a replaced
// framebuffer), the other the whole scene every time.
TEST(PartialPaint, EqualsAWholeRepaintOverSeededRandomGames) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  SdlSession session;
  GameWindow partial(1);
  GameWindow whole(1);
  ASSERT_TRUE(partial.keepsFrames());
  Painter partialPainter(partial);
  Painter wholePainter(whole);

  int areaFrames = 0;
  for (uint32_t seed = 1; seed <= 4; ++seed) {
    SCOPED_TRACE(seed);
    std::mt19937 random(seed);
    FrmGulpo game(seed);
    FrameSchedule frames;
    FrameStep step(partialPainter);
    int64_t now = 0;
    for (int64_t base = 0; now < 210'000 && !game.ended(); ++base) {
      now += std::uniform_int_distribution<int64_t>(10, 250)(random);
      game.advance(now);
      if (random() % 4 == 0) game.key({static_cast<uint16_t>(kVkLeft + random() % 4)});
      if (random() % 97 == 0) frames.windowChanged(FrameSchedule::WindowChange::Exposed);
      if (random() % 211 == 0) {
        partial.framebufferReplaced();
        frames.windowChanged(FrameSchedule::WindowChange::Exposed);
      }
      frames.mayHaveChanged();
      if (step.paint(game.controls(), 1, base, frames) == FramePlan::Kind::Areas) ++areaFrames;
      wholePainter.paint(step.shown());
      ASSERT_EQ(firstDifferentRow(partial, whole), -1) << "at " << now << " ms";
    }
  }
  EXPECT_GT(areaFrames, 1000);  // most frames were partial: the test compared something
}

}  // namespace
}  // namespace gulpo::sdl
