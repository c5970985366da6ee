// One wl_shm buffer of XRGB8888 pixels in a memory file of its own, and what
// of the canvas it still lacks.
#pragma once

#include <wayland-client.h>

#include <cstdint>
#include <vector>

#include "scene/scene.h"

namespace gulpo::sdl {

class ShmBuffer {
 public:
  // Its events go to the queue of `shm`. Check valid().
  ShmBuffer(wl_shm* shm, int width, int height);
  ~ShmBuffer();
  ShmBuffer(const ShmBuffer&) = delete;
  ShmBuffer& operator=(const ShmBuffer&) = delete;

  bool valid() const { return buffer_ != nullptr; }
  wl_buffer* buffer() const { return buffer_; }
  // Whether the compositor holds it: it must not be written then.
  bool busy() const { return busy_; }
  void attached() { busy_ = true; }
  uint32_t* row(int y) const { return pixels_ + static_cast<size_t>(y) * static_cast<size_t>(width_); }

  // Areas where the canvas changed since this buffer last took it.
  void owe(const PixelRect& area);
  void oweAll() { owesAll_ = true; }
  bool owesAll() const { return owesAll_; }
  const std::vector<PixelRect>& owed() const { return owed_; }
  void paidUp() {
    owed_.clear();
    owesAll_ = false;
  }

 private:
  static void released(void* data, wl_buffer* buffer);

  int width_;
  size_t bytes_ = 0;
  uint32_t* pixels_ = nullptr;
  wl_buffer* buffer_ = nullptr;
  bool busy_ = false;
  bool owesAll_ = true;  // a new buffer holds nothing of the canvas
  std::vector<PixelRect> owed_;
};

}  // namespace gulpo::sdl
