#include "host/stderr_capture.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>

namespace gulpo::host {

namespace {

// The real standard error while a capture holds it back, else -1. Captures
// follow one another (at start, then the sound device's opening), never
// overlap.
std::atomic<int> heldBack{-1};

}  // namespace

StderrCapture::StderrCapture() {
  std::fflush(stderr);
  buffer_ = memfd_create("gulpo-stderr", MFD_CLOEXEC);
  if (buffer_ < 0) return;  // nothing held back: the messages show as they are
  saved_ = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
  if (saved_ < 0 || dup2(buffer_, STDERR_FILENO) < 0) {
    if (saved_ >= 0) close(saved_);
    close(buffer_);
    saved_ = buffer_ = -1;
    return;
  }
  heldBack.store(saved_);
}

void StderrCapture::releaseForEnd() {
  const int saved = heldBack.exchange(-1);
  std::fflush(stderr);
  if (saved >= 0) dup2(saved, STDERR_FILENO);
}

StderrCapture::~StderrCapture() { take(); }

std::string StderrCapture::take() {
  std::string text;
  if (saved_ < 0) return text;
  std::fflush(stderr);
  // Unless the program's end has taken it over: that end then owns it.
  int held = saved_;
  if (heldBack.compare_exchange_strong(held, -1)) {
    dup2(saved_, STDERR_FILENO);
    close(saved_);
  }
  saved_ = -1;
  char chunk[512];
  ssize_t got = 0;
  off_t at = 0;
  while ((got = pread(buffer_, chunk, sizeof chunk, at)) > 0) {
    text.append(chunk, static_cast<size_t>(got));
    at += got;
  }
  close(buffer_);
  buffer_ = -1;
  return text;
}

std::string firstLine(const std::string& text) {
  const size_t begin = text.find_first_not_of(" \t\r\n");
  if (begin == std::string::npos) return {};
  std::string line = text.substr(begin, text.find('\n', begin) - begin);
  if (line.rfind("error: ", 0) == 0) line.erase(0, 7);
  while (!line.empty() && (line.back() == ' ' || line.back() == '\r' || line.back() == '.')) line.pop_back();
  return line;
}

}  // namespace gulpo::host
