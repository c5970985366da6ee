#include "sdl/shell/display_choice.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/shown_environment.h"
#include "host/stderr_capture.h"
#include "sdl/platform/wayland/wayland_checks.h"
#include "sdl/platform/x11/x11_answer.h"

namespace gulpo::sdl {

namespace {

// Descriptors the start takes beyond the standard three: the display's
// connection, SDL's second one to wake its wait, the held-back standard
// error and its copy.
constexpr int kDescriptorsNeeded = 4;

// SDL names its drivers in lower case and takes them in any case.
bool isDriver(std::string_view named, std::string_view driver) {
  return named.size() == driver.size() && std::equal(named.begin(), named.end(), driver.begin(), [](char a, char b) {
           return std::tolower(static_cast<unsigned char>(a)) == b;
         });
}

// The drivers that put a window on a desktop; SDL lists them in the order it
// prefers them.
bool isWindowSystem(std::string_view driver) { return isDriver(driver, "x11") || isDriver(driver, "wayland"); }

bool blank(const std::string& text) { return text.find_first_not_of(" \t\r\n") == std::string::npos; }

// Without descriptors to spare, every connection fails and the libraries
// would blame the display; the system's own reason is the true one.
void ensureDescriptors() {
  int held[kDescriptorsNeeded];
  int count = 0;
  int error = 0;
  for (; count < kDescriptorsNeeded; ++count) {
    held[count] = fcntl(STDIN_FILENO, F_DUPFD_CLOEXEC, 0);
    if (held[count] < 0) {
      // Standard input itself may be closed: any open file will do.
      held[count] = open("/dev/null", O_RDONLY | O_CLOEXEC);
    }
    if (held[count] < 0) {
      error = errno;
      break;
    }
  }
  for (int i = 0; i < count; ++i) close(held[i]);
  if (error != 0) throw NoDisplay(std::strerror(error));
}

// Why SDL could not open the X display: Xlib says nothing, so a connection of
// our own tells a missing server from a bad name or screen. `said` is what
// the libraries wrote meanwhile: an X server that refuses a client says why.
std::string whyNotX11(const std::string& said, const std::string& sdlSaid) {
  const std::string name = environment("DISPLAY");
  if (name.empty()) return "DISPLAY is not set";
  const std::string where = shownVariable("DISPLAY") + ": ";
  if (!firstLine(said).empty()) return where + shownText(firstLine(said));
  StderrCapture quiet;
  int screen = 0;
  xcb_connection_t* probe = xcb_connect(name.c_str(), &screen);
  const int error = xcb_connection_has_error(probe);
  xcb_disconnect(probe);
  const std::string probeSaid = firstLine(quiet.take());
  if (!probeSaid.empty()) return where + shownText(probeSaid);
  switch (error) {
    case 0: return where + "the server answers, but SDL could not use it (" + shownText(sdlSaid) + ")";
    case XCB_CONN_CLOSED_PARSE_ERR: return where + "not a display name";
    case XCB_CONN_CLOSED_INVALID_SCREEN: return where + "the server has no such screen";
    case XCB_CONN_ERROR: return where + "no X server answers there";
    default: return where + "the connection failed";
  }
}

std::string whyNotWayland(const std::string& said) {
  const std::string name = environment("WAYLAND_DISPLAY");
  if (name.empty()) return "WAYLAND_DISPLAY is not set";
  const std::string where = shownVariable("WAYLAND_DISPLAY") + ": ";
  return where + (firstLine(said).empty() ? "no compositor answers there" : shownText(firstLine(said)));
}

std::string whyNot(const std::string& driver, const std::string& said, const std::string& sdlSaid) {
  if (isDriver(driver, "x11")) return "x11: " + whyNotX11(said, sdlSaid);
  if (isDriver(driver, "wayland")) return "wayland: " + whyNotWayland(said);
  return shownText(driver) + ": " + shownText(firstLine(said).empty() ? sdlSaid : firstLine(said));
}

// Why SDL must not even try `driver`: it would hang or crash there. "" when
// it may. An X server's answer is kept in `held` until SDL has connected.
std::string refusedBeforeStart(const std::string& driver, std::unique_ptr<XServerAnswer>& held) {
  if (isDriver(driver, "x11") && !environment("DISPLAY").empty()) {
    held = std::make_unique<XServerAnswer>(environment("DISPLAY"));
    if (!held->answered()) return "x11: " + shownVariable("DISPLAY") + ": the X server does not answer";
  }
  if (isDriver(driver, "wayland") && !environment("WAYLAND_DISPLAY").empty()) {
    const std::string refusal = waylandRefusal();
    if (!refusal.empty()) return "wayland: " + shownVariable("WAYLAND_DISPLAY") + ": " + refusal;
  }
  return {};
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
  ensureDescriptors();
  const std::string named = environment("SDL_VIDEODRIVER");
  // Set but blank is not a choice: SDL would take it for none and fall back
  // to a driver that shows nothing.
  if (blank(named)) unsetenv("SDL_VIDEODRIVER");
  std::vector<std::string> drivers;
  if (blank(named)) {
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
      if (isWindowSystem(SDL_GetVideoDriver(i))) drivers.emplace_back(SDL_GetVideoDriver(i));
    }
    if (drivers.empty()) throw NoDisplay("this SDL has neither X11 nor Wayland support");
  } else {
    // The user's choice stands, whatever it is, in the user's order.
    drivers = split(named);
  }
  std::string said;
  std::vector<std::string> reasons;
  for (const std::string& driver : drivers) {
    std::unique_ptr<XServerAnswer> answer;
    if (std::string refusal = refusedBeforeStart(driver, answer); !refusal.empty()) {
      reasons.push_back(std::move(refusal));
      continue;
    }
    // Over the variable itself, which holds the whole list.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, driver.c_str(), SDL_HINT_OVERRIDE);
    if (tryVideo(said)) return;
    reasons.push_back(whyNot(driver, said, SDL_GetError()));
  }
  SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  const std::string choice = blank(named) ? "" : shownVariable("SDL_VIDEODRIVER") + ": ";
  if (reasons.empty()) throw NoDisplay(choice + "names no driver");
  throw NoDisplay(choice + joined(reasons));
}

}  // namespace gulpo::sdl
