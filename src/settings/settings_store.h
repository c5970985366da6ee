// The settings of one run: read from the file at the start, changed by the
// command line and by the player while the game runs, and saved as soon as
// they differ from what the file holds. A file that cannot be read, is no
// settings file or is from a newer game is told of in one line and left as
// it is until a setting changes. A failure to save is told of once; the game
// plays on either way.
#pragma once

#include <cstdio>
#include <optional>
#include <string>

#include "settings/settings.h"

namespace gulpo::settings {

class SettingsStore {
 public:
  // Reads the file at `path` ("": there is none, and nothing is ever
  // saved). Lines about the file go to `errors`, prefixed "gulpo: ".
  SettingsStore(std::string path, std::FILE* errors);

  // The settings the run starts with: the file's, each choice given on the
  // command line in its place. A choice given there that the file does not
  // hold is saved; one not given saves nothing.
  Settings start(const GivenSettings& given);

  const Settings& current() const { return current_; }

  // The player turned fullscreen on or off (a key, the window manager).
  void setFullscreen(bool on);
  // The player turned the sound off or on.
  void setMute(bool on);

 private:
  void change(const Settings& next);

  std::string path_;
  std::FILE* errors_;
  Settings current_;
  // What the file holds, when known: the defaults when there is none;
  // nothing when it could not be read, so that any change replaces it.
  std::optional<Settings> saved_;
  bool saveFailureTold_ = false;
};

}  // namespace gulpo::settings
