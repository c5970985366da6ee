// SIGINT, SIGTERM and SIGHUP end the game within a second in every state,
// and the exit status then says which signal ended it, as shells expect. One
// that was ignored when the program started (nohup, `trap '' HUP`) stays
// ignored.
//
// SDL's own handlers would only queue a quit event, which a program blocked
// on a hung X server or under another client's server grab never reads. Here
// the handler only records the signal and wakes a watchdog thread. The
// watchdog asks the game loop to close the window through SDL's event queue;
// if the program has not finished cleaning up within half a second, it ends
// the process with the signal itself.
#pragma once

namespace gulpo::sdl {

// Installs the handlers and starts the watchdog. Call once, before SDL starts.
// Throws std::system_error, with nothing installed, when no thread can be
// started.
void catchInterrupts();

// While SDL's event queue is up, the watchdog may post a quit event to it.
// Call with true once SDL has started and with false before it stops.
void setQuitEventsAccepted(bool accepted);

// The signal caught, or 0.
int caughtInterrupt();

// If a signal was caught: ends the process with it, now that everything is
// cleaned up. Returns otherwise.
void endIfInterrupted();

}  // namespace gulpo::sdl
