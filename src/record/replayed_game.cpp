#include "record/replayed_game.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "recording_format.h"
#include "safe_quote.h"
#include "script_limits.h"

namespace gulpo::record {

namespace {

// Far more than any game writes (a checkpoint a second is under a kilobyte),
// but a bound, should the file be a device that never ends.
constexpr size_t kMaxRecordingBytes = size_t{1} << 28;

using Outcome = sim::ScenarioRunner::Outcome;

std::string readWhole(const std::string& path, std::string& text) {
  const std::string name = sim::safeQuoted(path, false, SIZE_MAX);
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return "cannot read " + name + ": " + std::strerror(errno);
  char buffer[1 << 16];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const int error = errno;
      ::close(fd);
      return "cannot read " + name + ": " + std::strerror(error);
    }
    if (n == 0) break;
    text.append(buffer, static_cast<size_t>(n));
    if (text.size() > kMaxRecordingBytes) {
      ::close(fd);
      return name + " is larger than any recording (" + std::to_string(kMaxRecordingBytes) + " bytes)";
    }
  }
  ::close(fd);
  return "";
}

// What the runner said, without its line end.
std::string said(const std::ostringstream& errors) {
  std::string text = errors.str();
  if (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}

}  // namespace

std::string loadRecording(const std::string& path, std::string& text) {
  if (std::string fault = readWhole(path, text); !fault.empty()) return fault;
  const std::string name = sim::safeQuoted(path, false, SIZE_MAX);
  DiscardedOutput printed;
  std::ostringstream errors;
  sim::ScenarioRunner runner(printed);
  sim::StringSource source(text);
  sim::ScriptReader reader(source, sim::kMaxLineBytes);
  // Only the first line is needed to tell a recording from another script.
  const Outcome first = runner.runUntil(reader, errors, 0);
  if (first == Outcome::ScriptError) return name + ": " + said(errors);
  if (!runner.isRecording()) return name + " is not a recording (its first command is not 'recording')";
  const Outcome whole = runner.runUntil(reader, errors, INT64_MAX);
  // A checkpoint that differs is found again, and said, as the replay reaches it.
  if (whole == Outcome::ScriptError) return name + ": " + said(errors);
  return "";
}

ReplayedGame::ReplayedGame(std::string text)
    : source_(std::move(text)), reader_(source_, sim::kMaxLineBytes), runner_(printed_) {
  advance(0, CatchUp::EveryBaseTick);  // the seed and whatever else comes before time passes
}

void ReplayedGame::advance(int64_t until, CatchUp) {
  if (ended()) return;
  outcome_ = runner_.runUntil(reader_, errors_, until);
}

void ReplayedGame::key(KeyPress press) {
  if (press.code == kVkEscape) stopped_ = true;
}

int ReplayedGame::status() const {
  switch (outcome_) {
    case Outcome::Waiting:  // stopped by Esc or the close box
    case Outcome::Done:
    case Outcome::RecordingCut: return 0;
    case Outcome::CheckDiffers: return 1;
    case Outcome::ScriptError:
    case Outcome::ReadFailed:
    case Outcome::WriteFailed: return 2;
  }
  return 2;
}

std::string ReplayedGame::message() const {
  if (outcome_ == Outcome::RecordingCut) return sim::recordingCutNote(runner_.window().tickers.now());
  return finished() ? said(errors_) : "";
}

}  // namespace gulpo::record
