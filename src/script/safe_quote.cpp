#include "script/safe_quote.h"

#include <cstdint>
#include <cstdio>

namespace gulpo::sim {

namespace {

// The length of the well-formed UTF-8 sequence at the start of `s` and its
// code point, or 0 when it is not one (overlong forms, surrogates and values
// past U+10FFFF are not).
size_t decodeUtf8(std::string_view s, char32_t& cp) {
  const auto byte = [&](size_t i) { return static_cast<uint8_t>(s[i]); };
  const uint8_t b0 = byte(0);
  size_t length = 0;
  char32_t min = 0;
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    length = 2, cp = b0 & 0x1Fu, min = 0x80;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    length = 3, cp = b0 & 0x0Fu, min = 0x800;
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    length = 4, cp = b0 & 0x07u, min = 0x10000;
  } else {
    return 0;
  }
  if (s.size() < length) return 0;
  for (size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0u) != 0x80u) return 0;
    cp = (cp << 6) | (byte(i) & 0x3Fu);
  }
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return length;
}

std::string hexEscape(const char* format, unsigned value) {
  char text[16];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// How `s` begins when printed, and how many of its bytes that takes.
std::string printable(std::string_view s, size_t& used) {
  const auto b0 = static_cast<uint8_t>(s[0]);
  used = 1;
  if (b0 < 0x80) {
    if (b0 < 0x20 || b0 == 0x7F) return hexEscape("\\x%02x", b0);
    if (b0 == '\\') return "\\\\";
    return std::string(1, s[0]);
  }
  char32_t cp = 0;
  const size_t length = decodeUtf8(s, cp);
  if (length == 0) return hexEscape("\\x%02x", b0);
  used = length;
  // C1 controls act on terminals much as escapes do; the byte-order mark is
  // invisible and would hide what is wrong with a word.
  if (cp <= 0x9F || cp == 0xFEFF) return hexEscape("\\u{%X}", static_cast<unsigned>(cp));
  return std::string(s.substr(0, length));
}

}  // namespace

std::string safeQuoted(std::string_view text, bool cut, size_t columns) {
  std::string out = "'";
  size_t shown = 0;
  while (!text.empty()) {
    size_t used = 0;
    const std::string piece = printable(text, used);
    const size_t width = used > 1 && piece.size() == used ? 1 : piece.size();
    if (shown + width > columns) {
      out += "'...";
      return out;
    }
    out += piece;
    shown += width;
    text.remove_prefix(used);
  }
  return out + (cut ? "'..." : "'");
}

}  // namespace gulpo::sim
