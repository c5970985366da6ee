#include "script/fd_output.h"

#include <unistd.h>

#include <cerrno>

namespace gulpo::sim {

FdOutputBuffer::FdOutputBuffer(int fd) : fd_(fd) { setp(buffer_.data(), buffer_.data() + buffer_.size()); }

bool FdOutputBuffer::drain() {
  const char* from = pbase();
  const char* const to = pptr();
  while (error_ == 0 && from < to) {
    const ssize_t n = ::write(fd_, from, static_cast<size_t>(to - from));
    if (n > 0) {
      from += n;
    } else if (n == 0) {
      error_ = EIO;  // no progress and no reason: do not spin
    } else if (errno != EINTR) {
      error_ = errno;
    }
  }
  // After a failure the rest is dropped: the stream is bad from then on.
  setp(buffer_.data(), buffer_.data() + buffer_.size());
  return error_ == 0;
}

FdOutputBuffer::int_type FdOutputBuffer::overflow(int_type c) {
  if (!drain()) return traits_type::eof();
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  *pptr() = traits_type::to_char_type(c);
  pbump(1);
  return c;
}

int FdOutputBuffer::sync() { return drain() ? 0 : -1; }

}  // namespace gulpo::sim
