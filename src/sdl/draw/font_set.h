// The fonts of the labels, opened from the embedded font files on first use,
// one per face, weight and pixel height.
#pragma once

#include <map>
#include <tuple>

#include "sdl/base/sdl_handles.h"
#include "sdl/draw/embedded_fonts.h"
#include "ui/controls.h"

namespace gulpo::sdl {

class FontSet {
 public:
  // The font for a label's face, weight and pixel height (the em height, as
  // the toolkit sizes its fonts). Throws SdlError if it cannot be opened.
  TTF_Font* get(const Font& font);
  // The font file a label's face and weight are drawn from.
  static EmbeddedFont fileOf(const Font& font);

 private:
  std::map<std::tuple<FontFace, bool, int>, FontPtr> open_;
};

}  // namespace gulpo::sdl
