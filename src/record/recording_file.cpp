#include "record/recording_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

#include "safe_quote.h"

namespace gulpo::record {

namespace {
// Lines gathered beyond this are written at once: a flood of keys within a
// second costs no unbounded memory, and still only whole lines are written.
constexpr size_t kMaxPendingBytes = 1 << 16;
}  // namespace

RecordingFile::RecordingFile(std::string path, std::FILE* errors) : path_(std::move(path)), errors_(errors) {
  fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd_ < 0) fail("cannot write the recording", errno);
}

RecordingFile::~RecordingFile() {
  // Whatever ends the game, even an error that unwinds past the loop, the
  // lines gathered so far are written.
  flush();
  if (fd_ >= 0) ::close(fd_);
}

void RecordingFile::fail(const char* what, int error) {
  failed_ = true;
  pending_.clear();
  const std::string name = sim::safeQuoted(path_, false, SIZE_MAX);
  std::fprintf(errors_, "gulpo: %s %s: %s; the game plays on\n", what, name.c_str(), std::strerror(error));
  std::fflush(errors_);
}

void RecordingFile::line(std::string_view text) {
  if (failed_) return;
  pending_.append(text);
  pending_ += '\n';
  if (pending_.size() >= kMaxPendingBytes) flush();
}

void RecordingFile::flush() {
  if (failed_) return;
  size_t done = 0;
  while (done < pending_.size()) {
    const ssize_t n = ::write(fd_, pending_.data() + done, pending_.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      fail("cannot write the recording", n < 0 ? errno : ENOSPC);
      return;
    }
    done += static_cast<size_t>(n);
  }
  pending_.clear();
}

}  // namespace gulpo::record
