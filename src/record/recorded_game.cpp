#include "record/recorded_game.h"

#include <string>

namespace gulpo::record {

namespace {
// A replay checks itself at least this often, in ms of game time.
constexpr int64_t kCheckpointEvery = 1000;
}  // namespace

RecordedGame::RecordedGame(FrmGulpo& game, uint64_t seed, std::string_view version, RecordingFile& file)
    : game_(game), file_(file) {
  file_.line(sim::recordingHead("gulpo " + std::string(version), seed));
  file_.flush();
}

void RecordedGame::advance(int64_t until, CatchUp mode) {
  const int64_t from = game_.tickers.now();
  if (until <= from) return;
  // Only a late wake that skips a due tick differs from a plain run.
  if (mode == CatchUp::LatestOnly && game_.tickers.lateWakeSkipsTicks(until)) {
    writePendingRun();
    file_.line(std::string(sim::kWakeCommand) + " " + std::to_string(until - from));
  } else {
    pendingRunMs_ += until - from;  // runs in a row add up to one
  }
  game_.advance(until, mode);

  const bool ending = game_.enabled(Ticker::tmrEnd);
  const bool stretchEnded = ending && !stretchEnding_;
  stretchEnding_ = ending;
  if (stretchEnded || game_.tickers.now() - lastCheckpoint_ >= kCheckpointEvery) checkpoint();
}

void RecordedGame::key(KeyPress press) {
  const bool wasEnded = game_.ended();
  writePendingRun();
  file_.line(sim::keyLine(press));
  game_.key(press);
  if (!wasEnded && game_.ended()) endSeen_ = sim::GameEnd::Esc;
}

void RecordedGame::close() {
  const bool wasEnded = game_.ended();
  writePendingRun();
  file_.line("close");
  game_.close();
  if (!wasEnded) endSeen_ = sim::GameEnd::CloseBox;
}

void RecordedGame::finish(sim::GameEnd how) {
  if (finished_) return;
  finished_ = true;
  checkpoint();
  file_.line(std::string(sim::kEndCommand) + " " + std::string(sim::gameEndName(how)));
  file_.flush();
}

void RecordedGame::writePendingRun() {
  if (pendingRunMs_ == 0) return;
  file_.line("run " + std::to_string(pendingRunMs_));
  pendingRunMs_ = 0;
}

void RecordedGame::checkpoint() {
  writePendingRun();
  file_.line(sim::checkpointLine(game_));
  file_.flush();
  lastCheckpoint_ = game_.tickers.now();
}

}  // namespace gulpo::record
