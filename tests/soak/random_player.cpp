#include "random_player.h"

#include <string>
#include <string_view>

#include "game/splitmix64.h"
#include "game/virtual_keys.h"

#include "checked_window.h"
#include "script/recording_format.h"

namespace gulpo {

namespace {

// A game lasts at most 200 s of clock, three end sequences and four
// countdowns, plus the late wakes: far less than this.
constexpr int64_t kLongestGame = 400'000;

// The same numbers on every compiler and library.
class Dice {
 public:
  explicit Dice(uint64_t seed) : generator_(seed) {}
  // low..high, both included.
  int64_t between(int64_t low, int64_t high) {
    return low + static_cast<int64_t>(generator_.next() % static_cast<uint64_t>(high - low + 1));
  }
  bool percent(int p) { return between(1, 100) <= p; }

 private:
  SplitMix64 generator_;
};

class RandomPlayer {
 public:
  explicit RandomPlayer(uint64_t seed) : dice_(seed ^ 0x5EEDF00Dull), cw_(seed) {
    // Some players quit with Esc in play or the close box; the rest play on
    // to the end and press Esc only while the keyboard is off.
    mayQuit_ = dice_.percent(10);
    // A recording as the game writes one, so that gulpo-sim replays it
    // exactly, late wakes included, and checks that it ends where this did.
    report_.script = sim::recordingHead("a soak game", seed) + "\n";
    cw_.observer = [this](const FrmGulpo& w) { follow(w); };
  }

  GameReport play() {
    while (!cw_.w.ended() && !cw_.failed() && !nextGameStarted_ && now() < kLongestGame) act();
    report_.failure = cw_.failure();
    report_.endedAt = now();
    report_.script += sim::checkpointLine(cw_.w) + "\n";
    if (cw_.w.ended() && !gameOver_) report_.outcome = Outcome::Quit;
    return report_;
  }

 private:
  int64_t now() const { return cw_.w.tickers.now(); }

  // Called at every base tick: the first tick of an end sequence shows how
  // the game ended; the "GO!" after a game over is where a whole game ends.
  void follow(const FrmGulpo& w) {
    if (gameOver_) {
      nextGameStarted_ = nextGameStarted_ || w.ui.pctBox.enabled;
      return;
    }
    if (!w.enabled(Ticker::tmrEnd) || w.state.EndCount != 1) return;
    if (w.ui.lblStart.caption == "WON!") {
      report_.outcome = Outcome::Won;
    } else if (w.ui.lblStart.caption == "LOST!") {
      report_.outcome = w.state.TimeLeft == 0 ? Outcome::LostByTime : Outcome::LostByCatches;
    } else {
      return;  // a life lost: the same game goes on
    }
    gameOver_ = true;
  }

  void runFor(int64_t ms) {
    cw_.runTo(now() + ms);
    report_.script += "run " + std::to_string(ms) + "\n";
  }

  void press(uint16_t code, bool shift = false, bool ctrl = false, bool alt = false) {
    cw_.key(code, shift, ctrl, alt);
    ++report_.keys;
    report_.script += sim::keyLine({code, shift, ctrl, alt}) + "\n";
  }

  void pressWithModifiers(uint16_t code) { press(code, dice_.percent(12), dice_.percent(12), dice_.percent(12)); }

  uint16_t anyArrow() { return kArrowKeys[static_cast<size_t>(dice_.between(0, 3))]; }

  // Waits a while, then does one thing a player (or a cat on the keyboard) does.
  void act() {
    const int pause = static_cast<int>(dice_.between(1, 100));
    if (pause <= 45) {
      runFor(dice_.between(0, 40));
    } else if (pause <= 85) {
      runFor(dice_.between(40, 600));
    } else if (pause <= 97) {
      runFor(dice_.between(600, 4000));
    } else {
      // The process was stopped or starved, then woke late.
      const int64_t late = dice_.between(11, 3000);
      cw_.wakeLateAt(now() + late);
      ++report_.lateWakes;
      report_.script += std::string(sim::kWakeCommand) + " " + std::to_string(late) + "\n";
    }

    if (cw_.failed()) return;  // keep the script ending where the fault showed
    const int what = static_cast<int>(dice_.between(1, 1000));
    if (what <= 700) {
      pressWithModifiers(anyArrow());
    } else if (what <= 780) {
      holdKey(anyArrow());
    } else if (what <= 850) {
      for (int64_t n = dice_.between(2, 20); n > 0; --n) pressWithModifiers(anyArrow());  // a storm, all at once
    } else if (what <= 950) {
      pressWithModifiers(otherKey());
    } else if (what <= 990) {
      // A held key that is no arrow: Shift, Ctrl, a letter.
      holdKey(otherKey());
    } else if (what <= 998) {
      if (mayQuit_ || !cw_.w.ui.pctBox.enabled) pressWithModifiers(kVkEscape);
    } else if (mayQuit_) {
      cw_.close();
      report_.script += "close\n";
    }
  }

  // Any key but Esc, which act() presses on purpose.
  uint16_t otherKey() {
    uint16_t code = 0;
    switch (dice_.between(0, 3)) {
      case 0: code = static_cast<uint16_t>(dice_.between('A', 'Z')); break;
      case 1: code = static_cast<uint16_t>(dice_.between(kVkShift, kVkAlt)); break;  // the modifiers themselves
      case 2: code = static_cast<uint16_t>(dice_.between(0, 255)); break;
      default: code = static_cast<uint16_t>(dice_.between(0, 65535)); break;
    }
    return code == kVkEscape ? code + 1 : code;
  }

  // Auto-repeat: the key again after the repeat delay, then at the repeat rate.
  void holdKey(uint16_t code) {
    pressWithModifiers(code);
    runFor(dice_.between(250, 660));
    for (int64_t n = dice_.between(1, 60); n > 0 && !cw_.w.ended(); --n) {
      press(code);
      runFor(dice_.between(25, 50));
    }
  }

  Dice dice_;
  CheckedWindow cw_;
  GameReport report_;
  bool mayQuit_ = false;
  bool gameOver_ = false;
  bool nextGameStarted_ = false;
};

}  // namespace

GameReport playRandomGame(uint64_t seed) { return RandomPlayer(seed).play(); }

}  // namespace gulpo
