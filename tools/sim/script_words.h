// Splitting a script line into words and reading numbers from them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gulpo::sim {

// The words of a line, with everything after '#' dropped. Blanks are spaces,
// tabs and a carriage return (a script saved with CRLF line ends).
std::vector<std::string_view> splitWords(std::string_view line);

// A decimal whole number (optional '-', then digits) within [min, max].
std::optional<int64_t> parseInteger(std::string_view word, int64_t min, int64_t max);

// A decimal number taken as single precision, 0 <= r < 1 after rounding.
std::optional<float> parseUnitFloat(std::string_view word);

}  // namespace gulpo::sim
