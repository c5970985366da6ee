// A recorded game played back behind the loop seam, so that the game's own
// real-time loop shows it in the window as it was played. The recording's
// steps are taken as the loop's clock reaches them; its keys, not the
// keyboard, steer. Esc or the close box end the replay early.
#pragma once

#include <cstdint>
#include <functional>
#include <sstream>
#include <streambuf>
#include <string>

#include "app/loop_interface.h"
#include "script/scenario_runner.h"
#include "script/script_reader.h"
#include "script/script_source.h"

namespace gulpo::record {

// Where the printed states of a hand-made script go: nowhere.
class DiscardedOutput final : public std::ostream {
 public:
  DiscardedOutput() : std::ostream(&discard_) {}

 private:
  class Discard final : public std::streambuf {
   protected:
    int_type overflow(int_type c) override { return traits_type::not_eof(c); }
  };
  Discard discard_;
};

// Told of each step of loadRecording() as it starts, with what it waits
// for: "waiting for a writer on FIFO 'f'", "reading 'f'", "checking the
// recording 'f'".
using StepBegins = std::function<void(const std::string& note)>;

// Reads the recording at `path` whole and checks it as gulpo-sim would,
// before any window opens. Returns "" or one line saying what is wrong
// (without "gulpo: "), and the text in `text` (nothing there after a fault).
std::string loadRecording(
    const std::string& path, std::string& text, const StepBegins& step = [](const std::string&) {});

class ReplayedGame final : public LoopInterface {
 public:
  // `text` is a recording that loadRecording() accepted.
  explicit ReplayedGame(std::string text);

  int64_t nextDue() const override { return finished() ? -1 : runner_.nextDue(); }
  // Takes every step of the recording up to `until`, each as recorded, so
  // that a wake of the window's own loop, late or not, changes nothing.
  void advance(int64_t until, CatchUp mode) override;
  // Only Esc does anything: it ends the replay.
  void key(KeyPress press) override;
  void close() override { stopped_ = true; }
  bool ended() const override { return finished() || stopped_; }
  const Controls& controls() const override { return runner_.window().controls(); }
  const TickerFacility& schedule() const override { return runner_.window().schedule(); }

  // Once ended: the exit status (0, or 1 when a checkpoint differed) and
  // what to say about it on standard error ("" for nothing).
  int status() const;
  std::string message() const;

 private:
  // The recording has run to its end, or to a checkpoint that differs.
  bool finished() const { return outcome_ != sim::ScenarioRunner::Outcome::Waiting; }

  DiscardedOutput printed_;
  std::ostringstream errors_;
  sim::StringSource source_;
  sim::ScriptReader reader_;
  sim::ScenarioRunner runner_;
  sim::ScenarioRunner::Outcome outcome_ = sim::ScenarioRunner::Outcome::Waiting;
  bool stopped_ = false;
};

}  // namespace gulpo::record
