#include "sdl/command_line.h"

#include <string_view>

namespace gulpo::sdl {

Command parseCommandLine(int argc, const char* const* argv) {
  if (argc <= 1) return Command::Play;
  if (argc > 2) return Command::Misuse;
  const std::string_view word = argv[1];
  if (word == "--help") return Command::Help;
  if (word == "--version") return Command::Version;
  return Command::Misuse;
}

void printUsage(std::FILE* to) {
  std::fputs(
      "Usage: gulpo [--help | --version]\n"
      "A maze game in a window: steer the ball with the arrow keys and eat every\n"
      "dot before the clock runs out; a ghoul that lands on you costs a life.\n"
      "Esc or the close box quits.\n"
      "  --help     show this text and exit\n"
      "  --version  show the version and exit\n",
      to);
}

void printVersion(std::FILE* to) { std::fputs("gulpo " GULPO_VERSION "\n", to); }

}  // namespace gulpo::sdl
