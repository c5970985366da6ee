/*
 * Runs scenario scripts line by line against a window. Each line is split into words; runLine
 * picks a Command method by the first word and gives it the rest. Every method checks all its
 * arguments first and returns a fault text, or "" after acting on the shared window or output
 * stream. runScript stops at the first fault and reports it with its line number.
 */
#include "scenario_runner.h"

#include <array>
#include <istream>
#include <optional>
#include <ostream>
#include <span>
#include <utility>

#include "script_words.h"
#include "state_json.h"

namespace gulpo::sim {

namespace {

using Words = std::span<const std::string_view>;

// Positions a script may give: far beyond the board, yet every sum of the
// movers and ghouls stays exact in 32 bits.
constexpr int64_t kMaxCoordinate = 1'000'000;
// Longest single `run`, in ms: about 31 years of game time.
constexpr int64_t kMaxRun = 1'000'000'000'000;

std::string quote(std::string_view word) { return "'" + std::string(word) + "'"; }

// A named key wins; otherwise any whole number 0 to 65535 is taken as a virtual-key code.
std::optional<uint16_t> keyCode(std::string_view word) {
  if (auto code = keyByName(word)) return code;
  if (auto code = parseInteger(word, 0, 65535)) return static_cast<uint16_t>(*code);
  return std::nullopt;
}

// Matches against each ticker's name in enum order; nothing for an unknown word.
std::optional<Ticker> tickerByName(std::string_view word) {
  for (int i = 0; i < kTickerCount; ++i) {
    if (tickerName(static_cast<Ticker>(i)) == word) return static_cast<Ticker>(i);
  }
  return std::nullopt;
}

// kStateFields maps names to GameState members; the pointer aims into s, so it is valid as long as
// s is.
int32_t* fieldByName(GameState& s, std::string_view word) {
  for (const StateField& field : kStateFields) {
    if (word == field.name) return &(s.*field.member);
  }
  return nullptr;
}

// Only imgGhoul1 to imgGhoul4 match; "imgGhoul0" or "imgGhoul5" give null.
Image* spriteByName(Controls& ui, std::string_view word) {
  if (word == "imgGulpo") return &ui.imgGulpo;
  for (int n = 1; n <= 4; ++n) {
    if (word == "imgGhoul" + std::to_string(n)) return &ui.ghoul(n);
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
  Command(FrmGulpo& w, std::ostream& out, Words args) : w_(w), out_(out), args_(args) {}

  // The run length is checked before advancing to now plus n; 0 is allowed.
  std::string run() {
    if (!expectArgs(1)) return fault_;
    const auto n = parseInteger(args_[0], 0, kMaxRun);
    if (!n) return "run needs a whole number of ms from 0 to " + std::to_string(kMaxRun) + ", not " + quote(args_[0]);
    w_.advance(w_.tickers.now() + *n);
    return "";
  }

  std::string key() {
    // An empty check stands in for expectArgs because modifiers make the count vary.
    if (args_.empty()) return "key needs a key: Up, Down, Left, Right, Esc or a virtual-key code";
    const auto code = keyCode(args_[0]);
    if (!code) return "unknown key " + quote(args_[0]);
    bool mods[3] = {false, false, false};
    constexpr std::array<std::string_view, 3> kMods{"shift", "ctrl", "alt"};
    // Modifiers may come in any order but each only once: "key Up ctrl shift" sets shift and ctrl,
    // "key Up alt alt" is a fault.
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

  std::string random() {
    if (args_.empty()) return "random needs at least one value";
    // All values are parsed before any is queued, so a bad value leaves the queue as it was.
    std::vector<float> values;
    for (std::string_view word : args_) {
      const auto r = parseUnitFloat(word);
      if (!r) return "random value " + quote(word) + " is not a decimal from 0 up to but excluding 1";
      values.push_back(*r);
    }
    if (!w_.ended()) {
      for (float r : values) w_.random.queue(r);
    }
    return "";
  }

  std::string seed() {
    if (!expectArgs(1)) return fault_;
    // Bounded to 0..INT64_MAX, so the cast to uint64_t keeps the value.
    const auto n = parseInteger(args_[0], 0, INT64_MAX);
    if (!n) return "seed needs a whole number from 0, not " + quote(args_[0]);
    if (!w_.ended()) w_.random.seed(static_cast<uint64_t>(*n));
    return "";
  }

  std::string set() {
    if (!expectArgs(2)) return fault_;
    // CatchArmed is stored as a float and is handled before the integer fields, taking only 0 or
    // 1.
    if (args_[0] == kCatchArmedName) {
      const auto v = parseInteger(args_[1], 0, 1);
      if (!v) return "CatchArmed is 0 or 1, not " + quote(args_[1]);
      if (!w_.ended()) w_.state.CatchArmed = static_cast<float>(*v);
      return "";
    }
    int32_t* field = fieldByName(w_.state, args_[0]);
    if (!field) return "unknown field " + quote(args_[0]);
    // Integer fields are int32_t but accept only the 16-bit range.
    const auto v = parseInteger(args_[1], INT16_MIN, INT16_MAX);
    if (!v) return "a field holds a whole number from -32768 to 32767, not " + quote(args_[1]);
    if (!w_.ended()) *field = static_cast<int32_t>(*v);
    return "";
  }

  std::string move() {
    if (!expectArgs(3)) return fault_;
    Image* sprite = spriteByName(w_.ui, args_[0]);
    if (!sprite) return "unknown sprite " + quote(args_[0]) + " (imgGulpo or imgGhoul1 to imgGhoul4)";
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
    // Both coordinates are parsed before either is reported, and show or hide is checked before
    // the dot is searched.
    const auto left = parseInteger(args_[0], INT32_MIN, INT32_MAX);
    const auto top = parseInteger(args_[1], INT32_MIN, INT32_MAX);
    const auto show = showOrHide(args_[2]);
    if (!left || !top) return "dot needs its Left and Top in twips";
    if (!show) return "dot ends with show or hide, not " + quote(args_[2]);
    // The first dot with exactly these coordinates is changed; none found is a fault even once the
    // game has ended.
    for (Image& d : w_.ui.dots) {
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
      for (Image& d : w_.ui.dots) d.visible = *show;
    }
    return "";
  }

  std::string enableOrDisable(bool enable) {
    if (!expectArgs(1)) return fault_;
    // pctBox is checked before the ticker names, so it always means the box.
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
    // Printing runs even after the game has ended.
    out_ << stateJson(w_) << '\n';
    return "";
  }

 private:
  // Exact count only; the message reads e.g. "expected 1 argument, got 2" and is kept in fault_
  // for the caller to return.
  bool expectArgs(size_t count) {
    if (args_.size() == count) return true;
    fault_ = "expected " + std::to_string(count) + " argument" + (count == 1 ? "" : "s") + ", got " +
             std::to_string(args_.size());
    return false;
  }

  // References to the runner's window and stream; args_ views the words of the line being run, so
  // a Command lives only within runLine.
  FrmGulpo& w_;
  std::ostream& out_;
  Words args_;
  std::string fault_;
};

}  // namespace

// Blank and comment-only lines give no words and are skipped. Names match exactly, case included.
std::string ScenarioRunner::runLine(std::string_view line) {
  const std::vector<std::string_view> words = splitWords(line);
  if (words.empty()) return "";
  Command c(window_, out_, Words(words).subspan(1));
  const std::string_view name = words[0];
  if (name == "run") return c.run();
  if (name == "key") return c.key();
  if (name == "close") return c.close();
  if (name == "random") return c.random();
  if (name == "seed") return c.seed();
  if (name == "set") return c.set();
  if (name == "move") return c.move();
  if (name == "dot") return c.dot();
  if (name == "dots") return c.dots();
  if (name == "enable") return c.enableOrDisable(true);
  if (name == "disable") return c.enableOrDisable(false);
  if (name == "print") return c.print();
  return "unknown command " + quote(name);
}

int ScenarioRunner::runScript(std::istream& in, std::ostream& err) {
  std::string line;
  // Lines are numbered from 1, blank and comment lines included, so a reported number matches the
  // file.
  for (int number = 1; std::getline(in, line); ++number) {
    const std::string fault = runLine(line);
    if (!fault.empty()) {
      // Flushing first puts every state already printed ahead of the fault message.
      out_.flush();
      err << "line " << number << ": " << fault << '\n';
      // Returns 2 at the first fault and 0 when the stream ends.
      return 2;
    }
  }
  return 0;
}

}  // namespace gulpo::sim
