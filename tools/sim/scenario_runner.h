// The scenario runner: executes a script, one command a line, against a fresh
// window on a virtual clock, writing a JSON state line for every `print`.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

#include "app/frm_gulpo.h"

namespace gulpo::sim {

class ScenarioRunner {
 public:
  // The runner seeds the random source with 1, in place of the clock.
  explicit ScenarioRunner(std::ostream& out) : window_(1), out_(out) {}

  // Runs one line. Returns "" on success, else what is wrong with it.
  std::string runLine(std::string_view line);

  // Runs a whole script. A bad line stops it with one line on `err` naming
  // the line and the fault; returns the exit status (0, or 2 for a bad script).
  int runScript(std::istream& in, std::ostream& err);

 private:
  FrmGulpo window_;
  std::ostream& out_;
};

}  // namespace gulpo::sim
