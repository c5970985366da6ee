// Arbitrary bytes as a scenario script. The runner must finish with status 0
// and nothing on its error stream (a recording without its end included),
// or stop with status 1 (a checkpoint differs) or 2 and exactly one line
// "line N: what is wrong" for a line it was given, free of control
// characters; anything else (a crash, a sanitizer report, another outcome, a
// malformed answer) aborts.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>

#include "script/scenario_runner.h"
#include "script/script_source.h"
#include "script/script_words.h"

namespace {

using gulpo::sim::parseInteger;

// A valid `run` may ask for weeks of game time, which the runner delivers
// tick by tick. The harness runs only the lines before the one that would
// take the script's game time past this, and leaves the format alone.
constexpr int64_t kMaxVirtualMs = 60'000;

// The number of ms a line asks to run, read as loosely as the runner reads it
// (a byte-order mark, blanks, a comment), or 0.
int64_t runMs(std::string_view line) {
  line = line.substr(0, line.find('#'));
  if (line.starts_with("\xEF\xBB\xBF")) line.remove_prefix(3);
  constexpr std::string_view kBlanks = " \t\r";
  const size_t first = line.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return 0;
  line.remove_prefix(first);
  if (!line.starts_with("run") || line.size() < 4 || kBlanks.find(line[3]) == std::string_view::npos) return 0;
  line.remove_prefix(3);
  const size_t begin = line.find_first_not_of(kBlanks);
  if (begin == std::string_view::npos) return 0;
  line.remove_prefix(begin);
  const std::string_view word = line.substr(0, line.find_first_of(kBlanks));
  const auto ms = parseInteger(word, 0, INT64_MAX);
  return ms ? *ms : 0;
}

// The script up to the first line that would pass the time limit, and how
// many lines that is.
std::string withinTimeLimit(std::string_view text, int& lines) {
  int64_t total = 0;
  size_t pos = 0;
  lines = 0;
  while (pos < text.size()) {
    const size_t end = text.find('\n', pos);
    const int64_t ms = runMs(text.substr(pos, end == std::string_view::npos ? end : end - pos));
    total += ms > kMaxVirtualMs ? kMaxVirtualMs + 1 : ms;
    if (total > kMaxVirtualMs) break;
    ++lines;
    pos = end == std::string_view::npos ? text.size() : end + 1;
  }
  return std::string(text.substr(0, pos));
}

[[noreturn]] void fail(const char* what, const std::string& detail) {
  std::fprintf(stderr, "%s: %s\n", what, detail.c_str());
  std::abort();
}

void checkErrorLine(const std::string& err, int lines) {
  constexpr std::string_view kPrefix = "line ";
  const size_t colon = err.find(": ");
  if (err.rfind(kPrefix, 0) != 0 || colon == std::string::npos) fail("error line has no 'line N: '", err);
  const auto number = parseInteger(std::string_view(err).substr(kPrefix.size(), colon - kPrefix.size()), 1, lines);
  if (!number) fail("error names no line of the script", err);
  const size_t newline = err.find('\n');
  if (newline != err.size() - 1 || colon + 2 >= newline) fail("error is not one line saying what is wrong", err);
  for (size_t i = 0; i < newline; ++i) {
    const auto c = static_cast<unsigned char>(err[i]);
    if (c < 0x20 || c == 0x7F) fail("error holds a control character", err);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  int lines = 0;
  const std::string script = withinTimeLimit(std::string_view(reinterpret_cast<const char*>(data), size), lines);
  std::ostringstream out, err;
  gulpo::sim::ScenarioRunner runner(out);
  gulpo::sim::StringSource in(script);
  switch (runner.runScript(in, err)) {
    case gulpo::sim::ScenarioRunner::Outcome::Done:
    case gulpo::sim::ScenarioRunner::Outcome::RecordingCut:
      if (!err.str().empty()) fail("status 0 with an error", err.str());
      break;
    case gulpo::sim::ScenarioRunner::Outcome::CheckDiffers:
    case gulpo::sim::ScenarioRunner::Outcome::ScriptError: checkErrorLine(err.str(), lines); break;
    default: fail("a string neither fails to read nor to write", err.str());
  }
  // Every printed state is one JSON object on a line of its own.
  std::istringstream printed(out.str());
  for (std::string line; std::getline(printed, line);) {
    if (line.empty() || line.front() != '{' || line.back() != '}') fail("a state line is no JSON object", line);
  }
  return 0;
}
