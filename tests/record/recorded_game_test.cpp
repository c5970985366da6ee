// Games played through the recorder as the real-time loop plays them (every
// advance a possible late wake, keys between), then replayed by the runner
// and behind the loop seam: every checkpoint must match, and the replay must
// end in the state the game ended in.
#include <unistd.h>

#include <gtest/gtest.h>

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "app/frm_gulpo.h"
#include "game/splitmix64.h"
#include "process_scratch.h"
#include "record/recorded_game.h"
#include "record/recording_file.h"
#include "record/replayed_game.h"
#include "script/scenario_runner.h"
#include "script/state_json.h"

namespace gulpo::record {
namespace {

using O = sim::ScenarioRunner::Outcome;

std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

struct Played {
  std::string finalState;
  std::string recording;
  int lateWakes = 0;
};

// A game as the loop plays it: wakes on time or late by up to 3 s, keys
// with modifiers, now and then a storm; it ends by Esc, the close box or
// by time running out (no end line then: the game was killed).
Played playRecorded(uint64_t seed, const std::string& path, int endWith) {
  SplitMix64 dice(seed);
  FrmGulpo game(seed);
  std::remove(path.c_str());  // a recording never overwrites a file
  RecordingFile file(path);
  RecordedGame recorded(game, seed, "test", file);
  Played played;
  int64_t now = 0;
  while (!recorded.ended() && now < 60'000) {
    const uint64_t roll = dice.next() % 100;
    const int64_t due = recorded.nextDue();
    if (roll < 8) {
      now += 11 + static_cast<int64_t>(dice.next() % 3000);  // stopped, then late
      ++played.lateWakes;
    } else if (roll < 60 && due > now) {
      now = due + static_cast<int64_t>(dice.next() % 2);  // on time, or a ms after
    } else {
      now += static_cast<int64_t>(dice.next() % 40);  // a key arrives between ticks
    }
    recorded.advance(now, CatchUp::LatestOnly);
    if (roll >= 60) {
      const int storm = roll >= 97 ? 10 : 1;
      for (int i = 0; i < storm; ++i) {
        const uint16_t code =
            dice.next() % 5 == 0 ? static_cast<uint16_t>(dice.next() % 256) : kArrowKeys[dice.next() % 4];
        if (code == kVkEscape) continue;
        recorded.key({code, dice.next() % 8 == 0, dice.next() % 8 == 0, dice.next() % 8 == 0});
      }
    }
    if (now > 20'000 && endWith == 0) recorded.key({kVkEscape});
    if (now > 20'000 && endWith == 1) recorded.close();
  }
  if (endWith != 2) recorded.finish(recorded.endSeen());
  played.finalState = sim::stateJson(game);
  file.flush();  // as a checkpoint would: the killed game's lines so far
  EXPECT_FALSE(file.failed());
  played.recording = slurp(path);
  return played;
}

TEST(RecordedGame, RealGamesReplayExactlyInTheRunner) {
  const std::string path = scratch() / "recorded_game_test.sim";
  for (uint64_t seed = 1; seed <= 12; ++seed) {
    const int endWith = static_cast<int>(seed % 3);
    const Played played = playRecorded(seed, path, endWith);
    ASSERT_GT(played.lateWakes, 0);
    const std::string& text = played.recording;
    EXPECT_EQ(text.rfind("recording 1\n# gulpo test\nseed " + std::to_string(seed) + "\n", 0), 0u);
    EXPECT_NE(text.find("\nwake "), std::string::npos) << seed;
    EXPECT_EQ(text.back(), '\n');
    // Checkpoints at least once a second of game time.
    int64_t lastT = 0;
    for (size_t at = text.find("check {\"t\": "); at != std::string::npos; at = text.find("check {\"t\": ", at + 1)) {
      const int64_t t = std::stoll(text.substr(at + 12));
      EXPECT_LE(t - lastT, 1000 + 3010) << seed << " at " << t;  // a late wake may skip up to 3 s
      lastT = t;
    }

    std::ostringstream out, err;
    sim::ScenarioRunner runner(out);
    sim::StringSource in(text);
    const O outcome = runner.runScript(in, err);
    EXPECT_EQ(outcome, endWith == 2 ? O::RecordingCut : O::Done) << seed << ": " << err.str();
    EXPECT_EQ(err.str(), "") << seed;
    if (endWith != 2) {
      EXPECT_EQ(sim::stateJson(runner.window()), played.finalState) << seed;
      EXPECT_EQ(runner.gameEnd(), endWith == 0 ? sim::GameEnd::Esc : sim::GameEnd::CloseBox) << seed;
      EXPECT_TRUE(runner.window().ended()) << seed;
    }
  }
}

// The window's loop replays by its own clock, on time or late; the replay
// takes the recorded steps whatever the loop does, and ignores all keys
// but Esc.
TEST(ReplayedGame, EndsInTheRecordedStateWhenTheLoopWakesAnyHow) {
  const std::string path = scratch() / "replayed_game_test.sim";
  const Played played = playRecorded(5, path, 1);
  std::string text;
  ASSERT_EQ(loadRecording(path, text), "");
  ReplayedGame replay(text);
  SplitMix64 dice(99);
  int64_t now = 0;
  while (!replay.ended()) {
    const int64_t due = replay.nextDue();
    ASSERT_GE(due, 0);
    now = dice.next() % 10 == 0 ? now + static_cast<int64_t>(dice.next() % 2500) : std::max(now, due);
    replay.advance(now, CatchUp::LatestOnly);
    replay.key({kVkLeft});  // the keyboard does not steer
  }
  EXPECT_EQ(replay.status(), 0);
  EXPECT_EQ(replay.message(), "");
  std::ostringstream out, err;
  sim::ScenarioRunner runner(out);
  sim::StringSource in(text);
  runner.runScript(in, err);
  EXPECT_EQ(replay.controls().imgGulpo.left, runner.window().ui.imgGulpo.left);
  EXPECT_EQ(replay.schedule().now(), runner.window().tickers.now());
}

TEST(ReplayedGame, StopsAtADifferingCheckpointOrAtEsc) {
  const std::string path = scratch() / "replayed_game_differs.sim";
  {
    std::ofstream f(path);
    f << "recording 1\nseed 3\nrun 2310\ncheck {\"t\": 2310}\nend esc\n";
  }
  std::string text;
  ASSERT_EQ(loadRecording(path, text), "");  // checked as it goes, not before
  ReplayedGame differs(text);
  differs.advance(5000, CatchUp::LatestOnly);
  EXPECT_TRUE(differs.ended());
  EXPECT_EQ(differs.status(), 1);
  EXPECT_EQ(differs.message().rfind("line 4: at 2310 ms the state differs from the checkpoint: ended is false, "
                                    "the checkpoint lacks it",
                                    0),
            0u)
      << differs.message();

  ReplayedGame quit(text);
  quit.advance(1000, CatchUp::LatestOnly);
  quit.key({kVkEscape});
  EXPECT_TRUE(quit.ended());
  EXPECT_EQ(quit.status(), 0);
  EXPECT_EQ(quit.schedule().now(), 1000);
}

TEST(ReplayedGame, RefusesWhatIsNoRecordingBeforeAnyWindow) {
  const std::string& dir = scratch().path();
  struct Case {
    const char* name;
    std::string text;
    const char* fault;  // after the quoted path
  };
  const Case cases[] = {
      {"plain script", "run 10\nprint\n", " is not a recording (its first command is not 'recording')"},
      {"newer", "recording 7\n", ": line 1: the recording's format version 7 is newer"},
      {"cut", "recording 1\nrun 10\nkey U", ": line 3: the recording's last line is cut short"},
      {"bad late line", "recording 1\nrun 10\nkey Up\nrun 100\nfly\n", ": line 5: unknown command 'fly'"},
  };
  for (const Case& c : cases) {
    const std::string path = dir + "/refused.sim";
    {
      std::ofstream f(path, std::ios::binary);
      f << c.text;
    }
    std::string text;
    const std::string fault = loadRecording(path, text);
    EXPECT_EQ(fault.rfind("'" + path + "'" + c.fault, 0), 0u) << c.name << ": " << fault;
  }
  std::string text;
  EXPECT_EQ(loadRecording(dir + "/none/such.sim", text),
            "cannot read '" + dir + "/none/such.sim': No such file or directory");
}

// A recording that cannot be written never stops the game: one line when
// the first write fails, nothing after, and failed() for the exit status.
// A reader that went away is such a failure, not a SIGPIPE that would end
// the program.
TEST(RecordingFile, AnUnwritableRecordingIsSaidOnceAndTheGamePlaysOn) {
  int pipeEnds[2];
  ASSERT_EQ(::pipe(pipeEnds), 0);
  ::close(pipeEnds[0]);
  const std::string readerGone = "/dev/fd/" + std::to_string(pipeEnds[1]);
  struct Case {
    std::string path;
    const char* reason;
  };
  const Case cases[] = {
      {"/dev/full", "No space left on device"},
      {scratch() / "no/such/folder/game.sim", "No such file or directory"},
      {readerGone, "Broken pipe"},
  };
  for (const Case& c : cases) {
    const std::string& path = c.path;
    std::FILE* errors = std::tmpfile();
    ASSERT_NE(errors, nullptr);
    FrmGulpo game(1);
    RecordingFile file(path, errors);
    RecordedGame recorded(game, 1, "test", file);
    for (int64_t t = 10; t <= 5000; t += 10) recorded.advance(t, CatchUp::LatestOnly);
    recorded.key({kVkEscape});
    recorded.finish(recorded.endSeen());
    EXPECT_TRUE(file.failed()) << path;
    EXPECT_TRUE(game.ended()) << path;
    EXPECT_EQ(game.tickers.now(), 5000) << path;
    std::rewind(errors);
    char buffer[512] = {};
    const size_t n = std::fread(buffer, 1, sizeof buffer - 1, errors);
    std::fclose(errors);
    const std::string said(buffer, n);
    EXPECT_EQ(said, "gulpo: cannot write the recording '" + path + "': " + c.reason + "; the game plays on\n");
  }
  ::close(pipeEnds[1]);
}

}  // namespace
}  // namespace gulpo::record
