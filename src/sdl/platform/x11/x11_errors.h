// How X protocol errors, and the loss of the X server itself, are taken.
#pragma once

#include <functional>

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
// the last words registered below, and ends the program with status 1.
void endOnLostXServer();

// While one lives, `lastWords` runs when the X server is lost, before the
// program ends: a recording writes its end there. It runs inside an Xlib
// call of the loop's, between the game's steps, and must not use X.
class BeforeLostXServerEnd {
 public:
  explicit BeforeLostXServerEnd(std::function<void()> lastWords);
  ~BeforeLostXServerEnd();
  BeforeLostXServerEnd(const BeforeLostXServerEnd&) = delete;
  BeforeLostXServerEnd& operator=(const BeforeLostXServerEnd&) = delete;

 private:
  std::function<void()> lastWords_;
  const std::function<void()>* before_;  // the one this hides, back when this goes
};

}  // namespace gulpo::sdl
