// The window frmGulpo: owns the state record, the tickers, every control and
// the random source, and routes the window's events to their handlers.
#pragma once

#include <cstdint>

#include "app/random_source.h"
#include "app/tickers.h"
#include "game/game_state.h"
#include "ui/layout.h"

namespace gulpo {

// The platform's virtual-key codes that the game knows.
inline constexpr uint16_t kVkEscape = 27;
inline constexpr uint16_t kVkLeft = 37;
inline constexpr uint16_t kVkUp = 38;
inline constexpr uint16_t kVkRight = 39;
inline constexpr uint16_t kVkDown = 40;

class FrmGulpo final : public TickSink {
 public:
  // Creates the window at time 0, every control as laid out, only tmrStart
  // enabled, and runs the load handler, which seeds the random source with
  // clockSeed (the game passes the time of day, the runner its own seed).
  explicit FrmGulpo(uint64_t clockSeed);

  GameState state;
  TickerFacility tickers;
  Controls ui;
  RandomSource random;

  // Events of the window.
  void advance(int64_t until, CatchUp mode = CatchUp::EveryBaseTick);
  // A key pressed while the window is active; it reaches the key-down handler
  // of pctBox only while pctBox is enabled.
  void keyDown(uint16_t keyCode, bool shift = false, bool ctrl = false, bool alt = false);
  // The close box.
  void close() { endProgram(); }

  // Ends the program at once: no handler runs after this.
  void endProgram() { ended_ = true; }
  bool ended() const { return ended_; }

  // Enables or disables a ticker, or pctBox, as the handlers do.
  void enable(Ticker ticker) { tickers.enable(ticker); }
  void disable(Ticker ticker) { tickers.disable(ticker); }
  bool enabled(Ticker ticker) const { return tickers.enabled(ticker); }

  // TickSink
  void tick(Ticker ticker) override;
  bool stopped() const override { return ended_; }

 private:
  void load();

  bool ended_ = false;
};

}  // namespace gulpo
