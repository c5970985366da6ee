// How X protocol errors, and the loss of the X server itself, are taken.
#pragma once

namespace gulpo::sdl {

// Call before SDL starts its video. SDL wakes its own event wait by sending an
// event to the game window over a second X connection. When the game quits
// right after a key, the server may destroy the window before it handles that
// event and answer BadWindow, which Xlib's default handler would turn into
// exit status 1 while SDL closes the connection. That error, and only that
// one, is ignored; every other X error still ends the program as before.
void ignoreWakeupsToAClosedWindow();

// Call once SDL's video runs on X11. Xlib cannot go on once the connection
// to the server is lost, and its own handler would end the program with two
// lines of its own: this one says it in the game's one line instead, after
// the last words registered (last_words.h), and ends the program with status 1.
void endOnLostXServer();

}  // namespace gulpo::sdl
