#include "invariants.h"

#include <string_view>

#include "board/maze.h"
#include "board/tile_grid.h"
#include "flow/countdown.h"
#include "flow/end_sequence.h"
#include "flow/game_over.h"

namespace gulpo {

namespace {

using Broken = std::vector<std::string>;

// Division rounding down and up, for coordinates off the board too (b > 0).
int64_t floorDiv(int64_t a, int64_t b) { return a / b - (a % b < 0 ? 1 : 0); }
int64_t ceilDiv(int64_t a, int64_t b) { return -floorDiv(-a, b); }

std::string at(const Image& image) { return std::to_string(image.left) + "," + std::to_string(image.top); }

void checkRanges(const GameState& s, Broken& broken) {
  for (const StateField& r : kStateFields) {
    const int32_t v = r.of(s);
    if (v < r.low || v > r.high || (v - r.low) % r.step != 0) {
      broken.push_back(std::string(r.name) + " is " + std::to_string(v) + ", outside " + std::to_string(r.low) + ".." +
                       std::to_string(r.high) + (r.step > 1 ? " in steps of " + std::to_string(r.step) : ""));
    }
  }
  if (s.CatchArmed != 0.0f && s.CatchArmed != 1.0f) {
    broken.push_back("CatchArmed is " + std::to_string(s.CatchArmed) + ", neither 0 nor 1");
  }
}

void checkMovers(const WindowRecord& w, Broken& broken) {
  if (w.enabled(Ticker::tmrLeftRight) && w.enabled(Ticker::tmrUpDown)) {
    broken.push_back("tmrLeftRight and tmrUpDown are both enabled");
  }
}

// The game is over (won, or lost by time or catches) and its end sequence
// has shown every dot again, or has already handed over to the countdown
// whose "Set..." starts the new game. The score of the old game still stands
// then, over a full maze. At window open it holds too: TimeLeft is still 0.
bool mazeRefilledForNewGame(const WindowRecord& w) {
  const GameState& s = w.state;
  if (!gameOver(s)) return false;
  if (w.enabled(Ticker::tmrEnd)) return s.EndCount >= kRefillAt;
  return w.enabled(Ticker::tmrStart) && s.StartCount < kSetAt;
}

void checkScore(const WindowRecord& w, Broken& broken) {
  int hidden = 0;
  for (const Image& dot : w.ui.dots()) hidden += dot.visible ? 0 : 1;
  if (mazeRefilledForNewGame(w)) {
    if (hidden != 0) broken.push_back(std::to_string(hidden) + " dots hidden after the refill for a new game");
  } else if (w.state.Score != kDotValue * hidden) {
    broken.push_back("Score is " + std::to_string(w.state.Score) + " but " + std::to_string(hidden) +
                     " dots are hidden");
  }
}

// Both readouts start as "0" over fields that read 0, and every handler that
// writes Score or TimeLeft writes its readout in the same breath.
void checkReadouts(const WindowRecord& w, Broken& broken) {
  if (w.ui.lblScore.caption != std::to_string(w.state.Score)) {
    broken.push_back("lblScore shows \"" + w.ui.lblScore.caption + "\" but Score is " + std::to_string(w.state.Score));
  }
  if (w.ui.lblTime.caption != std::to_string(w.state.TimeLeft)) {
    broken.push_back("lblTime shows \"" + w.ui.lblTime.caption + "\" but TimeLeft is " +
                     std::to_string(w.state.TimeLeft));
  }
}

void checkPlayer(const WindowRecord& w, Broken& broken) {
  const Image& p = w.ui.imgGulpo;
  if (p.left < 0 || p.left > kLastLeft || p.top < 0 || p.top > kLastTop) {
    broken.push_back("imgGulpo at " + at(p) + " is off the board");
  }
  if (p.left % kTile == 0 && p.top % kTile == 0 && tileGrid().solidAt(p.left / kTile, p.top / kTile)) {
    broken.push_back("imgGulpo at " + at(p) + " stands on a solid wall tile");
  }
}

void checkGhouls(const WindowRecord& w, Broken& broken) {
  for (const NamedSprite& sprite : kGhoulSprites) {
    const Image& g = sprite.in(w.ui);
    auto report = [&](const std::string& what) {
      broken.push_back(std::string(sprite.name) + " at " + at(g) + " " + what);
    };
    if (g.top < 2400 || g.top > 6300) report("is outside Top 2400..6300");
    if (g.left % kTile != 0 && g.top % kTile != 0) report("is on neither a tile row nor a tile column");
    if (g.left % kStep != 0 || g.top % kStep != 0) report("is off the 10-twip grid");
    // The tiles it overlaps are those less than a tile away on both axes.
    for (int64_t row = ceilDiv(g.top - kTile + 1, kTile); row <= floorDiv(g.top + kTile - 1, kTile); ++row) {
      for (int64_t col = ceilDiv(g.left - kTile + 1, kTile); col <= floorDiv(g.left + kTile - 1, kTile); ++col) {
        if (tileGrid().solidAt(col, row)) {
          report("overlaps the solid wall tile at " + std::to_string(col * kTile) + "," + std::to_string(row * kTile));
        }
      }
    }
  }
}

// The keyboard is off from the first tick of an end sequence (EndCount 1) to
// the next "GO!": through the end sequence and the countdown.
void checkKeyboardGate(const WindowRecord& w, Broken& broken) {
  if (!w.ui.pctBox.enabled) return;
  const GameState& s = w.state;
  if (w.enabled(Ticker::tmrEnd) && s.EndCount >= 1) {
    broken.push_back("pctBox is enabled in the end sequence (EndCount " + std::to_string(s.EndCount) + ")");
  }
  if (w.enabled(Ticker::tmrStart) && s.StartCount < kGoAt) {
    broken.push_back("pctBox is enabled before \"GO!\" (StartCount " + std::to_string(s.StartCount) + ")");
  }
}

}  // namespace

std::vector<std::string> brokenInvariants(const WindowRecord& w) {
  Broken broken;
  checkMovers(w, broken);
  checkRanges(w.state, broken);
  checkScore(w, broken);
  checkReadouts(w, broken);
  checkPlayer(w, broken);
  checkGhouls(w, broken);
  checkKeyboardGate(w, broken);
  return broken;
}

}  // namespace gulpo
