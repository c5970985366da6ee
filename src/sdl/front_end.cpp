#include "sdl/front_end.h"

#include <cstdio>

#include "app/frm_gulpo.h"
#include "sdl/desktop_scale.h"
#include "sdl/display_choice.h"
#include "sdl/game_window.h"
#include "sdl/interrupt_signals.h"
#include "sdl/painter.h"
#include "sdl/real_time_loop.h"
#include "scene/scene.h"
#include "sdl/sdl_session.h"
#include "ui/layout.h"

namespace gulpo::sdl {

namespace {

int play(uint64_t clockSeed, const FrontEndOptions& options) {
  try {
    SdlSession session;
    // The load handler runs before the window is first shown.
    FrmGulpo game(clockSeed);
    const int scale = options.scale == kScaleFromDesktop
                          ? desktopScale(toPixels(kClientWidth, 1), toPixels(kClientHeight, 1))
                          : options.scale;
    GameWindow window(scale);
    Painter painter(window);
    // The window appears with the maze already in it.
    painter.beforeFirstPresent([&window] { window.showDrawn(); });
    RealTimeLoop loop(game, window, painter);
    loop.run();
    return 0;
  } catch (const NoDisplay& error) {
    std::fprintf(stderr, "gulpo: cannot open a display: %s\n", error.what());
    return 1;
  } catch (const DisplayLost& error) {
    std::fprintf(stderr, "gulpo: %s\n", error.what());
    return 1;
  } catch (const NoRenderer& error) {
    std::fprintf(stderr, "gulpo: %s\n", error.what());
    return 1;
  } catch (const SdlError& error) {
    // The window could not be opened.
    std::fprintf(stderr, "gulpo: %s\n", error.what());
    return 1;
  }
}

}  // namespace

int runGame(uint64_t clockSeed, const FrontEndOptions& options) {
  const int status = play(clockSeed, options);
  // Everything is closed: a game ended by a signal now ends with it.
  endIfInterrupted();
  return status;
}

}  // namespace gulpo::sdl
