#include "sdl/base/interrupt_signals.h"

#include <SDL.h>
#include <semaphore.h>
#include <signal.h>

#include <atomic>
#include <cerrno>
#include <mutex>
#include <thread>

#include <unistd.h>

#include "host/monotonic_clock.h"

namespace gulpo::sdl {

namespace {

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};
// Time the program has to close its window and stop SDL after a signal.
constexpr int64_t kGraceNanos = host::kNanosPerSecond / 2;

std::atomic<int> caught{0};
static_assert(std::atomic<int>::is_always_lock_free, "read and written by a signal handler");
sem_t wake;
std::mutex queueLock;  // held while posting, so SDL cannot stop meanwhile
bool queueOpen = false;

[[noreturn]] void endWith(int signal) {
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  sigaction(signal, &action, nullptr);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, signal);
  pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
  raise(signal);
  _exit(128 + signal);  // not reached: the default action ends the process
}

// Async-signal-safe: a second signal while the first is being handled ends
// the process at once, as a user pressing Ctrl-C again expects.
void onSignal(int signal) {
  if (caught.exchange(signal) != 0) endWith(signal);
  sem_post(&wake);
}

void watchdog() {
  while (sem_wait(&wake) != 0 && errno == EINTR) {
  }
  {
    std::lock_guard<std::mutex> lock(queueLock);
    if (queueOpen) {
      SDL_Event quit{};
      quit.type = SDL_QUIT;
      SDL_PushEvent(&quit);
    }
  }
  host::sleepUntil(host::monotonicNanoseconds() + kGraceNanos);
  endWith(caught.load());
}

}  // namespace

void catchInterrupts() {
  sem_init(&wake, 0, 0);
  // The watchdog takes no signals itself, so a signal never interrupts it
  // while it holds the lock.
  sigset_t all;
  sigset_t before;
  sigfillset(&all);
  pthread_sigmask(SIG_BLOCK, &all, &before);
  try {
    std::thread(watchdog).detach();
  } catch (...) {
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
    throw;
  }
  pthread_sigmask(SIG_SETMASK, &before, nullptr);

  struct sigaction action {};
  action.sa_handler = onSignal;
  sigemptyset(&action.sa_mask);
  for (const int signal : kSignals) sigaddset(&action.sa_mask, signal);
  action.sa_flags = SA_RESTART;
  for (const int signal : kSignals) {
    // A signal ignored when the program started stays ignored: that is how
    // nohup and a shell's `trap '' INT` keep a program running.
    struct sigaction atStart {};
    if (sigaction(signal, nullptr, &atStart) == 0 && atStart.sa_handler == SIG_IGN) continue;
    sigaction(signal, &action, nullptr);
  }
}

void setQuitEventsAccepted(bool accepted) {
  std::lock_guard<std::mutex> lock(queueLock);
  queueOpen = accepted;
}

int caughtInterrupt() { return caught.load(); }

void endIfInterrupted() {
  if (const int signal = caught.load(); signal != 0) endWith(signal);
}

}  // namespace gulpo::sdl
