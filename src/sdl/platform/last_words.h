// What runs when the display is lost in a way the program cannot go on from
// (Xlib ends the program inside one of its calls), before the program ends.
#pragma once

#include <functional>

namespace gulpo::sdl {

// While one lives, `lastWords` runs when the display is lost, before the
// program ends: a recording writes its end there. It runs inside a call of
// the loop's to the window system, between the game's steps, and must not
// use the display.
class BeforeLostDisplayEnd {
 public:
  explicit BeforeLostDisplayEnd(std::function<void()> lastWords);
  ~BeforeLostDisplayEnd();
  BeforeLostDisplayEnd(const BeforeLostDisplayEnd&) = delete;
  BeforeLostDisplayEnd& operator=(const BeforeLostDisplayEnd&) = delete;

 private:
  std::function<void()> lastWords_;
  const std::function<void()>* before_;  // the one this hides, back when this goes
};

// Runs the latest last words registered, if any; for a platform's handler of
// a lost display.
void sayLastWords();

}  // namespace gulpo::sdl
