#include "script/recording_format.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "script/state_json.h"

namespace gulpo::sim {

namespace {

constexpr std::array<std::string_view, 4> kGameEndNames{"esc", "close", "signal", "display"};

std::string unicodeEscape(unsigned char c) {
  char buffer[8];
  std::snprintf(buffer, sizeof buffer, "\\u%04x", c);
  return buffer;
}

}  // namespace

std::string_view gameEndName(GameEnd end) { return kGameEndNames[static_cast<size_t>(end)]; }

std::optional<GameEnd> gameEndByName(std::string_view word) {
  for (size_t i = 0; i < kGameEndNames.size(); ++i) {
    if (kGameEndNames[i] == word) return static_cast<GameEnd>(i);
  }
  return std::nullopt;
}

std::string recordingHead(std::string_view comment, uint64_t seed) {
  std::string oneLine(comment);
  // A line end in it (a file name may hold one) would start a command.
  std::replace_if(
      oneLine.begin(), oneLine.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
  return std::string(kRecordingCommand) + " " + std::to_string(kRecordingVersion) + "\n# " + oneLine + "\nseed " +
         std::to_string(seed);
}

std::string recordingCutNote(int64_t ms) {
  return "the recording stops at " + std::to_string(ms) + " ms, before the game's end";
}

std::string keyLine(KeyPress press) {
  const std::string_view name = keyName(press.code);
  std::string line = "key " + (name.empty() ? std::to_string(press.code) : std::string(name));
  if (press.shift) line += " shift";
  if (press.ctrl) line += " ctrl";
  if (press.alt) line += " alt";
  return line;
}

std::string checkpointLine(const WindowRecord& w) {
  const std::string json = stateJson(w);
  std::string line = "check ";
  line.reserve(line.size() + json.size() + 32);
  bool inString = false;
  char previous = 0;
  for (size_t i = 0; i < json.size(); ++i) {
    const char c = json[i];
    if (inString) {
      const auto u = static_cast<unsigned char>(c);
      // Words are joined again by one space, so only a space after a blank
      // (or a string's first or last character being one) needs escaping.
      const bool loneSpace = c == ' ' && previous != ' ' && previous != '"' && i + 1 < json.size() &&
                             json[i + 1] != '"' && json[i + 1] != ' ';
      if (c == '#' || u < 0x20 || (c == ' ' && !loneSpace)) {
        line += unicodeEscape(u);
        previous = c;
        continue;
      }
      if (c == '\\') {
        // An escape of the state line: copy it and the character it escapes.
        line += c;
        if (i + 1 < json.size()) line += json[++i];
        previous = 0;
        continue;
      }
      if (c == '"') inString = false;
    } else if (c == '"') {
      inString = true;
    }
    line += c;
    previous = c;
  }
  return line;
}

}  // namespace gulpo::sim
