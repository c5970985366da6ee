/*
 * Keeps the open pads, each under its joystick instance id, and turns their events into
 * virtual-key codes. start() brings up SDL's controller part once. An added event opens a pad, and
 * a removed event erases it, which closes its controller through the deleter. Button and axis
 * events find their pad by id: Back gives Escape, and the d-pad and left stick go through that
 * pad's own direction state. The destructor closes the pads and then quits the controller part,
 * but only if start() got it going.
 */
#include "sdl/input/gamepad.h"

#include <algorithm>
#include <cstdio>

#include "game/virtual_keys.h"

namespace gulpo::sdl {

void Gamepads::start() {
  if (started_) return;
  // started_ turns true only when the start succeeds, so a failed start is tried again on the next
  // call, and the destructor never quits a part that never started.
  started_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  if (!started_) std::fprintf(stderr, "gulpo: gamepads cannot be used: %s\n", SDL_GetError());
  // Pads already plugged in also arrive as SDL_CONTROLLERDEVICEADDED events.
}

Gamepads::~Gamepads() {
  // Clearing the list first closes every controller while the controller part is still running.
  pads_.clear();
  if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void Gamepads::update() const { SDL_GameControllerUpdate(); }

void Gamepads::open(int deviceIndex) {
  const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
  // A negative id means the device index is invalid, and an id already in the list is skipped, so
  // a repeated added event never opens a pad twice.
  if (id < 0 || find(id) != nullptr) return;
  SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
  // A pad that cannot be opened stays unused, as one never plugged in.
  if (controller == nullptr) return;
  pads_.push_back(Pad{id, std::unique_ptr<SDL_GameController, ControllerCloser>(controller), {}});
}

Gamepads::Pad* Gamepads::find(SDL_JoystickID id) {
  const auto it = std::find_if(pads_.begin(), pads_.end(), [id](const Pad& p) { return p.id == id; });
  // The pointer points into pads_, so a later push_back or erase can leave it dangling.
  return it == pads_.end() ? nullptr : &*it;
}

uint16_t Gamepads::handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED: open(event.cdevice.which); return 0;
    case SDL_CONTROLLERDEVICEREMOVED:
      // The heading stays as the pad left it: unplugging presses nothing.
      pads_.erase(std::remove_if(pads_.begin(), pads_.end(), [&](const Pad& p) { return p.id == event.cdevice.which; }),
                  pads_.end());
      return 0;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      Pad* pad = find(event.cbutton.which);
      if (pad == nullptr) return 0;
      const bool pressed = event.type == SDL_CONTROLLERBUTTONDOWN;
      switch (event.cbutton.button) {
        // Only the press gives Escape; letting go of Back gives 0.
        case SDL_CONTROLLER_BUTTON_BACK: return pressed ? kVkEscape : 0;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return pad->directions.button(host::PadDirection::Up, pressed);
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return pad->directions.button(host::PadDirection::Down, pressed);
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return pad->directions.button(host::PadDirection::Left, pressed);
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return pad->directions.button(host::PadDirection::Right, pressed);
        default: return 0;
      }
    }
    case SDL_CONTROLLERAXISMOTION: {
      Pad* pad = find(event.caxis.which);
      if (pad == nullptr) return 0;
      switch (event.caxis.axis) {
        case SDL_CONTROLLER_AXIS_LEFTX: return pad->directions.axis(host::PadDirections::Axis::X, event.caxis.value);
        case SDL_CONTROLLER_AXIS_LEFTY: return pad->directions.axis(host::PadDirections::Axis::Y, event.caxis.value);
        default: return 0;
      }
    }
    default: return 0;
  }
}

}  // namespace gulpo::sdl
