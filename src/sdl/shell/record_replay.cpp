#include "sdl/shell/record_replay.h"

#include <chrono>
#include <cstdio>
#include <utility>

#include "record/recorded_game.h"
#include "record/recording_file.h"
#include "record/replayed_game.h"
#include "record/slow_step_notes.h"
#include "sdl/base/interrupt_signals.h"
#include "sdl/platform/last_words.h"

namespace gulpo::sdl {

int playRecorded(FrmGulpo& game, uint64_t seed, record::RecordingFile& file, const RunLoop& runLoop) {
  record::RecordedGame recorded(game, seed, GULPO_VERSION, file);
  // Xlib ends the program inside the loop when the X server goes away: the
  // recording ends there as it does below for a lost Wayland compositor.
  const BeforeLostDisplayEnd lastWords([&recorded] { recorded.finish(sim::GameEnd::LostDisplay); });
  const bool displayLost = runLoop(recorded);
  recorded.finish(displayLost              ? sim::GameEnd::LostDisplay
                  : caughtInterrupt() != 0 ? sim::GameEnd::Signal
                                           : recorded.endSeen());
  return file.failed() ? 1 : 0;
}

std::string checkReplay(const std::string& path, std::string& text) {
  // No window shows before the check ends: a step that lasts is said.
  record::SlowStepNotes notes(std::chrono::seconds(1),
                              [](const std::string& note) { std::fprintf(stderr, "gulpo: %s ...\n", note.c_str()); });
  return record::loadRecording(path, text, [&notes](const std::string& note) { notes.begin(note); });
}

int playReplay(std::string text, const RunLoop& runLoop) {
  record::ReplayedGame replay(std::move(text));
  runLoop(replay);
  const std::string message = replay.message();
  if (!message.empty()) std::fprintf(stderr, "gulpo: %s\n", message.c_str());
  return replay.status();
}

}  // namespace gulpo::sdl
