// An output stream buffer that writes to a file descriptor and keeps the
// system's reason when a write fails (a full disk, a closed descriptor), so
// that the failure can be reported rather than lost.
#pragma once

#include <array>
#include <streambuf>

namespace gulpo::sim {

class FdOutputBuffer final : public std::streambuf {
 public:
  explicit FdOutputBuffer(int fd);
  // The errno value of the first failed write, or 0.
  int error() const { return error_; }

 protected:
  int_type overflow(int_type c) override;
  int sync() override;

 private:
  bool drain();

  int fd_;
  int error_ = 0;
  std::array<char, 1 << 16> buffer_;
};

}  // namespace gulpo::sim
