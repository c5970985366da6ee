// SDL and SDL_ttf, started with the settings the game needs and stopped when
// this goes out of scope; with them the platform of the driver SDL's video
// runs on, chosen once (platform/platform.h).
#pragma once

#include <memory>

#include "sdl/platform/platform.h"

namespace gulpo::sdl {

class SdlSession {
 public:
  SdlSession();
  ~SdlSession();
  SdlSession(const SdlSession&) = delete;
  SdlSession& operator=(const SdlSession&) = delete;

  Platform& platform() const { return *platform_; }

 private:
  std::unique_ptr<Platform> platform_;
};

}  // namespace gulpo::sdl
