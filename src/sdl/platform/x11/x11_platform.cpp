/*
 * Plugs SDL's X11 driver into the game's platform hooks. beforeStart installs the wakeup error
 * filter before SDL connects and keeps an XServerAnswer alive until started(), which drops it and
 * then installs the lost-server handler; whyNotStarted explains a failed start. Desktop facts and
 * the window frame open a short connection of their own on each call, while the background, wait,
 * fullscreen query, screen cover and own present hand the SDL window to the X11 helpers.
 */
#include "sdl/platform/x11/x11_platform.h"

#include <xcb/xcb.h>

#include <algorithm>

#include "host/shown_environment.h"
#include "host/stderr_capture.h"
#include "sdl/platform/x11/wm_hints.h"
#include "sdl/platform/x11/x11_answer.h"
#include "sdl/platform/x11/x11_background.h"
#include "sdl/platform/x11/x11_desktop.h"
#include "sdl/platform/x11/x11_errors.h"
#include "sdl/platform/x11/x11_present.h"
#include "sdl/platform/x11/x11_property.h"
#include "sdl/platform/x11/x11_screen_cover.h"
#include "sdl/platform/x11/x11_wait.h"
#include "sdl/platform/x11/x11_window.h"

#include <X11/Xatom.h>

namespace gulpo::sdl {

namespace {

// Why SDL could not open the X display: Xlib says nothing, so a connection of
// our own tells a missing server from a bad name or screen. `said` is what
// the libraries wrote meanwhile: an X server that refuses a client says why.
std::string whyNotX11(const std::string& said, const std::string& sdlSaid) {
  const std::string name = host::environment("DISPLAY");
  if (name.empty()) return "DISPLAY is not set";
  const std::string where = host::shownVariable("DISPLAY") + ": ";
  // A refusal the server wrote while SDL connected is the best reason, so its first line wins over
  // probing.
  if (!host::firstLine(said).empty()) return where + host::shownText(host::firstLine(said));
  // The probe's own complaints go to a capture, not to the terminal, and are read back as the
  // reason if there are any.
  host::StderrCapture quiet;
  int screen = 0;
  xcb_connection_t* probe = xcb_connect(name.c_str(), &screen);
  const int error = xcb_connection_has_error(probe);
  xcb_disconnect(probe);
  const std::string probeSaid = host::firstLine(quiet.take());
  if (!probeSaid.empty()) return where + host::shownText(probeSaid);
  switch (error) {
    // Error 0 means the probe connected, so the fault lies in what SDL did afterwards; its message
    // is shown.
    case 0: return where + "the server answers, but SDL could not use it (" + host::shownText(sdlSaid) + ")";
    case XCB_CONN_CLOSED_PARSE_ERR: return where + "not a display name";
    case XCB_CONN_CLOSED_INVALID_SCREEN: return where + "the server has no such screen";
    case XCB_CONN_ERROR: return where + "no X server answers there";
    default: return where + "the connection failed";
  }
}

class X11Platform final : public Platform {
 public:
  std::string beforeStart() override {
    // Before SDL connects: SDL installs its handler on top of ours.
    ignoreWakeupsToAClosedWindow();
    // With no DISPLAY nothing is asked here; whyNotX11 names that case if SDL then fails.
    if (host::environment("DISPLAY").empty()) return {};
    // Kept until SDL has its own connection (x11_answer.h).
    answer_ = std::make_unique<XServerAnswer>(host::environment("DISPLAY"));
    if (!answer_->answered()) return "x11: " + host::shownVariable("DISPLAY") + ": the X server does not answer";
    return {};
  }

  std::string whyNotStarted(const std::string& /*driver*/, const std::string& said,
                            const std::string& sdlSaid) const override {
    return "x11: " + whyNotX11(said, sdlSaid);
  }

  void started() override {
    // SDL now has its own connection, so the one kept since beforeStart is closed.
    answer_.reset();
    endOnLostXServer();
  }

  DesktopFacts desktop() const override { return x11Desktop(); }
  // Opens a fresh connection on each call, probe window and wait included, for the frame alone.
  std::optional<PixelSize> windowFrame() const override { return x11Desktop().frame; }

  void requestCloseBoxOnly(SDL_Window* window) override { sdl::requestCloseBoxOnly(window); }
  void setBackground(SDL_Window* window, const std::vector<uint32_t>& argb, int width, int height) override {
    setX11Background(window, argb, width, height);
  }
  void setBackgroundBlack(SDL_Window* window) override { setX11BackgroundBlack(window); }

  std::unique_ptr<WindowWait> openWait(SDL_Window* window, const Present* /*present*/) override {
    return openX11Wait(window);
  }

  std::optional<bool> windowManagerFullscreen(SDL_Window* window) const override {
    Display* display = nullptr;
    Window xwindow = 0;
    if (!x11Window(window, display, xwindow)) return std::nullopt;
    const Atom state = XInternAtom(display, "_NET_WM_STATE", False);
    const Atom fullscreen = XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", False);
    // Up to 64 atoms of the window's state; a refused read means unknown, an absent property reads
    // as not fullscreen.
    const auto states = readProperty32(display, xwindow, state, XA_ATOM, 64);
    if (!states) return std::nullopt;
    return std::find(states->begin(), states->end(), fullscreen) != states->end();
  }

  // Looked at every time: a window manager may start or leave meanwhile.
  bool coverScreen(SDL_Window* window, SDL_Rect& before) override {
    // The screen is covered only when no live window manager is found; otherwise false, with
    // before untouched.
    return x11WithoutWindowManager(window) && sdl::coverScreen(window, before);
  }
  void uncoverScreen(SDL_Window* window, const SDL_Rect& before) override { sdl::uncoverScreen(window, before); }

 protected:
  std::unique_ptr<Present> openOwnPresent(SDL_Window* window) override { return openX11Present(window); }

 private:
  std::unique_ptr<XServerAnswer> answer_;
};

}  // namespace

std::unique_ptr<Platform> makeX11Platform() { return std::make_unique<X11Platform>(); }

}  // namespace gulpo::sdl
