// The game as the real-time loop sees it, with the loop recorder told of
// every advance. The loop drives this in place of the game itself, through
// the same loop interface, so the harness needs no hook into the game.
#pragma once

#include "app/loop_interface.h"
#include "loop_recorder.h"

namespace gulpo::bench {

class WatchedGame final : public LoopInterface {
 public:
  WatchedGame(LoopInterface& game, LoopRecorder& recorder) : game_(game), recorder_(recorder) {}

  int64_t nextDue() const override { return game_.nextDue(); }
  void advance(int64_t until, CatchUp mode) override {
    recorder_.beforeAdvance(until);
    game_.advance(until, mode);
    recorder_.afterAdvance();
  }
  void key(KeyPress press) override { game_.key(press); }
  void close() override { game_.close(); }
  bool ended() const override { return game_.ended(); }
  const Controls& controls() const override { return game_.controls(); }
  const TickerFacility& schedule() const override { return game_.schedule(); }

 private:
  LoopInterface& game_;
  LoopRecorder& recorder_;
};

}  // namespace gulpo::bench
