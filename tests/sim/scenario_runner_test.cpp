/*
 * Tests a ScenarioRunner by feeding it scripts held in strings, then checking its exit status, its
 * printed state lines and its error text. runScript builds a fresh runner for each script, so no
 * state carries from one run to the next. Output and errors both go to string streams. The cases
 * cover a bad script stopping at its first faulty line, tolerated layout such as comments, tabs
 * and CR LF endings, commands given after the game has ended, key codes against key names, queued
 * random draws, the numbered ghoul names that follow kGhoulCount, and seeded determinism.
 */
#include "script/scenario_runner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>

#include "game/ghoul_count.h"

namespace gulpo::sim {
namespace {

struct Outcome {
  int status;
  std::string out;
  std::string err;
};

Outcome runScript(const std::string& script) {
  std::ostringstream out, err;
  ScenarioRunner runner(out);
  StringSource in(script);
  const auto outcome = runner.runScript(in, err);
  // Only Done counts as success; every other outcome, ReadFailed included, is reported as status
  // 2.
  return {outcome == ScenarioRunner::Outcome::Done ? 0 : 2, out.str(), err.str()};
}

TEST(ScenarioRunner, BadScriptsStopAtTheFaultyLineWithStatus2) {
  struct Case {
    const char* script;
    const char* error;
  };
  const Case cases[] = {
      {"fly", "line 1: unknown command 'fly'"},
      {"\n# a comment\nRUN 10", "line 3: unknown command 'RUN'"},
      {"run", "line 1: expected 1 argument, got 0"},
      {"run -5", "line 1: run needs a whole number of ms"},
      {"run 1.5", "line 1: run needs a whole number of ms"},
      {"run 10 20", "line 1: expected 1 argument, got 2"},
      {"key", "line 1: key needs a key"},
      {"key Home", "line 1: unknown key 'Home'"},
      {"key 65536", "line 1: unknown key '65536'"},
      {"key Up meta", "line 1: unknown modifier 'meta'"},
      {"key Up shift shift", "line 1: modifier 'shift' given twice"},
      {"random", "line 1: random needs at least one value"},
      {"random 1", "line 1: random value '1' is not a decimal"},
      {"random 0.99999999", "line 1: random value '0.99999999' is not a decimal"},  // rounds to 1
      {"random -0.5", "line 1: random value '-0.5'"},
      {"random nan", "line 1: random value 'nan'"},
      {"random 0.5 inf", "line 1: random value 'inf'"},
      {"seed x", "line 1: seed needs a whole number"},
      {"set Speed 3", "line 1: unknown field 'Speed'"},
      {"set Score 40000", "line 1: a field holds a whole number from -32768 to 32767"},
      {"set CatchArmed 2", "line 1: CatchArmed is 0 or 1"},
      {"set direction 1", "line 1: unknown field 'direction'"},
      {"move imgDot 0 0", "line 1: unknown sprite 'imgDot'"},
      {"move imgGulpo 0", "line 1: expected 3 arguments, got 2"},
      {"move imgGhoul1 2000000 0", "line 1: a position is a whole number of twips"},
      {"dot 0 0 hide", "line 1: no dot at Left 0, Top 0"},
      {"dot 300 300 eat", "line 1: dot ends with show or hide"},
      {"dots", "line 1: expected 1 argument, got 0"},
      {"dots all", "line 1: dots takes show or hide"},
      {"enable tmr0", "line 1: unknown ticker 'tmr0'"},
      {"disable", "line 1: expected 1 argument, got 0"},
      {"print now", "line 1: expected 0 arguments, got 1"},
      {"close\nrun 10\nwarp", "line 3: unknown command 'warp'"},  // still checked after the end
      // Lines that end with CR alone run into one; named, whatever fails.
      {"run 10\rprint\r", "line 1: the lines end with a carriage return alone (CR)"},
      {"fly\rprint\r", "line 1: the lines end with a carriage return alone (CR)"},
      {"fly\r\n", "line 1: unknown command 'fly'"},  // CR LF is a line end
  };
  for (const Case& c : cases) {
    // The leading print gives exactly one line of output before the faulty part, so the checks
    // below can show that nothing after the fault printed anything.
    const Outcome o = runScript(std::string("print\n") + c.script);
    EXPECT_EQ(o.status, 2) << c.script;
    // The leading print shifts every line number by one.
    std::string expected = c.error;
    const int line = std::stoi(expected.substr(5)) + 1;
    expected = "line " + std::to_string(line) + expected.substr(expected.find(':'));
    // rfind at position 0 asks only whether err starts with the expected text. That is why cases
    // such as "random value '-0.5'" can leave the rest of the message unstated.
    EXPECT_EQ(o.err.rfind(expected, 0), 0u) << c.script << " gave " << o.err;
    // A single error line shows that the run stopped at the first fault instead of reporting every
    // bad line.
    EXPECT_EQ(std::count(o.err.begin(), o.err.end(), '\n'), 1) << c.script;
    EXPECT_EQ(std::count(o.out.begin(), o.out.end(), '\n'), 1) << c.script;  // only the first print
  }
}

TEST(ScenarioRunner, CommentsBlanksTabsAndCrlfLineEndsAreFine) {
  // This one script mixes a comment line, a blank line, a tab between words, a trailing comment
  // and CR LF endings, and all of them must be accepted.
  const Outcome o = runScript("# header\n\n  run\t50   # tick once\r\nkey Up shift ctrl alt\r\nprint\r\n");
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_NE(o.out.find("\"t\": 50,"), std::string::npos);
  EXPECT_NE(o.out.find("\"StartCount\": 1,"), std::string::npos);
  // A carriage return inside a line that is fine stays a blank.
  const Outcome inside = runScript("run\r50\nprint\r\r\n");
  EXPECT_EQ(inside.status, 0) << inside.err;
  EXPECT_NE(inside.out.find("\"t\": 50,"), std::string::npos);
}

TEST(ScenarioRunner, AfterTheEndTimePassesButNothingElseChanges) {
  // The key Esc after 2000 ms ends the game. Every later command is still accepted, since the
  // status is 0.
  const Outcome o = runScript(
      "run 2000\nkey Esc\nrun 500\nset Score 500\nmove imgGulpo 0 0\ndots hide\nenable tmrEnd\nrandom 0.5\nprint\n");
  EXPECT_EQ(o.status, 0) << o.err;
  // The clock still advanced by the second run, reaching 2000 + 500 = 2500. Score, imgGulpo, the
  // dot count and tmrEnd below do not take the values the later commands asked for.
  EXPECT_NE(o.out.find("\"t\": 2500, \"ended\": true"), std::string::npos) << o.out;
  EXPECT_NE(o.out.find("\"Score\": 0,"), std::string::npos);
  EXPECT_NE(o.out.find("\"imgGulpo\": [2700, 5100]"), std::string::npos);
  EXPECT_NE(o.out.find("\"dots\": 184"), std::string::npos);
  EXPECT_NE(o.out.find("\"tmrEnd\": false"), std::string::npos);
}

TEST(ScenarioRunner, KeysByCodeActLikeKeysByName) {
  const Outcome named = runScript("run 2000\nkey Down\nrun 30\nprint\n");
  // The test expects code 40 to produce exactly the same printed state as the name Down.
  const Outcome coded = runScript("run 2000\nkey 40\nrun 30\nprint\n");
  EXPECT_EQ(named.out, coded.out);
  // Esc given by its code still ends the game even with alt held.
  const Outcome esc = runScript("run 2000\nkey 27 alt\nprint\n");
  EXPECT_NE(esc.out.find("\"ended\": true"), std::string::npos);
}

TEST(ScenarioRunner, QueuedRandomValuesDecideTheDraws) {
  // Ghouls 1 and 2 idle under the wall above the door on tick 91 (2910 ms)
  // and draw on tick 92: right for ghoul 1, left for ghoul 2.
  const Outcome o = runScript("run 2910\nrandom 0.75 0.25\nrun 10\nprint\n");
  EXPECT_NE(o.out.find("\"imgGhoul1\": [2710, 2400], \"imgGhoul2\": [2690, 2400]"), std::string::npos) << o.out;
  EXPECT_NE(o.out.find("\"GhoulDir1\": 4, \"GhoulDir2\": 2"), std::string::npos) << o.out;
}

// However many ghouls the build has, the state line and the commands know
// each by its name: its heading GhoulDirN, its sprite imgGhoulN, its ticker tmrN.
TEST(ScenarioRunner, EveryGhoulGoesByItsNumberedNames) {
  const std::string last = std::to_string(kGhoulCount);
  const Outcome o =
      runScript("set GhoulDir" + last + " 3\nmove imgGhoul" + last + " 600 900\nenable tmr" + last + "\nprint\n");
  ASSERT_EQ(o.status, 0) << o.err;
  // The loop goes one past kGhoulCount so that it also checks that no names exist for a ghoul
  // beyond the last.
  for (int n = 1; n <= kGhoulCount + 1; ++n) {
    const bool has = n <= kGhoulCount;
    for (const std::string name : {"GhoulDir", "imgGhoul", "tmr"}) {
      EXPECT_EQ(o.out.find("\"" + name + std::to_string(n) + "\": ") != std::string::npos, has) << name << n;
    }
  }
  EXPECT_NE(o.out.find("\"GhoulDir" + last + "\": 3"), std::string::npos) << o.out;
  EXPECT_NE(o.out.find("\"imgGhoul" + last + "\": [600, 900]"), std::string::npos) << o.out;
  EXPECT_NE(o.out.find("\"tmr" + last + "\": true"), std::string::npos) << o.out;
  // The player's movers follow the ghouls' in the firing order.
  EXPECT_LT(o.out.find("\"tmr" + last + "\": "), o.out.find("\"tmrLeftRight\": "));
  // A sprite number one past the last is rejected, and the error names the last valid sprite
  // followed by ')'.
  EXPECT_NE(runScript("move imgGhoul" + std::to_string(kGhoulCount + 1) + " 0 0\n").err.find("imgGhoul" + last + ")"),
            std::string::npos);
}

TEST(ScenarioRunner, SameScriptSameSeedSameGame) {
  const std::string script = "seed 77\nrun 2000\nkey Left\nrun 9000\nkey Up\nrun 30000\nprint\n";
  // Each call builds a fresh runner, so equal outputs mean the seed and script alone decide the
  // game.
  EXPECT_EQ(runScript(script).out, runScript(script).out);
  // substr(7) removes "seed 77" and keeps the rest, so the only change is the seed, and the output
  // must differ.
  EXPECT_NE(runScript(script).out, runScript("seed 78" + script.substr(7)).out);
}

}  // namespace
}  // namespace gulpo::sim
