// What the X11 present sends, read back from the X server: drawing only the
// changed areas leaves the window as a whole repaint would, every colour
// arrives as drawn at the screen's depth, and a window shrunk from outside
// gets what fits, top-left where it was, with no X error. Each CTest case
// runs this on a display of its own (on_xvfb.py) of one depth, with MIT-SHM,
// without it, or with it refused; GULPO_EXPECT_IMAGES says which images the
// case must have ended up with: "shared" or "plain".
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <string>

#include "app/frm_gulpo.h"
#include "scene/frame_schedule.h"
#include "scene/scene.h"
#include "sdl/draw/game_window.h"
#include "sdl/draw/painter.h"
#include "sdl/loop/frame_step.h"
#include "sdl/shell/sdl_session.h"
#include "x11_readback.h"

namespace gulpo::sdl {
namespace {

using testing::WindowPixels;

// The canvas the present sends from, as readWindow gives the window: in the
// canvas's own 16 bits where it has those, else as 0x00RRGGBB.
std::vector<uint32_t> canvasPixels(const GameWindow& window) {
  int width = 0;
  int height = 0;
  SDL_GetRendererOutputSize(window.renderer(), &width, &height);
  std::vector<uint32_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
  if (SDL_BYTESPERPIXEL(window.pixelFormat()) == 2) {
    std::vector<uint16_t> narrow(pixels.size());
    SDL_RenderReadPixels(window.renderer(), nullptr, window.pixelFormat(), narrow.data(), width * 2);
    std::copy(narrow.begin(), narrow.end(), pixels.begin());
    return pixels;
  }
  SDL_RenderReadPixels(window.renderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), width * 4);
  for (uint32_t& p : pixels) p &= 0xFFFFFF;
  return pixels;
}

// The first row where `shown` differs from the top-left of `expected`, a
// picture `expectedWidth` wide, or -1.
int firstDifferentRow(const WindowPixels& shown, const std::vector<uint32_t>& expected, int expectedWidth) {
  for (int y = 0; y < shown.height; ++y) {
    for (int x = 0; x < shown.width; ++x) {
      const size_t at = static_cast<size_t>(y) * static_cast<size_t>(expectedWidth) + static_cast<size_t>(x);
      if (x >= expectedWidth || at >= expected.size() ||
          shown.xrgb[static_cast<size_t>(y) * static_cast<size_t>(shown.width) + static_cast<size_t>(x)] !=
              expected[at]) {
        return y;
      }
    }
  }
  return -1;
}

int canvasWidth(const GameWindow& window) {
  int width = 0;
  int height = 0;
  SDL_GetRendererOutputSize(window.renderer(), &width, &height);
  return width;
}

// Waits, with a ceiling, for SDL to learn the window's new size, and does
// what the loop does then.
void followResize(GameWindow& window, int width, int height) {
  const Uint64 until = SDL_GetTicks64() + 5000;
  int w = 0;
  int h = 0;
  while (SDL_GetTicks64() < until) {
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    SDL_GetWindowSize(window.window(), &w, &h);
    if (w == width && h == height) {
      window.framebufferReplaced();
      return;
    }
    SDL_Delay(1);
  }
  FAIL() << "SDL never saw the window at " << width << "x" << height << "; it has " << w << "x" << h;
}

class X11Present : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(std::getenv("SDL_VIDEODRIVER"), nullptr) << "the present under test is the one SDL picks for X11";
    testing::countXErrors();
    // Side by side, so that neither hides the other from XGetImage.
    SDL_SetWindowPosition(partial_.window(), 0, 0);
    SDL_SetWindowPosition(whole_.window(), 400, 0);
    SDL_ShowWindow(partial_.window());
    SDL_ShowWindow(whole_.window());
    ASSERT_TRUE(partial_.keepsFrames());
  }

  // Plays `frames` frames of a seeded game, the schedule's plan into one
  // window and the whole scene into the other; calls check() every
  // `checkEvery` frames and at the end.
  template <typename Check>
  void play(uint32_t seed, int frames, int checkEvery, Check check) {
    std::mt19937 random(seed);
    FrmGulpo game(seed);
    FrameSchedule schedule;
    FrameStep step(partialPainter_);
    int64_t now = 0;
    for (int64_t base = 0; base < frames && !game.ended(); ++base) {
      now += std::uniform_int_distribution<int64_t>(10, 250)(random);
      game.advance(now);
      if (random() % 4 == 0) game.key({static_cast<uint16_t>(kVkLeft + random() % 4)});
      if (random() % 97 == 0) schedule.windowChanged(FrameSchedule::WindowChange::Exposed);
      schedule.mayHaveChanged();
      step.paint(game.controls(), 1, base, schedule);
      wholePainter_.paint(step.shown());
      if (base % checkEvery == 0 || base + 1 == frames) {
        SCOPED_TRACE("at " + std::to_string(now) + " ms");
        check();
        if (HasFatalFailure()) return;
      }
    }
  }

  SdlSession session_;
  GameWindow partial_{1};
  GameWindow whole_{1};
  Painter partialPainter_{partial_};
  Painter wholePainter_{whole_};
};

// Also the colours: the server's pixels, read back at the screen's depth,
// are the canvas's own, bit for bit (at 30 bits, in their top 8 bits a colour).
TEST_F(X11Present, PartialFramesEqualWholeOnesWithTheColoursDrawn) {
  for (uint32_t seed = 1; seed <= 3; ++seed) {
    SCOPED_TRACE(seed);
    play(seed, 1500, 25, [&] {
      const WindowPixels sent = testing::readWindow(whole_.window());
      ASSERT_EQ(firstDifferentRow(sent, canvasPixels(whole_), canvasWidth(whole_)), -1) << "depth " << sent.depth;
      ASSERT_EQ(sent.inexact, 0) << "depth " << sent.depth;
      ASSERT_EQ(firstDifferentRow(testing::readWindow(partial_.window()), sent.xrgb, sent.width), -1);
    });
  }
  EXPECT_EQ(testing::xErrorsSeen(), 0);

  const char* expected = std::getenv("GULPO_EXPECT_IMAGES");
  ASSERT_NE(expected, nullptr);
  if (std::string(expected) == "shared") {
    EXPECT_EQ(testing::attachedSharedSegments(), 4) << "two shared images a window";
  } else {
    EXPECT_EQ(testing::attachedSharedSegments(), 0) << "a segment left attached after the server refused it";
  }
}

TEST_F(X11Present, AShrunkWindowShowsWhatFitsAndAllOfItAgainOnceGrown) {
  int width = 0;
  int height = 0;
  SDL_GetWindowSize(partial_.window(), &width, &height);
  const auto sameTopLeft = [&] {
    ASSERT_EQ(firstDifferentRow(testing::readWindow(partial_.window()), canvasPixels(whole_), canvasWidth(whole_)), -1);
  };
  play(7, 40, 40, sameTopLeft);

  for (const auto& size : {std::pair{width / 2, height / 3}, std::pair{1, 1}, std::pair{width, height}}) {
    // Named copies: clang 14 lets no lambda capture a structured binding.
    const int w = size.first;
    const int h = size.second;
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    testing::resizeFromOutside(partial_.window(), w, h);
    followResize(partial_, w, h);
    ASSERT_FALSE(HasFatalFailure());
    play(8, 200, 20, [&] {
      const WindowPixels sent = testing::readWindow(partial_.window());
      ASSERT_EQ(sent.width, w);
      ASSERT_EQ(sent.height, h);
      sameTopLeft();
    });
    ASSERT_FALSE(HasFatalFailure());
  }
  EXPECT_EQ(testing::xErrorsSeen(), 0) << "something was sent outside the window";
}

}  // namespace
}  // namespace gulpo::sdl
