// Where the settings file lives and how it is read and written: under the
// desktop's configuration folder, $XDG_CONFIG_HOME/gulpo/settings, or
// ~/.config/gulpo/settings when that is unset. Written whole to a temporary
// file in the same folder, flushed to the disk and renamed over the old one,
// so that a crash or a full disk leaves the old file or the new, never half.
#pragma once

#include <string>

#include "settings/settings.h"

namespace gulpo::settings {

// The file's path from the values of XDG_CONFIG_HOME and HOME (null: not
// set). A value that is empty or not an absolute path counts as not set, as
// the desktop's rules have it; "" when neither gives a folder: no file.
std::string settingsPath(const char* xdgConfigHome, const char* home);

struct LoadedSettings {
  enum class Outcome {
    Missing,  // no file (nor the folder it would be in): the defaults
    Read,     // `settings` are the file's
    Faulty,   // unreadable, not a settings file or too new: the defaults
  };
  Outcome outcome = Outcome::Missing;
  Settings settings;
  // For Faulty: what is wrong, one line without the path or a newline.
  std::string fault;
};

LoadedSettings loadSettings(const std::string& path);

// Writes `settings` to `path` atomically, making its folder (0700) where
// missing; "" on success, else what failed, one line without the path.
std::string saveSettings(const std::string& path, const Settings& settings);

}  // namespace gulpo::settings
