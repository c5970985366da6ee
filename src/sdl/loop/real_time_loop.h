// The game's event loop on the real clock. It sleeps until the next base tick
// at which a ticker is due or until an input event arrives, hands keys, a
// gamepad's presses (as keys) and the close box to the game through its loop
// interface, and draws at most once per base tick, only what the window shows
// differently, and nothing while the window is hidden. F11 and Alt+Enter
// switch fullscreen and M switches the sound; none of them reaches the game.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>

#include "app/loop_interface.h"
#include "scene/frame_schedule.h"
#include "screen/board_fit.h"
#include "sdl/base/sdl_handles.h"
#include "sdl/draw/game_window.h"
#include "sdl/draw/painter.h"
#include "sdl/input/gamepad.h"
#include "sdl/loop/frame_step.h"
#include "sdl/loop/fullscreen_switch.h"
#include "sound/sounder.h"

namespace gulpo::sdl {

class RealTimeLoop {
 public:
  RealTimeLoop(LoopInterface& game, GameWindow& window, Painter& painter)
      : game_(game), window_(window), step_(painter), scale_(window.pixelScale()), fullscreen_(window.window()) {}

  // Fullscreen from the start (--fullscreen); call before run(). Where the
  // window manager makes it so, the window shows black until it has.
  void startFullscreen();
  // Sounds follow the game's steps; call before run(). Without, M does nothing.
  void attachSound(sound::Sounder& sound) { sound_ = &sound; }
  // Told of every change of fullscreen after the start, however it was asked
  // for (F11, Alt+Enter, the window manager); call before run().
  void onFullscreenChange(std::function<void(bool on)> told) { fullscreenTold_ = std::move(told); }

  // Runs until the program has ended (Esc, the close box or a signal). The
  // game's virtual time 0 is the moment this starts.
  void run();

 private:
  int64_t elapsedMs() const;
  void handle(const SDL_Event& event);
  void handleQueued();
  void catchUp() { game_.advance(elapsedMs(), CatchUp::LatestOnly); }
  void paintIfChanged();
  void listen();
  bool awaitingFullscreen();
  void key(uint16_t code, bool shift = false, bool ctrl = false, bool alt = false);
  // Places the board for the window's size: the largest whole multiple
  // centred in fullscreen, else at the window's own scale in its corner.
  void placeBoard();
  // Follows a change of fullscreen since the last call: the pointer hidden
  // over the board while the game fills the screen, and the change told.
  void followFullscreen();

  LoopInterface& game_;
  GameWindow& window_;
  FrameStep step_;
  int scale_;
  FullscreenSwitch fullscreen_;
  std::function<void(bool on)> fullscreenTold_;
  std::optional<bool> fullscreenSeen_;  // nothing: not yet followed
  Gamepads pads_;
  BoardPlacement placed_{};
  // F11 pressed an odd number of times among the events of one wake: only
  // the net effect is asked for, once, as a flood of presses would
  // otherwise have SDL wait for the window manager after every one.
  bool toggle_ = false;
  // Until when the first frame waits for the window manager's fullscreen
  // (monotonic ns; 0: it does not).
  int64_t fullscreenAwaitedUntil_ = 0;
  int64_t start_ = 0;
  FrameSchedule frames_;
  sound::Sounder* sound_ = nullptr;
};

}  // namespace gulpo::sdl
