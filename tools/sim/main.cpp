// gulpo-sim [SCRIPT | -]: runs a scenario script (or standard input) against
// the game's logic on a virtual clock and prints a JSON state line per `print`.
// Any failure ends with one line on standard error and status 2.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <ostream>
#include <string>
#include <string_view>

#include "fd_output.h"
#include "safe_quote.h"
#include "scenario_runner.h"
#include "script_source.h"

namespace {

constexpr std::string_view kUsageLine = "usage: gulpo-sim [SCRIPT | -]\n";
constexpr std::string_view kHelp =
    "Runs a scenario script against the game's logic on a virtual clock and\n"
    "prints the state as a JSON line for every 'print'. Reads standard input\n"
    "when SCRIPT is '-' or not given. Exit status: 0 when the script ran to its\n"
    "end, 2 for a bad script or a failure to read it or to write the output.\n";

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

}  // namespace

int main(int argc, char** argv) {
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
  switch (runner.runScript(in, std::cerr)) {
    case gulpo::sim::ScenarioRunner::Outcome::Done: return 0;
    case gulpo::sim::ScenarioRunner::Outcome::ScriptError: return 2;
    case gulpo::sim::ScenarioRunner::Outcome::ReadFailed: return failure("cannot read " + name, in.error());
    case gulpo::sim::ScenarioRunner::Outcome::WriteFailed: return writeFailure(outBuffer);
  }
  return 2;
}
