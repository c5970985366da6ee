/*
 * Keeps one run's settings and what the file is known to hold. The constructor reads the file
 * once, start() lays the command line over it, and each setter goes through change(), which writes
 * only when the new settings differ from saved_. A faulty file leaves saved_ empty, so the first
 * change replaces it; a failed save is told of once per store.
 */
#include "settings/settings_store.h"

#include <utility>

#include "settings/settings_file.h"
#include "settings/settings_text.h"

namespace gulpo::settings {

SettingsStore::SettingsStore(std::string path, std::FILE* errors) : path_(std::move(path)), errors_(errors) {
  if (path_.empty()) return;
  const LoadedSettings loaded = loadSettings(path_);
  switch (loaded.outcome) {
    // A missing file counts as holding the defaults, so a run that keeps them writes no file.
    case LoadedSettings::Outcome::Missing: saved_ = Settings{}; break;
    case LoadedSettings::Outcome::Read:
      current_ = loaded.settings;
      saved_ = loaded.settings;
      break;
    case LoadedSettings::Outcome::Faulty:
      std::fprintf(errors_, "gulpo: settings file %s: %s; using the defaults\n",
                   quotedBytes(path_, path_.size()).c_str(), loaded.fault.c_str());
      std::fflush(errors_);
      break;
  }
}

Settings SettingsStore::start(const GivenSettings& given) {
  const bool anyGiven = given.fullscreen || given.scale || given.mute;
  // With nothing given, nothing is written, even over a faulty file.
  if (anyGiven) change(withGiven(current_, given));
  return current_;
}

void SettingsStore::setFullscreen(bool on) {
  Settings next = current_;
  next.fullscreen = on;
  change(next);
}

void SettingsStore::setMute(bool on) {
  Settings next = current_;
  next.mute = on;
  change(next);
}

void SettingsStore::change(const Settings& next) {
  current_ = next;
  if (path_.empty() || saved_ == next) return;
  const std::string fault = saveSettings(path_, next);
  if (fault.empty()) {
    saved_ = next;
    return;
  }
  if (saveFailureTold_) return;
  saveFailureTold_ = true;
  std::fprintf(errors_, "gulpo: settings file %s: %s; the game plays on\n", quotedBytes(path_, path_.size()).c_str(),
               fault.c_str());
  std::fflush(errors_);
}

}  // namespace gulpo::settings
