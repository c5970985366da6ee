// The scenario runner: executes a script, one command a line, against a fresh
// window on a virtual clock, writing a JSON state line for every `print`.
// A recording of a real game is such a script (recording_format.h); it may
// also be played up to a given time and resumed, to replay it in real time.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>

#include "app/frm_gulpo.h"
#include "script/recording_format.h"
#include "script/script_reader.h"
#include "script/script_source.h"

namespace gulpo::sim {

class ScenarioRunner {
 public:
  // The runner seeds the random source with 1, in place of the clock.
  explicit ScenarioRunner(std::ostream& out) : window_(1), out_(out) {}

  enum class Outcome {
    Done,          // the script ran to its end and its output was written
    RecordingCut,  // ... but it is a recording that stops before the game's end
    CheckDiffers,  // a checkpoint differs, reported on `err` as "line N: at T ms ..."
    Waiting,       // runUntil() only: the next step lies after the time given
    ScriptError,   // a bad line, reported on `err` as "line N: what is wrong"
    ReadFailed,    // the source failed: its error() says why
    WriteFailed,   // the output stream failed
  };

  // Runs a whole script. It stops at the first bad line, differing
  // checkpoint, read failure or write failure; the output is flushed before
  // a script error is reported. The caller knows the file and the stream and
  // reports their failures.
  Outcome runScript(ScriptSource& in, std::ostream& err);

  // Runs the script as far as virtual time `until`: a `run` that reaches
  // past it runs up to it, a `wake` after it waits whole (a late wake cannot
  // be split). Returns Waiting there; a later call with a later time goes on.
  Outcome runUntil(ScriptReader& reader, std::ostream& err, int64_t until);
  // While Waiting: the virtual time at which something happens next (a
  // ticker due, or the end of the step that waits).
  int64_t nextDue() const;

  // Whether the script began as a recording, and how the game ended if its
  // `end` line was reached.
  bool isRecording() const { return recording_; }
  std::optional<GameEnd> gameEnd() const { return gameEnd_; }

  // The window the script drives, for tests that look past the printed state.
  const FrmGulpo& window() const { return window_; }

 private:
  // Reads the rest of the line whose first word the reader holds and runs
  // it. Returns "" or the fault; sets `readFailed` when the source failed.
  std::string runCommand(ScriptReader& reader, bool& readFailed);
  // Runs the step in progress as far as `until`; true when it is done.
  bool settle(int64_t until);

  FrmGulpo window_;
  std::ostream& out_;
  // The step in progress: virtual time to reach, and how (-1: none).
  int64_t pendingTo_ = -1;
  CatchUp pendingMode_ = CatchUp::EveryBaseTick;
  bool anyCommand_ = false;
  bool recording_ = false;
  std::optional<GameEnd> gameEnd_;
  std::string checkDiffers_;
};

}  // namespace gulpo::sim
