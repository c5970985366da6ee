#include "sdl/draw/painter.h"

#include <cstdint>
#include <vector>

#include "art/pictures.h"
#include "sdl/draw/canvas_blend.h"
#include "sdl/draw/canvas_copy.h"

namespace gulpo::sdl {

namespace {

// The clock and score captions change all game long; past this many the
// cache starts afresh rather than grow.
constexpr size_t kMaxCaptions = 64;

SDL_Rect toSdl(const PixelRect& r) { return {r.x, r.y, r.w, r.h}; }

// Most operations lie wholly outside a given area: that is seen first, from
// their rectangles alone, without a call. The top edge is tested first:
// most of the operations above the base are the labels below the board.
inline bool outside(const PixelRect& r, const PixelRect& area) {
  return r.y >= area.y + area.h || r.x >= area.x + area.w || area.y >= r.y + r.h || area.x >= r.x + r.w;
}

}  // namespace

void Painter::paint(const Scene& scene) {
  followRenderer();
  int width = 0;
  int height = 0;
  SDL_GetRendererOutputSize(renderer_, &width, &height);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  draw(scene, {PixelRect{0, 0, width, height}}, true);
  present({});
}

void Painter::paint(const Scene& scene, const std::vector<PixelRect>& areas) {
  followRenderer();
  if (!window_.keepsFrames()) {
    paint(scene);
    return;
  }
  draw(scene, areas, false);
  present(areas);
}

void Painter::followRenderer() {
  if (window_.rendererOutdated()) {
    pictures_.clear();
    captions_.clear();
    base_.reset();
    baseCopy_.reset();
    baseShown_ = false;
    baseDrawn_.clear();
    window_.renewRenderer();
  }
  renderer_ = window_.renderer();
}

bool Painter::followBase(const Scene& scene, const std::vector<PixelRect>& areas, bool whole) {
  if (scene.baseVersion == 0 || noBaseTexture_) return false;
  if (base_ && baseDrawn_.holds(scene)) return true;
  int width = 0;
  int height = 0;
  SDL_GetRendererOutputSize(renderer_, &width, &height);
  // A texture that holds the last frame's base differs from this one only
  // inside this frame's areas.
  const bool inAreas = base_ && !whole && baseShown_;
  if (!base_) {
    base_.reset(SDL_CreateTexture(renderer_, window_.pixelFormat(), SDL_TEXTUREACCESS_TARGET, width, height));
    if (base_) SDL_SetTextureBlendMode(base_.get(), SDL_BLENDMODE_NONE);
  }
  if (!base_ || SDL_SetRenderTarget(renderer_, base_.get()) != 0) {
    noBaseTexture_ = true;
    base_.reset();
    baseCopy_.reset();
    return false;
  }
  // Only a canvas of our own takes our own copies; a copy made anew is read whole.
  bool readAreas = inAreas && baseCopy_ != nullptr;
  if (window_.canvas() == nullptr) {
    baseCopy_.reset();
  } else if (!baseCopy_ || baseCopy_->w != width || baseCopy_->h != height) {
    const uint32_t format = window_.pixelFormat();
    baseCopy_.reset(SDL_CreateRGBSurfaceWithFormat(0, width, height, SDL_BITSPERPIXEL(format), format));
    readAreas = false;
  }
  if (inAreas) {
    // Only the base's operations under each area, out of the hundreds.
    baseGrid_.follow(scene);
    const PixelRect canvas{0, 0, width, height};
    for (const PixelRect& asked : areas) {
      const PixelRect area = intersect(asked, canvas);
      if (empty(area)) continue;
      SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
      const SDL_Rect r = toSdl(area);
      SDL_RenderSetClipRect(renderer_, &r);
      SDL_RenderFillRect(renderer_, &r);
      baseGrid_.find(area, found_);
      for (const uint32_t i : found_) drawInside(scene.ops[i], area);
      if (readAreas) readBase(area);
    }
  } else {
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    const PixelRect everywhere{0, 0, width, height};
    for (size_t i = 0; i < scene.baseEnd; ++i) drawInside(scene.ops[i], everywhere);
    // Filed now, beside a frame that draws the whole base anyway, and not
    // at the first dot eaten in play, whose frame would cost six of its own.
    baseGrid_.follow(scene);
  }
  if (!readAreas) readBase(PixelRect{0, 0, width, height});
  SDL_SetRenderTarget(renderer_, nullptr);
  baseDrawn_.mark(scene);
  return true;
}

void Painter::readBase(const PixelRect& area) {
  if (!baseCopy_) return;
  const SDL_Rect r = toSdl(area);
  auto* at = static_cast<uint8_t*>(baseCopy_->pixels) + static_cast<ptrdiff_t>(area.y) * baseCopy_->pitch +
             static_cast<ptrdiff_t>(area.x) * baseCopy_->format->BytesPerPixel;
  if (SDL_RenderReadPixels(renderer_, &r, baseCopy_->format->format, at, baseCopy_->pitch) != 0) baseCopy_.reset();
}

void Painter::draw(const Scene& scene, const std::vector<PixelRect>& areas, bool whole) {
  canvas_ = nullptr;
  clipSent_ = false;
  const bool based = followBase(scene, areas, whole);
  canvas_ = window_.canvas();
  if (canvas_ != nullptr) {
    SDL_RenderGetViewport(renderer_, &viewport_);
    visible_ = intersect(PixelRect{viewport_.x, viewport_.y, viewport_.w, viewport_.h},
                         PixelRect{0, 0, canvas_->w, canvas_->h});
  }
  ownDraws_ = canvas_ != nullptr && drawsOwnCaptions(canvas_->format->format);
  // The texture holds this frame's base from now on; the next frame's
  // areas are taken against it.
  baseShown_ = based;
  const bool filed = !based && scene.baseVersion != 0;
  if (filed) baseGrid_.follow(scene);
  // A window shrunk below the scene has a smaller canvas: an area cut off at
  // its edge would make the base's copy below stretch what is left of it.
  int width = 0;
  int height = 0;
  SDL_GetRendererOutputSize(renderer_, &width, &height);
  const PixelRect canvas{0, 0, width, height};
  for (const PixelRect& asked : areas) {
    const PixelRect area = intersect(asked, canvas);
    if (empty(area)) continue;
    size_t rest = 0;
    if (based && canvas_ != nullptr && baseCopy_) {
      setClip(area);
      SDL_RenderFlush(renderer_);
      copyPixels(baseCopy_.get(), canvas_, toSdl(onCanvas(area)), viewport_.x, viewport_.y);
      rest = scene.baseEnd;
    } else if (based) {
      setClip(area);
      applyClip();
      const SDL_Rect r = toSdl(area);
      SDL_RenderCopy(renderer_, base_.get(), &r, &r);
      rest = scene.baseEnd;
    } else if (filed) {
      baseGrid_.find(area, found_);
      for (const uint32_t i : found_) drawInside(scene.ops[i], area);
      rest = scene.baseEnd;
    }
    // Walked by pointer: a vector of operations this large counts its size
    // by a division. Tested against a copy of the area, whose address does
    // not leave this loop, so that its edges stay in registers.
    const PixelRect tested = area;
    const DrawOp* const end = scene.ops.data() + scene.ops.size();
    for (const DrawOp* op = scene.ops.data() + rest; op != end; ++op) {
      if (!outside(op->rect, tested)) drawMeeting(*op, area);
    }
  }
  if (rendererClipped_) SDL_RenderSetClipRect(renderer_, nullptr);
  rendererClipped_ = false;
  clipSent_ = false;
  canvas_ = nullptr;
  ownDraws_ = false;
}

void Painter::drawInside(const DrawOp& op, const PixelRect& area) {
  if (!outside(op.rect, area)) drawMeeting(op, area);
}

void Painter::drawMeeting(const DrawOp& op, const PixelRect& area) {
  const PixelRect clip = intersect(op.clip, area);
  if (empty(clip) || empty(intersect(op.rect, clip))) return;
  setClip(clip);
  switch (op.kind) {
    case DrawOp::Kind::Fill: fill(op); break;
    case DrawOp::Kind::Picture: picture(op); break;
    case DrawOp::Kind::Text: text(op); break;
  }
}

void Painter::present(const std::vector<PixelRect>& areas) {
  if (beforeFirstPresent_) {
    const std::function<void()> hook = std::move(beforeFirstPresent_);
    beforeFirstPresent_ = nullptr;
    hook();
  }
  window_.present(areas);
}

void Painter::setClip(const PixelRect& clip) {
  clip_ = clip;
  clipSent_ = false;
}

void Painter::applyClip() {
  if (clipSent_) return;
  const SDL_Rect r = toSdl(clip_);
  SDL_RenderSetClipRect(renderer_, &r);
  clipSent_ = true;
  rendererClipped_ = true;
}

void Painter::fill(const DrawOp& op) {
  if (ownDraws_) {
    const PixelRect moved{op.rect.x + viewport_.x, op.rect.y + viewport_.y, op.rect.w, op.rect.h};
    const PixelRect inside = intersect(onCanvas(clip_), moved);
    if (empty(inside)) return;
    SDL_RenderFlush(renderer_);  // whatever SDL still holds goes below
    fillCanvas(canvas_, toSdl(inside), op.colour);
    return;
  }
  applyClip();
  SDL_SetRenderDrawColor(renderer_, op.colour.r, op.colour.g, op.colour.b, 255);
  const SDL_Rect r = toSdl(op.rect);
  SDL_RenderFillRect(renderer_, &r);
}

void Painter::picture(const DrawOp& op) {
  if (op.rect.w <= 0 || op.rect.h <= 0) return;
  const ScaledPicture* scaled = scaledPicture(op.picture, op.rect.w, op.rect.h);
  if (scaled == nullptr) return;
  if (canvas_ != nullptr && scaled->sprite) {
    const PixelRect inside = onCanvas(clip_);
    if (empty(inside)) return;
    SDL_RenderFlush(renderer_);  // whatever SDL still holds goes below
    scaled->sprite->draw(canvas_, op.rect.x + viewport_.x, op.rect.y + viewport_.y, toSdl(inside));
    return;
  }
  applyClip();
  const SDL_Rect r = toSdl(op.rect);
  SDL_RenderCopy(renderer_, scaled->texture.get(), nullptr, &r);
}

void Painter::text(const DrawOp& op) {
  Caption& c = caption(op);
  if (c.coverage.width == 0) return;
  // Captions sit at the top of their label; centred ones are cut evenly on
  // both sides when they are too wide.
  const int x = op.centred ? op.rect.x + (op.rect.w - c.coverage.width) / 2 : op.rect.x;
  if (ownDraws_) {
    const PixelRect inside = onCanvas(clip_);
    if (empty(inside)) return;
    SDL_RenderFlush(renderer_);
    blendCaption(canvas_, x + viewport_.x, op.rect.y + viewport_.y, toSdl(inside), c.coverage, *c.ink);
    return;
  }
  SDL_Texture* texture = captionTexture(c, op.colour);
  if (texture == nullptr) return;
  const SDL_Rect r{x, op.rect.y, c.coverage.width, c.coverage.height};
  applyClip();
  SDL_RenderCopy(renderer_, texture, nullptr, &r);
}

// Nearest-neighbour scaling done once per picture and size keeps the pixels
// crisp and leaves the frames nothing but plain copies.
const Painter::ScaledPicture* Painter::scalePicture(Picture which, int width, int height) {
  const auto slot = static_cast<size_t>(which);
  if (slot >= pictures_.size()) pictures_.resize(slot + 1);
  const art::Bitmap& bitmap = art::picture(which);
  if (bitmap.width <= 0 || bitmap.height <= 0) return nullptr;
  std::vector<uint32_t> argb(static_cast<size_t>(width) * static_cast<size_t>(height));
  bool opaque = true;
  for (int y = 0; y < height; ++y) {
    const int sy = static_cast<int>((int64_t{2} * y + 1) * bitmap.height / (int64_t{2} * height));
    for (int x = 0; x < width; ++x) {
      const int sx = static_cast<int>((int64_t{2} * x + 1) * bitmap.width / (int64_t{2} * width));
      const art::Rgba& p = bitmap.at(sx, sy);
      opaque = opaque && p.a == 255;
      argb[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] =
          uint32_t{p.a} << 24 | uint32_t{p.r} << 16 | uint32_t{p.g} << 8 | p.b;
    }
  }
  // An opaque picture is kept in the canvas's own format, converted once
  // here as a copy at every frame would convert it: drawn, it is then a
  // plain copy of rows, neither blended nor converted.
  const uint32_t format = opaque ? window_.pixelFormat() : uint32_t{SDL_PIXELFORMAT_ARGB8888};
  TexturePtr texture(SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_STATIC, width, height));
  if (!texture) throw SdlError("SDL_CreateTexture");
  if (format != SDL_PIXELFORMAT_ARGB8888) {
    const int pitch = width * static_cast<int>(SDL_BYTESPERPIXEL(format));
    std::vector<uint8_t> converted(static_cast<size_t>(pitch) * static_cast<size_t>(height));
    SDL_ConvertPixels(width, height, SDL_PIXELFORMAT_ARGB8888, argb.data(), width * 4, format, converted.data(), pitch);
    SDL_UpdateTexture(texture.get(), nullptr, converted.data(), pitch);
  } else {
    SDL_UpdateTexture(texture.get(), nullptr, argb.data(), width * 4);
  }
  SDL_SetTextureBlendMode(texture.get(), opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  ScaledPicture scaled{std::move(texture), std::nullopt};
  if (window_.canvas() != nullptr) scaled.sprite = Sprite::make(argb, width, height, window_.pixelFormat());
  pictures_[slot].emplace_back(std::make_pair(width, height), std::make_unique<ScaledPicture>(std::move(scaled)));
  return pictures_[slot].back().second.get();
}

Painter::Caption& Painter::caption(const DrawOp& op) {
  CaptionKey key{op.face, op.bold, op.pixelHeight, op.text, op.colour.r, op.colour.g, op.colour.b};
  if (auto it = captions_.find(key); it != captions_.end()) return it->second;
  if (captions_.size() >= kMaxCaptions) captions_.clear();

  Caption c;
  if (!composer_.coverage(fonts_, Font{op.face, op.pixelHeight, op.bold}, op.text, c.coverage)) c.coverage = {};
  const uint32_t rgb = rgbWord(op.colour);
  auto ink = inks_.find(rgb);
  if (ink == inks_.end()) ink = inks_.emplace(rgb, inkOf(op.colour)).first;
  c.ink = &ink->second;
  return captions_.emplace(std::move(key), std::move(c)).first->second;
}

// The texture SDL_ttf's surface would have made: the colour everywhere, the
// coverage as its alpha.
SDL_Texture* Painter::captionTexture(Caption& c, Rgb colour) {
  if (c.texture) return c.texture.get();
  const Coverage& coverage = c.coverage;
  SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, coverage.width, coverage.height, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!surface) return nullptr;
  const uint32_t rgb = rgbWord(colour);
  for (int y = 0; y < coverage.height; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) +
                                            static_cast<ptrdiff_t>(y) * surface->pitch);
    const uint8_t* alpha = coverage.alpha.data() + static_cast<size_t>(y) * static_cast<size_t>(coverage.width);
    for (int x = 0; x < coverage.width; ++x) row[x] = uint32_t{alpha[x]} << 24 | rgb;
  }
  c.texture.reset(SDL_CreateTextureFromSurface(renderer_, surface.get()));
  if (c.texture) SDL_SetTextureBlendMode(c.texture.get(), SDL_BLENDMODE_BLEND);
  return c.texture.get();
}

}  // namespace gulpo::sdl
