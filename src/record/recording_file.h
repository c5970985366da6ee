// The file a game is recorded into. Lines wait in memory and are written
// whole, at each checkpoint and at the end (or when many have gathered), so
// that a process killed at any moment leaves only complete lines behind.
// A file that cannot be written never stops the game: the first failure is
// reported in one line, nothing more is written, and failed() says so.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

namespace gulpo::record {

class RecordingFile {
 public:
  // Creates or truncates `path`. Failures go to `errors` (standard error).
  explicit RecordingFile(std::string path, std::FILE* errors = stderr);
  // Writes what is still waiting.
  ~RecordingFile();
  RecordingFile(const RecordingFile&) = delete;
  RecordingFile& operator=(const RecordingFile&) = delete;

  // Adds a line, or lines, without the last one's line end.
  void line(std::string_view text);
  // Writes every line added so far.
  void flush();
  // Whether anything could not be written.
  bool failed() const { return failed_; }

 private:
  void fail(const char* what, int error);

  std::string path_;
  std::FILE* errors_;
  int fd_ = -1;
  bool failed_ = false;
  std::string pending_;
};

}  // namespace gulpo::record
