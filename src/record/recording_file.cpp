#include "record/recording_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

#include "record/write_signals.h"
#include "script/safe_quote.h"

namespace gulpo::record {

namespace {
// Lines gathered beyond this are written at once: a flood of keys within a
// second costs no unbounded memory, and still only whole lines are written.
constexpr size_t kMaxPendingBytes = 1 << 16;

// Appending: should another program cut the file short, what follows lands
// at its new end, never after a hole of NUL bytes. Not blocking: a FIFO
// with no reader fails at once (ENXIO) instead of holding up the start
// without a word.
constexpr int kOpenFlags = O_WRONLY | O_APPEND | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;

bool isFifo(const std::string& path) {
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0 && S_ISFIFO(status.st_mode);
}
}  // namespace

RecordingFile::RecordingFile(std::string path, std::FILE* errors) : path_(std::move(path)), errors_(errors) { open(); }

RecordingFile::~RecordingFile() {
  // Whatever ends the game, even an error that unwinds past the loop, the
  // lines gathered so far are written.
  flush();
  if (fd_ < 0) return;
  // No game was played into it (the display failed): no empty file is left
  // behind. Removed while the lock is held, so no other game is using it.
  struct stat status {};
  if (created_ && !refused_ && ::fstat(fd_, &status) == 0 && status.st_size == 0) ::unlink(path_.c_str());
  ::close(fd_);
}

void RecordingFile::open() {
  fd_ = ::open(path_.c_str(), kOpenFlags | O_CREAT | O_EXCL, 0644);
  created_ = fd_ >= 0;
  // Also a symbolic link such as /dev/stdout, or a FIFO: opened as it is.
  if (fd_ < 0 && errno == EEXIST) fd_ = ::open(path_.c_str(), kOpenFlags);
  if (fd_ < 0 && errno == ENXIO && isFifo(path_)) {
    std::fprintf(errors_, "gulpo: waiting for a program to read the recording %s, a FIFO\n",
                 sim::safeQuoted(path_, false, SIZE_MAX).c_str());
    std::fflush(errors_);
    do {
      fd_ = ::open(path_.c_str(), kOpenFlags & ~O_NONBLOCK);
    } while (fd_ < 0 && errno == EINTR);
  }
  if (fd_ < 0) {
    fail("cannot write the recording", std::strerror(errno));
    return;
  }
  // The writes themselves wait for a slow reader, as a file's do.
  const int flags = ::fcntl(fd_, F_GETFL);
  if (flags >= 0) ::fcntl(fd_, F_SETFL, flags & ~O_NONBLOCK);
  struct stat status {};
  if (::fstat(fd_, &status) != 0) {
    fail("cannot write the recording", std::strerror(errno));
    return;
  }
  regular_ = S_ISREG(status.st_mode);
  // Two games in one file or one FIFO would interleave their lines. A
  // device (/dev/null, a terminal) is anyone's to share. A file system
  // without locks is no reason to refuse.
  if ((regular_ || S_ISFIFO(status.st_mode)) && ::flock(fd_, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
    refuse("another game is recording into it (it is locked)");
    return;
  }
  // An empty file holds no game to lose: one made by `mktemp`, or by the
  // shell for `--record /dev/stdout > FILE`.
  if (regular_ && status.st_size > 0) refuse("the file already exists and is not empty");
}

void RecordingFile::refuse(const char* why) {
  refused_ = true;
  failed_ = true;
  std::fprintf(errors_, "gulpo: cannot record into %s: %s\n", sim::safeQuoted(path_, false, SIZE_MAX).c_str(), why);
  std::fflush(errors_);
}

void RecordingFile::fail(const char* what, const std::string& reason) {
  failed_ = true;
  pending_.clear();
  const std::string name = sim::safeQuoted(path_, false, SIZE_MAX);
  std::fprintf(errors_, "gulpo: %s %s: %s; the game plays on\n", what, name.c_str(), reason.c_str());
  std::fflush(errors_);
}

void RecordingFile::line(std::string_view text) {
  if (failed_) return;
  pending_.append(text);
  pending_ += '\n';
  if (pending_.size() >= kMaxPendingBytes) flush();
}

void RecordingFile::flush() {
  if (failed_ || pending_.empty() || !unchangedByOthers()) return;
  size_t done = 0;
  int error = 0;
  {
    const WriteSignalsHeld held;
    while (done < pending_.size()) {
      const ssize_t n = ::write(fd_, pending_.data() + done, pending_.size() - done);
      if (n > 0) {
        done += static_cast<size_t>(n);
      } else if (n == 0 || errno != EINTR) {
        error = n < 0 ? errno : ENOSPC;
        break;
      }
    }
  }
  if (error == 0) {
    written_ += static_cast<off_t>(done);
    pending_.clear();
    return;
  }
  cutBackToWholeLines(done);
  fail("cannot write the recording", std::strerror(error));
}

// A file cut short or written to by someone else no longer replays; it is
// said once, and the game writes nothing more into it.
bool RecordingFile::unchangedByOthers() {
  struct stat status {};
  if (!regular_ || (::fstat(fd_, &status) == 0 && status.st_size == written_)) return true;
  fail("cannot go on with the recording", "another program cut it or wrote to it");
  return false;
}

// A write that stopped part way (a full disk, a file size limit) leaves the
// file ending in part of a line, which no replay reads; the file goes back
// to the last line end written.
void RecordingFile::cutBackToWholeLines(size_t written) {
  const size_t lastEnd = written == 0 ? std::string::npos : pending_.rfind('\n', written - 1);
  const size_t whole = lastEnd == std::string::npos ? 0 : lastEnd + 1;
  written_ += static_cast<off_t>(whole);
  // Should this fail too, the failure is said already, and a replay stops
  // at the part line with a line of its own.
  if (regular_ && whole != written && ::ftruncate(fd_, written_) != 0) return;
}

}  // namespace gulpo::record
