// The file a game is recorded into. Lines wait in memory and are written
// whole, at each checkpoint and at the end (or when many have gathered), so
// that a process killed at any moment leaves only complete lines behind; a
// write cut short (a full disk, a file size limit) is cut back to its last
// whole line, so the file still replays up to there.
//
// A file that cannot be written never stops the game: the first failure is
// reported in one line, nothing more is written, and failed() says so. A
// broken pipe or an exceeded file size limit on these writes is such a
// failure, never the signal that would end the program.
//
// Some targets are refused outright, before any game: a file that already
// holds something (a recording is never overwritten), and one that another
// game is recording into (each holds an advisory lock on its file).
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

namespace gulpo::record {

class RecordingFile {
 public:
  // Opens `path` for appending, creating it when it is not there. A FIFO
  // that nothing reads yet is waited for, after a line saying so. Failures
  // and refusals go to `errors` (standard error).
  explicit RecordingFile(std::string path, std::FILE* errors = stderr);
  // Writes what is still waiting. A file this created and never wrote to
  // (no game was played) is removed again.
  ~RecordingFile();
  RecordingFile(const RecordingFile&) = delete;
  RecordingFile& operator=(const RecordingFile&) = delete;

  // Whether the target was refused: one line said why; no game should
  // start (status 2).
  bool refused() const { return refused_; }
  // Adds a line, or lines, without the last one's line end.
  void line(std::string_view text);
  // Writes every line added so far.
  void flush();
  // Whether anything could not be written, or the target was refused.
  bool failed() const { return failed_; }

 private:
  void open();
  void refuse(const char* why);
  void fail(const char* what, const std::string& reason);
  bool unchangedByOthers();
  void cutBackToWholeLines(size_t written);

  std::string path_;
  std::FILE* errors_;
  int fd_ = -1;
  bool refused_ = false;
  bool failed_ = false;
  bool created_ = false;  // this made the file, so an unused one goes again
  bool regular_ = false;  // a regular file: its size can be checked and cut
  off_t written_ = 0;     // bytes of whole lines written so far
  std::string pending_;
};

}  // namespace gulpo::record
