// The scenario runner: executes a script, one command a line, against a fresh
// window on a virtual clock, writing a JSON state line for every `print`.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

#include "app/frm_gulpo.h"
#include "script_reader.h"
#include "script_source.h"

namespace gulpo::sim {

class ScenarioRunner {
 public:
  // The runner seeds the random source with 1, in place of the clock.
  explicit ScenarioRunner(std::ostream& out) : window_(1), out_(out) {}

  enum class Outcome {
    Done,         // the script ran to its end and its output was written
    ScriptError,  // a bad line, reported on `err` as "line N: what is wrong"
    ReadFailed,   // the source failed: its error() says why
    WriteFailed,  // the output stream failed
  };

  // Runs a whole script. It stops at the first bad line, read failure or
  // write failure; the output is flushed before a script error is reported.
  // The caller knows the file and the stream and reports their failures.
  Outcome runScript(ScriptSource& in, std::ostream& err);

  // The window the script drives, for tests that look past the printed state.
  const FrmGulpo& window() const { return window_; }

 private:
  // Reads the rest of the line whose first word the reader holds and runs
  // it. Returns "" or the fault; sets `readFailed` when the source failed.
  std::string runCommand(ScriptReader& reader, bool& readFailed);

  FrmGulpo window_;
  std::ostream& out_;
};

}  // namespace gulpo::sim
