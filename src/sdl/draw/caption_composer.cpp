#include "sdl/draw/caption_composer.h"

#include <hb.h>

#include <algorithm>
#include <string>

#include "sdl/base/sdl_handles.h"
#include "sdl/draw/font_set.h"

namespace gulpo::sdl {

namespace {

bool printable(unsigned char c) { return c >= PairKerning::kFirst && c <= PairKerning::kLast; }

}  // namespace

PairKerning::PairKerning(std::span<const std::byte> fontFile, int pixelHeight)
    : kerns_(static_cast<size_t>(kCount) * kCount, kNotShaped) {
  blob_ = hb_blob_create(reinterpret_cast<const char*>(fontFile.data()), static_cast<unsigned>(fontFile.size()),
                         HB_MEMORY_MODE_READONLY, nullptr, nullptr);
  face_ = hb_face_create(blob_, 0);
  font_ = hb_font_create(face_);
  // The scale SDL_ttf's shaping has: FreeType's 16.16 scale of the pixel
  // size over the em, as HarfBuzz takes it from FreeType.
  const int64_t upem = hb_face_get_upem(face_);
  const int64_t ftScale = ((int64_t{pixelHeight} * 64 << 16) + upem / 2) / upem;
  const auto scale = static_cast<int>((ftScale * upem + (1 << 15)) >> 16);
  hb_font_set_scale(font_, scale, scale);
  buffer_ = hb_buffer_create();
}

PairKerning::~PairKerning() {
  hb_buffer_destroy(buffer_);
  hb_font_destroy(font_);
  hb_face_destroy(face_);
  hb_blob_destroy(blob_);
}

// Shapes the pair alone. Two glyphs other than two (a ligature) leave it
// unknown, and so does either glyph not its character's own, or moved up or
// down, or moved along as nothing but a kerning would. The kerning moves
// the second glyph and every one after it alike: the first glyph's gain in
// advance, less its own offset, plus the second's offset.
int16_t PairKerning::shape(unsigned char a, unsigned char b) {
  const char text[2] = {static_cast<char>(a), static_cast<char>(b)};
  hb_buffer_clear_contents(buffer_);
  // As SDL_ttf shapes: left to right, no script, no features asked for.
  hb_buffer_set_direction(buffer_, HB_DIRECTION_LTR);
  hb_buffer_set_script(buffer_, HB_SCRIPT_UNKNOWN);
  hb_buffer_add_utf8(buffer_, text, 2, 0, -1);
  hb_shape(font_, buffer_, nullptr, 0);
  unsigned count = 0;
  const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer_, &count);
  const hb_glyph_position_t* position = hb_buffer_get_glyph_positions(buffer_, &count);
  if (count != 2) return kUnknown;
  int gained[2] = {0, 0};
  for (unsigned i = 0; i < 2; ++i) {
    hb_codepoint_t nominal = 0;
    if (hb_font_get_nominal_glyph(font_, static_cast<unsigned char>(text[i]), &nominal) == 0 ||
        info[i].codepoint != nominal || info[i].cluster != i || position[i].y_offset != 0 ||
        position[i].y_advance != 0) {
      return kUnknown;
    }
    gained[i] = position[i].x_advance - hb_font_get_glyph_h_advance(font_, info[i].codepoint);
  }
  // Neither end has a glyph beyond it to share a kerning with.
  if (position[0].x_offset != 0 || gained[1] != position[1].x_offset) return kUnknown;
  const int kern = gained[0] - position[0].x_offset + position[1].x_offset;
  if (kern <= kNotShaped || kern > INT16_MAX) return kUnknown;
  return static_cast<int16_t>(kern);
}

GlyphSet::GlyphSet(TTF_Font* font, std::span<const std::byte> fontFile, int pixelHeight)
    : font_(font), pairs_(fontFile, pixelHeight), ascent_(TTF_FontAscent(font)), height_(TTF_FontHeight(font)) {}

const GlyphSet::Glyph* GlyphSet::glyphOf(unsigned char c) {
  Glyph& glyph = glyphs_[static_cast<size_t>(c - PairKerning::kFirst)];
  if (glyph.state == Glyph::State::Unlearnt) {
    // A font that shows a digit shows a number, the clock or the score,
    // which meets every other digit in play: all ten, and their pairs, are
    // learnt at once, so that play never stops for one (each glyph is a
    // rendering by SDL_ttf, about 100 k instructions, five frames' worth;
    // each pair a shaping, about 5 k).
    const bool digit = c >= '0' && c <= '9';
    const int first = digit ? '0' : c;
    const int last = digit ? '9' : c;
    for (int d = first; d <= last; ++d) {
      const auto one = static_cast<unsigned char>(d);
      Glyph& learnt = glyphs_[static_cast<size_t>(one - PairKerning::kFirst)];
      if (learnt.state == Glyph::State::Unlearnt)
        learnt.state = learn(one, learnt) ? Glyph::State::Usable : Glyph::State::Unusable;
      for (int next = '0'; digit && next <= '9'; ++next) pairs_.kern(one, static_cast<unsigned char>(next));
    }
  }
  return glyph.state == Glyph::State::Usable ? &glyph : nullptr;
}

// A glyph's bitmap is read from SDL_ttf's rendering of it alone, where its
// metrics place it; it is used only where composing it alone gives that
// rendering back.
bool GlyphSet::learn(unsigned char c, Glyph& glyph) {
  int minx = 0;
  int maxx = 0;
  int miny = 0;
  int maxy = 0;
  int advance = 0;
  if (TTF_GlyphMetrics32(font_, c, &minx, &maxx, &miny, &maxy, &advance) != 0) return false;
  if (maxx < minx || maxy < miny) return false;
  const char text[2] = {static_cast<char>(c), '\0'};
  Coverage alone;
  if (!renderedCoverage(font_, text, alone)) return false;
  glyph = Glyph{Glyph::State::Usable, minx, maxy, maxx - minx, maxy - miny, advance, {}};
  const int x0 = std::max(0, -minx) + minx;
  const int y0 = std::max(0, maxy - ascent_) + ascent_ - maxy;
  if (x0 < 0 || y0 < 0 || x0 + glyph.width > alone.width || y0 + glyph.rows > alone.height) return false;
  glyph.bitmap.resize(static_cast<size_t>(glyph.width) * static_cast<size_t>(glyph.rows));
  for (int y = 0; y < glyph.rows; ++y) {
    const uint8_t* from = alone.alpha.data() + static_cast<size_t>(y0 + y) * static_cast<size_t>(alone.width) + x0;
    std::copy(from, from + glyph.width, glyph.bitmap.begin() + static_cast<ptrdiff_t>(y) * glyph.width);
  }
  Coverage composed;
  return compose(std::string_view(text, 1), composed) && composed.width == alone.width &&
         composed.height == alone.height && composed.alpha == alone.alpha;
}

bool GlyphSet::compose(std::string_view text, Coverage& out) {
  // The bounds as SDL_ttf takes them: from the pen's start and the line's
  // height, grown by every glyph's box and by the pen's end. The pen moves
  // in 1/64 pixels; a glyph sits at its floor.
  int pen = 0;
  int minx = 0;
  int maxx = 0;
  int miny = 0;
  int maxy = height_;
  for (size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (!printable(c)) return false;
    const Glyph* learnt = glyphOf(c);
    if (learnt == nullptr) return false;
    const Glyph& glyph = *learnt;
    minx = std::min(minx, (pen >> 6) + glyph.left);
    maxx = std::max(maxx, (pen >> 6) + glyph.left + glyph.width);
    miny = std::min(miny, ascent_ - glyph.top);
    maxy = std::max(maxy, ascent_ - glyph.top + glyph.rows);
    pen += glyph.advance * 64;
    if (i + 1 < text.size()) {
      const auto next = static_cast<unsigned char>(text[i + 1]);
      if (!printable(next)) return false;
      const int16_t kern = pairs_.kern(c, next);
      if (kern == PairKerning::kUnknown) return false;
      pen += kern;
    }
  }
  maxx = std::max(maxx, pen >> 6);
  out.width = maxx - minx;
  out.height = maxy - miny;
  if (out.width == 0) return false;
  out.alpha.assign(static_cast<size_t>(out.width) * static_cast<size_t>(out.height), 0);
  pen = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    const Glyph& glyph = glyphs_[static_cast<size_t>(c - PairKerning::kFirst)];
    const int x0 = -minx + (pen >> 6) + glyph.left;
    const int y0 = -miny + ascent_ - glyph.top;
    for (int y = 0; y < glyph.rows; ++y) {
      const uint8_t* from = glyph.bitmap.data() + static_cast<size_t>(y) * static_cast<size_t>(glyph.width);
      uint8_t* to = out.alpha.data() + static_cast<size_t>(y0 + y) * static_cast<size_t>(out.width) + x0;
      for (int x = 0; x < glyph.width; ++x) to[x] |= from[x];
    }
    pen += glyph.advance * 64;
    if (i + 1 < text.size()) pen += pairs_.kern(c, static_cast<unsigned char>(text[i + 1]));
  }
  return true;
}

bool CaptionComposer::coverage(FontSet& fonts, const Font& font, std::string_view text, Coverage& out) {
  TTF_Font* opened = fonts.get(font);
  const auto key = std::make_tuple(font.face, font.bold, font.pixelHeight);
  auto it = glyphs_.find(key);
  if (it == glyphs_.end()) {
    it = glyphs_.emplace(key, std::make_unique<GlyphSet>(opened, fontFile(FontSet::fileOf(font)), font.pixelHeight))
             .first;
  }
  if (it->second->compose(text, out)) return true;
  return renderedCoverage(opened, text, out);
}

bool renderedCoverage(TTF_Font* font, std::string_view text, Coverage& out) {
  const std::string terminated(text);
  SurfacePtr surface(TTF_RenderUTF8_Blended(font, terminated.c_str(), SDL_Color{255, 255, 255, 255}));
  if (!surface || surface->format->format != SDL_PIXELFORMAT_ARGB8888) return false;
  out.width = surface->w;
  out.height = surface->h;
  out.alpha.resize(static_cast<size_t>(out.width) * static_cast<size_t>(out.height));
  for (int y = 0; y < out.height; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) +
                                                        static_cast<ptrdiff_t>(y) * surface->pitch);
    for (int x = 0; x < out.width; ++x) {
      out.alpha[static_cast<size_t>(y) * static_cast<size_t>(out.width) + static_cast<size_t>(x)] =
          static_cast<uint8_t>(row[x] >> 24);
    }
  }
  return true;
}

}  // namespace gulpo::sdl
