#include "sdl/platform/wayland/shm_buffer.h"

#include <sys/mman.h>
#include <unistd.h>

namespace gulpo::sdl {

namespace {
// Past this many areas owed, copying the whole canvas is as cheap.
constexpr size_t kMostOwed = 32;
}  // namespace

ShmBuffer::ShmBuffer(wl_shm* shm, int width, int height) : width_(width) {
  const int stride = width * 4;
  bytes_ = static_cast<size_t>(stride) * static_cast<size_t>(height);
  const int fd = memfd_create("gulpo-frame", MFD_CLOEXEC);
  if (fd < 0) return;
  void* memory = MAP_FAILED;
  if (ftruncate(fd, static_cast<off_t>(bytes_)) == 0) {
    memory = mmap(nullptr, bytes_, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  }
  if (memory == MAP_FAILED) {
    close(fd);
    return;
  }
  pixels_ = static_cast<uint32_t*>(memory);
  wl_shm_pool* pool = wl_shm_create_pool(shm, fd, static_cast<int32_t>(bytes_));
  buffer_ = wl_shm_pool_create_buffer(pool, 0, width, height, stride, WL_SHM_FORMAT_XRGB8888);
  // The buffer keeps the memory; the pool and the file are needed no more.
  wl_shm_pool_destroy(pool);
  close(fd);
  static const wl_buffer_listener listener{released};
  wl_buffer_add_listener(buffer_, &listener, this);
}

ShmBuffer::~ShmBuffer() {
  if (buffer_ != nullptr) wl_buffer_destroy(buffer_);
  if (pixels_ != nullptr) munmap(pixels_, bytes_);
}

void ShmBuffer::released(void* data, wl_buffer*) { static_cast<ShmBuffer*>(data)->busy_ = false; }

void ShmBuffer::owe(const PixelRect& area) {
  if (owesAll_) return;
  if (owed_.size() >= kMostOwed) {
    oweAll();
    owed_.clear();
    return;
  }
  owed_.push_back(area);
}

}  // namespace gulpo::sdl
