// The game's ghoul tick and movers ask their wall and dot questions of the
// tile grid. Random games, with the actors also placed anywhere, on the board
// or far off it and off the 10-twip grid, must run tick for tick exactly as
// the same handlers asking a linear scan over every tile instead.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "app/frm_gulpo.h"
#include "linear_tiles.h"

namespace gulpo::test {
namespace {

// Everything the movers and ghouls can change, and what follows from it, as
// numbers, into storage reused from tick to tick.
void observe(const FrmGulpo& w, std::vector<int64_t>& v) {
  v.clear();
  for (const StateField& field : kStateFields) v.push_back(field.of(w.state));
  v.insert(v.end(), {static_cast<int64_t>(w.state.CatchArmed), w.ended(), w.ui.pctBox.enabled,
                     static_cast<int64_t>(w.ui.imgGulpo.picture), w.ui.imgGulpo.left, w.ui.imgGulpo.top});
  for (int g = 1; g <= 4; ++g) {
    v.push_back(w.ui.ghoul(g).left);
    v.push_back(w.ui.ghoul(g).top);
  }
  for (int i = 0; i < kTickerCount; ++i) {
    const auto t = static_cast<Ticker>(i);
    v.push_back(w.enabled(t) ? w.tickers.due(t) : -1);
  }
  for (const Image& dot : w.ui.dots()) v.push_back(dot.visible);
  for (const Image* life : {&w.ui.imgVie1, &w.ui.imgVie2, &w.ui.imgVie3}) v.push_back(life->visible);
}

bool sameCaptions(const FrmGulpo& a, const FrmGulpo& b) {
  return a.ui.lblScore.caption == b.ui.lblScore.caption && a.ui.lblStart.caption == b.ui.lblStart.caption;
}

// xorshift64: a fixed sequence of events per game.
struct Draws {
  uint64_t s;
  uint64_t next() {
    s ^= s << 13;
    s ^= s >> 7;
    s ^= s << 17;
    return s;
  }
  int64_t in(int64_t low, int64_t high) {
    return low + static_cast<int64_t>(next() % static_cast<uint64_t>(high - low + 1));
  }
};

// An offset from a tile position: mostly one at the edge of a rule (a twip
// off the grid, half a tile, the 299-twip reach, a whole tile), else any.
int32_t offTile(Draws& d) {
  constexpr int32_t kEdges[] = {0, 1, 9, 10, 149, 150, 151, 290, 299, 300};
  const int32_t sign = d.in(0, 1) ? 1 : -1;
  return d.in(0, 3) ? sign * kEdges[d.in(0, std::size(kEdges) - 1)] : static_cast<int32_t>(d.in(-300, 300));
}

// A position anywhere: mostly on or near a tile of the maze, sometimes
// anywhere around it or far outside.
std::pair<int32_t, int32_t> anyPosition(Draws& d) {
  const auto column = static_cast<int32_t>(300 * d.in(0, 18));
  const auto row = static_cast<int32_t>(300 * d.in(0, 22));
  switch (d.in(0, 4)) {
    case 0: return {column, row};
    case 1: return {column + offTile(d), row};
    case 2: return {column, row + offTile(d)};
    case 3: return {static_cast<int32_t>(d.in(-900, 6300)), static_cast<int32_t>(d.in(-900, 7500))};
    default:
      return {static_cast<int32_t>(d.in(-1'000'000, 1'000'000)), static_cast<int32_t>(d.in(-1'000'000, 1'000'000))};
  }
}

// One event, done alike to both windows: mostly arrow keys, sometimes an actor
// placed anywhere, a stray heading or the maze refilled.
void randomEvent(Draws& d, FrmGulpo& a, FrmGulpo& b) {
  const int64_t kind = d.in(0, 99);
  if (kind < 70) {
    const uint16_t key = kArrowKeys[static_cast<size_t>(d.in(0, 3))];
    a.key({key});
    b.key({key});
  } else if (kind < 90) {
    const auto [left, top] = anyPosition(d);
    const int sprite = static_cast<int>(d.in(0, 4));
    for (FrmGulpo* w : {&a, &b}) {
      Image& image = sprite == 0 ? w->ui.imgGulpo : w->ui.ghoul(sprite);
      image.left = left;
      image.top = top;
    }
  } else if (kind < 95) {
    const auto heading = static_cast<int32_t>(d.in(0, 5));
    a.state.Direction = b.state.Direction = heading;
  } else {
    for (FrmGulpo* w : {&a, &b}) {
      for (Image& dot : w->ui.editDots()) dot.visible = true;
    }
  }
}

TEST(ScanEquality, RandomGamesMatchTheLinearScansAtEveryBaseTick) {
  constexpr uint64_t kGames = 80;
  constexpr int64_t kGameLength = 100'000;  // ms
  for (uint64_t game = 1; game <= kGames; ++game) {
    static const LinearTiles scans;
    FrmGulpo fast(game);
    FrmGulpo linear(game, scans);
    Draws draws{0x9E3779B97F4A7C15ull * game};
    int64_t nextEvent = draws.in(10, 400);
    std::vector<int64_t> seenFast;
    std::vector<int64_t> seenLinear;
    for (int64_t t = 10; t <= kGameLength; t += 10) {
      fast.advance(t);
      linear.advance(t);
      observe(fast, seenFast);
      observe(linear, seenLinear);
      ASSERT_EQ(seenFast, seenLinear) << "game " << game << " diverged at " << t << " ms";
      ASSERT_TRUE(sameCaptions(fast, linear)) << "game " << game << " diverged at " << t << " ms";
      if (t >= nextEvent) {
        randomEvent(draws, fast, linear);
        nextEvent = t + draws.in(10, 400);
      }
    }
  }
}

}  // namespace
}  // namespace gulpo::test
