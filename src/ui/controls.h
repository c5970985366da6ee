// The control model: plain data for every image and label of the window, with
// the few operations the handlers use. The front end draws it and never writes it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "game/picture.h"

namespace gulpo {

// The name of the sprite holder that owns a player picture ("imgRightOff"),
// or "" for a picture that no holder owns.
std::string_view holderName(Picture picture);

struct Rgb {
  uint8_t r = 0;
  uint8_t g = 0;
  uint8_t b = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

inline constexpr Rgb kBlack{0, 0, 0};        // the system text colours of the standard scheme
inline constexpr Rgb kWhite{255, 255, 255};  // the system highlighted-text colour
inline constexpr Rgb kCyan{0, 255, 255};
inline constexpr Rgb kRed{255, 0, 0};
inline constexpr Rgb kGreen{0, 255, 0};
inline constexpr Rgb kOrange{255, 128, 0};

// "#RRGGBB", upper case.
std::string toHex(Rgb colour);

// An image sprite or tile. Positions and sizes in twips within its container.
struct Image {
  int32_t left = 0;
  int32_t top = 0;
  int32_t width = 0;
  int32_t height = 0;
  Picture picture = Picture::None;
  bool visible = true;
  bool stretch = true;  // picture stretched to the size, else shown at its own size
  bool border = false;  // thin single-line border
  friend bool operator==(const Image&, const Image&) = default;
};

inline void copyPicture(Image& to, const Image& from) { to.picture = from.picture; }

enum class FontFace : uint8_t {
  Serif,  // "Times New Roman"
  Sans,   // "MS Sans Serif"
};

struct Font {
  FontFace face = FontFace::Sans;
  int pixelHeight = 0;  // at 96 dots per inch
  bool bold = false;
  friend bool operator==(const Font&, const Font&) = default;
};

struct Label {
  std::string caption;
  int32_t left = 0;
  int32_t top = 0;
  int32_t width = 0;
  int32_t height = 0;
  Font font;
  Rgb color;  // text colour
  Rgb background = kBlack;
  bool opaque = false;  // a transparent label shows what lies beneath
  bool border = false;
  bool centred = false;  // else left-aligned
  bool visible = true;
  friend bool operator==(const Label&, const Label&) = default;
};

// The board pctBox: a child area with its own origin and an enabled flag that
// gates the keyboard.
struct Board {
  int32_t left = 0;
  int32_t top = 0;
  int32_t width = 0;
  int32_t height = 0;
  int32_t borderWidth = 0;  // the inner origin lies this far in from left, top
  Rgb background = kBlack;
  bool enabled = false;
};

}  // namespace gulpo
