/*
 * Counts each frame the game sends to the display. Each wrapped SDL call is one frame and goes
 * through sent(). The Xlib puts reported from link_hooks_x11.cpp gather into one frame, which
 * displayFlushed() ends. A frame adds to framesSoFar, to the shared counters with its bytes once
 * shareSentCounts() has mapped them, and to the watching recorder through beforePresent(), before
 * the real call shows it. Area lines carry the tick last given to frameTick(), so that call has to
 * come before the puts it labels.
 */
#include "link_hooks.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>

#include "loop_recorder.h"

namespace gulpo::bench {
namespace {
// The wrapped calls are plain functions found by the linker, with no way to
// carry a pointer of ours, so the one recorder of the run is kept here.
LoopRecorder* watching = nullptr;

// The layout the other process reads: frames, then bytes. Being lock-free lets the atomics live in
// the shared mapping itself.
struct SentCounts {
  std::atomic<uint64_t> frames;
  std::atomic<uint64_t> bytes;
};
static_assert(sizeof(SentCounts) == 16 && std::atomic<uint64_t>::is_always_lock_free);
// Null until shareSentCounts() maps the file; while null, only framesSoFar counts.
SentCounts* shared = nullptr;
std::atomic<uint64_t> framesSoFar{0};

FILE* areas = nullptr;
int64_t areasTick = 0;

// One frame from a wrapped SDL call. The wrapper calls this before the real call, so the recorder
// composes the frame before it is shown.
void sent(uint64_t bytes) {
  framesSoFar.fetch_add(1, std::memory_order_relaxed);
  if (watching != nullptr) watching->beforePresent();
  if (shared != nullptr) {
    shared->frames.fetch_add(1, std::memory_order_relaxed);
    shared->bytes.fetch_add(bytes, std::memory_order_relaxed);
  }
}

// The X11 present puts one image per area, then flushes once: a frame is
// the puts up to the flush.
bool putting = false;
// The bytes of the puts since the last flush, added to the shared count at that flush.
uint64_t bytesPut = 0;

// Returns 0 when the window has no surface. Rects are summed as given, so overlapping ones count
// twice.
uint64_t bytesOf(SDL_Window* window, const SDL_Rect* rects, int count) {
  const SDL_Surface* surface = SDL_GetWindowSurface(window);
  if (surface == nullptr) return 0;
  uint64_t pixels = 0;
  for (int i = 0; i < count; ++i) {
    // As the X11 backend sends them: cut to the window.
    const int x0 = std::max(0, rects[i].x);
    const int y0 = std::max(0, rects[i].y);
    const int x1 = std::min(surface->w, rects[i].x + rects[i].w);
    const int y1 = std::min(surface->h, rects[i].y + rects[i].h);
    if (x1 > x0 && y1 > y0) pixels += static_cast<uint64_t>(x1 - x0) * static_cast<uint64_t>(y1 - y0);
  }
  return pixels * surface->format->BytesPerPixel;
}
}  // namespace

void watchFrames(LoopRecorder* recorder) { watching = recorder; }

void recordAreas(const char* path) {
  // A path that cannot be opened ends the process with status 1, so a run never goes on without
  // the areas it asked for.
  areas = std::fopen(path, "w");
  if (areas == nullptr) {
    std::fprintf(stderr, "gulpo: cannot write the areas to %s\n", path);
    std::exit(1);
  }
}

void frameTick(int64_t baseTick) { areasTick = baseTick; }

uint64_t framesSent() { return framesSoFar.load(std::memory_order_relaxed); }

void imagePut(uint64_t bytes, int x, int y, unsigned width, unsigned height) {
  // Only a frame's first put tells the recorder, so a frame of many areas counts as one present.
  if (!putting && watching != nullptr) watching->beforePresent();
  putting = true;
  bytesPut += bytes;
  if (areas != nullptr) std::fprintf(areas, "%" PRId64 " %d %d %u %u\n", areasTick, x, y, width, height);
}

void displayFlushed() {
  // A flush with no put since the last one ends no frame.
  if (!putting) return;
  putting = false;
  framesSoFar.fetch_add(1, std::memory_order_relaxed);
  if (areas != nullptr) std::fflush(areas);
  if (shared != nullptr) {
    shared->frames.fetch_add(1, std::memory_order_relaxed);
    shared->bytes.fetch_add(bytesPut, std::memory_order_relaxed);
  }
  bytesPut = 0;
}

void shareSentCounts(const char* path) {
  // Any failure here leaves shared null, and counting stays local.
  const int fd = open(path, O_RDWR | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) return;
  if (ftruncate(fd, sizeof(SentCounts)) == 0) {
    void* memory = mmap(nullptr, sizeof(SentCounts), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    // Placement new starts both counters at zero inside the mapping; the mapping stays after the
    // descriptor is closed.
    if (memory != MAP_FAILED) shared = new (memory) SentCounts{};
  }
  close(fd);
}

}  // namespace gulpo::bench

extern "C" {
int __real_SDL_UpdateWindowSurfaceRects(SDL_Window* window, const SDL_Rect* rects, int count);
int __real_SDL_UpdateWindowSurface(SDL_Window* window);
void __real_SDL_RenderPresent(SDL_Renderer* renderer);

int __wrap_SDL_UpdateWindowSurfaceRects(SDL_Window* window, const SDL_Rect* rects, int count) {
  gulpo::bench::sent(gulpo::bench::bytesOf(window, rects, count));
  return __real_SDL_UpdateWindowSurfaceRects(window, rects, count);
}

int __wrap_SDL_UpdateWindowSurface(SDL_Window* window) {
  int w = 0;
  int h = 0;
  SDL_GetWindowSize(window, &w, &h);
  const SDL_Rect whole{0, 0, w, h};
  gulpo::bench::sent(gulpo::bench::bytesOf(window, &whole, 1));
  return __real_SDL_UpdateWindowSurface(window);
}

void __wrap_SDL_RenderPresent(SDL_Renderer* renderer) {
  int w = 0;
  int h = 0;
  SDL_GetRendererOutputSize(renderer, &w, &h);
  // Counts the whole output at 4 bytes a pixel.
  gulpo::bench::sent(uint64_t{4} * static_cast<uint64_t>(w) * static_cast<uint64_t>(h));
  __real_SDL_RenderPresent(renderer);
}
}
