// Where the runner reads a script from: a file descriptor (a file, standard
// input) or a string.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

namespace gulpo::sim {

class ScriptSource {
 public:
  virtual ~ScriptSource() = default;

  // Reads up to `size` bytes into `buffer`: returns how many, 0 at the end,
  // or -1 after a failure, whose errno value error() then gives.
  virtual std::ptrdiff_t read(char* buffer, size_t size) = 0;
  virtual int error() const { return 0; }
};

class FdSource final : public ScriptSource {
 public:
  explicit FdSource(int fd) : fd_(fd) {}
  std::ptrdiff_t read(char* buffer, size_t size) override;
  int error() const override { return error_; }

 private:
  int fd_;
  int error_ = 0;
};

// Reads a text held elsewhere, which must outlive it: a large one is not copied.
class StringViewSource final : public ScriptSource {
 public:
  explicit StringViewSource(std::string_view text) : text_(text) {}
  std::ptrdiff_t read(char* buffer, size_t size) override;

 private:
  std::string_view text_;
  size_t pos_ = 0;
};

class StringSource final : public ScriptSource {
 public:
  explicit StringSource(std::string text) : text_(std::move(text)) {}
  std::ptrdiff_t read(char* buffer, size_t size) override;

 private:
  std::string text_;
  size_t pos_ = 0;
};

}  // namespace gulpo::sim
