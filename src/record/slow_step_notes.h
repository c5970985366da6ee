// Says what the program waits for when a step before the window (opening a
// FIFO, reading, checking a long recording) takes longer than a moment, so
// that a start with no window is never silent. A thread of its own watches
// the clock: the step itself may be blocked in the kernel.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace gulpo::record {

class SlowStepNotes {
 public:
  using Say = std::function<void(const std::string& note)>;

  // `say` is called from the watching thread, with the note of a step that
  // has lasted `after`; at most once a step. Without a thread to spare, no
  // note is ever said and the steps go on as ever.
  SlowStepNotes(std::chrono::milliseconds after, Say say);
  // Ends the last step; once it returns, nothing more is said.
  ~SlowStepNotes();
  SlowStepNotes(const SlowStepNotes&) = delete;
  SlowStepNotes& operator=(const SlowStepNotes&) = delete;

  // A step starts (and the one before ends); `note` says what it waits for.
  void begin(std::string note);

 private:
  void watch();

  const std::chrono::milliseconds after_;
  const Say say_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::string note_;  // "" once said, or with no step
  uint64_t step_ = 0;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace gulpo::record
