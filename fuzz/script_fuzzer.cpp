// Arbitrary text as a scenario script. The runner must finish with status 0
// and nothing on its error stream, or stop with status 2 and exactly one line
// "line N: what is wrong" for a line it was given; anything else (a crash, a
// sanitizer report, another status, a malformed answer) aborts.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>

#include "scenario_runner.h"
#include "script_words.h"

namespace {

using gulpo::sim::parseInteger;
using gulpo::sim::splitWords;

// A valid `run` may ask for years of game time, which the runner delivers
// tick by tick. The harness runs only the lines before the one that would
// take the script's game time past this, and leaves the format alone.
constexpr int64_t kMaxVirtualMs = 60'000;

// The script up to the first line that would pass the time limit, and how
// many lines that is.
std::string withinTimeLimit(std::string_view text, int& lines) {
  int64_t total = 0;
  size_t pos = 0;
  lines = 0;
  while (pos < text.size()) {
    const size_t end = text.find('\n', pos);
    const std::string_view line = text.substr(pos, end == std::string_view::npos ? end : end - pos);
    const auto words = splitWords(line);
    if (words.size() == 2 && words[0] == "run") {
      if (const auto ms = parseInteger(words[1], 0, INT64_MAX)) {
        total += *ms > kMaxVirtualMs ? kMaxVirtualMs + 1 : *ms;
        if (total > kMaxVirtualMs) break;
      }
    }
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
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  int lines = 0;
  const std::string script =
      withinTimeLimit(std::string_view(reinterpret_cast<const char*>(data), size), lines);
  std::ostringstream out, err;
  gulpo::sim::ScenarioRunner runner(out);
  std::istringstream in(script);
  const int status = runner.runScript(in, err);
  if (status == 0) {
    if (!err.str().empty()) fail("status 0 with an error", err.str());
  } else if (status == 2) {
    checkErrorLine(err.str(), lines);
  } else {
    fail("status neither 0 nor 2", std::to_string(status));
  }
  // Every printed state is one JSON object on a line of its own.
  std::istringstream printed(out.str());
  for (std::string line; std::getline(printed, line);) {
    if (line.empty() || line.front() != '{' || line.back() != '}') fail("a state line is no JSON object", line);
  }
  return 0;
}
