// Holds back what libraries write to standard error while a display is being
// opened, so that a failure ends in one line of the game's own and what the
// X server or the Wayland library said can go into that line.
#pragma once

#include <string>

namespace gulpo::host {

class StderrCapture {
 public:
  // From here on, standard error goes to a buffer of its own.
  StderrCapture();
  // Puts standard error back; what was held back is lost unless taken.
  ~StderrCapture();
  StderrCapture(const StderrCapture&) = delete;
  StderrCapture& operator=(const StderrCapture&) = delete;

  // Puts standard error back and returns what was written meanwhile.
  std::string take();

  // Puts the real standard error back for good, wherever a capture holds it
  // now (on any thread): for the last line before the program ends at once.
  static void releaseForEnd();

 private:
  int saved_ = -1;   // the real standard error, while held back
  int buffer_ = -1;  // an anonymous file that takes its place
};

// The first line of `text`, without a library's "error: " prefix and
// surrounding blanks: the part of a library's complaint worth repeating.
std::string firstLine(const std::string& text);

}  // namespace gulpo::host
