/*
 * Tests parseCommandLine through a helper that puts the program name before the given words. Each
 * result is a CommandLine holding the command (Play, Help, Version or Misuse), the scale and
 * whether it was given, the fullscreen and mute flags, and the record or replay path. On misuse it
 * carries one error line that names the wrong word.
 */
#include "host/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gulpo::host {
namespace {

// argv[0] is always gulpo, so the words under test start at index 1 as a process would receive
// them.
CommandLine parse(const std::vector<const char*>& words) {
  std::vector<const char*> argv{"gulpo"};
  argv.reserve(words.size() + 1);
  for (const char* word : words) argv.push_back(word);
  return parseCommandLine(static_cast<int>(argv.size()), argv.data());
}

TEST(CommandLine, OptionsThatPlay) {
  struct Case {
    std::vector<const char*> words;
    int scale;
    bool fullscreen;
    bool mute;
  };
  // A scale of 0 means none was chosen; a value comes either as the next word or after '='.
  const Case cases[] = {
      {{}, 0, false, false},
      {{"--scale", "1"}, 1, false, false},
      {{"--scale", "8"}, 8, false, false},
      {{"--scale=3"}, 3, false, false},
      {{"--fullscreen"}, 0, true, false},
      {{"--fullscreen", "--scale", "2"}, 2, true, false},
      {{"--scale", "2", "--fullscreen"}, 2, true, false},
      {{"--mute"}, 0, false, true},
      {{"--mute", "--scale", "2"}, 2, false, true},
  };
  for (const Case& c : cases) {
    const CommandLine line = parse(c.words);
    // Shows the parser's error text when a case unexpectedly fails to parse.
    SCOPED_TRACE(line.error);
    EXPECT_EQ(line.command, Command::Play);
    EXPECT_EQ(line.scale, c.scale);
    EXPECT_EQ(line.fullscreen, c.fullscreen);
    EXPECT_EQ(line.mute, c.mute);
  }
}

// --scale auto goes back to the density's scale, and replaces a remembered one
// as any --scale does; no --scale leaves the remembered one in place.
TEST(CommandLine, ScaleAutoIsAChoiceOfItsOwn) {
  struct Case {
    std::vector<const char*> words;
    bool given;
    int scale;
  };
  // auto and a missing --scale both leave scale at 0, so only scaleGiven tells them apart.
  const Case cases[] = {
      {{}, false, 0}, {{"--scale", "auto"}, true, 0}, {{"--scale=auto"}, true, 0}, {{"--scale=2"}, true, 2}};
  for (const Case& c : cases) {
    const CommandLine line = parse(c.words);
    EXPECT_EQ(line.command, Command::Play) << line.error;
    EXPECT_EQ(line.scaleGiven, c.given);
    EXPECT_EQ(line.scale, c.scale);
  }
  // auto is matched exactly; any other spelling falls through to the whole-number check.
  EXPECT_EQ(parse({"--scale", "Auto"}).error, "gulpo: --scale takes a whole number from 1 to 8, not 'Auto'");
}

// A file name that starts with '-' is taken after '=' or after a `--` of
// its own, never as the next word alone (see the usage errors).
TEST(CommandLine, RecordingFiles) {
  struct Case {
    std::vector<const char*> words;
    const char* record;
    const char* replay;
  };
  // A value after '=' is taken as written, even --fullscreen. As a separate word, a file name may
  // be '-' alone, or any word that follows a -- word.
  const Case cases[] = {
      {{"--record", "game.sim", "--scale", "2"}, "game.sim", ""},
      {{"--fullscreen", "--replay=game.sim"}, "", "game.sim"},
      {{"--record=./--fullscreen"}, "./--fullscreen", ""},
      {{"--record=--fullscreen"}, "--fullscreen", ""},
      {{"--record", "--", "--fullscreen"}, "--fullscreen", ""},
      {{"--replay", "--", "--help", "--mute"}, "", "--help"},
      {{"--record", "-"}, "-", ""},
      {{"--record", "--", "--"}, "--", ""},
  };
  for (const Case& c : cases) {
    const CommandLine line = parse(c.words);
    EXPECT_EQ(line.command, Command::Play) << line.error;
    EXPECT_EQ(line.recordPath, c.record);
    EXPECT_EQ(line.replayPath, c.replay);
  }
}

TEST(CommandLine, HelpAndVersionAlone) {
  // Help and Version are returned only when the word stands alone; the misuse cases below cover
  // the rest.
  EXPECT_EQ(parse({"--help"}).command, Command::Help);
  EXPECT_EQ(parse({"-h"}).command, Command::Help);
  EXPECT_EQ(parse({"--version"}).command, Command::Version);
}

// Every usage error names the word that is wrong.
TEST(CommandLine, UsageErrorsNameTheWrongWord) {
  struct Case {
    std::vector<const char*> words;
    std::string error;
  };
  // '--scale -2' reports a forgotten value while '--scale=-2' reports a bad number, since only a
  // separate word starting with '-' is read as an option. The eleven-digit scale is rejected as
  // out of range. The last three cases show characters such as a newline written out as backslash,
  // x and two hex digits.
  const Case cases[] = {
      {{"-v"}, "gulpo: unknown option '-v'"},
      {{"-h", "--mute"}, "gulpo: -h stands alone, not with '--mute'"},
      {{"--bogus"}, "gulpo: unknown option '--bogus'"},
      {{"--bogus=1"}, "gulpo: unknown option '--bogus'"},
      {{"--"}, "gulpo: unknown option '--'"},
      {{"play"}, "gulpo: unexpected word 'play'"},
      {{""}, "gulpo: unexpected word ''"},
      {{"--help", "extra"}, "gulpo: --help stands alone, not with 'extra'"},
      {{"--fullscreen", "--help"}, "gulpo: --help stands alone, not with '--fullscreen'"},
      {{"--help", "--version"}, "gulpo: --help stands alone, not with '--version'"},
      {{"--scale"}, "gulpo: --scale needs a value"},
      {{"--scale", "0"}, "gulpo: --scale takes a whole number from 1 to 8, not '0'"},
      {{"--scale", "9"}, "gulpo: --scale takes a whole number from 1 to 8, not '9'"},
      {{"--scale=-2"}, "gulpo: --scale takes a whole number from 1 to 8, not '-2'"},
      {{"--scale", "2.5"}, "gulpo: --scale takes a whole number from 1 to 8, not '2.5'"},
      {{"--scale", " 2"}, "gulpo: --scale takes a whole number from 1 to 8, not ' 2'"},
      {{"--scale", "99999999999"}, "gulpo: --scale takes a whole number from 1 to 8, not '99999999999'"},
      {{"--scale="}, "gulpo: --scale takes a whole number from 1 to 8, not ''"},
      {{"--scale", "2", "--scale", "3"}, "gulpo: --scale given twice"},
      {{"--fullscreen", "--fullscreen"}, "gulpo: --fullscreen given twice"},
      {{"--fullscreen=yes"}, "gulpo: --fullscreen takes no value, not 'yes'"},
      {{"--fullscreen", "2"}, "gulpo: unexpected word '2'"},
      {{"--record"}, "gulpo: --record needs a value"},
      {{"--replay="}, "gulpo: --replay needs a file name, not ''"},
      {{"--record", "a.sim", "--replay", "b.sim"}, "gulpo: --record and --replay do not go together"},
      {{"--replay", "a.sim", "--record=b.sim"}, "gulpo: --record and --replay do not go together"},
      {{"--record", "a.sim", "--record", "b.sim"}, "gulpo: --record given twice"},
      {{"--mute", "--mute"}, "gulpo: --mute given twice"},
      // A value that looks like an option is most likely one whose value
      // was forgotten.
      {{"--record", "--fullscreen"},
       "gulpo: --record needs a value, not the option '--fullscreen' (write --record=VALUE for a value that "
       "starts with '-')"},
      {{"--replay", "-x"},
       "gulpo: --replay needs a value, not the option '-x' (write --replay=VALUE for a value that starts with '-')"},
      {{"--scale", "-2"},
       "gulpo: --scale needs a value, not the option '-2' (write --scale=VALUE for a value that starts with '-')"},
      {{"--record", "--"},
       "gulpo: --record needs a value, not the option '--' (write --record=VALUE for a value "
       "that starts with '-')"},
      // Quoted as the scenario runner quotes: one line, nothing raw reaches the terminal.
      {{"--x\x1b[2J"}, "gulpo: unknown option '--x\\x1b[2J'"},
      {{"a\nb"}, "gulpo: unexpected word 'a\\x0ab'"},
      {{"--scale", "1\x9b"}, "gulpo: --scale takes a whole number from 1 to 8, not '1\\x9b'"},
  };
  // Each bad line must give Misuse and exactly the expected error text, always prefixed with gulpo
  // and a colon.
  for (const Case& c : cases) {
    const CommandLine line = parse(c.words);
    EXPECT_EQ(line.command, Command::Misuse) << c.error;
    EXPECT_EQ(line.error, c.error);
  }
}

}  // namespace
}  // namespace gulpo::host
