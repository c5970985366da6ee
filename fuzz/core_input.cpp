/*
 * Plays fuzzer bytes against a CheckedWindow. The first byte is skipped as the seed. Each later
 * byte picks an action by its top three bits, with the low five as its argument. Player performs
 * the action and, when given a script string, appends the matching recording line. Play stops at
 * the input's end, a failure, the game's end or the time cap.
 */
#include "core_input.h"

#include <algorithm>

#include "game/virtual_keys.h"
#include "script/recording_format.h"

namespace gulpo::fuzz {

namespace {

// Longer than a whole game (200 s of clock plus the countdowns and end
// sequences), short enough to keep every input quick.
constexpr int64_t kMaxVirtualMs = 240'000;

class Bytes {
 public:
  Bytes(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  bool empty() const { return pos_ >= size_; }
  // Past the end it yields 0, so an action that reads extra bytes still completes on cut-off
  // input.
  uint8_t next() { return empty() ? 0 : data_[pos_++]; }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t pos_ = 0;
};

// The window with every step also written down, when a script is wanted.
class Player {
 public:
  Player(CheckedWindow& cw, std::string* script) : cw_(cw), script_(script) {}

  int64_t now() const { return cw_.w.tickers.now(); }

  void runFor(int64_t ms) {
    // Clamped to the cap, so the written length is what ran: at 239,990 ms a 1,000-ms run writes
    // "run 10".
    const int64_t until = std::min(now() + ms, kMaxVirtualMs);
    write("run " + std::to_string(until - now()));
    cw_.runTo(until);
  }
  void wakeLate(int64_t ms) {
    const int64_t until = std::min(now() + ms, kMaxVirtualMs);
    write(std::string(sim::kWakeCommand) + " " + std::to_string(until - now()));
    cw_.wakeLateAt(until);
  }
  void key(uint16_t code, unsigned mods = 0) {
    // Bit 0 is shift, bit 1 ctrl, bit 2 alt; higher bits are ignored.
    const KeyPress press{code, (mods & 1) != 0, (mods & 2) != 0, (mods & 4) != 0};
    write(sim::keyLine(press));
    cw_.key(press.code, press.shift, press.ctrl, press.alt);
  }
  void close() {
    write("close");
    cw_.close();
  }

 private:
  void write(const std::string& line) {
    if (script_) *script_ += line + "\n";
  }

  CheckedWindow& cw_;
  std::string* script_;
};

}  // namespace

void playCoreInput(CheckedWindow& cw, const uint8_t* data, size_t size, std::string* script) {
  Bytes in(data, size);
  in.next();  // the seed
  Player p(cw, script);
  uint16_t lastArrow = kVkRight;
  while (!in.empty() && !cw.failed() && !cw.w.ended() && p.now() < kMaxVirtualMs) {
    const uint8_t b = in.next();
    const unsigned arg = b & 31u;
    switch (b >> 5) {
      case 0: p.runFor((arg + 1) * 10); break;
      case 1: p.runFor((arg + 1) * 1000); break;
      case 2: p.runFor(arg); break;
      case 3: p.wakeLate((arg + 1) * 50); break;
      case 4:
        // The low two bits pick the arrow; the other three become its modifiers.
        lastArrow = kArrowKeys[arg & 3u];
        p.key(lastArrow, arg >> 2);
        break;
      case 5: p.key(in.next(), arg); break;
      case 6: {
        const uint16_t high = in.next();
        // A two-byte key code, high byte first.
        p.key(static_cast<uint16_t>(high << 8 | in.next()), arg);
        break;
      }
      default:
        if (arg == 31) {
          p.close();
          break;
        }
        // The repeat delay, then a repeat every 33 ms.
        p.runFor(500);
        // arg + 1 repeats of the last arrow, stopping early once the game has ended.
        for (unsigned n = 0; n <= arg && !cw.w.ended(); ++n) {
          p.key(lastArrow);
          p.runFor(33);
        }
        break;
    }
  }
}

}  // namespace gulpo::fuzz
