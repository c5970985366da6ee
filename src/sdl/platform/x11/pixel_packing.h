// How the canvas's pixels become the pixels of an X visual. Where the visual
// has 8 bits a colour (depth 24) or the 5-6-5 of depth 16, the canvas takes
// the visual's own format and is copied as it is: the same pixels SDL's
// framebuffer gives. Wider colours (the 10 bits of depth 30) are drawn in 8
// bits and widened by repeating their top bits, so that every 8-bit colour
// comes out exact when read back: 128 is 0x202, not 0x200. The widening is
// done by shifts, eight pixels at a time, as it runs on every changed pixel
// of every frame.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace gulpo::sdl {

struct VisualFormat {
  int depth = 0;
  int bitsPerPixel = 0;
  uint32_t redMask = 0;
  uint32_t greenMask = 0;
  uint32_t blueMask = 0;
};

// An 8-bit colour value in the bits of `mask`: widened by repeating its top
// bits where the mask is wider, cut to its top bits where it is narrower (as
// SDL narrows a colour for 5-6-5). Every X pixel the game makes of a colour
// comes from here, so that the window's background and its frames agree.
uint32_t packComponent(uint32_t value, uint32_t mask);

class PixelPacking {
 public:
  // Nothing for a visual the canvas cannot serve: other than 16 or 32 bits a
  // pixel, a colour's bits not in one run, or a colour of fewer than 8 bits
  // that SDL has no format for.
  static std::optional<PixelPacking> forVisual(const VisualFormat& visual);

  // The SDL pixel format to draw the canvas in.
  uint32_t canvasFormat() const { return canvasFormat_; }
  int bytesPerPixel() const { return bytesPerPixel_; }
  // Whether the canvas's pixels are the visual's already.
  bool copiesAsIs() const { return asIs_; }
  // One canvas pixel (0xXXRRGGBB) in the visual's bits, where !copiesAsIs().
  uint32_t pack(uint32_t xrgb) const { return red_[xrgb >> 16 & 0xFF] | green_[xrgb >> 8 & 0xFF] | blue_[xrgb & 0xFF]; }
  // `rows` rows of `count` such pixels, each row `fromPitch` bytes after the
  // last, into rows `toPitch` bytes apart: the same pixels as pack(), by
  // shifts and masks, eight pixels at a time.
  void packRows(const void* from, ptrdiff_t fromPitch, void* to, ptrdiff_t toPitch, int count, int rows) const;

 private:
  // A colour by shifts: its 8 bits moved to the top of its field, then
  // every field's top bits copied below themselves by one shift of 8.
  struct Placed {
    uint32_t mask = 0;  // the colour's bits in the canvas pixel
    int left = 0;       // then moved left by this much
    int right = 0;      // or right by this much
  };
  std::array<Placed, 3> placed_{};
  uint32_t below_ = 0;  // the fields' bits under their top 8

  uint32_t canvasFormat_ = 0;
  int bytesPerPixel_ = 0;
  bool asIs_ = true;
  // Each 8-bit value already widened and in place: three lookups a pixel.
  std::array<uint32_t, 256> red_{};
  std::array<uint32_t, 256> green_{};
  std::array<uint32_t, 256> blue_{};
};

}  // namespace gulpo::sdl
