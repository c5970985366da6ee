// Draws a scene with an SDL renderer. It keeps the pictures, already scaled
// to the sizes they are shown at, and the rendered captions as textures, so a
// frame is a run of unscaled copies.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "sdl/font_set.h"
#include "scene/scene.h"
#include "sdl/sdl_handles.h"

namespace gulpo::sdl {

class Painter {
 public:
  explicit Painter(SDL_Renderer* renderer) : renderer_(renderer) {}

  // Runs once, when the first frame is drawn and not yet presented: the
  // moment to show a window that was kept hidden until it had a picture.
  void beforeFirstPresent(std::function<void()> hook) { beforeFirstPresent_ = std::move(hook); }

  // Draws the whole scene, black wherever the scene draws nothing (a window
  // larger than the layout), and shows the frame.
  void paint(const Scene& scene);
  // Draws the scene only inside `areas`, over the frame shown last, and shows
  // the result. The software renderer draws straight into the window's one
  // surface, so what lies outside the areas is still the last frame.
  void paint(const Scene& scene, const std::vector<PixelRect>& areas);

 private:
  struct Caption {
    TexturePtr texture;
    int width = 0;
    int height = 0;
  };
  using CaptionKey = std::tuple<FontFace, bool, int, std::string, uint8_t, uint8_t, uint8_t>;

  void setClip(const PixelRect& clip);
  void fill(const DrawOp& op);
  void picture(const DrawOp& op);
  void text(const DrawOp& op);
  SDL_Texture* scaledPicture(Picture which, int width, int height);
  const Caption& caption(const DrawOp& op);

  SDL_Renderer* renderer_;
  std::function<void()> beforeFirstPresent_;
  FontSet fonts_;
  std::map<std::tuple<Picture, int, int>, TexturePtr> pictures_;
  std::map<CaptionKey, Caption> captions_;
};

}  // namespace gulpo::sdl
