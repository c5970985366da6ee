// Captions laid out from glyphs kept once per font, instead of shaping and
// rasterising every new caption: the clock and the score change all game
// long. A composed caption is the coverage TTF_RenderUTF8_Blended gives for
// the same text, byte for byte: SDL_ttf fills its surface with the colour at
// alpha 0 and ORs each glyph's coverage into the alpha, at pen positions
// (in 1/64 pixels, floored) that move by each glyph's hinted advance and
// each pair's kerning. Where that cannot hold (a character outside
// printable ASCII, a pair the font shapes other than by kerning), the
// caption is rendered by SDL_ttf after all.
#pragma once

#include <SDL_ttf.h>

#include <array>
#include <climits>
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string_view>
#include <tuple>
#include <vector>

#include "sdl/draw/embedded_fonts.h"
#include "ui/controls.h"

// HarfBuzz's own types, which only caption_composer.cpp opens.
struct hb_blob_t;
struct hb_face_t;
struct hb_font_t;
struct hb_buffer_t;

namespace gulpo::sdl {

class FontSet;

// A caption's coverage: one alpha byte a pixel, rows of `width` bytes.
struct Coverage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> alpha;
};

// How the font's shaping moves each ordered pair of printable ASCII
// characters at one size: by a kerning of the first glyph's advance, or in
// some other way that the composer leaves to SDL_ttf. Each pair is shaped
// the first time it is asked for, so that start-up shapes only the pairs
// of the first frame's captions.
class PairKerning {
 public:
  static constexpr int kFirst = 32;  // ' '
  static constexpr int kLast = 126;  // '~'
  static constexpr int kCount = kLast - kFirst + 1;
  static constexpr int16_t kUnknown = INT16_MIN;

  PairKerning(std::span<const std::byte> fontFile, int pixelHeight);
  ~PairKerning();
  PairKerning(const PairKerning&) = delete;
  PairKerning& operator=(const PairKerning&) = delete;

  // In 1/64 pixels, or kUnknown. Both are printable.
  int16_t kern(unsigned char a, unsigned char b) {
    int16_t& known = kerns_[index(a, b)];
    if (known == kNotShaped) known = shape(a, b);
    return known;
  }

 private:
  static constexpr int16_t kNotShaped = INT16_MIN + 1;
  static size_t index(unsigned char a, unsigned char b) {
    return static_cast<size_t>(a - kFirst) * kCount + static_cast<size_t>(b - kFirst);
  }
  int16_t shape(unsigned char a, unsigned char b);

  hb_blob_t* blob_ = nullptr;
  hb_face_t* face_ = nullptr;
  hb_font_t* font_ = nullptr;
  hb_buffer_t* buffer_ = nullptr;
  std::vector<int16_t> kerns_;
};

// The glyphs of one opened font, each learnt the first time a caption
// holds it (a digit, with the other nine) and proven alone against
// SDL_ttf's own rendering of it.
class GlyphSet {
 public:
  // `font` opened from `fontFile` at `pixelHeight`; `font` must outlive it.
  GlyphSet(TTF_Font* font, std::span<const std::byte> fontFile, int pixelHeight);
  // Lays out `text` into `out`; false where the result could differ from
  // SDL_ttf's, and then `out` is unspecified.
  bool compose(std::string_view text, Coverage& out);

 private:
  struct Glyph {
    enum class State : uint8_t { Unlearnt, Usable, Unusable };
    State state = State::Unlearnt;
    int left = 0;  // the bitmap's left edge from the pen
    int top = 0;   // its top row above the baseline
    int width = 0;
    int rows = 0;
    int advance = 0;  // whole pixels: hinted
    std::vector<uint8_t> bitmap;
  };
  // The glyph of printable `c`, learnt now if it was not; null where it
  // cannot be composed.
  const Glyph* glyphOf(unsigned char c);
  bool learn(unsigned char c, Glyph& glyph);

  TTF_Font* font_;
  PairKerning pairs_;
  int ascent_ = 0;
  int height_ = 0;
  std::array<Glyph, PairKerning::kCount> glyphs_;
};

class CaptionComposer {
 public:
  // The coverage of `text` in `font`, composed where it can be, else from
  // SDL_ttf; false where SDL_ttf renders nothing (an empty text).
  bool coverage(FontSet& fonts, const Font& font, std::string_view text, Coverage& out);

 private:
  std::map<std::tuple<FontFace, bool, int>, std::unique_ptr<GlyphSet>> glyphs_;
};

// SDL_ttf's coverage of `text`, read from the alpha of its blended surface.
bool renderedCoverage(TTF_Font* font, std::string_view text, Coverage& out);

}  // namespace gulpo::sdl
