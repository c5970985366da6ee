// Captions composed from cached glyphs are SDL_ttf's own rendering, byte for
// byte, for every caption the game shows in play, in every font of its
// labels at the scales a window takes; where the composer cannot vouch for
// a text it hands it to SDL_ttf.
#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <string>
#include <vector>

#include "sdl/base/sdl_handles.h"
#include "sdl/draw/caption_composer.h"
#include "sdl/draw/font_set.h"

namespace gulpo::sdl {
namespace {

class CaptionComposerTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_EQ(TTF_Init(), 0) << TTF_GetError(); }
  static void TearDownTestSuite() { TTF_Quit(); }
};

// The labels' fonts: the banner, the clock's note, the captions over the
// readouts, and the readouts.
const Font kFonts[] = {
    {FontFace::Serif, 35, true}, {FontFace::Sans, 13, true}, {FontFace::Sans, 16, true}, {FontFace::Sans, 24, false}};
const int kScales[] = {1, 2, 3};

std::vector<std::string> numbers() {
  std::vector<std::string> all;
  for (int n = 0; n <= 1840; ++n) all.push_back(std::to_string(n));  // the clock 0..1000, the score 0..1840
  return all;
}

const char* const kFixed[] = {"Score", "Time", "Ready?", "Set...", "GO!", "OUCH!", "WON!", "LOST!", "Time Elapsed"};
// Pairs these fonts kern, a pen that gathers fractions of a pixel, and
// glyphs that reach outside their advance.
const char* const kKerned[] = {"AV", "To", "LT", "Yo.", "11111111", "WAVE", "j/f", "fjord"};

// SDL_ttf's surface equals the coverage in `colour`: same size, and every
// pixel the colour with the coverage as its alpha.
::testing::AssertionResult sameAsTtf(TTF_Font* font, const std::string& text, const Coverage& coverage) {
  const SDL_Color colour{0, 255, 128, 255};
  SurfacePtr surface(TTF_RenderUTF8_Blended(font, text.c_str(), colour));
  if (!surface) return ::testing::AssertionFailure() << "SDL_ttf renders nothing for \"" << text << "\"";
  if (surface->w != coverage.width || surface->h != coverage.height) {
    return ::testing::AssertionFailure() << "\"" << text << "\": " << coverage.width << "x" << coverage.height
                                         << " against SDL_ttf's " << surface->w << "x" << surface->h;
  }
  for (int y = 0; y < surface->h; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) +
                                                        static_cast<ptrdiff_t>(y) * surface->pitch);
    for (int x = 0; x < surface->w; ++x) {
      const uint32_t a =
          coverage.alpha[static_cast<size_t>(y) * static_cast<size_t>(coverage.width) + static_cast<size_t>(x)];
      if (row[x] != (a << 24 | 0x00ff80u)) {
        return ::testing::AssertionFailure() << "\"" << text << "\" differs at (" << x << ", " << y << ")";
      }
    }
  }
  return ::testing::AssertionSuccess();
}

TEST_F(CaptionComposerTest, ComposesEveryCaptionOfPlayAsSdlTtfRendersIt) {
  std::vector<std::string> captions = numbers();
  captions.insert(captions.end(), std::begin(kFixed), std::end(kFixed));
  captions.insert(captions.end(), std::begin(kKerned), std::end(kKerned));
  FontSet fonts;
  for (const Font& base : kFonts) {
    for (const int scale : kScales) {
      const Font font{base.face, base.pixelHeight * scale, base.bold};
      SCOPED_TRACE("face " + std::to_string(static_cast<int>(font.face)) + " size " + std::to_string(font.pixelHeight) +
                   (font.bold ? " bold" : ""));
      TTF_Font* opened = fonts.get(font);
      GlyphSet glyphs(opened, fontFile(FontSet::fileOf(font)), font.pixelHeight);
      Coverage coverage;
      for (const std::string& text : captions) {
        // Every one of them takes the cheap way.
        ASSERT_TRUE(glyphs.compose(text, coverage)) << "\"" << text << "\" is left to SDL_ttf";
        ASSERT_TRUE(sameAsTtf(opened, text, coverage));
      }
    }
  }
}

TEST_F(CaptionComposerTest, LeavesToSdlTtfWhatItCannotVouchFor) {
  FontSet fonts;
  CaptionComposer composer;
  for (const Font& font : kFonts) {
    GlyphSet glyphs(fonts.get(font), fontFile(FontSet::fileOf(font)), font.pixelHeight);
    // Outside printable ASCII: UTF-8 and a tab.
    for (const std::string text : {"Zeit \xc3\xbc", "a\tb"}) {
      SCOPED_TRACE(text);
      Coverage coverage;
      EXPECT_FALSE(glyphs.compose(text, coverage));
      ASSERT_TRUE(composer.coverage(fonts, font, text, coverage));
      EXPECT_TRUE(sameAsTtf(fonts.get(font), text, coverage));
    }
    Coverage none;
    EXPECT_FALSE(composer.coverage(fonts, font, "", none));
  }
}

}  // namespace
}  // namespace gulpo::sdl
