// Gamepads through SDL's game-controller API, plugged in and out at any time.
// The d-pad and the left stick give the arrows, Back gives Esc, and nothing
// else on a pad does anything: to the game a pad is only more key presses.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "host/pad_directions.h"
#include "sdl/base/sdl_handles.h"

namespace gulpo::sdl {

class Gamepads {
 public:
  Gamepads() = default;
  ~Gamepads();
  Gamepads(const Gamepads&) = delete;
  Gamepads& operator=(const Gamepads&) = delete;

  // Starts SDL's game-controller part (a few ms: the loop does it once the
  // window shows its first frame). Where it cannot start, one line on
  // standard error says so and the game plays on the keyboard alone.
  void start();

  // Opens and closes pads as they come and go, and turns their buttons and
  // stick into virtual-key codes: the code an event gives, or 0.
  uint16_t handle(const SDL_Event& event);

  // Whether a pad is open. SDL reads pads only when asked to, so the loop
  // then asks (update()) at every base tick; with none, it never wakes for them.
  bool any() const { return !pads_.empty(); }
  // Reads the open pads into SDL's event queue.
  void update() const;

 private:
  struct ControllerCloser {
    void operator()(SDL_GameController* c) const { SDL_GameControllerClose(c); }
  };
  struct Pad {
    SDL_JoystickID id;
    std::unique_ptr<SDL_GameController, ControllerCloser> controller;
    host::PadDirections directions;
  };

  void open(int deviceIndex);
  Pad* find(SDL_JoystickID id);

  bool started_ = false;
  std::vector<Pad> pads_;
};

}  // namespace gulpo::sdl
