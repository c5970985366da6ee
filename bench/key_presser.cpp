#include "key_presser.h"

#include <SDL.h>

#include <algorithm>

#include "game/tickers.h"
#include "host/monotonic_clock.h"
#include "scripted_player.h"
#include "sdl/input/key_map.h"

namespace gulpo::bench {

namespace {

constexpr int64_t kTickMs = TickerFacility::kBaseTick;

// When a press due at `atMs` of game time is pushed: half a tick before the
// last base tick at or before it. The loop reads it at that tick's wake,
// after running the ticks due by then, which is where the fixed game on
// virtual time (frame_cost.cpp) puts it too, so runs play that game, whose
// areas the floors send. Pushed at its own time, a press landed on
// whichever tick the next wake happened to be, and one tick decided
// whether a ghoul caught the player 9.24 s in. (A wake late by a whole
// tick, as a stall of the machine makes it, still drops ticks and parts
// the run from that game.)
int64_t pushedAtMs(int64_t atMs) { return atMs / kTickMs * kTickMs - kTickMs / 2; }

void push(Uint32 type, SDL_Keycode key = SDLK_UNKNOWN) {
  SDL_Event event{};
  event.type = type;
  if (type == SDL_KEYDOWN || type == SDL_KEYUP) {
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = key;
    event.key.keysym.scancode = SDL_GetScancodeFromKey(key);
  }
  SDL_PushEvent(&event);
}

}  // namespace

KeyPresser::KeyPresser(int64_t durationNs) : thread_([=, this] { play(durationNs); }) {}

KeyPresser::~KeyPresser() {
  stop_ = true;
  begin(0);  // in case the run never began
  thread_.join();
}

void KeyPresser::begin(int64_t startNs) {
  int64_t unset = -1;
  if (startNs_.compare_exchange_strong(unset, startNs)) startNs_.notify_one();
}

void KeyPresser::play(int64_t durationNs) {
  startNs_.wait(-1);
  const int64_t startNs = startNs_;
  const int64_t endNs = startNs + durationNs;
  ScriptedPlayer player;
  for (;;) {
    const int64_t at = std::min(startNs + pushedAtMs(player.nextAt()) * host::kNanosPerMs, endNs);
    host::sleepUntil(at);
    if (stop_) return;
    if (at == endNs) break;
    push(SDL_KEYDOWN, sdl::sdlKeyCode(player.nextKey()));
    push(SDL_KEYUP, sdl::sdlKeyCode(player.nextKey()));
    ++pressed_;
    player.pressed();
  }
  push(SDL_QUIT);
}

}  // namespace gulpo::bench
