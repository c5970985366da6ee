// Arbitrary bytes as a script of keys and time against the logic core; any
// broken invariant, or a key that ends the program when it must not (or
// fails to), aborts with the state that broke.
//
// The first byte seeds the random source. Then each byte is one event: its
// top three bits choose what, its low five bits (and sometimes the next
// byte) say how much or which.
//   0  run 10..320 ms            4  arrow key, with modifiers
//   1  run 1..32 s               5  key with the next byte as its code
//   2  run 0..31 ms              6  key with the next two bytes as its code
//   3  wake 50..1600 ms late     7  hold the last arrow (repeats), or close
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "checked_window.h"
#include "game/virtual_keys.h"

namespace {

using gulpo::CheckedWindow;

// Longer than a whole game (200 s of clock plus the countdowns and end
// sequences), short enough to keep every input quick.
constexpr int64_t kMaxVirtualMs = 240'000;


class Bytes {
 public:
  Bytes(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  bool empty() const { return pos_ >= size_; }
  uint8_t next() { return empty() ? 0 : data_[pos_++]; }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t pos_ = 0;
};

void keyWithModifiers(CheckedWindow& cw, uint16_t code, unsigned mods) {
  cw.key(code, (mods & 1) != 0, (mods & 2) != 0, (mods & 4) != 0);
}

void play(CheckedWindow& cw, Bytes& in) {
  uint16_t lastArrow = gulpo::kVkRight;
  auto runFor = [&](int64_t ms) { cw.runTo(std::min(cw.w.tickers.now() + ms, kMaxVirtualMs)); };
  while (!in.empty() && !cw.failed() && !cw.w.ended() && cw.w.tickers.now() < kMaxVirtualMs) {
    const uint8_t b = in.next();
    const unsigned arg = b & 31u;
    switch (b >> 5) {
      case 0: runFor((arg + 1) * 10); break;
      case 1: runFor((arg + 1) * 1000); break;
      case 2: runFor(arg); break;
      case 3: cw.wakeLateAt(std::min(cw.w.tickers.now() + (arg + 1) * 50, kMaxVirtualMs)); break;
      case 4:
        lastArrow = gulpo::kArrowKeys[arg & 3u];
        keyWithModifiers(cw, lastArrow, arg >> 2);
        break;
      case 5: keyWithModifiers(cw, in.next(), arg); break;
      case 6: {
        const uint16_t high = in.next();
        keyWithModifiers(cw, static_cast<uint16_t>(high << 8 | in.next()), arg);
        break;
      }
      default:
        if (arg == 31) {
          cw.close();
          break;
        }
        // The repeat delay, then a repeat every 33 ms.
        runFor(500);
        for (unsigned n = 0; n <= arg && !cw.w.ended(); ++n) {
          cw.key(lastArrow);
          runFor(33);
        }
        break;
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Bytes in(data, size);
  CheckedWindow cw(in.next());
  play(cw, in);
  if (cw.failed()) {
    std::fprintf(stderr, "broken: %s\n", cw.failure().c_str());
    std::abort();
  }
  return 0;
}
