#include "sdl/x11_answer.h"

#include <xcb/xcb.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "sdl/stderr_capture.h"

namespace gulpo::sdl {

namespace {

// A server on a busy machine replies within milliseconds; one that has said
// nothing in this long will not, and the user is told well inside 10 s.
constexpr std::chrono::seconds kAnswerLimit{5};

struct Probe {
  std::mutex lock;
  std::condition_variable done;
  bool answered = false;
};

}  // namespace

bool xServerAnswers(const std::string& name) {
  // xcb_connect cannot be given a time limit: it runs on a thread of its own,
  // which a silent server keeps blocked until the program ends.
  auto probe = std::make_shared<Probe>();
  // A server that refuses this client says why on standard error; SDL's own
  // attempt hears it again and the reason goes into the one line then.
  StderrCapture quiet;
  std::thread([probe, name] {
    int screen = 0;
    xcb_disconnect(xcb_connect(name.c_str(), &screen));
    const std::lock_guard<std::mutex> held(probe->lock);
    probe->answered = true;
    probe->done.notify_all();
  }).detach();
  std::unique_lock<std::mutex> held(probe->lock);
  return probe->done.wait_for(held, kAnswerLimit, [&probe] { return probe->answered; });
}

}  // namespace gulpo::sdl
