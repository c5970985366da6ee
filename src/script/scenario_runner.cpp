#include "script/scenario_runner.h"

#include <algorithm>
#include <array>
#include <optional>
#include <ostream>
#include <span>
#include <utility>
#include <vector>

#include "script/recording_format.h"
#include "script/safe_quote.h"
#include "script/script_limits.h"
#include "script/script_reader.h"
#include "script/script_words.h"
#include "script/state_check.h"
#include "script/state_json.h"

namespace gulpo::sim {

namespace {

using Words = std::span<const std::string_view>;

// Positions a script may give: far beyond the board, yet every sum of the
// movers and ghouls stays exact in 32 bits, even for a ghoul that walks off
// from there one step a base tick until the clock ends.
constexpr int64_t kMaxCoordinate = 1'000'000;
static_assert(kMaxCoordinate + kClockEnd / TickerFacility::kBaseTick * kStep + kTile <= INT32_MAX);
// Every command name is shorter: a first word that grows past this is
// unknown before the rest of it is read, and its start is enough to show.
constexpr size_t kMaxCommandBytes = 64;
// No command takes more words than `key` with all three modifiers; a fifth
// modifier is kept only to say what is wrong with it.
constexpr size_t kMaxKeptArgs = 5;

std::string quote(std::string_view word) { return safeQuoted(word); }

std::optional<uint16_t> keyCode(std::string_view word) {
  if (auto code = keyByName(word)) return code;
  if (auto code = parseInteger(word, 0, 65535)) return static_cast<uint16_t>(*code);
  return std::nullopt;
}

std::optional<Ticker> tickerByName(std::string_view word) {
  for (int i = 0; i < kTickerCount; ++i) {
    if (tickerName(static_cast<Ticker>(i)) == word) return static_cast<Ticker>(i);
  }
  return std::nullopt;
}

int32_t* fieldByName(GameState& s, std::string_view word) {
  for (const StateField& field : kStateFields) {
    if (word == field.name) return &field.of(s);
  }
  return nullptr;
}

Image* spriteByName(Controls& ui, std::string_view word) {
  if (word == kPlayerSprite.name) return &kPlayerSprite.in(ui);
  for (const NamedSprite& sprite : kGhoulSprites) {
    if (word == sprite.name) return &sprite.in(ui);
  }
  return nullptr;
}

std::optional<bool> showOrHide(std::string_view word) {
  if (word == "show") return true;
  if (word == "hide") return false;
  return std::nullopt;
}

// Each command checks its arguments in full, then acts unless the program
// has ended. Returns "" or the fault.
class Command {
 public:
  // `args` holds the first words after the command name (at most
  // kMaxKeptArgs of them), `argCount` says how many the line has.
  Command(FrmGulpo& w, std::ostream& out, Words args, size_t argCount)
      : w_(w), out_(out), args_(args), argCount_(argCount) {}

  // `run` and `wake` only set the time to reach: the runner gets there
  // before the next command, or bit by bit when it replays in real time.
  std::string run(std::string_view name, CatchUp mode, int64_t& pendingTo, CatchUp& pendingMode) {
    if (!expectArgs(1)) return fault_;
    const auto n = parseInteger(args_[0], 0, kMaxRun);
    if (!n) {
      return std::string(name) + " needs a whole number of ms from 0 to " + std::to_string(kMaxRun) + ", not " +
             quote(args_[0]);
    }
    // The clock never passes its end, so no time or due time can overflow.
    if (*n > kClockEnd - w_.tickers.now()) {
      return std::string(name) + " " + std::to_string(*n) + " would take the clock past its end at " +
             std::to_string(kClockEnd) + " ms";
    }
    pendingTo = w_.tickers.now() + *n;
    pendingMode = mode;
    return "";
  }

  // The recording's format version, which only the first command may state.
  std::string recording(bool first, bool& isRecording) {
    if (!first) return "recording may only be the first command";
    if (!expectArgs(1)) return fault_;
    const auto version = parseInteger(args_[0], 1, INT64_MAX);
    if (!version) return "recording needs a format version from 1, not " + quote(args_[0]);
    if (*version > kRecordingVersion) {
      return "the recording's format version " + std::to_string(*version) + " is newer than this program reads (" +
             std::to_string(kRecordingVersion) + ")";
    }
    isRecording = true;
    return "";
  }

  // Compares the state with the checkpoint; a difference is no fault of the
  // script, so it goes to `differs`.
  std::string check(const std::string& recorded, std::string& differs) {
    if (argCount_ == 0) return "check needs a state line";
    const StateComparison c = compareStateLines(stateJson(w_), recorded);
    if (!c.malformed.empty()) return c.malformed;
    if (!c.difference.empty()) {
      differs = "at " + std::to_string(w_.tickers.now()) + " ms the state differs from the checkpoint: " + c.difference;
    }
    return "";
  }

  std::string end(std::optional<GameEnd>& gameEnd) {
    if (!expectArgs(1)) return fault_;
    gameEnd = gameEndByName(args_[0]);
    if (!gameEnd) return "end takes esc, close, signal or display, not " + quote(args_[0]);
    return "";
  }

  std::string key() {
    if (argCount_ == 0) return "key needs a key: Up, Down, Left, Right, Esc or a virtual-key code";
    const auto code = keyCode(args_[0]);
    if (!code) return "unknown key " + quote(args_[0]);
    bool mods[3] = {false, false, false};
    constexpr std::array<std::string_view, 3> kMods{"shift", "ctrl", "alt"};
    for (std::string_view word : args_.subspan(1)) {
      size_t i = 0;
      while (i < kMods.size() && kMods[i] != word) ++i;
      if (i == kMods.size()) return "unknown modifier " + quote(word) + " (shift, ctrl or alt)";
      if (mods[i]) return "modifier " + quote(word) + " given twice";
      mods[i] = true;
    }
    if (!w_.ended()) w_.key({*code, mods[0], mods[1], mods[2]});
    return "";
  }

  std::string close() {
    if (!expectArgs(0)) return fault_;
    if (!w_.ended()) w_.close();
    return "";
  }

  // The values were read and checked as the line was read.
  std::string random(std::span<const float> values) {
    if (values.empty()) return "random needs at least one value";
    if (!w_.ended()) {
      for (float r : values) w_.random.queue(r);
    }
    return "";
  }

  std::string seed() {
    if (!expectArgs(1)) return fault_;
    const auto n = parseInteger(args_[0], 0, INT64_MAX);
    if (!n) return "seed needs a whole number from 0, not " + quote(args_[0]);
    if (!w_.ended()) w_.random.seed(static_cast<uint64_t>(*n));
    return "";
  }

  std::string set() {
    if (!expectArgs(2)) return fault_;
    if (args_[0] == kCatchArmedName) {
      const auto v = parseInteger(args_[1], 0, 1);
      if (!v) return "CatchArmed is 0 or 1, not " + quote(args_[1]);
      if (!w_.ended()) w_.state.CatchArmed = static_cast<float>(*v);
      return "";
    }
    int32_t* field = fieldByName(w_.state, args_[0]);
    if (!field) return "unknown field " + quote(args_[0]);
    const auto v = parseInteger(args_[1], INT16_MIN, INT16_MAX);
    if (!v) return "a field holds a whole number from -32768 to 32767, not " + quote(args_[1]);
    if (!w_.ended()) *field = static_cast<int32_t>(*v);
    return "";
  }

  std::string move() {
    if (!expectArgs(3)) return fault_;
    Image* sprite = spriteByName(w_.ui, args_[0]);
    if (!sprite)
      return "unknown sprite " + quote(args_[0]) + " (imgGulpo or imgGhoul1 to " +
             std::string(kGhoulSprites.back().name) + ")";
    const auto left = parseInteger(args_[1], -kMaxCoordinate, kMaxCoordinate);
    const auto top = parseInteger(args_[2], -kMaxCoordinate, kMaxCoordinate);
    if (!left || !top) return "a position is a whole number of twips within +-" + std::to_string(kMaxCoordinate);
    if (!w_.ended()) {
      sprite->left = static_cast<int32_t>(*left);
      sprite->top = static_cast<int32_t>(*top);
    }
    return "";
  }

  std::string dot() {
    if (!expectArgs(3)) return fault_;
    const auto left = parseInteger(args_[0], INT32_MIN, INT32_MAX);
    const auto top = parseInteger(args_[1], INT32_MIN, INT32_MAX);
    const auto show = showOrHide(args_[2]);
    if (!left || !top) return "dot needs its Left and Top in twips";
    if (!show) return "dot ends with show or hide, not " + quote(args_[2]);
    for (Image& d : w_.ui.editDots()) {
      if (d.left == *left && d.top == *top) {
        if (!w_.ended()) d.visible = *show;
        return "";
      }
    }
    return "no dot at Left " + std::to_string(*left) + ", Top " + std::to_string(*top);
  }

  std::string dots() {
    if (!expectArgs(1)) return fault_;
    const auto show = showOrHide(args_[0]);
    if (!show) return "dots takes show or hide, not " + quote(args_[0]);
    if (!w_.ended()) {
      for (Image& d : w_.ui.editDots()) d.visible = *show;
    }
    return "";
  }

  std::string enableOrDisable(bool enable) {
    if (!expectArgs(1)) return fault_;
    if (args_[0] == "pctBox") {
      if (!w_.ended()) w_.ui.pctBox.enabled = enable;
      return "";
    }
    const auto ticker = tickerByName(args_[0]);
    if (!ticker) return "unknown ticker " + quote(args_[0]) + " (or pctBox)";
    if (!w_.ended()) w_.tickers.setEnabled(*ticker, enable);
    return "";
  }

  std::string print() {
    if (!expectArgs(0)) return fault_;
    out_ << stateJson(w_) << '\n';
    return "";
  }

 private:
  bool expectArgs(size_t count) {
    if (argCount_ == count) return true;
    fault_ = "expected " + std::to_string(count) + " argument" + (count == 1 ? "" : "s") + ", got " +
             std::to_string(argCount_);
    return false;
  }

  FrmGulpo& w_;
  std::ostream& out_;
  Words args_;
  size_t argCount_;
  std::string fault_;
};

enum class CommandName {
  run,
  key,
  close,
  random,
  seed,
  set,
  move,
  dot,
  dots,
  enable,
  disable,
  print,
  recording,
  wake,
  check,
  end
};

std::optional<CommandName> commandByName(std::string_view word) {
  constexpr std::array<std::pair<std::string_view, CommandName>, 16> kCommands{{
      {"run", CommandName::run},
      {"key", CommandName::key},
      {"close", CommandName::close},
      {"random", CommandName::random},
      {"seed", CommandName::seed},
      {"set", CommandName::set},
      {"move", CommandName::move},
      {"dot", CommandName::dot},
      {"dots", CommandName::dots},
      {"enable", CommandName::enable},
      {"disable", CommandName::disable},
      {"print", CommandName::print},
      {kRecordingCommand, CommandName::recording},
      {kWakeCommand, CommandName::wake},
      {kCheckCommand, CommandName::check},
      {kEndCommand, CommandName::end},
  }};
  for (const auto& [name, command] : kCommands) {
    if (word == name) return command;
  }
  return std::nullopt;
}

std::string lineTooLong() { return "the line is longer than " + std::to_string(kMaxLineBytes) + " bytes"; }

// A recording is written a whole line at a time: a last line without its
// line end was cut short (a full disk), and what it says cannot be trusted.
std::string lineCut() { return "the recording's last line is cut short (it has no line end)"; }

// Lines that end with CR alone run together into one long line, which then
// fails in some way of no help to the reader: the line ends are the fault.
std::string crLineEnds() { return "the lines end with a carriage return alone (CR): end them with LF or CR LF"; }

}  // namespace

std::string ScenarioRunner::runCommand(ScriptReader& reader, bool& readFailed) {
  const bool first = !anyCommand_;
  anyCommand_ = true;
  const auto name = commandByName(reader.word());
  if (!name) {
    std::string fault = "unknown command " + safeQuoted(reader.word(), reader.wordCut());
    if (!recording_) return fault;
    // In a recording, a line cut short is the fault to name, not its word.
    ScriptReader::Token token;
    do token = reader.next(1);
    while (token == ScriptReader::Token::Word);
    if (token == ScriptReader::Token::End && reader.lineOpen()) return lineCut();
    return fault;
  }
  if (gameEnd_) return "the recording has ended: nothing may follow its 'end' line";
  // Arguments are read up to the line's end. `random` values are checked as
  // they come, a checkpoint's words joined again, the words of other
  // commands kept (the first few) and counted.
  std::array<std::string, kMaxKeptArgs> kept;
  size_t argCount = 0;
  std::vector<float> values;
  std::string joined;
  ScriptReader::Token token;
  for (;;) {
    token = reader.next();
    if (token == ScriptReader::Token::TooLong) return lineTooLong();
    if (token == ScriptReader::Token::ReadError) {
      readFailed = true;
      return "";
    }
    if (token != ScriptReader::Token::Word) break;
    if (name == CommandName::check) {
      if (!joined.empty()) joined += ' ';
      joined += reader.word();
    } else if (name == CommandName::random) {
      const auto r = parseUnitFloat(reader.word());
      if (!r) return "random value " + quote(reader.word()) + " is not a decimal from 0 up to but excluding 1";
      if (!window_.ended() && window_.random.queued() + values.size() >= kMaxQueuedRandom) {
        return "random would queue more than " + std::to_string(kMaxQueuedRandom) + " values";
      }
      values.push_back(*r);
    } else if (argCount < kept.size()) {
      kept[argCount] = reader.word();
    }
    ++argCount;
  }
  if ((recording_ || name == CommandName::recording) && token == ScriptReader::Token::End && reader.lineOpen()) {
    return lineCut();
  }
  std::array<std::string_view, kMaxKeptArgs> views;
  const size_t keptCount = std::min(argCount, kept.size());
  for (size_t i = 0; i < keptCount; ++i) views[i] = kept[i];
  Command c(window_, out_, Words(views).first(keptCount), argCount);
  switch (*name) {
    case CommandName::run: return c.run("run", CatchUp::EveryBaseTick, pendingTo_, pendingMode_);
    case CommandName::wake: return c.run("wake", CatchUp::LatestOnly, pendingTo_, pendingMode_);
    case CommandName::recording: return c.recording(first, recording_);
    case CommandName::check: return c.check(joined, checkDiffers_);
    case CommandName::end: return c.end(gameEnd_);
    case CommandName::key: return c.key();
    case CommandName::close: return c.close();
    case CommandName::random: return c.random(values);
    case CommandName::seed: return c.seed();
    case CommandName::set: return c.set();
    case CommandName::move: return c.move();
    case CommandName::dot: return c.dot();
    case CommandName::dots: return c.dots();
    case CommandName::enable: return c.enableOrDisable(true);
    case CommandName::disable: return c.enableOrDisable(false);
    case CommandName::print: return c.print();
  }
  return "";
}

bool ScenarioRunner::settle(int64_t until) {
  if (pendingTo_ < 0) return true;
  if (pendingTo_ > until) {
    // Every base tick delivered on the way to `until` is one the whole run
    // delivers, so a run may stop there and go on later; a late wake may not.
    if (pendingMode_ == CatchUp::EveryBaseTick && until > window_.tickers.now()) window_.advance(until);
    return false;
  }
  window_.advance(pendingTo_, pendingMode_);
  pendingTo_ = -1;
  return true;
}

int64_t ScenarioRunner::nextDue() const {
  // Once the program has ended no ticker fires, due or not.
  const int64_t due = window_.ended() ? -1 : window_.nextDue();
  if (pendingTo_ < 0) return due;
  if (pendingMode_ == CatchUp::LatestOnly || due < 0) return pendingTo_;
  return std::min(due, pendingTo_);
}

ScenarioRunner::Outcome ScenarioRunner::runScript(ScriptSource& in, std::ostream& err) {
  ScriptReader reader(in, kMaxLineBytes);
  return runUntil(reader, err, INT64_MAX);
}

ScenarioRunner::Outcome ScenarioRunner::runUntil(ScriptReader& reader, std::ostream& err, int64_t until) {
  for (;;) {
    if (!settle(until)) return Outcome::Waiting;
    std::string fault;
    bool readFailed = false;
    switch (reader.next(kMaxCommandBytes)) {
      case ScriptReader::Token::End:
        if (recording_ && reader.lineOpen()) {
          fault = lineCut();
          break;
        }
        if (!out_.flush()) return Outcome::WriteFailed;
        return recording_ && !gameEnd_ ? Outcome::RecordingCut : Outcome::Done;
      case ScriptReader::Token::LineEnd: continue;
      case ScriptReader::Token::ReadError: readFailed = true; break;
      case ScriptReader::Token::TooLong: fault = lineTooLong(); break;
      case ScriptReader::Token::Word: fault = runCommand(reader, readFailed); break;
    }
    // Output is checked after every command: a write that failed at a flush
    // stops the script there.
    if (!out_) return Outcome::WriteFailed;
    if (readFailed) {
      out_.flush();  // what ran before the failure is still written
      return Outcome::ReadFailed;
    }
    if (!fault.empty()) {
      reader.skipLine();
      if (reader.bareCarriageReturn()) fault = crLineEnds();
      if (!out_.flush()) return Outcome::WriteFailed;
      err << "line " << reader.lineNumber() << ": " << fault << '\n';
      return Outcome::ScriptError;
    }
    if (!checkDiffers_.empty()) {
      if (!out_.flush()) return Outcome::WriteFailed;
      err << "line " << reader.lineNumber() << ": " << checkDiffers_ << '\n';
      return Outcome::CheckDiffers;
    }
  }
}

}  // namespace gulpo::sim
