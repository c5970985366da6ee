// How X protocol errors that arrive after the game window is gone are taken.
#pragma once

namespace gulpo::sdl {

// Call before SDL starts its video. SDL wakes its own event wait by sending an
// event to the game window over a second X connection. When the game quits
// right after a key, the server may destroy the window before it handles that
// event and answer BadWindow, which Xlib's default handler would turn into
// exit status 1 while SDL closes the connection. That error, and only that
// one, is ignored; every other X error still ends the program as before.
void ignoreWakeupsToAClosedWindow();

}  // namespace gulpo::sdl
