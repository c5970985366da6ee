/*
 * Keeps SIGPIPE and SIGXFSZ blocked in the calling thread while a WriteSignalsHeld lives; at its
 * end, each that became pending meanwhile is taken back, and only those another process sent are
 * raised again once the old mask returns.
 */
#include "record/write_signals.h"

#include <unistd.h>

#include <cstddef>
#include <ctime>
#include <iterator>

namespace gulpo::record {

namespace {
constexpr int kWriteSignals[] = {SIGPIPE, SIGXFSZ};
}  // namespace

WriteSignalsHeld::WriteSignalsHeld() {
  sigpending(&pendingBefore_);
  sigset_t held;
  sigemptyset(&held);
  for (const int signal : kWriteSignals) sigaddset(&held, signal);
  pthread_sigmask(SIG_BLOCK, &held, &maskBefore_);
}

WriteSignalsHeld::~WriteSignalsHeld() {
  sigset_t pending;
  sigpending(&pending);
  bool fromElsewhere[std::size(kWriteSignals)] = {};
  for (size_t i = 0; i < std::size(kWriteSignals); ++i) {
    const int signal = kWriteSignals[i];
    if (!sigismember(&pending, signal) || sigismember(&pendingBefore_, signal)) continue;
    sigset_t one;
    sigemptyset(&one);
    sigaddset(&one, signal);
    siginfo_t info{};
    // With a zero timeout, only a signal already pending is taken; nothing waits.
    const timespec now{};
    // The kernel sends a write's own signal as from this process.
    if (sigtimedwait(&one, &info, &now) == signal) fromElsewhere[i] = info.si_pid != getpid();
  }
  pthread_sigmask(SIG_SETMASK, &maskBefore_, nullptr);
  for (size_t i = 0; i < std::size(kWriteSignals); ++i) {
    // Raised after the mask is restored, so the signal is delivered rather than held.
    if (fromElsewhere[i]) raise(kWriteSignals[i]);
  }
}

}  // namespace gulpo::record
