// Whether an X server answers at all. A server (or anything listening where
// one would) that accepts the connection and never replies would hold Xlib,
// and with it SDL's start, forever.
#pragma once

#include <memory>
#include <string>

namespace gulpo::sdl {

// A connection of its own to an X display, kept open while this lives. A
// server started without -noreset resets when its last client leaves: a
// probe that let go just before SDL connects would have SDL meet a server
// in the middle of its reset, which SDL reports only as "not available".
// Keep this until SDL has its own connection.
class XServerAnswer {
 public:
  // Connects to the X display `name` and waits up to the start-up limit for
  // the server's reply.
  explicit XServerAnswer(const std::string& name);
  // Closes the connection; a silent server's is left to its thread.
  ~XServerAnswer();
  XServerAnswer(const XServerAnswer&) = delete;
  XServerAnswer& operator=(const XServerAnswer&) = delete;

  // False only when no reply came in that time; a refused or failed
  // connection counts as an answer (SDL's own attempt then says why).
  bool answered() const { return answered_; }

  struct Probe;

 private:
  // Starts the thread that connects; throws std::system_error when none
  // can be started.
  void startProbe(const std::string& name);

  std::shared_ptr<Probe> probe_;
  bool answered_ = false;
};

}  // namespace gulpo::sdl
