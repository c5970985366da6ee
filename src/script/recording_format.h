// A real game's recording is a gulpo-sim script: these are the words that
// only recordings use, shared by the game that writes them and the runner
// that replays them.
//
//   recording 1                 the format's version: always the first command
//   # gulpo 1.0.0               (a comment: the game that wrote it)
//   seed 1734393600123456789    the random source's seed
//   run 2310                    time passing, every base tick delivered
//   key Up shift                a key handed to the game at that time
//   wake 1990                   a late wake: only the latest base tick runs
//   check {"t": 4300, ...}      the state the game had: a replay must agree
//   close                       the close box (or a signal, as the game takes it)
//   end esc                     how the game ended: esc, close, signal, display
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "game/virtual_keys.h"
#include "window/window_record.h"

namespace gulpo::sim {

// The format this program writes and the newest it reads. A later format
// may mean something else by the same words, so it is refused, not guessed at.
inline constexpr int64_t kRecordingVersion = 1;

inline constexpr std::string_view kRecordingCommand = "recording";
inline constexpr std::string_view kWakeCommand = "wake";
inline constexpr std::string_view kCheckCommand = "check";
inline constexpr std::string_view kEndCommand = "end";

// How a recorded game ended.
enum class GameEnd : uint8_t {
  Esc,          // Esc while the keyboard was on
  CloseBox,     // the window's close box
  Signal,       // SIGINT, SIGTERM or SIGHUP
  LostDisplay,  // the window system went away
};

std::string_view gameEndName(GameEnd end);
std::optional<GameEnd> gameEndByName(std::string_view word);

// A recording's first three lines (without the last line end): the format's
// version, `comment` (who wrote it, on one line) and the seed.
std::string recordingHead(std::string_view comment, uint64_t seed);

// What a replay says of a recording that stops before the game's end, at
// `ms` of game time (a game killed mid-play).
std::string recordingCutNote(int64_t ms);

// A key as a script line: "key Up", "key 65 shift alt".
std::string keyLine(KeyPress press);

// The state as a checkpoint line: "check " and the state line, with every
// '#' in its captions and colours (which the script reader would take for a
// comment) and every blank that a split into words would lose written as a
// JSON escape. It reads back as the same JSON values.
std::string checkpointLine(const WindowRecord& w);

}  // namespace gulpo::sim
