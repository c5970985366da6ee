// gulpo-sim [SCRIPT | -]: runs a scenario script (or standard input) against
// the game's logic on a virtual clock and prints a JSON state line per `print`.
// A recording of a real game is such a script, its checkpoints checked.
// A checkpoint that differs ends with one line and status 1, any other
// failure with one line and status 2.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <new>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>

#include "script/fd_output.h"
#include "script/recording_format.h"
#include "script/safe_quote.h"
#include "script/scenario_runner.h"
#include "script/script_source.h"
#include "script/standard_descriptors.h"

namespace {

constexpr std::string_view kUsageLine = "usage: gulpo-sim [SCRIPT | -]\n";
constexpr std::string_view kHelp =
    "Runs a scenario script against the game's logic on a virtual clock and\n"
    "prints the state as a JSON line for every 'print'. Reads standard input\n"
    "when SCRIPT is '-' or not given. A game recorded with 'gulpo --record FILE'\n"
    "is such a script: 'gulpo-sim FILE' replays it and checks every checkpoint.\n"
    "\n"
    "One command a line; '#' starts a comment:\n"
    "  run N                advance N ms, delivering every 10 ms base tick\n"
    "  key K [shift] [ctrl] [alt]\n"
    "                       press Up, Down, Left, Right, Esc or a virtual-key code\n"
    "  close                close the window with its close box\n"
    "  random R...          queue values 0 <= R < 1 for the next random draws\n"
    "  seed N               seed the random generator (1 at the start)\n"
    "  set FIELD V          write a field of GameState\n"
    "  move SPRITE L T      place imgGulpo or a ghoul, imgGhoul1... (twips)\n"
    "  dot L T show|hide    show or hide the dot at Left L, Top T\n"
    "  dots show|hide       show or hide every dot\n"
    "  enable NAME          enable a ticker (tmrStart ... tmrBouche) or pctBox\n"
    "  disable NAME         disable one\n"
    "  print                write the state as one JSON line\n"
    "Commands of recordings:\n"
    "  recording V          the recording's format version (1): the first command\n"
    "  wake N               advance N ms as the game does after waking late: only\n"
    "                       the latest base tick runs, each due ticker fires once\n"
    "  check STATE          the state must equal STATE, a state line (JSON)\n"
    "  end HOW              the game ended: esc, close, signal or display\n"
    "\n"
    "Exit status: 0 when the script ran to its end (a recording without its\n"
    "'end' line is replayed to its last line, with a note on standard error),\n"
    "1 when a checkpoint differs, 2 for a bad script or a failure to read it or\n"
    "to write the output.\n";

int failure(const std::string& what, int error) {
  std::cerr << "gulpo-sim: " << what << ": " << std::strerror(error) << '\n';
  return 2;
}

int writeFailure(gulpo::sim::FdOutputBuffer& out) { return failure("cannot write standard output", out.error()); }

// Opens the script on a descriptor above the standard ones: should one of
// those be closed, the script must not take its place (output written to
// the script's descriptor would fail with a misleading reason).
int openScript(const char* path) {
  const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0 || fd > STDERR_FILENO) return fd;
  const int moved = ::fcntl(fd, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
  const int error = errno;
  ::close(fd);
  errno = error;
  return moved;
}

int run(int argc, char** argv) {
  gulpo::sim::FdOutputBuffer outBuffer(STDOUT_FILENO);
  std::ostream out(&outBuffer);
  const std::string_view arg = argc == 2 ? argv[1] : "";
  if (arg == "--help") {
    out << kUsageLine << kHelp << std::flush;
    return out ? 0 : writeFailure(outBuffer);
  }
  if (argc > 2 || (arg.size() > 1 && arg.front() == '-')) {
    std::cerr << kUsageLine;
    return 2;
  }
  const bool fromStdin = argc == 1 || arg == "-";
  const std::string name = fromStdin ? "standard input" : gulpo::sim::safeQuoted(arg, false, SIZE_MAX);
  const int fd = fromStdin ? STDIN_FILENO : openScript(argv[1]);
  if (fd < 0) {
    const int error = errno;
    return failure("cannot read " + name, error);
  }

  gulpo::sim::FdSource in(fd);
  gulpo::sim::ScenarioRunner runner(out);
  // The runner's one line about the script ("line N: ..."), said as every
  // other line of this program is, after its name.
  std::ostringstream said;
  const gulpo::sim::ScenarioRunner::Outcome outcome = runner.runScript(in, said);
  if (!said.view().empty()) std::cerr << "gulpo-sim: " << said.view();
  switch (outcome) {
    case gulpo::sim::ScenarioRunner::Outcome::Done: return 0;
    case gulpo::sim::ScenarioRunner::Outcome::RecordingCut:
      std::cerr << "gulpo-sim: " << gulpo::sim::recordingCutNote(runner.window().tickers.now()) << "\n";
      return 0;
    case gulpo::sim::ScenarioRunner::Outcome::CheckDiffers: return 1;
    case gulpo::sim::ScenarioRunner::Outcome::Waiting:  // only runUntil() waits
    case gulpo::sim::ScenarioRunner::Outcome::ScriptError: return 2;
    case gulpo::sim::ScenarioRunner::Outcome::ReadFailed: return failure("cannot read " + name, in.error());
    case gulpo::sim::ScenarioRunner::Outcome::WriteFailed: return writeFailure(outBuffer);
  }
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  gulpo::sim::holdStandardDescriptors();
  try {
    return run(argc, argv);
  } catch (const std::bad_alloc&) {
    // Under a memory limit a long line can outgrow what is left. Written
    // without allocating: there may be nothing left to allocate.
    static constexpr char kLine[] = "gulpo-sim: out of memory\n";
    const ssize_t written = ::write(STDERR_FILENO, kLine, sizeof kLine - 1);
    static_cast<void>(written);
    return 2;
  }
}
