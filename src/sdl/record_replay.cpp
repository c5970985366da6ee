#include "sdl/record_replay.h"

#include <cstdio>
#include <utility>

#include "record/recorded_game.h"
#include "record/recording_file.h"
#include "record/replayed_game.h"
#include "sdl/interrupt_signals.h"
#include "sdl/x11_errors.h"

namespace gulpo::sdl {

int playRecorded(FrmGulpo& game, uint64_t seed, const std::string& path, const RunLoop& runLoop) {
  record::RecordingFile file(path);
  record::RecordedGame recorded(game, seed, GULPO_VERSION, file);
  // Xlib ends the program inside the loop when the X server goes away: the
  // recording ends there as it does below for a lost Wayland compositor.
  const BeforeLostXServerEnd lastWords([&recorded] { recorded.finish(sim::GameEnd::LostDisplay); });
  const bool displayLost = runLoop(recorded);
  recorded.finish(displayLost              ? sim::GameEnd::LostDisplay
                  : caughtInterrupt() != 0 ? sim::GameEnd::Signal
                                           : recorded.endSeen());
  return file.failed() ? 1 : 0;
}

std::string checkReplay(const std::string& path, std::string& text) { return record::loadRecording(path, text); }

int playReplay(std::string text, const RunLoop& runLoop) {
  record::ReplayedGame replay(std::move(text));
  runLoop(replay);
  const std::string message = replay.message();
  if (!message.empty()) std::fprintf(stderr, "gulpo: %s\n", message.c_str());
  return replay.status();
}

}  // namespace gulpo::sdl
