// Whether an X server answers at all. A server (or anything listening where
// one would) that accepts the connection and never replies would hold Xlib,
// and with it SDL's start, forever.
#pragma once

#include <string>

namespace gulpo::sdl {

// Opens a connection of its own to the X display `name` and waits up to the
// start-up limit for the server's reply. False only when no reply came in
// that time; a refused or failed connection counts as an answer (SDL's own
// attempt then says why). A silent server's connection is left behind.
bool xServerAnswers(const std::string& name);

}  // namespace gulpo::sdl
