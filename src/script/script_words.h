// Reading numbers from the words of a script.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace gulpo::sim {

// A decimal whole number (optional '-', then digits) within [min, max].
std::optional<int64_t> parseInteger(std::string_view word, int64_t min, int64_t max);

// A plain decimal (digits, point, exponent; optional '-') taken as single
// precision, correctly rounded, that then lies in 0 <= r < 1: "1e-50" is 0,
// "0.99999999" is 1 and so out of range.
std::optional<float> parseUnitFloat(std::string_view word);

}  // namespace gulpo::sim
