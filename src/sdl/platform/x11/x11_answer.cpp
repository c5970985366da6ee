#include "sdl/platform/x11/x11_answer.h"

#include <xcb/xcb.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>

#include "host/stderr_capture.h"

namespace gulpo::sdl {

namespace {

// A server on a busy machine replies within milliseconds; one that has said
// nothing in this long will not, and the user is told well inside 10 s.
constexpr std::chrono::seconds kAnswerLimit{5};

}  // namespace

struct XServerAnswer::Probe {
  std::mutex lock;
  std::condition_variable done;
  xcb_connection_t* connection = nullptr;  // once answered, until let go
  bool answered = false;
  bool released = false;  // the owner has gone: whoever holds the connection closes it
};

XServerAnswer::XServerAnswer(const std::string& name) : probe_(std::make_shared<Probe>()) {
  // xcb_connect cannot be given a time limit: it runs on a thread of its own,
  // which a silent server keeps blocked until the program ends.
  // A server that refuses this client says why on standard error; SDL's own
  // attempt hears it again and the reason goes into the one line then.
  host::StderrCapture quiet;
  try {
    startProbe(name);
  } catch (const std::system_error&) {
    // No thread under a tight limit of processes or memory: SDL's own
    // attempt is the only one, and says what it finds.
    answered_ = true;
    return;
  }
  std::unique_lock<std::mutex> held(probe_->lock);
  answered_ = probe_->done.wait_for(held, kAnswerLimit, [this] { return probe_->answered; });
}

void XServerAnswer::startProbe(const std::string& name) {
  std::thread([probe = probe_, name] {
    int screen = 0;
    xcb_connection_t* connection = xcb_connect(name.c_str(), &screen);
    const std::lock_guard<std::mutex> held(probe->lock);
    if (probe->released) {
      xcb_disconnect(connection);
      return;
    }
    probe->connection = connection;
    probe->answered = true;
    probe->done.notify_all();
  }).detach();
}

XServerAnswer::~XServerAnswer() {
  xcb_connection_t* connection = nullptr;
  {
    const std::lock_guard<std::mutex> held(probe_->lock);
    probe_->released = true;
    connection = probe_->connection;
    probe_->connection = nullptr;
  }
  // A failed connection is an object too, closed the same way.
  if (connection != nullptr) xcb_disconnect(connection);
}

}  // namespace gulpo::sdl
