/*
 * Builds the Wayland platform: a probe of the compositor before SDL starts, messages that name
 * WAYLAND_DISPLAY, scaling left to the compositor, and its own present. The loop's wait is built
 * from the window's display and the event queue of that present, so it serves only when
 * openPresent gave a Wayland present; with any other present openWait gives null and SDL's own
 * wait serves.
 */
#include "sdl/platform/wayland/wayland_platform.h"

#include <SDL_syswm.h>

#include "host/shown_environment.h"
#include "host/stderr_capture.h"
#include "sdl/platform/wayland/wayland_checks.h"
#include "sdl/platform/wayland/wayland_present.h"
#include "sdl/platform/wayland/wayland_wait.h"

namespace gulpo::sdl {

namespace {

// The loop sleeps on the compositor's connection and reads the present's
// queue with SDL's.
class WaylandWait final : public WindowWait {
 public:
  WaylandWait(wl_display* display, wl_event_queue* queue) : display_(display), queue_(queue) {}
  void wait(int64_t deadline) override { waitOnWayland(display_, queue_, deadline, upkeepDue_); }

 private:
  wl_display* display_;
  wl_event_queue* queue_;
  int64_t upkeepDue_ = 0;  // SDL's next pump at the latest
};

class WaylandPlatform final : public Platform {
 public:
  std::string beforeStart() override {
    // With WAYLAND_DISPLAY unset there is no compositor to probe; whyNotStarted names that case if
    // SDL's start then fails.
    if (host::environment("WAYLAND_DISPLAY").empty()) return {};
    const std::string refusal = waylandRefusal();
    if (refusal.empty()) return {};
    // For instance "wayland: " and the shown variable, then ": the compositor offers no seat (no
    // keyboard)".
    return "wayland: " + host::shownVariable("WAYLAND_DISPLAY") + ": " + refusal;
  }

  std::string whyNotStarted(const std::string& /*driver*/, const std::string& said,
                            const std::string& /*sdlSaid*/) const override {
    const std::string name = host::environment("WAYLAND_DISPLAY");
    if (name.empty()) return "wayland: WAYLAND_DISPLAY is not set";
    const std::string where = host::shownVariable("WAYLAND_DISPLAY") + ": ";
    // The libraries' first line where they wrote one; where they wrote nothing, it reads as no
    // compositor at that socket.
    return "wayland: " + where +
           (host::firstLine(said).empty() ? "no compositor answers there" : host::shownText(host::firstLine(said)));
  }

  bool scalesWindows() const override { return true; }

  std::unique_ptr<WindowWait> openWait(SDL_Window* window, const Present* present) override {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_WAYLAND) return nullptr;
    // Null for any present that is not Wayland's own, such as the framebuffer fallback, which
    // leaves SDL's own wait to serve.
    wl_event_queue* queue = presentQueue(present);
    if (queue == nullptr) return nullptr;
    return std::make_unique<WaylandWait>(info.info.wl.display, queue);
  }

  std::string connectionLost(SDL_Window* window) const override { return waylandConnectionLost(window); }
  std::string displayShown() const override { return host::shownVariable("WAYLAND_DISPLAY"); }

 protected:
  std::unique_ptr<Present> openOwnPresent(SDL_Window* window) override { return openWaylandPresent(window); }
};

}  // namespace

std::unique_ptr<Platform> makeWaylandPlatform() { return std::make_unique<WaylandPlatform>(); }

}  // namespace gulpo::sdl
