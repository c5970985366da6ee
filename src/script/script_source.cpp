/*
 * Reads script bytes from a file descriptor or from a held text, each call giving up to the
 * requested count and 0 once nothing is left.
 */
#include "script/script_source.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace gulpo::sim {

std::ptrdiff_t FdSource::read(char* buffer, size_t size) {
  for (;;) {
    const ssize_t n = ::read(fd_, buffer, size);
    if (n >= 0) return n;
    // A read cut short by a signal is retried, so only a real failure sets error() and returns -1.
    if (errno == EINTR) continue;
    error_ = errno;
    return -1;
  }
}

std::ptrdiff_t StringSource::read(char* buffer, size_t size) {
  const size_t n = std::min(size, text_.size() - pos_);
  std::copy_n(text_.data() + pos_, n, buffer);
  pos_ += n;
  return static_cast<std::ptrdiff_t>(n);
}

std::ptrdiff_t StringViewSource::read(char* buffer, size_t size) {
  const size_t n = std::min(size, text_.size() - pos_);
  std::copy_n(text_.data() + pos_, n, buffer);
  pos_ += n;
  return static_cast<std::ptrdiff_t>(n);
}

}  // namespace gulpo::sim
