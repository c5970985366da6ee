// The signals a write itself may raise, held back around the recording's
// writes: a reader that went away (SIGPIPE) or a file size limit reached
// (SIGXFSZ) must fail the write (EPIPE, EFBIG), never end the game.
#pragma once

#include <signal.h>

namespace gulpo::record {

// While one lives, SIGPIPE and SIGXFSZ are blocked in this thread; at its
// end, those that this thread's own writes raised meanwhile are dropped,
// and the mask is restored. One sent by another process is delivered then,
// and one already pending before is left as it was.
class WriteSignalsHeld {
 public:
  WriteSignalsHeld();
  ~WriteSignalsHeld();
  WriteSignalsHeld(const WriteSignalsHeld&) = delete;
  WriteSignalsHeld& operator=(const WriteSignalsHeld&) = delete;

 private:
  sigset_t maskBefore_;
  sigset_t pendingBefore_;
};

}  // namespace gulpo::record
