// The game recorded as it is played, or a recording played back, in the
// window: each is the real-time loop driving a wrapper of the loop seam in
// place of the game (src/record/).
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "app/frm_gulpo.h"
#include "record/recording_file.h"
#include "script/recording_format.h"

namespace gulpo::sdl {

// The window's caption while a recording plays back.
inline constexpr const char* kReplayCaption = "Gulpo replay (Esc to quit)";

// Runs the real-time loop in the window around what it is given, until the
// program ends: the same loop whether a game is played, recorded or replayed.
// True when it ended because the display went away.
using RunLoop = std::function<bool(LoopInterface&)>;

// Plays `game` (created with `seed`) while writing it to `file`, opened
// before the window and not refused. A recording that cannot be written
// never stops the game: it is said in one line when it happens, and the
// exit status returned is then 1 instead of 0.
int playRecorded(FrmGulpo& game, uint64_t seed, record::RecordingFile& file, const RunLoop& runLoop);

// Reads and checks the recording at `path` before a window opens; returns
// "" or the one line to print (after "gulpo: "). A step of it that lasts
// over a second (a FIFO with no writer yet, a long recording) is said on
// standard error as it goes on.
std::string checkReplay(const std::string& path, std::string& text);

// Plays back `text`, which checkReplay() accepted, until its end, Esc or the
// close box; says what there is to say and returns the exit status: 0, or 1
// when a checkpoint differs.
int playReplay(std::string text, const RunLoop& runLoop);

}  // namespace gulpo::sdl
