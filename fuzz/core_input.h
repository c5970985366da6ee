// The core fuzzer's input: bytes read as a game of keys and time against a
// checked window. The fuzzer plays it; the converter (core_input_script.cpp)
// plays it too and writes what it did as a gulpo-sim recording.
//
// The first byte seeds the random source. Then each byte is one event: its
// top three bits choose what, its low five bits (and sometimes the next
// byte) say how much or which.
//   0  run 10..320 ms            4  arrow key, with modifiers
//   1  run 1..32 s               5  key with the next byte as its code
//   2  run 0..31 ms              6  key with the next two bytes as its code
//   3  wake 50..1600 ms late     7  hold the last arrow (repeats), or close
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "checked_window.h"

namespace gulpo::fuzz {

// The seed of the window an input plays against: its first byte (0 if none).
inline uint64_t coreInputSeed(const uint8_t* data, size_t size) { return size > 0 ? data[0] : 0; }

// Plays the input's events against `cw`, a window seeded with
// coreInputSeed(), until they run out, an invariant breaks or the program
// ends. When `script` is given, each step is added to it as a script line.
void playCoreInput(CheckedWindow& cw, const uint8_t* data, size_t size, std::string* script);

}  // namespace gulpo::fuzz
