// The commands that only recordings use: a late wake against the ticker
// rule, checkpoints that match and differ, and recordings that are bad or
// stop early, each with the runner's outcome and its one line.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>

#include "script/recording_format.h"
#include "script/scenario_runner.h"
#include "script/state_json.h"

namespace gulpo::sim {
namespace {

using O = ScenarioRunner::Outcome;
using namespace std::string_literals;

struct Ran {
  O outcome;
  std::string out;
  std::string err;
};

Ran run(const std::string& script, ScenarioRunner* keep = nullptr) {
  std::ostringstream out, err;
  ScenarioRunner runner(out);
  StringSource in(script);
  const O outcome = (keep ? *keep : runner).runScript(in, err);
  return {outcome, out.str(), err.str()};
}

std::string replaceAll(std::string text, const std::string& from, const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

// The state line at the end of `script`, as a checkpoint writes it: a '#'
// would start a comment, so it is escaped.
std::string stateAfter(const std::string& script) {
  std::string line = run(script + "print\n").out;
  line.pop_back();
  return replaceAll(line, "#", "\\u0023");
}

// The ticker rule after a late wake: only the latest base tick runs, every
// ticker due by then fires once, in the order they fell due, missed periods
// dropped. In play from 2310 ms the player runs right from [3010, 5100].
TEST(WakeCommand, FiresEachDueTickerOnceAtTheLatestBaseTick) {
  struct Case {
    const char* name;
    const char* script;
    int64_t t;
    int timeLeft;    // -1: not looked at
    int playerLeft;  // -1: not looked at
    int endCount;    // -1: not looked at
    Ticker ticker;   // a ticker whose next due time is looked at
    int64_t due;     // -1: it must be disabled
  };
  const Case cases[] = {
      // tmrTime falls due at 2400 .. 4200 in the span: it ticks once, at
      // 4300, and is next due a period later; the player steps once.
      {"skips tmrTime's due times", "run 2310\nwake 1995\n", 4305, 998, 3020, 0, Ticker::tmrTime, 4500},
      // tmrEnd (due 2360) falls due before tmrTime (due 2510): its handler
      // freezes play and puts the player back, so tmrTime, disabled by it,
      // does not tick at all, though it comes first in table order.
      {"across a ticker disabled by an earlier handler",
       "run 2310\ndisable tmrTime\nenable tmrTime\nenable tmrEnd\nwake 300\n", 2610, 999, 2700, 1, Ticker::tmrTime, -1},
      // Two tickers due at different times in the span (the movers at 2320,
      // tmrTime at 2510) each fire once at 2700, next due from there.
      {"two tickers due at different times", "run 2310\ndisable tmrTime\nenable tmrTime\nwake 395\n", 2705, 998, 3020,
       0, Ticker::tmrLeftRight, 2710},
      // The same span as a plain run delivers every base tick.
      {"a run for comparison", "run 2310\nrun 1995\n", 4305, 989, -1, 0, Ticker::tmrTime, 4400},
      // No ticker due before the latest base tick: a wake is a plain run.
      {"a wake within one base tick", "run 2310\nwake 10\n", 2320, 999, 3020, 0, Ticker::tmrLeftRight, 2330},
  };
  for (const Case& c : cases) {
    std::ostringstream out, err;
    ScenarioRunner runner(out);
    StringSource in(c.script);
    ASSERT_EQ(runner.runScript(in, err), O::Done) << c.name << ": " << err.str();
    const FrmGulpo& w = runner.window();
    EXPECT_EQ(w.tickers.now(), c.t) << c.name;
    if (c.timeLeft >= 0) {
      EXPECT_EQ(w.state.TimeLeft, c.timeLeft) << c.name;
    }
    if (c.playerLeft >= 0) {
      EXPECT_EQ(w.ui.imgGulpo.left, c.playerLeft) << c.name;
    }
    if (c.endCount >= 0) {
      EXPECT_EQ(w.state.EndCount, c.endCount) << c.name;
    }
    if (c.due < 0) {
      EXPECT_FALSE(w.enabled(c.ticker)) << c.name;
    } else {
      EXPECT_TRUE(w.enabled(c.ticker)) << c.name;
      EXPECT_EQ(w.tickers.due(c.ticker), c.due) << c.name;
    }
  }
}

TEST(CheckCommand, MatchesTheSameStateWrittenAnyWay) {
  const std::string state = stateAfter("run 2310\nkey Up\nrun 700\n");
  // Members reordered and spaced differently, a string escaped differently.
  const size_t labels = state.find(", \"labels\"");
  const size_t lives = state.find(", \"lives\"");
  const std::string compact = replaceAll(replaceAll(state, ", ", ","), "\"GO!\"", "\"GO\\u0021\"");
  std::string reordered =
      "{" + state.substr(labels + 2, lives - labels - 2) + ", " + state.substr(1, labels - 1) + state.substr(lives);
  for (const std::string& recorded : {state, compact, reordered}) {
    const Ran r = run("recording 1\nrun 2310\nkey Up\nrun 700\ncheck " + recorded + "\nend esc\n");
    EXPECT_EQ(r.outcome, O::Done) << recorded << "\n" << r.err;
    EXPECT_EQ(r.err, "");
  }
  EXPECT_EQ(run("check " + state + "\n").outcome, O::CheckDiffers);  // plain scripts check too
  // Numbers are compared as written, once they are numbers at all.
  const std::string spelled = replaceAll(state, "\"t\": 3010", "\"t\": 3.01e3");
  EXPECT_EQ(run("recording 1\nrun 3010\ncheck " + spelled + "\n").outcome, O::CheckDiffers);
  // A recording saved with CR LF line ends replays as it was written.
  const Ran crlf =
      run(replaceAll("recording 1\nrun 2310\nkey Up\nrun 700\ncheck " + state + "\nend esc\n", "\n", "\r\n"));
  EXPECT_EQ(crlf.outcome, O::Done) << crlf.err;
}

TEST(CheckCommand, NamesTheTimeAndTheFirstMemberThatDiffers) {
  const std::string state = stateAfter("run 2310\n");
  struct Case {
    const char* name;
    std::string script;
    const char* error;
  };
  const Case cases[] = {
      {"time", "run 2300\n",
       "line 3: at 2300 ms the state differs from the checkpoint: t is 2300, the checkpoint has 2310"},
      {"a field", "run 2310\nset Score 20\n",
       "line 4: at 2310 ms the state differs from the checkpoint: state.Score is 20, the checkpoint has 10"},
      {"a sprite", "run 2310\nmove imgGhoul3 0 0\n",
       "line 4: at 2310 ms the state differs from the checkpoint: sprites.imgGhoul3 is [0, 0], the checkpoint has "
       "[2700, 3290]"},
      {"an eaten dot", "run 2310\ndot 3300 5100 hide\n",
       "line 4: at 2310 ms the state differs from the checkpoint: dots is 182, the checkpoint has 183"},
  };
  for (const Case& c : cases) {
    const Ran r = run("recording 1\n" + c.script + "check " + state + "\n");
    EXPECT_EQ(r.outcome, O::CheckDiffers) << c.name;
    EXPECT_EQ(r.err, std::string(c.error) + "\n") << c.name;
  }
  // A member the state has not, or lacks.
  std::string extra = state;
  extra.insert(1, "\"speed\": 3, ");
  EXPECT_EQ(run("run 2310\ncheck " + extra + "\n").err,
            "line 2: at 2310 ms the state differs from the checkpoint: the checkpoint has 'speed', which the state has "
            "not\n");
  const std::string lacking = replaceAll(state, "\"dots\": 183, ", "");
  EXPECT_EQ(run("run 2310\ncheck " + lacking + "\n").err,
            "line 2: at 2310 ms the state differs from the checkpoint: dots is 183, the checkpoint lacks it\n");
}

TEST(Recordings, BadOnesStopWithOneLineAndStatus2) {
  const std::string state = stateAfter("run 10\n");
  struct Case {
    const char* name;
    std::string script;
    const char* error;
  };
  const Case cases[] = {
      {"a cut last line", "recording 1\nseed 5\nrun 10\nche", "line 4: the recording's last line is cut short"},
      {"a cut checkpoint", "recording 1\nrun 10\ncheck " + state.substr(0, 100),
       "line 3: the recording's last line is cut short"},
      {"a cut comment", "recording 1\nrun 10\n# gul", "line 3: the recording's last line is cut short"},
      {"a cut first line", "recording 1", "line 1: the recording's last line is cut short"},
      {"a newer version", "recording 2\nrun 10\n", "line 1: the recording's format version 2 is newer than this"},
      {"version 0", "recording 0\n", "line 1: recording needs a format version from 1, not '0'"},
      {"binary bytes",
       "recording 1\nrun 10\n\x7f"
       "ELF\x02\x01\x01\0\0\0\n"s,
       "line 3: unknown command '\\x7fELF\\x02\\x01\\x01\\x00\\x00\\x00'"},
      {"binary from the start", "\x89PNG\r\n\x1a\n"s, "line 1: unknown command '\\x89PNG'"},
      {"recording not first", "run 10\nrecording 1\n", "line 2: recording may only be the first command"},
      {"a line after the end", "recording 1\nend esc\nrun 10\n", "line 3: the recording has ended"},
      {"an unknown end", "recording 1\nend crash\n", "line 2: end takes esc, close, signal or display, not 'crash'"},
      {"a checkpoint that is no JSON", "recording 1\ncheck {\"t\": 0\n", "line 2: the checkpoint is no valid JSON"},
      {"a checkpoint that is no object", "recording 1\ncheck [1, 2]\n", "line 2: the checkpoint is not a JSON object"},
      {"a checkpoint nested deep", "recording 1\ncheck {\"t\": " + std::string(100000, '[') + "\n",
       "line 2: the checkpoint is no valid JSON: nested too deep"},
      {"a check without state", "recording 1\ncheck\n", "line 2: check needs a state line"},
      {"a malformed number", "recording 1\ncheck {\"t\": 1-2e+e}\n",
       "line 2: the checkpoint is no valid JSON: malformed number '1-2e+e'"},
      {"a number with a leading zero", "recording 1\ncheck {\"t\": [1, 02]}\n",
       "line 2: the checkpoint is no valid JSON: malformed number '02'"},
      {"a number without digits after its point", "recording 1\ncheck {\"t\": -1.e5}\n",
       "line 2: the checkpoint is no valid JSON: malformed number '-1.e5'"},
      {"CR line ends", "recording 1\r# gulpo 1.0.0\rseed 5\rrun 10\rend esc\r",
       "line 1: the lines end with a carriage return alone (CR): end them with LF or CR LF"},
      {"CR line ends, longer than a line", "recording 1\r" + std::string(1 << 20, '\r'),
       "line 1: the lines end with a carriage return alone (CR)"},
      {"a wake past the clock's end", "recording 1\nwake 2000000001\n", "line 2: wake needs a whole number of ms"},
  };
  for (const Case& c : cases) {
    const Ran r = run(c.script);
    EXPECT_EQ(r.outcome, O::ScriptError) << c.name << ": " << r.err;
    EXPECT_EQ(r.err.rfind(c.error, 0), 0u) << c.name << " gave " << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << c.name;
  }
}

TEST(Recordings, OneWithoutItsEndReplaysToItsLastLine) {
  const std::string state = stateAfter("run 1000\n");
  std::ostringstream out, err;
  ScenarioRunner runner(out);
  const Ran r = run("recording 1\nseed 1\nrun 1000\ncheck " + state + "\nrun 250\n", &runner);
  EXPECT_EQ(r.outcome, O::RecordingCut);
  EXPECT_EQ(r.err, "");  // the caller says so, with the time
  EXPECT_EQ(runner.window().tickers.now(), 1250);
  // A plain script without a line end at its last line is fine, as ever.
  EXPECT_EQ(run("run 10\nprint").outcome, O::Done);
  EXPECT_EQ(run("recording 1\nrun 10\nend close\n").outcome, O::Done);
}

// A head written for any comment runs as a recording's first lines: a line
// end in the comment (a file name may hold one) cannot add a command.
TEST(Recordings, TheirHeadKeepsItsCommentOnOneLine) {
  for (const std::string& comment : {"gulpo 1.0.0"s, "core fuzzer input a\nclose\rrun 5000"s}) {
    std::ostringstream out;
    ScenarioRunner runner(out);
    const Ran r = run(recordingHead(comment, 42) + "\nend close\n", &runner);
    EXPECT_EQ(r.outcome, O::Done) << r.err;
    EXPECT_EQ(runner.window().tickers.now(), 0) << comment;
    EXPECT_FALSE(runner.window().ended()) << comment;
  }
}

// Played up to times in between, resumed, the runner takes the same steps:
// runs split anywhere, a late wake only whole.
TEST(Recordings, PlayedBitByBitTheyEndInTheSameState) {
  const std::string script =
      "recording 1\nseed 9\nrun 2345\nkey Up\nwake 777\nkey Left shift\nrun 3000\nwake 1234\n"
      "key Down\nrun 41\nclose\nrun 10\nend close\n";
  std::ostringstream unused;
  ScenarioRunner wholeRunner(unused);
  ASSERT_EQ(run(script, &wholeRunner).outcome, O::Done);
  const std::string whole = stateJson(wholeRunner.window());
  for (const int64_t step : {1, 7, 10, 333, 5000}) {
    std::ostringstream out, err;
    ScenarioRunner runner(out);
    StringSource in(script);
    ScriptReader reader(in, 1 << 20);
    int64_t until = 0;
    O outcome = O::Waiting;
    for (; outcome == O::Waiting; until += step) {
      outcome = runner.runUntil(reader, err, until);
      if (outcome != O::Waiting) break;
      // Waiting, it names a time still to come; it never runs past `until`.
      EXPECT_GT(runner.nextDue(), until) << step;
      EXPECT_LE(runner.window().tickers.now(), until) << step;
    }
    EXPECT_EQ(outcome, O::Done) << step << ": " << err.str();
    EXPECT_EQ(stateJson(runner.window()), whole) << step;
  }
}

}  // namespace
}  // namespace gulpo::sim
