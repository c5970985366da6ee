#include "host/command_line.h"

#include <array>
#include <charconv>
#include <string_view>

#include "host/shown_environment.h"

namespace gulpo::host {

namespace {

// Quoted and escaped: a word holding a newline or an escape sequence must
// never break the one line or reach the terminal raw.
std::string quoted(std::string_view word) { return shownWord(word); }

// Reads the value of --scale; an empty string when it is good, else the
// line that says what is wrong with it.
std::string takeScale(CommandLine& line, std::string_view value) {
  line.scaleGiven = true;
  if (value == "auto") return {};
  int scale = 0;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), scale);
  if (value.empty() || error != std::errc{} || end != value.data() + value.size() || scale < kMinScaleOption ||
      scale > kMaxScaleOption) {
    return "--scale takes a whole number from 1 to 8, not " + quoted(value);
  }
  line.scale = scale;
  return {};
}

std::string takeFullscreen(CommandLine& line, std::string_view) {
  line.fullscreen = true;
  return {};
}

std::string takeMute(CommandLine& line, std::string_view) {
  line.mute = true;
  return {};
}

// A recording's file: a name that is there, and never both a recording to
// write and one to watch.
std::string takeFile(std::string& path, std::string_view name, std::string_view value, const std::string& other) {
  if (value.empty()) return std::string(name) + " needs a file name, not ''";
  if (!other.empty()) return "--record and --replay do not go together";
  path = value;
  return {};
}

std::string takeRecord(CommandLine& line, std::string_view value) {
  return takeFile(line.recordPath, "--record", value, line.replayPath);
}

std::string takeReplay(CommandLine& line, std::string_view value) {
  return takeFile(line.replayPath, "--replay", value, line.recordPath);
}

// The options that may come together, each at most once. An option with a
// value takes it as the next word or after '=' (--scale 2, --scale=2).
struct Option {
  std::string_view name;
  bool takesValue;
  std::string (*take)(CommandLine& line, std::string_view value);
};

constexpr std::array<Option, 5> kOptions{{
    {"--scale", true, takeScale},
    {"--fullscreen", false, takeFullscreen},
    {"--mute", false, takeMute},
    {"--record", true, takeRecord},
    {"--replay", true, takeReplay},
}};

// A separate word that starts with '-' is more likely an option whose value
// was forgotten than a value: `--record --fullscreen` must not write a file
// named --fullscreen. A lone "-" is no option.
bool looksLikeOption(std::string_view word) { return word.size() > 1 && word.front() == '-'; }

bool isHelp(std::string_view word) { return word == "--help" || word == "-h"; }

const Option* findOption(std::string_view name) {
  for (const Option& option : kOptions) {
    if (option.name == name) return &option;
  }
  return nullptr;
}

CommandLine misuse(std::string error) {
  CommandLine line;
  line.command = Command::Misuse;
  line.error = "gulpo: " + std::move(error);
  return line;
}

}  // namespace

CommandLine parseCommandLine(int argc, const char* const* argv) {
  CommandLine line;
  // --help and --version answer alone; with anything else they are a mistake.
  for (int i = 1; i < argc; ++i) {
    const std::string_view word = argv[i];
    if (!isHelp(word) && word != "--version") continue;
    if (std::string_view(argv[i - 1]) == "--") continue;  // a value after all
    if (argc == 2) {
      line.command = isHelp(word) ? Command::Help : Command::Version;
      return line;
    }
    const std::string_view other = argv[i == 1 ? 2 : 1];
    return misuse(std::string(word) + " stands alone, not with " + quoted(other));
  }
  std::array<bool, kOptions.size()> seen{};
  for (int i = 1; i < argc; ++i) {
    const std::string_view word = argv[i];
    if (word.size() < 3 || word.substr(0, 2) != "--") {
      return misuse((word.substr(0, 1) == "-" ? "unknown option " : "unexpected word ") + quoted(word));
    }
    const size_t equals = word.find('=');
    const std::string_view name = word.substr(0, equals);
    const Option* option = findOption(name);
    if (option == nullptr) return misuse("unknown option " + quoted(name));
    const size_t index = static_cast<size_t>(option - kOptions.data());
    if (seen[index]) return misuse(std::string(name) + " given twice");
    seen[index] = true;
    std::string_view value;
    if (option->takesValue && equals != std::string_view::npos) {
      value = word.substr(equals + 1);
    } else if (option->takesValue) {
      // After a `--` of its own, the next word is the value, whatever it is.
      const bool escaped = i + 2 < argc && std::string_view(argv[i + 1]) == "--";
      if (escaped) ++i;
      if (i + 1 >= argc) return misuse(std::string(name) + " needs a value");
      value = argv[++i];
      if (!escaped && looksLikeOption(value)) {
        return misuse(std::string(name) + " needs a value, not the option " + quoted(value) + " (write " +
                      std::string(name) + "=VALUE for a value that starts with '-')");
      }
    } else if (equals != std::string_view::npos) {
      return misuse(std::string(name) + " takes no value, not " + quoted(word.substr(equals + 1)));
    }
    std::string error = option->take(line, value);
    if (!error.empty()) return misuse(std::move(error));
  }
  return line;
}

void printUsage(std::FILE* to) {
  std::fputs(
      "Usage: gulpo [--scale N|auto] [--fullscreen] [--mute] [--record FILE | --replay FILE]\n"
      "       gulpo --help | --version\n"
      "A maze game in a window: steer the ball with the arrow keys and eat every\n"
      "dot before the clock runs out; a ghoul that lands on you costs a life.\n"
      "Esc or the close box quits. F11 or Alt+Enter turns fullscreen on and off,\n"
      "M the sound. Fullscreen, the scale and the sound are kept for the next run.\n"
      "A gamepad steers with its d-pad or left stick; Back quits.\n"
      "  --scale N     draw at N times the normal size (1 to 8), in place of the\n"
      "                size the screen's density gives; lowered to fit the screen;\n"
      "                auto: as the density gives\n"
      "  --fullscreen  start fullscreen: the largest whole multiple that fits,\n"
      "                centred on black\n"
      "  --mute        start with the sound off (M toggles it)\n"
      "  --record FILE play as usual and write the game to FILE as it goes; a\n"
      "                FILE that holds anything already is never overwritten\n"
      "  --replay FILE watch a recorded game again in the window (Esc to quit)\n"
      "  -h, --help    show this text and exit\n"
      "  --version     show the version and exit\n"
      "A value that starts with '-' is written --record=VALUE or --record -- VALUE.\n",
      to);
}

void printVersion(std::FILE* to) { std::fputs("gulpo " GULPO_VERSION "\n", to); }

}  // namespace gulpo::host
