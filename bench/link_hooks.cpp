#include "link_hooks.h"

#include <SDL.h>

#include "loop_recorder.h"

namespace gulpo::bench {
namespace {
// The wrapped call is a plain function found by the linker, with no way to
// carry a pointer of ours, so the one recorder of the run is kept here.
LoopRecorder* watching = nullptr;
}  // namespace

void watchFrames(LoopRecorder* recorder) { watching = recorder; }

}  // namespace gulpo::bench

extern "C" void __real_SDL_RenderPresent(SDL_Renderer* renderer);
extern "C" void __wrap_SDL_RenderPresent(SDL_Renderer* renderer) {
  if (gulpo::bench::watching) gulpo::bench::watching->beforePresent();
  __real_SDL_RenderPresent(renderer);
}
