// SDL and SDL_ttf, started with the settings the game needs and stopped when
// this goes out of scope.
#pragma once

namespace gulpo::sdl {

class SdlSession {
 public:
  SdlSession();
  ~SdlSession();
  SdlSession(const SdlSession&) = delete;
  SdlSession& operator=(const SdlSession&) = delete;
};

}  // namespace gulpo::sdl
