/*
 * Turns the program's words into a Command and prints the usage and version texts. No words mean
 * play; a lone --help or --version asks for that text; otherwise every word from the first on goes
 * to takeRecordOption, which fills the options, and any word it refuses makes the whole line a
 * misuse.
 */
#include "sdl/command_line.h"

#include <string_view>

#include "sdl/record_options.h"

namespace gulpo::sdl {

Command parseCommandLine(int argc, const char* const* argv, FrontEndOptions& options) {
  if (argc <= 1) return Command::Play;
  const std::string_view word = argv[1];
  // With any word after it, --help is not Help: it goes to takeRecordOption like every other word.
  if (argc == 2 && word == "--help") return Command::Help;
  if (argc == 2 && word == "--version") return Command::Version;
  for (int i = 1; i < argc; ++i) {
    if (!takeRecordOption(argc, argv, i, options)) return Command::Misuse;
  }
  return Command::Play;
}

void printUsage(std::FILE* to) {
  std::fputs(
      "Usage: gulpo [--record FILE | --replay FILE | --help | --version]\n"
      "A maze game in a window: steer the ball with the arrow keys and eat every\n"
      "dot before the clock runs out; a ghoul that lands on you costs a life.\n"
      "Esc or the close box quits.\n"
      "  --record FILE  play as usual and write the game to FILE as it goes\n"
      "  --replay FILE  watch a recorded game again in the window (Esc to quit)\n"
      "  --help     show this text and exit\n"
      "  --version  show the version and exit\n",
      to);
}

// GULPO_VERSION must be a string literal, joined to its neighbours at compile time.
void printVersion(std::FILE* to) { std::fputs("gulpo " GULPO_VERSION "\n", to); }

}  // namespace gulpo::sdl
