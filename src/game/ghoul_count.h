// How many ghouls the game has. Each ghoul has a heading (GhoulDir1...), a
// ticker (tmr1...), a sprite (imgGhoul1...), a picture (Picture::Ghoul1...),
// a start tile, a pair of colours and a place in the drawing order. The
// arrays that hold them are sized by it; the few tables that list a value
// for each ghoul check at compile time that they have a row for every ghoul.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

namespace gulpo {

// The build sets it (the GULPO_GHOULS CMake option); four is the game's own.
#ifndef GULPO_GHOULS
#define GULPO_GHOULS 4
#endif
inline constexpr int kGhoulCount = GULPO_GHOULS;
static_assert(kGhoulCount >= 1 && kGhoulCount <= 9, "the names GhoulDir1... hold one digit");

// The first kGhoulCount rows of a table that lists a value for each ghoul the
// game can be built with, ghoul 1 first. A table short of a row fails here.
template <typename T, size_t Rows>
constexpr std::array<T, kGhoulCount> firstGhouls(const std::array<T, Rows>& rows) {
  static_assert(Rows >= kGhoulCount, "a table of the ghouls has no row for every ghoul");
  std::array<T, kGhoulCount> out{};
  std::copy_n(rows.begin(), kGhoulCount, out.begin());
  return out;
}

// The names "<prefix>1" to "<prefix>kGhoulCount", in static storage, as the
// state line, the scripts and the tickers give them.
template <size_t N>
struct NamePrefix {
  char text[N]{};
  constexpr NamePrefix(const char (&s)[N]) { std::copy_n(s, N, text); }  // NOLINT: implicit from a literal
};

template <NamePrefix Prefix>
class GhoulNames {
  static constexpr size_t kLength = sizeof(Prefix.text);  // the prefix and one digit, no terminator
  static constexpr auto kChars = [] {
    std::array<std::array<char, kLength>, kGhoulCount> chars{};
    for (size_t i = 0; i < chars.size(); ++i) {
      std::copy_n(Prefix.text, kLength - 1, chars[i].begin());
      chars[i][kLength - 1] = static_cast<char>('1' + i);
    }
    return chars;
  }();

 public:
  static constexpr auto kNames = [] {
    std::array<std::string_view, kGhoulCount> names{};
    for (size_t i = 0; i < names.size(); ++i) names[i] = std::string_view(kChars[i].data(), kLength);
    return names;
  }();
};

template <NamePrefix Prefix>
inline constexpr const std::array<std::string_view, kGhoulCount>& kGhoulNames = GhoulNames<Prefix>::kNames;

}  // namespace gulpo
