// Sending what Xlib holds for the server, once a frame. XFlush also reads
// the connection for events after it sends, which costs as much again as
// the send; so the present's flush is marked, and the wait flushes only
// requests made after it.
#pragma once

#include <X11/Xlib.h>

namespace gulpo::sdl {

// Flushes `display` and marks how far.
void flushRequests(Display* display);
// Whether requests were made on `display` since flushRequests last marked it.
bool requestsUnflushed(Display* display);

}  // namespace gulpo::sdl
