/*
 * Probes a Wayland compositor on a connection of its own before SDL's driver starts, and reads an
 * SDL window's display for a broken connection. The probe sends a registry request and then a
 * sync; the compositor answers in order, so once onListed has fired, onGlobal has already seen
 * every global listed, wl_seat among them. listGlobals waits for that answer with a deadline,
 * where a plain roundtrip could block forever.
 */
#include "sdl/platform/wayland/wayland_checks.h"

#include <SDL_syswm.h>
#include <poll.h>
#include <wayland-client.h>

#include <chrono>
#include <cstring>

namespace gulpo::sdl {

namespace {

// As for an X server: a compositor replies within milliseconds.
constexpr std::chrono::seconds kAnswerLimit{5};

struct Globals {
  bool seat = false;
  bool listed = false;  // the compositor has answered the sync after the list
};

void onGlobal(void* data, wl_registry* /*registry*/, uint32_t /*name*/, const char* interface, uint32_t /*version*/) {
  // Only whether a seat exists is kept; its name and version are not needed.
  if (std::strcmp(interface, "wl_seat") == 0) static_cast<Globals*>(data)->seat = true;
}

void onGlobalRemoved(void* /*data*/, wl_registry* /*registry*/, uint32_t /*name*/) {}

void onListed(void* data, wl_callback* /*callback*/, uint32_t /*serial*/) {
  static_cast<Globals*>(data)->listed = true;
}

const wl_registry_listener kRegistryListener{onGlobal, onGlobalRemoved};
const wl_callback_listener kSyncListener{onListed};

// wl_display_roundtrip with a time limit: false when the compositor has not
// answered by then or the connection failed.
bool listGlobals(wl_display* display, Globals& globals) {
  const auto deadline = std::chrono::steady_clock::now() + kAnswerLimit;
  while (!globals.listed) {
    // prepare_read fails while events are already queued; dispatching them first may itself set
    // listed.
    while (wl_display_prepare_read(display) != 0) {
      if (wl_display_dispatch_pending(display) < 0) return false;
    }
    // The answer was among the queued events: the prepared read must be cancelled before leaving.
    if (globals.listed) {
      wl_display_cancel_read(display);
      break;
    }
    wl_display_flush(display);
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    pollfd fd{wl_display_get_fd(display), POLLIN, 0};
    // poll gives 0 on timeout and -1 on failure; either, or no time left, ends the wait, and the
    // prepared read is cancelled first.
    if (left.count() <= 0 || poll(&fd, 1, static_cast<int>(left.count())) <= 0) {
      wl_display_cancel_read(display);
      return false;
    }
    if (wl_display_read_events(display) < 0 || wl_display_dispatch_pending(display) < 0) return false;
  }
  return true;
}

}  // namespace

std::string waylandRefusal() {
  wl_display* display = wl_display_connect(nullptr);
  // No compositor reachable at all: nothing is refused here, and SDL's own attempt reports why.
  if (display == nullptr) return {};
  Globals globals;
  wl_registry* registry = wl_display_get_registry(display);
  wl_registry_add_listener(registry, &kRegistryListener, &globals);
  wl_callback* sync = wl_display_sync(display);
  wl_callback_add_listener(sync, &kSyncListener, &globals);
  const bool answered = listGlobals(display, globals);
  // Read before the display is disconnected, which frees it.
  const bool broken = wl_display_get_error(display) != 0;
  wl_callback_destroy(sync);
  wl_registry_destroy(registry);
  wl_display_disconnect(display);
  // A connection that failed during the probe is left for SDL to report, like an unreachable one.
  if (broken) return {};
  if (!answered) return "the compositor does not answer";
  if (!globals.seat) return "the compositor offers no seat (no keyboard)";
  return {};
}

std::string waylandConnectionLost(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  // Not a Wayland window, or its information could not be read: nothing to report.
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_WAYLAND) return {};
  // Nonzero, an errno value, only once the connection has failed.
  const int error = wl_display_get_error(info.info.wl.display);
  if (error == 0) return {};
  return std::string("lost the connection to the Wayland compositor: ") + std::strerror(error);
}

}  // namespace gulpo::sdl
