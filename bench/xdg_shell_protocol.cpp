/*
 * Interface tables for xdg_wm_base, xdg_surface and xdg_toplevel, and wrappers for the few
 * requests the floor client sends. Each wrapper passes as opcode its request's index in these
 * tables, so their order and the opcodes must agree. Signatures use libwayland's letters: n a new
 * object, o an object, u unsigned, i int, s string, a array, ? nullable.
 */
#include "xdg_shell_protocol.h"

namespace {
// Null interfaces for messages with no object or new-object argument to type.
const wl_interface* noTypes[] = {nullptr, nullptr, nullptr, nullptr, nullptr};
// One entry per argument of get_xdg_surface: the new xdg_surface, then the wl_surface.
const wl_interface* getSurfaceTypes[] = {&xdg_surface_interface, &wl_surface_interface};
const wl_interface* getToplevelTypes[] = {&xdg_toplevel_interface};

// Requests in the protocol's order: a request's place is its opcode.
const wl_message baseRequests[] = {
    {"destroy", "", noTypes},
    {"create_positioner", "n", noTypes},
    {"get_xdg_surface", "no", getSurfaceTypes},
    {"pong", "u", noTypes},
};
const wl_message baseEvents[] = {{"ping", "u", noTypes}};

const wl_message surfaceRequests[] = {
    {"destroy", "", noTypes},        {"get_toplevel", "n", getToplevelTypes},
    {"get_popup", "n?oo", noTypes},  {"set_window_geometry", "iiii", noTypes},
    {"ack_configure", "u", noTypes},
};
const wl_message surfaceEvents[] = {{"configure", "u", noTypes}};

const wl_message toplevelRequests[] = {
    {"destroy", "", noTypes},
    {"set_parent", "?o", noTypes},
    {"set_title", "s", noTypes},
};
const wl_message toplevelEvents[] = {{"configure", "iia", noTypes}, {"close", "", noTypes}};
}  // namespace

extern "C" {
// Name, version, then request and event counts that must match the arrays' lengths.
const wl_interface xdg_wm_base_interface = {"xdg_wm_base", 1, 4, baseRequests, 1, baseEvents};
const wl_interface xdg_surface_interface = {"xdg_surface", 1, 5, surfaceRequests, 1, surfaceEvents};
const wl_interface xdg_toplevel_interface = {"xdg_toplevel", 1, 3, toplevelRequests, 2, toplevelEvents};
}

wl_proxy* xdgGetSurface(wl_proxy* base, wl_surface* surface) {
  // The null fills the new-object slot; libwayland makes the returned proxy with
  // xdg_surface_interface.
  return wl_proxy_marshal_flags(base, 2, &xdg_surface_interface, wl_proxy_get_version(base), 0, nullptr, surface);
}

void xdgPong(wl_proxy* base, uint32_t serial) {
  wl_proxy_marshal_flags(base, 3, nullptr, wl_proxy_get_version(base), 0, serial);
}

wl_proxy* xdgGetToplevel(wl_proxy* surface) {
  return wl_proxy_marshal_flags(surface, 1, &xdg_toplevel_interface, wl_proxy_get_version(surface), 0, nullptr);
}

void xdgAckConfigure(wl_proxy* surface, uint32_t serial) {
  wl_proxy_marshal_flags(surface, 4, nullptr, wl_proxy_get_version(surface), 0, serial);
}

void xdgSetTitle(wl_proxy* toplevel, const char* title) {
  wl_proxy_marshal_flags(toplevel, 2, nullptr, wl_proxy_get_version(toplevel), 0, title);
}
