#include "record/replayed_game.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <new>
#include <utility>
#include <vector>

#include "script/recording_format.h"
#include "script/safe_quote.h"
#include "script/script_limits.h"

namespace gulpo::record {

namespace {

// Far more than any game writes (a checkpoint a second is under a kilobyte),
// but a bound, should the file be a device that never ends.
constexpr size_t kMaxRecordingBytes = size_t{1} << 28;
constexpr size_t kReadBytes = size_t{1} << 16;

using Outcome = sim::ScenarioRunner::Outcome;

std::string tooLarge(const std::string& name) {
  return name + " is larger than any recording (" + std::to_string(kMaxRecordingBytes) + " bytes)";
}

// Reads the whole of `fd` into `text`. Memory never grows past the limit: a
// file known to be larger is refused unread, a stream as soon as the read
// that would pass the limit returns.
std::string readAll(int fd, const std::string& name, std::string& text) {
  struct stat about {};
  if (::fstat(fd, &about) == 0 && S_ISREG(about.st_mode) && about.st_size > 0) {
    if (static_cast<uint64_t>(about.st_size) > kMaxRecordingBytes) return tooLarge(name);
    text.reserve(static_cast<size_t>(about.st_size));
  }
  // On the heap: the stack may be small (ulimit -s).
  std::vector<char> buffer(kReadBytes);
  for (;;) {
    const ssize_t n = ::read(fd, buffer.data(), buffer.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return "cannot read " + name + ": " + std::strerror(errno);
    if (n == 0) return "";
    const auto got = static_cast<size_t>(n);
    if (got > kMaxRecordingBytes - text.size()) return tooLarge(name);
    // Grown by doubling, but never past the limit.
    if (text.size() + got > text.capacity()) {
      text.reserve(std::min(kMaxRecordingBytes, std::max(2 * text.capacity(), text.size() + got)));
    }
    text.append(buffer.data(), got);
  }
}

std::string readWhole(const std::string& path, const std::string& name, std::string& text, const StepBegins& step) {
  // Opening a FIFO waits for a writer, maybe for ever: that is worth a note.
  struct stat about {};
  if (::stat(path.c_str(), &about) == 0 && S_ISFIFO(about.st_mode)) step("waiting for a writer on FIFO " + name);
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return "cannot read " + name + ": " + std::strerror(errno);
  step("reading " + name);
  std::string fault = readAll(fd, name, text);
  ::close(fd);
  return fault;
}

// What the runner said, without its line end.
std::string said(const std::ostringstream& errors) {
  std::string text = errors.str();
  if (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}

std::string checkRecording(const std::string& path, const std::string& name, std::string& text,
                           const StepBegins& step) {
  if (std::string fault = readWhole(path, name, text, step); !fault.empty()) return fault;
  step("checking the recording " + name);
  DiscardedOutput printed;
  std::ostringstream errors;
  sim::ScenarioRunner runner(printed);
  sim::StringViewSource source(text);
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

}  // namespace

std::string loadRecording(const std::string& path, std::string& text, const StepBegins& step) {
  const std::string name = sim::safeQuoted(path, false, SIZE_MAX);
  text.clear();
  std::string fault;
  try {
    fault = checkRecording(path, name, text, step);
  } catch (const std::bad_alloc&) {
    // Under a memory limit (ulimit -v) the text, or a long line of it, can
    // outgrow what is left. Freed first, so that saying so has room.
    std::string().swap(text);
    return "out of memory reading " + name;
  }
  if (!fault.empty()) std::string().swap(text);
  return fault;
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
