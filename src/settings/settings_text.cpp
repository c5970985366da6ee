/*
 * Turns settings into text and back: a header of a word and a version, then one "name value" line
 * per setting. parseSettings skips blank lines, allows any key order, looks each name up in kKeys
 * (whose reader checks the value) and stops at the first error with the defaults and a one-line
 * fault. quotedBytes makes any bytes printable inside those faults.
 */
#include "settings/settings_text.h"

#include <array>
#include <charconv>
#include <cstdio>

namespace gulpo::settings {

namespace {

constexpr std::string_view kHeaderWord = "gulpo-settings";

std::string_view trimmed(std::string_view text) {
  // '\r' counts as blank, so a file with CRLF line ends reads the same.
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

// The line's first word and the rest after the blanks that follow it.
std::pair<std::string_view, std::string_view> split(std::string_view line) {
  // A lone word gets an empty value, which every reader then refuses.
  const size_t end = line.find_first_of(" \t");
  if (end == std::string_view::npos) return {line, {}};
  return {line.substr(0, end), trimmed(line.substr(end))};
}

// A whole decimal number and nothing else; nothing for anything else.
std::optional<int> wholeNumber(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars takes a leading minus but no plus or spaces; trailing text such as "3x" or an
  // out-of-range number is refused.
  if (text.empty() || error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<bool> yesNo(std::string_view value) {
  if (value == "yes") return true;
  if (value == "no") return false;
  return std::nullopt;
}

// Each reads one setting's value into `settings`; false: not a value it takes.
bool readFullscreen(Settings& settings, std::string_view value) {
  const std::optional<bool> on = yesNo(value);
  if (on) settings.fullscreen = *on;
  return on.has_value();
}

bool readMute(Settings& settings, std::string_view value) {
  const std::optional<bool> on = yesNo(value);
  if (on) settings.mute = *on;
  return on.has_value();
}

bool readScale(Settings& settings, std::string_view value) {
  if (value == "auto") {
    settings.scale = kAutoScale;
    return true;
  }
  const std::optional<int> scale = wholeNumber(value);
  if (!scale || *scale < kMinScale || *scale > kMaxScale) return false;
  settings.scale = *scale;
  return true;
}

struct Key {
  std::string_view name;
  std::string_view takes;  // for the fault's line
  bool (*read)(Settings& settings, std::string_view value);
};

// A key's index here is also its slot in `seen`, so a key added here is parsed and checked for
// repeats; formatSettings is separate and must be extended too.
constexpr std::array<Key, 3> kKeys{{
    {"fullscreen", "yes or no", readFullscreen},
    {"scale", "auto or a whole number from 1 to 8", readScale},
    {"mute", "yes or no", readMute},
}};

ParsedSettings fault(std::string text) { return {Settings{}, std::move(text)}; }

std::string atLine(size_t number, const std::string& text) { return "line " + std::to_string(number) + ": " + text; }

}  // namespace

Settings withGiven(Settings remembered, const GivenSettings& given) {
  if (given.fullscreen) remembered.fullscreen = *given.fullscreen;
  if (given.scale) remembered.scale = *given.scale;
  if (given.mute) remembered.mute = *given.mute;
  return remembered;
}

std::string formatSettings(const Settings& settings) {
  std::string text = std::string(kHeaderWord) + " " + std::to_string(kSettingsVersion) + "\n";
  text += std::string("fullscreen ") + (settings.fullscreen ? "yes" : "no") + "\n";
  text += "scale " + (settings.scale == kAutoScale ? std::string("auto") : std::to_string(settings.scale)) + "\n";
  text += std::string("mute ") + (settings.mute ? "yes" : "no") + "\n";
  return text;
}

ParsedSettings parseSettings(std::string_view text) {
  ParsedSettings parsed;
  std::array<bool, kKeys.size()> seen{};
  bool headerRead = false;
  size_t number = 0;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    const std::string_view line = trimmed(text.substr(0, end));
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    // Counted before blank lines are skipped, so a fault names the file's own line number.
    ++number;
    if (line.empty()) continue;
    const auto [word, value] = split(line);
    if (!headerRead) {
      // A header that is not the word and a number of at least 1 makes this no settings file;
      // kSettingsVersion + 1 is refused as written by a newer game.
      const std::optional<int> version = word == kHeaderWord ? wholeNumber(value) : std::nullopt;
      if (!version || *version < 1) {
        return fault("no settings file: its first line is " + quotedBytes(line) + ", not '" + std::string(kHeaderWord) +
                     " " + std::to_string(kSettingsVersion) + "'");
      }
      if (*version > kSettingsVersion) {
        return fault("written by a newer game (" + std::string(kHeaderWord) + " " + std::to_string(*version) +
                     "; this one reads version " + std::to_string(kSettingsVersion) + ")");
      }
      headerRead = true;
      continue;
    }
    const Key* key = nullptr;
    for (const Key& k : kKeys) {
      if (k.name == word) key = &k;
    }
    if (key == nullptr) return fault(atLine(number, "unknown setting " + quotedBytes(word)));
    const size_t index = static_cast<size_t>(key - kKeys.data());
    // A repeat is a fault even when both values agree.
    if (seen[index]) return fault(atLine(number, std::string(key->name) + " given twice"));
    seen[index] = true;
    if (!key->read(parsed.settings, value)) {
      return fault(
          atLine(number, std::string(key->name) + " takes " + std::string(key->takes) + ", not " + quotedBytes(value)));
    }
  }
  // Text of blank lines alone reaches here.
  if (!headerRead) return fault("it is empty");
  return parsed;
}

std::string quotedBytes(std::string_view word, size_t columns) {
  std::string shown = "'";
  size_t count = 0;
  for (const char c : word) {
    // At most `columns` bytes are shown: with columns 3, "abcdef" becomes 'abc...', while "abc"
    // shows no "..." because the loop ends first.
    if (count++ == columns) {
      shown += "...";
      break;
    }
    const auto byte = static_cast<unsigned char>(c);
    // Control bytes, DEL, bytes from 0x80 up, backslash and quote become \xNN, so the quoted text
    // stays one printable line.
    if (byte < 0x20 || byte >= 0x7f || c == '\\' || c == '\'') {
      char escaped[5];
      std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
      shown += escaped;
    } else {
      shown += c;
    }
  }
  return shown + "'";
}

}  // namespace gulpo::settings
