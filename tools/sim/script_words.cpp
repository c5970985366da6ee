/*
 * Splits script lines into words and parses whole numbers and unit decimals, each parse taking a
 * word only if it is entirely a valid value within range.
 */
#include "script_words.h"

#include <cctype>
#include <charconv>
#include <cmath>

namespace gulpo::sim {

std::vector<std::string_view> splitWords(std::string_view line) {
  // Everything from the first '#' is dropped; CR counts as a blank so lines ending in CRLF split
  // the same. " run  10 # x" gives run and 10.
  line = line.substr(0, line.find('#'));
  std::vector<std::string_view> words;
  constexpr std::string_view kBlanks = " \t\r";
  size_t pos = line.find_first_not_of(kBlanks);
  while (pos != std::string_view::npos) {
    const size_t end = line.find_first_of(kBlanks, pos);
    words.push_back(line.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos));
    pos = line.find_first_not_of(kBlanks, end);
  }
  return words;
}

std::optional<int64_t> parseInteger(std::string_view word, int64_t min, int64_t max) {
  int64_t value = 0;
  const char* end = word.data() + word.size();
  const auto [ptr, ec] = std::from_chars(word.data(), end, value);
  // from_chars takes no leading '+', so "+5" fails; "007" is 7.
  if (word.empty() || ec != std::errc() || ptr != end || value < min || value > max) return std::nullopt;
  return value;
}

std::optional<float> parseUnitFloat(std::string_view word) {
  // Only plain decimals: from_chars would also take "inf", "nan" and hex forms.
  for (char c : word) {
    if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == 'e' || c == 'E' || c == '+')) {
      return std::nullopt;
    }
  }
  float value = 0;
  const char* end = word.data() + word.size();
  const auto [ptr, ec] = std::from_chars(word.data(), end, value);
  // "1" and "1.0" fail the upper bound; "0.5" and "5e-1" pass.
  if (word.empty() || ec != std::errc() || ptr != end || !(value >= 0.0f && value < 1.0f)) return std::nullopt;
  return value;
}

}  // namespace gulpo::sim
