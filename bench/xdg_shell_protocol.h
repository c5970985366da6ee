// The few requests and events of the stable xdg-shell protocol (version 1)
// that a plain top-level window needs, written out by hand: the protocol's
// XML is not on every build machine, and the bench's client needs only this.
#pragma once

#include <wayland-client.h>
#include <cstdint>

extern "C" {
extern const struct wl_interface xdg_wm_base_interface;
extern const struct wl_interface xdg_surface_interface;
extern const struct wl_interface xdg_toplevel_interface;
}

struct XdgWmBaseListener {
  void (*ping)(void* data, struct wl_proxy* base, uint32_t serial);
};

struct XdgSurfaceListener {
  void (*configure)(void* data, struct wl_proxy* surface, uint32_t serial);
};

struct XdgToplevelListener {
  void (*configure)(void* data, struct wl_proxy* toplevel, int32_t width, int32_t height, struct wl_array* states);
  void (*close)(void* data, struct wl_proxy* toplevel);
};

struct wl_proxy* xdgGetSurface(struct wl_proxy* base, struct wl_surface* surface);
void xdgPong(struct wl_proxy* base, uint32_t serial);
struct wl_proxy* xdgGetToplevel(struct wl_proxy* surface);
void xdgAckConfigure(struct wl_proxy* surface, uint32_t serial);
void xdgSetTitle(struct wl_proxy* toplevel, const char* title);
