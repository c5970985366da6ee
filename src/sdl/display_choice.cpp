#include "sdl/display_choice.h"

#include <SDL.h>
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "sdl/stderr_capture.h"

namespace gulpo::sdl {

namespace {

// The drivers that put a window on a desktop; SDL lists them in the order it
// prefers them.
bool isWindowSystem(std::string_view driver) { return driver == "x11" || driver == "wayland"; }

std::string environment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

// Why SDL could not open the X display: Xlib says nothing, so a connection of
// our own tells a missing server from a bad name or screen. `said` is what
// the libraries wrote meanwhile: an X server that refuses a client says why.
std::string whyNotX11(const std::string& said) {
  const std::string name = environment("DISPLAY");
  if (name.empty()) return "DISPLAY is not set";
  const std::string where = "DISPLAY=" + name + ": ";
  if (!firstLine(said).empty()) return where + firstLine(said);
  StderrCapture quiet;
  int screen = 0;
  xcb_connection_t* probe = xcb_connect(name.c_str(), &screen);
  const int error = xcb_connection_has_error(probe);
  xcb_disconnect(probe);
  const std::string probeSaid = firstLine(quiet.take());
  if (!probeSaid.empty()) return where + probeSaid;
  switch (error) {
    case 0: return where + "the server answers, but SDL could not use it";
    case XCB_CONN_CLOSED_PARSE_ERR: return where + "not a display name";
    case XCB_CONN_CLOSED_INVALID_SCREEN: return where + "the server has no such screen";
    case XCB_CONN_ERROR: return where + "no X server answers there";
    default: return where + "the connection failed";
  }
}

std::string whyNotWayland(const std::string& said) {
  const std::string name = environment("WAYLAND_DISPLAY");
  if (name.empty()) return "WAYLAND_DISPLAY is not set";
  const std::string where = "WAYLAND_DISPLAY=" + name + ": ";
  return where + (firstLine(said).empty() ? "no compositor answers there" : firstLine(said));
}

std::string whyNot(std::string_view driver, const std::string& said, const std::string& sdlSaid) {
  if (driver == "x11") return "x11: " + whyNotX11(said);
  if (driver == "wayland") return "wayland: " + whyNotWayland(said);
  return std::string(driver) + ": " + (firstLine(said).empty() ? sdlSaid : firstLine(said));
}

// One attempt, with what the libraries write held back: on success it is
// passed on, on failure it becomes part of the reason.
bool tryVideo(std::string& said) {
  StderrCapture capture;
  const bool started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
  said = capture.take();
  if (started && !said.empty()) std::fputs(said.c_str(), stderr);
  return started;
}

std::vector<std::string> split(const std::string& list) {
  std::vector<std::string> names;
  size_t begin = 0;
  while (begin <= list.size()) {
    const size_t end = std::min(list.find(',', begin), list.size());
    if (end > begin) names.push_back(list.substr(begin, end - begin));
    begin = end + 1;
  }
  return names;
}

std::string joined(const std::vector<std::string>& reasons) {
  std::string text;
  for (const std::string& reason : reasons) text += (text.empty() ? "" : "; ") + reason;
  return text;
}

}  // namespace

void startVideo() {
  std::string said;
  const std::string named = environment("SDL_VIDEODRIVER");
  if (!named.empty()) {
    // The user's choice stands, whatever it is.
    if (tryVideo(said)) return;
    const std::string sdlSaid = SDL_GetError();
    std::vector<std::string> reasons;
    for (const std::string& driver : split(named)) reasons.push_back(whyNot(driver, said, sdlSaid));
    throw NoDisplay("SDL_VIDEODRIVER=" + named + ": " + joined(reasons));
  }
  std::vector<std::string> reasons;
  for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
    const std::string driver = SDL_GetVideoDriver(i);
    if (!isWindowSystem(driver)) continue;
    SDL_SetHint(SDL_HINT_VIDEODRIVER, driver.c_str());
    if (tryVideo(said)) return;
    reasons.push_back(whyNot(driver, said, SDL_GetError()));
  }
  SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  if (reasons.empty()) throw NoDisplay("this SDL has neither X11 nor Wayland support");
  throw NoDisplay(joined(reasons));
}

}  // namespace gulpo::sdl
