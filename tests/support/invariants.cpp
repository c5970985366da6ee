#include "invariants.h"

#include <array>
#include <string_view>

#include "board/maze.h"

namespace gulpo {

namespace {

using Broken = std::vector<std::string>;

// The cells of the solid wall tiles, so that a check asks a few cells
// instead of scanning every tile at every base tick. The tiles never move.
class SolidCells {
 public:
  SolidCells() {
    for (const Cell& c : mazeTiles().solid) solid_[static_cast<size_t>(c.top / kTile)][static_cast<size_t>(c.left / kTile)] = true;
  }
  bool at(int64_t column, int64_t row) const {
    return column >= 0 && column < kColumns && row >= 0 && row < kRows && solid_[static_cast<size_t>(row)][static_cast<size_t>(column)];
  }

 private:
  std::array<std::array<bool, kColumns>, kRows> solid_{};
};

const SolidCells& solidCells() {
  static const SolidCells cells;
  return cells;
}

// Division rounding down and up, for coordinates off the board too (b > 0).
int64_t floorDiv(int64_t a, int64_t b) { return a / b - (a % b < 0 ? 1 : 0); }
int64_t ceilDiv(int64_t a, int64_t b) { return -floorDiv(-a, b); }

std::string at(const Image& image) { return std::to_string(image.left) + "," + std::to_string(image.top); }

struct FieldRange {
  std::string_view name;
  int32_t GameState::*field;
  int32_t low;
  int32_t high;
  int32_t step;
};

// Between events every field stays within these bounds, whatever the keys.
constexpr std::array<FieldRange, 11> kRanges{{
    {"Direction", &GameState::Direction, 0, 4, 1},
    {"MouthCount", &GameState::MouthCount, -20, 19, 1},  // 20 wraps to -20 within the tick
    {"StartCount", &GameState::StartCount, 0, 60, 1},
    {"Score", &GameState::Score, 0, kWinningScore, kDotValue},
    {"TimeLeft", &GameState::TimeLeft, 0, kClockUnits, 1},
    {"EndCount", &GameState::EndCount, 0, 50, 1},
    {"GhoulDir1", &GameState::GhoulDir1, 0, 4, 1},
    {"GhoulDir2", &GameState::GhoulDir2, 0, 4, 1},
    {"GhoulDir3", &GameState::GhoulDir3, 0, 4, 1},
    {"GhoulDir4", &GameState::GhoulDir4, 0, 4, 1},
    {"Lives", &GameState::Lives, 0, kLivesPerGame, 1},
}};

void checkRanges(const GameState& s, Broken& broken) {
  for (const FieldRange& r : kRanges) {
    const int32_t v = s.*r.field;
    if (v < r.low || v > r.high || (v - r.low) % r.step != 0) {
      broken.push_back(std::string(r.name) + " is " + std::to_string(v) + ", outside " + std::to_string(r.low) +
                       ".." + std::to_string(r.high) + (r.step > 1 ? " in steps of " + std::to_string(r.step) : ""));
    }
  }
  if (s.CatchArmed != 0.0f && s.CatchArmed != 1.0f) {
    broken.push_back("CatchArmed is " + std::to_string(s.CatchArmed) + ", neither 0 nor 1");
  }
}

void checkMovers(const FrmGulpo& w, Broken& broken) {
  if (w.enabled(Ticker::tmrLeftRight) && w.enabled(Ticker::tmrUpDown)) {
    broken.push_back("tmrLeftRight and tmrUpDown are both enabled");
  }
}

// The game is over (won, or lost by time or catches) and its end sequence
// has shown every dot again, or has already handed over to the countdown
// whose "Set..." starts the new game. The score of the old game still stands
// then, over a full maze. At window open it holds too: TimeLeft is still 0.
bool mazeRefilledForNewGame(const FrmGulpo& w) {
  const GameState& s = w.state;
  const bool over = s.Lives == 0 || s.TimeLeft == 0 || s.Score == kWinningScore;
  if (!over) return false;
  if (w.enabled(Ticker::tmrEnd)) return s.EndCount >= 20;  // the refill comes at the 20th tick
  return w.enabled(Ticker::tmrStart) && s.StartCount < 20;  // "Set..." comes at the 20th tick
}

void checkScore(const FrmGulpo& w, Broken& broken) {
  int hidden = 0;
  for (const Image& dot : w.ui.dots) hidden += dot.visible ? 0 : 1;
  if (mazeRefilledForNewGame(w)) {
    if (hidden != 0) broken.push_back(std::to_string(hidden) + " dots hidden after the refill for a new game");
  } else if (w.state.Score != kDotValue * hidden) {
    broken.push_back("Score is " + std::to_string(w.state.Score) + " but " + std::to_string(hidden) +
                     " dots are hidden");
  }
}

// Both readouts start as "0" over fields that read 0, and every handler that
// writes Score or TimeLeft writes its readout in the same breath.
void checkReadouts(const FrmGulpo& w, Broken& broken) {
  if (w.ui.lblScore.caption != std::to_string(w.state.Score)) {
    broken.push_back("lblScore shows \"" + w.ui.lblScore.caption + "\" but Score is " + std::to_string(w.state.Score));
  }
  if (w.ui.lblTime.caption != std::to_string(w.state.TimeLeft)) {
    broken.push_back("lblTime shows \"" + w.ui.lblTime.caption + "\" but TimeLeft is " +
                     std::to_string(w.state.TimeLeft));
  }
}

void checkPlayer(const FrmGulpo& w, Broken& broken) {
  const Image& p = w.ui.imgGulpo;
  if (p.left < 0 || p.left > 5400 || p.top < 0 || p.top > 6600) {
    broken.push_back("imgGulpo at " + at(p) + " is off the board");
  }
  if (p.left % kTile == 0 && p.top % kTile == 0 && solidCells().at(p.left / kTile, p.top / kTile)) {
    broken.push_back("imgGulpo at " + at(p) + " stands on a solid wall tile");
  }
}

void checkGhouls(const FrmGulpo& w, Broken& broken) {
  for (int n = 1; n <= 4; ++n) {
    const Image& g = w.ui.ghoul(n);
    auto report = [&](const std::string& what) {
      broken.push_back("imgGhoul" + std::to_string(n) + " at " + at(g) + " " + what);
    };
    if (g.top < 2400 || g.top > 6300) report("is outside Top 2400..6300");
    if (g.left % kTile != 0 && g.top % kTile != 0) report("is on neither a tile row nor a tile column");
    if (g.left % kStep != 0 || g.top % kStep != 0) report("is off the 10-twip grid");
    // The tiles it overlaps are those less than a tile away on both axes.
    for (int64_t row = ceilDiv(g.top - kTile + 1, kTile); row <= floorDiv(g.top + kTile - 1, kTile); ++row) {
      for (int64_t col = ceilDiv(g.left - kTile + 1, kTile); col <= floorDiv(g.left + kTile - 1, kTile); ++col) {
        if (solidCells().at(col, row)) {
          report("overlaps the solid wall tile at " + std::to_string(col * kTile) + "," + std::to_string(row * kTile));
        }
      }
    }
  }
}

// The keyboard is off from the first tick of an end sequence (EndCount 1) to
// the next "GO!" (StartCount 40): through the end sequence and the countdown.
void checkKeyboardGate(const FrmGulpo& w, Broken& broken) {
  if (!w.ui.pctBox.enabled) return;
  const GameState& s = w.state;
  if (w.enabled(Ticker::tmrEnd) && s.EndCount >= 1) {
    broken.push_back("pctBox is enabled in the end sequence (EndCount " + std::to_string(s.EndCount) + ")");
  }
  if (w.enabled(Ticker::tmrStart) && s.StartCount < 40) {
    broken.push_back("pctBox is enabled before \"GO!\" (StartCount " + std::to_string(s.StartCount) + ")");
  }
}

}  // namespace

std::vector<std::string> brokenInvariants(const FrmGulpo& w) {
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
