// The settings file's text: a first line that names the format and its
// version, then one setting a line, a name and a value:
//
//   gulpo-settings 1
//   fullscreen no
//   scale auto
//   mute no
//
// Blank lines and spaces around the words do not matter. A setting left out
// keeps its default. A name this version does not know is a fault, as is a
// value out of range or a setting given twice: a game that adds a setting
// writes a higher version, which an older game recognises as newer.
#pragma once

#include <string>
#include <string_view>

#include "settings/settings.h"

namespace gulpo::settings {

inline constexpr int kSettingsVersion = 1;
// Far above what the settings take: a larger file is no settings file, and
// is never read whole.
inline constexpr size_t kMaxSettingsBytes = 4096;

std::string formatSettings(const Settings& settings);

struct ParsedSettings {
  Settings settings;  // the defaults when there is a fault
  // Empty when the text is good; else what is wrong with it, one line
  // without a newline, every word from the text quoted and escaped.
  std::string fault;
};

ParsedSettings parseSettings(std::string_view text);

// A word in single quotes with every byte outside printable ASCII, the quote
// and the backslash escaped (\xNN), so that a message stays one line and
// safe on a terminal; cut after `columns` bytes with "...".
std::string quotedBytes(std::string_view word, size_t columns = 40);

}  // namespace gulpo::settings
