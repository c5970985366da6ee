#include "script/script_words.h"

#include <cctype>
#include <charconv>
#include <cstdlib>
#include <string>

namespace gulpo::sim {

std::optional<int64_t> parseInteger(std::string_view word, int64_t min, int64_t max) {
  int64_t value = 0;
  const char* end = word.data() + word.size();
  const auto [ptr, ec] = std::from_chars(word.data(), end, value);
  if (word.empty() || ec != std::errc() || ptr != end || value < min || value > max) return std::nullopt;
  return value;
}

std::optional<float> parseUnitFloat(std::string_view word) {
  // Only plain decimals: strtof would also take blanks, a leading '+',
  // "inf", "nan" and hexadecimal forms.
  if (word.empty() || word.front() == '+') return std::nullopt;
  for (char c : word) {
    if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == 'e' || c == 'E' || c == '+')) {
      return std::nullopt;
    }
  }
  // strtof rounds once, straight to single precision, and gives the rounded
  // value (0 or a subnormal) on underflow, where from_chars gives none. The
  // runner never changes the C locale, so the decimal point is '.'.
  const std::string text(word);
  char* end = nullptr;
  const float value = std::strtof(text.c_str(), &end);
  if (end != text.c_str() + text.size() || !(value >= 0.0f && value < 1.0f)) return std::nullopt;
  return value;
}

}  // namespace gulpo::sim
