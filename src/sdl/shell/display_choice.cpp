#include "sdl/shell/display_choice.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "host/shown_environment.h"
#include "host/stderr_capture.h"
#include "sdl/platform/table/platform_table.h"

namespace gulpo::sdl {

namespace {

// Descriptors the start takes beyond the standard three: the display's
// connection, SDL's second one to wake its wait, the held-back standard
// error and its copy.
constexpr int kDescriptorsNeeded = 4;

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

// One attempt, with what the libraries write held back: on success it is
// passed on, on failure it becomes part of the reason.
bool tryVideo(std::string& said) {
  host::StderrCapture capture;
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

std::unique_ptr<Platform> startVideo() {
  ensureDescriptors();
  const std::string named = host::environment("SDL_VIDEODRIVER");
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
    std::unique_ptr<Platform> platform = makePlatform(driver);
    if (std::string refusal = platform->beforeStart(); !refusal.empty()) {
      reasons.push_back(std::move(refusal));
      continue;
    }
    // Over the variable itself, which holds the whole list.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, driver.c_str(), SDL_HINT_OVERRIDE);
    if (tryVideo(said)) {
      platform->started();
      return platform;
    }
    reasons.push_back(platform->whyNotStarted(driver, said, SDL_GetError()));
  }
  SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  const std::string choice = blank(named) ? "" : host::shownVariable("SDL_VIDEODRIVER") + ": ";
  if (reasons.empty()) throw NoDisplay(choice + "names no driver");
  throw NoDisplay(choice + joined(reasons));
}

}  // namespace gulpo::sdl
