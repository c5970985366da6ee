#include "sdl/front_end.h"

#include <cstdio>

#include "app/frm_gulpo.h"
#include "sdl/game_window.h"
#include "sdl/painter.h"
#include "sdl/real_time_loop.h"
#include "sdl/sdl_session.h"

namespace gulpo::sdl {

int runGame(uint64_t clockSeed, const FrontEndOptions& options) {
  try {
    SdlSession session;
    // The load handler runs before the window is first shown.
    FrmGulpo model(clockSeed);
    GameWindow window(options.scale);
    Painter painter(window.renderer());
    RealTimeLoop loop(model, painter, options.scale);
    loop.run();
    return 0;
  } catch (const SdlError& error) {
    // The one failure there is: no window could be opened.
    std::fprintf(stderr, "gulpo: %s\n", error.what());
    return 1;
  }
}

}  // namespace gulpo::sdl
