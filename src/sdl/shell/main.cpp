// The game: one window, played until Esc or its close box.
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <system_error>

#include "host/checked_output.h"
#include "host/command_line.h"
#include "record/clock_seed.h"
#include "script/standard_descriptors.h"
#include "sdl/base/interrupt_signals.h"
#include "sdl/shell/front_end.h"
#include "settings/settings_file.h"
#include "settings/settings_store.h"

int main(int argc, char** argv) {
  gulpo::sim::holdStandardDescriptors();
  using gulpo::host::Command;
  const gulpo::host::CommandLine line = gulpo::host::parseCommandLine(argc, argv);
  switch (line.command) {
    case Command::Help: gulpo::host::printUsage(stdout); return gulpo::host::finishOutput(stdout, "standard output", 0);
    case Command::Version:
      gulpo::host::printVersion(stdout);
      return gulpo::host::finishOutput(stdout, "standard output", 0);
    case Command::Misuse:
      std::fprintf(stderr, "%s\n", line.error.c_str());
      gulpo::host::printUsage(stderr);
      return gulpo::host::finishOutput(stderr, "standard error", 2);
    case Command::Play: break;
  }
  try {
    gulpo::sdl::catchInterrupts();
  } catch (const std::system_error& error) {
    // Under a tight limit of processes or memory.
    std::fprintf(stderr, "gulpo: cannot start a thread: %s\n", error.what());
    return 1;
  }
  // Every run draws a different sequence of ghoul headings: the time of day
  // seeds the random source, and nothing else in the game reads a clock.
  const uint64_t seed = gulpo::record::seedFromClock();
  // Fullscreen, the scale and mute as the player left them last time, each
  // option given now in place of its remembered value.
  gulpo::settings::SettingsStore settings(
      gulpo::settings::settingsPath(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME")), stderr);
  const gulpo::settings::Settings chosen =
      settings.start({.fullscreen = line.fullscreen ? std::optional(true) : std::nullopt,
                      .scale = line.scaleGiven ? std::optional(line.scale) : std::nullopt,
                      .mute = line.mute ? std::optional(true) : std::nullopt});
  // Sharp on dense screens: the window grows by whole multiples of 96 dpi.
  // --scale puts its own multiple in place of the density's.
  return gulpo::sdl::runGame(
      seed, {.scale = chosen.scale != gulpo::settings::kAutoScale ? chosen.scale : gulpo::sdl::kScaleFromDesktop,
             .scaleRemembered = !line.scaleGiven,
             .fullscreen = chosen.fullscreen,
             .mute = chosen.mute,
             .recordPath = line.recordPath,
             .replayPath = line.replayPath,
             .fullscreenChanged = [&settings](bool on) { settings.setFullscreen(on); },
             .muteChanged = [&settings](bool on) { settings.setMute(on); }});
}
