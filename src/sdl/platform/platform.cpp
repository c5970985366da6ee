/*
 * Holds Platform's shared defaults and the platform in use, a file-wide pointer that
 * setCurrentPlatform sets and currentPlatform reads.
 */
#include "sdl/platform/platform.h"

#include <stdexcept>

#include "host/shown_environment.h"
#include "host/stderr_capture.h"

namespace gulpo::sdl {

namespace {

Platform* current = nullptr;

}  // namespace

std::string Platform::whyNotStarted(const std::string& driver, const std::string& said,
                                    const std::string& sdlSaid) const {
  // The first line the libraries wrote, where there is one, else SDL's own error, after the
  // driver's name.
  return host::shownText(driver) + ": " +
         host::shownText(host::firstLine(said).empty() ? sdlSaid : host::firstLine(said));
}

DesktopFacts Platform::desktop() const {
  DesktopFacts facts;
  float horizontal = 0;
  // Only display 0's horizontal density is read; a failed call or a value of 0 or less leaves dpi
  // unknown, and the frame is always left unknown here.
  if (SDL_GetDisplayDPI(0, nullptr, &horizontal, nullptr) == 0 && horizontal > 0) facts.dpi = horizontal;
  return facts;
}

std::unique_ptr<Present> Platform::openPresent(SDL_Window* window) {
  // The platform's own present first; the fallback is tried only when that gives null.
  if (std::unique_ptr<Present> own = openOwnPresent(window)) return own;
  return fallback_ != nullptr ? fallback_(window) : nullptr;
}

Platform& currentPlatform() {
  // Throws rather than hand back a reference through a null pointer before a session has set one.
  if (current == nullptr) throw std::logic_error("no platform: SDL's video has not started");
  return *current;
}

void setCurrentPlatform(Platform* platform) { current = platform; }

}  // namespace gulpo::sdl
