#include "sdl/draw/font_set.h"

#include "sdl/draw/embedded_fonts.h"

namespace gulpo::sdl {

// The serif face is only ever used bold; it stands in for both weights.
EmbeddedFont FontSet::fileOf(const Font& font) {
  if (font.face == FontFace::Serif) return EmbeddedFont::SerifBold;
  return font.bold ? EmbeddedFont::SansBold : EmbeddedFont::SansRegular;
}

TTF_Font* FontSet::get(const Font& font) {
  const auto key = std::make_tuple(font.face, font.bold, font.pixelHeight);
  if (auto it = open_.find(key); it != open_.end()) return it->second.get();
  const std::span<const std::byte> file = fontFile(fileOf(font));
  // SDL_ttf sizes fonts in points at 72 dpi, so points equal pixels here.
  FontPtr opened(TTF_OpenFontRW(SDL_RWFromConstMem(file.data(), static_cast<int>(file.size())), 1, font.pixelHeight));
  if (!opened) throw SdlError("TTF_OpenFontRW");
  return open_.emplace(key, std::move(opened)).first->second.get();
}

}  // namespace gulpo::sdl
