#include "record/slow_step_notes.h"

#include <system_error>
#include <utility>

namespace gulpo::record {

SlowStepNotes::SlowStepNotes(std::chrono::milliseconds after, Say say) : after_(after), say_(std::move(say)) {
  try {
    thread_ = std::thread([this] { watch(); });
  } catch (const std::system_error&) {
    // No thread under a tight limit of processes or memory: the steps
    // themselves still run, unannounced.
  }
}

SlowStepNotes::~SlowStepNotes() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_one();
  if (thread_.joinable()) thread_.join();
}

void SlowStepNotes::begin(std::string note) {
  {
    const std::lock_guard lock(mutex_);
    note_ = std::move(note);
    ++step_;
  }
  changed_.notify_one();
}

void SlowStepNotes::watch() {
  std::unique_lock lock(mutex_);
  while (!stopping_) {
    if (note_.empty()) {
      changed_.wait(lock);
      continue;
    }
    const uint64_t step = step_;
    if (changed_.wait_for(lock, after_, [&] { return stopping_ || step_ != step; })) continue;
    // Said under the lock: a step that ends now waits for the line to be
    // out, so that nothing it says afterwards comes before it.
    say_(note_);
    note_.clear();
  }
}

}  // namespace gulpo::record
