// A picture kept in the canvas's own pixels, drawn by a copy loop of our own
// instead of SDL's general blitter: the game's sprites are opaque or have
// pixels either fully transparent or fully opaque, so that a row is a plain
// copy or a choice, eight pixels at a time, by the alpha's top bit. The result is bit for bit what SDL's software
// renderer gives for the same picture as a texture (opaque ones without
// blending, the others with alpha blending), padding byte included.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace gulpo::sdl {

class Sprite {
 public:
  // From `argb` (ARGB8888, width * height, rows top to bottom) for a canvas
  // of `canvasFormat`; none where this copy loop cannot give SDL's result
  // (some pixel partly transparent, or a canvas that is not 32-bit RGB with
  // 8 bits per colour, as depth 30 has).
  static std::optional<Sprite> make(const std::vector<uint32_t>& argb, int width, int height, uint32_t canvasFormat);

  // Draws the sprite with its corner at (x, y) of `canvas`, only inside
  // `clip` (in the canvas's pixels), which must lie inside the canvas.
  void draw(SDL_Surface* canvas, int x, int y, const SDL_Rect& clip) const;

  int width() const { return width_; }
  int height() const { return height_; }

  // Where a row's opaque pixels lie.
  struct Span {
    int16_t begin;  // the first opaque pixel of its row
    int16_t end;    // one past the last; begin where the row has none
  };

 private:
  int width_ = 0;
  int height_ = 0;
  bool opaque_ = true;            // copied whole, padding byte too, as SDL copies a texture without blending
  std::vector<uint32_t> pixels_;  // in the canvas's format
  // Where the picture has transparent pixels: where each row's opaque
  // pixels lie, so that its clear edges cost nothing.
  std::vector<Span> spans_;
};

}  // namespace gulpo::sdl
