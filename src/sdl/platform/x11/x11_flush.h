// Sending what Xlib holds for the server, once a frame. XFlush reads the
// connection for events after it sends, which costs several times the
// send; the loop's wait reads the connection anyway, when ppoll says it
// has something. So the frame is sent by Xlib's own send alone, and the
// wait sends only requests made after it.
#pragma once

#include <X11/Xlib.h>

namespace gulpo::sdl {

// Sends what `display` holds, without reading, and marks how far.
void flushRequests(Display* display);
// Whether requests were made on `display` since flushRequests last marked it.
bool requestsUnflushed(Display* display);

}  // namespace gulpo::sdl
