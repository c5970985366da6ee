#include "link_hooks.h"

#include <SDL.h>

#include "app/frm_gulpo.h"
#include "loop_recorder.h"

namespace gulpo::bench {
namespace {
// The wrapped calls are plain functions found by the linker, with no way to
// carry a pointer of ours, so the one recorder of the run is kept here.
LoopRecorder* watching = nullptr;
}  // namespace

void watchLoop(LoopRecorder* recorder) { watching = recorder; }

}  // namespace gulpo::bench

// gulpo::FrmGulpo::advance(int64_t, gulpo::CatchUp), by its mangled name.
extern "C" void __real__ZN5gulpo8FrmGulpo7advanceElNS_7CatchUpE(gulpo::FrmGulpo* self, int64_t until,
                                                                 gulpo::CatchUp mode);
extern "C" void __wrap__ZN5gulpo8FrmGulpo7advanceElNS_7CatchUpE(gulpo::FrmGulpo* self, int64_t until,
                                                                 gulpo::CatchUp mode) {
  if (gulpo::bench::watching) gulpo::bench::watching->beforeAdvance(until);
  __real__ZN5gulpo8FrmGulpo7advanceElNS_7CatchUpE(self, until, mode);
  if (gulpo::bench::watching) gulpo::bench::watching->afterAdvance();
}

extern "C" void __real_SDL_RenderPresent(SDL_Renderer* renderer);
extern "C" void __wrap_SDL_RenderPresent(SDL_Renderer* renderer) {
  if (gulpo::bench::watching) gulpo::bench::watching->beforePresent();
  __real_SDL_RenderPresent(renderer);
}
