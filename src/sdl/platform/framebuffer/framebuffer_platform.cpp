/*
 * Makes the platform for video drivers without a row of their own: its own present is SDL's window
 * framebuffer, and every other hook keeps Platform's default.
 */
#include "sdl/platform/framebuffer/framebuffer_platform.h"

#include "sdl/platform/framebuffer/framebuffer_present.h"

namespace gulpo::sdl {

namespace {

class FramebufferPlatform final : public Platform {
 protected:
  std::unique_ptr<Present> openOwnPresent(SDL_Window* window) override { return openFramebufferPresent(window); }
};

}  // namespace

std::unique_ptr<Platform> makeFramebufferPlatform() { return std::make_unique<FramebufferPlatform>(); }

}  // namespace gulpo::sdl
