// The sounds the game makes, one for each change of its state that is heard.
#pragma once

#include <cstdint>

namespace gulpo::sound {

enum class Cue : uint8_t {
  Ready,        // "Ready?" shown: a low beep
  Set,          // "Set...": a higher beep
  Go,           // "GO!": the highest beep
  DotLow,       // a dot eaten: a blip, the lower of two pitches
  DotHigh,      // the next dot: the higher pitch, so that a row of dots chatters
  Ouch,         // a life lost: a falling sweep
  Won,          // a rising arpeggio
  Lost,         // three falling notes
  ClockOrange,  // the clock readout turning orange: a double tick
  ClockRed,     // turning red: a higher double tick
};
inline constexpr int kCueCount = 10;

}  // namespace gulpo::sound
