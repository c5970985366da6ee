// The game with every input at the loop seam written down as it happens: a
// wrapper of the same loop interface, beside the benchmark's watcher, so the
// loop drives it in place of the game and the rules stay as they are.
//
// It writes a gulpo-sim script (see recording_format.h): the seed, the time
// that passes (a late wake as such), each key and the close box, and a
// checkpoint of the whole state at least once a second of game time, when
// a stretch of play ends and at the end, where the file is also flushed.
#pragma once

#include <cstdint>
#include <string_view>

#include "app/frm_gulpo.h"
#include "record/recording_file.h"
#include "script/recording_format.h"

namespace gulpo::record {

class RecordedGame final : public LoopInterface {
 public:
  // `game` was just created with `seed`; `version` is the game's own.
  RecordedGame(FrmGulpo& game, uint64_t seed, std::string_view version, RecordingFile& file);

  int64_t nextDue() const override { return game_.nextDue(); }
  void advance(int64_t until, CatchUp mode) override;
  void key(KeyPress press) override;
  void close() override;
  bool ended() const override { return game_.ended(); }
  const Controls& controls() const override { return game_.controls(); }
  const TickerFacility& schedule() const override { return game_.schedule(); }

  // How the game ended as far as the seam saw it: Esc or the close box. A
  // signal or a lost display the front end knows better.
  sim::GameEnd endSeen() const { return endSeen_; }
  // The last checkpoint and how the game ended; writes out everything.
  void finish(sim::GameEnd how);

 private:
  void writePendingRun();
  void checkpoint();

  FrmGulpo& game_;
  RecordingFile& file_;
  int64_t pendingRunMs_ = 0;  // time passed with every base tick, not yet written
  int64_t lastCheckpoint_ = 0;
  bool stretchEnding_ = false;  // whether the end sequence was running
  bool finished_ = false;
  sim::GameEnd endSeen_ = sim::GameEnd::CloseBox;
};

}  // namespace gulpo::record
