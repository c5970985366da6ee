#include "sdl/front_end.h"

#include <cstdio>

#include "app/frm_gulpo.h"
#include "sdl/desktop_scale.h"
#include "sdl/game_window.h"
#include "sdl/painter.h"
#include "sdl/real_time_loop.h"
#include "scene/scene.h"
#include "sdl/sdl_session.h"
#include "ui/layout.h"

namespace gulpo::sdl {

int runGame(uint64_t clockSeed, const FrontEndOptions& options) {
  try {
    SdlSession session;
    // The load handler runs before the window is first shown.
    FrmGulpo game(clockSeed);
    const int scale = options.scale == kScaleFromDesktop
                          ? desktopScale(toPixels(kClientWidth, 1), toPixels(kClientHeight, 1))
                          : options.scale;
    GameWindow window(scale);
    Painter painter(window.renderer());
    RealTimeLoop loop(game, painter, scale);
    loop.run();
    return 0;
  } catch (const SdlError& error) {
    // The one failure there is: no window could be opened.
    std::fprintf(stderr, "gulpo: %s\n", error.what());
    return 1;
  }
}

}  // namespace gulpo::sdl
