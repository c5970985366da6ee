#include "sdl/shell/front_end.h"

#include <cstdio>
#include <new>
#include <optional>
#include <string>
#include <utility>

#include "app/frm_gulpo.h"
#include "scene/scene.h"
#include "sdl/audio/audio_device.h"
#include "sdl/base/interrupt_signals.h"
#include "sdl/draw/game_window.h"
#include "sdl/draw/painter.h"
#include "sdl/loop/real_time_loop.h"
#include "sdl/shell/desktop_scale.h"
#include "sdl/shell/display_choice.h"
#include "sdl/shell/record_replay.h"
#include "sdl/shell/sdl_session.h"
#include "ui/layout.h"

namespace gulpo::sdl {

namespace {

int play(uint64_t clockSeed, const FrontEndOptions& options) {
  // A recording to play back is read and checked whole before a window opens.
  std::string replayText;
  if (!options.replayPath.empty()) {
    const std::string fault = checkReplay(options.replayPath, replayText);
    if (!fault.empty()) {
      std::fprintf(stderr, "gulpo: %s\n", fault.c_str());
      return 2;
    }
  }
  // So is a recording's file opened: one that must not be written into is
  // refused before any game starts.
  std::optional<record::RecordingFile> recording;
  if (!options.recordPath.empty()) {
    recording.emplace(options.recordPath);
    if (recording->refused()) return 2;
  }
  try {
    SdlSession session;
    // The load handler runs before the window is first shown.
    FrmGulpo game(clockSeed);
    const int width = toPixels(kClientWidth, 1);
    const int height = toPixels(kClientHeight, 1);
    int scale = options.scale;
    if (scale == kScaleFromDesktop) {
      scale = desktopScale(session.platform(), width, height);
    } else if (scale > 1) {
      scale = askedScale(session.platform(), scale, width, height);
      if (scale < options.scale && options.scaleRemembered) {
        std::fprintf(stderr,
                     "gulpo: the scale %d kept from an earlier run does not fit the screen; drawing at %d "
                     "(--scale auto forgets it)\n",
                     options.scale, scale);
      } else if (scale < options.scale) {
        std::fprintf(stderr, "gulpo: --scale %d does not fit the screen; drawing at --scale %d\n", options.scale,
                     scale);
      }
    }
    GameWindow window(scale);
    if (!options.replayPath.empty()) SDL_SetWindowTitle(window.window(), kReplayCaption);
    Painter painter(window);
    // The window appears with the maze already in it.
    painter.beforeFirstPresent([&window] { window.showDrawn(); });
    // Heard as the game, or the recording played back, goes.
    GameSound sound(options.mute);
    sound.sounder().onMutedChanged(options.muteChanged);
    std::string lost;
    const RunLoop runLoop = [&](LoopInterface& driven) {
      RealTimeLoop loop(driven, window, painter);
      if (options.fullscreen) loop.startFullscreen();
      loop.attachSound(sound.sounder());
      loop.onFullscreenChange(options.fullscreenChanged);
      try {
        loop.run();
      } catch (const DisplayLost& error) {
        // Found by the present's own wait on the compositor.
        lost = error.what();
        return true;
      }
      // A compositor that went away ends SDL's events as a closed window would.
      lost = session.platform().connectionLost(window.window());
      return !lost.empty();
    };
    int status = 0;
    if (!options.replayPath.empty()) {
      status = playReplay(std::move(replayText), runLoop);
    } else if (recording) {
      status = playRecorded(game, clockSeed, *recording, runLoop);
    } else {
      runLoop(game);
    }
    // Only an end the user chose is a success.
    if (!lost.empty()) {
      std::fprintf(stderr, "gulpo: %s (%s)\n", lost.c_str(), session.platform().displayShown().c_str());
      return 1;
    }
    return status;
  } catch (const NoDisplay& error) {
    std::fprintf(stderr, "gulpo: cannot open a display: %s\n", error.what());
    return 1;
  } catch (const NoRenderer& error) {
    std::fprintf(stderr, "gulpo: %s\n", error.what());
    return 1;
  } catch (const SdlError& error) {
    // SDL failed, at the window's opening or later in the game.
    std::fprintf(stderr, "gulpo: %s\n", error.what());
    return 1;
  } catch (const std::bad_alloc&) {
    // Under a memory limit (ulimit -v) a canvas or a buffer can outgrow
    // what is left; the window and everything in it are gone by now.
    std::fprintf(stderr, "gulpo: out of memory\n");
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
