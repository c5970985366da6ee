// Draws a scene into the game's window. It keeps the pictures, already scaled
// to the sizes they are shown at, and the rendered captions as textures, so a
// frame is a run of unscaled copies; and the scene's base (background, board
// and tiles) drawn once into a texture of the window's size, so that an area
// is made good with one copy before the few operations over it.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "scene/base_grid.h"
#include "scene/scene.h"
#include "sdl/base/sdl_handles.h"
#include "sdl/draw/canvas_blend.h"
#include "sdl/draw/caption_composer.h"
#include "sdl/draw/font_set.h"
#include "sdl/draw/game_window.h"
#include "sdl/draw/sprite.h"

namespace gulpo::sdl {

class Painter {
 public:
  explicit Painter(GameWindow& window) : window_(window) {}

  // Runs once, when the first frame is drawn and not yet presented: the
  // moment to show a window that was kept hidden until it had a picture.
  void beforeFirstPresent(std::function<void()> hook) { beforeFirstPresent_ = std::move(hook); }

  // Draws the whole scene, black wherever the scene draws nothing (a window
  // larger than the layout), and shows the frame.
  void paint(const Scene& scene);
  // Draws the scene only inside `areas`, over the frame shown last, and sends
  // only those areas to the display, where the window keeps its frames (see
  // GameWindow::keepsFrames); elsewhere the whole scene.
  void paint(const Scene& scene, const std::vector<PixelRect>& areas);

 private:
  struct Caption {
    Coverage coverage;         // of no width where SDL_ttf renders nothing
    const Ink* ink = nullptr;  // its colour, for our own blend (in inks_)
    TexturePtr texture;        // for SDL's renderer, made when it first draws the caption
  };
  struct ScaledPicture {
    TexturePtr texture;            // for SDL's renderer: the base texture, other canvases
    std::optional<Sprite> sprite;  // for our own copy into the canvas, where it can
  };
  using CaptionKey = std::tuple<FontFace, bool, int, std::string, uint8_t, uint8_t, uint8_t>;

  // Draws inside `areas` only, without sending anything; `whole`: they are
  // the whole window.
  void draw(const Scene& scene, const std::vector<PixelRect>& areas, bool whole);
  void present(const std::vector<PixelRect>& areas);
  // Makes the window renew an outdated renderer, after dropping every
  // texture made for it.
  void followRenderer();
  // Reads `area` of the base texture, the render target, into baseCopy_.
  void readBase(const PixelRect& area);
  // Brings the base texture up to the scene's base, redrawing it only inside
  // `areas` where it held the base of the frame shown last (the areas of a
  // frame cover every operation that changed, an eaten dot's tile among
  // them); false where there is no such texture (a scene composed
  // otherwise, a renderer without targets).
  bool followBase(const Scene& scene, const std::vector<PixelRect>& areas, bool whole);
  // Draws `op` where it meets `area`, if anywhere.
  void drawInside(const DrawOp& op, const PixelRect& area);
  // The same for an operation whose rectangle is known to meet `area`.
  void drawMeeting(const DrawOp& op, const PixelRect& area);
  // The clip of the operations that follow; SDL's renderer is told only
  // before it draws (applyClip), since our own copies need no call into it.
  void setClip(const PixelRect& clip);
  void applyClip();
  // Where SDL's renderer draws for a clip: moved by the viewport, cut to it
  // and to the canvas.
  PixelRect onCanvas(const PixelRect& clip) const {
    return intersect(PixelRect{clip.x + viewport_.x, clip.y + viewport_.y, clip.w, clip.h}, visible_);
  }
  void fill(const DrawOp& op);
  void picture(const DrawOp& op);
  void text(const DrawOp& op);
  // Asked for every picture drawn in every frame: a short list per picture,
  // searched by size, instead of a tree of every picture and size.
  const ScaledPicture* scaledPicture(Picture which, int width, int height) {
    const auto slot = static_cast<size_t>(which);
    if (slot < pictures_.size()) {
      for (const auto& [size, scaled] : pictures_[slot]) {
        if (size.first == width && size.second == height) return scaled.get();
      }
    }
    return scalePicture(which, width, height);
  }
  // Scales `which` to a size it was not scaled to before.
  const ScaledPicture* scalePicture(Picture which, int width, int height);
  Caption& caption(const DrawOp& op);
  SDL_Texture* captionTexture(Caption& c, Rgb colour);

  GameWindow& window_;
  SDL_Renderer* renderer_ = nullptr;
  std::function<void()> beforeFirstPresent_;
  FontSet fonts_;
  CaptionComposer composer_;
  // By picture: each size it was scaled to.
  std::vector<std::vector<std::pair<std::pair<int, int>, std::unique_ptr<ScaledPicture>>>> pictures_;
  std::map<CaptionKey, Caption> captions_;
  // By colour (0xRRGGBB): the few colours of the labels, weighed once.
  std::map<uint32_t, Ink> inks_;
  TexturePtr base_;
  // The base texture's pixels, read back wherever they are drawn, so that
  // an area of the window's canvas is made good by a copy of our own.
  SurfacePtr baseCopy_;
  bool noBaseTexture_ = false;  // the renderer cannot draw into a texture
  BaseMark baseDrawn_;          // the base the texture holds
  bool baseShown_ = false;      // and that base is the last frame's
  // The base's operations under an area are found here: where there is no
  // base texture, and where an eaten dot redraws the texture in the areas.
  BaseGrid baseGrid_;
  std::vector<uint32_t> found_;  // kept to reuse its storage
  // While a frame is drawn into the window's canvas: that canvas, for our
  // own copies, and the renderer's viewport on it; null while the base
  // texture is drawn, or where the renderer is SDL's own.
  SDL_Surface* canvas_ = nullptr;
  SDL_Rect viewport_{};
  PixelRect visible_;  // the viewport cut to the canvas
  // The canvas takes our own fills and captions (see drawsOwnCaptions).
  bool ownDraws_ = false;
  PixelRect clip_;
  bool clipSent_ = false;  // the renderer's clip is clip_
  // The renderer was given a clip since the last frame's was cleared: a
  // frame drawn wholly by our own copies leaves it alone.
  bool rendererClipped_ = false;
};

}  // namespace gulpo::sdl
